// CMYK JPEGs and JPEGs tagged with a profile other than sRGB on the direct
// path: which it takes, and that their wallpapers match the general path's.

#include "imaging/jpeg/jpeg_colours.h"

#include <gtest/gtest.h>

// jpeglib.h needs FILE and size_t declared first.
#include <cstdio>

#include <jpeglib.h>

#include <QByteArray>
#include <QFile>

#include "imaging/colour/vips_profiles.h"
#include "imaging/cover_crop.h"
#include "imaging/jpeg/jpeg_cover.h"
#include "imaging/qt/qt_image_io.h"
#include "imaging/vips/source_picture.h"
#include "tests/support/fixtures.h"
#include "tests/support/icc_profiles.h"

using imaging::JpegColourPlan;
using imaging::JpegColours;
using imaging::PixelLayout;
using testing_support::ProfileBytes;
using vips::VImage;
using namespace testing_support;

namespace {

ProfileBytes Bytes(std::span<const std::uint8_t> span) {
    return ProfileBytes(span.begin(), span.end());
}

ProfileBytes Cut(const ProfileBytes& profile) {
    return ProfileBytes(profile.begin(), profile.begin() + 140);
}

}  // namespace

TEST(JpegColours, PlanFollowsTheGeneralPath) {
    using When = JpegColourPlan::When;
    const ProfileBytes adobe = AdobeRgbProfile();
    const ProfileBytes grey = LinearGreyProfile();
    const ProfileBytes cmyk = NaiveCmykProfile();
    const ProfileBytes fallback = Bytes(imaging::VipsCmykProfile());
    const ProfileBytes srgb = Bytes(imaging::VipsSrgbProfile());
    struct Case {
        const char* why;
        JpegColours colours;
        std::optional<ProfileBytes> profile;
        std::optional<When> when;  // std::nullopt: left to the general path
        PixelLayout layout = PixelLayout::Rgb8;
        ProfileBytes convertWith = {};
    };
    const Case cases[] = {
        {"untagged RGB is sRGB", JpegColours::Rgb, ProfileBytes{}, When::AsTheyAre},
        {"sRGB by name", JpegColours::Rgb, srgb, When::AsTheyAre},
        {"untagged grey", JpegColours::Grey, ProfileBytes{}, When::AsTheyAre},
        {"Adobe RGB after resampling, as libvips converts after resizing", JpegColours::Rgb, adobe,
         When::AfterResampling, PixelLayout::Rgb8, adobe},
        {"grey through a grey profile", JpegColours::Grey, grey, When::AfterResampling,
         PixelLayout::Grey8, grey},
        // libvips reads every CMYK JPEG as inverted (Adobe's way).
        {"CMYK without a profile: libvips' fallback one", JpegColours::Cmyk, ProfileBytes{},
         When::WhileDecoding, PixelLayout::Cmyk8Inverted, fallback},
        {"CMYK with a profile of its own: libvips 8.14 reads it through its fallback one too",
         JpegColours::Cmyk, cmyk, When::WhileDecoding, PixelLayout::Cmyk8Inverted, fallback},
        {"profile chunks that do not fit together", JpegColours::Rgb, std::nullopt, std::nullopt},
        {"a damaged RGB profile", JpegColours::Rgb, Cut(adobe), std::nullopt},
        {"a damaged CMYK profile", JpegColours::Cmyk, Cut(fallback), std::nullopt},
        {"a grey profile on RGB", JpegColours::Rgb, grey, std::nullopt},
        {"an RGB profile on grey", JpegColours::Grey, adobe, std::nullopt},
        {"an RGB profile on CMYK", JpegColours::Cmyk, adobe, std::nullopt},
        {"a CMYK profile on RGB", JpegColours::Rgb, cmyk, std::nullopt},
        {"colours libjpeg does not turn into RGB", JpegColours::Other, ProfileBytes{},
         std::nullopt},
    };
    for (const Case& c : cases) {
        const auto plan = imaging::PlanJpegColours(c.colours, c.profile);
        ASSERT_EQ(plan.has_value(), c.when.has_value()) << c.why;
        if (!plan)
            continue;
        EXPECT_EQ(plan->when, *c.when) << c.why;
        EXPECT_EQ(plan->profile, c.convertWith) << c.why;
        if (plan->when != When::AsTheyAre) {
            EXPECT_EQ(plan->layout, c.layout) << c.why;
        }
    }
}

namespace {

// Smooth colours across much of sRGB, so every profile and the codec keep
// them (as in a photo, not a test chart).
VImage Original(int w, int h) {
    const VImage xy = VImage::xyz(w, h);
    return (xy[0] * 200 / w + 30)
        .bandjoin(xy[1] * 180 / h + 40)
        .bandjoin(230 - (xy[0] + xy[1]) * 150 / (w + h))
        .cast(VIPS_FORMAT_UCHAR)
        .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

// A JPEG written with libjpeg, with `profile` embedded as it is (libvips
// would not embed a damaged one): from RGB numbers stored as YCbCr, or from
// CMYK numbers (0 = no ink) stored as CMYK or YCCK. With Adobe's marker
// CMYK is stored inverted, as Adobe's programs write it (YCCK always has
// the marker). Progressive when asked.
QString JpegFile(const VImage& numbers, J_COLOR_SPACE stored, bool adobe,
                 const ProfileBytes& profile, const QString& name, bool progressive = false) {
    const VImage in = numbers.cast(VIPS_FORMAT_UCHAR).copy_memory();
    const bool cmyk = in.bands() == 4;
    const auto* pixels = static_cast<const std::uint8_t*>(in.data());
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(in.width());
    cinfo.image_height = JDIMENSION(in.height());
    cinfo.input_components = in.bands();
    cinfo.in_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_colorspace(&cinfo, stored);
    jpeg_set_quality(&cinfo, 98, TRUE);
    cinfo.write_Adobe_marker = adobe ? TRUE : FALSE;
    if (progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    if (!profile.empty())
        jpeg_write_icc_profile(&cinfo, profile.data(), unsigned(profile.size()));
    std::vector<std::uint8_t> row(std::size_t(in.width()) * in.bands());
    while (cinfo.next_scanline < cinfo.image_height) {
        const std::uint8_t* from = pixels + std::size_t(cinfo.next_scanline) * row.size();
        for (std::size_t i = 0; i < row.size(); ++i)
            row[i] = cmyk && adobe ? std::uint8_t(255 - from[i]) : from[i];
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    const QString path =
        WriteBytes(QByteArray(reinterpret_cast<const char*>(buffer), qsizetype(size)), name);
    std::free(buffer);
    return path;
}

// `image` tagged with `profile`.
VImage Tagged(VImage image, const ProfileBytes& profile) {
    image = image.copy();
    vips_image_set_blob_copy(image.get_image(), VIPS_META_ICC_NAME, profile.data(), profile.size());
    return image;
}

VImage WithoutProfile(VImage image) {
    image = image.copy();
    image.remove(VIPS_META_ICC_NAME);
    return image;
}

QString ProfileFile(const ProfileBytes& profile, const QString& name) {
    return WriteBytes(
        QByteArray(reinterpret_cast<const char*>(profile.data()), qsizetype(profile.size())), name);
}

// sRGB numbers converted to a profile's, untagged.
VImage ToProfile(const VImage& srgb, const QString& profile) {
    return WithoutProfile(srgb.icc_transform(
        qPrintable(profile),
        VImage::option()->set("input_profile", "srgb")->set("intent", VIPS_INTENT_RELATIVE)));
}

// Numbers of the naive CMYK profile (it has no table to convert to it): no
// black ink, the others the complements of softened sRGB colours. Its
// strongest mixes lie outside sRGB, where libvips clips its own way.
VImage NaiveNumbers(const VImage& srgb) {
    return (255 - (srgb * 0.5 + 64)).bandjoin_const({0}).cast(VIPS_FORMAT_UCHAR);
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

}  // namespace

TEST(JpegColours, SameWallpaperAsTheGeneralPath) {
    const VImage original = Original(96, 64);
    // CMYK numbers as libvips makes them from sRGB through its own profile.
    const VImage cmyk = ToProfile(original, "cmyk");
    // The same colours as numbers of the naive profile.
    const ProfileBytes naive = NaiveCmykProfile();
    const VImage naiveNumbers = NaiveNumbers(original);
    const ProfileBytes adobe = AdobeRgbProfile();
    const VImage adobeNumbers = ToProfile(original, ProfileFile(adobe, "adobe.icc"));
    const VImage grey =
        Original(96, 64)[1].copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_B_W));
    // CMYK: libvips converts through 16-bit XYZ, lcms here in floats or
    // through its table; where a channel comes out near 0, on the steepest
    // part of sRGB's curve, that is up to 8 levels (measured 9 with the
    // enlargement's lobes). RGB and grey convert through the same lcms
    // transform on both paths, after resampling: the plain JPEG bound of 4,
    // which Adobe RGB's steeper curve stretches to 6 (measured) where
    // libvips' and our resampling differ most. The mean stays within the
    // plain JPEG bound of 0.75 (measured 0.48 at worst).
    constexpr double kCmykMax = 10;
    constexpr double kProfileMax = 6;
    struct Case {
        const char* what;
        QString path;
        double maxLimit = 4;
    };
    const Case cases[] = {
        {"CMYK without Adobe's marker", JpegFile(cmyk, JCS_CMYK, false, {}, "cmyk.jpg"), kCmykMax},
        {"CMYK, no profile", JpegFile(cmyk, JCS_CMYK, true, {}, "adobe-cmyk.jpg"), kCmykMax},
        {"YCCK", JpegFile(cmyk, JCS_YCCK, true, {}, "ycck.jpg"), kCmykMax},
        // Never read from its DC scans, which hold no CMYK: libjpeg decodes it.
        {"CMYK progressive", JpegFile(cmyk, JCS_CMYK, true, {}, "progressive.jpg", true), kCmykMax},
        {"CMYK with libvips' profile embedded",
         JpegFile(cmyk, JCS_CMYK, true, Bytes(imaging::VipsCmykProfile()), "embedded.jpg"),
         kCmykMax},
        {"CMYK with a profile of its own", JpegFile(naiveNumbers, JCS_CMYK, true, naive, "own.jpg"),
         kCmykMax},
        {"Adobe RGB", WritePicture(Tagged(adobeNumbers, adobe), "adobe.jpg", "[Q=98]"),
         kProfileMax},
        {"grey with a linear profile",
         WritePicture(Tagged(grey, LinearGreyProfile()), "grey.jpg", "[Q=98]"), kProfileMax},
    };
    struct Size {
        int W, H;
    };
    // At 1/8 (where a progressive file would be read from its DC scans), at
    // another DCT scale, shrunk a little at full size, enlarged.
    const Size sizes[] = {{9, 6}, {20, 30}, {80, 60}, {200, 150}};
    double worstMean = 0, worstMax = 0;
    for (const Case& c : cases)
        for (const Size s : sizes) {
            const auto mine = imaging::MakeJpegCover(c.path, s.W, s.H);
            ASSERT_TRUE(mine) << c.what;
            const Difference d = Compare(imaging::ToVips(*mine), GeneralPath(c.path, s.W, s.H));
            EXPECT_LE(d.mean, 0.75) << c.what << " " << s.W << "x" << s.H;
            EXPECT_LE(d.max, c.maxLimit) << c.what << " " << s.W << "x" << s.H;
            worstMean = std::max(worstMean, d.mean);
            worstMax = std::max(worstMax, d.max);
        }
    std::printf("worst mean difference %.3f, worst max %.0f\n", worstMean, worstMax);
}

TEST(JpegColours, CmykIsReadThroughLibvipsFallbackProfile) {
    // The general path (libvips 8.14's thumbnail) reads a CMYK picture
    // through libvips' fallback profile even when it embeds another, and so
    // does the direct path: the naive profile, whose colours differ widely
    // from the fallback one's, changes nothing on either. Should libvips
    // start to honour it, this fails and both paths are to follow.
    const ProfileBytes naive = NaiveCmykProfile();
    const VImage numbers = NaiveNumbers(Original(64, 48));
    const QString taggedFile = JpegFile(numbers, JCS_CMYK, true, naive, "tagged.jpg");
    const QString untaggedFile = JpegFile(numbers, JCS_CMYK, true, {}, "untagged.jpg");
    const auto tagged = imaging::MakeJpegCover(taggedFile, 32, 24);
    const auto untagged = imaging::MakeJpegCover(untaggedFile, 32, 24);
    ASSERT_TRUE(tagged && untagged);
    EXPECT_EQ(Compare(imaging::ToVips(*tagged), imaging::ToVips(*untagged)).max, 0);
    EXPECT_EQ(Compare(GeneralPath(taggedFile, 32, 24), GeneralPath(untaggedFile, 32, 24)).max, 0);
}

TEST(JpegColours, UnusableProfilesAreLeftToTheGeneralPath) {
    const VImage original = Original(64, 48);
    const VImage cmyk = ToProfile(original, "cmyk");
    const ProfileBytes adobe = AdobeRgbProfile();
    struct Case {
        const char* what;
        QString path;
    };
    const Case cases[] = {
        {"CMYK, damaged profile",
         JpegFile(cmyk, JCS_CMYK, true, Cut(Bytes(imaging::VipsCmykProfile())), "cut.jpg")},
        {"CMYK with an RGB profile", JpegFile(cmyk, JCS_CMYK, true, adobe, "rgb-profile.jpg")},
        {"RGB, damaged profile", JpegFile(original, JCS_YCbCr, false, Cut(adobe), "cut-rgb.jpg")},
        {"RGB with a CMYK profile",
         JpegFile(original, JCS_YCbCr, false, NaiveCmykProfile(), "cmyk-profile.jpg")},
    };
    for (const Case& c : cases) {
        std::optional<imaging::RgbImage> result;
        EXPECT_NO_THROW(result = imaging::MakeJpegCover(c.path, 30, 40)) << c.what;
        EXPECT_FALSE(result) << c.what;
    }
}
