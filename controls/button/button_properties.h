#pragma once

// The button's property rules that need no widget: the access key of a
// caption, the caption of a newly placed button and the style presets.

#include <QString>
#include <QStringList>

#include "controls/button/button_look.h"

namespace button {

// The access key of a caption, in lower case: the character after the first
// single "&" ("&&" stands for a literal "&"); empty when there is none. The
// scan runs while p + 1 < length (p counting from 1), so a caption that ends
// right after a pair has none.
QString GetAccessKey(const QString& caption);

// The caption of a newly placed button: "&OK", "&Cancel" or "&Apply",
// whichever the host's buttons do not carry yet, else the instance's name.
QString PlacementCaption(const QStringList& captionsOfHostButtons, const QString& instanceName);

// What setting `style` sets besides the style itself.
struct StyleSettings {
    ButtonColors colors;
    Color foreColor = 0;
    int showBorder = 0;
};
// Applies the preset of `style` to `settings` (plain stores).
void ApplyStylePreset(int style, StyleSettings& settings);

// The caption as read aloud: "&" marks removed, "&&" as one "&".
QString CaptionWithoutAccessMarks(const QString& caption);

}  // namespace button
