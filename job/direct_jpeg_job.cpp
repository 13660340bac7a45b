/*
 * Makes a JPEG wallpaper without libvips: MakeDirectCover decodes and crops the source in memory,
 * the passed encoder turns it into bytes and WriteReplacing stores them. A nullopt hands the job
 * to the general path, a decoder error becomes the result's error, and a save failure goes through
 * the feedback's save report.
 */
#include "job/direct_jpeg_job.h"

#include "imaging/direct/direct_cover.h"
#include "imaging/imaging_error.h"
#include "imaging/save_report.h"

std::optional<WallpaperResult> TryDirectPath(const WallpaperRequest& request, const CheckedJob& job,
                                             imaging::SaveFeedback& feedback, JpegEncoder encode) {
    // The comparison is exact and case-sensitive, and the extension is "." plus the format text,
    // so only a format text of "jpg" comes this way.
    if (job.extension != ".jpg")
        return std::nullopt;
    WallpaperResult result;
    result.outputPath = job.outputPath;
    std::optional<imaging::RgbImage> wallpaper;
    try {
        wallpaper = imaging::MakeDirectCover(request.sourcePath, job.size.width, job.size.height);
    } catch (const imaging::ImagingError& e) {
        result.error = e.message();
        return result;
    }
    // Declined without an error: the partly filled result is dropped so that MakeWallpaper falls
    // back to the general path.
    if (!wallpaper)
        return std::nullopt;

    modSavePic::WaitCursor wait(feedback);
    try {
        modSavePic::CheckJpegQuality(job.quality);
        const QByteArray bytes = encode(*wallpaper, job.quality);
        if (bytes.isEmpty())  // never a 0-byte file reported as written
            throw modSavePic::SaveFailure{
                modSavePic::kFileAccessError,
                QStringLiteral("the JPEG encoder failed: %1").arg(job.outputPath)};
        modSavePic::WriteReplacing(job.outputPath, bytes.constData(), bytes.size());
        result.written = true;
    } catch (const modSavePic::SaveFailure& failure) {
        modSavePic::Report(wait, feedback, failure);
        result.error = QStringLiteral("the wallpaper could not be saved");
    }
    return result;
}
