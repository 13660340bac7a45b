#pragma once

#include <vips/vips8>

// The float reference the benchmarks hold wallpapers against, and SSIM.
namespace bench {

// A picture fully decoded (no shrink-on-load), upright, its profile applied
// (sRGB), white under
// transparency, three float bands.
vips::VImage LoadRgbFloat(const char* path);

// The W x H wallpaper of `source` from its full decode: Lanczos-3 (in
// floating point when reducing; the product's centred Lanczos-3 when
// enlarging), then the even cover crop.
vips::VImage Reference(const char* source, int W, int H);

// SSIM of the luma (Rec. 601 weights), Gaussian window of sigma 1.5.
double Ssim(const vips::VImage& rgbX, const vips::VImage& rgbY);

// SSIM of two one-band pictures, the same window.
double BandSsim(const vips::VImage& x, const vips::VImage& y);

}  // namespace bench
