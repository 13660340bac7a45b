#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "imaging/rgb_image.h"

namespace imaging {

// The picture of a progressive JPEG at 1/8 scale (one pixel per 8 x 8 block
// of the full-size picture, ceil(width / 8) x ceil(height / 8), as libjpeg's
// 1/8 decode sizes it), made from the DC coefficients alone. A progressive
// file sends every DC coefficient in its first scan(s), near the start of
// the file: this reads those scans (interleaved or one component each, with
// restart intervals and successive approximation; a DC refinement scan is
// read when `refine` is set, skipping the AC scans before it), keeps only
// one value per block, and turns them into pixels the way libjpeg's 1x1
// inverse DCT and colour conversion do. Chroma stored at half the luma's
// resolution is brought to it guided by the luma (see GuidedUpsample in the
// source), any other half-resolution plane with the triangle filter libjpeg
// calls fancy upsampling (extended along the slope at the borders).
//
// Luma and grey match libjpeg-turbo's 1/8 decode exactly when the DC scans
// are complete; a missing low bit (no refinement read) is filled in with
// its mean. Subsampled chroma differs a little from libjpeg's, which takes
// the first AC coefficients into account as well.
//
// std::nullopt for anything it does not fully understand, and for data it
// cannot read: not progressive Huffman, not 8-bit, not 1 (grey) or 3 (YCbCr)
// components, an Adobe transform other than YCbCr, RGB component ids,
// sampling factors other than 1 and 2, a marker out of place, a bad Huffman
// code, a missing restart marker, a file that ends inside the DC scans. The
// caller then decodes with libjpeg as for any other file; so it never has to
// judge whether a file is damaged. Safe for any bytes.
std::optional<RgbImage> DecodeDcScans(std::span<const std::uint8_t> jpeg, bool refine = false);

}  // namespace imaging
