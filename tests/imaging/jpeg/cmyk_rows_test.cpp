// CMYK rows converted as libjpeg hands them over, in batches on a second
// thread or at once: the same picture as converting the region in one go.

#include "imaging/jpeg/cmyk_rows.h"

#include <gtest/gtest.h>

#include "imaging/colour/vips_profiles.h"

using imaging::CmykToSrgbRows;
using imaging::PixelLayout;
using imaging::RgbImage;
using imaging::SrgbTransform;

TEST(CmykRows, BatchesMakeTheSamePictureAsOneConversion) {
    // The same transform makes both the reference and the batched result, so any difference can
    // only come from how rows are batched.
    const auto transform =
        SrgbTransform::Create(imaging::VipsCmykProfile(), PixelLayout::Cmyk8Inverted, 1 << 20);
    ASSERT_TRUE(transform);
    struct Case {
        int width, height;
        const char* why;
    };
    const Case cases[] = {
        {1000, 97, "16 rows a batch, the last one partial"},
        {20000, 3, "one row a batch (wider than a batch)"},
        {7, 5, "all rows in one batch, converted at Finish"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> cmyk(std::size_t(c.width) * c.height * 4);
        // Each byte takes the top bits of its index times a large constant, so neighbouring pixels
        // differ and a row converted into the wrong place shows.
        for (std::size_t i = 0; i < cmyk.size(); ++i)
            cmyk[i] = std::uint8_t((i * 2654435761u) >> 24);
        std::vector<std::uint8_t> expected(std::size_t(c.width) * c.height * 3);
        // Reference: the whole region converted in one call of width times height pixels.
        transform->Convert(cmyk.data(), expected.data(), std::size_t(c.width) * c.height);
        for (const bool background : {false, true}) {
            RgbImage out;
            out.width = c.width;
            out.height = c.height;
            // The output is zeroed at full size first, so any row left unconverted stays 0 and
            // fails the comparison.
            out.rgb.assign(expected.size(), 0);
            {
                CmykToSrgbRows rows(*transform, out, background);
                // Rows are fed one at a time in order, each with its index, as libjpeg hands them
                // over.
                for (int r = 0; r < c.height; ++r)
                    rows.Row(r, cmyk.data() + std::size_t(r) * c.width * 4, c.width);
                // Finish converts whatever is still held. For 7 x 5 that is every row, so skipping
                // it leaves the output all zero.
                rows.Finish();
            }
            EXPECT_EQ(out.rgb, expected) << c.why << (background ? ", second thread" : "");
        }
    }
}
