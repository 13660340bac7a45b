#pragma once

#include <QString>
#include <vips/vips8>

#include "imaging/save_feedback.h"
#include "imaging/save_report.h"
#include "imaging/vips/save_streamed.h"
#include "toolkit/picture.h"

// Writing a picture to a file in the format named by an extension.
namespace modSavePic {

// Writes `picture` to `path` as JPEG (with `quality` 0-100), PNG, GIF, TIFF
// (with `compression` and `colorDepth` 24 or 32) or BMP, chosen by
// `extension`. The file is written beside its final name and renamed over
// it, so a failure leaves no partial file and keeps an older file of that
// name. Failures are reported through `feedback` and return false.
bool SaveImage(const toolkit::Picture& picture, const QString& path, const QString& extension,
               int quality, int colorDepth, int compression, imaging::SaveFeedback& feedback);

}  // namespace modSavePic
