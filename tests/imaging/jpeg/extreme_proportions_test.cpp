// Long thin strips made into wallpapers whose scaled picture is millions of
// pixels long: only the window is resampled, so they work, and the window
// holds the strip's middle.

#include <gtest/gtest.h>

#include "imaging/cover_crop.h"
#include "imaging/jpeg/jpeg_cover.h"
#include "imaging/qt/qt_image_io.h"
#include "imaging/vips/source_picture.h"
#include "tests/support/fixtures.h"

using namespace testing_support;
using vips::VImage;

namespace {

VImage GeneralPath(const QString& path, const CoverCrop& plan, int W, int H) {
    const auto source = imaging::SourcePicture::Open(path, &imaging::QtImageIo());
    return source
        .Window(plan.scaledWidth, plan.scaledHeight, plan.left, plan.top, W, H, {255, 255, 255})
        .copy_memory();
}

// The strip is coded along its length: pixel i has red i mod 256, green
// i / 256, blue 200 (ColumnCoded). Around its middle (i in 4864 .. 5119)
// green is 19 and red is i - 4864, so red tells the source position each
// wallpaper pixel was sampled at.
void ExpectTheMiddleOfTheStrip(const VImage& wallpaper, const CoverCrop& plan, bool tall,
                               int length, double tolerance, const char* what) {
    ASSERT_EQ(wallpaper.bands(), 3) << what;
    const double scale = double(length) / (tall ? plan.scaledHeight : plan.scaledWidth);
    const int first = tall ? plan.top : plan.left;
    const int count = tall ? wallpaper.height() : wallpaper.width();
    VImage pixels = wallpaper;
    for (int i = 0; i < count; i += count / 7) {
        const double position = (first + i + 0.5) * scale - 0.5;
        for (int across : {0, (tall ? wallpaper.width() : wallpaper.height()) - 1}) {
            const auto pixel = tall ? PixelAt(pixels, across, i) : PixelAt(pixels, i, across);
            EXPECT_NEAR(pixel[0], position - 4864, tolerance) << what << " at " << i;
            EXPECT_NEAR(pixel[1], 19, tolerance) << what << " at " << i;
            EXPECT_NEAR(pixel[2], 200, tolerance) << what << " at " << i;
        }
    }
}

}  // namespace

TEST(ExtremeProportions, StripsKeepTheirMiddleOnBothPaths) {
    constexpr int kLength = 10000;
    const VImage column = ColumnCoded(kLength, 1).rot90();  // 1 x 10000, coded down
    const VImage row = ColumnCoded(kLength, 1);             // 10000 x 1, coded across
    struct Case {
        const char* what;
        bool tall;
        int W, H;
        CoverCrop plan;  // worked out by hand
    };
    const Case cases[] = {
        {"1 x 10000 at 1680 x 1050", true, 1680, 1050, {1680, 16'800'000, 0, 8'399'475}},
        {"1 x 10000 at 240 x 320", true, 240, 320, {240, 2'400'000, 0, 1'199'840}},
        {"10000 x 1 at 1680 x 1050", false, 1680, 1050, {10'500'000, 1050, 5'249'160, 0}},
        {"10000 x 1 at 240 x 320", false, 240, 320, {3'200'000, 320, 1'599'880, 0}},
    };
    for (const Case& c : cases) {
        const auto plan = PlanCoverCrop(c.tall ? 1 : kLength, c.tall ? kLength : 1, c.W, c.H);
        ASSERT_EQ(plan, c.plan) << c.what;
        const VImage strip = c.tall ? column : row;

        const QString png = WritePicture(strip, "strip.png");
        ExpectTheMiddleOfTheStrip(GeneralPath(png, *plan, c.W, c.H), *plan, c.tall, kLength, 1,
                                  c.what);

        const QString jpeg = WritePicture(strip, "strip.jpg", "[Q=100,subsample_mode=off]");
        ExpectTheMiddleOfTheStrip(GeneralPath(jpeg, *plan, c.W, c.H), *plan, c.tall, kLength, 3,
                                  c.what);
        const auto direct = imaging::MakeJpegCover(jpeg, c.W, c.H);
        ASSERT_TRUE(direct) << c.what << ": the direct path declined";
        ExpectTheMiddleOfTheStrip(imaging::ToVips(*direct), *plan, c.tall, kLength, 3, c.what);
    }
}
