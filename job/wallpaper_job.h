#pragma once

#include "job/wallpaper_request.h"
#include "imaging/vips/qt_image_formats.h"
#include "imaging/save_feedback.h"

// Scales the source to cover the size, cuts the overflow evenly and writes
// NAME_WxH.ext into the output folder, replacing a file of that name. Save
// errors also go to `feedback` (the window's message box). The preview of
// the written file is the caller's business. No widgets; safe to run on
// several threads at once. BMP and ICO are read and BMP written through
// `qtFormats` (imaging::QtImageIo()), and refused without.
WallpaperResult CreateWallpaper(const WallpaperRequest& request, imaging::SaveFeedback& feedback,
                                const imaging::QtImageFormats* qtFormats);

// The same for callers that tried the direct JPEG-to-JPEG path already: any
// source and output format, decoded by the direct JPEG decoder where it can
// and by libvips otherwise, written by the libvips and Qt encoders.
WallpaperResult CreateWallpaperOnLibvips(const WallpaperRequest& request,
                                         imaging::SaveFeedback& feedback,
                                         const imaging::QtImageFormats* qtFormats);
