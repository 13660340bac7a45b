#pragma once

#include <QString>

#include "imaging/save_feedback.h"
#include "job/job_options.h"
#include "job/wallpaper_request.h"

// The general wallpaper path: any source format to any output format, on
// libvips. job_core decides the order of the job's steps (MakeWallpaper) but
// has no libvips; the caller hands it the engine: in this process
// (LibvipsGeneralPath, job_vips) or loaded as a module (snipora-cli's
// LibvipsEngine).
class GeneralPath {
  public:
    virtual ~GeneralPath() = default;

    // The wallpaper of a checked request, whose source is a regular file and
    // whose output folder exists. Save failures go to `feedback` as the saver
    // reports them. Should not throw; MakeWallpaper catches what does.
    [[nodiscard]] virtual WallpaperResult Make(const WallpaperRequest& request,
                                               const CheckedJob& job,
                                               imaging::SaveFeedback& feedback) = 0;
};

// The error of a picture that ran out of memory (std::bad_alloc, or libvips
// reporting "out of memory"): that picture fails, the others go on.
inline const QString kNotEnoughMemory = QStringLiteral("not enough memory for this wallpaper");
