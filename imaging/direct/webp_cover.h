#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "imaging/rgb_image.h"

namespace imaging {

// The width x height wallpaper of a still WebP picture (lossy or lossless),
// made with libwebp alone and matching the general path: upright by the
// EXIF orientation, transparency flattened on white, the picture stretched
// to the scaled size of PlanCoverCrop(upright width, upright height, width,
// height) with Lanczos-3 and the window (left, top, width, height) kept.
// Only the part of the picture the window's taps read is decoded; a picture
// much larger than needed is averaged down by libwebp while it decodes, to
// kWebpHeadroom times the scaled size, so that memory stays bounded.
//
// std::nullopt when the bytes are not a WebP file, or are one this path
// leaves to the general one: an animation, a colour profile that is not
// sRGB, a feature libwebp does not support, no cover geometry. Throws
// ImagingError when it is a WebP file but damaged or cut short, or larger
// than the pixel limit (checked before decoding); std::bad_alloc when
// libwebp runs out of memory.
std::optional<RgbImage> MakeWebpCover(std::span<const std::uint8_t> bytes, int width, int height);

// How many times the wallpaper's scaled size libwebp's own averaging stops
// at: Lanczos-3 from there on resamples the rest (see webp_cover.cpp).
inline constexpr double kWebpHeadroom = 3.0;

}  // namespace imaging
