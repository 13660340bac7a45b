/*
 * Turns a request's texts into a CheckedJob or a failed WallpaperResult, checking in a fixed
 * order: the size text, the format text as part of a file name, the output path staying in its
 * folder, the JPEG quality, then the saver's list of extensions. The first problem found is the
 * one reported, and every failure carries the output path built from the unchecked texts.
 */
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

    failed.error = SizeTextProblem(request.sizeText);
    if (failed.error.isEmpty())
        failed.error = NameTextProblem(QStringLiteral("format"), request.formatText);
    if (failed.error.isEmpty() && !IsRightInside(job.outputPath, request.outputFolder))
        failed.error = QStringLiteral("the file name \"%1\" would leave the output folder")
                           .arg(job.outputPath);
    if (!failed.error.isEmpty())
        return failed;
    // The dereference holds: SizeTextProblem returns empty only after ParseSizeText has succeeded
    // on the same text.
    job.size = *ParseSizeText(request.sizeText);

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
    // Checked after the quality, so a bad quality text with "jpg" is reported first; of all the
    // refusals here, only an unknown extension also reaches the feedback.
    if (!modSavePic::IsKnownExtension(job.extension)) {
        // The saver's own report, without decoding a picture it would not write.
        modSavePic::WaitCursor wait(feedback);
        modSavePic::Report(wait, feedback, modSavePic::UnknownExtension(job.extension));
        failed.error = QStringLiteral("no format \"%1\"").arg(request.formatText);
        return failed;
    }
    return job;
}
