#include "imaging/qt/modGDIPlusResize.h"

#include <gtest/gtest.h>

#include "tests/support/fixtures.h"

using modGDIPlusResize::LoadResizedPicture;
using namespace testing_support;

namespace {

constexpr std::int32_t kRed = 0x0000FF;  // &H00BBGGRR
const QRgb kRedRgb = qRgb(255, 0, 0);
const QRgb kGreenRgb = qRgb(0, 255, 0);

QRgb At(const toolkit::Picture& picture, int x, int y) {
    return picture.image().pixel(x, y);
}

}  // namespace

TEST(LoadResizedPicture, MinusOneGivesTheNaturalSizeAndTellsTheCaller) {
    const QString path = WritePicture(ColumnCoded(200, 100), "p.png");
    std::int32_t width = -1, height = -1;
    const auto picture = LoadResizedPicture(path, width, height, 0xFFFFFF, 0, -1, 100);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(width, 200);
    EXPECT_EQ(height, 100);
    EXPECT_EQ(picture.width(), 200);
    // At its own size the picture comes back pixel for pixel.
    EXPECT_EQ(qRed(At(picture, 77, 50)), 77);
}

TEST(LoadResizedPicture, EitherMinusOneReplacesBothSides) {
    const QString path = WritePicture(ColumnCoded(200, 100), "p.png");
    std::int32_t width = -1, height = 50;
    const auto picture = LoadResizedPicture(path, width, height, -1, 0, -1, 50);
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 50);
    EXPECT_EQ(picture.width(), 100);
    EXPECT_EQ(picture.height(), 50);
}

TEST(LoadResizedPicture, FitOffSqueezesThePictureOverTheCanvas) {
    // Left half red, right half green, 400 x 100, into a 100 x 100 square.
    const auto halves =
        Solid(200, 100, {255, 0, 0}).join(Solid(200, 100, {0, 255, 0}), VIPS_DIRECTION_HORIZONTAL);
    const QString path = WritePicture(halves, "halves.png");
    std::int32_t width = 100, height = 100;
    const auto picture = LoadResizedPicture(path, width, height, 0xFFFFFF, 0, -1, 100);
    ASSERT_EQ(picture.height(), 100);
    // Covered from the top row to the bottom row; red left, green right.
    EXPECT_EQ(At(picture, 20, 0), kRedRgb);
    EXPECT_EQ(At(picture, 20, 99), kRedRgb);
    EXPECT_EQ(At(picture, 80, 99), kGreenRgb);
}

TEST(LoadResizedPicture, FitCentresOnTheBackgroundRoundingHalvesToEven) {
    const QString path = WritePicture(Solid(400, 100, {0, 255, 0}), "wide.png");
    std::int32_t width = 100, height = 100;
    const auto picture = LoadResizedPicture(path, width, height, kRed, -1, -1, 100);
    ASSERT_EQ(picture.width(), 100);
    // Drawn 100 x 25 at (0, 38): rows 38..62 picture, red above and below.
    EXPECT_EQ(At(picture, 50, 37), kRedRgb);
    EXPECT_EQ(At(picture, 50, 38), kGreenRgb);
    EXPECT_EQ(At(picture, 50, 62), kGreenRgb);
    EXPECT_EQ(At(picture, 50, 63), kRedRgb);
}

TEST(LoadResizedPicture, NoEnlargeKeepsASmallPictureAtItsOwnSize) {
    const QString path = WritePicture(Solid(50, 40, {0, 255, 0}), "small.png");
    std::int32_t width = 414, height = 353;
    const auto kept = LoadResizedPicture(path, width, height, kRed, -1, -1, 100);
    // 50 x 40 at (182, 156): the corners inside, the pixels beyond them outside.
    EXPECT_EQ(At(kept, 182, 156), kGreenRgb);
    EXPECT_EQ(At(kept, 231, 195), kGreenRgb);
    EXPECT_EQ(At(kept, 181, 156), kRedRgb);
    EXPECT_EQ(At(kept, 182, 155), kRedRgb);
    EXPECT_EQ(At(kept, 232, 195), kRedRgb);
    EXPECT_EQ(At(kept, 231, 196), kRedRgb);

    const auto enlarged = LoadResizedPicture(path, width, height, kRed, -1, 0, 100);
    // Scaled up to 414 x 331 at (0, 11).
    EXPECT_EQ(At(enlarged, 0, 10), kRedRgb);
    EXPECT_EQ(At(enlarged, 0, 11), kGreenRgb);
    EXPECT_EQ(At(enlarged, 413, 341), kGreenRgb);
    EXPECT_EQ(At(enlarged, 413, 342), kRedRgb);
}

TEST(LoadResizedPicture, TransparencyShowsTheBackground) {
    const QString path = WritePicture(Solid(20, 20, {0, 0, 255, 0}), "clear.png");
    std::int32_t width = 10, height = 10;
    const auto picture = LoadResizedPicture(path, width, height, kRed, 0, -1, 100);
    EXPECT_EQ(At(picture, 5, 5), kRedRgb);
}

TEST(LoadResizedPicture, SomethingThatIsNotAPictureGivesNothing) {
    const QString text = WriteBytes("just some words\n", "notes.txt");
    std::int32_t width = -1, height = -1;
    EXPECT_TRUE(LoadResizedPicture(text, width, height, -1, 0, -1, 100).isNull());
    // The caller's variables stay as they were.
    EXPECT_EQ(width, -1);
    EXPECT_EQ(height, -1);
}

TEST(LoadResizedPicture, PixelsThatFailToDecodeLeaveTheCallersSizes) {
    // The header reads (the size is known), the pixel data is cut short: the
    // failure comes after the size was worked out, and must not leak it.
    for (const char* options : {"", "[interlace]"}) {
        const QString cut =
            CutShort(WritePicture(ColumnCoded(300, 200), "p.png", QString(options)), 60);
        const char* name = *options ? "interlaced PNG" : "PNG";
        std::int32_t width = -1, height = -1;
        EXPECT_TRUE(LoadResizedPicture(cut, width, height, -1, 0, -1, 100).isNull()) << name;
        EXPECT_EQ(width, -1) << name;
        EXPECT_EQ(height, -1) << name;
        width = 50;
        height = -1;
        EXPECT_TRUE(LoadResizedPicture(cut, width, height, -1, 0, -1, 50).isNull()) << name;
        EXPECT_EQ(width, 50) << name;
        EXPECT_EQ(height, -1) << name;
    }
}
