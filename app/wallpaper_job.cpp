#include "app/wallpaper_job.h"

#include "app/job_texts.h"
#include "imaging/cover_crop.h"
#include "imaging/imaging_error.h"
#include "imaging/modSavePic.h"
#include "imaging/source_picture.h"

namespace {

constexpr int kDefaultQuality = 80;  // passed for every format but "jpg"; unused by them
constexpr int kColorDepth = 24;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// Crops the stretched source to the wallpaper. The resampler's output can
// miss the planned size by a pixel only through float error; copying the
// edge then keeps the cut exact instead of failing.
vips::VImage CropToWallpaper(vips::VImage scaled, const CoverCrop& plan, const OutputSize& size) {
    const int needWidth = plan.left + size.width;
    const int needHeight = plan.top + size.height;
    if (scaled.width() < needWidth || scaled.height() < needHeight)
        scaled = scaled.embed(0, 0, std::max(needWidth, scaled.width()),
                              std::max(needHeight, scaled.height()),
                              vips::VImage::option()->set("extend", VIPS_EXTEND_COPY));
    return scaled.extract_area(plan.left, plan.top, size.width, size.height);
}

}  // namespace

WallpaperResult CreateWallpaper(const WallpaperRequest& request, imaging::SaveFeedback& feedback) {
    WallpaperResult result;
    result.outputPath = OutputPathFor(request.sourcePath, request.outputFolder, request.sizeText,
                                      request.formatText);
    const QString extension = "." + request.formatText;

    // Every option is checked before the picture is touched.
    const auto size = ParseSizeText(request.sizeText);
    if (!size) {
        result.error =
            QStringLiteral("the size \"%1\" is not WIDTHxHEIGHT with sides of 1 to %2 pixels")
                .arg(request.sizeText)
                .arg(kMaxOutputSide);
        return result;
    }
    int quality = kDefaultQuality;
    if (request.formatText == "jpg") {
        const auto parsed = ParseQualityText(request.qualityText);
        if (!parsed) {
            result.error = QStringLiteral("the quality \"%1\" is not a number from 0 to 255")
                               .arg(request.qualityText);
            return result;
        }
        quality = *parsed;
    }
    if (!modSavePic::IsKnownExtension(extension)) {
        // The saver's own report, without decoding a picture it would not write.
        modSavePic::WaitCursor wait(feedback);
        modSavePic::Report(wait, feedback, modSavePic::UnknownExtension(extension));
        result.error = QStringLiteral("no format \"%1\"").arg(request.formatText);
        return result;
    }

    toolkit::Picture wallpaper;
    try {
        const auto source = imaging::SourcePicture::Open(request.sourcePath);
        const auto plan = PlanCoverCrop(source.width(), source.height(), size->width, size->height);
        if (!plan) {
            result.error = QStringLiteral("the picture's proportions are too extreme for %1")
                               .arg(request.sizeText);
            return result;
        }
        const vips::VImage scaled = source.Stretched(plan->scaledWidth, plan->scaledHeight);
        wallpaper = imaging::ToPicture(
            imaging::OpaqueSrgb(CropToWallpaper(scaled, *plan, *size), imaging::RgbOf(kWhite)));
    } catch (const imaging::ImagingError& e) {
        result.error = e.message();
        return result;
    }

    result.written = modSavePic::SaveImage(wallpaper, result.outputPath, extension, quality,
                                           kColorDepth, modSavePic::kCompressionNone, feedback);
    if (!result.written)
        result.error = QStringLiteral("the wallpaper could not be saved");
    return result;
}
