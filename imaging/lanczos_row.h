#pragma once

#include <cstdint>
#include <vector>

#include "imaging/lanczos_resampler.h"

namespace imaging {

// One RGB pixel in a SIMD register (GCC and Clang), the fourth lane unused,
// so the taps along x are one multiply-add each.
typedef float LanczosFloat4 __attribute__((vector_size(16)));

// The working rows of one thread resampling rows of `sourceWidth` pixels.
struct LanczosRowScratch {
    explicit LanczosRowScratch(int sourceWidth)
        : pixels(std::size_t(sourceWidth)), sums(std::size_t(sourceWidth) * 3) {}
    std::vector<LanczosFloat4> pixels;  // a row summed along y
    std::vector<std::int32_t> sums;     // the same in fixed point, before scaling
    std::vector<std::int16_t> weights;  // one output row's weights along y, fixed point
};

// Output row `oy` of ResampleLanczos(source, x, y): rows[k] points at source
// row y.start[oy] + k (k < y.width), each `sourceWidth` RGB pixels. Along y
// first, in fixed point (weights in 14 fractional bits), then along x, in
// float, in the same order whoever calls it, so a picture resampled whole
// and one resampled as its rows arrive come out the same to the bit. Writes x.start.size() pixels
// to `dst`.
void ResampleLanczosRow(const std::uint8_t* const* rows, int sourceWidth, const AxisTaps& x,
                        const AxisTaps& y, int oy, LanczosRowScratch& scratch, std::uint8_t* dst);

}  // namespace imaging
