#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "app/wallpaper_job.h"

// What a batch reports, one call per file as it finishes, never two at once.
struct BatchReport {
    std::function<void(const QString& file, const WallpaperResult&)> finished;
};

// Runs the job for every file on `jobs` threads; returns how many failed.
// `request` supplies the options; its source path is set per file.
int RunBatch(const QStringList& files, const WallpaperRequest& request, int jobs,
             const BatchReport& report);
