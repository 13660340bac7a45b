#pragma once

#include <QString>
#include <vips/vips8>

#include "imaging/save_feedback.h"
#include "imaging/save_report.h"
#include "imaging/vips/qt_image_formats.h"

namespace modSavePic {

// TIFF compression values understood by the savers.
inline constexpr int kCompressionLzw = 2;
inline constexpr int kCompressionNone = 6;

// Writes a lazy libvips picture (8-bit sRGB, three bands) as JPEG (with
// `quality` 0-100), PNG, GIF, TIFF (with `compression` and `colorDepth` 24 or
// 32) or BMP (through `qtFormats`; refused without), chosen by `extension`.
// The pixels are computed while they are encoded, so a wallpaper is never
// held whole in memory. The file is written beside its final name and
// renamed over it: a failure leaves no partial file and keeps an older one.
// Save failures are reported through `feedback` and return false. A failure
// to compute the pixels is no save error: it throws imaging::ImagingError,
// and nothing is written or reported.
bool SaveStreamed(const vips::VImage& opaqueSrgb, const QString& path, const QString& extension,
                  int quality, int colorDepth, int compression, imaging::SaveFeedback& feedback,
                  const imaging::QtImageFormats* qtFormats);

// How SaveVips counts a failure to compute the pixels.
enum class PixelFailures { AreDecodeErrors, AreSaveErrors };

// SaveStreamed with the choice (SaveImage's pixels are in memory: there a
// failure can only be the encoder's, a save error).
bool SaveVips(const vips::VImage& opaqueSrgb, const QString& path, const QString& extension,
              int quality, int colorDepth, int compression, imaging::SaveFeedback& feedback,
              const imaging::QtImageFormats* qtFormats, PixelFailures pixelFailures);

}  // namespace modSavePic
