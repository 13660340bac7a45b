#pragma once

#include <QString>
#include <optional>

#include "imaging/rgb_image.h"

namespace imaging {

// The width x height wallpaper of a picture file, made without libvips by the
// decoder of its format (chosen by the file's first bytes): upright, opaque
// on white, sRGB, cover-scaled with Lanczos-3 and cut evenly, as the general
// path makes it.
//
// std::nullopt when no direct decoder takes the file: a format without one,
// or a file its decoder leaves to the general path (a colour profile it
// cannot apply, a layout it does not handle, damaged data, which the general
// path then reports). Throws ImagingError for a damaged JPEG or WebP, a picture
// above the pixel limit, and "not a file" for anything but a regular file.
std::optional<RgbImage> MakeDirectCover(const QString& path, int width, int height);

}  // namespace imaging
