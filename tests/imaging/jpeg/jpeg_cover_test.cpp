#include "imaging/jpeg/jpeg_cover.h"
#include "imaging/qt/qt_image_io.h"

#include <gtest/gtest.h>

#include <QFile>
#include <cstdio>

#include "imaging/cover_crop.h"
#include "imaging/imaging_error.h"
#include "imaging/vips/source_picture.h"
#include "tests/support/fixtures.h"
#include "tests/support/fresh_home.h"

using imaging::ImagingError;
using imaging::MakeJpegCover;
using imaging::RgbImage;
using vips::VImage;
using namespace testing_support;

namespace {

// Red counts columns, green counts rows (both from 0, up to 255), so any
// shift, turn or mirror of the geometry shows.
VImage Grid(int w, int h) {
    return ColumnCoded(w, h)[0]
        .bandjoin(RowCoded(w, h)[0])
        .bandjoin_const({90})
        .cast(VIPS_FORMAT_UCHAR)
        .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

// The wallpaper as the general (libvips) path makes it.
VImage GeneralPath(const QString& path, int W, int H) {
    const auto source = imaging::SourcePicture::Open(path, &imaging::QtImageIo());
    const auto plan = PlanCoverCrop(source.width(), source.height(), W, H);
    return source
        .Window(plan->scaledWidth, plan->scaledHeight, plan->left, plan->top, W, H, {255, 255, 255})
        .copy_memory();
}

struct Difference {
    double mean = 0;
    double max = 0;
};

Difference Compare(const VImage& a, const VImage& b) {
    const VImage d = (a.cast(VIPS_FORMAT_INT) - b.cast(VIPS_FORMAT_INT)).abs();
    return {d.avg(), d.max()};
}

QString ErrorOf(const QString& path, int W = 60, int H = 80) {
    try {
        MakeJpegCover(path, W, H);
    } catch (const ImagingError& e) {
        return e.message();
    }
    return {};
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The offset of the first baseline or progressive frame header's size fields.
qsizetype FrameSizeAt(const QByteArray& jpeg) {
    for (qsizetype i = 2; i + 9 < jpeg.size(); ++i)
        if (uchar(jpeg[i]) == 0xFF && (uchar(jpeg[i + 1]) == 0xC0 || uchar(jpeg[i + 1]) == 0xC2))
            return i + 5;
    return -1;
}

QByteArray WithFrameSize(QByteArray jpeg, int w, int h) {
    const qsizetype at = FrameSizeAt(jpeg);
    jpeg[at] = char(h >> 8), jpeg[at + 1] = char(h & 0xFF);
    jpeg[at + 2] = char(w >> 8), jpeg[at + 3] = char(w & 0xFF);
    return jpeg;
}

constexpr const char* kPlain = "[Q=100,subsample-mode=off]";

}  // namespace

TEST(JpegCover, SameWallpaperAsTheGeneralPath) {
    struct Case {
        const char* what;
        VImage source;
        int W, H;
        int orientation;
        const char* options;
        // Measured: mean at most 0.57, max 3. Half an output pixel of shift
        // already gives 0.7 to 5 on most cases.
        double meanLimit = 0.75;
    };
    // Subsampled chroma read from the DC scans alone is fitted to the luma
    // (photos gain by it, see DecodeDcScans); this grid's chroma runs along
    // both axes at once, which no fit to the luma follows: measured 0.92 on
    // the tall one (the other progressive rows at 1/8 stay within 0.59).
    constexpr double kDcChroma = 1.0;
    const VImage wide = Grid(240, 160);
    const VImage tall = Grid(150, 250);
    const VImage grey =
        Grid(240, 160)[1].copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_B_W));
    std::vector<Case> cases = {
        // Every DCT scale (2x headroom), then full size with a small shrink
        // and an enlargement: equal proportions, no cut.
        {"1/8", wide, 15, 10, 1, kPlain},
        {"2/8", wide, 30, 20, 1, kPlain},
        {"3/8", wide, 45, 30, 1, kPlain},
        {"4/8", wide, 60, 40, 1, kPlain},
        {"5/8", wide, 75, 50, 1, kPlain},
        {"6/8", wide, 90, 60, 1, kPlain},
        {"7/8", wide, 105, 70, 1, kPlain},
        {"8/8", wide, 120, 80, 1, kPlain},
        {"full size, shrinking a little", wide, 200, 133, 1, kPlain},
        {"enlarging", wide, 400, 267, 1, kPlain},
        {"wide source, tall wallpaper", wide, 45, 80, 1, kPlain},
        {"tall source, wide wallpaper", tall, 80, 45, 1, kPlain},
        {"tall source enlarged and cut", tall, 320, 240, 1, kPlain},
        {"grey", grey, 50, 70, 1, kPlain},
        {"progressive", wide, 50, 70, 1, "[Q=100,subsample-mode=off,interlace]"},
        {"4:2:0", wide, 50, 70, 1, "[Q=100,subsample-mode=on]"},
        {"4:2:0 progressive", tall, 70, 50, 1, "[Q=100,subsample-mode=on,interlace]"},
        {"restart markers", wide, 50, 70, 1, "[Q=100,subsample-mode=on,restart-interval=1]"},
        // At 1/8 a progressive file is read from its DC scans alone.
        {"progressive 1/8", wide, 15, 10, 1, "[Q=90,subsample-mode=off,interlace]"},
        {"4:2:0 progressive 1/8", tall, 10, 15, 1, "[Q=100,subsample-mode=on,interlace]",
         kDcChroma},
        {"grey progressive 1/8, restarts", grey, 14, 9, 1, "[Q=90,interlace,restart-interval=2]"},
        // 1.25 times the size at 1/8: 2/8 for a baseline file, 1/8 from the
        // DC scans for a progressive one.
        {"4:2:0 progressive, 1/8 with less headroom", wide, 24, 16, 1,
         "[Q=100,subsample-mode=on,interlace]"},
    };
    for (int orientation = 2; orientation <= 8; ++orientation) {
        cases.push_back({"turned, wide", wide, 45, 70, orientation, kPlain});
        cases.push_back(
            {"turned, 4:2:0, enlarged", tall, 260, 170, orientation, "[Q=100,subsample-mode=on]"});
        cases.push_back({"turned, 4:2:0 progressive 1/8", wide, 9, 14, orientation,
                         "[Q=90,subsample-mode=on,interlace]"});
    }
    double worstMean = 0, worstMax = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        VImage stored = c.source.copy();
        if (c.orientation != 1)
            stored.set("orientation", c.orientation);
        const QString path = WritePicture(stored, QStringLiteral("case%1.jpg").arg(i), c.options);
        const auto mine = MakeJpegCover(path, c.W, c.H);
        ASSERT_TRUE(mine) << c.what;
        ASSERT_EQ(mine->width, c.W) << c.what;
        ASSERT_EQ(mine->height, c.H) << c.what;
        const Difference d = Compare(imaging::ToVips(*mine), GeneralPath(path, c.W, c.H));
        EXPECT_LE(d.mean, c.meanLimit) << c.what << ", orientation " << c.orientation;
        EXPECT_LE(d.max, 4) << c.what << ", orientation " << c.orientation;
        worstMean = std::max(worstMean, d.mean);
        worstMax = std::max(worstMax, d.max);
    }
    std::printf("worst mean difference %.3f, worst max %.0f\n", worstMean, worstMax);
}

TEST(JpegCover, CornersLandWhereTheCoverCropPutsThem) {
    // A 4:4:4 Q100 grid cut by 2 on each side of 160 x 100: the kept corners
    // are the source's columns 20 and 139 (red) and rows 0 and 99 (green).
    const QString path = WritePicture(Grid(160, 100), "grid.jpg", kPlain);
    const auto cover = MakeJpegCover(path, 120, 100);
    ASSERT_TRUE(cover);
    const VImage out = imaging::ToVips(*cover);
    EXPECT_NEAR(PixelAt(out, 0, 0)[0], 20, 2);
    EXPECT_NEAR(PixelAt(out, 119, 0)[0], 139, 2);
    EXPECT_NEAR(PixelAt(out, 60, 0)[1], 0, 2);
    EXPECT_NEAR(PixelAt(out, 60, 99)[1], 99, 2);
}

TEST(JpegCover, PixelCentresAlignWhenShrinkingAndEnlarging) {
    // A picture symmetric about both centre lines (on whole 8 x 8 blocks, so
    // the codec keeps it so) stays symmetric only when the centres of the
    // output pixels sit on the centres of the source spans they stand for;
    // any half-pixel drift shows. Turned and mirrored alike.
    const VImage xy = VImage::xyz(64, 48);
    const VImage dx = (xy[0] - 31.5).abs(), dy = (xy[1] - 23.5).abs();
    const VImage symmetric =
        (dx * 7)
            .bandjoin(dy * 9)
            .bandjoin((dx * dy) / 4)
            .cast(VIPS_FORMAT_UCHAR)
            .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
    for (int orientation = 1; orientation <= 8; ++orientation) {
        VImage stored = symmetric.copy();
        stored.set("orientation", orientation);
        const QString path = WritePicture(stored, "symmetric.jpg", kPlain);
        const bool swap = orientation >= 5;
        for (const double factor : {0.25, 0.4, 2.5}) {
            const int W = int((swap ? 48 : 64) * factor), H = int((swap ? 64 : 48) * factor);
            const auto cover = MakeJpegCover(path, W, H);
            ASSERT_TRUE(cover);
            const VImage out = imaging::ToVips(*cover);
            const Difference acrossX = Compare(out, out.fliphor());
            const Difference acrossY = Compare(out, out.flipver());
            EXPECT_LE(acrossX.max, 2) << "orientation " << orientation << " x" << factor;
            EXPECT_LE(acrossY.max, 2) << "orientation " << orientation << " x" << factor;
        }
    }
}

TEST(JpegCover, OtherKindsAreLeftToTheGeneralPath) {
    const VImage grid = Grid(64, 48);
    struct Case {
        const char* what;
        QString path;
    };
    const Case cases[] = {
        {"a PNG", WritePicture(grid, "grid.png")},
        {"a text file", WriteBytes("no picture here\n", "notes.jpg")},
        {"an empty file", WriteBytes({}, "empty.jpg")},
        {"a missing file", InHome("missing.jpg")},
    };
    for (const Case& c : cases) {
        std::optional<RgbImage> result;
        EXPECT_NO_THROW(result = MakeJpegCover(c.path, 30, 40)) << c.what;
        EXPECT_FALSE(result) << c.what;
    }
    // No cover geometry: a wallpaper side below one pixel.
    EXPECT_FALSE(MakeJpegCover(WritePicture(grid, "small.jpg"), 0, 40));
}

TEST(JpegCover, DamagedJpegsGiveAClearError) {
    const QByteArray wide = ReadAll(WritePicture(Grid(320, 200), "wide.jpg", kPlain));
    const QByteArray tall = ReadAll(WritePicture(Grid(100, 1000), "tall.jpg", kPlain));
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* message;
    };
    const Case cases[] = {
        {"wide, first half", wide.left(wide.size() / 2), "damaged"},
        {"wide, second half glued to the header",
         wide.left(FrameSizeAt(wide) + 200) + wide.mid(wide.size() / 2), "damaged"},
        {"tall, first half", tall.left(tall.size() / 2), "damaged"},
        // The wallpaper needs only the middle rows; the missing end still counts.
        {"tall, cut below the rows it needs", tall.left(tall.size() * 9 / 10), "damaged"},
        {"header cut short", wide.left(FrameSizeAt(wide) + 4), "header"},
        {"garbage after SOI", QByteArray("\xFF\xD8\xFF", 3) + QByteArray(500, '\x5A'), "header"},
        {"20000 x 20000 claimed", WithFrameSize(wide, 20000, 20000), "too large"},
        {"zero width", WithFrameSize(wide, 0, 200), "header"},
    };
    for (const Case& c : cases) {
        const QString message = ErrorOf(WriteBytes(c.bytes, "damaged.jpg"));
        EXPECT_TRUE(message.contains(QLatin1String(c.message)))
            << c.what << ": \"" << qPrintable(message) << "\"";
    }
    // Data after the end of the picture is no damage.
    EXPECT_EQ(ErrorOf(WriteBytes(tall + QByteArray(3000, '\x11'), "trailer.jpg")), QString());
}
