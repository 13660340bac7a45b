#pragma once

#include <QString>
#include <optional>

#include "imaging/save_feedback.h"
#include "toolkit/picture.h"

// Writing a picture to a file in the format named by an extension.
namespace modSavePic {

// Error numbers of the save report, as the product has always numbered them.
enum ErrorNumber {
    kInvalidArgument = 5,    // unknown extension, quality or TIFF option out of range
    kDiskFull = 61,          //
    kPermissionDenied = 70,  // folder or file not writable
    kFileAccessError = 75,   // any other failure to encode or write
    kPathNotFound = 76,      // the folder does not exist
};

// TIFF compression values understood by SaveImage.
inline constexpr int kCompressionLzw = 2;
inline constexpr int kCompressionNone = 6;

inline const QString kErrorCaption = QStringLiteral("错误");

// The text of the save error message box.
QString ErrorText(int number, const QString& description);

// Whether an extension names one of the formats SaveImage writes. Exact and
// case-sensitive: ".jpg", ".png", ".gif", ".tiff", ".bmp".
bool IsKnownExtension(const QString& extension);

// Writes `picture` to `path` as JPEG (with `quality` 0-100), PNG, GIF, TIFF
// (with `compression` and `colorDepth` 24 or 32) or BMP, chosen by
// `extension`. The file is written beside its final name and renamed over
// it, so a failure leaves no partial file and keeps an older file of that
// name. Failures are reported through `feedback` and return false.
bool SaveImage(const toolkit::Picture& picture, const QString& path, const QString& extension,
               int quality, int colorDepth, int compression, imaging::SaveFeedback& feedback);

}  // namespace modSavePic
