#include "imaging/lanczos_row.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace imaging {

namespace {

// The value nearest to `value` in 0 .. 255, halves to even, as
// toolkit::RoundHalfEven, for one RGB pixel at once.
#if defined(__SSE2__)
// SSE2 converts in the default rounding mode: to nearest, halves to even.
void StorePixel(LanczosFloat4 value, std::uint8_t* dst) {
    const __m128 clamped =
        _mm_min_ps(_mm_max_ps(__m128(value), _mm_setzero_ps()), _mm_set1_ps(255.0f));
    const __m128i ints = _mm_cvtps_epi32(clamped);
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(ints, ints), ints);
    const std::uint32_t rgb = std::uint32_t(_mm_cvtsi128_si32(bytes));
    dst[0] = std::uint8_t(rgb);
    dst[1] = std::uint8_t(rgb >> 8);
    dst[2] = std::uint8_t(rgb >> 16);
}
#else
// In double, v + 0.5 is exact for any float v.
std::uint8_t ToByte(float value) {
    const double v = value > 0.0f ? std::min(value, 255.0f) : 0.0f;
    int i = int(v + 0.5);
    if (double(i) - v == 0.5)
        i &= ~1;
    return std::uint8_t(i);
}

void StorePixel(LanczosFloat4 value, std::uint8_t* dst) {
    dst[0] = ToByte(value[0]);
    dst[1] = ToByte(value[1]);
    dst[2] = ToByte(value[2]);
}
#endif

// The sums along y of `count` pixels from `from` on, into `pixels`: each
// tap's row read once per block, the sums held in registers. Per value the
// order is that of the taps, whatever the block size.
constexpr int kBlockPixels = 16;

template <int Count>
[[gnu::always_inline]] inline void SumAlongY(const std::uint8_t* const* rows, const float* wy,
                                             int taps, std::size_t from, LanczosFloat4* pixels) {
    float acc[Count * 3] = {};
    for (int k = 0; k < taps; ++k) {
        const float w = wy[k];
        if (w == 0.0f)
            continue;
        const std::uint8_t* in = rows[k] + from * 3;
        for (int j = 0; j < Count * 3; ++j)
            acc[j] += w * float(in[j]);
    }
    for (int i = 0; i < Count; ++i)
        pixels[from + i] = LanczosFloat4{acc[3 * i], acc[3 * i + 1], acc[3 * i + 2], 0.0f};
}

}  // namespace

// Built for AVX2 too where the machine has it (the same float operations,
// wider: the same result), plain x86-64 otherwise. (ThreadSanitizer cannot
// run the resolver that picks one before it starts.)
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
[[gnu::target_clones("avx2", "default")]]
#endif
void ResampleLanczosRow(const std::uint8_t* const* rows, int sourceWidth, const AxisTaps& x,
                        const AxisTaps& y, int oy, LanczosRowScratch& scratch, std::uint8_t* dst) {
    const float* wy = y.weights.data() + std::size_t(oy) * y.width;
    LanczosFloat4* pixels = scratch.pixels.data();
    std::size_t from = 0;
    for (; from + kBlockPixels <= std::size_t(sourceWidth); from += kBlockPixels)
        SumAlongY<kBlockPixels>(rows, wy, y.width, from, pixels);
    for (; from < std::size_t(sourceWidth); ++from)
        SumAlongY<1>(rows, wy, y.width, from, pixels);
    const int outWidth = int(x.start.size());
    const std::size_t taps = std::size_t(x.width);
    int ox = 0;
    // Four output pixels at a time: each sum is a chain of additions, one
    // after another, so a lone pixel waits on every tap's addition; four
    // chains side by side keep the adder busy. Each sum still adds its taps
    // in order: the same result as one pixel at a time.
    for (; ox + 4 <= outWidth; ox += 4, dst += 12) {
        const float* wx = x.weights.data() + std::size_t(ox) * taps;
        const LanczosFloat4* in0 = pixels + x.start[ox];
        const LanczosFloat4* in1 = pixels + x.start[ox + 1];
        const LanczosFloat4* in2 = pixels + x.start[ox + 2];
        const LanczosFloat4* in3 = pixels + x.start[ox + 3];
        LanczosFloat4 sum0 = {}, sum1 = {}, sum2 = {}, sum3 = {};
        for (std::size_t k = 0; k < taps; ++k) {
            sum0 += wx[k] * in0[k];
            sum1 += wx[taps + k] * in1[k];
            sum2 += wx[2 * taps + k] * in2[k];
            sum3 += wx[3 * taps + k] * in3[k];
        }
        StorePixel(sum0, dst);
        StorePixel(sum1, dst + 3);
        StorePixel(sum2, dst + 6);
        StorePixel(sum3, dst + 9);
    }
    for (; ox < outWidth; ++ox, dst += 3) {
        const float* wx = x.weights.data() + std::size_t(ox) * taps;
        const LanczosFloat4* in = pixels + x.start[ox];
        LanczosFloat4 sum = {0.0f, 0.0f, 0.0f, 0.0f};
        for (std::size_t k = 0; k < taps; ++k)
            sum += wx[k] * in[k];
        StorePixel(sum, dst);
    }
}

}  // namespace imaging
