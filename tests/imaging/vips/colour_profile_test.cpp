// Pictures tagged with a colour profile other than sRGB are converted
// through it; untagged pictures keep their numbers.

#include "imaging/vips/colour_profile.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <QFile>
#include <cmath>

#include "imaging/imaging_error.h"
#include "imaging/qt/qt_image_io.h"
#include "imaging/vips/source_picture.h"
#include "tests/support/fixtures.h"
#include "tests/support/fresh_home.h"

using namespace testing_support;
using vips::VImage;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Saved(cmsHPROFILE profile, const char* description) {
    cmsMLU* text = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(text, "en", "US", description);
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, text);
    cmsMLUfree(text);
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    Bytes bytes(size);
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    return bytes;
}

// A matrix-shaper RGB profile: white point and primaries as CIE xy, one tone
// curve for the three channels (gamma, or sRGB's curve when gamma is 0).
Bytes RgbProfile(const char* description, cmsCIExyY white, cmsCIExyYTRIPLE primaries,
                 double gamma) {
    // sRGB's piecewise curve, the one Display P3 uses too.
    const double srgbCurve[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
    cmsToneCurve* curve = gamma > 0 ? cmsBuildGamma(nullptr, gamma)
                                    : cmsBuildParametricToneCurve(nullptr, 4, srgbCurve);
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsFreeToneCurve(curve);
    return Saved(profile, description);
}

const cmsCIExyY kD65 = {0.3127, 0.3290, 1.0};
const cmsCIExyY kD50 = {0.3457, 0.3585, 1.0};

Bytes AdobeRgb() {
    return RgbProfile("Adobe RGB (1998)", kD65, {{0.64, 0.33, 1}, {0.21, 0.71, 1}, {0.15, 0.06, 1}},
                      563.0 / 256);
}

Bytes ProPhotoRgb() {
    return RgbProfile("ProPhoto RGB (ROMM)", kD50,
                      {{0.7347, 0.2653, 1}, {0.1596, 0.8404, 1}, {0.0366, 0.0001, 1}}, 1.8);
}

Bytes DisplayP3() {
    return RgbProfile("Display P3", kD65, {{0.680, 0.320, 1}, {0.265, 0.690, 1}, {0.150, 0.060, 1}},
                      0);
}

Bytes LinearGrey() {
    cmsToneCurve* linear = cmsBuildGamma(nullptr, 1.0);
    cmsHPROFILE profile = cmsCreateGrayProfile(cmsD50_xyY(), linear);
    cmsFreeToneCurve(linear);
    return Saved(profile, "Linear grey");
}

// A profile that converts only through a perceptual table (A2B0), the way
// the XYB profiles of some JPEG encoders do: an RGB-to-Lab grid sampled
// from the Adobe RGB profile.
Bytes PerceptualTableOnly() {
    const Bytes adobe = AdobeRgb();
    cmsHPROFILE from = cmsOpenProfileFromMem(adobe.data(), cmsUInt32Number(adobe.size()));
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM toLab =
        cmsCreateTransform(from, TYPE_RGB_16, lab, TYPE_Lab_16, INTENT_RELATIVE_COLORIMETRIC, 0);
    cmsPipeline* table = cmsPipelineAlloc(nullptr, 3, 3);
    cmsStage* grid = cmsStageAllocCLut16bit(nullptr, 33, 3, 3, nullptr);
    cmsStageSampleCLut16bit(
        grid,
        [](const cmsUInt16Number in[], cmsUInt16Number out[], void* transform) -> cmsInt32Number {
            cmsDoTransform(transform, in, out, 1);
            return TRUE;
        },
        toLab, 0);
    // lutAtoBType wants its curves around the grid; identity ones here.
    cmsPipelineInsertStage(table, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
    cmsPipelineInsertStage(table, cmsAT_END, grid);
    cmsPipelineInsertStage(table, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
    cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(profile, 4.3);
    cmsSetDeviceClass(profile, cmsSigDisplayClass);
    cmsSetColorSpace(profile, cmsSigRgbData);
    cmsSetPCS(profile, cmsSigLabData);
    cmsWriteTag(profile, cmsSigMediaWhitePointTag, cmsD50_XYZ());
    cmsWriteTag(profile, cmsSigAToB0Tag, table);
    cmsPipelineFree(table);
    cmsDeleteTransform(toLab);
    cmsCloseProfile(lab);
    cmsCloseProfile(from);
    return Saved(profile, "Perceptual table only");
}

QString WriteProfile(const Bytes& profile, const QString& name) {
    return WriteBytes(
        QByteArray(reinterpret_cast<const char*>(profile.data()), qsizetype(profile.size())), name);
}

// Smooth colours well inside sRGB's gamut, so every profile holds them and
// lossy encoders keep them.
VImage Original() {
    const VImage xy = VImage::xyz(64, 48);
    return (xy[0] * 3 + 20)
        .bandjoin(xy[1] * 4 + 30)
        .bandjoin(220 - xy[0] * 2)
        .cast(VIPS_FORMAT_UCHAR)
        .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

double Psnr(const VImage& a, const VImage& b) {
    const VImage d = a.cast(VIPS_FORMAT_DOUBLE) - b.cast(VIPS_FORMAT_DOUBLE);
    const double mse = (d * d).avg();
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

// The general path's picture at the file's own size.
VImage Wallpaper(const QString& path) {
    const auto source = imaging::SourcePicture::Open(path, &imaging::QtImageIo());
    return source.Window(source.width(), source.height(), 0, 0, source.width(), source.height(),
                         {255, 255, 255});
}

VImage WithoutProfile(VImage image) {
    image = image.copy();
    image.remove(VIPS_META_ICC_NAME);
    return image;
}

}  // namespace

TEST(ColourProfile, IntentIsOneTheProfileSupports) {
    VipsBlob* blob = nullptr;
    ASSERT_EQ(vips_profile_load("srgb", &blob, nullptr), 0);
    std::size_t size = 0;
    const auto* data = static_cast<const std::uint8_t*>(vips_blob_get(blob, &size));
    const Bytes vipsSrgb(data, data + size);
    vips_area_unref(VIPS_AREA(blob));

    struct Case {
        Bytes profile;
        std::optional<VipsIntent> intent;
        const char* why;
    };
    const Case cases[] = {
        {AdobeRgb(), VIPS_INTENT_RELATIVE, "matrix-shaper: every intent, relative first"},
        {DisplayP3(), VIPS_INTENT_RELATIVE, "matrix-shaper with sRGB's curve"},
        {LinearGrey(), VIPS_INTENT_RELATIVE, "grey tone curve"},
        {PerceptualTableOnly(), VIPS_INTENT_PERCEPTUAL,
         "only a perceptual table: a relative transform would change nothing"},
        {vipsSrgb, std::nullopt, "sRGB already"},
        {Bytes(300, 7), std::nullopt, "not a profile: the numbers are taken as sRGB"},
        {Bytes(), std::nullopt, "no profile"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(imaging::IntentToSrgb(c.profile), c.intent) << c.why;
}

// `image` with `profile` as its embedded profile.
VImage Tagged(VImage image, const Bytes& profile) {
    image = image.copy();
    vips_image_set_blob_copy(image.get_image(), VIPS_META_ICC_NAME, profile.data(), profile.size());
    return image;
}

TEST(ColourProfile, TaggedPicturesComeOutInSrgb) {
    const VImage original = Original();
    struct Case {
        const char* what;
        Bytes profile;
        const char* name;
        const char* options;
        int depth;
        Bytes numbersFrom;  // the profile that makes the numbers, when not `profile`
    };
    const Case cases[] = {
        {"Adobe RGB, PNG", AdobeRgb(), "adobe.png", "", 8, {}},
        {"Adobe RGB, TIFF", AdobeRgb(), "adobe.tif", "", 8, {}},
        {"ProPhoto (ROMM), 16-bit PNG", ProPhotoRgb(), "romm.png", "", 16, {}},
        {"ProPhoto (ROMM), JPEG", ProPhotoRgb(), "romm.jpg", "[Q=98,subsample_mode=off]", 8, {}},
        {"Display P3, JPEG as phones write it", DisplayP3(), "p3.jpg", "[Q=98]", 8, {}},
        {"Display P3, HEIC", DisplayP3(), "p3.heic", "[lossless]", 8, {}},
        // Its table holds Adobe RGB, but it converts only one way.
        {"perceptual table only, PNG", PerceptualTableOnly(), "table.png", "", 8, AdobeRgb()},
    };
    for (const Case& c : cases) {
        const QString numbersFrom =
            WriteProfile(c.numbersFrom.empty() ? c.profile : c.numbersFrom, "profile.icc");
        const VImage numbers = WithoutProfile(original.icc_transform(
            qPrintable(numbersFrom),
            VImage::option()->set("input_profile", "srgb")->set("depth", c.depth)));
        const QString path = WritePicture(Tagged(numbers, c.profile), c.name, c.options);
        const double converted = Psnr(Wallpaper(path), original);
        EXPECT_GT(converted, 40) << c.what;
        // The same numbers untagged are taken as sRGB: visibly other colours.
        const QString stripped = WritePicture(numbers, QString("stripped-") + c.name, c.options);
        EXPECT_LT(Psnr(Wallpaper(stripped), original), converted - 6) << c.what;
    }
}

TEST(ColourProfile, GreyWithAProfileAndCmykAreConvertedToo) {
    // Linear grey 90 is sRGB 160 (1.055 x (90/255)^(1/2.4) - 0.055).
    const QString tagged = WritePicture(Tagged(Solid(16, 12, {90}), LinearGrey()), "grey.png");
    EXPECT_LE(MaxDifference(Wallpaper(tagged), Solid(16, 12, {160, 160, 160})), 1);
    const QString untagged = WritePicture(Solid(16, 12, {90}), "plain-grey.png");
    EXPECT_EQ(MaxDifference(Wallpaper(untagged), Solid(16, 12, {90, 90, 90})), 0);

    // CMYK through its profile, as a colour-managed reader sees it.
    const QString cmyk =
        WritePicture(Solid(16, 12, {200, 60, 30}).icc_transform("cmyk"), "cmyk.jpg", "[Q=100]");
    const auto seen = PixelAt(ReadRgb(cmyk), 8, 6);
    EXPECT_LE(MaxDifference(Wallpaper(cmyk), Solid(16, 12, seen)), 3);
}
