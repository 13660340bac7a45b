// The resampler's arithmetic: fixed-point sums along y, float along x.

#include "imaging/lanczos_row.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "imaging/lanczos_resampler.h"

using namespace imaging;

namespace {

RgbImage Noise(int width, int height, std::uint32_t seed) {
    RgbImage image{width, height, {}};
    image.rgb.resize(std::size_t(width) * height * 3);
    for (std::uint8_t& v : image.rgb) {
        seed = seed * 1664525u + 1013904223u;
        v = std::uint8_t(seed >> 24);
    }
    return image;
}

// The same taps summed in double, y then x, rounded to nearest.
double Reference(const RgbImage& source, const AxisTaps& x, const AxisTaps& y, int ox, int oy,
                 int c) {
    double sum = 0;
    for (int j = 0; j < y.width; ++j) {
        double row = 0;
        for (int i = 0; i < x.width; ++i)
            row += double(x.weights[std::size_t(ox) * x.width + i]) *
                   source.rgb[(std::size_t(y.start[oy] + j) * source.width + x.start[ox] + i) * 3 +
                              std::size_t(c)];
        sum += double(y.weights[std::size_t(oy) * y.width + j]) * row;
    }
    return std::clamp(sum, 0.0, 255.0);
}

struct Scale {
    const char* why;
    double scale;  // source pixels per output pixel
};

// Shrinking by 2 and by large factors (many taps, odd and even counts),
// enlarging (a weight near 1), and a width that is no multiple of the
// sixteen pixels summed at once.
const Scale kScales[] = {
    {"shrunk by about 2 (13 taps)", 2.02},
    {"shrunk by 7.3 (many taps)", 7.3},
    {"shrunk a little (odd tap count)", 1.17},
    {"enlarged 1.6 times", 1 / 1.6},
    {"enlarged 3 times", 1 / 3.0},
};

}  // namespace

TEST(LanczosRow, WithinRoundingOfTheSameTapsInDouble) {
    // Fixed-point weights along y (14 bits) move a value by under a tenth of
    // a level at most, so a result may round the other way only where the
    // exact value is close to a half.
    for (const Scale& s : kScales) {
        const RgbImage source = Noise(131, 97, 7);
        const int outW = int(131 / s.scale), outH = int(97 / s.scale);
        const AxisTaps x = PlanLanczosAxis(0, outW, s.scale, 0, 131);
        const AxisTaps y = PlanLanczosAxis(0, outH, s.scale, 0, 97);
        const RgbImage out = ResampleLanczos(source, x, y);
        int off = 0;
        for (int oy = 0; oy < outH; ++oy)
            for (int ox = 0; ox < outW; ++ox)
                for (int c = 0; c < 3; ++c) {
                    const double exact = Reference(source, x, y, ox, oy, c);
                    const int got = out.rgb[(std::size_t(oy) * outW + ox) * 3 + std::size_t(c)];
                    ASSERT_LE(std::abs(got - exact), 0.6) << s.why;
                    off += std::abs(got - std::lround(exact)) > 0 ? 1 : 0;
                }
        EXPECT_LT(off, outW * outH * 3 / 100) << s.why << ": rounded the other way too often";
    }
}

TEST(LanczosRow, AFlatPictureStaysFlat) {
    // The fixed-point weights of a row are kept summing to one, and the odd
    // tap padded with a zero weight reads a real row: no level drifts, at
    // the darkest and brightest values too.
    for (const Scale& s : kScales)
        for (const std::uint8_t level : {0, 1, 128, 254, 255}) {
            RgbImage source{53, 41, {}};
            source.rgb.assign(53 * 41 * 3, level);
            const int outW = int(53 / s.scale), outH = int(41 / s.scale);
            const RgbImage out = ResampleLanczos(source, PlanLanczosAxis(0, outW, s.scale, 0, 53),
                                                 PlanLanczosAxis(0, outH, s.scale, 0, 41));
            for (const std::uint8_t v : out.rgb)
                ASSERT_EQ(v, level) << s.why << ", level " << int(level);
        }
}
