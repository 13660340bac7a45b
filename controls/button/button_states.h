#pragma once

// Which state ctlButton shows and which events it raises, as one pure
// function of (flags, input): the control feeds it every mouse, key, focus,
// access-key, activation and mouse-leave input, takes the new flags and
// carries out the actions in order. No widget is needed to check a path.

#include <QString>
#include <vector>

namespace button {

// The button's input flags and what they depend on.
struct ButtonFlags {
    int VisualState = 0;  // the state last drawn (0..4)
    bool IsOver = false;
    bool HasFocus = false;
    bool IsPressing = false;  // a press that becomes a Click when it ends on the button
    bool LeftDown = false;
    bool SpaceDown = false;
    bool ParentActive = false;  // the holding window is active
    bool ShowAsDefault = false;
    int LastButton = 0;
    bool Enabled = true;
    int Mode = 0;  // 0 push, 1 check, 2 option
    bool Value = false;

    friend bool operator==(const ButtonFlags&, const ButtonFlags&) = default;
};

enum class InputKind {
    MouseDown,       // button
    MouseMove,       // inside
    MouseUp,         // button
    DblClick,        //
    KeyDown,         // keyCode
    KeyUp,           // keyCode
    GotFocus,        //
    LostFocus,       //
    AccessKey,       // the access key (or Enter/Escape for the default/cancel button)
    Activated,       // the holding window became active
    Deactivated,     // ... or inactive
    MouseLeave,      //
    AmbientChanged,  // displayAsDefault, name
    EnabledSet,      // enabled: the Enabled property was set
};

struct Input {
    InputKind kind = InputKind::MouseMove;
    int button = 0;        // mouse button: 1 left, 2 right, 4 middle
    bool inside = false;   // a move's point lies on the button
    int keyCode = 0;       // virtual-key code
    bool enabled = false;  // EnabledSet: the new value
    bool displayAsDefault = false;
    QString name;  // AmbientChanged: the property's name
};

// An input of `kind` with every argument at its default.
inline Input In(InputKind kind) {
    Input input;
    input.kind = kind;
    return input;
}

enum class Effect {
    Draw,          // DrawState(arg)
    RepaintNow,    // show the last drawing at once, before what follows
    Click,         //
    DblClick,      //
    MouseDown,     // the control's events with the input's own arguments
    MouseMove,     //
    MouseUp,       //
    KeyDown,       //
    FormActivate,  // arg: 1 activated, 0 deactivated
    ToggleValue,   // check button: Value inverted (plain store)
    SelectOption,  // option button: ClearOptionGroup, then Value True (plain store)
    FocusPrevious,
    FocusNext,
};

struct Action {
    Effect effect;
    int arg = 0;
    friend bool operator==(const Action&, const Action&) = default;
};

struct Step {
    ButtonFlags flags;
    std::vector<Action> actions;
};

// One input: the flags after it and the actions to carry out in order.
// Drawing sets VisualState to the state drawn (4 while Value is True).
Step Transition(const ButtonFlags& flags, const Input& input);

// Whether a pointer position lies on a w x h button (edges included).
bool IsInside(float x, float y, float w, float h);

// "Draw 3" style text for test messages.
QString ToText(const Action& action);

}  // namespace button
