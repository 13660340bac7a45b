#include "imaging/colour/srgb_transform.h"

#include <algorithm>
#include <array>

#include "imaging/colour/lcms_profile.h"
#include "imaging/colour/vips_profiles.h"

namespace imaging {

namespace {

// CMYK below this many pixels is converted by evaluating the profile per
// pixel, which costs less than building lcms' table of the whole conversion
// first, and comes closer to libvips (README, "Colour profiles": with
// libvips' CMYK profile 2-7 ms to create and 290 ns a pixel, against 35 ms
// and 55 ns through the table).
constexpr std::size_t kTableWorthPixels = 150000;

struct DeleteTransform {
    void operator()(void* transform) const { cmsDeleteTransform(transform); }
};

cmsUInt32Number LcmsFormat(PixelLayout layout) {
    switch (layout) {
        case PixelLayout::Rgb8:
            return TYPE_RGB_8;
        case PixelLayout::Rgb16:
            return TYPE_RGB_16;
        case PixelLayout::Rgba8:
            return TYPE_RGBA_8;
        case PixelLayout::Grey8:
            return TYPE_GRAY_8;
        case PixelLayout::Grey16:
            return TYPE_GRAY_16;
        case PixelLayout::Cmyk8:
            return TYPE_CMYK_8;
        case PixelLayout::Cmyk8Inverted:
            return TYPE_CMYK_8_REV;
    }
    return 0;
}

cmsColorSpaceSignature SpaceOf(PixelLayout layout) {
    switch (layout) {
        case PixelLayout::Rgb8:
        case PixelLayout::Rgb16:
        case PixelLayout::Rgba8:
            return cmsSigRgbData;
        case PixelLayout::Grey8:
        case PixelLayout::Grey16:
            return cmsSigGrayData;
        case PixelLayout::Cmyk8:
        case PixelLayout::Cmyk8Inverted:
            return cmsSigCmykData;
    }
    return cmsSigRgbData;
}

bool IsCmyk(PixelLayout layout) {
    return SpaceOf(layout) == cmsSigCmykData;
}

// A picture's own profile: one that turns device values into the PCS.
bool IsDeviceProfile(cmsHPROFILE profile) {
    switch (cmsGetDeviceClass(profile)) {
        case cmsSigInputClass:
        case cmsSigDisplayClass:
        case cmsSigOutputClass:
        case cmsSigColorSpaceClass:
            return true;
        default:
            return false;
    }
}

using Matrix = std::array<std::array<double, 3>, 3>;

Matrix Inverse(const Matrix& m) {
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    Matrix r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // The cofactor of (j, i), by cyclic indices.
            const int a = (j + 1) % 3, b = (j + 2) % 3, c = (i + 1) % 3, d = (i + 2) % 3;
            r[i][j] = (m[a][c] * m[b][d] - m[a][d] * m[b][c]) / det;
        }
    return r;
}

// sRGB as libvips' colourspace reaches it from a CMYK picture, as an output
// profile: libvips imports CMYK to Lab (D50, the PCS) and then takes those
// numbers against D65 white, which scales X and Z of the PCS by the ratio of
// the two whites; its XYZ-to-sRGB matrix and sRGB's curve follow. That is a
// matrix-shaper profile whose colorants are the inverse of (matrix x scale).
LcmsProfile VipsColourspaceSrgb() {
    // libvips' XYZ (D65, Y of white 1) to linear sRGB.
    const Matrix toLinear = {{{3.2404542, -1.5371385, -0.4985314},
                              {-0.9692660, 1.8760108, 0.0415560},
                              {0.0556434, -0.2040259, 1.0572252}}};
    // libvips' D65 white over lcms' D50 white (the PCS).
    const std::array<double, 3> scale = {0.950470 / cmsD50X, 1.0, 1.088827 / cmsD50Z};
    Matrix m = toLinear;
    for (auto& row : m)
        for (int j = 0; j < 3; ++j)
            row[j] *= scale[j];
    const Matrix colorants = Inverse(m);

    LcmsProfile profile(cmsCreateProfilePlaceholder(nullptr));
    cmsHPROFILE p = profile.get();
    cmsSetProfileVersion(p, 2.1);
    cmsSetDeviceClass(p, cmsSigDisplayClass);
    cmsSetColorSpace(p, cmsSigRgbData);
    cmsSetPCS(p, cmsSigXYZData);
    const cmsTagSignature colorantTags[3] = {cmsSigRedColorantTag, cmsSigGreenColorantTag,
                                             cmsSigBlueColorantTag};
    for (int c = 0; c < 3; ++c) {
        const cmsCIEXYZ xyz = {colorants[0][c], colorants[1][c], colorants[2][c]};
        cmsWriteTag(p, colorantTags[c], &xyz);
    }
    cmsWriteTag(p, cmsSigMediaWhitePointTag, cmsD50_XYZ());
    // sRGB's curve: linear near black, then a 2.4 power.
    const double srgbCurve[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
    cmsToneCurve* curve = cmsBuildParametricToneCurve(nullptr, 4, srgbCurve);
    for (const cmsTagSignature tag : {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag})
        cmsWriteTag(p, tag, curve);
    cmsFreeToneCurve(curve);
    return profile;
}

}  // namespace

struct SrgbTransform::Handle {
    std::unique_ptr<void, DeleteTransform> transform;
};

bool ProfileFitsLayout(std::span<const std::uint8_t> profile, PixelLayout layout) {
    const LcmsProfile input = OpenLcmsProfile(profile);
    return input && cmsGetColorSpace(input.get()) == SpaceOf(layout);
}

std::optional<SrgbTransform> SrgbTransform::Create(std::span<const std::uint8_t> profile,
                                                   PixelLayout layout, std::size_t pixels,
                                                   Evaluation evaluation, int gridPoints) {
    const LcmsProfile input = OpenLcmsProfile(profile);
    if (!input || cmsGetColorSpace(input.get()) != SpaceOf(layout) || !IsDeviceProfile(input.get()))
        return std::nullopt;
    const LcmsProfile output =
        IsCmyk(layout) ? VipsColourspaceSrgb() : OpenLcmsProfile(VipsSrgbProfile());
    if (!output)
        return std::nullopt;
    const auto intent = ChooseIntent([&](RenderingIntent i) {
        return cmsIsIntentSupported(input.get(), cmsUInt32Number(i), LCMS_USED_AS_INPUT) &&
               cmsIsIntentSupported(output.get(), cmsUInt32Number(i), LCMS_USED_AS_OUTPUT);
    });
    if (!intent)
        return std::nullopt;
    // No cache: the transform keeps no state between calls, so threads can
    // share it.
    cmsUInt32Number flags = cmsFLAGS_NOCACHE;
    // RGB and grey: lcms' table, as libvips' icc_transform builds it, so the
    // two agree exactly. CMYK: libvips goes through Lab in floats.
    if (evaluation == Evaluation::Auto)
        evaluation =
            IsCmyk(layout) && pixels < kTableWorthPixels ? Evaluation::PerPixel : Evaluation::Table;
    if (evaluation == Evaluation::PerPixel)
        flags |= cmsFLAGS_NOOPTIMIZE;
    else if (gridPoints > 1 && gridPoints < 256)
        flags |= cmsFLAGS_GRIDPOINTS(cmsUInt32Number(gridPoints));
    auto handle = std::make_shared<Handle>();
    handle->transform.reset(cmsCreateTransform(input.get(), LcmsFormat(layout), output.get(),
                                               TYPE_RGB_8, cmsUInt32Number(*intent), flags));
    if (!handle->transform)
        return std::nullopt;
    return SrgbTransform(std::move(handle), layout, *intent);
}

void SrgbTransform::Convert(const void* in, std::uint8_t* rgb, std::size_t count) const {
    std::size_t inBytes = 1;
    switch (layout_) {
        case PixelLayout::Rgb8:
            inBytes = 3;
            break;
        case PixelLayout::Rgb16:
            inBytes = 6;
            break;
        case PixelLayout::Rgba8:
            inBytes = 4;
            break;
        case PixelLayout::Grey8:
            inBytes = 1;
            break;
        case PixelLayout::Grey16:
            inBytes = 2;
            break;
        case PixelLayout::Cmyk8:
        case PixelLayout::Cmyk8Inverted:
            inBytes = 4;
            break;
    }
    const auto* from = static_cast<const std::uint8_t*>(in);
    // lcms counts pixels in 32 bits.
    constexpr std::size_t kMost = std::size_t(1) << 30;
    while (count > 0) {
        const std::size_t n = std::min(count, kMost);
        cmsDoTransform(handle_->transform.get(), from, rgb, cmsUInt32Number(n));
        from += n * inBytes;
        rgb += n * 3;
        count -= n;
    }
}

}  // namespace imaging
