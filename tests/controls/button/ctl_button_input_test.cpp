// ctlButton driven by real input (QtTest): clicks, drags out and back, the
// space bar, Enter, the access key, the window's deactivation, double clicks
// on a check button, and the host's default and cancel buttons.

#include <gtest/gtest.h>

#include <QLineEdit>

#include "tests/controls/button/button_fixture.h"
#include "tests/support/qt_printers.h"

using button::ctlButton;
using button_test::EventLog;
using button_test::Host;

namespace {
// Points in button coordinates: kInside lies on the 80 x 25 button and kOutside to its right.
const QPoint kInside(20, 10);
const QPoint kOutside(150, 10);  // beyond the 80 x 25 button
}  // namespace

TEST(CtlButtonInput, OneClickPerPressAndReleaseInsideBeforeMouseUp) {
    Host host;
    ctlButton* b = host.Add("b");
    host.ShowAndActivate();
    // The log is attached after ShowAndActivate, so the exact comparison below sees no activation
    // events.
    EventLog log(b);
    QTest::mouseMove(b, kInside);
    EXPECT_EQ(b->VisualState(), 3) << "hot";
    QTest::mousePress(b, Qt::LeftButton, {}, kInside);
    EXPECT_EQ(b->VisualState(), 4) << "pressed";
    QTest::mouseRelease(b, Qt::LeftButton, {}, kInside);
    EXPECT_EQ(b->VisualState(), 3);
    EXPECT_EQ(log.events, (QStringList{"MouseDown", "Click", "MouseUp"}));
}

TEST(CtlButtonInput, PointerLeavingEndsTheHotLook) {
    Host host;
    ctlButton* b = host.Add("b");
    ctlButton* other = host.Add("other", {10, 50, 80, 25});
    host.ShowAndActivate();
    // Focus is on the other button, so when the pointer leaves, b falls back to the normal look 1
    // instead of the focused look 2.
    other->setFocus();
    QTest::mouseMove(b, QPoint(33, 14));  // a point the earlier tests left alone
    ASSERT_EQ(b->VisualState(), 3);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(b, &leave);
    // The state is checked only after Host::Deliver().
    Host::Deliver();
    EXPECT_EQ(b->VisualState(), 1) << "the watch tells the button the pointer left";
    EXPECT_FALSE(b->Flags().IsOver);
}

TEST(CtlButtonInput, DragOutAndBackStillClicksReleaseOutsideDoesNot) {
    Host host;
    ctlButton* b = host.Add("b");
    host.ShowAndActivate();
    EventLog log(b);
    QTest::mouseMove(b, kInside);
    QTest::mousePress(b, Qt::LeftButton, {}, kInside);
    QTest::mouseMove(b, kOutside);
    // Dragged out while still pressing, the button shows the focused look 2 instead of the pressed
    // look, and it returns to 4 on coming back.
    EXPECT_EQ(b->VisualState(), 2) << "focused look while dragged out";
    QTest::mouseMove(b, kInside);
    EXPECT_EQ(b->VisualState(), 4);
    QTest::mouseRelease(b, Qt::LeftButton, {}, kInside);
    EXPECT_EQ(log.count("Click"), 1);

    // The pointer is still inside after the previous release, so the second press starts without a
    // move.
    QTest::mousePress(b, Qt::LeftButton, {}, kInside);
    QTest::mouseMove(b, kOutside);
    QTest::mouseRelease(b, Qt::LeftButton, {}, kOutside);
    EXPECT_EQ(log.count("Click"), 1) << "released outside: no Click";
    EXPECT_EQ(b->VisualState(), 2);
}

TEST(CtlButtonInput, SpaceClicksOnReleaseEnterAtOnce) {
    Host host;
    ctlButton* b = host.Add("b");
    host.ShowAndActivate();
    b->setFocus();
    // Focus alone gives the focused look 2 before any key.
    EXPECT_EQ(b->VisualState(), 2);
    EventLog log(b);
    QTest::keyPress(b, Qt::Key_Space);
    EXPECT_EQ(b->VisualState(), 4);
    EXPECT_EQ(log.count("Click"), 0);
    // Space clicks only on release, then returns to the focused look.
    QTest::keyRelease(b, Qt::Key_Space);
    EXPECT_EQ(log.count("Click"), 1);
    EXPECT_EQ(b->VisualState(), 2);

    // The log is cleared, so only Enter's events are compared: Click comes before KeyDown 13, and
    // the button is never drawn pressed.
    log.events.clear();
    QTest::keyClick(b, Qt::Key_Return);
    EXPECT_EQ(log.events, (QStringList{"Click", "KeyDown 13"}));
    EXPECT_EQ(b->VisualState(), 2) << "no pressed look for Enter";
}

TEST(CtlButtonInput, AccessKeyClicksAndCancelsAHeldSpace) {
    Host host;
    ctlButton* b = host.Add("b");  // "&OK"
    ctlButton* other = host.Add("other", {10, 50, 80, 25});
    host.ShowAndActivate();
    other->setFocus();
    EventLog log(b);
    // Alt+O is sent to the form while another button has focus, and it still reaches b through its
    // "&OK" access key.
    QTest::keyClick(&host.form, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(log.count("Click"), 1);

    b->setFocus();
    QTest::keyPress(b, Qt::Key_Space);
    // The access key while space is held cancels the press, so the later space release adds no
    // second Click.
    QTest::keyClick(b, Qt::Key_O, Qt::AltModifier);
    QTest::keyRelease(b, Qt::Key_Space);
    EXPECT_EQ(log.count("Click"), 1) << "the access key cancelled the space press";
}

TEST(CtlButtonInput, DeactivationCancelsAPress) {
    Host host;
    ctlButton* b = host.Add("b");
    host.ShowAndActivate();
    EventLog log(b);
    QTest::mouseMove(b, kInside);
    QTest::mousePress(b, Qt::LeftButton, {}, kInside);
    QWidget other;
    other.show();
    // Activating another top-level window deactivates the host; b hears FormActivate 0 and its
    // press is dropped to the normal look.
    QApplication::setActiveWindow(&other);
    Host::Deliver();
    EXPECT_EQ(log.count("FormActivate 0"), 1);
    EXPECT_EQ(b->VisualState(), 1);
    QTest::mouseRelease(b, Qt::LeftButton, {}, kInside);
    EXPECT_EQ(log.count("Click"), 0);
}

TEST(CtlButtonInput, EveryButtonHearsActivationOnce) {
    Host host;
    // Three buttons on one form, each logged before the window is shown.
    ctlButton* buttons[] = {host.Add("a"), host.Add("b", {10, 40, 80, 25}),
                            host.Add("c", {10, 70, 80, 25})};
    std::vector<std::unique_ptr<EventLog>> logs;
    for (ctlButton* b : buttons)
        logs.push_back(std::make_unique<EventLog>(b));
    host.ShowAndActivate();
    for (const auto& log : logs)
        EXPECT_EQ(log->count("FormActivate 1"), 1);
    // The middle button is deleted before deactivation, and the other two must still hear
    // FormActivate 0 exactly once.
    delete buttons[1];
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    Host::Deliver();
    EXPECT_EQ(logs[0]->count("FormActivate 0"), 1) << "removing one watch leaves the others";
    EXPECT_EQ(logs[2]->count("FormActivate 0"), 1);
}

TEST(CtlButtonInput, DoubleClickOnACheckButton) {
    Host host;
    ctlButton* b = host.Add("b");
    b->setMode(1);
    host.ShowAndActivate();
    EventLog log(b);
    // Away from the earlier tests' clicks, so the first press is no double click.
    const QPoint kThere(45, 12);
    QTest::mouseMove(b, kThere);
    // The single click toggles Value to true. The double click and the release that follows toggle
    // it back, with only one Click and one DblClick in the log.
    QTest::mouseClick(b, Qt::LeftButton, {}, kThere);
    EXPECT_TRUE(b->Value());
    QTest::mouseDClick(b, Qt::LeftButton, {}, kThere);
    QTest::mouseRelease(b, Qt::LeftButton, {}, kThere);
    EXPECT_FALSE(b->Value()) << "inverted on both releases";
    EXPECT_EQ(log.count("Click"), 1);
    EXPECT_EQ(log.count("DblClick"), 1);
}

TEST(CtlButtonInput, ClickingAnOptionButtonChoosesIt) {
    Host host;
    ctlButton* a = host.Add("a");
    ctlButton* b = host.Add("b", {10, 40, 80, 25});
    a->setMode(2);
    b->setMode(2);
    // Two option buttons on the same form with a chosen first; clicking b must choose it and clear
    // a.
    a->setValue(true);
    host.ShowAndActivate();
    QTest::mouseMove(b, kInside);
    QTest::mouseClick(b, Qt::LeftButton, {}, kInside);
    EXPECT_TRUE(b->Value());
    EXPECT_FALSE(a->Value());
}

TEST(CtlButtonInput, ArrowsMoveTheFocus) {
    Host host;
    ctlButton* a = host.Add("a");
    ctlButton* b = host.Add("b", {10, 40, 80, 25});
    host.ShowAndActivate();
    a->setFocus();
    EventLog log(a);
    // Down moves focus to the next button and logs only KeyDown 40, with no Click.
    QTest::keyClick(a, Qt::Key_Down);
    EXPECT_TRUE(b->hasFocus());
    EXPECT_EQ(log.events, QStringList{"KeyDown 40"});
    QTest::keyClick(b, Qt::Key_Up);
    EXPECT_TRUE(a->hasFocus());
}

TEST(CtlButtonInput, EnterAndEscapeReachTheDefaultAndCancelButtonsOnce) {
    Host host;
    ctlButton* ok = host.Add("ok");
    ctlButton* cancel = host.Add("cancel", {10, 40, 80, 25});
    auto* edit = new QLineEdit(&host.form);
    edit->setGeometry(100, 10, 100, 20);
    // Extender marks ok as the form's default button and cancel as its cancel button.
    toolkit::Extender(ok).setDefault(true);
    toolkit::Extender(cancel).setCancel(true);
    host.ShowAndActivate();
    EventLog okLog(ok), cancelLog(cancel);

    // With the line edit focused, no button has focus, so the default button is shown with the
    // focused look 2 and receives Enter.
    edit->setFocus();
    EXPECT_TRUE(ok->Ambient().DisplayAsDefault);
    EXPECT_EQ(ok->VisualState(), 2) << "shown as the default button";
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(okLog.count("Click"), 1) << "the line edit leaves Enter to the form";
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(cancelLog.count("Click"), 1);

    // A focused button takes Enter itself: one Click, on it.
    cancel->setFocus();
    EXPECT_FALSE(ok->Ambient().DisplayAsDefault) << "another button has the focus";
    QTest::keyClick(cancel, Qt::Key_Return);
    EXPECT_EQ(cancelLog.count("Click"), 2);
    EXPECT_EQ(okLog.count("Click"), 1);

    // The default button focused: Enter clicks it once, not twice.
    ok->setFocus();
    EXPECT_TRUE(ok->Ambient().DisplayAsDefault);
    // With ok both default and focused, the count rises by exactly one, so its own Enter handling
    // and the form's default handling do not both click.
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_EQ(okLog.count("Click"), 2);
    // Escape on a focused button still reaches the cancel button.
    QTest::keyClick(ok, Qt::Key_Escape);
    EXPECT_EQ(cancelLog.count("Click"), 3);

    // Only one default per window.
    toolkit::Extender(cancel).setDefault(true);
    EXPECT_FALSE(toolkit::Extender(ok).Default());
}
