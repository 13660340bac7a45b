#pragma once

// The window's system menu: which commands it offers and which of them are
// enabled for a window in a given state. Pure rules, tested without widgets.

#include <QList>
#include <QString>

namespace toolkit {

// Command numbers as the window system reports them (0 = menu dismissed).
enum class SystemCommand : int {
    None = 0,
    Size = 0xF000,
    Move = 0xF010,
    Minimize = 0xF020,
    Maximize = 0xF030,
    Close = 0xF060,
    Restore = 0xF120,
};

// 0 normal, 1 minimised, 2 maximised: the values the host's WindowState takes.
enum class FormWindowState : int { Normal = 0, Minimized = 1, Maximized = 2 };

// What the menu depends on.
struct SystemMenuSettings {
    FormWindowState state = FormWindowState::Normal;
    bool controlBox = true;
    bool minButton = true;
    bool maxButton = true;
    bool moveable = true;
    bool sizable = true;
};

struct SystemMenuEntry {
    SystemCommand command = SystemCommand::None;
    QString text;  // with "&" before the access key
    bool enabled = false;
    bool separatorBefore = false;
};

// The six entries in menu order (Restore, Move, Size, Minimise, Maximise, Close).
QList<SystemMenuEntry> SystemMenuEntries(const SystemMenuSettings& settings);

// True when `command` is offered and enabled for these settings.
bool IsSystemCommandEnabled(const SystemMenuSettings& settings, SystemCommand command);

}  // namespace toolkit
