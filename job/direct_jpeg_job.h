#pragma once

#include <optional>

#include "imaging/jpeg/jpeg_encoder.h"
#include "job/job_options.h"

// How the direct path encodes: imaging::EncodeJpeg, or a stand-in in tests.
// An empty result is a failure of the encoder.
using JpegEncoder = QByteArray (*)(const imaging::RgbImage& image, int quality);

// The wallpaper written as JPEG, made without libvips by the direct decoder
// of the source's format (imaging::MakeDirectCover; a JPEG is decoded at a
// reduced DCT scale, only the part the wallpaper keeps) and libjpeg-turbo.
// Empty when the job is not one for this path (another output format, a
// format without a direct decoder, a colour profile it leaves...): the
// general path does it.
// A failure of the encoder or of the write is a save failure: reported
// through `feedback`, nothing written.
[[nodiscard]] std::optional<WallpaperResult> TryDirectPath(
    const WallpaperRequest& request, const CheckedJob& job, imaging::SaveFeedback& feedback,
    JpegEncoder encode = imaging::EncodeJpeg);
