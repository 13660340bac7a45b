// List mode: the click drops the list below the field and closes it again;
// a choice by mouse or keyboard sets Text and raises ValueChange once.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QKeyEvent>
#include <QScreen>

#include "tests/controls/field/field_test_host.h"
#include "tests/support/qt_printers.h"
#include "toolkit/drop_down_list.h"

using field_testing::Host;

namespace {

// Puts the field into list mode with a title, the drop-down symbol 6 and three items, then sets
// the value to the middle item "jpg".
void ListField(Host& h) {
    h.field->settitletext("Format");
    h.field->setShowDropDownSymbol(6);
    h.field->setComboBoxItems("bmp|jpg|png");
    h.field->setModeStyle(1);
    h.field->setText("jpg");
}

// Keys go to the list's view, which has the keyboard while the list is dropped down.
void KeyToList(Host& h, Qt::Key key) {
    QWidget* view = h.field->List()->view();
    QTest::keyClick(view, key);
}

}  // namespace

TEST(FieldList, ClickOpensTheListUnderTheValueAreaAndClosesIt) {
    Host h;
    ListField(h);
    // Counts from the setup's setters are cleared so only the click is counted.
    h.n = {};
    h.ClickField();
    toolkit::DropDownList* list = h.field->List();
    EXPECT_TRUE(list->DroppedDown());
    EXPECT_TRUE(list->isHidden()) << "only the drop-down part shows";
    // 64 is the default TitleWidth, and 199 and 22 are the field's right and bottom edges.
    EXPECT_EQ(list->geometry().left(), 64) << "under the value area";
    EXPECT_EQ(list->geometry().right(), 199);
    EXPECT_EQ(list->geometry().bottom(), 22) << "its bottom meets the field's";
    // The list opens with the field's current value selected.
    EXPECT_EQ(list->currentText(), "jpg");
    EXPECT_EQ(h.n.click, 1);
    EXPECT_EQ(h.n.valueChange + h.n.change, 0) << "opening changes nothing";
    // Closing without a choice leaves the value as it was.
    list->ToggleDropDown();
    EXPECT_FALSE(list->DroppedDown());
    EXPECT_EQ(h.field->Text(), "jpg");
}

TEST(FieldList, AKeyboardChoiceRaisesValueChangeOnce) {
    Host h;
    ListField(h);
    h.n = {};
    h.ClickField();
    ASSERT_TRUE(h.field->List()->DroppedDown());
    // Down only moves the highlight from jpg to png; nothing is chosen until Enter.
    KeyToList(h, Qt::Key_Down);
    EXPECT_EQ(h.field->Text(), "jpg") << "moving the highlight changes nothing";
    EXPECT_EQ(h.n.valueChange, 0);
    KeyToList(h, Qt::Key_Return);
    EXPECT_EQ(h.field->Text(), "png");
    EXPECT_EQ(h.n.valueChange, 1);
    EXPECT_FALSE(h.field->List()->DroppedDown());
}

TEST(FieldList, ChoosingTheCurrentValueRaisesNothing) {
    Host h;
    ListField(h);
    h.n = {};
    h.ClickField();
    // The highlight starts on the current item: Enter picks it again.
    QAbstractItemView* view = h.field->List()->view();
    // Row 1 is "jpg", the current value, so Enter chooses it again.
    view->setCurrentIndex(view->model()->index(1, 0));
    KeyToList(h, Qt::Key_Return);
    EXPECT_EQ(h.field->Text(), "jpg");
    EXPECT_EQ(h.n.valueChange, 0);
}

TEST(FieldList, AValueOutsideTheListIsKeptAndAPickReplacesIt) {
    Host h;
    ListField(h);
    h.field->setText("gif");
    h.ClickField();
    // The list's current text shows "gif" although no item holds it.
    EXPECT_EQ(h.field->List()->currentText(), "gif");
    QAbstractItemView* view = h.field->List()->view();
    view->setCurrentIndex(view->model()->index(0, 0));
    h.n = {};
    KeyToList(h, Qt::Key_Return);
    EXPECT_EQ(h.field->Text(), "bmp");
    EXPECT_EQ(h.n.valueChange, 1);
}

TEST(FieldList, AccessibleAsAComboBoxNamedByItsTitle) {
    Host h;
    ListField(h);
    // The interface obtained here is asked again after the mode changes below and then reports the
    // new role.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(h.field);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::ComboBox);
    EXPECT_EQ(a->text(QAccessible::Name), "Format");
    EXPECT_EQ(a->text(QAccessible::Value), "jpg");
    ASSERT_EQ(a->childCount(), 1);
    // The one child exposed is the list's view.
    EXPECT_EQ(a->child(0)->object(), h.field->List()->view()) << "the list of choices";

    h.field->setModeStyle(0);
    h.field->setPasswordChar("*");
    EXPECT_EQ(a->role(), QAccessible::EditableText);
    EXPECT_EQ(a->text(QAccessible::Value), "***") << "a password stays masked";
}

TEST(FieldList, NearTheScreensBottomTheListOpensAboveTheField) {
    Host h;
    ListField(h);
    h.field->setComboBoxItems("#Percent10#");  // 11 items, taller than the room below
    const QRect screen = h.form.screen()->availableGeometry();
    // The form is moved so only 50 pixels of screen remain below it; processEvents lets the move
    // take effect before the click.
    h.form.move(h.form.x(), screen.bottom() - 50);
    QApplication::processEvents();
    h.ClickField();
    ASSERT_TRUE(h.field->List()->DroppedDown());
    const QRect popup = h.field->List()->view()->window()->geometry();
    EXPECT_LE(popup.bottom(), screen.bottom()) << "it fits on the screen";
    // The popup's bottom is at most one pixel below the field's top, so it opened above.
    EXPECT_LE(popup.bottom(), h.field->mapToGlobal(QPoint(0, 0)).y() + 1)
        << "above the field: " << popup.top() << ".." << popup.bottom();
    // The popup is closed before the test ends.
    h.field->List()->ShowDropDown(false);
}

TEST(FieldList, HomeEndAndFirstLettersMoveTheHighlight) {
    Host h;
    ListField(h);
    // Five items, row 0 bmp to row 4 tif, with gif in row 1.
    h.field->setComboBoxItems("bmp|gif|jpg|png|tif");
    h.n = {};
    h.ClickField();
    QAbstractItemView* view = h.field->List()->view();
    KeyToList(h, Qt::Key_End);
    EXPECT_EQ(view->currentIndex().row(), 4);
    KeyToList(h, Qt::Key_Home);
    EXPECT_EQ(view->currentIndex().row(), 0);
    // "g" moves to the first item starting with that letter, gif.
    QTest::keyClicks(view, "g");
    EXPECT_EQ(view->currentIndex().row(), 1) << "typing the first letter";
    EXPECT_EQ(h.n.valueChange, 0);
    KeyToList(h, Qt::Key_Return);
    EXPECT_EQ(h.field->Text(), "gif");
    EXPECT_EQ(h.n.valueChange, 1);
}
