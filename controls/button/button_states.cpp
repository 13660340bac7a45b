/*
 * Runs the button's input state machine as one pure step. Transition copies the flags into a
 * Machine, hands the input to one handler and returns the changed flags with the actions that
 * handler queued. Draw records a drawing and updates VisualState the way the control's DrawState
 * does, so later checks in the same step, and the next step, see the state now shown. DrawUnless
 * compares against that VisualState, so repeated inputs such as mouse moves over the button emit
 * no repeated drawings.
 */
#include "controls/button/button_states.h"

namespace button {

namespace {

// kLeft is the left mouse button's value in Input::button; the others are virtual-key codes
// compared with Input::keyCode.
constexpr int kLeft = 1;
constexpr int kEnter = 13;
constexpr int kSpace = 32;
constexpr int kLeftArrow = 37, kUpArrow = 38, kRightArrow = 39, kDownArrow = 40;

struct Machine {
    ButtonFlags f;
    std::vector<Action> out;

    void Draw(int state) {
        out.push_back({Effect::Draw, state});
        f.VisualState = f.Value ? 4 : state;
    }
    // DrawState(n) "unless n": only when another state shows now.
    void DrawUnless(int state) {
        // While Value is True, VisualState stays 4, so a request for any other state still emits a
        // Draw.
        if (f.VisualState != state)
            Draw(state);
    }
    void Raise(Effect effect, int arg = 0) { out.push_back({effect, arg}); }

    void MouseDown(int button) {
        // Every button is recorded so DblClick can tell a left double click; only the left one
        // takes focus and starts a press.
        f.LastButton = button;
        if (button == kLeft) {
            f.HasFocus = f.IsPressing = f.LeftDown = true;
            DrawUnless(4);
        }
        Raise(Effect::MouseDown);
    }

    void MouseMove(bool inside) {
        f.IsOver = inside;
        // IsOver is kept even when nothing is drawn. An inactive window or a Space press also
        // suppresses the MouseMove event.
        if (!f.ParentActive || f.SpaceDown)
            return;
        if (f.IsOver)
            DrawUnless(f.IsPressing ? 4 : 3);
        else
            DrawUnless(f.HasFocus ? 2 : 1);
        Raise(Effect::MouseMove);
    }

    void MouseUp(int button) {
        if (button == kLeft) {
            // The value changes on any left release, before the drawing and Click, so Click
            // handlers see the new Value. Click itself needs the release over the button with
            // focus and the press still on.
            if (f.Mode == 1) {
                f.Value = !f.Value;
                Raise(Effect::ToggleValue);
            } else if (f.Mode == 2) {
                f.Value = true;
                Raise(Effect::SelectOption);
            }
            if (f.ParentActive) {
                if (f.IsOver)
                    DrawUnless(3);
                else if (f.HasFocus)
                    Draw(2);
                if (f.IsOver && f.HasFocus && f.IsPressing)
                    Raise(Effect::Click);
            }
            f.IsPressing = f.LeftDown = false;
        }
        Raise(Effect::MouseUp);
    }

    void DblClick() {
        if (f.LastButton == kLeft) {
            // Draw, not DrawUnless: a left double click always emits a pressed drawing.
            Draw(4);
            Raise(Effect::DblClick);
        }
    }

    void KeyDown(int keyCode) {
        switch (keyCode) {
            case kEnter:
                Raise(Effect::Click);
                break;
            case kSpace:
                // A Space press is ignored while the left mouse button is down, so only one of the
                // two presses can lead to a Click.
                if (!f.LeftDown) {
                    f.SpaceDown = f.IsPressing = true;
                    DrawUnless(4);
                }
                break;
            case kLeftArrow:
            case kUpArrow:
                Raise(Effect::FocusPrevious);
                break;
            case kRightArrow:
            case kDownArrow:
                Raise(Effect::FocusNext);
                break;
            default:
                break;
        }
        // KeyDown is raised for every key, after any Click or focus move.
        Raise(Effect::KeyDown);
    }

    void KeyUp(int keyCode) {
        if (keyCode != kSpace || f.LeftDown)
            return;
        if (f.IsOver)
            DrawUnless(3);
        else
            Draw(2);
        // IsPressing is already false if lost focus, deactivation or an access key cancelled the
        // Space press; releasing Space then only redraws.
        if (f.IsPressing)
            Raise(Effect::Click);
        f.SpaceDown = f.IsPressing = false;
    }

    void GotFocus() {
        f.HasFocus = true;
        if (f.IsOver) {
            if (f.VisualState != 3 && f.VisualState != 4)
                Draw(3);
        } else if (!f.IsPressing) {
            Draw(2);
        }
    }

    void LostFocus() {
        f.HasFocus = f.IsPressing = f.SpaceDown = false;
        if (!f.Enabled)
            return;
        if (f.ParentActive) {
            if (f.IsOver)
                DrawUnless(3);
            else if (f.ShowAsDefault)
                Draw(2);
            else
                DrawUnless(1);
        } else {
            DrawUnless(1);
        }
    }

    void AccessKey() {
        if (!f.Enabled)
            return;
        // An access key during a Space press cancels that press without a Click and restores the
        // hot or focused look.
        if (f.SpaceDown) {
            f.SpaceDown = f.IsPressing = false;
            if (f.IsOver)
                DrawUnless(3);
            else
                Draw(2);
            return;
        }
        // RepaintNow comes first so the last drawing is on screen before Click handlers run.
        Raise(Effect::RepaintNow);
        Raise(Effect::Click);
    }

    void Activated() {
        f.ParentActive = true;
        if (f.Enabled) {
            if (f.IsOver)
                DrawUnless(3);
            else if (f.HasFocus || f.ShowAsDefault)
                Draw(2);
        }
        // FormActivate is raised even for a disabled button.
        Raise(Effect::FormActivate, 1);
    }

    void Deactivated() {
        f.ParentActive = f.IsPressing = f.LeftDown = f.SpaceDown = false;
        if (f.Enabled)
            DrawUnless(1);
        Raise(Effect::FormActivate, 0);
    }

    void MouseLeave() {
        f.IsOver = false;
        // During a Space press the pressed look stays, and a disabled look stays as drawn.
        if (f.SpaceDown || f.VisualState == 0)
            return;
        if (f.HasFocus || f.ShowAsDefault) {
            if (f.VisualState == 4)
                Draw(f.IsPressing ? 2 : 1);
            else if ((f.VisualState == 1 || f.VisualState == 3) && f.ParentActive)
                Draw(2);
        } else {
            DrawUnless(1);
        }
    }

    void AmbientChanged(bool displayAsDefault, const QString& name) {
        f.ShowAsDefault = displayAsDefault;
        // ShowAsDefault is stored for every ambient change, but only the DisplayAsDefault property
        // redraws, and only while the pointer is away.
        if (f.Enabled && !f.IsOver && name == QLatin1String("DisplayAsDefault")) {
            if (f.ShowAsDefault)
                Draw(2);
            else
                DrawUnless(1);
        }
    }

    void EnabledSet(bool enabled) {
        f.Enabled = enabled;
        // The checks run in order: hot, then default, then normal or disabled. Disabling a hot
        // button with VisualState 3 passes the first two and emits Draw 0.
        if (f.IsOver && enabled)
            Draw(3);
        else if (f.ShowAsDefault && enabled)
            Draw(2);
        else if (f.VisualState != (enabled ? 1 : 0))
            Draw(enabled ? 1 : 0);
    }
};

}  // namespace

Step Transition(const ButtonFlags& flags, const Input& input) {
    // The Machine works on a copy, so the caller's flags are unchanged; the actions are moved out
    // in the order they were queued.
    Machine m{flags, {}};
    switch (input.kind) {
        case InputKind::MouseDown:
            m.MouseDown(input.button);
            break;
        case InputKind::MouseMove:
            m.MouseMove(input.inside);
            break;
        case InputKind::MouseUp:
            m.MouseUp(input.button);
            break;
        case InputKind::DblClick:
            m.DblClick();
            break;
        case InputKind::KeyDown:
            m.KeyDown(input.keyCode);
            break;
        case InputKind::KeyUp:
            m.KeyUp(input.keyCode);
            break;
        case InputKind::GotFocus:
            m.GotFocus();
            break;
        case InputKind::LostFocus:
            m.LostFocus();
            break;
        case InputKind::AccessKey:
            m.AccessKey();
            break;
        case InputKind::Activated:
            m.Activated();
            break;
        case InputKind::Deactivated:
            m.Deactivated();
            break;
        case InputKind::MouseLeave:
            m.MouseLeave();
            break;
        case InputKind::AmbientChanged:
            m.AmbientChanged(input.displayAsDefault, input.name);
            break;
        case InputKind::EnabledSet:
            m.EnabledSet(input.enabled);
            break;
    }
    return {m.f, std::move(m.out)};
}

bool IsInside(float x, float y, float w, float h) {
    // Edges count as inside: on a 75 x 23 button, (75, 23) is inside and (-0.5, 0) is not.
    return x >= 0.0f && x <= w && y >= 0.0f && y <= h;
}

QString ToText(const Action& action) {
    // The list is indexed by the Effect value, so it must keep the enum's order and count (13).
    static const char* const kNames[] = {
        "Draw",         "RepaintNow",    "Click",    "DblClick",     "MouseDown",
        "MouseMove",    "MouseUp",       "KeyDown",  "FormActivate", "ToggleValue",
        "SelectOption", "FocusPrevious", "FocusNext"};
    QString text = QString::fromLatin1(kNames[static_cast<int>(action.effect)]);
    // Only Draw and FormActivate carry an argument, giving text such as "Draw 3" or "FormActivate
    // 0".
    if (action.effect == Effect::Draw || action.effect == Effect::FormActivate)
        text += QLatin1Char(' ') + QString::number(action.arg);
    return text;
}

}  // namespace button
