/*
 * Builds the system menu as a fixed list of six entries whose enabled flags follow from the window
 * state and its settings. IsSystemCommandEnabled searches that same list, so the menu and the
 * single-command check agree.
 */
#include "toolkit/system_menu.h"

namespace toolkit {

QList<SystemMenuEntry> SystemMenuEntries(const SystemMenuSettings& s) {
    // Example: a maximised window enables Restore, Minimize (with minButton) and Close (with
    // controlBox), but not Move, Size or Maximize.
    const bool normal = s.state == FormWindowState::Normal;
    // Restore only leaves minimised or maximised; Move and Size act on a
    // normal window; Close follows the control box.
    return {
        {SystemCommand::Restore, QStringLiteral("&Restore"), !normal, false},
        {SystemCommand::Move, QStringLiteral("&Move"), normal && s.moveable, false},
        {SystemCommand::Size, QStringLiteral("&Size"), normal && s.sizable, false},
        {SystemCommand::Minimize, QStringLiteral("Mi&nimize"),
         s.minButton && s.state != FormWindowState::Minimized, false},
        {SystemCommand::Maximize, QStringLiteral("Ma&ximize"),
         s.maxButton && s.state != FormWindowState::Maximized, false},
        {SystemCommand::Close, QStringLiteral("&Close\tAlt+F4"), s.controlBox, true},
    };
}

bool IsSystemCommandEnabled(const SystemMenuSettings& settings, SystemCommand command) {
    for (const SystemMenuEntry& entry : SystemMenuEntries(settings)) {
        if (entry.command == command)
            return entry.enabled;
    }
    // Reached for any command outside the six entries, SystemCommand::None included.
    return false;
}

}  // namespace toolkit
