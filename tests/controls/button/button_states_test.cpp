// The button's input state machine as a table: each row starts from a set of
// flags, gives one input and names the state shown afterwards and the actions
// in their order.

#include <gtest/gtest.h>

#include <functional>

#include "controls/button/button_states.h"
#include "tests/support/qt_printers.h"

using button::Action;
using button::ButtonFlags;
using button::Input;
using button::InputKind;
using button::Transition;

namespace {

// An enabled button in an active window, drawn normal.
ButtonFlags Idle() {
    // Only VisualState and ParentActive are set on default-constructed flags, so each row's `from`
    // lambda describes its starting point as changes to this idle button.
    ButtonFlags f;
    f.VisualState = 1;
    f.ParentActive = true;
    return f;
}

// Keeps the order of the actions, so a row compares the whole sequence; an empty vector gives an
// empty list, which is what the rows expecting no actions compare against.
QStringList Texts(const std::vector<Action>& actions) {
    QStringList texts;
    for (const Action& a : actions)
        texts << button::ToText(a);
    return texts;
}

using button::In;

// The default button number 1 is the one the rows treat as the left button; the "right button: no
// press" row passes 2 and gets MouseDown without any drawing.
Input Mouse(InputKind kind, int button = 1) {
    Input i = In(kind);
    i.button = button;
    return i;
}
// `inside` tells Transition where the pointer is after the move; while pressing it picks the
// pressed look 4 when true and the focused look 2 when false.
Input Move(bool inside) {
    Input i = In(InputKind::MouseMove);
    i.inside = inside;
    return i;
}
// The rows pass raw codes: 32 for space, 13 for Enter, 37 for the left arrow and 40 for the down
// arrow, as each row's description says.
Input Key(InputKind kind, int code) {
    Input i = In(kind);
    i.keyCode = code;
    return i;
}
// The EnabledSet input carries the new value, so one input kind covers both "any -> 0" and "0 ->
// 1".
Input Enable(bool enabled) {
    Input i = In(InputKind::EnabledSet);
    i.enabled = enabled;
    return i;
}
// The host's DisplayAsDefault turned on, told under `name`.
Input Ambient(const char* name) {
    // `displayAsDefault` is always true here and only the name varies, so the last two rows show
    // that only the name "DisplayAsDefault" redraws: with "Font" the button stays at 1 with no
    // actions.
    Input i = In(InputKind::AmbientChanged);
    i.displayAsDefault = true;
    i.name = QString::fromLatin1(name);
    return i;
}

// `why` is streamed into each failed expectation to name the row; `from` edits a copy of Idle();
// `state` is the expected VisualState of the returned flags and `actions` the expected action
// texts in order.
struct Row {
    const char* why;
    std::function<void(ButtonFlags&)> from;
    Input input;
    int state;
    QStringList actions;
};

}  // namespace

TEST(ButtonStates, TransitionTable) {
    // Several lambdas set many fields in one statement with the comma operator and chained
    // assignments, for example `f.VisualState = 4, f.HasFocus = f.IsPressing = f.LeftDown = true`.
    const Row rows[] = {
        {"1 -> 3: mouse enters", [](ButtonFlags&) {}, Move(true), 3, {"Draw 3", "MouseMove"}},
        {"3 -> 1: mouse leaves without focus",
         [](ButtonFlags& f) { f.VisualState = 3; },
         In(InputKind::MouseLeave),
         1,
         {"Draw 1"}},
        {"3 -> 4: left button down",
         [](ButtonFlags& f) { f.VisualState = 3, f.IsOver = true; },
         Mouse(InputKind::MouseDown),
         4,
         {"Draw 4", "MouseDown"}},
        {"4 -> 2: moved outside while pressing",
         [](ButtonFlags& f) { f.VisualState = 4, f.HasFocus = f.IsPressing = f.LeftDown = true; },
         Move(false),
         2,
         {"Draw 2", "MouseMove"}},
        {"2 -> 4: moved back inside while pressing",
         [](ButtonFlags& f) { f.VisualState = 2, f.HasFocus = f.IsPressing = f.LeftDown = true; },
         Move(true),
         4,
         {"Draw 4", "MouseMove"}},
        {"4 -> 3: released inside clicks before MouseUp",
         [](ButtonFlags& f) {
             // Click must come after the redraw and before MouseUp, so a reordering of the actions
             // fails this row even when the same actions are produced.
             f.VisualState = 4, f.IsOver = f.HasFocus = f.IsPressing = f.LeftDown = true;
         },
         Mouse(InputKind::MouseUp),
         3,
         {"Draw 3", "Click", "MouseUp"}},
        {"2 -> 2: released outside, no Click",
         [](ButtonFlags& f) { f.VisualState = 2, f.HasFocus = f.IsPressing = f.LeftDown = true; },
         Mouse(InputKind::MouseUp),
         2,
         {"Draw 2", "MouseUp"}},
        {"1 -> 2: focus arrives, mouse not over",
         [](ButtonFlags&) {},
         In(InputKind::GotFocus),
         2,
         {"Draw 2"}},
        {"2 -> 4: space down",
         [](ButtonFlags& f) { f.VisualState = 2, f.HasFocus = true; },
         Key(InputKind::KeyDown, 32),
         4,
         {"Draw 4", "KeyDown"}},
        {"4 -> 2: space up, mouse not over",
         [](ButtonFlags& f) { f.VisualState = 4, f.HasFocus = f.SpaceDown = f.IsPressing = true; },
         Key(InputKind::KeyUp, 32),
         2,
         {"Draw 2", "Click"}},
        {"2 -> 1: window deactivated",
         [](ButtonFlags& f) { f.VisualState = 2, f.HasFocus = true; },
         In(InputKind::Deactivated),
         1,
         {"Draw 1", "FormActivate 0"}},
        {"3 -> 1: window deactivated",
         [](ButtonFlags& f) { f.VisualState = 3, f.IsOver = true; },
         In(InputKind::Deactivated),
         1,
         {"Draw 1", "FormActivate 0"}},
        {"1 -> 2: window activated, focused",
         [](ButtonFlags& f) { f.ParentActive = false, f.HasFocus = true; },
         In(InputKind::Activated),
         2,
         {"Draw 2", "FormActivate 1"}},
        {"1 -> 2: window activated, shown as default",
         [](ButtonFlags& f) { f.ParentActive = false, f.ShowAsDefault = true; },
         In(InputKind::Activated),
         2,
         {"Draw 2", "FormActivate 1"}},
        {"any -> 0: Enabled := False",
         [](ButtonFlags& f) { f.VisualState = 3; },
         Enable(false),
         0,
         {"Draw 0"}},
        {"0 -> 1: Enabled := True",
         [](ButtonFlags& f) { f.VisualState = 0, f.Enabled = false; },
         Enable(true),
         1,
         {"Draw 1"}},
        {"Enter clicks at once, without the pressed look",
         [](ButtonFlags&) {},
         Key(InputKind::KeyDown, 13),
         1,
         {"Click", "KeyDown"}},
        {"left arrow: focus to the previous control",
         [](ButtonFlags&) {},
         Key(InputKind::KeyDown, 37),
         1,
         {"FocusPrevious", "KeyDown"}},
        {"down arrow: focus to the next control",
         [](ButtonFlags&) {},
         Key(InputKind::KeyDown, 40),
         1,
         {"FocusNext", "KeyDown"}},
        {"the access key shows the drawing, then clicks",
         [](ButtonFlags&) {},
         In(InputKind::AccessKey),
         1,
         {"RepaintNow", "Click"}},
        {"the access key while space is held cancels the press",
         [](ButtonFlags& f) { f.VisualState = 4, f.SpaceDown = f.IsPressing = true; },
         In(InputKind::AccessKey),
         2,
         {"Draw 2"}},
        {"a disabled button ignores its access key",
         [](ButtonFlags& f) { f.Enabled = false; },
         In(InputKind::AccessKey),
         1,
         {}},
        {"space held: the mouse leaving draws nothing",
         [](ButtonFlags& f) { f.VisualState = 4, f.SpaceDown = f.IsPressing = f.IsOver = true; },
         In(InputKind::MouseLeave),
         4,
         {}},
        {"inactive window: moves neither draw nor raise MouseMove",
         [](ButtonFlags& f) { f.ParentActive = false; },
         Move(true),
         1,
         {}},
        {"space held: moves neither draw nor raise MouseMove",
         [](ButtonFlags& f) { f.SpaceDown = true; },
         Move(true),
         1,
         {}},
        {"inactive window: release raises no Click",
         [](ButtonFlags& f) {
             // The press flags are all set but the window is inactive, so the release still raises
             // MouseUp and the state stays at 4, yet no Click appears.
             f.ParentActive = false, f.VisualState = 4;
             f.IsOver = f.HasFocus = f.IsPressing = f.LeftDown = true;
         },
         Mouse(InputKind::MouseUp),
         4,
         {"MouseUp"}},
        {"right button: no press",
         [](ButtonFlags& f) { f.IsOver = true, f.VisualState = 3; },
         Mouse(InputKind::MouseDown, 2),
         3,
         {"MouseDown"}},
        {"double click draws pressed, then DblClick",
         [](ButtonFlags& f) { f.LastButton = 1, f.VisualState = 3; },
         In(InputKind::DblClick),
         4,
         {"Draw 4", "DblClick"}},
        {"check button: the release inverts Value first (drawn pressed)",
         [](ButtonFlags& f) {
             // Mode 1 is the check button, as the row says; ToggleValue is listed before Draw 3
             // and Click, while the expected VisualState is 4.
             f.Mode = 1, f.VisualState = 4, f.IsOver = f.HasFocus = f.IsPressing = true;
         },
         Mouse(InputKind::MouseUp),
         4,
         {"ToggleValue", "Draw 3", "Click", "MouseUp"}},
        {"option button: chosen before Click",
         [](ButtonFlags& f) {
             // Mode 2 is the option button; SelectOption comes first, so handlers of Click can
             // rely on the button already being chosen.
             f.Mode = 2, f.VisualState = 4, f.IsOver = f.HasFocus = f.IsPressing = true;
         },
         Mouse(InputKind::MouseUp),
         4,
         {"SelectOption", "Draw 3", "Click", "MouseUp"}},
        {"lost focus while not over: normal unless default",
         [](ButtonFlags& f) { f.VisualState = 2, f.HasFocus = true; },
         In(InputKind::LostFocus),
         1,
         {"Draw 1"}},
        {"lost focus, shown as default: stays focused-looking",
         [](ButtonFlags& f) { f.VisualState = 2, f.HasFocus = f.ShowAsDefault = true; },
         In(InputKind::LostFocus),
         2,
         {"Draw 2"}},
        {"DisplayAsDefault on: focused look",
         [](ButtonFlags&) {},
         Ambient("DisplayAsDefault"),
         2,
         {"Draw 2"}},
        {"another ambient name only takes the flag", [](ButtonFlags&) {}, Ambient("Font"), 1, {}},
    };
    // Each row starts from a fresh Idle(), so no row's flags carry over into the next one.
    for (const Row& row : rows) {
        ButtonFlags from = Idle();
        row.from(from);
        const button::Step step = Transition(from, row.input);
        EXPECT_EQ(step.flags.VisualState, row.state) << row.why;
        // QStringList equality also compares the order, and an extra or missing action fails the
        // row.
        EXPECT_EQ(Texts(step.actions), row.actions) << row.why;
    }
}

// The flags are passed from step to step, just as the control would keep them: press with the
// pointer over the button, deactivate, reactivate, then release.
TEST(ButtonStates, DeactivationCancelsAPress) {
    ButtonFlags f = Idle();
    f.IsOver = true;
    f = Transition(f, Mouse(InputKind::MouseDown)).flags;
    f = Transition(f, In(InputKind::Deactivated)).flags;
    // All three press flags must be cleared, so neither a held left button nor a held space can
    // produce a Click later.
    EXPECT_FALSE(f.IsPressing || f.LeftDown || f.SpaceDown);
    f = Transition(f, In(InputKind::Activated)).flags;
    // After reactivation the release must raise no Click, because the press was cancelled.
    const auto up = Transition(f, Mouse(InputKind::MouseUp));
    EXPECT_FALSE(Texts(up.actions).contains("Click"));
}

TEST(ButtonStates, DoubleClickOnACheckButtonTogglesTwiceAndClicksOnce) {
    ButtonFlags f = Idle();
    f.Mode = 1;
    f.IsOver = true;
    QStringList all;
    // A double click arrives in this order: press, release, then DblClick in place of the second
    // press, then its release.
    for (const Input& in : {Mouse(InputKind::MouseDown), Mouse(InputKind::MouseUp),
                            In(InputKind::DblClick), Mouse(InputKind::MouseUp)}) {
        const auto step = Transition(f, in);
        f = step.flags;
        // The actions of every step are collected, so the counts below cover the whole sequence:
        // one Click from the first release, one DblClick, and one toggle on each release.
        all += Texts(step.actions);
    }
    EXPECT_FALSE(f.Value) << "inverted on both releases";
    EXPECT_EQ(all.count("Click"), 1);
    EXPECT_EQ(all.count("DblClick"), 1);
    EXPECT_EQ(all.count("ToggleValue"), 2);
}

TEST(ButtonStates, PointerOnTheEdgeCountsAsInside) {
    // With 60 and 20 as the extent, both corners (0, 0) and (60, 20) count as inside, while 60.5
    // and -0.5 fall outside, so fractional coordinates are compared against a closed range.
    EXPECT_TRUE(button::IsInside(0, 0, 60, 20));
    EXPECT_TRUE(button::IsInside(60, 20, 60, 20)) << "the range is closed";
    EXPECT_FALSE(button::IsInside(60.5f, 10, 60, 20));
    EXPECT_FALSE(button::IsInside(-0.5f, 10, 60, 20));
}
