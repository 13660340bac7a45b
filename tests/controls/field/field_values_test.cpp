// The field's value texts and numeric rules: colour text, font description,
// the clamping of Max/Min/Value and the style table.

#include <gtest/gtest.h>

#include <QLocale>

#include "controls/field/field_values.h"
#include "tests/support/qt_printers.h"

using namespace field;
using toolkit::Color;

// The text is padded on the left to six digits and only the last six are read. They are read as
// pairs (blue, green, red), each of which becomes 0 if it is not hex. So "12ZZ56" gives 0x120056.
TEST(FieldColorText, HexToColorReadsTheLastSixDigitsBlueGreenRed) {
    struct Case {
        QString text;
        Color color;
        const char* why;
    };
    const Case cases[] = {
        {"FF", 0x0000FF, "two digits are the red pair"},
        {"FF00", 0x00FF00, "the middle pair is green"},
        {"FF0000", 0xFF0000, "the first pair is blue"},
        {"1FFFFFF", 0xFFFFFF, "only the last six digits count"},
        {"XYZ", 0, "pairs that are not hex count as 0"},
        {"", 0, "empty pads to 000000"},
        {"ffffff", 0xFFFFFF, "lower case digits read too"},
        {"12ZZ56", 0x120056, "a bad pair is 0, the others keep their value"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HexToColor(c.text), c.color) << c.why;
}

// The colour number is written in upper-case hex without padding, so 0 gives "0". Reading it back
// returns the same colour.
TEST(FieldColorText, ColorToHexIsUpperCaseWithoutLeadingZerosAndRoundTrips) {
    EXPECT_EQ(ColorToHex(0xFFFFFF), "FFFFFF");
    EXPECT_EQ(ColorToHex(0x0000FF), "FF");
    EXPECT_EQ(ColorToHex(0), "0");
    EXPECT_EQ(ColorToHex(0x0A0B0C), "A0B0C");
    for (const Color c : {0, 1, 0xFF, 0xABCDEF, 0x10000, 0xFFFFFF})
        EXPECT_EQ(HexToColor(ColorToHex(c)), c) << c;
}

// The order is name, size, bold, italic, charset, strikethrough, underline, weight, with booleans
// written as True or False. The second case shows weight 400 when bold is off, and the size
// printed with the locale's decimal point.
TEST(FieldFontDescription, EightPartsInTheDocumentedOrder) {
    FontRecord arial{"Arial", 12, true, false, 0, false, false, 700};
    EXPECT_EQ(FontDescription(arial), "Arial, 12, True, False, 0, False, False, 700");
    toolkit::FontAttributes design;
    design.Name = "Trebuchet MS";
    design.Size = 8.25;
    design.Italic = true;
    design.Underline = true;
    design.Charset = 134;
    EXPECT_EQ(FontDescription(RecordOf(design)), "Trebuchet MS, 8" + QLocale().decimalPoint() +
                                                     "25, False, True, 134, False, True, 400");
}

// The size is rounded to four decimals (9.123456 becomes 9.1235) and trailing zeros are dropped. A
// whole number has no decimal point.
TEST(FieldFontDescription, SizeIsFixedPointWithFourDecimalsWithoutTrailingZeros) {
    const QString dot = QLocale().decimalPoint();
    EXPECT_EQ(FontSizeText(12), "12");
    EXPECT_EQ(FontSizeText(8.25), "8" + dot + "25");
    EXPECT_EQ(FontSizeText(9.123456), "9" + dot + "1235");
    EXPECT_EQ(FontSizeText(10.5), "10" + dot + "5");
}

// Pieces are matched by position. A bold piece alone gives weight 700. Any piece that is missing
// or does not convert keeps the StdFont default, and an empty description keeps the default name.
TEST(FieldFontDescription, ReadBackPieceByPieceWithDefaultsForBadPieces) {
    const toolkit::FontAttributes defaults = toolkit::StdFont().Attributes();
    const toolkit::FontAttributes arial =
        FontFromDescription("Arial, 9, False, True, 2, True, False, 400");
    EXPECT_EQ(arial.Name, "Arial");
    EXPECT_DOUBLE_EQ(arial.Size, 9);
    EXPECT_TRUE(arial.Italic);
    EXPECT_TRUE(arial.Strikethrough);
    EXPECT_FALSE(arial.Underline);
    EXPECT_EQ(arial.Charset, 2);
    EXPECT_EQ(arial.Weight, 400);

    // Bold comes before the weight: the weight piece has the last word.
    EXPECT_EQ(FontFromDescription("Arial, 9, True, False, 0, False, False, 400").Weight, 400);
    EXPECT_EQ(FontFromDescription("Arial, 9, True").Weight, 700) << "bold without a weight";

    // Missing and unconvertible pieces keep the new font's defaults.
    const toolkit::FontAttributes bad = FontFromDescription("Verdana, big, maybe");
    EXPECT_EQ(bad.Name, "Verdana");
    EXPECT_DOUBLE_EQ(bad.Size, defaults.Size);
    EXPECT_EQ(bad.Weight, defaults.Weight);
    EXPECT_EQ(FontFromDescription("").Name, defaults.Name) << "an empty value is no face";

    // Round trip of a whole description.
    const FontRecord record{"DejaVu Sans", 10.5, false, true, 0, true, true, 400};
    EXPECT_EQ(RecordOf(FontFromDescription(FontDescription(record))), record);
}

// ClampMax makes anything 0 or below into 1, then anything not above Min into Min + 1. ClampMin
// makes a negative into 0, then anything not below Max into Max - 1. ClampValue keeps the value
// within [Min, Max].
TEST(FieldNumbers, MaxMinValueClamping) {
    struct Case {
        const char* property;
        int requested, min, max, stored;
        const char* why;
    };
    const Case cases[] = {
        {"Max", 0, 0, 100, 1, "0 or less becomes 1"},
        {"Max", -7, 0, 100, 1, "negative becomes 1"},
        {"Max", 5, 10, 100, 11, "not above Min becomes Min + 1"},
        {"Max", 10, 10, 100, 11, "equal to Min is not above it"},
        {"Max", 250, 0, 100, 250, "a sound value stays"},
        {"Min", -5, 0, 100, 0, "negative becomes 0"},
        {"Min", 100, 0, 100, 99, "not below Max becomes Max - 1"},
        {"Min", 500, 0, 100, 99, "above Max becomes Max - 1"},
        {"Min", 0, 0, 1, 0, "Max 1: Min 0 is below it"},
        {"Value", 150, 0, 100, 100, "above Max becomes Max"},
        {"Value", -3, 0, 100, 0, "below Min becomes Min"},
        {"Value", 5, 10, 100, 10, "below a raised Min"},
        {"Value", 42, 0, 100, 42, "inside stays"},
    };
    for (const Case& c : cases) {
        int stored = 0;
        if (QString(c.property) == "Max")
            stored = ClampMax(c.requested, c.min);
        else if (QString(c.property) == "Min")
            stored = ClampMin(c.requested, c.max);
        else
            stored = ClampValue(c.requested, c.min, c.max);
        EXPECT_EQ(stored, c.stored) << c.property << " " << c.requested << ": " << c.why;
    }
}

// Each style gives a back colour and a progress colour. Style 4 returns the back colour passed in,
// here 0x123456. Styles 8 and 9, and numbers not in the table, give white and 0.
TEST(FieldStyles, StyleTableColours) {
    struct Case {
        int style;
        StyleColors colors;
        const char* why;
    };
    const Color kept = 0x123456;
    const Case cases[] = {
        {0, {0xFFFFFF, 0x30B6FF}, "plain white"},
        {1, {0xDAE2E2, 0x30B6FF}, ""},
        {2, {0xCEE4EC, 0x30B6FF}, ""},
        {3, {0xBDABAC, 0x30B6FF}, ""},
        {4, {kept, 0x82502D}, "style 4 keeps the back colour"},
        {5, {0xC5BBB4, 0x625E5A}, "progress is the back blended half to black"},
        {6, {0xD9C192, 0x82502D}, ""},
        {7, {0xC5BBB4, 0x6299FF}, ""},
        {8, {0xFFFFFF, 0}, "8 has no colours of its own"},
        {9, {0xFFFFFF, 0}, "9 neither"},
        {10, {0xFFFFFF, 0xF1C0AD}, ""},
        {11, {0xE1D6D5, 0xAEA3A2}, "progress AdjustColor(back, -0.2)"},
        {12, {0xE1D6D5, 0xAEA3A2}, ""},
        {13, {0xE1D6D5, 0xAEA3A2}, ""},
        {99, {0xE6E6E6, 0xE4AD89}, ""},
        {14, {0xFFFFFF, 0}, "any other number"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorsOfStyle(c.style, kept), c.colors) << c.style << " " << c.why;
}

// Blending by 0.5 towards black halves each channel with half-to-even rounding; 180 halves exactly
// to 90 (0x5A). A factor of 1.0 returns the second colour whole.
TEST(FieldStyles, BorderFollowsTheBackAndBlendRoundsHalfToEven) {
    EXPECT_EQ(BorderColorFor(0xFFFFFF), 0xE5E5E5);
    EXPECT_EQ(BorderColorFor(0x2B2B2B), 0x111111);
    // 187 / 2 = 93.5 goes to 94, 197 / 2 = 98.5 to 98.
    EXPECT_EQ(BlendColor(0xC5BBB4, 0, 0.5f), 0x625E5A);
    EXPECT_EQ(BlendColor(0, 0xFFFFFF, 1.0f), 0xFFFFFF);
}
