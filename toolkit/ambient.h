#pragma once

// The ambient properties a host offers its controls: what the control should
// look like and how it is being run, decided by the host, not the control.

#include <QString>
#include <QStringList>

#include "toolkit/color.h"
#include "toolkit/std_font.h"

namespace toolkit {

struct AmbientProperties {
    // True while the program runs; false while the form is being designed.
    bool UserMode = true;
    // The host shows this control as its default button.
    bool DisplayAsDefault = false;
    FontAttributes Font;
    Color ForeColor = static_cast<Color>(0x80000012u);  // the system button text
    Color BackColor = kSysButtonFace;
    // The instance's name (the extender's Name; the host does not set it here).
    QString DisplayName;

    friend bool operator==(const AmbientProperties&, const AmbientProperties&) = default;
};

// The names of the ambient properties that differ, in declaration order: what
// a control is told, one notice per name, when its host changes them.
inline QStringList ChangedAmbientNames(const AmbientProperties& before,
                                       const AmbientProperties& after) {
    QStringList names;
    if (before.UserMode != after.UserMode)
        names << QStringLiteral("UserMode");
    if (before.DisplayAsDefault != after.DisplayAsDefault)
        names << QStringLiteral("DisplayAsDefault");
    if (before.Font != after.Font)
        names << QStringLiteral("Font");
    if (before.ForeColor != after.ForeColor)
        names << QStringLiteral("ForeColor");
    if (before.BackColor != after.BackColor)
        names << QStringLiteral("BackColor");
    if (before.DisplayName != after.DisplayName)
        names << QStringLiteral("DisplayName");
    return names;
}

}  // namespace toolkit
