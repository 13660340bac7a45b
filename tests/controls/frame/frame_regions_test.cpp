// The window shapes: a hollow frame with rounded top corners for the
// control, rounded top corners for the host, none when minimised.

#include <gtest/gtest.h>

#include "controls/frame/frame_regions.h"

namespace frame {
namespace {

// For 400 x 300, rounding cuts (0, 0) and (399, 0) but not (0, 9), so the cut ends above row 9.
// The hollow runs from (8, 28) to (391, 291). That leaves the 8-wide sides, the 28-high title bar
// and the bottom border from row 292.
TEST(FrameRegionsTest, ControlIsAHollowFrameWithRoundedTopCorners) {
    const auto region = ControlRegion(400, 300, WindowState::Normal);
    ASSERT_TRUE(region.has_value());
    struct Case {
        const char* why;
        int x, y;
        bool inside;
    };
    const Case cases[] = {
        {"top-left corner is cut", 0, 0, false},
        {"top-right corner is cut", 399, 0, false},
        {"top middle", 200, 0, true},
        {"left side below the rounding", 0, 9, true},
        {"bottom-left corner is square", 0, 299, true},
        {"bottom-right corner is square", 399, 299, true},
        {"title bar", 200, 27, true},
        {"the middle is cut out", 200, 150, false},
        {"first hollow pixel", 8, 28, false},
        {"left border beside the hollow", 7, 150, true},
        {"last hollow pixel", 391, 291, false},
        {"bottom border", 200, 292, true},
        {"right border", 392, 150, true},
        {"nothing beyond the control", 400, 150, false},
    };
    // QRegion::contains treats the 400 x 300 area as columns 0..399, so x 400 falls outside.
    for (const Case& c : cases)
        EXPECT_EQ(region->contains(c.x, c.y), c.inside) << c.why;
}

// An empty optional means no shape is set at all. A maximised control keeps its hollow frame while
// the host becomes a plain rectangle, and a minimised window gets neither.
TEST(FrameRegionsTest, MaximisedControlKeepsItsShapeButTheHostHasNone) {
    EXPECT_TRUE(ControlRegion(400, 300, WindowState::Maximized).has_value());
    EXPECT_FALSE(HostRegion(400, 300, WindowState::Maximized).has_value());
    EXPECT_FALSE(ControlRegion(400, 300, WindowState::Minimized).has_value());
    EXPECT_FALSE(HostRegion(400, 300, WindowState::Minimized).has_value());
}

// The host region is the whole 400 x 300 rectangle with only its top corners cut. (399, 1) is
// still inside the rounding, while the bottom corners stay square.
TEST(FrameRegionsTest, HostHasRoundedTopCornersAndIsWhole) {
    const auto region = HostRegion(400, 300, WindowState::Normal);
    ASSERT_TRUE(region.has_value());
    EXPECT_FALSE(region->contains(0, 0));
    EXPECT_FALSE(region->contains(399, 1));
    EXPECT_TRUE(region->contains(200, 150));
    EXPECT_TRUE(region->contains(0, 299));
    EXPECT_TRUE(region->contains(399, 299));
    EXPECT_FALSE(region->contains(400, 299));
    EXPECT_FALSE(region->contains(0, 300));
}

}  // namespace
}  // namespace frame
