#pragma once

// ctlButton to screen readers: a push, check or radio button with its
// caption (without the access-key marks), its checked, pressed and disabled
// state and a press action that does what a left click does.

namespace button {

// Registers the accessibility factory for ctlButton (once; later calls do
// nothing).
void InstallButtonAccessibility();

}  // namespace button
