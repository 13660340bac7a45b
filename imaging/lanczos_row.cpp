#include "imaging/lanczos_row.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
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

// Along y the sums are taken in integers: each weight in 14 fractional
// bits (the weights of a row summing to exactly 1 << 14, so a flat picture
// stays flat), times the 8-bit values, summed in 32 bits. Integers add up
// the same in any order and on any instruction set, and AVX2 takes two taps
// of sixteen values in one multiply-add. Each sum, at most 255 times the
// weights' absolute sum (under 2 for Lanczos-3) times 1 << 14, is exact in a
// float and so is its scaling back; the taps along x then add in float.
constexpr int kWeightBits = 14;
constexpr float kWeightUnit = 1.0f / float(1 << kWeightBits);

// The weights of one output row in fixed point, their sum kept exact by
// giving the rounding's remainder to the largest weight. An odd count gets
// a zero weight after the last, so the taps go in pairs.
void FixedWeights(const float* w, int taps, std::vector<std::int16_t>& fixed) {
    const int paired = (taps + 1) & ~1;
    fixed.assign(std::size_t(paired), 0);
    int sum = 0;
    int largest = 0;
    for (int k = 0; k < taps; ++k) {
        fixed[std::size_t(k)] = std::int16_t(std::lrint(w[k] * float(1 << kWeightBits)));
        sum += fixed[std::size_t(k)];
        if (w[k] > w[largest])
            largest = k;
    }
    fixed[std::size_t(largest)] =
        std::int16_t(fixed[std::size_t(largest)] + (1 << kWeightBits) - sum);
}

// Values from..end - 1 of the rows (bytes, three to a pixel) summed along y
// into sums[from..end - 1].
void SumAlongYPlain(const std::uint8_t* const* rows, const std::int16_t* w, int taps,
                    std::size_t from, std::size_t end, std::int32_t* sums) {
    for (std::size_t j = from; j < end; ++j) {
        std::int32_t acc = 0;
        for (int k = 0; k < taps; ++k)
            acc += std::int32_t(w[k]) * rows[k][j];
        sums[j] = acc;
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
#define SNIPORA_LANCZOS_AVX2 1

// The same sums, 48 values at a time (16 pixels), two taps per multiply-add;
// the values past the last multiple of 48 are left to SumAlongYPlain.
// Returns where it stopped.
[[gnu::target("avx2")]] std::size_t SumAlongYAvx2(const std::uint8_t* const* rows,
                                                  const std::int16_t* w, int taps,
                                                  std::size_t count, std::int32_t* sums) {
    const int pairs = (taps + 1) / 2;
    constexpr std::size_t kBlock = 48;
    std::size_t from = 0;
    for (; from + kBlock <= count; from += kBlock) {
        __m256i acc[6] = {_mm256_setzero_si256(), _mm256_setzero_si256(), _mm256_setzero_si256(),
                          _mm256_setzero_si256(), _mm256_setzero_si256(), _mm256_setzero_si256()};
        for (int p = 0; p < pairs; ++p) {
            // (w[2p], w[2p + 1]) in every pair of 16-bit lanes.
            std::int32_t both;
            std::memcpy(&both, w + 2 * p, 4);
            const __m256i weights = _mm256_set1_epi32(both);
            const std::uint8_t* a = rows[2 * p] + from;
            // An odd count's last pair repeats the row with a zero weight.
            const std::uint8_t* b = rows[std::min(2 * p + 1, taps - 1)] + from;
            for (int c = 0; c < 3; ++c) {
                const __m256i va = _mm256_cvtepu8_epi16(
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + 16 * c)));
                const __m256i vb = _mm256_cvtepu8_epi16(
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 16 * c)));
                // Per 128-bit half: values 0-3 (lo) and 4-7 (hi) of its eight.
                acc[2 * c] = _mm256_add_epi32(
                    acc[2 * c], _mm256_madd_epi16(_mm256_unpacklo_epi16(va, vb), weights));
                acc[2 * c + 1] = _mm256_add_epi32(
                    acc[2 * c + 1], _mm256_madd_epi16(_mm256_unpackhi_epi16(va, vb), weights));
            }
        }
        for (int c = 0; c < 3; ++c) {
            __m256i* out = reinterpret_cast<__m256i*>(sums + from + 16 * c);
            _mm256_storeu_si256(out, _mm256_permute2x128_si256(acc[2 * c], acc[2 * c + 1], 0x20));
            _mm256_storeu_si256(out + 1,
                                _mm256_permute2x128_si256(acc[2 * c], acc[2 * c + 1], 0x31));
        }
    }
    return from;
}

bool HaveAvx2() {
    static const bool have = __builtin_cpu_supports("avx2");
    return have;
}
#endif

}  // namespace

void ResampleLanczosRow(const std::uint8_t* const* rows, int sourceWidth, const AxisTaps& x,
                        const AxisTaps& y, int oy, LanczosRowScratch& scratch, std::uint8_t* dst) {
    FixedWeights(y.weights.data() + std::size_t(oy) * y.width, y.width, scratch.weights);
    const std::int16_t* wy = scratch.weights.data();
    const std::size_t count = std::size_t(sourceWidth) * 3;
    std::int32_t* sums = scratch.sums.data();
    std::size_t done = 0;
#if defined(SNIPORA_LANCZOS_AVX2)
    if (HaveAvx2())
        done = SumAlongYAvx2(rows, wy, y.width, count, sums);
#endif
    SumAlongYPlain(rows, wy, y.width, done, count, sums);
    LanczosFloat4* pixels = scratch.pixels.data();
    for (int i = 0; i < sourceWidth; ++i, sums += 3)
        pixels[i] =
            LanczosFloat4{float(sums[0]), float(sums[1]), float(sums[2]), 0.0f} * kWeightUnit;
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
