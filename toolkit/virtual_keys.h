#pragma once

// The numbers the controls' input steps and events speak: the platform's
// virtual-key codes, mouse buttons and shift states, from Qt's.

#include <Qt>

class QKeyEvent;

namespace toolkit {

// Virtual-key codes the controls compare against.
enum VirtualKey : int {
    kVkBack = 8,
    kVkTab = 9,
    kVkReturn = 13,
    kVkShift = 16,
    kVkControl = 17,
    kVkMenu = 18,  // Alt
    kVkEscape = 27,
    kVkSpace = 32,
    kVkPrior = 33,  // Page Up
    kVkNext = 34,   // Page Down
    kVkEnd = 35,
    kVkHome = 36,
    kVkLeft = 37,
    kVkUp = 38,
    kVkRight = 39,
    kVkDown = 40,
    kVkInsert = 45,
    kVkDelete = 46,
    kVkF1 = 112,
};

// The virtual-key code of a Qt key: letters 65..90 (either case), digits
// 48..57, F1..F24 112..135, the keys named above; 0 for keys without one.
int VirtualKeyOf(int qtKey);

// Shift 1, Ctrl 2, Alt 4, added up.
int ShiftStateOf(Qt::KeyboardModifiers modifiers);

// Left 1, right 2, middle 4; 0 for any other button.
int MouseButtonOf(Qt::MouseButton button);
// The buttons held, added up.
int MouseButtonsOf(Qt::MouseButtons buttons);

// The character code a key press types, as a key-press step receives it:
// the character for printable text, 13 for Enter, 27 for Escape, 8 for
// Backspace; 0 when the key types nothing (arrows, F-keys, Ctrl shortcuts
// other than control characters).
int KeyAsciiOf(const QKeyEvent& event);

}  // namespace toolkit
