#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "imaging/save_feedback.h"
#include "job/wallpaper_request.h"

// Makes one wallpaper (the job, however it is run).
using WallpaperMaker =
    std::function<WallpaperResult(const WallpaperRequest&, imaging::SaveFeedback&)>;

// What a batch reports: one call per file, in the order of the files
// whatever order they finish in (so that a script can match the lines to its
// inputs), never two at once.
struct BatchReport {
    std::function<void(const QString& file, const WallpaperResult&)> finished;
};

// The number of files made at once: `jobs`, but no more than there are files.
[[nodiscard]] int BatchWorkers(int jobs, int files);

// The order to start the files in: largest first, ties in the order given.
// The longest pictures start while every worker is busy, the shortest come
// last, so no core sits idle for long while one worker ends the batch
// (file size stands in for the work a picture takes).
[[nodiscard]] std::vector<int> LargestFirst(const std::vector<qint64>& sizes);

// Why each file is refused before any work starts: `refusals` (one per file,
// empty for a file that may be made) with the files added whose output path
// an earlier file of the batch makes, compared as the file system would
// (ComparablePath). A batch never overwrites a wallpaper it made itself: the
// first file in command-line order keeps the name, a later one is refused,
// naming the file it would replace. Refused files claim no name. Decided
// from the texts alone, never by which thread comes first.
[[nodiscard]] QStringList RefuseRepeatedOutputs(const QStringList& files,
                                                const WallpaperRequest& request,
                                                QStringList refusals);

// Runs `make` for every file not refused (`refusals` as above) on
// BatchWorkers threads, started largest file first; a refused file is reported failed with its
// refusal as the error. A save failure is told in English with its error number
// (modSavePic::SaveFailureReason). Returns how many failed. `request`
// supplies the options; its source path is set per file.
[[nodiscard]] int RunBatch(const QStringList& files, const QStringList& refusals,
                           const WallpaperRequest& request, int jobs, const WallpaperMaker& make,
                           const BatchReport& report);
