#pragma once

// What screen readers learn of a field through Qt's accessibility: an
// editable text (a combo box in list mode) named by its title, with its
// value (masked when a password character is set) and, in list mode, its
// list of choices as the one child.

namespace field {

// Makes Qt ask us for ctlText's accessible interface; safe to call often.
void InstallFieldAccessibility();

}  // namespace field
