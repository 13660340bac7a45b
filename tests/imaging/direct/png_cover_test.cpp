// The direct PNG path held against the general one: every colour type, bit
// depth and interlace, transparency, orientation, the chunks libvips
// ignores, the profiles it converts, and damaged files.

#include "imaging/direct/png_cover.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cstdio>
#include <vector>

#include "imaging/imaging_error.h"
#include "imaging/lanczos_resampler.h"
#include "imaging/vips/source_picture.h"
#include "tests/imaging/direct/direct_test_support.h"
#include "tests/support/fixtures.h"
#include "tests/support/icc_profiles.h"

using imaging::MakePngCover;
using vips::VImage;
using namespace direct_testing;
using namespace testing_support;

namespace {

std::uint32_t Crc32(const QByteArray& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= std::uint8_t(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray Be32(std::uint32_t v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char(v >> (24 - 8 * i));
    return b;
}

QByteArray Chunk(const char* type, const QByteArray& data) {
    const QByteArray body = QByteArray(type, 4) + data;
    return Be32(std::uint32_t(data.size())) + body + Be32(Crc32(body));
}

// The PNG with `chunk` put right after its header chunk (IHDR is 25 bytes
// from the signature's end), so it comes before any picture data.
QByteArray WithChunk(const QByteArray& png, const QByteArray& chunk) {
    return png.left(33) + chunk + png.mid(33);
}

// The PNG with its header saying width x height (the CRC made to match).
QByteArray WithSize(QByteArray png, std::uint32_t width, std::uint32_t height) {
    const QByteArray header = QByteArray("IHDR", 4) + Be32(width) + Be32(height) + png.mid(24, 5);
    png.replace(12, 17, header);
    png.replace(29, 4, Be32(Crc32(header)));
    return png;
}

// An RGB profile with the primaries of Rec. 2020, a colour space far from sRGB.
QByteArray WideProfile() {
    const cmsCIExyY white = {0.3127, 0.3290, 1.0};
    const cmsCIExyYTRIPLE primaries = {
        {0.708, 0.292, 1.0}, {0.170, 0.797, 1.0}, {0.131, 0.046, 1.0}};
    cmsToneCurve* curve = cmsBuildGamma(nullptr, 2.2);
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsFreeToneCurve(curve);
    cmsMLU* text = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(text, "en", "US", "Wide gamut RGB");
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, text);
    cmsMLUfree(text);
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    QByteArray bytes(int(size), '\0');
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    return bytes;
}

QByteArray Bytes(const ProfileBytes& profile) {
    return QByteArray(reinterpret_cast<const char*>(profile.data()), qsizetype(profile.size()));
}

// An iCCP chunk holding `profile` (libvips writes no profile that does not
// fit the picture's colours, so tests put it in by hand). qCompress puts
// the length before the zlib stream.
QByteArray IccpChunk(const QByteArray& profile) {
    return Chunk("iCCP", QByteArray("profile\0\0", 9) + qCompress(profile).mid(4));
}

VImage Tagged(VImage picture, const char* name, const QByteArray& value) {
    picture = picture.copy();
    vips_image_set_blob_copy(picture.get_image(), name, value.constData(),
                             std::size_t(value.size()));
    return picture;
}

// Alpha from fully transparent to opaque, smoothly along both axes.
VImage WithAlpha(const VImage& picture) {
    const VImage xy = VImage::xyz(picture.width(), picture.height());
    const double scale = 255.0 / (picture.width() + picture.height() - 2);
    return picture.bandjoin(((xy[0] + xy[1]) * scale).cast(VIPS_FORMAT_UCHAR));
}

VImage Grey(const VImage& picture) {
    return picture[1].copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_B_W));
}

// 16 bits a sample whose low bytes differ from the high ones, so a
// conversion that rounds instead of keeping the high byte shows.
VImage Deep(const VImage& picture, VipsInterpretation interpretation) {
    return (picture.cast(VIPS_FORMAT_USHORT) * 256 + 200)
        .cast(VIPS_FORMAT_USHORT)
        .copy(VImage::option()->set("interpretation", interpretation));
}

}  // namespace

TEST(PngCover, SameWallpaperAsTheGeneralPath) {
    struct Layout {
        const char* what;
        VImage source;
        const char* options = "";
        int orientation = 1;
        // Shrinking: see below.
        double shrinkMean = 0.75;
        double shrinkMax = 4;
    };
    const VImage wide = Grid(240, 160);
    std::vector<Layout> layouts = {
        {"RGB", wide},
        {"RGBA", WithAlpha(wide)},
        {"grey", Grey(wide)},
        {"grey, 1 bit", Grey(wide), "[bitdepth=1]"},
        {"grey, 2 bits", Grey(wide), "[bitdepth=2]"},
        // Steps of 17 levels every 16 rows, which libvips's 8-bit shrink
        // rounds its own way: measured mean 1.17, max 2 (enlarged, exact).
        {"grey, 4 bits", Grey(wide), "[bitdepth=4]", 1, 1.25},
        {"grey and alpha", WithAlpha(Grey(wide))},
        {"RGB, 16 bits", Deep(wide, VIPS_INTERPRETATION_RGB16)},
        {"RGBA, 16 bits", Deep(WithAlpha(wide), VIPS_INTERPRETATION_RGB16)},
        {"palette", wide, "[palette]"},
        {"palette with transparent entries (tRNS)", WithAlpha(wide), "[palette]"},
        {"interlaced RGB", wide, "[interlace]"},
        {"interlaced RGBA", WithAlpha(wide), "[interlace]"},
        {"interlaced RGB, 16 bits", Deep(wide, VIPS_INTERPRETATION_RGB16), "[interlace]"},
        {"tagged with an sRGB profile", wide.icc_transform("srgb")},
        // Converted per kept row before resampling, where libvips converts
        // after its shrink, so shrinking differs more where the conversion
        // bends most and alpha falls to nothing (measured: mean 0.45, max 6;
        // with alpha, max 14 at the most transparent pixels). Enlarged: the
        // same to the bit, 16 bits too (both convert the high bytes).
        {"RGB, wide-gamut profile", Tagged(wide, "icc-profile-data", WideProfile()), "", 1, 0.75,
         8},
        {"RGBA, 16 bits, wide-gamut profile",
         Tagged(Deep(WithAlpha(wide), VIPS_INTERPRETATION_RGB16), "icc-profile-data",
                WideProfile()),
         "", 1, 0.75, 16},
        {"interlaced RGB, 16 bits, wide-gamut profile",
         Tagged(Deep(wide, VIPS_INTERPRETATION_RGB16), "icc-profile-data", WideProfile()),
         "[interlace]", 1, 0.75, 8},
        {"palette with transparent entries, wide-gamut profile",
         Tagged(WithAlpha(wide), "icc-profile-data", WideProfile()), "[palette]", 1, 0.75, 16},
    };
    for (int orientation = 2; orientation <= 8; ++orientation)
        layouts.push_back({"turned RGBA", WithAlpha(wide), "", orientation});

    // Enlarging, the general path decodes and flattens the picture whole and
    // resamples it with the same Lanczos-3 as the direct path: the results
    // must agree (measured: exactly), which holds the decoding to libvips'
    // (depths, palettes, transparency, flattening, interlace, orientation).
    // Shrinking, libvips resamples with its own kernels, premultiplied alpha
    // in float: the bound of the direct JPEG path (measured: worst mean
    // 0.6, max 2; half an output pixel of shift gives 0.7 to 5).
    struct Size {
        int W, H;
        double meanLimit, maxLimit;
    };
    const Size shrinking = {50, 70, 0.75, 4};
    const Size enlarging = {300, 420, 0, 0};
    double worst[2][2] = {};
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        const Layout& c = layouts[i];
        VImage stored = c.source.copy();
        if (c.orientation != 1)
            stored.set("orientation", c.orientation);
        const QString path = WritePicture(stored, QStringLiteral("case%1.png").arg(i), c.options);
        const QByteArray bytes = ReadAll(path);
        for (const int k : {0, 1}) {
            const Size size = k == 0 ? shrinking : enlarging;
            const auto mine = MakePngCover(Span(bytes), size.W, size.H);
            ASSERT_TRUE(mine) << c.what;
            ASSERT_EQ(mine->width, size.W) << c.what;
            ASSERT_EQ(mine->height, size.H) << c.what;
            const Difference d = Compare(imaging::ToVips(*mine), GeneralPath(path, size.W, size.H));
            EXPECT_LE(d.mean, k == 0 ? c.shrinkMean : size.meanLimit)
                << c.what << ", orientation " << c.orientation << ", " << size.W;
            EXPECT_LE(d.max, k == 0 ? c.shrinkMax : size.maxLimit)
                << c.what << ", orientation " << c.orientation << ", " << size.W;
            worst[k][0] = std::max(worst[k][0], d.mean);
            worst[k][1] = std::max(worst[k][1], d.max);
        }
    }
    std::printf("shrinking: worst mean %.3f, max %.0f; enlarging: worst mean %.3f, max %.0f\n",
                worst[0][0], worst[0][1], worst[1][0], worst[1][1]);
}

TEST(PngCover, ChunksTheGeneralPathIgnoresOrReadsAreTreatedAlike) {
    // Chunks made by hand, put before the picture data.
    const QByteArray plain = ReadAll(WritePicture(Grid(120, 80), "plain.png"));
    const QByteArray grey = ReadAll(WritePicture(Grey(Grid(120, 80)), "grey.png"));
    // TIFF data with only an orientation: "rotate 90 degrees clockwise" (6).
    const QByteArray turned =
        QByteArray("MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0\0\0\0\0", 26);
    struct Case {
        const char* what;
        QByteArray png;
    };
    const Case cases[] = {
        {"gAMA 1.0 (libvips applies no gamma)", WithChunk(plain, Chunk("gAMA", Be32(100000)))},
        {"sRGB rendering intent", WithChunk(plain, Chunk("sRGB", QByteArray(1, '\0')))},
        {"cHRM with other primaries",
         WithChunk(plain, Chunk("cHRM", Be32(31270) + Be32(32900) + Be32(70800) + Be32(29200) +
                                            Be32(17000) + Be32(79700) + Be32(13100) + Be32(4600)))},
        {"eXIf turning the picture", WithChunk(plain, Chunk("eXIf", turned))},
        {"grey with a transparent grey (tRNS)",
         WithChunk(grey, Chunk("tRNS", QByteArray("\0\x28", 2)))},
        {"RGB with a transparent colour (tRNS)",
         WithChunk(plain, Chunk("tRNS", QByteArray("\0\x10\0\x20\0\x5a", 6)))},
    };
    for (const Case& c : cases) {
        const QString path = WriteBytes(c.png, "chunk.png");
        // Enlarged, where both paths resample alike (see above).
        const auto mine = MakePngCover(Span(c.png), 240, 180);
        ASSERT_TRUE(mine) << c.what;
        const Difference d = Compare(imaging::ToVips(*mine), GeneralPath(path, 240, 180));
        EXPECT_LE(d.mean, 0.1) << c.what;
        EXPECT_LE(d.max, 1) << c.what;
    }
}

TEST(PngCover, OrientationAfterThePictureDataIsIgnoredAsLibvipsDoes) {
    // Stored 40 x 20, left half red and right half blue; an eXIf chunk after
    // the data saying "rotate 90 degrees clockwise", which libvips never reads.
    const VImage stored =
        Solid(20, 20, {255, 0, 0}).join(Solid(20, 20, {0, 0, 255}), VIPS_DIRECTION_HORIZONTAL);
    const QByteArray png = ReadAll(WritePicture(stored, "halves.png"));
    const QByteArray turned =
        QByteArray("MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0\0\0\0\0", 26);
    const qsizetype end = png.size() - 12;  // IEND
    const QByteArray after = png.left(end) + Chunk("eXIf", turned) + png.mid(end);
    const QByteArray before = WithChunk(png, Chunk("eXIf", turned));
    const auto ignored = MakePngCover(Span(after), 40, 20);
    const auto applied = MakePngCover(Span(before), 20, 40);
    ASSERT_TRUE(ignored);
    ASSERT_TRUE(applied);
    EXPECT_EQ(PixelAt(imaging::ToVips(*ignored), 2, 10), (std::vector<double>{255, 0, 0}));
    EXPECT_EQ(PixelAt(imaging::ToVips(*applied), 10, 2), (std::vector<double>{255, 0, 0}));
    EXPECT_EQ(PixelAt(imaging::ToVips(*applied), 10, 37), (std::vector<double>{0, 0, 255}));
    const Difference d =
        Compare(imaging::ToVips(*ignored), GeneralPath(WriteBytes(after, "after.png"), 40, 20));
    EXPECT_LE(d.max, 1);
}

TEST(PngCover, LeavesToTheGeneralPathWhatItDoesNotDecode) {
    const VImage grid = Grid(120, 80);
    const QByteArray plain = ReadAll(WritePicture(grid, "plain.png"));
    QByteArray badCrc = plain;
    const qsizetype data = plain.indexOf("IDAT") + 20;
    badCrc[data] = char(badCrc[data] ^ 0x55);  // inside the picture data
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"grey with a colour profile other than sRGB",
         ReadAll(WritePicture(Tagged(Grey(grid), "icc-profile-data", Bytes(LinearGreyProfile())),
                              "grey-profile.png"))},
        {"a grey profile on an RGB picture (libvips ignores it)",
         WithChunk(plain, IccpChunk(Bytes(LinearGreyProfile())))},
        {"grey, 16 bits (libvips rounds it its own way)",
         ReadAll(WritePicture(Deep(Grey(grid), VIPS_INTERPRETATION_GREY16), "grey16.png"))},
        {"over 32 megapixels (libvips streams it)", WithSize(plain, 8000, 4001)},
        {"cut in the picture data", plain.left(plain.size() / 2)},
        {"cut in the header", plain.left(20)},
        {"damaged picture data", badCrc},
        {"only the signature", plain.left(8)},
        {"not a PNG", QByteArray(200, 'x')},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(MakePngCover(Span(c.bytes), 60, 50)) << c.what;
    // The hand-made chunk is sound: with an RGB profile it is converted here.
    EXPECT_TRUE(MakePngCover(Span(WithChunk(plain, IccpChunk(Bytes(AdobeRgbProfile())))), 60, 50));
}

TEST(PngCover, RefusesPicturesAboveThePixelLimitBeforeDecoding) {
    const QByteArray png = ReadAll(WritePicture(Grid(16, 16), "small.png"));
    EXPECT_THROW(MakePngCover(Span(WithSize(png, 100000, 100000)), 60, 50), imaging::ImagingError);
}

TEST(PngCover, OneResamplingThreadGivesTheSameWallpaper) {
    // A batch of pictures made at once allows each one thread: the decoder's
    // thread then resamples every band itself, in the same order.
    VImage stored = WithAlpha(Grid(240, 160)).copy();
    stored.set("orientation", 7);  // turned and mirrored: bands in reverse
    const QByteArray bytes = ReadAll(WritePicture(stored, "turned.png"));
    const int threads = imaging::ResampleThreads();
    const auto two = MakePngCover(Span(bytes), 300, 420);
    imaging::SetResampleThreads(1);
    const auto one = MakePngCover(Span(bytes), 300, 420);
    imaging::SetResampleThreads(threads);
    ASSERT_TRUE(two);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->rgb, two->rgb);
}
