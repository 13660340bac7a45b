#pragma once

#include <QString>

#include "imaging/save_feedback.h"

// One wallpaper: what the job is given, as the option fields hold it.
struct WallpaperRequest {
    QString sourcePath;
    QString formatText;   // "bmp", "jpg", "png", "gif" or "tiff"
    QString sizeText;     // "240x320"
    QString qualityText;  // read only for exactly "jpg"
    QString outputFolder;
};

struct WallpaperResult {
    bool written = false;
    QString outputPath;  // formed even when nothing was written
    QString error;       // why nothing was written; empty when written
};

// Scales the source to cover the size, cuts the overflow evenly and writes
// NAME_WxH.ext into the output folder, replacing a file of that name. Save
// errors also go to `feedback` (the window's message box). The preview of
// the written file is the caller's business. No widgets; safe to run on
// several threads at once.
WallpaperResult CreateWallpaper(const WallpaperRequest& request, imaging::SaveFeedback& feedback);
