/*
 * Translates Qt key codes, modifiers and mouse buttons into the platform-style numbers the control
 * steps receive, and extracts the character a key press types. Each function is a pure mapping
 * that gives 0 for anything it does not map.
 */
#include "toolkit/virtual_keys.h"

#include <QKeyEvent>

namespace toolkit {

int VirtualKeyOf(int qtKey) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return '0' + (qtKey - Qt::Key_0);
    // Function keys are consecutive in both numberings: Key_F5 gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return kVkF1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
        case Qt::Key_Backspace:
            return kVkBack;
        case Qt::Key_Tab:
        // Shift+Tab arrives as Key_Backtab and still reports the Tab key.
        case Qt::Key_Backtab:
            return kVkTab;
        case Qt::Key_Return:
        // Key_Enter is the keypad Enter; both Enter keys share one code.
        case Qt::Key_Enter:
            return kVkReturn;
        case Qt::Key_Shift:
            return kVkShift;
        case Qt::Key_Control:
            return kVkControl;
        case Qt::Key_Alt:
            return kVkMenu;
        case Qt::Key_Escape:
            return kVkEscape;
        case Qt::Key_Space:
            return kVkSpace;
        case Qt::Key_PageUp:
            return kVkPrior;
        case Qt::Key_PageDown:
            return kVkNext;
        case Qt::Key_End:
            return kVkEnd;
        case Qt::Key_Home:
            return kVkHome;
        case Qt::Key_Left:
            return kVkLeft;
        case Qt::Key_Up:
            return kVkUp;
        case Qt::Key_Right:
            return kVkRight;
        case Qt::Key_Down:
            return kVkDown;
        case Qt::Key_Insert:
            return kVkInsert;
        case Qt::Key_Delete:
            return kVkDelete;
        default:
            return 0;
    }
}

int ShiftStateOf(Qt::KeyboardModifiers modifiers) {
    // Each modifier is one bit: Shift+Ctrl gives 1 | 2 = 3.
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

int MouseButtonOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return 1;
        case Qt::RightButton:
            return 2;
        case Qt::MiddleButton:
            return 4;
        default:
            return 0;
    }
}

int MouseButtonsOf(Qt::MouseButtons buttons) {
    // Same bits as MouseButtonOf: left and right held together give 3.
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

int KeyAsciiOf(const QKeyEvent& event) {
    // These are checked by key first because their text is a control character that the filter
    // below would drop.
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Backspace:
            return 8;
        default:
            break;
    }
    const QString text = event.text();
    // Keys with no text, such as a modifier pressed alone, type nothing.
    if (text.isEmpty())
        return 0;
    // One character (a surrogate pair counts as one): what the key typed.
    const char32_t code = text.toUcs4().value(0);
    // Ctrl+letter gives a control character; only the ones named above count.
    if (code < 32 || code == 127)
        return 0;
    // Example: Shift+A yields the text "A", so 65.
    return int(code);
}

}  // namespace toolkit
