#pragma once

// The field's values as texts: the modes, the colour text, the font
// description, and the pure rules of its numeric properties and style table.
// No widget is needed for any of it.

#include <QString>

#include "toolkit/color.h"
#include "toolkit/std_font.h"

namespace field {

// What the value means and what a click does (ModeStyle).
enum FieldMode : int {
    ModeText = 0,
    ModeList = 1,
    ModeColor = 2,
    ModeFile = 3,
    ModeFolder = 4,
    ModeFont = 5,
    ModeStatusBar = 12,
};

// --- colour text: the upper-case hex digits of the value, no prefix, no
// leading zeros (so they read blue, green, red): white "FFFFFF", red "FF".
QString ColorToHex(toolkit::Color color);
// The last six digits, padded with "0" on the left; a pair that is not hex
// counts as 0. "FF" is red, "1FFFFFF" white, "XYZ" black.
toolkit::Color HexToColor(const QString& text);

// --- font description: eight parts joined by ", " (face, size, bold,
// italic, character set, strikethrough, underline, weight).
struct FontRecord {
    QString name;
    double size = 8.25;
    bool bold = false;
    bool italic = false;
    int charset = 0;
    bool strikethrough = false;
    bool underline = false;
    int weight = 400;
    friend bool operator==(const FontRecord&, const FontRecord&) = default;
};

FontRecord RecordOf(const toolkit::FontAttributes& font);
// The size as a fixed-point number with four decimals, without trailing
// zeros, with the user's decimal separator ("8.25", "12").
QString FontSizeText(double points);
QString FontDescription(const FontRecord& font);
// A new font object's attributes with the description's parts assigned in
// order; a piece that is missing or does not convert leaves the default.
toolkit::FontAttributes FontFromDescription(const QString& text);

// --- numeric properties. Each returns the value that is stored.
// Max: 0 or less becomes 1; not above Min becomes Min + 1.
int ClampMax(int requested, int min);
// Min: not below Max becomes Max - 1; a negative result becomes 0.
int ClampMin(int requested, int max);
// Value: above Max becomes Max, then below Min becomes Min.
int ClampValue(int requested, int min, int max);

// --- the style table: the colours setting `style` gives BackColor and
// ProgressColor (style 4 keeps the back colour it is given).
struct StyleColors {
    toolkit::Color back = 0;
    toolkit::Color progress = 0;
    friend bool operator==(const StyleColors&, const StyleColors&) = default;
};
StyleColors ColorsOfStyle(int style, toolkit::Color currentBack);
// The border that goes with a back colour: AdjustColor(back, -0.1).
toolkit::Color BorderColorFor(toolkit::Color back);

// k * (b - a) + a per channel, k single precision, ties to even.
toolkit::Color BlendColor(toolkit::Color a, toolkit::Color b, float k);

}  // namespace field
