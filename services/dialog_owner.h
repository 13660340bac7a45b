#pragma once

#include <cstdint>

class QWidget;

// Owner windows by handle, the way the dialog object's callers name them.
namespace dialog_owner {

// The handle of `window`'s native window (0 for none).
std::int32_t WindowHandle(QWidget* window);
// The top-level widget with that handle; null for 0, -1 or an unknown handle.
QWidget* WindowOf(std::int32_t handle);

}  // namespace dialog_owner
