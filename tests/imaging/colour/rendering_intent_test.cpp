// The one rule both paths choose a rendering intent by.

#include "imaging/colour/rendering_intent.h"

#include <gtest/gtest.h>

#include <set>

#include "imaging/colour/vips_profiles.h"
#include "tests/support/icc_profiles.h"

using imaging::RenderingIntent;

// From the cases, ChooseIntent tries Relative, then Perceptual, Saturation and Absolute, and
// returns the first one the predicate accepts.
TEST(RenderingIntent, RelativeFirstThenTheFirstBothSupport) {
    using I = RenderingIntent;
    // Each case gives the intents the predicate reports as supported, the intent expected back
    // (none when the set is empty), and the message shown on failure.
    struct Case {
        std::set<I> supported;
        std::optional<I> chosen;
        const char* why;
    };
    const Case cases[] = {
        {{I::Perceptual, I::Relative, I::Saturation, I::Absolute},
         I::Relative,
         "relative keeps sRGB's colours where they are"},
        {{I::Perceptual, I::Saturation},
         I::Perceptual,
         "only a perceptual table: a relative transform would leave the numbers"},
        {{I::Saturation, I::Absolute}, I::Saturation, "saturation before absolute"},
        {{I::Absolute}, I::Absolute, "absolute as a last resort"},
        {{}, std::nullopt, "nothing in common: no conversion"},
    };
    // The lambda answers ChooseIntent for each intent it asks about by looking that intent up in
    // the case's set.
    for (const Case& c : cases)
        EXPECT_EQ(imaging::ChooseIntent([&](I i) { return c.supported.count(i) > 0; }), c.chosen)
            << c.why;
}

// A real RGB profile and libvips' own sRGB profile both give Relative; bytes that are not a
// profile, or no bytes, give no intent.
TEST(RenderingIntent, ForLibvipsSrgb) {
    EXPECT_EQ(imaging::IntentToVipsSrgb(testing_support::AdobeRgbProfile()),
              RenderingIntent::Relative);
    EXPECT_EQ(imaging::IntentToVipsSrgb(imaging::VipsSrgbProfile()), RenderingIntent::Relative);
    EXPECT_EQ(imaging::IntentToVipsSrgb(std::vector<std::uint8_t>(300, 7)), std::nullopt)
        << "not a profile";
    EXPECT_EQ(imaging::IntentToVipsSrgb({}), std::nullopt) << "no profile";
}
