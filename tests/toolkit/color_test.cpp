#include "toolkit/color.h"

#include <gtest/gtest.h>

using toolkit::AdjustColor;
using toolkit::Color;

TEST(Color, SplitAndComposeUseTruncatingDivision) {
    const auto ch = toolkit::SplitColor(0x30B6FF);
    EXPECT_EQ(ch.red, 0xFF);
    EXPECT_EQ(ch.green, 0xB6);
    EXPECT_EQ(ch.blue, 0x30);
    EXPECT_EQ(toolkit::ComposeColor(0xFF, 0xB6, 0x30), 0x30B6FF);
    // A system colour is split as the raw negative number; division towards
    // zero (not flooring) leaves a 1 in green and blue.
    const auto sys = toolkit::SplitColor(toolkit::kSysButtonFace);
    EXPECT_EQ(sys.red, 15);
    EXPECT_EQ(sys.green, 1);
    EXPECT_EQ(sys.blue, 1);
}

TEST(Color, AdjustColorKeepsTheFactorSinglePrecision) {
    struct Case {
        Color in;
        float k;
        Color out;
    };
    const Case cases[] = {
        {201, -0.1f, 175},  // -25.50000038: 175, not 176
        {0xC8C8C8, -0.1f, 0xAEAEAE}, {0xC8C8C8, 0.01f, 0xCBCBCB},
        {0x2B2B2B, 0.25f, 0x6B6B6B}, {0xFFFFFF, -0.25f, 0xBFBFBF},
        {0, 0.3f, 0x4D4D4D},         {0xFFFFFF, -0.3f, 0xB2B2B2},
        {0x2B2B2B, 0.5f, 0xAAAAAA},  // odd channel: 170.5 goes to 170 (+127)
        {0x2C2C2C, 0.5f, 0xACACAC},  // even channel: 171.5 goes to 172 (+128)
        {0xFFFFFF, -0.6f, 0x666666}, {0x800000, 0.6f, 0xFF9999},  // clamped at 255
        {0x2B2B2B, -0.3f, 0x000000},                              // clamped at 0
        {0x123456, 0.0f, 0x123456},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AdjustColor(c.in, c.k), c.out) << std::hex << c.in << " by " << c.k;
}

TEST(Color, MainWindowPaletteFromTheDefaultTheme) {
    const Color theme = 0x2B2B2B;
    ASSERT_FALSE(toolkit::IsLightColor(theme));
    const Color fore = AdjustColor(theme, 0.6f);
    const Color light = AdjustColor(theme, 0.2f);
    const Color border = AdjustColor(light, -0.1f);
    const Color progress = AdjustColor(theme, -0.3f);
    EXPECT_EQ(fore, 0xC4C4C4);
    EXPECT_EQ(light, 0x5E5E5E);
    EXPECT_EQ(border, 0x444444);
    EXPECT_EQ(progress, 0x000000);
}

TEST(Color, LightTestIsOnTheSignedValue) {
    EXPECT_FALSE(toolkit::IsLightColor(0x800000));
    EXPECT_TRUE(toolkit::IsLightColor(0x800001));
    EXPECT_TRUE(toolkit::IsLightColor(0xFFFFFF));
    EXPECT_FALSE(toolkit::IsLightColor(0x7FFFFF));
    EXPECT_FALSE(toolkit::IsLightColor(toolkit::kSysWindow));  // negative
}

TEST(Color, SystemColoursTranslateThroughOneTable) {
    EXPECT_EQ(toolkit::TranslateColor(toolkit::kSysButtonFace), toolkit::GetSysColor(15));
    EXPECT_EQ(toolkit::TranslateColor(toolkit::kSysGrayText), toolkit::GetSysColor(17));
    EXPECT_EQ(toolkit::TranslateColor(toolkit::kSysWindow), 0xFFFFFF);
    EXPECT_EQ(toolkit::TranslateColor(toolkit::kSysWindowText), 0x000000);
    EXPECT_EQ(toolkit::GetSysColor(15), 0xF0F0F0);
    // Every index the custom-colour table reads is a real colour.
    for (int i = 0; i <= 15; ++i) {
        const Color c = toolkit::GetSysColor(i);
        EXPECT_GE(c, 0) << i;
        EXPECT_LE(c, 0xFFFFFF) << i;
    }
    // Plain colours pass unchanged (any stray high byte dropped); an unknown
    // system index gives black rather than garbage.
    EXPECT_EQ(toolkit::TranslateColor(0x30B6FF), 0x30B6FF);
    EXPECT_EQ(toolkit::TranslateColor(0x0130B6FF), 0x30B6FF);
    EXPECT_EQ(toolkit::TranslateColor(static_cast<Color>(0x800000FFu)), 0);
    EXPECT_EQ(toolkit::GetSysColor(-1), 0);
}
