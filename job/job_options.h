#pragma once

#include <QString>
#include <variant>

#include "imaging/save_feedback.h"
#include "job/job_texts.h"
#include "job/wallpaper_request.h"

// A request whose option texts have been read and found usable.
struct CheckedJob {
    OutputSize size;
    int quality = 80;   // the JPEG quality; 80 (unused) for the other formats
    QString extension;  // "." + the format text
    QString outputPath;
};

// Reads the option texts before the picture is touched: a wrong size or
// quality text, a size or format text that would put a folder or a NUL into
// the file name, or a size above the pixel limit ends the job with an error;
// an unknown format with the save report (through `feedback`) as the saver
// would give it. Touches no file.
[[nodiscard]] std::variant<CheckedJob, WallpaperResult> CheckRequest(
    const WallpaperRequest& request, imaging::SaveFeedback& feedback);
