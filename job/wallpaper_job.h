#pragma once

#include "imaging/save_feedback.h"
#include "imaging/vips/qt_image_formats.h"
#include "job/general_path.h"
#include "job/wallpaper_request.h"

// The general path on libvips, in this process: any source format, decoded
// by the direct JPEG decoder where it can and by libvips otherwise, written
// by the libvips and Qt encoders. BMP and ICO are read and BMP written
// through `qtFormats` (imaging::QtImageIo()), and refused without. Running
// out of memory (std::bad_alloc, libvips' "out of memory") fails the
// picture; nothing is thrown.
class LibvipsGeneralPath : public GeneralPath {
  public:
    explicit LibvipsGeneralPath(const imaging::QtImageFormats* qtFormats) : qtFormats_(qtFormats) {}
    [[nodiscard]] WallpaperResult Make(const WallpaperRequest& request, const CheckedJob& job,
                                       imaging::SaveFeedback& feedback) override;

  private:
    const imaging::QtImageFormats* qtFormats_;
};

// Scales the source to cover the size, cuts the overflow evenly and writes
// NAME_WxH.ext into the output folder (made when missing), replacing a file
// of that name: MakeWallpaper with the in-process libvips engine. Save
// errors also go to `feedback` (the window's message box). The preview of
// the written file is the caller's business. No widgets; safe to run on
// several threads at once.
[[nodiscard]] WallpaperResult CreateWallpaper(const WallpaperRequest& request,
                                              imaging::SaveFeedback& feedback,
                                              const imaging::QtImageFormats* qtFormats);
