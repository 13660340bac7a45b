// The input half of UserControl: Qt's mouse, key, focus and enabled events
// reach a sited control as its On... steps, in the order a host's control
// expects, and a control's own events (Qt signals named Click, Resize, ...)
// never hide a step.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "tests/support/qt_printers.h"
#include "toolkit/user_control.h"
#include "toolkit/virtual_keys.h"

using toolkit::UserControl;

namespace {

// Logs every input step; declares events with the names the real controls
// use, so a step hidden by one of them would show as a missing log line.
class InputControl : public UserControl {
    Q_OBJECT

  public:
    // StrongFocus lets setFocus and keyboard events reach the control.
    explicit InputControl(QWidget* parent = nullptr) : UserControl(parent) {
        setFocusPolicy(Qt::StrongFocus);
    }
    // Unload runs while InputControl still exists, so its steps still reach these overrides.
    ~InputControl() override { Unload(); }
    QStringList log;
    // Counts OnRedraw calls; RequestRedraw is made public below so tests can ask for one.
    int redraws = 0;
    using UserControl::RequestRedraw;

  Q_SIGNALS:
    void Click();
    void DblClick();
    void Resize();
    void KeyDown(int keyCode, int shift);
    void KeyPress(int keyAscii);
    void MouseDown(int button, int shift, float x, float y);

  protected:
    void OnResize() override { log << "Resize"; }
    void OnRedraw() override { ++redraws; }
    // Each mouse line reads button, shift state, then x,y in the control's pixels.
    void OnMouseDown(int button, int shift, float x, float y) override {
        log << QString("MouseDown %1 %2 %3,%4").arg(button).arg(shift).arg(x).arg(y);
    }
    void OnMouseMove(int button, int shift, float x, float y) override {
        log << QString("MouseMove %1 %2 %3,%4").arg(button).arg(shift).arg(x).arg(y);
    }
    void OnMouseUp(int button, int shift, float x, float y) override {
        log << QString("MouseUp %1 %2 %3,%4").arg(button).arg(shift).arg(x).arg(y);
    }
    void OnClick() override { log << "Click"; }
    void OnDblClick() override { log << "DblClick"; }
    void OnKeyDown(int keyCode, int shift) override {
        log << QString("KeyDown %1 %2").arg(keyCode).arg(shift);
    }
    void OnKeyUp(int keyCode, int shift) override {
        log << QString("KeyUp %1 %2").arg(keyCode).arg(shift);
    }
    void OnKeyPress(int keyAscii) override { log << QString("KeyPress %1").arg(keyAscii); }
    void OnGotFocus() override { log << "GotFocus"; }
    void OnLostFocus() override { log << "LostFocus"; }
    void OnEnabledChanged() override { log << QString("EnabledChanged %1").arg(isEnabled()); }
};

// A window with the control (60 x 20) and a line edit to take the focus away.
struct Window {
    QWidget top;
    InputControl* control = new InputControl;
    QLineEdit* other = new QLineEdit;
    // Showing and activating the window lets focus and key events be delivered; the wait's result
    // is ignored, and a failure shows later as missing steps.
    Window() {
        auto* layout = new QVBoxLayout(&top);
        control->setFixedSize(60, 20);
        layout->addWidget(control);
        layout->addWidget(other);
        top.show();
        QApplication::setActiveWindow(&top);
        (void)QTest::qWaitForWindowActive(&top);
    }
};

}  // namespace

TEST(UserControlInput, ClickIsALeftPressAndReleaseInsideAfterMouseUp) {
    Window w;
    // InitNew sites the control, and its own steps such as Resize are cleared, so only the clicks
    // are compared.
    ASSERT_TRUE(w.control->InitNew());
    w.control->log.clear();

    // Left is button 1 and Shift is shift 1, so the press logs "MouseDown 1 1 5,6", and Click
    // comes after MouseUp.
    QTest::mouseClick(w.control, Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 6));
    EXPECT_EQ(w.control->log, (QStringList{"MouseDown 1 1 5,6", "MouseUp 1 1 5,6", "Click"}));

    // Released outside the control: no click.
    w.control->log.clear();
    QTest::mousePress(w.control, Qt::LeftButton, {}, QPoint(5, 6));
    // x 70 lies past the 60-pixel width, so the release is logged with its outside point but no
    // Click follows.
    QTest::mouseRelease(w.control, Qt::LeftButton, {}, QPoint(70, 6));
    EXPECT_EQ(w.control->log, (QStringList{"MouseDown 1 0 5,6", "MouseUp 1 0 70,6"}));

    // Other buttons never click.
    w.control->log.clear();
    // Right is button 2 with Control as shift 2, and Middle is 4 with Alt as 4; neither gives
    // Click.
    QTest::mouseClick(w.control, Qt::RightButton, Qt::ControlModifier, QPoint(1, 2));
    QTest::mouseClick(w.control, Qt::MiddleButton, Qt::AltModifier, QPoint(1, 2));
    EXPECT_EQ(w.control->log, (QStringList{"MouseDown 2 2 1,2", "MouseUp 2 2 1,2",
                                           "MouseDown 4 4 1,2", "MouseUp 4 4 1,2"}));
}

TEST(UserControlInput, DoubleClickReplacesTheSecondPressAndItsReleaseDoesNotClick) {
    Window w;
    ASSERT_TRUE(w.control->InitNew());
    w.control->log.clear();
    QTest::mouseClick(w.control, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseDClick(w.control, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseRelease(w.control, Qt::LeftButton, {}, QPoint(3, 3));
    // QTest may send its own press before the double click; the step order
    // around the double click is what counts.
    QStringList seen = w.control->log;
    // Dropping every MouseDown line leaves this order: the first click's MouseUp and Click, then
    // DblClick, then the final release with no Click.
    seen.removeAll("MouseDown 1 0 3,3");
    EXPECT_EQ(seen, (QStringList{"MouseUp 1 0 3,3", "Click", "DblClick", "MouseUp 1 0 3,3"}))
        << w.control->log.join(", ").toStdString();
    EXPECT_EQ(w.control->log.count("Click"), 1) << "the double click's release is no click";
}

TEST(UserControlInput, MovesReachTheControlWithTheButtonsHeld) {
    Window w;
    ASSERT_TRUE(w.control->InitNew());
    w.control->log.clear();
    // Only the last line is checked, since entering the control may log moves first; no button
    // held reads as 0.
    QTest::mouseMove(w.control, QPoint(10, 4));
    ASSERT_FALSE(w.control->log.isEmpty()) << "moves without a button (hover) arrive too";
    EXPECT_EQ(w.control->log.last(), "MouseMove 0 0 10,4");
}

TEST(UserControlInput, KeysGiveKeyDownKeyPressKeyUp) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QStringList steps;
        const char* why;
    };
    // KeyDown carries the key code (A is 65) and KeyPress the typed character (lowercase a is 97);
    // keys that type nothing, like arrows and F-keys, give no KeyPress.
    const Case cases[] = {
        {Qt::Key_A, {}, {"KeyDown 65 0", "KeyPress 97", "KeyUp 65 0"}, "a letter: its code, typed"},
        {Qt::Key_Return, {}, {"KeyDown 13 0", "KeyPress 13", "KeyUp 13 0"}, "Enter types 13"},
        {Qt::Key_Escape, {}, {"KeyDown 27 0", "KeyPress 27", "KeyUp 27 0"}, "Escape types 27"},
        {Qt::Key_Space, {}, {"KeyDown 32 0", "KeyPress 32", "KeyUp 32 0"}, "space"},
        {Qt::Key_Left, {}, {"KeyDown 37 0", "KeyUp 37 0"}, "an arrow types nothing"},
        {Qt::Key_F4, {}, {"KeyDown 115 0", "KeyUp 115 0"}, "F4 is 115"},
    };
    Window w;
    ASSERT_TRUE(w.control->InitNew());
    // The control must hold the focus for QTest key clicks to reach it.
    w.control->setFocus();
    for (const Case& c : cases) {
        w.control->log.clear();
        QTest::keyClick(w.control, c.key, c.modifiers);
        EXPECT_EQ(w.control->log, c.steps) << c.why;
    }
    // Shift is a key of its own; the letter keeps its code and types the capital.
    w.control->log.clear();
    // Shift itself is key 16. Its down reports shift 1 and its up shift 0, because it has been let
    // go. The letter types 65, capital A.
    QTest::keyClick(w.control, 'A', Qt::ShiftModifier);
    EXPECT_EQ(w.control->log, (QStringList{"KeyDown 16 1", "KeyDown 65 1", "KeyPress 65",
                                           "KeyUp 65 1", "KeyUp 16 0"}));
}

TEST(UserControlInput, FocusAndEnabledChangesAreSteps) {
    Window w;
    // Focus starts on the line edit, so focusing the control is a real change.
    w.other->setFocus();
    ASSERT_TRUE(w.control->InitNew());
    w.control->log.clear();
    w.control->setFocus();
    w.other->setFocus();
    w.control->setEnabled(false);
    w.control->setEnabled(true);
    EXPECT_EQ(w.control->log,
              (QStringList{"GotFocus", "LostFocus", "EnabledChanged 0", "EnabledChanged 1"}));
}

TEST(UserControlInput, NothingReachesAControlBeforeItIsSited) {
    Window w;  // never InitNew/Load: no properties to act on yet
    w.control->setFocus();
    QTest::mouseClick(w.control, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(w.control, Qt::Key_A);
    w.control->setEnabled(false);
    // Even a redraw request is ignored before siting.
    w.control->RequestRedraw();
    EXPECT_TRUE(w.control->log.isEmpty()) << w.control->log.join(", ").toStdString();
    EXPECT_EQ(w.control->redraws, 0);
}

TEST(UserControlInput, RedrawRunsOnlyWhileSited) {
    InputControl control;
    control.RequestRedraw();
    EXPECT_EQ(control.redraws, 0) << "not sited yet";
    ASSERT_TRUE(control.InitNew());
    control.RequestRedraw();
    EXPECT_EQ(control.redraws, 1);
    // After Unload the control is ended, and redraw requests are ignored again.
    control.Unload();
    control.RequestRedraw();
    EXPECT_EQ(control.redraws, 1) << "ended";
}

TEST(UserControlInput, EventsNamedLikeStepsDoNotHideThem) {
    // The control declares signals Click(), Resize(), KeyDown(int, int)...:
    // its steps must still run, and the signals stay free for the host.
    Window w;
    int clicks = 0;
    // This connection counts only emissions of the Click signal, which the base must not make.
    QObject::connect(w.control, &InputControl::Click, [&] { ++clicks; });
    ASSERT_TRUE(w.control->InitNew());
    // Siting produces the Resize step even though a Resize signal exists.
    EXPECT_TRUE(w.control->log.contains("Resize"));
    QTest::mouseClick(w.control, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(w.control->log.contains("Click"));
    EXPECT_EQ(clicks, 0) << "the base never raises the control's events itself";
}

TEST(VirtualKeys, QtKeysMapToThePlatformsCodes) {
    using toolkit::VirtualKeyOf;
    // Letters and digits keep their ASCII codes and F1..F12 run 112..123. Return and Enter share
    // 13, Tab and Backtab share 9, and a key with no code, such as Menu, maps to 0.
    const struct {
        int qt;
        int vk;
    } cases[] = {{Qt::Key_A, 65},      {Qt::Key_Z, 90},        {Qt::Key_0, 48},
                 {Qt::Key_9, 57},      {Qt::Key_F1, 112},      {Qt::Key_F12, 123},
                 {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},    {Qt::Key_Tab, 9},
                 {Qt::Key_Backtab, 9}, {Qt::Key_Down, 40},     {Qt::Key_Home, 36},
                 {Qt::Key_Delete, 46}, {Qt::Key_PageDown, 34}, {Qt::Key_Menu, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(VirtualKeyOf(c.qt), c.vk) << c.qt;
    // Shift 1 plus Alt 4 gives 5, the same bit values the mouse test logs.
    EXPECT_EQ(toolkit::ShiftStateOf(Qt::ShiftModifier | Qt::AltModifier), 5);
    // Left 1 plus Middle 4 gives 5.
    EXPECT_EQ(toolkit::MouseButtonsOf(Qt::LeftButton | Qt::MiddleButton), 5);
}

#include "user_control_input_test.moc"
