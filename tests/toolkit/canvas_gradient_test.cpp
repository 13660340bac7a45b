/*
 * Checks Canvas::GradientFill on two-vertex rectangles: stepping by row or by column, separate
 * channels, clipping, vertices given in reverse, empty rectangles and an unknown direction. Vertex
 * turns an 8-bit grey level into a vertex whose three 16-bit channels are level * 256, and Grey
 * gives the matching surface colour, so every expectation is written as a grey level.
 */
#include <gtest/gtest.h>

#include "toolkit/canvas.h"

using toolkit::Canvas;
using toolkit::Color;
using toolkit::GradientDirection;
using toolkit::GradientVertex;

namespace {

GradientVertex Vertex(int x, int y, int level) {
    // level * 256 puts the level in the high byte, so 255 becomes 0xFF00. The canvas keeps only
    // the high byte, so 0xFF00 reads back as 255.
    const auto c = static_cast<std::uint16_t>(level * 256);
    return {x, y, c, c, c, 0};
}

Color Grey(int level) {
    // Copies the level into all three bytes, so 0x7F becomes 0x7F7F7F.
    return level * 0x010101;
}

}  // namespace

TEST(CanvasGradient, VerticalRunsFromTheFirstColourAtTheTopToOneStepShortAtTheBottom) {
    Canvas c(3, 4, 0x0000FF);
    ASSERT_TRUE(c.GradientFill(Vertex(0, 0, 255), Vertex(3, 4, 0), GradientDirection::Vertical));
    // Row i of 4 gets 0xFF00 - 0xFF00 * i / 4, high byte: 255, 191, 127, 63.
    const int expected[] = {255, 191, 127, 63};
    // For example, row 1 gets 0xFF00 - 0x3FC0 = 0xBF40, whose high byte is 191.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(c.GetPixel(x, y), Grey(expected[y])) << x << "," << y;
}

TEST(CanvasGradient, HorizontalBlendsByColumn) {
    Canvas c(4, 2, 0x0000FF);
    ASSERT_TRUE(c.GradientFill(Vertex(0, 0, 0), Vertex(4, 2, 255), GradientDirection::Horizontal));
    // Going from 0 to 255 over four columns, column 1 gets 0xFF00 / 4 = 0x3FC0, which is 63. The
    // last column stops one step short of 255.
    const int expected[] = {0, 63, 127, 191};
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(c.GetPixel(x, 0), Grey(expected[x])) << x;
        EXPECT_EQ(c.GetPixel(x, 1), Grey(expected[x])) << x;
    }
}

TEST(CanvasGradient, ChannelsBlendSeparately) {
    Canvas c(2, 1, 0);
    const GradientVertex from{0, 0, 0xFF00, 0xB600, 0x3000, 0};
    const GradientVertex to{2, 1, 0x0000, 0x0000, 0xFF00, 0};
    c.GradientFill(from, to, GradientDirection::Horizontal);
    EXPECT_EQ(c.GetPixel(0, 0), 0x30B6FF);
    // Half way: red 0x7F80 -> 0x7F, green 0x5B00 -> 0x5B, blue 0x9780 -> 0x97.
    EXPECT_EQ(c.GetPixel(1, 0), toolkit::ComposeColor(0x7F, 0x5B, 0x97));
}

TEST(CanvasGradient, EmptyRectangleDrawsNothing) {
    Canvas c(3, 3, 0x0000FF);
    // The first rectangle has zero width (x from 1 to 1) and the second zero height (y from 2 to
    // 2). Both calls report success and draw nothing.
    EXPECT_TRUE(c.GradientFill(Vertex(1, 0, 255), Vertex(1, 3, 0), GradientDirection::Vertical));
    EXPECT_TRUE(c.GradientFill(Vertex(0, 2, 255), Vertex(3, 2, 0), GradientDirection::Vertical));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(c.GetPixel(x, y), 0x0000FF);
}

TEST(CanvasGradient, ClippedRectangleKeepsTheBlendOfTheWholeRectangle) {
    Canvas c(4, 2, 0x0000FF);
    // Eight columns from x = -2: column 0 of the surface is step 2 of 8.
    c.GradientFill(Vertex(-2, -5, 0), Vertex(6, 100, 255), GradientDirection::Horizontal);
    EXPECT_EQ(c.GetPixel(0, 0), Grey(63));   // 0xFF00 * 2 / 8 = 0x3FC0
    EXPECT_EQ(c.GetPixel(3, 1), Grey(159));  // 0xFF00 * 5 / 8 = 0x9F60
    Canvas far(2, 2, 0x0000FF);
    // The rectangle starts at (5, 5), beyond the 2 x 2 surface, so every pixel keeps its colour.
    far.GradientFill(Vertex(5, 5, 0), Vertex(9, 9, 255), GradientDirection::Vertical);
    EXPECT_EQ(far.GetPixel(1, 1), 0x0000FF);
}

TEST(CanvasGradient, ColoursFollowTheirVerticesWhenGivenInReverse) {
    Canvas c(1, 2, 0);
    // The vertices are given bottom first, yet the top row takes the top vertex's 255. Row 1 of 2
    // gets 0xFF00 - 0xFF00 / 2 = 0x7F80, which is 127.
    c.GradientFill(Vertex(1, 2, 0), Vertex(0, 0, 255), GradientDirection::Vertical);
    EXPECT_EQ(c.GetPixel(0, 0), Grey(255));  // the vertex at the top is the white one
    EXPECT_EQ(c.GetPixel(0, 1), Grey(127));
}

TEST(CanvasGradient, UnknownDirectionFails) {
    Canvas c(2, 2, 0x0000FF);
    // A direction built from the value 2 makes the call return false and leaves the surface as it
    // was.
    EXPECT_FALSE(
        c.GradientFill(Vertex(0, 0, 0), Vertex(2, 2, 0), static_cast<GradientDirection>(2)));
    EXPECT_EQ(c.GetPixel(0, 0), 0x0000FF);
}
