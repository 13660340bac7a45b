#include "imaging/direct/webp_cover.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QtEndian>
#include <cstdio>

#include "imaging/cover_crop.h"
#include "imaging/direct/direct_cover.h"
#include "imaging/imaging_error.h"
#include "imaging/qt/qt_image_io.h"
#include "imaging/vips/source_picture.h"
#include "tests/support/fixtures.h"
#include "tests/support/fresh_home.h"

using imaging::ImagingError;
using imaging::MakeWebpCover;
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

// The grid with an alpha band: opaque on the left, fading to clear on the right.
VImage FadingGrid(int w, int h) {
    const VImage alpha = (255 - VImage::xyz(w, h)[0] * (255.0 / (w - 1))).cast(VIPS_FORMAT_UCHAR);
    return Grid(w, h).bandjoin(alpha).copy(
        VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

std::span<const std::uint8_t> BytesOf(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())};
}

std::optional<RgbImage> Cover(const QString& path, int W, int H) {
    const QByteArray bytes = ReadAll(path);
    return MakeWebpCover(BytesOf(bytes), W, H);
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

QString ErrorOf(const QByteArray& bytes, int W = 60, int H = 80) {
    try {
        MakeWebpCover(BytesOf(bytes), W, H);
    } catch (const ImagingError& e) {
        return e.message();
    }
    return {};
}

// The WebP file with its EXIF chunk's "Exif\0\0" taken off (libvips writes
// it; cwebp and exiftool write the TIFF data alone).
QByteArray WithBareExif(const QByteArray& webp) {
    QByteArray chunks;
    for (qsizetype at = 12; at + 8 <= webp.size();) {
        const QByteArray fourcc = webp.mid(at, 4);
        const qsizetype size = qFromLittleEndian<quint32>(webp.constData() + at + 4);
        QByteArray payload = webp.mid(at + 8, size);
        if (fourcc == "EXIF" && payload.startsWith(QByteArray("Exif\0\0", 6)))
            payload.remove(0, 6);
        chunks += fourcc;
        const quint32 length = qToLittleEndian<quint32>(quint32(payload.size()));
        chunks += QByteArray(reinterpret_cast<const char*>(&length), 4) + payload;
        if (payload.size() % 2 != 0)
            chunks += '\0';
        at += 8 + size + size % 2;
    }
    const quint32 riff = qToLittleEndian<quint32>(quint32(chunks.size() + 4));
    return "RIFF" + QByteArray(reinterpret_cast<const char*>(&riff), 4) + "WEBP" + chunks;
}

constexpr const char* kLossless = "[lossless]";
constexpr const char* kLossy = "[Q=100]";

}  // namespace

TEST(WebpCover, SameWallpaperAsTheGeneralPath) {
    struct Case {
        const char* what;
        VImage source;
        int W, H;
        int orientation;
        const char* options;
    };
    // Measured lossless: mean at most 0.21, max 1. The general path averages
    // straight to the scaled size, this one to three times it and then
    // Lanczos-3: on the grid's ramps both land on the same values, so what
    // is left is rounding. Half an output pixel of shift gives 0.7 to 5.
    constexpr Difference kLosslessCodec = {0.3, 2};
    // Measured lossy: mean at most 0.60, max 5. The codec's half-size chroma
    // is upsampled smoothly when decoded whole, and averaged as it stands by
    // the general path's shrink (enlarged, both decode it whole: 0).
    constexpr Difference kLossyCodec = {0.75, 6};
    const VImage wide = Grid(240, 160);
    const VImage tall = Grid(150, 250);
    std::vector<Case> cases = {
        {"shrunk by 16: averaged by libwebp", wide, 15, 10, 1, kLossless},
        {"shrunk by 4: averaged by libwebp", wide, 60, 40, 1, kLossless},
        {"shrunk by 2: decoded whole", wide, 120, 80, 1, kLossless},
        {"enlarged", wide, 400, 267, 1, kLossless},
        {"wide source, tall wallpaper", wide, 45, 80, 1, kLossless},
        {"tall source, wide wallpaper", tall, 80, 45, 1, kLossless},
        {"tall source enlarged and cut", tall, 320, 240, 1, kLossless},
        {"lossy, shrunk by 8", wide, 30, 20, 1, kLossy},
        {"lossy, shrunk by 2", wide, 120, 80, 1, kLossy},
        {"lossy, tall wallpaper", wide, 40, 70, 1, kLossy},
        {"lossy, enlarged", tall, 320, 240, 1, kLossy},
    };
    for (int orientation = 2; orientation <= 8; ++orientation) {
        cases.push_back({"turned, averaged", wide, 20, 35, orientation, kLossless});
        cases.push_back({"turned, lossy", tall, 70, 45, orientation, kLossy});
        cases.push_back({"turned, enlarged", tall, 260, 170, orientation, kLossless});
    }
    double worstMean = 0, worstMax = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        VImage stored = c.source.copy();
        if (c.orientation != 1)
            stored.set("orientation", c.orientation);
        const QString path = WritePicture(stored, QStringLiteral("case%1.webp").arg(i), c.options);
        // libvips wrote the orientation into an EXIF chunk, and reads it back.
        ASSERT_EQ(imaging::SourcePicture::Open(path, nullptr).width(),
                  c.orientation >= 5 ? c.source.height() : c.source.width())
            << c.what << ", orientation " << c.orientation;
        const auto mine = Cover(path, c.W, c.H);
        ASSERT_TRUE(mine) << c.what;
        ASSERT_EQ(mine->width, c.W) << c.what;
        ASSERT_EQ(mine->height, c.H) << c.what;
        const Difference d = Compare(imaging::ToVips(*mine), GeneralPath(path, c.W, c.H));
        const Difference limit = c.options == kLossy ? kLossyCodec : kLosslessCodec;
        EXPECT_LE(d.mean, limit.mean) << c.what << ", orientation " << c.orientation;
        EXPECT_LE(d.max, limit.max) << c.what << ", orientation " << c.orientation;
        worstMean = std::max(worstMean, d.mean);
        worstMax = std::max(worstMax, d.max);
    }
    std::printf("worst mean difference %.3f, worst max %.0f\n", worstMean, worstMax);
}

TEST(WebpCover, TransparencyIsFlattenedOnWhiteAsTheGeneralPathDoes) {
    // Resampled premultiplied and then put on white, both ways; each axis
    // alone and both together, averaged by libwebp and not, turned.
    struct Case {
        const char* what;
        int W, H;
        int orientation;
        const char* options;
    };
    const Case cases[] = {
        {"averaged by libwebp", 30, 20, 1, kLossless},
        {"decoded whole", 150, 100, 1, kLossless},
        {"enlarged", 360, 240, 1, kLossless},
        {"lossy colours, lossless alpha", 40, 40, 1, "[Q=100]"},
        {"turned", 25, 40, 6, kLossless},
    };
    for (const Case& c : cases) {
        VImage stored = FadingGrid(240, 160).copy();
        if (c.orientation != 1)
            stored.set("orientation", c.orientation);
        const QString path = WritePicture(stored, "alpha.webp", c.options);
        const auto mine = Cover(path, c.W, c.H);
        ASSERT_TRUE(mine) << c.what;
        const Difference d = Compare(imaging::ToVips(*mine), GeneralPath(path, c.W, c.H));
        // Measured: mean at most 0.51, max 2: 8-bit premultiplied values
        // round differently in each path (enlarged, both decode whole: 0).
        EXPECT_LE(d.mean, 0.6) << c.what;
        EXPECT_LE(d.max, 3) << c.what;
    }
    // A clear pixel is white, whatever colour it holds.
    const QString clear = WritePicture(Solid(40, 30, {200, 10, 10, 0}), "clear.webp", kLossless);
    const auto white = Cover(clear, 8, 6);
    ASSERT_TRUE(white);
    EXPECT_EQ(PixelAt(imaging::ToVips(*white), 4, 3), (std::vector<double>{255, 255, 255}));
}

TEST(WebpCover, PixelCentresAlignWhenShrinkingAndEnlarging) {
    // A picture symmetric about both centre lines stays symmetric only when
    // the centres of the output pixels sit on the centres of the source
    // spans they stand for; any drift (libwebp's crop starts on even pixels,
    // its averaging cells) shows. Lossless, so the codec keeps it symmetric.
    const VImage xy = VImage::xyz(121, 81);
    const VImage dx = (xy[0] - 60).abs(), dy = (xy[1] - 40).abs();
    const VImage symmetric =
        (dx * 4)
            .bandjoin(dy * 6)
            .bandjoin((dx * dy) / 20)
            .cast(VIPS_FORMAT_UCHAR)
            .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
    for (int orientation = 1; orientation <= 8; ++orientation) {
        VImage stored = symmetric.copy();
        stored.set("orientation", orientation);
        const QString path = WritePicture(stored, "symmetric.webp", kLossless);
        const bool swap = orientation >= 5;
        // Upright sizes: 12 x 8 and 30 x 20 are averaged by libwebp, 60 x 40
        // decoded whole, 242 x 162 enlarged; 5 x 9 and 14 x 5 cut the
        // sides evenly (libwebp's crop then starts inside the picture).
        for (const auto& [w, h] :
             {std::pair{12, 8}, {30, 20}, {60, 40}, {242, 162}, {5, 9}, {14, 5}}) {
            const int W = swap ? h : w, H = swap ? w : h;
            const auto cover = Cover(path, W, H);
            ASSERT_TRUE(cover);
            const VImage out = imaging::ToVips(*cover);
            const Difference acrossX = Compare(out, out.fliphor());
            const Difference acrossY = Compare(out, out.flipver());
            EXPECT_LE(acrossX.max, 2) << "orientation " << orientation << " " << W << "x" << H;
            EXPECT_LE(acrossY.max, 2) << "orientation " << orientation << " " << W << "x" << H;
        }
    }
}

TEST(WebpCover, TheOrientationIsReadWithOrWithoutTheExifHeader) {
    VImage stored = Grid(80, 40).copy();
    stored.set("orientation", 6);
    const QByteArray tagged = ReadAll(WritePicture(stored, "turned.webp", kLossless));
    const QByteArray bare = WithBareExif(tagged);
    ASSERT_NE(bare, tagged);
    const QString barePath = WriteBytes(bare, "bare.webp");
    ASSERT_EQ(imaging::SourcePicture::Open(barePath, nullptr).width(), 40) << "libvips turns it";
    const auto a = MakeWebpCover(BytesOf(tagged), 20, 40);
    const auto b = MakeWebpCover(BytesOf(bare), 20, 40);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(Compare(imaging::ToVips(*a), imaging::ToVips(*b)).max, 0);
    EXPECT_LE(Compare(imaging::ToVips(*b), GeneralPath(barePath, 20, 40)).max, 2);
}

TEST(WebpCover, ProfilesAnimationsAndOtherFilesAreLeftToTheGeneralPath) {
    const VImage grid = Grid(64, 48);
    VImage frames = grid.join(grid.invert(), VIPS_DIRECTION_VERTICAL).copy();
    frames.set("page-height", 48);
    frames.set("delay", std::vector<int>{100, 100});
    QByteArray wave = "RIFF" + QByteArray("\x24\x00\x00\x00", 4) + "WAVEfmt ";
    wave += QByteArray(28, '\0');
    struct Case {
        const char* what;
        QString path;
    };
    const Case cases[] = {
        {"Adobe RGB profile",
         WritePicture(grid, "adobe.webp", "[profile=/usr/share/color/icc/ghostscript/a98.icc]")},
        {"animation", WritePicture(frames, "frames.webp")},
        {"a RIFF file that is no WebP", WriteBytes(wave, "sound.webp")},
        {"a PNG", WritePicture(grid, "grid.png")},
        {"only the RIFF tag", WriteBytes("RIFF", "riff.webp")},
        {"an empty file", WriteBytes({}, "empty.webp")},
    };
    for (const Case& c : cases) {
        std::optional<RgbImage> result;
        EXPECT_NO_THROW(result = Cover(c.path, 30, 40)) << c.what;
        EXPECT_FALSE(result) << c.what;
    }
    // An sRGB profile changes nothing: the direct path takes it, and the
    // general path's conversion through it lands on the same values.
    const QString srgb = WritePicture(
        grid, "srgb.webp", "[lossless,profile=/usr/share/color/icc/ghostscript/srgb.icc]");
    const auto tagged = Cover(srgb, 30, 40);
    ASSERT_TRUE(tagged);
    const Difference d = Compare(imaging::ToVips(*tagged), GeneralPath(srgb, 30, 40));
    // Measured: mean 0.15, max 1 (the averaging, as for any lossless picture).
    EXPECT_LE(d.mean, 0.3);
    EXPECT_LE(d.max, 2);
    // No cover geometry: a wallpaper side below one pixel.
    EXPECT_FALSE(Cover(WritePicture(grid, "small.webp"), 0, 40));
}

TEST(WebpCover, TheEngineChoosesItByTheFilesFirstBytes) {
    const QString path = WritePicture(Grid(64, 48), "grid.webp", kLossless);
    const auto direct = imaging::MakeDirectCover(path, 32, 24);
    ASSERT_TRUE(direct);
    EXPECT_EQ(Compare(imaging::ToVips(*direct), imaging::ToVips(*Cover(path, 32, 24))).max, 0);
    // The name does not count: a WebP called .jpg is a WebP.
    QFile::copy(path, InHome("named.jpg"));
    EXPECT_TRUE(imaging::MakeDirectCover(InHome("named.jpg"), 32, 24));
}

TEST(WebpCover, DamagedFilesGiveAClearError) {
    const QByteArray lossy = ReadAll(WritePicture(Grid(320, 200), "lossy.webp", kLossy));
    const QByteArray lossless = ReadAll(WritePicture(Grid(320, 200), "lossless.webp", kLossless));
    const QByteArray tall = ReadAll(WritePicture(Grid(100, 1000), "tall.webp", kLossy));
    VImage turned = Grid(320, 200).copy();
    turned.set("orientation", 6);
    const QByteArray extended = ReadAll(WritePicture(turned, "turned.webp", kLossy));
    QByteArray badFrame = lossy;
    badFrame.replace(23, 3, "\x00\x00\x00");  // the key frame's start code
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* message;
    };
    const Case cases[] = {
        {"lossy, first half", lossy.left(lossy.size() / 2), "damaged"},
        {"lossy, last bytes missing", lossy.left(lossy.size() - 3), "damaged"},
        {"lossless, first half", lossless.left(lossless.size() / 2), "damaged"},
        {"lossless, last bytes missing", lossless.left(lossless.size() - 3), "damaged"},
        // The wallpaper needs only the middle rows; the missing end still counts.
        {"tall, cut below the rows it needs", tall.left(tall.size() * 9 / 10), "damaged"},
        {"with EXIF chunk, cut in the picture", extended.left(extended.size() / 2), "damaged"},
        {"header cut short", lossy.left(20), "damaged"},
        {"frame start code wrong", badFrame, "damaged"},
        {"garbage after the RIFF header", lossy.left(12) + QByteArray(500, '\x5A'), "damaged"},
    };
    for (const Case& c : cases) {
        const QString message = ErrorOf(c.bytes);
        EXPECT_TRUE(message.contains(QLatin1String(c.message)))
            << c.what << ": \"" << qPrintable(message) << "\"";
    }
    // Data after the end of the RIFF container is no damage.
    EXPECT_EQ(ErrorOf(tall + QByteArray(3000, '\x11')), QString());
}
