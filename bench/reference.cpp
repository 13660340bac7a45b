/*
 * Builds the float reference wallpaper that the benchmarks measure against, and scores pictures
 * with SSIM. LoadRgbFloat decodes a file upright into three float sRGB bands. Reference plans the
 * cover crop, enlarges through the product's Lanczos resampler or reduces with libvips' Lanczos-3,
 * then cuts out the W x H window. Ssim reduces both pictures to luma for BandSsim.
 */
#include "bench/reference.h"

#include "imaging/cover_crop.h"
#include "imaging/lanczos_resampler.h"
#include "imaging/vips/colour_profile.h"

using vips::VImage;

namespace bench {

VImage LoadRgbFloat(const char* path) {
    VImage in = VImage::new_from_file(path).autorot();
    // A picture's own profile says what its numbers mean: the reference
    // shows them as sRGB, as every tool that manages colour does.
    if (in.get_typeof(VIPS_META_ICC_NAME) != 0 && in.interpretation() != VIPS_INTERPRETATION_CMYK) {
        std::size_t size = 0;
        const void* data = in.get_blob(VIPS_META_ICC_NAME, &size);
        if (const auto intent =
                imaging::IntentToSrgb({static_cast<const std::uint8_t*>(data), size}))
            in = in.icc_transform(
                "srgb", VImage::option()->set("embedded", true)->set("intent", int(*intent)));
    }
    in = in.colourspace(VIPS_INTERPRETATION_sRGB);
    // Flattening must come before the band extract: dropping alpha alone would keep whatever
    // colour sits under transparent pixels instead of white.
    if (in.has_alpha())
        in = in.flatten(VImage::option()->set("background", std::vector<double>{255, 255, 255}));
    return in.extract_band(0, VImage::option()->set("n", 3)).cast(VIPS_FORMAT_FLOAT);
}

namespace {

// libvips' resize enlarges on a grid off by half a pixel; enlargements use
// the product's centred Lanczos-3 instead (reductions stay libvips', which
// is centred).
VImage EnlargedWindow(const VImage& full, const CoverCrop& plan, int W, int H) {
    // The resampler takes 8-bit RGB, so the picture is cast to bytes and copied out of libvips'
    // buffer, which g_free then releases.
    const VImage rgb = full.cast(VIPS_FORMAT_UCHAR);
    imaging::RgbImage source;
    source.width = rgb.width();
    source.height = rgb.height();
    std::size_t size = 0;
    void* pixels = rgb.write_to_memory(&size);
    source.rgb.assign(static_cast<std::uint8_t*>(pixels),
                      static_cast<std::uint8_t*>(pixels) + size);
    g_free(pixels);
    // The third argument is source pixels per scaled pixel (1000 columns scaled to 2000 give 0.5);
    // the last two bound sampling to the whole width or height.
    const auto x = imaging::PlanLanczosAxis(plan.left, W, double(source.width) / plan.scaledWidth,
                                            0, source.width);
    const auto y = imaging::PlanLanczosAxis(plan.top, H, double(source.height) / plan.scaledHeight,
                                            0, source.height);
    const imaging::RgbImage out = imaging::ResampleLanczos(source, x, y);
    return VImage::new_from_memory(const_cast<std::uint8_t*>(out.rgb.data()), out.rgb.size(), W, H,
                                   3, VIPS_FORMAT_UCHAR)
        .cast(VIPS_FORMAT_FLOAT)
        .copy_memory();
}

}  // namespace

VImage Reference(const char* source, int W, int H) {
    const VImage full = LoadRgbFloat(source).copy_memory();
    const auto plan = PlanCoverCrop(full.width(), full.height(), W, H);
    // If either axis grows, the picture counts as enlarged.
    if (plan->scaledWidth > full.width() || plan->scaledHeight > full.height())
        return EnlargedWindow(full, *plan, W, H);
    // A separate vscale lets both scaled dimensions match the plan's integers even when the two
    // ratios differ slightly.
    const VImage scaled =
        full.resize(double(plan->scaledWidth) / full.width(),
                    VImage::option()
                        ->set("vscale", double(plan->scaledHeight) / full.height())
                        ->set("kernel", VIPS_KERNEL_LANCZOS3));
    return scaled.extract_area(plan->left, plan->top, W, H);
}

namespace {

// Luma of sRGB values (Rec. 601 weights, as JPEG uses).
VImage Luma(const VImage& rgb) {
    double weights[] = {0.299, 0.587, 0.114};
    return rgb.recomb(VImage::new_matrix(3, 1, weights, 3));
}

}  // namespace

double Ssim(const VImage& rgbX, const VImage& rgbY) {
    return BandSsim(Luma(rgbX), Luma(rgbY));
}

double BandSsim(const VImage& x, const VImage& y) {
    // These are the SSIM stabilisers for a 0 to 255 range: (0.01 x 255)^2 = 6.5025 and (0.03 x
    // 255)^2 = 58.5225.
    const double c1 = (0.01 * 255) * (0.01 * 255), c2 = (0.03 * 255) * (0.03 * 255);
    auto blur = [](const VImage& i) {
        return i.gaussblur(1.5, VImage::option()->set("precision", VIPS_PRECISION_FLOAT));
    };
    const VImage mx = blur(x), my = blur(y);
    const VImage sxx = blur(x * x) - mx * mx, syy = blur(y * y) - my * my,
                 sxy = blur(x * y) - mx * my;
    const VImage map =
        ((2 * mx * my + c1) * (2 * sxy + c2)) / ((mx * mx + my * my + c1) * (sxx + syy + c2));
    // The score is the mean of the per-pixel map; identical pictures give 1.
    return map.avg();
}

}  // namespace bench
