#include "job/wallpaper_job.h"

#include <QLocale>

#include <new>
#include <optional>

#include "imaging/cover_crop.h"
#include "imaging/direct/direct_cover.h"
#include "imaging/imaging_error.h"
#include "imaging/vips/save_streamed.h"
#include "imaging/vips/source_picture.h"
#include "imaging/vips/vips_runtime.h"
#include "job/make_wallpaper.h"

namespace {

constexpr int kColorDepth = 24;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// The wallpaper, lazy where libvips decodes it; empty when the proportions
// allow no cover.
std::optional<vips::VImage> Wallpaper(const WallpaperRequest& request, const CheckedJob& job,
                                      const imaging::QtImageFormats* qtFormats) {
    // A picture a direct decoder takes is read by it whatever the output
    // format: it decodes less, and it always notices a file cut short. For
    // JPEG output MakeWallpaper has asked already (TryDirectPath), and it was
    // declined: asking again would only read the header twice.
    if (job.extension != ".jpg")
        if (auto direct =
                imaging::MakeDirectCover(request.sourcePath, job.size.width, job.size.height))
            return imaging::ToVips(std::move(*direct));
    const auto source = imaging::SourcePicture::Open(request.sourcePath, qtFormats);
    const auto plan =
        PlanCoverCrop(source.width(), source.height(), job.size.width, job.size.height);
    if (!plan)
        return std::nullopt;
    return source.Window(plan->scaledWidth, plan->scaledHeight, plan->left, plan->top,
                         job.size.width, job.size.height, imaging::RgbOf(kWhite));
}

}  // namespace

WallpaperResult LibvipsGeneralPath::Make(const WallpaperRequest& request, const CheckedJob& job,
                                         imaging::SaveFeedback& feedback) {
    WallpaperResult result;
    result.outputPath = job.outputPath;
    try {
        const auto wallpaper = Wallpaper(request, job, qtFormats_);
        if (!wallpaper) {
            result.error = QStringLiteral(
                               "the picture's proportions are too extreme for %1 (scaled to "
                               "cover it, one side would be over %2 pixels long)")
                               .arg(request.sizeText)
                               .arg(QLocale::c().toString(kMaxScaledSide));
            return result;
        }
        // Decoded while it is encoded: the wallpaper is never held whole.
        result.written = modSavePic::SaveStreamed(
            *wallpaper, job.outputPath, job.extension, job.quality, kColorDepth,
            modSavePic::kCompressionNone, feedback, qtFormats_);
        if (!result.written)
            result.error = QStringLiteral("the wallpaper could not be saved");
    } catch (const imaging::ImagingError& e) {
        result.error = e.message();
    } catch (const std::bad_alloc&) {
        result.error = kNotEnoughMemory;
    } catch (const vips::VError& e) {
        // What the picture's own code did not word: libvips' last line
        // ("out of memory", ...).
        result.error = imaging::VipsErrorText(e.what());
    }
    return result;
}

WallpaperResult CreateWallpaper(const WallpaperRequest& request, imaging::SaveFeedback& feedback,
                                const imaging::QtImageFormats* qtFormats) {
    LibvipsGeneralPath libvips(qtFormats);
    return MakeWallpaper(request, libvips, feedback);
}
