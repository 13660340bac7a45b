#include "imaging/cover_crop.h"

#include <gtest/gtest.h>

TEST(PlanCoverCrop, ScalesToCoverAndCutsEvenly) {
    struct Case {
        int a, b, W, H;
        CoverCrop expected;
        const char* why;
    };
    const Case cases[] = {
        {1000, 500, 240, 320, {640, 320, 200, 0}, "wide source: columns 200..439 kept"},
        {500, 1000, 480, 272, {480, 960, 0, 344}, "tall source: rows 344..615 kept"},
        {480, 640, 240, 320, {240, 320, 0, 0}, "same proportions: nothing cut"},
        {5, 2, 1, 1, {2, 1, 1, 0}, "2.5 wide rounds to 2; the offset 0.75 to 1"},
        {7, 2, 1, 1, {4, 1, 1, 0}, "3.5 wide rounds to 4; the offset 1.25 to 1"},
        {3, 2, 2, 2, {3, 2, 0, 0}, "offset 0.5 rounds to the even 0"},
        {1, 3, 2, 1, {2, 6, 0, 2}, "tall: offset (6 - 1) / 2 = 2.5 rounds to 2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlanCoverCrop(c.a, c.b, c.W, c.H), c.expected) << c.why;
}

TEST(PlanCoverCrop, TheCutAlwaysFitsInsideTheScaledPicture) {
    for (int a = 1; a < 60; ++a)
        for (int b = 1; b < 60; ++b)
            for (const auto& [W, H] : {std::pair{7, 5}, {5, 7}, {1, 1}, {10, 3}}) {
                const auto plan = PlanCoverCrop(a, b, W, H);
                ASSERT_TRUE(plan);
                EXPECT_LE(plan->left + W, plan->scaledWidth) << a << "x" << b;
                EXPECT_LE(plan->top + H, plan->scaledHeight) << a << "x" << b;
                EXPECT_TRUE(plan->scaledWidth == W || plan->scaledHeight == H);
            }
}

TEST(PlanCoverCrop, RefusesEmptySizesAndAbsurdProportions) {
    EXPECT_EQ(PlanCoverCrop(0, 10, 240, 320), std::nullopt);
    EXPECT_EQ(PlanCoverCrop(10, 10, 0, 320), std::nullopt);
    // A 300000 x 1 strip covering 2400 rows would be 720 million pixels wide.
    EXPECT_EQ(PlanCoverCrop(300000, 1, 1080, 2400), std::nullopt);
}
