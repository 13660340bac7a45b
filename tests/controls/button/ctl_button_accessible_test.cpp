// ctlButton to screen readers and keyboard users: its role by Mode, its
// caption without the access-key marks, its state, and a press action that
// does what a left click does.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>

#include "tests/controls/button/button_fixture.h"
#include "tests/support/qt_printers.h"

using button::ctlButton;
using button_test::EventLog;
using button_test::Host;

TEST(CtlButtonAccessible, RoleNameAndStateFollowTheButton) {
    Host host;
    ctlButton* b = host.Add("b");
    // The interface is queried once and reused after setMode, setValue and setEnabled, so the role
    // and state must be read from the button each time and not fixed when the interface was
    // queried.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Button);
    // The caption is "&OK" (see the input tests), and the reported name drops the ampersand.
    EXPECT_EQ(a->text(QAccessible::Name), "OK") << "no access-key mark";
    EXPECT_FALSE(a->state().disabled);

    // Switching to Mode 1 makes it a checkable check box, still unchecked because Value is false.
    b->setMode(1);
    EXPECT_EQ(a->role(), QAccessible::CheckBox);
    EXPECT_TRUE(a->state().checkable);
    EXPECT_FALSE(a->state().checked);
    b->setMode(2);
    EXPECT_EQ(a->role(), QAccessible::RadioButton);
    // Value is reported as the checked state for the option button.
    b->setValue(true);
    EXPECT_TRUE(a->state().checked);

    b->setEnabled(false);
    EXPECT_TRUE(a->state().disabled);
}

TEST(CtlButtonAccessible, PressActsLikeALeftClick) {
    Host host;
    ctlButton* check = host.Add("check");
    ctlButton* a = host.Add("a", {10, 40, 80, 25});
    ctlButton* b = host.Add("b", {10, 70, 80, 25});
    check->setMode(1);
    a->setMode(2);
    b->setMode(2);
    a->setValue(true);
    // Only `check` is logged; for the option buttons the test looks at their Values.
    EventLog log(check);

    QAccessibleInterface* checkAccess = QAccessible::queryAccessibleInterface(check);
    ASSERT_NE(checkAccess->actionInterface(), nullptr);
    EXPECT_TRUE(checkAccess->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
    checkAccess->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(check->Value()) << "a check button toggles";
    EXPECT_EQ(log.count("Click"), 1);

    // Pressing option button b chooses it and clears a, so the press action keeps the same
    // exclusivity as a click.
    QAccessible::queryAccessibleInterface(b)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(b->Value()) << "an option button is chosen";
    EXPECT_FALSE(a->Value());
}

TEST(CtlButtonAccessible, TabReachesTheButton) {
    Host host;
    ctlButton* a = host.Add("a");
    ctlButton* b = host.Add("b", {10, 40, 80, 25});
    // The window is shown and activated before focusing, so setFocus and the Tab key take effect.
    host.ShowAndActivate();
    a->setFocus();
    QTest::keyClick(a, Qt::Key_Tab);
    EXPECT_TRUE(b->hasFocus());
}
