#include "toolkit/region.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using toolkit::Region;

namespace {

std::vector<std::string> Rows(const Region& region, int w, int h) {
    std::vector<std::string> rows;
    for (int y = 0; y < h; ++y) {
        std::string row;
        for (int x = 0; x < w; ++x)
            row += region.contains(x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

TEST(Region, RectangleCoversRightAndBottomExclusive) {
    const Region r = Region::FromRect({1, 1, 4, 3});
    EXPECT_EQ(Rows(r, 5, 4), (std::vector<std::string>{".....", ".###.", ".###.", "....."}));
    EXPECT_TRUE(Region::FromRect({3, 3, 3, 9}).isEmpty());
}

TEST(Region, RoundRectangleIsOnePixelSmallerSoWPlusOneCoversTheWindow) {
    // (0, 0, W + 1, H + 1) with a square corner covers exactly W x H.
    const Region square = Region::FromRoundRect({0, 0, 5, 4}, 0, 0);
    EXPECT_EQ(square.toQRegion(), QRegion(0, 0, 4, 3));
    // 3 x 3 corners cut the four corner pixels only.
    const Region three = Region::FromRoundRect({0, 0, 6, 5}, 3, 3);
    EXPECT_EQ(Rows(three, 6, 5),
              (std::vector<std::string>{".###..", "#####.", "#####.", ".###..", "......"}));
    // 5 x 5 corners: two pixels on the outer row, one on the next.
    const Region five = Region::FromRoundRect({0, 0, 8, 7}, 5, 5);
    EXPECT_EQ(Rows(five, 7, 6), (std::vector<std::string>{"..###..", ".#####.", "#######",
                                                          "#######", ".#####.", "..###.."}));
}

TEST(Region, FrameShapeFromOrAndXor) {
    // The window frame: rounded top corners, square bottom, hollow middle.
    const int w = 30, h = 40;
    const Region outer =
        Region::FromRoundRect({0, 0, w + 1, h}, 9, 9).united(Region::FromRect({0, 9, w, h}));
    const Region frame = outer.xored(Region::FromRect({8, 28, w - 8, h - 8}));
    EXPECT_FALSE(frame.contains(0, 0));      // rounded top-left
    EXPECT_FALSE(frame.contains(w - 1, 0));  // rounded top-right
    EXPECT_TRUE(frame.contains(0, h - 1));   // square bottom-left
    EXPECT_TRUE(frame.contains(w - 1, h - 1));
    EXPECT_FALSE(frame.contains(w, 20));   // nothing beyond the width
    EXPECT_TRUE(frame.contains(15, 27));   // title bar
    EXPECT_FALSE(frame.contains(15, 28));  // the hollow middle
    EXPECT_FALSE(frame.contains(w - 9, h - 9));
    EXPECT_TRUE(frame.contains(w - 8, h - 9));
    EXPECT_TRUE(frame.contains(15, h - 8));
    // XOR with itself leaves nothing.
    EXPECT_TRUE(frame.xored(frame).isEmpty());
}
