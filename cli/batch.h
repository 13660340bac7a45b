#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "job/wallpaper_request.h"
#include "imaging/save_feedback.h"

// Makes one wallpaper (the job, however it is run).
using WallpaperMaker =
    std::function<WallpaperResult(const WallpaperRequest&, imaging::SaveFeedback&)>;

// What a batch reports, one call per file as it finishes, never two at once.
struct BatchReport {
    std::function<void(const QString& file, const WallpaperResult&)> finished;
};

// The number of files made at once: `jobs`, but no more than there are files.
int BatchWorkers(int jobs, int files);

// Runs `make` for every file on BatchWorkers threads; returns how many
// failed. `request` supplies the options; its source path is set per file.
int RunBatch(const QStringList& files, const WallpaperRequest& request, int jobs,
             const WallpaperMaker& make, const BatchReport& report);
