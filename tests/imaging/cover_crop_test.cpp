/*
 * PlanCoverCrop is tested as a planner that scales an a x b source to cover a W x H target and
 * centres a W x H cut in it. The table cases pin its rounding, which goes half to even for both
 * the scaled side and the offset. The sweep over sources up to 59 x 59 checks that the cut never
 * leaves the scaled picture and that one scaled side equals the target exactly. The last test pins
 * the refusals: zero sizes, and any scaled side above one billion.
 */
#include "imaging/cover_crop.h"

#include <gtest/gtest.h>

TEST(PlanCoverCrop, ScalesToCoverAndCutsEvenly) {
    struct Case {
        int a, b, W, H;
        CoverCrop expected;
        const char* why;
    };
    // First row: the scale is the larger of 240/1000 and 320/500, so 0.64. That gives 640 x 320
    // and a left offset of (640 - 240) / 2 = 200. The offsets in the rounding rows come from the
    // unrounded scaled side: 0.75 would be 0.5 if taken from the rounded 2.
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

TEST(PlanCoverCrop, RefusesEmptySizesAndAScaledSideOverOneBillion) {
    EXPECT_EQ(PlanCoverCrop(0, 10, 240, 320), std::nullopt);
    EXPECT_EQ(PlanCoverCrop(10, 10, 0, 320), std::nullopt);
    struct Case {
        int a, b, W, H;
        std::optional<CoverCrop> expected;
        const char* why;
    };
    // Near the limit, 595238 x 1680 = 999,999,840 rows is accepted, while 600000 x 1680 =
    // 1,008,000,000 is refused.
    const Case cases[] = {
        {1, 10000, 1680, 1050, CoverCrop{1680, 16'800'000, 0, 8'399'475}, "16.8 million rows"},
        {300000, 1, 1080, 2400, CoverCrop{720'000'000, 2400, 359'999'460, 0},
         "720 million columns"},
        {1, 595238, 1680, 1050, CoverCrop{1680, 999'999'840, 0, 499'999'395},
         "just under the limit"},
        {1, 600000, 1680, 1050, std::nullopt, "1.008 billion rows"},
        {953000, 1, 1680, 1050, std::nullopt, "1.00065 billion columns"},
        {1, 300'000'000, 1920, 1080, std::nullopt, "far beyond an int"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlanCoverCrop(c.a, c.b, c.W, c.H), c.expected) << c.why;
}
