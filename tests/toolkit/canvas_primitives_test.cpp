#include <gtest/gtest.h>

#include <vector>

#include "toolkit/canvas.h"

using toolkit::Canvas;
using toolkit::Color;
using toolkit::Rect;

namespace {

constexpr Color kBack = 0x102030;
constexpr Color kInk = 0x0000FF;

Canvas Blank(int w, int h) {
    return Canvas(w, h, kBack);
}

// The set pixels as a picture of '#' and '.', row by row, for readable checks.
std::vector<std::string> Rows(const Canvas& c) {
    std::vector<std::string> rows;
    for (int y = 0; y < c.height(); ++y) {
        std::string row;
        for (int x = 0; x < c.width(); ++x)
            row += c.GetPixel(x, y) == kBack ? '.' : '#';
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

TEST(Canvas, NewSurfaceTakesTheBackgroundAndTranslatesSystemColours) {
    Canvas c(4, 3);  // default background: the system button face
    EXPECT_EQ(c.image().format(), QImage::Format_RGB32);
    EXPECT_EQ(c.GetPixel(0, 0), toolkit::GetSysColor(15));
    c.Clear(0x30B6FF);
    EXPECT_EQ(c.GetPixel(3, 2), 0x30B6FF);
    EXPECT_EQ(c.image().pixel(3, 2), qRgb(0xFF, 0xB6, 0x30));  // red in the low byte
    EXPECT_EQ(c.GetPixel(4, 0), -1);
    EXPECT_EQ(c.GetPixel(-1, 0), -1);
}

TEST(Canvas, ResizeKeepsTheOverlapAndFillsTheRest) {
    Canvas c = Blank(2, 2);
    c.SetPixel(1, 1, kInk);
    c.Resize(3, 3, 0xFFFFFF);
    EXPECT_EQ(c.GetPixel(1, 1), kInk);
    EXPECT_EQ(c.GetPixel(0, 0), kBack);
    EXPECT_EQ(c.GetPixel(2, 2), 0xFFFFFF);
    c.Resize(0, 5);
    EXPECT_TRUE(c.isNull());
    c.FillRect({0, 0, 9, 9}, kInk);  // nothing to draw on, no crash
    c.DrawLine(0, 0, 9, 9, kInk);
}

TEST(Canvas, FillExcludesRightAndBottomAndClips) {
    Canvas c = Blank(6, 4);
    c.FillRect({1, 1, 3, 3}, kInk);
    EXPECT_EQ(Rows(c), (std::vector<std::string>{"......", ".##...", ".##...", "......"}));
    c.FillRect({4, -100, 1000, 2}, kInk);  // reaches beyond two edges
    EXPECT_EQ(Rows(c), (std::vector<std::string>{"....##", ".##.##", ".##...", "......"}));
    c.FillRect({5, 5, 1, 1}, 0);  // reversed: empty
    EXPECT_EQ(c.GetPixel(2, 2), kInk);
}

TEST(Canvas, LineLeavesItsEndPointUnset) {
    struct Case {
        int x1, y1, x2, y2;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {0, 1, 5, 1, {".....", "#####", ".....", "....."}},  // horizontal to W: whole row
        {1, 0, 1, 3, {".#...", ".#...", ".#...", "....."}},  // y = 3 not set
        {4, 2, 1, 2, {".....", ".....", "..###", "....."}},  // right to left: x = 1 not set
        {0, 0, 3, 3, {"#....", ".#...", "..#..", "....."}},  // diagonal
        {2, 2, 2, 2, {".....", ".....", ".....", "....."}},  // zero length: nothing
    };
    for (const Case& k : cases) {
        Canvas c = Blank(5, 4);
        c.DrawLine(k.x1, k.y1, k.x2, k.y2, kInk);
        EXPECT_EQ(Rows(c), k.rows) << k.x1 << "," << k.y1 << " - " << k.x2 << "," << k.y2;
    }
}

TEST(Canvas, LineFarOffTheSurfaceIsClippedNotWalked) {
    Canvas c = Blank(4, 3);
    c.DrawLine(-2000000000, 1, 2000000000, 1, kInk);
    EXPECT_EQ(Rows(c), (std::vector<std::string>{"....", "####", "...."}));
    c.DrawLine(-50, -50, -10, -10, kInk);  // entirely outside
    c.DrawLine(2, -1000000, 2, 1000000, kInk);
    EXPECT_EQ(Rows(c), (std::vector<std::string>{"..#.", "####", "..#."}));
}

TEST(Canvas, WidePenStampsASquareOnEachLinePixel) {
    Canvas c = Blank(8, 6);
    c.DrawLine(2, 2, 5, 2, kInk, 2);  // pixels 2..4, each a 2x2 block from (x-1, y-1)
    EXPECT_EQ(Rows(c), (std::vector<std::string>{"........", ".####...", ".####...", "........",
                                                 "........", "........"}));
}

TEST(Canvas, RectangleOutlineSetsBothCorners) {
    Canvas c = Blank(6, 5);
    c.DrawRectangle(1, 1, 4, 3, kInk);
    EXPECT_EQ(Rows(c),
              (std::vector<std::string>{"......", ".####.", ".#..#.", ".####.", "......"}));
    Canvas d = Blank(3, 3);
    d.DrawRectangle(2, 2, 0, 0, kInk);  // corners given the other way round
    EXPECT_EQ(Rows(d), (std::vector<std::string>{"###", "#.#", "###"}));
    Canvas e = Blank(3, 3);
    e.DrawRectangle(-1, -1, 3, 3, kInk);  // outline just outside: nothing visible
    EXPECT_EQ(Rows(e), (std::vector<std::string>{"...", "...", "..."}));
}

TEST(Canvas, RoundRectOutlineCutsItsCornersAndStaysInsideTheBox) {
    Canvas square = Blank(5, 4);
    square.DrawRoundRect({0, 0, 5, 4}, 0, 0, kInk);  // right and bottom edges excluded
    EXPECT_EQ(Rows(square), (std::vector<std::string>{"#####", "#...#", "#...#", "#####"}));

    Canvas three = Blank(6, 5);
    three.DrawRoundRect({0, 0, 6, 5}, 3, 3, kInk);  // 3 x 3: the corner pixel is cut
    EXPECT_EQ(Rows(three),
              (std::vector<std::string>{".####.", "#....#", "#....#", "#....#", ".####."}));

    Canvas five = Blank(8, 7);
    five.DrawRoundRect({0, 0, 8, 7}, 5, 5, kInk);
    EXPECT_EQ(Rows(five), (std::vector<std::string>{"..####..", ".#....#.", "#......#", "#......#",
                                                    "#......#", ".#....#.", "..####.."}));
    // An oversized outline leaves only its one corner on the surface.
    Canvas corner = Blank(4, 4);
    corner.DrawRoundRect({-4, -4, 4, 4}, 5, 5, kInk);
    EXPECT_EQ(Rows(corner), (std::vector<std::string>{"...#", "...#", "..#.", "##.."}));
}

TEST(Canvas, EdgesUseTheSystemColours) {
    const Color light = toolkit::GetSysColor(toolkit::kColor3DLight);
    const Color dark = toolkit::GetSysColor(toolkit::kColor3DDarkShadow);
    const Color highlight = toolkit::GetSysColor(toolkit::kColorButtonHighlight);
    const Color shadow = toolkit::GetSysColor(toolkit::kColorButtonShadow);

    Canvas raised = Blank(6, 5);
    raised.DrawEdge({0, 0, 6, 5}, toolkit::EdgeKind::Raised);
    EXPECT_EQ(raised.GetPixel(0, 0), light);
    EXPECT_EQ(raised.GetPixel(4, 0), light);
    EXPECT_EQ(raised.GetPixel(5, 0), dark);  // far corners belong to the dark sides
    EXPECT_EQ(raised.GetPixel(0, 4), dark);
    EXPECT_EQ(raised.GetPixel(5, 4), dark);
    EXPECT_EQ(raised.GetPixel(1, 1), highlight);
    EXPECT_EQ(raised.GetPixel(4, 3), shadow);
    EXPECT_EQ(raised.GetPixel(2, 2), kBack);  // the inside is left alone

    Canvas sunken = Blank(6, 5);
    sunken.DrawEdge({0, 0, 6, 5}, toolkit::EdgeKind::Sunken);
    EXPECT_EQ(sunken.GetPixel(0, 0), shadow);
    EXPECT_EQ(sunken.GetPixel(5, 4), highlight);
    EXPECT_EQ(sunken.GetPixel(1, 1), dark);
    EXPECT_EQ(sunken.GetPixel(4, 3), light);
}

TEST(Canvas, FocusRectangleInvertsEveryOtherBorderPixelOnce) {
    Canvas c(6, 5, 0x000000);
    c.DrawFocusRect({1, 1, 6, 5});
    const Color w = 0xFFFFFF;
    // Border pixels with an even x + y are inverted; the corners only once.
    EXPECT_EQ(c.GetPixel(1, 1), w);
    EXPECT_EQ(c.GetPixel(2, 1), 0);
    EXPECT_EQ(c.GetPixel(3, 1), w);
    EXPECT_EQ(c.GetPixel(5, 1), w);
    EXPECT_EQ(c.GetPixel(1, 3), w);
    EXPECT_EQ(c.GetPixel(5, 4), 0);  // odd corner
    EXPECT_EQ(c.GetPixel(4, 4), w);
    EXPECT_EQ(c.GetPixel(3, 3), 0);  // inside untouched
    EXPECT_EQ(c.GetPixel(0, 0), 0);  // outside untouched
    c.DrawFocusRect({1, 1, 6, 5});
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(c.GetPixel(x, y), 0) << x << "," << y;
}
