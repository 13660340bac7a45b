/*
 * Checks modDrawGradient: its channel and signed-word helpers, vertex packing, SafeDivide, the
 * step table built by GradientSteps, and the two routines that fill Canvas areas. Expected values
 * follow single-precision arithmetic with halves rounded to even, as the worked numbers beside the
 * assertions show. The pixel tests read back exact colours and check that pixels outside the area
 * keep the background. DrawGradient takes two corners, (x1, y1) to (x2, y2), with a direction
 * code. DrawCornerGradient takes a position, a size and four corner colours: top-left, top-right,
 * bottom-left, bottom-right.
 */
#include "toolkit/modDrawGradient.h"

#include <gtest/gtest.h>

#include "toolkit/canvas.h"

using modDrawGradient::StepColor;
using toolkit::Canvas;
using toolkit::Color;

namespace {

// Every canvas starts in this colour, so any pixel a draw leaves alone still reads kBack.
constexpr Color kBack = 0x0000FF;

Color Grey(int level) {
    // Multiplying by 0x010101 puts the same level in all three bytes: Grey(191) = 0xBFBFBF.
    return level * 0x010101;
}

StepColor GreyStep(int level) {
    // The level is narrowed to a byte before it fills all three channels.
    const auto v = static_cast<std::uint8_t>(level);
    return {v, v, v};
}

}  // namespace

TEST(DrawGradient, ChannelHelpers) {
    EXPECT_EQ(modDrawGradient::RedOf(0x30B6FF), 0xFF);
    EXPECT_EQ(modDrawGradient::GreenOf(0x30B6FF), 0xB6);
    EXPECT_EQ(modDrawGradient::BlueOf(0x30B6FF), 0x30);
    // A system colour's bytes are taken as they are.
    EXPECT_EQ(modDrawGradient::RedOf(toolkit::kSysButtonFace), 0x0F);
    EXPECT_EQ(modDrawGradient::BlueOf(toolkit::kSysButtonFace), 0);
    EXPECT_EQ(modDrawGradient::ToSignedWord(0), 0);
    EXPECT_EQ(modDrawGradient::ToSignedWord(32767), 32767);
    // The value is read as a 16-bit two's-complement word: 32768 becomes -32768, 0xFF00 becomes
    // -256 and 65535 becomes -1.
    EXPECT_EQ(modDrawGradient::ToSignedWord(32768), -32768);
    EXPECT_EQ(modDrawGradient::ToSignedWord(0xFF00), -256);
    EXPECT_EQ(modDrawGradient::ToSignedWord(65535), -1);
}

TEST(DrawGradient, VertexCarriesEachChannelInTheHighByte) {
    // Each 8-bit channel moves to the high byte of a 16-bit field, so red 0xFF becomes 0xFF00,
    // which reads as -256 once signed. Alpha is left at 0.
    const modDrawGradient::Vertex v = modDrawGradient::MakeVertex(3, -4, 0x30B6FF);
    EXPECT_EQ(v.x, 3);
    EXPECT_EQ(v.y, -4);
    EXPECT_EQ(static_cast<std::uint16_t>(v.Red), 0xFF00);
    EXPECT_EQ(v.Red, -256);  // 255 handed over as a signed word
    EXPECT_EQ(static_cast<std::uint16_t>(v.Green), 0xB600);
    EXPECT_EQ(v.Blue, 0x3000);
    EXPECT_EQ(v.Alpha, 0);
}

TEST(DrawGradient, SafeDivide) {
    // A zero denominator gives 0 rather than infinity or NaN, whatever the numerator.
    EXPECT_EQ(modDrawGradient::SafeDivide(0, 0), 0.0f);
    EXPECT_EQ(modDrawGradient::SafeDivide(5, 0), 0.0f);
    EXPECT_EQ(modDrawGradient::SafeDivide(0, 7), 0.0f);
    EXPECT_EQ(modDrawGradient::SafeDivide(-255, 4), -63.75f);
    EXPECT_EQ(modDrawGradient::SafeDivide(1, 3), 1.0f / 3.0f);  // single precision
}

TEST(DrawGradient, GradientStepsRoundHalfToEven) {
    // Four steps give five colours, both ends included, 255 / 4 = 63.75 apart: 63.75 rounds to 64,
    // 127.5 to 128 and 191.25 to 191.
    const auto steps = modDrawGradient::GradientSteps(4, GreyStep(0), GreyStep(255));
    ASSERT_EQ(steps.size(), 5u);
    const int expected[] = {0, 64, 128, 191, 255};  // 63.75, 127.5 -> 128, 191.25
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(steps[i], GreyStep(expected[i])) << i;
    // Channels blend separately and downwards too.
    const auto down = modDrawGradient::GradientSteps(2, StepColor{0x30, 0xB6, 0xFF}, StepColor{});
    // Each channel is halved on its own: 0x30 = 48 gives 24 = 0x18, 0xB6 = 182 gives 91 = 0x5B,
    // and 0xFF gives 127.5, which becomes 128.
    EXPECT_EQ(down[1], (StepColor{0x18, 0x5B, 0x80}));  // 127.5 -> 128
    EXPECT_EQ(down[2], StepColor{});
    // Zero steps give just the start colour; a negative count gives an empty table.
    const auto single = modDrawGradient::GradientSteps(0, GreyStep(9), GreyStep(200));
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0], GreyStep(9));
    EXPECT_TRUE(modDrawGradient::GradientSteps(-1, GreyStep(9), GreyStep(200)).empty());
}

TEST(DrawGradient, VerticalAndHorizontalBlend) {
    Canvas v(3, 4, kBack);
    // Direction 1 blends from top to bottom and direction 0 from left to right; in both cases
    // white is at the start.
    modDrawGradient::DrawGradient(v, 0, 0, 3, 4, 1, 0xFFFFFF, 0);
    EXPECT_EQ(v.GetPixel(0, 0), 0xFFFFFF);  // top row white
    EXPECT_EQ(v.GetPixel(2, 0), 0xFFFFFF);
    EXPECT_EQ(v.GetPixel(1, 1), Grey(191));
    EXPECT_EQ(v.GetPixel(1, 3), Grey(63));  // one step short of black
    Canvas h(4, 3, kBack);
    modDrawGradient::DrawGradient(h, 0, 0, 4, 3, 0, 0xFFFFFF, 0);
    EXPECT_EQ(h.GetPixel(0, 2), 0xFFFFFF);
    EXPECT_EQ(h.GetPixel(3, 0), Grey(63));
}

TEST(DrawGradient, EmptyOrUnknownDirectionDrawsNothing) {
    Canvas c(3, 3, kBack);
    // The corners share an x here (and a y in the next call), so the area is empty.
    modDrawGradient::DrawGradient(c, 1, 0, 1, 3, 1, 0xFFFFFF, 0);
    modDrawGradient::DrawGradient(c, 0, 2, 3, 2, 0, 0xFFFFFF, 0);
    // Direction 2 is none of the codes that draw, so the canvas is unchanged.
    modDrawGradient::DrawGradient(c, 0, 0, 3, 3, 2, 0xFFFFFF, 0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(c.GetPixel(x, y), kBack);
}

TEST(DrawGradient, CornerGradientRowEndsOneStepShort) {
    Canvas c(256, 1, kBack);
    // Across 256 columns, pixel x gets 255 * x / 256: x 128 gives 127.5, which rounds to 128.
    modDrawGradient::DrawCornerGradient(c, 0, 0, 256, 1, 0, 0xFFFFFF, 0, 0xFFFFFF);
    EXPECT_EQ(c.GetPixel(0, 0), 0);
    EXPECT_EQ(c.GetPixel(128, 0), Grey(128));  // 127.5 goes to the even 128
    EXPECT_EQ(c.GetPixel(255, 0), Grey(254));  // 255 * 255/256, not 255
}

TEST(DrawGradient, CornerGradientBlendsFourCorners) {
    Canvas c(6, 6, kBack);
    // Red along x, blue down y: row r = left[r] .. right[r].
    modDrawGradient::DrawCornerGradient(c, 1, 1, 4, 4, 0x000000, 0x0000FF, 0xFF0000, 0xFF00FF);
    EXPECT_EQ(c.GetPixel(1, 1), 0x000000);                          // exactly c1
    // The second column is one quarter of the way across: 255 / 4 = 63.75, which rounds to 64.
    EXPECT_EQ(c.GetPixel(2, 1), toolkit::ComposeColor(64, 0, 0));   // 63.75
    EXPECT_EQ(c.GetPixel(4, 1), toolkit::ComposeColor(191, 0, 0));  // one step short of c2
    EXPECT_EQ(c.GetPixel(1, 4), toolkit::ComposeColor(0, 0, 191));  // one step short of c3
    EXPECT_EQ(c.GetPixel(4, 4), toolkit::ComposeColor(191, 0, 191));
    EXPECT_EQ(c.GetPixel(0, 0), kBack);  // nothing outside the rectangle
    EXPECT_EQ(c.GetPixel(5, 5), kBack);
    EXPECT_EQ(c.GetPixel(5, 1), kBack);
}

TEST(DrawGradient, CornerGradientEdgeCases) {
    Canvas solid(4, 3, kBack);
    modDrawGradient::DrawCornerGradient(solid, 0, 0, 4, 3, 0x30B6FF, 0x30B6FF, 0x30B6FF, 0x30B6FF);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(solid.GetPixel(x, y), 0x30B6FF);

    Canvas one(3, 3, kBack);
    // In a 1 x 1 area only the first corner's colour is shown.
    modDrawGradient::DrawCornerGradient(one, 1, 1, 1, 1, 0x123456, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF);
    EXPECT_EQ(one.GetPixel(1, 1), 0x123456);
    EXPECT_EQ(one.GetPixel(2, 1), kBack);
    EXPECT_EQ(one.GetPixel(1, 2), kBack);

    Canvas none(3, 3, kBack);
    // Zero width, and below it a negative height, both draw nothing.
    modDrawGradient::DrawCornerGradient(none, 0, 0, 0, 3, 0, 0, 0, 0);
    modDrawGradient::DrawCornerGradient(none, 0, 0, 3, -1, 0, 0, 0, 0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(none.GetPixel(x, y), kBack);
}

TEST(DrawGradient, CornerGradientRunningPastTheSurfaceIsClipped) {
    // The controls' right and lower quadrants run past the edge; the visible
    // part matches the same gradient drawn on a surface big enough to hold it.
    Canvas big(40, 40, kBack);
    // The area spans 10..40 on both canvases, but the small one can show only 10..19.
    modDrawGradient::DrawCornerGradient(big, 10, 10, 30, 30, 0x102030, 0xF0E0D0, 0x405060,
                                        0x0A0B0C);
    Canvas small(20, 20, kBack);
    modDrawGradient::DrawCornerGradient(small, 10, 10, 30, 30, 0x102030, 0xF0E0D0, 0x405060,
                                        0x0A0B0C);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(small.GetPixel(x, y), big.GetPixel(x, y)) << x << "," << y;
    // Far off, or huge: clipped without computing the invisible part.
    modDrawGradient::DrawCornerGradient(small, -2000000000, -5, 2100000000, 2000000000, 0, 0,
                                        0xFFFFFF, 0xFFFFFF);
    EXPECT_EQ(small.GetPixel(0, 0), 0);
    EXPECT_EQ(small.GetPixel(19, 19), 0);  // 24 of 2e9 rows: still black after rounding
}
