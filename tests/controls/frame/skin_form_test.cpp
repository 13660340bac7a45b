// SkinForm on a real Form: properties and their persistence, run and design
// mode, and the window behaviour driven by the pointer and the keyboard.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <memory>

#include "controls/frame/SkinForm.h"
#include "controls/frame/skin_images.h"
#include "tests/support/fresh_home.h"
#include "tests/support/qt_printers.h"
#include "toolkit/form.h"
#include "toolkit/picture.h"

namespace frame {
namespace {

using toolkit::Form;
using toolkit::FormWindowState;
using toolkit::SystemCommand;

// Three passes let events queued while earlier ones were handled, such as resizes and repaints
// after a show, arrive before the checks.
void Settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// A 400 x 300 window at (100, 100) with a frame covering it.
struct Window {
    // Members are destroyed in reverse order, so this list outlives the form, and with it the
    // frame that is the form's child.
    QStringList reported;  // outlives the frame that reports into it
    // The frame is created with the form as its Qt parent, so deleting the form also deletes the
    // frame.
    std::unique_ptr<Form> form = std::make_unique<Form>();
    SkinForm* frame = nullptr;

    explicit Window(bool runMode = true, const toolkit::PropertyBag* bag = nullptr,
                    bool show = true) {
        // A 400 x 300 form at (100, 100) gives 6000 x 4500 twips at 15 twips per pixel, the
        // numbers the sizing tests start from.
        form->setGeometry(100, 100, 400, 300);
        frame = new SkinForm(form.get());
        frame->setObjectName(QStringLiteral("SkinForm1"));
        form->AddControl(frame);
        // UserMode true puts the frame in run mode; false gives design mode.
        toolkit::AmbientProperties ambient;
        ambient.UserMode = runMode;
        frame->setAmbient(ambient);
        // Either a saved bag is loaded or defaults are set up, never both, as on a real host.
        if (bag)
            frame->Load(*bag);
        else
            frame->InitNew();
        // Every reported property name is appended in order, so tests can check both which setters
        // report and in what sequence.
        QObject::connect(frame, &toolkit::UserControl::PropertyChanged,
                         [this](const QString& key) { reported << key; });
        if (show) {
            form->show();
            Settle();
        }
    }
    // Presses, moves and releases the way the pointer does, in the frame's pixels.
    void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(frame, button, Qt::NoModifier, at);
    }
    void Release(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseRelease(frame, button, Qt::NoModifier, at);
        Settle();
    }
    void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        Press(at, button);
        Release(at, button);
    }
    // QTest's double click sends the second press as a double click and
    // leaves the button down: the release follows here.
    void DoubleClick(QPoint at) {
        QTest::mouseDClick(frame, Qt::LeftButton, Qt::NoModifier, at);
        Release(at);
    }
    // Sends a move event with the given buttons held. The event's changing button is NoButton and
    // its global position is mapped from the frame's pixel.
    void MoveHolding(QPoint at, Qt::MouseButtons held) {
        QMouseEvent event(QEvent::MouseMove, QPointF(at), QPointF(frame->mapToGlobal(at)),
                          Qt::NoButton, held, Qt::NoModifier);
        QApplication::sendEvent(frame, &event);
        Settle();
    }
    // Reads the frame's own canvas, not the screen, so it works on the offscreen platform.
    toolkit::Color Pixel(int x, int y) { return frame->canvas().GetPixel(x, y); }
    // Drops the alpha and repacks the image pixel as a Color, so it compares directly with Pixel.
    toolkit::Color ImagePixel(const QImage& image, int x, int y) {
        const QRgb p = image.pixel(x, y);
        return toolkit::ComposeColor(qRed(p), qGreen(p), qBlue(p));
    }
};

// The middle columns of the three 28-wide buttons (305 + 14, 334 + 14, 363 + 14) on row 16, and a
// title bar point clear of them, for the 400-wide frame.
const QPoint kMin(319, 16);
const QPoint kMax(348, 16);
const QPoint kClose(377, 16);
const QPoint kTitle(150, 14);

// ---------------------------------------------------------------- properties

TEST(SkinFormTest, NewInstanceTakesTheHostsSettings) {
    // The host's MaxButton false and MDIChild true are set before InitNew, which copies them. The
    // caption comes from the object name, the fore colour from the ambient properties, and the
    // rest from the frame's own defaults.
    auto form = std::make_unique<Form>();
    form->setMaxButton(false);
    form->setMDIChild(true);
    auto* frame = new SkinForm(form.get());
    frame->setObjectName(QStringLiteral("SkinForm7"));
    toolkit::AmbientProperties ambient;
    ambient.ForeColor = 0x123456;
    frame->setAmbient(ambient);
    frame->InitNew();
    EXPECT_EQ(frame->Caption(), QStringLiteral("SkinForm7"));
    EXPECT_FALSE(frame->MaxButton());
    EXPECT_TRUE(frame->MinButton());
    EXPECT_TRUE(frame->MDIChild());
    EXPECT_EQ(frame->ForeColor(), 0x123456);
    EXPECT_EQ(frame->BackColor(), 0xD0B498);
    EXPECT_EQ(frame->BorderStyle(), 1);
    EXPECT_EQ(frame->style(), 0);
    EXPECT_TRUE(frame->Icon().isNull());
}

TEST(SkinFormTest, SettersCascadeAndReportTheirNames) {
    Window w;
    // BorderStyle 0 switches both buttons off, and their names are reported before BorderStyle's
    // own.
    w.frame->setBorderStyle(0);
    EXPECT_FALSE(w.frame->MinButton());
    EXPECT_FALSE(w.frame->MaxButton());
    EXPECT_EQ(w.reported, (QStringList{"MinButton", "MaxButton", "BorderStyle"}));
    w.reported.clear();
    // Switching a button on while the frame is fixed reports BorderStyle before the button each
    // time.
    w.frame->setMinButton(true);  // the main window's order: a fixed frame with minimise
    w.frame->setMaxButton(false);
    EXPECT_EQ(w.reported, (QStringList{"BorderStyle", "MinButton", "BorderStyle", "MaxButton"}));

    // Style 1 and 2 keep the fore colour, while style 0 sets it back to black.
    w.frame->setForeColor(0xFF);
    w.frame->setstyle(2);
    EXPECT_EQ(w.frame->ForeColor(), 0xFF);  // 1 and 2 keep the fore colour
    w.frame->setstyle(0);
    EXPECT_EQ(w.frame->ForeColor(), 0);  // 0 resets it to black
    w.reported.clear();
    w.frame->setMoveable(false);
    // WinState is kept and reported as a property, but it leaves the frame's recorded window state
    // alone.
    w.frame->setWinState(2);
    w.frame->setCaption(QStringLiteral("Tavix Snipora"));
    EXPECT_EQ(w.reported, (QStringList{"Moveable", "WinState", "Caption"}));
    EXPECT_EQ(w.form->Caption(), QStringLiteral("Tavix Snipora"));  // the task bar's title too
    EXPECT_EQ(w.frame->WinState(), 2);
    EXPECT_EQ(w.frame->RecordedState(), WindowState::Normal);  // WinState is only stored
}

TEST(SkinFormTest, SavesOnlyWhatDiffersAndLoadsTheStoredValuesAsTheyAre) {
    // A fresh instance saves nothing, because only values that differ from the defaults are
    // written.
    toolkit::PropertyBag saved;
    {
        Window w;
        ASSERT_TRUE(w.frame->Save(saved));
        EXPECT_TRUE(saved.isEmpty()) << saved.Keys().join(",").toStdString();
        // MaxButton set back to true matches its default and is not saved. MinButton stays false
        // from the BorderStyle 0 cascade and is saved.
        w.frame->setBorderStyle(0);
        w.frame->setMaxButton(true);
        w.frame->setstyle(2);
        w.frame->setForeColor(0x00FF00);
        w.frame->setCaption(QStringLiteral("Tavix"));
        // The bag is cleared so that it holds only the second save.
        saved.Clear();
        w.frame->Save(saved);
    }
    EXPECT_EQ(saved.Keys(),
              (QStringList{"BorderStyle", "Caption", "ForeColor", "MinButton", "Style"}));
    // Loading sets the stored values as they are, so the setters' cascades do not run. MaxButton
    // stays true beside BorderStyle 0, and ForeColor survives style 2.
    Window loaded(true, &saved);
    EXPECT_EQ(loaded.frame->BorderStyle(), 0);
    EXPECT_TRUE(loaded.frame->MaxButton());  // reading BorderStyle does not cascade
    EXPECT_FALSE(loaded.frame->MinButton());
    EXPECT_EQ(loaded.frame->style(), 2);
    EXPECT_EQ(loaded.frame->ForeColor(), 0x00FF00);  // reading style does not reset it
    EXPECT_EQ(loaded.form->Caption(), QStringLiteral("Tavix"));
    // The style-2 images were built on loading.
    EXPECT_EQ(loaded.ImagePixel(loaded.frame->Images().close[0], 3, 4),
              toolkit::AdjustColor(0xD0B498, -0.1f));
}

// ---------------------------------------------------------------- run and design mode

TEST(SkinFormTest, ShownInRunModeItCoversTheWindowAsAHollowFrame) {
    // In run mode the frame covers the whole form and is masked to the hollow control shape. The
    // form gets the whole-window shape with its top corners cut.
    Window w;
    EXPECT_TRUE(w.frame->IsShownInRunMode());
    EXPECT_EQ(w.frame->geometry(), QRect(0, 0, 400, 300));
    const QRegion mask = w.frame->mask();
    EXPECT_FALSE(mask.contains(QPoint(0, 0)));      // rounded top corner
    EXPECT_TRUE(mask.contains(QPoint(200, 10)));    // title bar
    EXPECT_FALSE(mask.contains(QPoint(200, 150)));  // the host's controls show through
    EXPECT_TRUE(mask.contains(QPoint(399, 299)));   // square bottom corner
    const QRegion host = w.form->mask();
    EXPECT_FALSE(host.contains(QPoint(399, 0)));
    EXPECT_TRUE(host.contains(QPoint(200, 150)));
    // The frame is painted: the close button's normal image at its place.
    EXPECT_EQ(w.Pixel(363 + 3, 8 + 4), w.ImagePixel(w.frame->Images().close[0], 3, 4));
}

TEST(SkinFormTest, DesignModeDocksToTheTopAt28Pixels) {
    // In design mode the frame is docked at the top, 28 pixels high, with no mask. A resize to 90
    // is pulled back to 28, and a wider form widens the frame.
    Window w(false);
    EXPECT_FALSE(w.frame->IsShownInRunMode());
    EXPECT_EQ(w.frame->geometry(), QRect(0, 0, 400, 28));
    EXPECT_TRUE(w.frame->mask().isEmpty());  // no regions in design mode
    w.frame->resize(400, 90);
    Settle();
    EXPECT_EQ(w.frame->height(), 28);
    w.form->resize(500, 300);
    Settle();
    EXPECT_EQ(w.frame->width(), 500);  // docked: follows the window's width
    EXPECT_EQ(w.frame->Extender().Align(), 1);
}

// ---------------------------------------------------------------- window buttons

TEST(SkinFormTest, HoverAndPressShowTheirImages) {
    // Hover paints minimise in its hover look and a press in its down look. Moving off while held
    // returns it to normal with the arrow pointer. The release over the title bar is a single
    // click there and does nothing.
    Window w;
    const FrameImages& images = w.frame->Images();
    w.MoveHolding(kMin, Qt::NoButton);
    EXPECT_EQ(w.Pixel(305 + 3, 8 + 4), w.ImagePixel(images.min[int(Look::Hover)], 3, 4));
    w.Press(kMin);
    EXPECT_EQ(w.Pixel(305 + 3, 8 + 4), w.ImagePixel(images.min[int(Look::Down)], 3, 4));
    w.MoveHolding(kTitle, Qt::LeftButton);
    EXPECT_EQ(w.Pixel(305 + 3, 8 + 4), w.ImagePixel(images.min[int(Look::Normal)], 3, 4));
    EXPECT_EQ(w.frame->cursor().shape(), Qt::ArrowCursor);
    w.Release(kTitle);
    EXPECT_EQ(w.form->WindowState(), FormWindowState::Normal);
}

// The release point alone decides, so a press on close released over minimise minimises. The form
// stays visible, because minimised is not hidden.
TEST(SkinFormTest, CloseReleasedOverMinimiseMinimises) {
    Window w;
    w.Press(kClose);
    w.Release(kMin);
    EXPECT_EQ(w.form->WindowState(), FormWindowState::Minimized);
    EXPECT_EQ(w.frame->RecordedState(), WindowState::Minimized);
    EXPECT_TRUE(w.form->isVisible());
}

// One click on close raises Unload exactly once and hides the form.
TEST(SkinFormTest, CloseClosesTheHost) {
    Window w;
    int unloads = 0;
    QObject::connect(w.form.get(), &Form::Unload, [&](bool*) { ++unloads; });
    w.Click(kClose);
    EXPECT_EQ(unloads, 1);
    EXPECT_FALSE(w.form->isVisible());
}

// Both buttons are on but the frame is fixed. Full repaints show maximise disabled, yet the hover
// paint shows its hover look and a click maximises. The bottom edge does not drag, and a title bar
// double click is refused because the frame is not sizable.
TEST(SkinFormTest, TheMainWindowsFixedFrame) {
    Window w;
    w.frame->setBorderStyle(0);
    w.frame->setMinButton(true);
    w.frame->setMaxButton(true);
    const FrameImages& images = w.frame->Images();
    // Disabled by every full repaint, yet hover shows and a click maximises.
    EXPECT_EQ(w.Pixel(334 + 3, 8 + 4), w.ImagePixel(images.maxGlyph[int(Look::Disabled)], 3, 4));
    w.MoveHolding(kMax, Qt::NoButton);
    EXPECT_EQ(w.Pixel(334 + 3, 8 + 4), w.ImagePixel(images.maxGlyph[int(Look::Hover)], 3, 4));
    // No sizing from the edges.
    w.Press(QPoint(200, 296));
    w.MoveHolding(QPoint(200, 320), Qt::LeftButton);
    w.Release(QPoint(200, 320));
    EXPECT_EQ(w.form->height(), 300);
    // Double click on the title bar does nothing.
    w.DoubleClick(kTitle);
    EXPECT_EQ(w.form->WindowState(), FormWindowState::Normal);
    w.Click(kMax);
    EXPECT_EQ(w.form->WindowState(), FormWindowState::Maximized);
}

// A release over a switched-off maximise button does nothing.
TEST(SkinFormTest, MaxButtonFalseIgnoresClicks) {
    Window w;
    w.frame->setMaxButton(false);
    w.Click(kMax);
    EXPECT_EQ(w.form->WindowState(), FormWindowState::Normal);
}

// Maximising fills the screen's available area, and the frame follows that size. The host has no
// mask, and the maximise button shows the restore glyph at offset (10, 9). A double click restores
// the earlier 400 x 300 at (100, 100) with its cut corners.
TEST(SkinFormTest, MaximiseFillsTheAvailableAreaAndRestoreReturns) {
    Window w;
    w.Click(kMax);
    EXPECT_EQ(w.frame->RecordedState(), WindowState::Maximized);
    const QRect available = w.form->screen()->availableGeometry();
    EXPECT_EQ(w.form->geometry(), available);
    EXPECT_EQ(w.frame->size(), available.size());
    EXPECT_TRUE(w.form->mask().isEmpty());  // a maximised window is a plain rectangle
    // The maximise button shows the restore glyph now.
    EXPECT_EQ(w.Pixel(w.frame->Layout().maxButton.left + 10, 8 + 9),
              w.ImagePixel(w.frame->Images().restoreGlyph[0], 10, 9));
    // A double click restores a sizable frame, rounded corners and all.
    w.DoubleClick(kTitle);
    EXPECT_EQ(w.frame->RecordedState(), WindowState::Normal);
    EXPECT_EQ(w.form->geometry(), QRect(100, 100, 400, 300));
    EXPECT_FALSE(w.form->mask().contains(QPoint(0, 0)));
}

TEST(SkinFormTest, AMaximisedWindowIsNotMovedByItsTitleBar) {
    Window w;
    w.Click(kMax);
    ASSERT_EQ(w.form->WindowState(), FormWindowState::Maximized);
    // With the system's own move marked unavailable, the form would fall back to its manual drag,
    // so a drag starting here would show up in IsManualDragActive.
    w.form->setSystemDragAvailable(false);
    const QRect before = w.form->geometry();
    // A press on the title bar of a maximised window starts no move at all, so the geometry stays
    // as it was.
    w.Press(kTitle);
    EXPECT_FALSE(w.form->IsManualDragActive());
    w.MoveHolding(kTitle + QPoint(30, 30), Qt::LeftButton);
    w.Release(kTitle + QPoint(30, 30));
    EXPECT_EQ(w.form->geometry(), before);
}

// Without a control box, clicks on close and minimise, a right click and a double click on the
// title bar all do nothing. The picker is never asked. The accessible close button is hidden, but
// a title bar press still starts the manual move.
TEST(SkinFormTest, ControlBoxFalseSwitchesOffEveryReleaseAction) {
    Window w;
    w.frame->setControlBox(false);
    int menus = 0;
    w.form->setSystemMenuPicker([&](const QList<toolkit::SystemMenuEntry>&, QPoint) {
        ++menus;
        return SystemCommand::None;
    });
    w.Click(kClose);
    w.Click(kMin);
    w.Click(kTitle, Qt::RightButton);
    w.DoubleClick(kTitle);
    EXPECT_EQ(menus, 0);
    EXPECT_TRUE(w.form->isVisible());
    EXPECT_EQ(w.form->WindowState(), FormWindowState::Normal);
    EXPECT_FALSE(w.frame->AccessibleButton(WindowButton::Close)->isVisible());
    // The title bar still moves the window.
    w.form->setSystemDragAvailable(false);
    w.Press(kTitle);
    EXPECT_TRUE(w.form->IsManualDragActive());
    w.Release(kTitle);
}

// ---------------------------------------------------------------- move and resize

TEST(SkinFormTest, TitleBarMovesTheWindowWhereTheSystemCannot) {
    Window w;  // the offscreen platform has no window manager's move
    const QPoint start = w.form->pos();
    // The manual drag moves the form by the same amount the pointer moves, here (30, 20).
    w.Press(kTitle);
    ASSERT_TRUE(w.form->IsManualDragActive());
    w.MoveHolding(kTitle + QPoint(30, 20), Qt::LeftButton);
    EXPECT_EQ(w.form->pos(), start + QPoint(30, 20));
    w.Release(kTitle);
    EXPECT_FALSE(w.form->IsManualDragActive());
}

// Height() is in twips, and 300 pixels is 4500. Ten pixels below the edge's top (292) adds 150,
// and the frame grows to 310 pixels with the form.
TEST(SkinFormTest, BottomEdgeAdds150TwipsPer10PixelsAboveTheFloor) {
    Window w;
    w.Press(QPoint(100, 296));
    w.MoveHolding(QPoint(100, 302), Qt::LeftButton);  // 10 below the edge's top (292)
    EXPECT_EQ(w.form->Height(), 4500 + 150);
    EXPECT_EQ(w.frame->height(), 310);               // the frame followed
    // With the window now 310 high the edge's top is 302, so 4650 + (27 - 302) * 15 = 525. That is
    // not above the floor, so the height stays 4650.
    w.MoveHolding(QPoint(100, 27), Qt::LeftButton);  // would be 525 twips: refused
    EXPECT_EQ(w.form->Height(), 4650);
    w.MoveHolding(QPoint(100, 28), Qt::LeftButton);  // 540 twips: taken
    EXPECT_EQ(w.form->Height(), 540);
    w.Release(QPoint(100, 28));
    // After the release the drag flag is cleared, so a held move no longer sizes the window.
    w.MoveHolding(QPoint(100, 100), Qt::LeftButton);  // released: no drag any more
    EXPECT_EQ(w.form->Height(), 540);
}

TEST(SkinFormTest, RightEdgeCornerAndTheDeadPixelsBetween) {
    Window w;
    // The 8 pixels between the right edge (to 284) and the corner (from 292).
    w.Press(QPoint(396, 288));
    w.MoveHolding(QPoint(420, 288), Qt::LeftButton);
    w.Release(QPoint(420, 288));
    EXPECT_EQ(w.form->width(), 400);
    // The right edge.
    w.Press(QPoint(396, 200));
    // 6000 + (402 - 392) * 15 = 6150 twips, which is 410 pixels.
    w.MoveHolding(QPoint(402, 200), Qt::LeftButton);  // 10 right of the edge's left (392)
    w.Release(QPoint(402, 200));
    EXPECT_EQ(w.form->Width(), 6000 + 150);
    // The corner: both at once.
    w.Press(QPoint(406, 296));
    w.MoveHolding(QPoint(412, 302), Qt::LeftButton);
    w.Release(QPoint(412, 302));
    EXPECT_EQ(w.form->size(), QSize(420, 310));
    // Hover shows the sizing pointers, beside the title bar too.
    w.MoveHolding(QPoint(416, 20), Qt::NoButton);
    EXPECT_EQ(w.frame->cursor().shape(), Qt::SizeHorCursor);
    w.MoveHolding(QPoint(416, 306), Qt::NoButton);
    EXPECT_EQ(w.frame->cursor().shape(), Qt::SizeFDiagCursor);
}

TEST(SkinFormTest, AWindowResizedElsewhereIsFollowedByTheFrame) {
    Window w;
    // A resize made by something other than the frame is followed by the frame, and the mask is
    // rebuilt for the new size.
    w.form->resize(500, 350);
    Settle();
    EXPECT_EQ(w.frame->size(), QSize(500, 350));
    EXPECT_TRUE(w.form->mask().contains(QPoint(450, 340)));
    // Restored from the task bar after the frame's own minimise.
    w.Click(kMin + QPoint(100, 0));
    ASSERT_EQ(w.frame->RecordedState(), WindowState::Minimized);
    // A restore from outside the frame updates its recorded state, and the window keeps the 500 x
    // 350 it had before.
    w.form->setWindowState(FormWindowState::Normal);
    Settle();
    EXPECT_EQ(w.frame->RecordedState(), WindowState::Normal);
    EXPECT_EQ(w.frame->size(), QSize(500, 350));
}

// ---------------------------------------------------------------- system menu and keyboard

TEST(SkinFormTest, RightClickOnTheTitleBarOpensTheSystemMenuAtThePointer) {
    Window w;
    QPoint where;
    // The picker receives the global position of the right click and returns Close, which the form
    // carries out as the system's close.
    w.form->setSystemMenuPicker([&](const QList<toolkit::SystemMenuEntry>&, QPoint pos) {
        where = pos;
        return SystemCommand::Close;
    });
    w.Click(kTitle, Qt::RightButton);
    EXPECT_EQ(where, w.frame->mapToGlobal(kTitle));
    EXPECT_FALSE(w.form->isVisible());  // its close closed the window through the system
}

TEST(SkinFormTest, AltSpaceOpensTheSystemMenu) {
    Window w;
    w.form->activateWindow();
    int menus = 0;
    w.form->setSystemMenuPicker([&](const QList<toolkit::SystemMenuEntry>&, QPoint) {
        ++menus;
        return SystemCommand::Minimize;
    });
    // Alt+Space on the active form asks the picker once and carries out the command it returns,
    // here Minimize.
    QTest::keyClick(w.form.get(), Qt::Key_Space, Qt::AltModifier);
    Settle();
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(w.form->WindowState(), FormWindowState::Minimized);
}

TEST(SkinFormTest, WindowButtonsAreNamedAndWorkFromTheKeyboard) {
    Window w;
    w.frame->setCaption(QStringLiteral("Tavix"));
    // The frame's accessible name follows its caption.
    EXPECT_EQ(w.frame->accessibleName(), QStringLiteral("Tavix"));
    QAbstractButton* min = w.frame->AccessibleButton(WindowButton::Min);
    QAbstractButton* max = w.frame->AccessibleButton(WindowButton::Max);
    QAbstractButton* close = w.frame->AccessibleButton(WindowButton::Close);
    EXPECT_EQ(min->accessibleName(), QStringLiteral("Minimize"));
    EXPECT_EQ(max->accessibleName(), QStringLiteral("Maximize"));
    EXPECT_EQ(close->accessibleName(), QStringLiteral("Close"));
    // Each accessible button sits over its painted button, so maximise is at the layout's 334, 8
    // with size 28 x 16.
    EXPECT_EQ(max->geometry(), QRect(334, 8, 28, 16));
    max->setFocus();
    // Space on the focused accessible button acts like a click, and its name changes to Restore
    // once the window is maximised.
    QTest::keyClick(max, Qt::Key_Space);
    Settle();
    EXPECT_EQ(w.form->WindowState(), FormWindowState::Maximized);
    EXPECT_EQ(max->accessibleName(), QStringLiteral("Restore"));
    w.frame->setMinButton(false);
    // Switching a button off also disables its accessible button.
    EXPECT_FALSE(min->isEnabled());
}

// ---------------------------------------------------------------- skin bitmaps

// The twenty bitmaps, each one flat colour, in a Skin folder of the test home.
QString WriteSkin(const QStringList& leaveOut = {}) {
    // Writes every name from SkinFileNames into the Skin folder of the test home. Names starting
    // with "Windows" become 8 x 28 pieces and all others 28 x 16 buttons.
    const QString folder = testing_support::InHome(QStringLiteral("Skin"));
    QDir().mkpath(folder);
    int n = 0;
    for (const QString& name : SkinFileNames()) {
        // n counts every name, left-out ones included, so each bitmap's red is its 1-based place
        // in SkinFileNames.
        ++n;
        if (leaveOut.contains(name))
            continue;
        const bool piece = name.startsWith(QLatin1String("Windows"));
        QImage image(piece ? 8 : 28, piece ? 28 : 16, QImage::Format_RGB32);
        image.fill(qRgb(n, 100, 200));
        toolkit::Picture(image).SaveBmp(folder + "/" + name);
    }
    return folder;
}

TEST(SkinFormTest, Style1LoadsTheSkinAndFallsBackPieceByPiece) {
    // The close hover bitmap is left out, and the minimise down bitmap is cut in half so it fails
    // to load. The search path tries a missing folder first.
    const QString folder = WriteSkin({QStringLiteral("Button_Cls_Hover.bmp")});
    // A damaged bitmap: cut short in the middle of its pixels.
    QFile cut(folder + "/Button_Min_Down.bmp");
    ASSERT_TRUE(cut.open(QIODevice::ReadWrite));
    cut.resize(cut.size() / 2);
    cut.close();
    Window w;
    w.frame->setSkinSearchPath({testing_support::InHome("nowhere"), folder});
    w.frame->setstyle(1);
    // Both failures are listed. Their looks fall back to the built-in style 0 images, one image at
    // a time, while every bitmap that loaded is used as it is.
    EXPECT_EQ(w.frame->SkinFailures(),
              (QStringList{"Button_Cls_Hover.bmp", "Button_Min_Down.bmp"}));
    const FrameImages& images = w.frame->Images();
    const FrameImages builtIn = RenderFrameImages(0, w.frame->BackColor());
    // Red 1 shows that the first name in SkinFileNames supplies the close button's normal look.
    EXPECT_EQ(images.close[0].pixel(5, 5), qRgb(1, 100, 200));
    EXPECT_EQ(images.close[int(Look::Hover)], builtIn.close[int(Look::Hover)]);
    EXPECT_EQ(images.min[int(Look::Down)], builtIn.min[int(Look::Down)]);
    // Both glyph groups of the maximise button show the maximise bitmaps.
    EXPECT_EQ(images.maxGlyph[0].pixel(5, 5), qRgb(5, 100, 200));
    EXPECT_EQ(images.restoreGlyph[0].pixel(5, 5), qRgb(5, 100, 200));
    EXPECT_EQ(images.piece(Piece::Top).pixel(3, 3), qRgb(13, 100, 200));
    EXPECT_EQ(images.piece(Piece::Bottom).pixel(3, 3), qRgb(20, 100, 200));
    // (100, 3) lies in the top piece, so the loaded top bitmap is what the frame paints there.
    EXPECT_EQ(w.Pixel(100, 3), toolkit::ComposeColor(13, 100, 200));  // painted on the frame
}

TEST(SkinFormTest, Style1WithoutASkinFolderShowsTheBuiltInLook) {
    // With no Skin folder found, all twenty bitmaps fail and style 1 uses the built-in images.
    Window w;
    w.frame->setSkinSearchPath({testing_support::InHome("nowhere")});
    w.frame->setstyle(1);
    EXPECT_EQ(w.frame->SkinFailures().size(), 20);
    EXPECT_EQ(w.frame->Images().close[0], RenderFrameImages(0, w.frame->BackColor()).close[0]);
}

TEST(SkinFolderTest, TheShippedSkinIsWhole) {
    // The skin shipped in the source tree's assets folder must load every bitmap. Its close image
    // must differ from the built-in one while keeping the 28 x 16 size, and its top-left piece
    // must be 8 x 120.
    const FrameImages builtIn = RenderFrameImages(0, 0xD0B498);
    QStringList failed;
    const FrameImages skin =
        LoadSkinImages(QStringLiteral(SNIPORA_SOURCE_DIR "/assets/Skin"), builtIn, &failed);
    EXPECT_TRUE(failed.isEmpty()) << failed.join(", ").toStdString();
    EXPECT_NE(skin.close[0], builtIn.close[0]);
    EXPECT_EQ(skin.close[0].size(), QSize(28, 16));
    EXPECT_EQ(skin.piece(Piece::TopLeft).size(), QSize(8, 120));
}

TEST(SkinFolderTest, BesideTheProgramFirstThenTheInstalledData) {
    // The first candidate is the Skin folder beside the program, and the second is a Skin folder
    // under the share data beside the program's parent folder.
    const QStringList candidates = SkinFolderCandidates(QStringLiteral("/opt/snipora/bin"));
    ASSERT_GE(candidates.size(), 2);
    EXPECT_EQ(candidates[0], QStringLiteral("/opt/snipora/bin/Skin"));
    EXPECT_EQ(candidates[1], QStringLiteral("/opt/snipora/share/snipora/Skin"));
    const QString present = WriteSkin();
    // FindSkinFolder returns the first listed folder that exists, skipping the missing one, and an
    // empty QString when none exists.
    EXPECT_EQ(FindSkinFolder({testing_support::InHome("nowhere"), present}), present);
    EXPECT_EQ(FindSkinFolder({testing_support::InHome("nowhere")}), QString());
}

}  // namespace
}  // namespace frame
