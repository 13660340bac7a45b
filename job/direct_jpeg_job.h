#pragma once

#include <optional>

#include "job/job_options.h"

// The wallpaper of a JPEG source written as JPEG, made straight with
// libjpeg-turbo: decoded at a reduced DCT scale, only the part the wallpaper
// keeps. Empty when the job is not one for this path (another output format,
// not a JPEG, a colour profile to convert...): the general path does it.
std::optional<WallpaperResult> TryDirectJpeg(const WallpaperRequest& request, const CheckedJob& job,
                                             imaging::SaveFeedback& feedback);
