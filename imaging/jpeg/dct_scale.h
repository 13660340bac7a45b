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

}  // namespace imaging
