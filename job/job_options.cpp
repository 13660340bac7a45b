#include "job/job_options.h"

#include "imaging/save_report.h"

namespace {
constexpr int kDefaultQuality = 80;  // passed for every format but "jpg"; unused by them
}  // namespace

std::variant<CheckedJob, WallpaperResult> CheckRequest(const WallpaperRequest& request,
                                                       imaging::SaveFeedback& feedback) {
    WallpaperResult failed;
    failed.outputPath = OutputPathFor(request.sourcePath, request.outputFolder, request.sizeText,
                                      request.formatText);
    CheckedJob job;
    job.outputPath = failed.outputPath;
    job.extension = "." + request.formatText;

    const auto size = ParseSizeText(request.sizeText);
    if (!size) {
        failed.error =
            QStringLiteral("the size \"%1\" is not WIDTHxHEIGHT with sides of 1 to %2 pixels")
                .arg(request.sizeText)
                .arg(kMaxOutputSide);
        return failed;
    }
    job.size = *size;
    job.quality = kDefaultQuality;
    if (request.formatText == "jpg") {
        const auto quality = ParseQualityText(request.qualityText);
        if (!quality) {
            failed.error = QStringLiteral("the quality \"%1\" is not a number from 0 to 255")
                               .arg(request.qualityText);
            return failed;
        }
        job.quality = *quality;
    }
    if (!modSavePic::IsKnownExtension(job.extension)) {
        // The saver's own report, without decoding a picture it would not write.
        modSavePic::WaitCursor wait(feedback);
        modSavePic::Report(wait, feedback, modSavePic::UnknownExtension(job.extension));
        failed.error = QStringLiteral("no format \"%1\"").arg(request.formatText);
        return failed;
    }
    return job;
}
