#include "job/wallpaper_job.h"

#include "job/direct_jpeg_job.h"
#include "job/job_options.h"
#include "imaging/cover_crop.h"
#include "imaging/imaging_error.h"
#include "imaging/jpeg/jpeg_cover.h"
#include "imaging/vips/save_streamed.h"
#include "imaging/vips/source_picture.h"

#include <optional>

namespace {

constexpr int kColorDepth = 24;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// The wallpaper, lazy where libvips decodes it; empty when the proportions
// allow no cover.
std::optional<vips::VImage> Wallpaper(const WallpaperRequest& request, const CheckedJob& job,
                                      const imaging::QtImageFormats* qtFormats) {
    // A JPEG the direct decoder takes is read by it whatever the output
    // format: it decodes less, and it always notices a file cut short. For
    // JPEG output the caller has asked it already (TryDirectJpeg), and it
    // declined: asking again would only read the header twice.
    if (job.extension != ".jpg")
        if (auto direct =
                imaging::MakeJpegCover(request.sourcePath, job.size.width, job.size.height))
            return imaging::ToVips(std::move(*direct));
    const auto source = imaging::SourcePicture::Open(request.sourcePath, qtFormats);
    const auto plan =
        PlanCoverCrop(source.width(), source.height(), job.size.width, job.size.height);
    if (!plan)
        return std::nullopt;
    return source.Window(plan->scaledWidth, plan->scaledHeight, plan->left, plan->top,
                         job.size.width, job.size.height, imaging::RgbOf(kWhite));
}

WallpaperResult MakeOnLibvips(const WallpaperRequest& request, const CheckedJob& job,
                              imaging::SaveFeedback& feedback,
                              const imaging::QtImageFormats* qtFormats) {
    WallpaperResult result;
    result.outputPath = job.outputPath;
    try {
        const auto wallpaper = Wallpaper(request, job, qtFormats);
        if (!wallpaper) {
            result.error = QStringLiteral("the picture's proportions are too extreme for %1")
                               .arg(request.sizeText);
            return result;
        }
        // Decoded while it is encoded: the wallpaper is never held whole.
        result.written = modSavePic::SaveStreamed(
            *wallpaper, job.outputPath, job.extension, job.quality, kColorDepth,
            modSavePic::kCompressionNone, feedback, qtFormats);
        if (!result.written)
            result.error = QStringLiteral("the wallpaper could not be saved");
    } catch (const imaging::ImagingError& e) {
        result.error = e.message();
    }
    return result;
}

}  // namespace

WallpaperResult CreateWallpaper(const WallpaperRequest& request, imaging::SaveFeedback& feedback,
                                const imaging::QtImageFormats* qtFormats) {
    const auto checked = CheckRequest(request, feedback);
    if (const auto* failed = std::get_if<WallpaperResult>(&checked))
        return *failed;
    const auto& job = std::get<CheckedJob>(checked);
    if (auto direct = TryDirectJpeg(request, job, feedback))
        return *direct;
    return MakeOnLibvips(request, job, feedback, qtFormats);
}

WallpaperResult CreateWallpaperOnLibvips(const WallpaperRequest& request,
                                         imaging::SaveFeedback& feedback,
                                         const imaging::QtImageFormats* qtFormats) {
    const auto checked = CheckRequest(request, feedback);
    if (const auto* failed = std::get_if<WallpaperResult>(&checked))
        return *failed;
    return MakeOnLibvips(request, std::get<CheckedJob>(checked), feedback, qtFormats);
}
