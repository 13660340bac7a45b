// Pixels in a profile's space come out in sRGB as libvips makes them: the
// general path converts with libvips, the direct path with SrgbTransform.

#include "imaging/colour/srgb_transform.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <mutex>
#include <thread>

#include "imaging/colour/vips_profiles.h"
#include "tests/support/fixtures.h"
#include "tests/support/icc_profiles.h"

using imaging::PixelLayout;
using imaging::SrgbTransform;
using testing_support::ProfileBytes;
using vips::VImage;

namespace {

void StartVips() {
    static std::once_flag once;
    std::call_once(once, [] { VIPS_INIT("imaging_colour_tests"); });
}

ProfileBytes Bytes(std::span<const std::uint8_t> span) {
    return ProfileBytes(span.begin(), span.end());
}

QString ProfileFile(const ProfileBytes& profile, const QString& name) {
    return testing_support::WriteBytes(
        QByteArray(reinterpret_cast<const char*>(profile.data()), qsizetype(profile.size())), name);
}

// Every 8-bit RGB colour on a 4-step grid of each channel's range.
VImage RgbColours() {
    const VImage xy = VImage::xyz(64, 64);
    return (xy[0] * 4)
        .bandjoin(xy[1] * 4)
        .bandjoin((xy[0] + xy[1]) * 2)
        .cast(VIPS_FORMAT_UCHAR)
        .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

// Every grey level.
VImage GreyLevels() {
    return VImage::xyz(256, 1)[0]
        .cast(VIPS_FORMAT_UCHAR)
        .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_B_W));
}

// Nine levels of each ink, every combination (81 x 81).
VImage CmykColours() {
    const VImage xy = VImage::xyz(81, 81);
    const auto level = [](const VImage& i) { return (i % 9) * 255 / 8; };
    return level(xy[0])
        .bandjoin(level(xy[0] / 9))
        .bandjoin(level(xy[1]))
        .bandjoin(level(xy[1] / 9))
        .cast(VIPS_FORMAT_UCHAR)
        .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_CMYK));
}

// Our conversion of `picture`'s pixels, as a libvips picture to compare.
VImage Converted(const SrgbTransform& transform, const VImage& picture) {
    const VImage in = picture.copy_memory();
    const std::size_t pixels = std::size_t(in.width()) * in.height();
    std::vector<std::uint8_t> rgb(pixels * 3);
    transform.Convert(in.data(), rgb.data(), pixels);
    // A copy: libvips keeps a memory picture's pixels where they are.
    return VImage(vips_image_new_from_memory_copy(rgb.data(), rgb.size(), in.width(), in.height(),
                                                  3, VIPS_FORMAT_UCHAR));
}

}  // namespace

TEST(VipsProfiles, AreTheBytesLibvipsConvertsWith) {
    StartVips();
    for (const auto& [name, bytes] :
         {std::pair{"srgb", imaging::VipsSrgbProfile()}, {"cmyk", imaging::VipsCmykProfile()}}) {
        VipsBlob* blob = nullptr;
        ASSERT_EQ(vips_profile_load(name, &blob, nullptr), 0);
        std::size_t size = 0;
        const auto* data = static_cast<const std::uint8_t*>(vips_blob_get(blob, &size));
        EXPECT_EQ(Bytes(bytes), ProfileBytes(data, data + size)) << name;
        vips_area_unref(VIPS_AREA(blob));
    }
}

TEST(SrgbTransform, ConvertsAsLibvipsDoes) {
    StartVips();
    const ProfileBytes adobe = testing_support::AdobeRgbProfile();
    const ProfileBytes grey = testing_support::LinearGreyProfile();
    const ProfileBytes cmyk = Bytes(imaging::VipsCmykProfile());
    const QString adobeFile = ProfileFile(adobe, "adobe.icc");
    const QString greyFile = ProfileFile(grey, "grey.icc");
    const auto icc = [](const QString& profile) {
        return [profile](const VImage& in) {
            return in.icc_transform("srgb", VImage::option()
                                                ->set("input_profile", qPrintable(profile))
                                                ->set("intent", VIPS_INTENT_RELATIVE));
        };
    };
    // libvips' thumbnail reads CMYK through colourspace (embedded profile or
    // its fallback one).
    const auto colourspace = [](const VImage& in) {
        return in.colourspace(VIPS_INTERPRETATION_sRGB);
    };
    const VImage inverted =
        (255 - CmykColours())
            .cast(VIPS_FORMAT_UCHAR)
            .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_CMYK));
    struct Case {
        const char* what;
        PixelLayout layout;
        ProfileBytes profile;
        VImage ours;    // the numbers SrgbTransform is given
        VImage theirs;  // the same numbers as libvips reads them
        std::function<VImage(const VImage&)> libvips;
        double bound;      // the largest difference in any channel
        double meanBound;  // the mean difference over every channel
        std::size_t pixels = 1 << 20;
    };
    const Case cases[] = {
        // Both through lcms to the same profile with the same table: equal.
        {"Adobe RGB, 8 bits", PixelLayout::Rgb8, adobe, RgbColours(), RgbColours(), icc(adobeFile),
         0, 0},
        {"Adobe RGB, 16 bits", PixelLayout::Rgb16, adobe,
         (RgbColours() * 257).cast(VIPS_FORMAT_USHORT),
         (RgbColours() * 257)
             .cast(VIPS_FORMAT_USHORT)
             .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_RGB16)),
         icc(adobeFile), 0, 0},
        // The alpha channel is passed over (a PNG's rows, flattened after).
        {"Adobe RGB, 8 bits and alpha", PixelLayout::Rgba8, adobe,
         RgbColours().bandjoin_const({77}).cast(VIPS_FORMAT_UCHAR), RgbColours(), icc(adobeFile), 0,
         0},
        {"linear grey, 8 bits", PixelLayout::Grey8, grey, GreyLevels(), GreyLevels(), icc(greyFile),
         0, 0},
        {"linear grey, 16 bits", PixelLayout::Grey16, grey,
         (GreyLevels() * 257).cast(VIPS_FORMAT_USHORT),
         (GreyLevels() * 257)
             .cast(VIPS_FORMAT_USHORT)
             .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_GREY16)),
         icc(greyFile), 0, 0},
        // libvips goes through Lab in floats, we (for many pixels) through
        // lcms' table of the whole conversion, 17 points an ink: measured
        // 10 levels at most, in the darkest mixes of all four inks.
        {"CMYK, libvips' fallback profile", PixelLayout::Cmyk8, cmyk, CmykColours(), CmykColours(),
         colourspace, 10, 0.6},
        {"CMYK inverted as Adobe stores it", PixelLayout::Cmyk8Inverted, cmyk, inverted,
         CmykColours(), colourspace, 10, 0.6},
        // Few pixels are converted without the table: as libvips does.
        {"CMYK, few pixels", PixelLayout::Cmyk8, cmyk, CmykColours(), CmykColours(), colourspace, 3,
         0.6, 1000},
    };
    for (const Case& c : cases) {
        const auto transform = SrgbTransform::Create(c.profile, c.layout, c.pixels);
        ASSERT_TRUE(transform) << c.what;
        const VImage theirs = c.libvips(c.theirs).cast(VIPS_FORMAT_UCHAR);
        const VImage ours = Converted(*transform, c.ours);
        EXPECT_LE(testing_support::MaxDifference(ours, theirs), c.bound) << c.what;
        const double mean = (ours.cast(VIPS_FORMAT_INT) - theirs.cast(VIPS_FORMAT_INT)).abs().avg();
        EXPECT_LE(mean, c.meanBound) << c.what;
    }
}

TEST(SrgbTransform, FewPixelsConvertAsManyDo) {
    // Per pixel (few) or through a table (many): the same colours, but for
    // the table's error in the darkest mixes (see above).
    StartVips();
    const ProfileBytes cmyk = Bytes(imaging::VipsCmykProfile());
    const auto few = SrgbTransform::Create(cmyk, PixelLayout::Cmyk8, 1);
    const auto many = SrgbTransform::Create(cmyk, PixelLayout::Cmyk8, std::size_t(1) << 30);
    ASSERT_TRUE(few && many);
    EXPECT_LE(testing_support::MaxDifference(Converted(*few, CmykColours()),
                                             Converted(*many, CmykColours())),
              10);
}

TEST(SrgbTransform, RefusesProfilesItCannotUse) {
    const ProfileBytes adobe = testing_support::AdobeRgbProfile();
    struct Case {
        const char* what;
        ProfileBytes profile;
        PixelLayout layout;
    };
    const Case cases[] = {
        {"no profile", {}, PixelLayout::Rgb8},
        {"not a profile", ProfileBytes(300, 7), PixelLayout::Rgb8},
        {"cut short", ProfileBytes(adobe.begin(), adobe.begin() + 140), PixelLayout::Rgb8},
        {"grey profile for RGB pixels", testing_support::LinearGreyProfile(), PixelLayout::Rgb8},
        {"RGB profile for grey pixels", adobe, PixelLayout::Grey8},
        {"RGB profile for CMYK pixels", adobe, PixelLayout::Cmyk8},
        {"CMYK profile for RGB pixels", Bytes(imaging::VipsCmykProfile()), PixelLayout::Rgb16},
        {"a device link, not a picture's profile", testing_support::CmykDeviceLink(),
         PixelLayout::Cmyk8},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(SrgbTransform::Create(c.profile, c.layout, 100)) << c.what;
        EXPECT_FALSE(imaging::ProfileFitsLayout(c.profile, c.layout) &&
                     c.layout == PixelLayout::Rgb8 && c.profile.size() > 300)
            << c.what;
    }
}

TEST(SrgbTransform, ThreadsShareOne) {
    StartVips();
    const auto transform =
        SrgbTransform::Create(Bytes(imaging::VipsCmykProfile()), PixelLayout::Cmyk8, 1 << 20);
    ASSERT_TRUE(transform);
    const VImage in = CmykColours().copy_memory();
    const std::size_t pixels = std::size_t(in.width()) * in.height();
    std::vector<std::uint8_t> alone(pixels * 3), a(pixels * 3), b(pixels * 3);
    transform->Convert(in.data(), alone.data(), pixels);
    std::thread first([&] { transform->Convert(in.data(), a.data(), pixels); });
    transform->Convert(in.data(), b.data(), pixels);
    first.join();
    EXPECT_EQ(a, alone);
    EXPECT_EQ(b, alone);
}
