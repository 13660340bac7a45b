#include "imaging/lanczos_row.h"

#include <algorithm>

namespace imaging {

namespace {

// Half to even, as toolkit::RoundHalfEven, but cheap enough for every
// value of a picture: in double, v + 0.5 is exact for any float v.
std::uint8_t ToByte(float value) {
    const double v = std::clamp(value, 0.0f, 255.0f);
    int i = int(v + 0.5);
    if (double(i) - v == 0.5)
        i &= ~1;
    return std::uint8_t(i);
}

}  // namespace

void ResampleLanczosRow(const std::uint8_t* const* rows, int sourceWidth, const AxisTaps& x,
                        const AxisTaps& y, int oy, LanczosRowScratch& scratch, std::uint8_t* dst) {
    const std::size_t rowValues = std::size_t(sourceWidth) * 3;
    float* column = scratch.column.data();
    std::fill(column, column + rowValues, 0.0f);
    const float* wy = y.weights.data() + std::size_t(oy) * y.width;
    for (int k = 0; k < y.width; ++k) {
        const float w = wy[k];
        if (w == 0.0f)
            continue;
        const std::uint8_t* in = rows[k];
        for (std::size_t n = 0; n < rowValues; ++n)
            column[n] += w * float(in[n]);
    }
    LanczosFloat4* pixels = scratch.pixels.data();
    for (int i = 0; i < sourceWidth; ++i)
        pixels[i] = LanczosFloat4{column[3 * i], column[3 * i + 1], column[3 * i + 2], 0.0f};
    const int outWidth = int(x.start.size());
    for (int ox = 0; ox < outWidth; ++ox, dst += 3) {
        const float* wx = x.weights.data() + std::size_t(ox) * x.width;
        const LanczosFloat4* in = pixels + x.start[ox];
        LanczosFloat4 sum = {0.0f, 0.0f, 0.0f, 0.0f};
        for (int k = 0; k < x.width; ++k)
            sum += wx[k] * in[k];
        dst[0] = ToByte(sum[0]);
        dst[1] = ToByte(sum[1]);
        dst[2] = ToByte(sum[2]);
    }
}

}  // namespace imaging
