/*
 * Maps widgets to the 32-bit native window handles callers pass, and back again.
 */
#include "services/dialog_owner.h"

#include <QWidget>

namespace dialog_owner {

std::int32_t WindowHandle(QWidget* window) {
    return window ? std::int32_t(window->winId()) : 0;
}

QWidget* WindowOf(std::int32_t handle) {
    if (handle == 0 || handle == -1)
        return nullptr;
    // Widened as unsigned, so no sign extension reaches the id.
    return QWidget::find(WId(std::uint32_t(handle)));
}

}  // namespace dialog_owner
