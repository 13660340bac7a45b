// The palette the window derives from the stored theme texts.

#include <gtest/gtest.h>

#include "app/theme.h"

namespace {

// One case: the two stored texts, then the expected style, colour and four derived colours.
struct ThemeRow {
    const char* why;
    const char* styleText;
    const char* colorText;
    int style;
    toolkit::Color color, fore, light, border, progress;
};

// 0x800000 equals 8388608, so it falls on the not-above side and gets lightened text like the dark
// grey. Decimal 2829099 equals 0x2B2B2B, so that row ends in the default palette. 70000 exceeds a
// signed 16-bit style (most 32767), so the default style 99 is used.
const ThemeRow kRows[] = {
    {"the default dark grey lightens its text", "99", "&H2B2B2B", 99, 0x2B2B2B, 0xC4C4C4, 0x5E5E5E,
     0x444444, 0x000000},
    {"white is light: darker text, light colour clamped, frame from the light colour", "99",
     "&HFFFFFF", 99, 0xFFFFFF, 0x666666, 0xFFFFFF, 0xE5E5E5, 0xB2B2B2},
    {"&H800000 is not above 8388608: the lightened text", "99", "&H800000", 99, 0x800000, 0xFF9999,
     0xB33333, 0x991919, 0x330000},
    {"a theme text that is no number gives the default colour", "3", "dark", 3, 0x2B2B2B, 0xC4C4C4,
     0x5E5E5E, 0x444444, 0x000000},
    {"a style text that is no number gives the default style", "x", "&H2B2B2B", 99, 0x2B2B2B,
     0xC4C4C4, 0x5E5E5E, 0x444444, 0x000000},
    {"a style beyond 16 bits gives the default style", "70000", "&H2B2B2B", 99, 0x2B2B2B, 0xC4C4C4,
     0x5E5E5E, 0x444444, 0x000000},
    {"a decimal colour text is read as a number", "1", "2829099", 1, 0x2B2B2B, 0xC4C4C4, 0x5E5E5E,
     0x444444, 0x000000},
};

TEST(ThemeTest, PaletteFromTheStoredTexts) {
    for (const ThemeRow& row : kRows) {
        SCOPED_TRACE(row.why);
        const Theme t =
            ThemeFromSettings(QString::fromUtf8(row.styleText), QString::fromUtf8(row.colorText));
        EXPECT_EQ(t.style, row.style);
        EXPECT_EQ(t.color, row.color);
        EXPECT_EQ(t.foreColor, row.fore);
        EXPECT_EQ(t.lightColor, row.light);
        EXPECT_EQ(t.borderColor, row.border);
        EXPECT_EQ(t.progressColor, row.progress);
    }
}

// One SettingNumber case: the text, the width in bits, and the value or nullopt when the text is
// no number that fits.
struct NumberRow {
    const char* why;
    const char* text;
    int bits;
    std::optional<qint64> value;
};

// Hexadecimal keeps its bit pattern read as signed: &HFFFFFFFF at 32 bits and &HFFFF at 16 bits
// are both -1. Decimal is range-checked instead: 32768 exceeds 16-bit signed and is refused.
const NumberRow kNumbers[] = {
    {"hexadecimal after &H", "&H2B2B2B", 32, 0x2B2B2B},
    {"lower-case marker and trailing &", "&hff&", 32, 255},
    {"all 32 bits set read signed", "&HFFFFFFFF", 32, -1},
    {"more than 8 hex digits do not fit", "&H1FFFFFFFF", 32, std::nullopt},
    {"blanks around a decimal", " 42 ", 16, 42},
    {"a sign inside the hex digits is no number", "&H-1", 32, std::nullopt},
    {"an empty marker is no number", "&H", 32, std::nullopt},
    {"16-bit hexadecimal keeps its bits", "&HFFFF", 16, -1},
    {"above 16 bits", "32768", 16, std::nullopt},
    {"words", "blue", 32, std::nullopt},
};

TEST(ThemeTest, SettingNumberTexts) {
    for (const NumberRow& row : kNumbers) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(SettingNumber(QString::fromUtf8(row.text), row.bits), row.value);
    }
}

}  // namespace
