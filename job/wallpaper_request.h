#pragma once

#include <QString>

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
