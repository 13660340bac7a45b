/*
 * Turns a request into a wallpaper file with libvips. CheckRequest yields either a finished
 * failure result or a CheckedJob with the output path, size, extension and quality. Both entry
 * points return the failure as it is, and otherwise hand the job to MakeOnLibvips. MakeOnLibvips
 * opens the source, plans a cover crop, stretches it, cuts the planned area, flattens it onto
 * white as opaque sRGB and saves it through modSavePic, turning imaging errors and failed saves
 * into result.error.
 */
#include "app/wallpaper_job.h"

#include "app/job_options.h"
#include "imaging/cover_crop.h"
#include "imaging/imaging_error.h"
#include "imaging/modSavePic.h"
#include "imaging/source_picture.h"

namespace {

constexpr int kColorDepth = 24;
// The background for OpaqueSrgb: transparent parts of the source come out white in the wallpaper.
constexpr std::uint32_t kWhite = 0xFFFFFF;

// Crops the stretched source to the wallpaper. The resampler's output can
// miss the planned size by a pixel only through float error; copying the
// edge then keeps the cut exact instead of failing.
vips::VImage CropToWallpaper(vips::VImage scaled, const CoverCrop& plan, const OutputSize& size) {
    // For example, a plan with left 10 and width 240 needs a scaled width of 250; a resampled
    // width of 249 is extended by copying its last column, and the cut then takes columns 10 to
    // 249.
    const int needWidth = plan.left + size.width;
    const int needHeight = plan.top + size.height;
    if (scaled.width() < needWidth || scaled.height() < needHeight)
        scaled = scaled.embed(0, 0, std::max(needWidth, scaled.width()),
                              std::max(needHeight, scaled.height()),
                              vips::VImage::option()->set("extend", VIPS_EXTEND_COPY));
    return scaled.extract_area(plan.left, plan.top, size.width, size.height);
}

WallpaperResult MakeOnLibvips(const WallpaperRequest& request, const CheckedJob& job,
                              imaging::SaveFeedback& feedback) {
    WallpaperResult result;
    // Set before anything can fail, so a failed result still carries the path.
    result.outputPath = job.outputPath;
    toolkit::Picture wallpaper;
    try {
        const auto source = imaging::SourcePicture::Open(request.sourcePath);
        const auto plan =
            PlanCoverCrop(source.width(), source.height(), job.size.width, job.size.height);
        // When PlanCoverCrop returns no plan, the job stops with this message and writes nothing.
        if (!plan) {
            result.error = QStringLiteral("the picture's proportions are too extreme for %1")
                               .arg(request.sizeText);
            return result;
        }
        const vips::VImage scaled = source.Stretched(plan->scaledWidth, plan->scaledHeight);
        wallpaper = imaging::ToPicture(
            imaging::OpaqueSrgb(CropToWallpaper(scaled, *plan, job.size), imaging::RgbOf(kWhite)));
    } catch (const imaging::ImagingError& e) {
        result.error = e.message();
        return result;
    }
    // The save sits outside the try: only the open, plan and resample steps are covered by the
    // ImagingError catch.
    result.written = modSavePic::SaveImage(wallpaper, job.outputPath, job.extension, job.quality,
                                           kColorDepth, modSavePic::kCompressionNone, feedback);
    if (!result.written)
        result.error = QStringLiteral("the wallpaper could not be saved");
    return result;
}

}  // namespace

WallpaperResult CreateWallpaper(const WallpaperRequest& request, imaging::SaveFeedback& feedback) {
    const auto checked = CheckRequest(request, feedback);
    // A failure from CheckRequest is returned as it came, with its own error and path.
    if (const auto* failed = std::get_if<WallpaperResult>(&checked))
        return *failed;
    const auto& job = std::get<CheckedJob>(checked);
    return MakeOnLibvips(request, job, feedback);
}

// Takes the same path as CreateWallpaper: the check first, then MakeOnLibvips.
WallpaperResult CreateWallpaperOnLibvips(const WallpaperRequest& request,
                                         imaging::SaveFeedback& feedback) {
    const auto checked = CheckRequest(request, feedback);
    if (const auto* failed = std::get_if<WallpaperResult>(&checked))
        return *failed;
    return MakeOnLibvips(request, std::get<CheckedJob>(checked), feedback);
}
