#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "imaging/rgb_image.h"

namespace imaging {

// The width x height wallpaper of a PNG file's bytes, made with libspng alone,
// as the general path makes it: every colour type and bit depth (16-bit
// samples kept to their high byte, as libvips brings them to 8 bits), any
// transparency (alpha or tRNS) flattened on white, upright by the EXIF
// orientation of an eXIf chunk before the picture data (libvips reads none
// after it), gAMA, cHRM and sRGB chunks ignored as libvips ignores them, an
// embedded RGB profile other than sRGB converted to sRGB as libvips converts
// it (from the 8-bit values; each kept row before resampling, where libvips
// converts after its shrink).
//
// Rows stored in order are decoded one at a time and only the part the
// wallpaper reads is kept, resampled on a second thread as they come
// (StreamedCover); an interlaced picture is decoded whole first.
//
// std::nullopt when the bytes are not a PNG or are one left to the general
// path: a grey picture with a profile other than sRGB, a profile lcms
// cannot use or that is not for RGB (libvips decides what to do with it),
// 16-bit grey (libvips rounds it to 8 bits its own way), a picture over 32
// megapixels (libvips streams it through its shrink), damaged or cut-short
// data (libvips reports it), no cover geometry. Throws ImagingError for a
// picture above the pixel limit, checked before decoding.
std::optional<RgbImage> MakePngCover(std::span<const std::uint8_t> bytes, int width, int height);

}  // namespace imaging
