#pragma once

namespace imaging {

// How much larger than the scaled picture the DCT-scaled decode stays on each
// axis. Scaling in the DCT is a coarse block filter; leaving the last factor
// of two to the Lanczos kernel keeps the result as sharp and clean as a
// full-size decode.
inline constexpr double kDctHeadroom = 2.0;

// The same for a progressive JPEG decoded at 1/8 from its DC scans alone
// (DecodeDcScans): each pixel is the exact mean of its 8 x 8 block, a box
// filter without the ringing of a DCT-scaled decode, so the Lanczos kernel
// needs less room after it. Measured on a 13-megapixel progressive photo
// made 240 x 320 (1.24 times the scaled size at 1/8): SSIM of the luma
// against the full decode 0.987 (vipsthumbnail 0.988), 0.994 to 0.996 per
// colour channel.
inline constexpr double kDcScanHeadroom = 1.2;

// A side of `size` pixels decoded at M/8, as libjpeg rounds it: up.
int DctScaledSize(int size, int m);

// The M (1..8) to decode a width x height JPEG at, before it is stretched to
// scaledWidth x scaledHeight: the smallest whose decoded size is at least
// `headroom` times the scaled size on both axes, or 8 (full size) when none
// is. Sizes below one pixel give 8.
int ChooseDctScale(int width, int height, int scaledWidth, int scaledHeight,
                   double headroom = kDctHeadroom);

// The scale to decode at instead of M: libjpeg-turbo has SIMD inverse DCTs
// for 8/8, 4/8 and 2/8 (and 1/8) only; at 3/8, 5/8, 6/8 and 7/8 it runs plain
// C (and the chroma of a 4:2:0 file at twice that, 6x6 to 14x14). Going up
// to the next SIMD scale never blurs (more headroom for the Lanczos kernel)
// and pays where the C transform costs more than the extra pixels: 3/8 as
// fast as 4/8, 7/8 a fifth slower than 8/8, 6/8 as fast as 8/8 (whole
// process on 13- to 26-megapixel photos). 5/8 stays: 8/8 decodes and
// resamples 2.6 times the pixels and is a quarter slower.
int PreferSimdDctScale(int m);

}  // namespace imaging
