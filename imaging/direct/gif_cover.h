#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "imaging/rgb_image.h"

namespace imaging {

// The width x height wallpaper of a GIF file's bytes, made with giflib alone:
// its first frame as the general path (libvips with libnsgif) shows it, on
// the logical screen, interlaced rows put in their places. The frame's
// transparent pixels are white (libnsgif leaves them transparent, and the
// wallpaper is flattened on white); so is the screen outside a frame
// smaller than it that has a transparent index.
// Only the first frame is decoded; the rest of the file is only walked
// through, to see that it is whole.
//
// std::nullopt when the bytes are not a GIF, or are one left to the general
// path: a frame reaching outside the screen, a frame smaller than the
// screen without a transparent index (libvips shows the rest black or white
// by what the later frames hold), no colour table, a pixel
// naming a colour past its table, a screen over 32 megapixels, damaged or
// cut-short data anywhere in the file (a missing trailer aside, as libvips
// allows it), no cover geometry. Throws ImagingError for a screen above the pixel limit.
std::optional<RgbImage> MakeGifCover(std::span<const std::uint8_t> bytes, int width, int height);

}  // namespace imaging
