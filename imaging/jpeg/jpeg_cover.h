#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <span>

#include "imaging/rgb_image.h"

namespace imaging {

// The width x height wallpaper of a JPEG file, made with libjpeg-turbo alone:
// upright by the EXIF orientation, the picture stretched to the scaled size
// of PlanCoverCrop(upright width, upright height, width, height) and the
// window (left, top, width, height) of that taken. Decodes at the smallest
// DCT scale that keeps headroom for the Lanczos-3 kernel (or the next one
// libjpeg-turbo has SIMD for), and only the part of the picture the window
// needs, resampling its rows as they are decoded.
//
// Colours come out in sRGB as the general path makes them (PlanJpegColours):
// CMYK/YCCK through its profile or libvips' fallback one, RGB and grey
// through an embedded profile that is not sRGB.
//
// std::nullopt when the file is not a JPEG, or is one this path leaves to the
// general one: a colour profile it cannot use (damaged, not the picture's
// colour space), data libjpeg-turbo does not decode (12-bit, lossless), no
// cover geometry.
// Throws ImagingError when it is a JPEG but damaged or truncated, or larger
// than the pixel limit (checked before decoding), and "not a file" for
// anything but a regular file (a FIFO, a device, a folder), without reading.
std::optional<RgbImage> MakeJpegCover(const QString& path, int width, int height);

// The same for a JPEG file's bytes held in memory.
std::optional<RgbImage> MakeJpegCover(std::span<const std::uint8_t> bytes, int width, int height);

}  // namespace imaging
