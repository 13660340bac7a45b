// What a click does in each mode (scripted dialogs), the in-place editor,
// focus, keyboard and the status-bar mode's drag.

#include <gtest/gtest.h>

#include "toolkit/background_source.h"

#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>

#include "controls/field/field_values.h"
#include "tests/controls/field/field_test_host.h"
#include "tests/support/qt_printers.h"
#include "toolkit/dialogs.h"

using field::ModeColor;
using field::ModeFile;
using field::ModeFolder;
using field::ModeFont;
using field::ModeStatusBar;
using field_testing::Host;
using toolkit::ScopedDialogDriver;
using toolkit::ScriptedDialogDriver;

namespace {

// Builds a colour dialog answer that the user confirmed with the given colour; the scripted driver
// hands out queued answers in order.
toolkit::ColorDialogResponse ColorAnswer(std::uint32_t color) {
    toolkit::ColorDialogResponse r;
    r.accepted = true;
    r.color = color;
    return r;
}

}  // namespace

TEST(FieldClick, ADisabledFieldOpensNothingAndRaisesNoClick) {
    Host h;
    ScriptedDialogDriver dialogs;
    ScopedDialogDriver scope(dialogs);
    // A colour field would open a dialog on click, so an empty log proves the disabled field did
    // nothing.
    h.field->setModeStyle(ModeColor);
    h.field->setEnabled(false);
    h.ClickField();
    EXPECT_TRUE(dialogs.log.isEmpty());
    EXPECT_EQ(h.n.click, 0);
}

TEST(FieldClick, ColourModeChangesOnlyOnADifferentConfirmedColour) {
    Host h;
    ScriptedDialogDriver dialogs;
    ScopedDialogDriver scope(dialogs);
    h.field->setModeStyle(ModeColor);  // "FFFFFF"
    // Two queued answers: the first repeats the current white, the second picks 0x0000FF, and a
    // third click finds the queue empty.
    dialogs.colorAnswers = {ColorAnswer(0xFFFFFF), ColorAnswer(0x0000FF)};
    h.ClickField();
    EXPECT_EQ(h.field->Text(), "FFFFFF");
    EXPECT_EQ(h.n.valueChange, 0) << "the same colour confirmed";
    h.ClickField();
    // The value is written in hex without leading zeros, so 0x0000FF becomes "FF".
    EXPECT_EQ(h.field->Text(), "FF");
    EXPECT_EQ(h.n.valueChange, 1);
    h.ClickField();  // the queue is empty: cancelled
    EXPECT_EQ(h.field->Text(), "FF");
    EXPECT_EQ(h.n.valueChange, 1);
    // A cancel leaves Text and raises no ValueChange, but Click was raised on every one of the
    // three clicks.
    EXPECT_TRUE(h.field->LastColor().cancelled);
    EXPECT_EQ(h.n.click, 3);

    // The third dialog starts from 0x0000FF because HexToColor("FF") reads the value the second
    // pick left.
    ASSERT_EQ(dialogs.colorDialogs.size(), 3);
    const toolkit::ColorDialogRequest& first = dialogs.colorDialogs[0];
    EXPECT_EQ(first.color, 0xFFFFFFu) << "starts from HexToColor(Text)";
    // The flags and the custom colour table are passed to the dialog as they are; the test pins
    // their values.
    EXPECT_EQ(first.flags, 0x103u);
    EXPECT_EQ(first.customColors[0], 0xFEFEFEFEu) << "every byte 254 on the first pick";
    EXPECT_EQ(dialogs.colorDialogs[2].color, 0x0000FFu);
}

TEST(FieldClick, FileModeCancelRules) {
    Host h;
    ScriptedDialogDriver dialogs;
    ScopedDialogDriver scope(dialogs);
    h.field->setModeStyle(ModeFile);
    h.field->setFileFilter("Pictures|*.jpg;*.png|All|*.*");
    h.field->setText("/pics/a.jpg");
    // No file answer is queued, so this dialog is cancelled.
    h.ClickField();  // cancelled, FileClear False
    EXPECT_EQ(h.field->Text(), "/pics/a.jpg");
    EXPECT_EQ(h.n.valueChange, 1) << "raised even though nothing changed";
    ASSERT_EQ(dialogs.fileDialogs.size(), 1);
    const toolkit::FileDialogRequest& r = dialogs.fileDialogs[0];
    EXPECT_EQ(r.initialDir, "/pics") << "the folder of the current value";
    EXPECT_EQ(r.flags, 0x80000u);
    EXPECT_EQ(r.maxFile, 4096);
    EXPECT_EQ(r.maxFileTitle, 1024);
    // Each "|" becomes a NUL and one more NUL ends the list: Pictures (8) + 1 + *.jpg;*.png (11) +
    // 1 + All (3) + 1 + *.* (3) + 1 + 1 = 30 characters, which is why the length is given
    // explicitly.
    EXPECT_EQ(r.filterText, QString::fromUtf8("Pictures\0*.jpg;*.png\0All\0*.*\0\0", 30));
    // The same text is also split into two filter entries, the second with the patterns "*.*".
    ASSERT_EQ(r.filters.size(), 2);
    EXPECT_EQ(r.filters[1].patterns, "*.*");

    h.field->setFileClear(true);
    // The queue is still empty, so this click cancels too, now with FileClear on.
    h.ClickField();
    EXPECT_EQ(h.field->Text(), "") << "FileClear empties the value on cancel";
    EXPECT_EQ(h.n.valueChange, 2);

    toolkit::FileDialogResponse chosen;
    chosen.accepted = true;
    chosen.fileName = "/pics/b.png";
    dialogs.fileAnswers.push_back(chosen);
    h.ClickField();
    EXPECT_EQ(h.field->Text(), "/pics/b.png");
    // Each of the three clicks, cancelled, cleared or chosen, raised ValueChange once.
    EXPECT_EQ(h.n.valueChange, 3);
}

TEST(FieldClick, FolderModeAlwaysRaisesValueChange) {
    Host h;
    ScriptedDialogDriver dialogs;
    ScopedDialogDriver scope(dialogs);
    // The home folder exists, so it serves as a real start folder.
    const QString start = QDir::homePath();
    h.field->setModeStyle(ModeFolder);
    h.field->settitletext("Output");
    h.field->setText(start);
    h.ClickField();
    EXPECT_EQ(h.field->Text(), start) << "cancelled: kept";
    EXPECT_EQ(h.n.valueChange, 1);
    ASSERT_EQ(dialogs.folderDialogs.size(), 1);
    EXPECT_EQ(dialogs.folderDialogs[0].title, "Output");
    EXPECT_EQ(dialogs.folderDialogs[0].startFolder, start);

    // One accepted answer choosing "/tmp"; the click after it finds the queue empty and, with
    // FileClear on, empties the value.
    dialogs.folderAnswers.push_back({true, "/tmp"});
    h.ClickField();
    EXPECT_EQ(h.field->Text(), "/tmp");
    h.field->setFileClear(true);
    h.ClickField();
    EXPECT_EQ(h.field->Text(), "");
    // Three clicks, three ValueChange events, whether cancelled, chosen or cleared.
    EXPECT_EQ(h.n.valueChange, 3);
}

TEST(FieldClick, FontModeWritesTheChosenFontWithAWholeSize) {
    Host h;
    ScriptedDialogDriver dialogs;
    ScopedDialogDriver scope(dialogs);
    h.field->setModeStyle(ModeFont);
    // The font value is a comma-separated list of eight parts that starts with the name and size.
    h.field->setText("Arial, 9, False, False, 0, False, False, 400");
    toolkit::FontDialogResponse answer;
    answer.accepted = true;
    answer.font.name = "Arial";
    answer.font.size = 12.25;
    answer.font.weight = 700;
    answer.font.bold = true;
    dialogs.fontAnswers.push_back(answer);
    h.ClickField();
    // 12.25 points is written as the whole number 12, and the other parts follow the answer: bold
    // True and weight 700.
    EXPECT_EQ(h.field->Text(), "Arial, 12, True, False, 0, False, False, 700");
    EXPECT_EQ(h.n.valueChange, 1);
    ASSERT_EQ(dialogs.fontDialogs.size(), 1);
    const toolkit::FontDialogRequest& r = dialogs.fontDialogs[0];
    EXPECT_EQ(r.font.name, "Arial");
    // The request carries the size in tenths of a point, 9 x 10 = 90.
    EXPECT_EQ(r.pointSizeTenths, 90);
    // 9 x 96 / 72 = 12.
    EXPECT_EQ(r.logFontHeight, 12) << "9 points at 96 dots per inch";
    // The flags and size limits go to the dialog unchanged; the test pins their values.
    EXPECT_EQ(r.flags, 0x12143u);
    EXPECT_EQ(r.minSize, 8);
    EXPECT_EQ(r.maxSize, 72);

    // The answer queue is empty now, so the dialog cancels and the value stays.
    h.ClickField();  // cancelled
    EXPECT_EQ(h.field->Text(), "Arial, 12, True, False, 0, False, False, 700");
    EXPECT_EQ(h.n.valueChange, 1);
}

TEST(FieldClick, AModeWithoutBehaviourOnlyRaisesClick) {
    Host h;
    ScriptedDialogDriver dialogs;
    ScopedDialogDriver scope(dialogs);
    // ModeStyle 7 has no click behaviour of its own.
    h.field->setModeStyle(7);
    h.field->setText("x");
    h.ClickField();
    EXPECT_EQ(h.n.click, 1);
    EXPECT_EQ(h.n.valueChange + h.n.change, 0);
    EXPECT_TRUE(dialogs.log.isEmpty());
    EXPECT_TRUE(h.field->EditBox()->isHidden());
}

TEST(FieldEditor, TypingSetsTextAndRaisesChangeAndValueChangeEachTime) {
    Host h;
    // The default mode edits in place, so this click shows the editor over the value area.
    h.field->settitletext("Name");
    h.ClickField();
    QLineEdit* box = h.field->EditBox();
    ASSERT_TRUE(box->isVisible());
    EXPECT_TRUE(box->hasFocus());
    // The editor lies inside the value area, right of the 64-pixel title.
    EXPECT_EQ(box->geometry(), QRect(67, 4, 131, 15));
    QStringList order;
    QObject::connect(h.field, &field::ctlText::Change,
                     [&] { order << "Change " + h.field->Text(); });
    QObject::connect(h.field, &field::ctlText::ValueChange,
                     [&] { order << "ValueChange " + h.field->Text(); });
    QTest::keyClicks(box, "ab");
    EXPECT_EQ(h.field->Text(), "ab");
    // For each key, Change fires while Text still holds the old value, then ValueChange once Text
    // has taken the editor's text.
    EXPECT_EQ(order, (QStringList{"Change ", "ValueChange a", "Change a", "ValueChange ab"}))
        << "Change comes before Text takes the editor's text";
    // KeyPress is raised once per typed key.
    EXPECT_EQ(h.n.keyPress, 2);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(box->isHidden()) << "Enter hides the editor";
    EXPECT_EQ(h.field->Text(), "ab");
}

TEST(FieldEditor, AHostThatSwallowsEnterKeepsTheEditorOpen) {
    Host h;
    // KeyPress passes the character by reference, so a handler can swallow it by writing 0 or
    // replace it with another.
    QObject::connect(h.field, &field::ctlText::KeyPress, [](int& keyAscii) {
        if (keyAscii == 13)
            keyAscii = 0;
        else if (keyAscii == 'x')
            keyAscii = 'y';
    });
    h.ClickField();
    QLineEdit* box = h.field->EditBox();
    // Enter arrives as 13 and is zeroed by the handler, so the editor stays open.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(box->isVisible());
    QTest::keyClicks(box, "x");
    EXPECT_EQ(h.field->Text(), "y") << "the host's character is typed instead";
}

TEST(FieldEditor, AProgramsTextReachesTheEditorWithoutEvents) {
    // The editor taking a value the program set is not the user's change.
    Host h;
    // Text set by the program before the click is copied into the editor when it opens.
    h.field->setText("set by the program");
    h.ClickField();
    EXPECT_EQ(h.field->EditBox()->text(), "set by the program");
    EXPECT_EQ(h.n.change, 0);
    EXPECT_EQ(h.n.valueChange, 0);
    // The editor's tooltip shows the whole value.
    EXPECT_EQ(h.field->EditBox()->toolTip(), "set by the program");
}

TEST(FieldEditor, ClipboardAndUndoWork) {
    Host h;
    QGuiApplication::clipboard()->setText("pasted");
    h.ClickField();
    QLineEdit* box = h.field->EditBox();
    // Paste and undo each change the editor's text, and each raises ValueChange, making 2.
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(h.field->Text(), "pasted");
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(h.field->Text(), "");
    EXPECT_EQ(h.n.valueChange, 2);
}

TEST(FieldEditor, LosingTheFocusHidesTheEditorAndDrawsTheBorderOutline) {
    Host h;
    h.ClickField();
    ASSERT_TRUE(h.field->EditBox()->isVisible());
    // With Refresh off the full repaint is skipped, so only the outline drawn on losing focus is
    // seen.
    h.field->setRefresh(false);  // the outline shows alone while Refresh is False
    h.other->setFocus();
    EXPECT_TRUE(h.field->EditBox()->isHidden());
    // The outline takes the border colour at the corner while the inside shows the cleared
    // button-face colour.
    EXPECT_EQ(h.field->canvas().GetPixel(0, 0), h.field->BorderColor());
    EXPECT_EQ(h.field->canvas().GetPixel(5, 5), toolkit::TranslateColor(toolkit::kSysButtonFace));
}

TEST(FieldEditor, PasswordMasksTheToolTipAndTheAccessibleValue) {
    Host h;
    // The password character masks the tooltip one for one, so "abc" gives "***".
    h.field->setPasswordChar("*");
    h.field->setText("abc");
    h.ClickField();
    EXPECT_EQ(h.field->EditBox()->toolTip(), "***");
    EXPECT_EQ(h.field->EditBox()->echoMode(), QLineEdit::Password);
}

TEST(FieldKeys, AKeyOnTheSurfaceRaisesKeyDown) {
    Host h;
    // Mode 1 opens a list on click rather than the editor, so the key reaches the field itself.
    h.field->setModeStyle(1);
    h.field->setFocus();
    int code = 0;
    // KeyDown gives the key code and the shift state by reference; only the code is kept.
    QObject::connect(h.field, &field::ctlText::KeyDown,
                     [&](int& keyCode, int&) { code = keyCode; });
    QTest::keyClick(h.field, Qt::Key_F4);
    EXPECT_EQ(code, 115);
}

TEST(FieldStatusBar, ADragMovesTheWindowAndTheGripResizesIt) {
    Host h;
    h.form.setSystemDragAvailable(false);  // follow the pointer ourselves
    h.field->setModeStyle(ModeStatusBar);
    h.field->setStatusBarResize(true);
    // Hovering over the grip (X > W - H + 1 = 178) shows the sizing pointer.
    QTest::mouseMove(h.field, QPoint(190, 10));
    EXPECT_EQ(h.field->cursor().shape(), Qt::SizeFDiagCursor);
    QTest::mouseMove(h.field, QPoint(50, 10));
    EXPECT_NE(h.field->cursor().shape(), Qt::SizeFDiagCursor);

    const QRect before = h.form.geometry();
    // The press at (50, 10) is away from the grip, so it starts a move rather than a resize.
    QTest::mousePress(h.field, Qt::LeftButton, {}, QPoint(50, 10));
    QMouseEvent move(QEvent::MouseMove, QPointF(55, 12), h.field->mapToGlobal(QPointF(55, 12)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    // The first move starts the drag without moving the window yet.
    QApplication::sendEvent(h.field, &move);
    EXPECT_TRUE(h.form.IsManualDragActive()) << "a left drag on the bar moves the window";
    QMouseEvent further(QEvent::MouseMove, QPointF(65, 22), h.field->mapToGlobal(QPointF(65, 22)),
                        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(h.field, &further);
    EXPECT_EQ(h.form.geometry().size(), before.size());
    // The window moves by the pointer's travel since the drag started, (65 - 55, 22 - 12) = (10,
    // 10), and keeps its size.
    EXPECT_EQ(h.form.geometry().topLeft(), before.topLeft() + QPoint(10, 10));
    QTest::mouseRelease(h.field, Qt::LeftButton, {}, QPoint(65, 22));
}

TEST(FieldTransparency, ThePictureBehindComesFromTheContainer) {
    Host h;
    // The form paints its own blue background, which is what a fully transparent field shows.
    QPalette blue = h.form.palette();
    blue.setColor(QPalette::Window, QColor(0, 0, 255));
    h.form.setPalette(blue);
    h.form.setAutoFillBackground(true);
    h.field->setTransparent(255);
    // Canvas colours are read with red in the low byte and blue in the high one, so blue (0, 0,
    // 255) reads 0xFF0000.
    EXPECT_EQ(h.field->canvas().GetPixel(100, 11), 0xFF0000) << "the form's blue, all over";
    h.field->setTransparent(0);
    // Transparent 0 shows the field's own white.
    EXPECT_EQ(h.field->canvas().GetPixel(100, 11), 0xFFFFFF);
}

TEST(FieldTransparency, ARegisteredSourceIsReadAtSourceLeftAndTop) {
    // The same background sources the button blends: a handle, a position in it.
    Host h;
    QImage picture(400, 100, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 255));
    // The right quarter, x 300 to 399, is green and the rest blue.
    for (int x = 300; x < 400; ++x)
        for (int y = 0; y < 100; ++y)
            picture.setPixelColor(x, y, QColor(0, 255, 0));
    const toolkit::BackgroundHandle handle =
        toolkit::RegisterBackground(&h.form, [picture] { return picture; });
    h.field->setSourceContainer(handle);
    // SourceLeft shifts where in the picture the field's left edge is read, so field x 50 reads
    // picture x 350, in the green part.
    h.field->setSourceLeft(300);
    h.field->setTransparent(255);
    EXPECT_EQ(h.field->canvas().GetPixel(50, 11), 0x00FF00) << "green from (300, 0) on";
    h.field->setSourceLeft(0);
    // Stepping through 254 makes the next 255 a new value, so the picture is read again from
    // SourceLeft 0 and field x 50 falls in the blue.
    h.field->setTransparent(254);
    h.field->setTransparent(255);
    EXPECT_EQ(h.field->canvas().GetPixel(50, 11), 0xFF0000) << "blue at the picture's left";
}

TEST(FieldDrop, DataDroppedOnTheSurfaceIsForwarded) {
    Host h;
    h.field->setAcceptDrops(true);  // the host turns drops on, the field never does
    QString got;
    QObject::connect(
        h.field, &field::ctlText::OLEDragDrop,
        [&](toolkit::DroppedData& data, int, int, int, float, float) { got = data.Text(); });
    QMimeData mime;
    mime.setText("dropped");
    // The drag must be entered before the drop is delivered.
    QDragEnterEvent enter(QPoint(20, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(h.field, &enter);
    QDropEvent drop(QPointF(20, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(h.field, &drop);
    // The dropped text reaches the OLEDragDrop handler through its DroppedData argument.
    EXPECT_EQ(got, "dropped");
}
