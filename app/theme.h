#pragma once

#include <QString>
#include <optional>

#include "toolkit/color.h"

// The window's palette, derived from one theme colour kept in the settings.
struct Theme {
    int style = 99;                    // ThemeStyle: the look of buttons and fields
    toolkit::Color color = 0x2B2B2B;   // ThemeColor: back colour of buttons, fields, frame
    toolkit::Color foreColor = 0;      // ThemeForeColor: their text
    toolkit::Color lightColor = 0;     // ThemeLightColor: window and preview back colour
    toolkit::Color borderColor = 0;    // ThemeBorderColor: the preview's 1-pixel frame
    toolkit::Color progressColor = 0;  // ThemeProgressColor: the fields' progress bar
    friend bool operator==(const Theme&, const Theme&) = default;
};

inline const QString kDefaultThemeStyleText = QStringLiteral("99");
inline const QString kDefaultThemeColorText = QStringLiteral("&H2B2B2B");

// A settings number text: decimal, or hexadecimal after "&H" (case ignored,
// an optional trailing "&"), surrounding blanks allowed. Hexadecimal keeps
// its 32 bits (&HFFFFFFFF is -1). Empty when it is no number or does not fit
// in `bits` (16 or 32) bits.
[[nodiscard]] std::optional<qint64> SettingNumber(const QString& text, int bits);

// The palette for the stored style and colour texts. A text that is not a
// number of the right width gives that value's default (99, &H2B2B2B): the
// window must start whatever a hand-edited store holds.
[[nodiscard]] Theme ThemeFromSettings(const QString& styleText, const QString& colorText);
