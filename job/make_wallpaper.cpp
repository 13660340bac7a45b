/*
 * Runs one wallpaper job in its fixed order and turns every failure into a WallpaperResult. Steps
 * does the work and returns at the first failed check. MakeWallpaper wraps it and catches whatever
 * Steps or the engine let escape, so one picture's failure never ends a batch.
 */
#include "job/make_wallpaper.h"

#include <QDir>
#include <new>

#include "imaging/imaging_error.h"
#include "imaging/save_report.h"
#include "job/direct_jpeg_job.h"
#include "job/source_file.h"

namespace {

// Makes the folder when missing; the save report when it cannot.
bool EnsureOutputFolder(const QString& folder, WallpaperResult& result,
                        imaging::SaveFeedback& feedback) {
    // mkpath also returns true when the folder already exists, so this is the usual path for an
    // existing folder.
    if (QDir().mkpath(folder))
        return true;
    result.error = QStringLiteral("cannot create the output folder \"%1\"").arg(folder);
    modSavePic::WaitCursor wait(feedback);
    modSavePic::Report(wait, feedback,
                       modSavePic::SaveFailure{modSavePic::kPathNotFound, result.error});
    return false;
}

WallpaperResult Steps(const WallpaperRequest& request, GeneralPath& general,
                      imaging::SaveFeedback& feedback) {
    const auto checked = CheckRequest(request, feedback);
    if (const auto* failed = std::get_if<WallpaperResult>(&checked))
        return *failed;
    const auto& job = std::get<CheckedJob>(checked);

    WallpaperResult result;
    result.outputPath = job.outputPath;
    // Checked before the output folder is made, so a missing source leaves no new folder behind.
    result.error = SourceFileProblem(request.sourcePath);
    if (!result.error.isEmpty())
        return result;
    if (!EnsureOutputFolder(request.outputFolder, result, feedback))
        return result;
    // A nullopt means the direct path declined the job; any result it does return, an error
    // included, ends the job here.
    if (auto direct = TryDirectPath(request, job, feedback))
        return *direct;
    return general.Make(request, job, feedback);
}

}  // namespace

WallpaperResult MakeWallpaper(const WallpaperRequest& request, GeneralPath& general,
                              imaging::SaveFeedback& feedback) {
    WallpaperResult failed;
    try {
        return Steps(request, general, feedback);
    } catch (const std::bad_alloc&) {
        failed.error = kNotEnoughMemory;
    } catch (const imaging::ImagingError& e) {
        failed.error = e.message();
    } catch (const modSavePic::SaveFailure& failure) {
        modSavePic::WaitCursor wait(feedback);
        modSavePic::Report(wait, feedback, failure);
        failed.error = QStringLiteral("the wallpaper could not be saved");
    } catch (const std::exception& e) {
        failed.error = QStringLiteral("the wallpaper could not be made (%1)")
                           .arg(QString::fromLocal8Bit(e.what()));
    }
    failed.outputPath = OutputPathFor(request.sourcePath, request.outputFolder, request.sizeText,
                                      request.formatText);
    return failed;
}
