#pragma once

#include "imaging/save_feedback.h"
#include "job/general_path.h"
#include "job/wallpaper_request.h"

// The wallpaper job, one order of steps for the window and the command-line
// tool:
//   1. check the request once (CheckRequest: option texts, the name, the
//      size limit; no file touched);
//   2. the source must be a regular file (SourceFileProblem);
//   3. the output folder is made when missing (a fresh account may have no
//      pictures folder); when it cannot be, the save report says so (76);
//   4. the direct path (TryDirectPath), for JPEG output;
//   5. else `general`, with the checked job.
// Never throws: running out of memory, or any other failure of one picture,
// becomes that picture's error, so a batch goes on with the next.
[[nodiscard]] WallpaperResult MakeWallpaper(const WallpaperRequest& request, GeneralPath& general,
                                            imaging::SaveFeedback& feedback);
