/*
 * Checks the pure decoding helpers on inline inputs, with no files involved. It covers the choice
 * of DCT scale m (decoding at m/8) and its preferred SIMD variant, and the scan of entropy data
 * for a marker. It also covers Lanczos tap planning and resampling, and whether a JPEG buffer
 * reaches its end marker. PlanLanczosAxis builds one AxisTaps per axis, MirrorTaps and ShiftTaps
 * transform it, and ResampleLanczos applies an x and a y plan to an RgbImage. Each expected value
 * is worked out in the case tables or their comments.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "imaging/jpeg/dct_scale.h"
#include "imaging/jpeg/jpeg_scan_end.h"
#include "imaging/lanczos_resampler.h"

using namespace imaging;

// The expected m is the smallest scale whose rounded-up decoded size is at least twice the
// requested size on both axes, else 8. For 640 x 480 to 41 x 30, 1/8 decodes 80 x 60, but 80 < 82,
// so 2/8 (160 x 120) is needed. A zero source or target size gives 8.
TEST(DctScale, SmallestScaleThatKeepsTwiceTheScaledSize) {
    struct Case {
        int width, height, scaledWidth, scaledHeight, m;
    };
    const Case cases[] = {
        {640, 480, 40, 30, 1},                           // 80 x 60 decoded: exactly twice
        {640, 480, 41, 30, 2},                           // one pixel wider needs 2/8
        {640, 480, 120, 90, 3},                          // 240 x 180
        {640, 480, 200, 150, 5},                         // 400 x 300
        {640, 480, 320, 240, 8},                         // full size is just enough
        {640, 480, 321, 240, 8},                         // not even full size is: full size
        {640, 480, 800, 600, 8},                         // enlarging
        {640, 480, 40, 60, 2},                           // the taller axis decides
        {6028, 3391, 569, 320, 2}, {101, 101, 6, 6, 1},  // 13 x 13, rounded up as libjpeg does
        {0, 480, 40, 30, 8},       {640, 480, 0, 30, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseDctScale(c.width, c.height, c.scaledWidth, c.scaledHeight), c.m)
            << c.width << "x" << c.height << " to " << c.scaledWidth << "x" << c.scaledHeight;
    // DctScaledSize rounds up: 101 x 1/8 = 12.625 becomes 13 and 101 x 3/8 = 37.875 becomes 38.
    // 65500 at 8/8 is returned unchanged.
    EXPECT_EQ(DctScaledSize(101, 1), 13);
    EXPECT_EQ(DctScaledSize(101, 3), 38);
    EXPECT_EQ(DctScaledSize(65500, 8), 65500);
}

// Scale 3 maps to 4, and 6 and 7 map to 8; 1, 2, 4, 5 and 8 stay as they are.
TEST(DctScale, PrefersTheScalesLibjpegTurboHasSimdFor) {
    struct Case {
        int m, preferred;
        const char* why;
    };
    const Case cases[] = {
        {1, 1, "SIMD (and the DC scans of a progressive file)"},
        {2, 2, "SIMD"},
        {3, 4, "C 3x3 as slow as SIMD 4x4 with more pixels; 4/8 is sharper"},
        {4, 4, "SIMD, chroma of 4:2:0 at 8x8 without upsampling"},
        {5, 5, "8/8 would decode and resample 2.6 times the pixels"},
        {6, 8, "C 6x6 as slow as SIMD 8x8; 8/8 is sharper"},
        {7, 8, "C 7x7 slower than SIMD 8x8"},
        {8, 8, "SIMD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PreferSimdDctScale(c.m), c.preferred) << c.why;
        // Never a smaller decode than the headroom asked for.
        EXPECT_GE(PreferSimdDctScale(c.m), c.m);
    }
}

// A scan reaches a marker at 0xFF followed by a byte that is not 0x00 (stuffing), 0xFF (fill) or
// D0..D7 (restart). A trailing 0xFF, or a run of fill bytes with nothing after it, does not count.
TEST(ScanEnd, AMarkerEndsTheScanButStuffingAndRestartsDoNot) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> data;
        bool reaches;
    };
    const Case cases[] = {
        {"end of image", {0x12, 0x34, 0xFF, 0xD9}, true},
        {"fill bytes before it", {0x12, 0xFF, 0xFF, 0xFF, 0xD9}, true},
        {"another scan", {0x12, 0xFF, 0xDA}, true},
        {"stuffed bytes only", {0xFF, 0x00, 0x12, 0xFF, 0x00}, false},
        {"restart markers only", {0xFF, 0xD0, 0x12, 0xFF, 0xD7, 0x34}, false},
        {"0xFF as the last byte", {0x12, 0xFF}, false},
        {"fill to the end", {0x12, 0xFF, 0xFF}, false},
        {"stuffing, restart, then the end", {0xFF, 0x00, 0xFF, 0xD3, 0xFF, 0xD9}, true},
        {"nothing", {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScanReachesMarker(c.data.data(), c.data.size()), c.reaches) << c.what;
}

namespace {

// Weight of source pixel `index` in output `i`.
float WeightOf(const AxisTaps& taps, int i, int index) {
    // Weights are stored row by row, taps.width per output, starting at source index start[i]. Any
    // index outside that window weighs zero.
    const int k = index - taps.start[i];
    return k >= 0 && k < taps.width ? taps.weights[std::size_t(i) * taps.width + k] : 0.0f;
}

}  // namespace

// Even where the kernel would reach past an edge, the taps must stay inside [first, last], which
// lies inside the source, and the weights must sum to 1. Edge cases include 3 outputs from a
// 1-pixel source and 1 output from 100.
TEST(LanczosTaps, WeightsSumToOneAndStayInsideTheSource) {
    struct Case {
        int outFirst, outCount;
        double scale, offset;
        int sourceSize;
    };
    const Case cases[] = {
        {0, 10, 2.5, 0.0, 25}, {3, 4, 2.5, 0.0, 25},     {0, 37, 0.3, 0.0, 11},
        {0, 7, 1.0, 0.0, 7},   {0, 5, 3.7, 0.4, 19},     {0, 1, 100.0, 0.0, 100},
        {0, 3, 0.5, 0.0, 1},   {100, 50, 1.9, 0.0, 800},
    };
    for (const Case& c : cases) {
        const AxisTaps taps =
            PlanLanczosAxis(c.outFirst, c.outCount, c.scale, c.offset, c.sourceSize);
        ASSERT_EQ(int(taps.start.size()), c.outCount);
        for (int i = 0; i < c.outCount; ++i) {
            EXPECT_GE(taps.start[i], taps.first);
            EXPECT_LE(taps.start[i] + taps.width - 1, taps.last);
            const float* w = taps.weights.data() + std::size_t(i) * taps.width;
            EXPECT_NEAR(std::accumulate(w, w + taps.width, 0.0), 1.0, 1e-5) << i;
        }
        EXPECT_GE(taps.first, 0);
        EXPECT_LT(taps.last, c.sourceSize);
    }
}

// The numbers in the comments below fit centre = (i + 0.5) x scale - 0.5 + offset. Halving output
// 4 gives 8.5, and doubling output 10 gives 4.75.
TEST(LanczosTaps, CentresAlignAndKernelsWidenWhenShrinking) {
    // Scale 1: every output is its own source pixel.
    const AxisTaps same = PlanLanczosAxis(0, 6, 1.0, 0.0, 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(WeightOf(same, i, i), 1.0f);
    // Halving: output 0 sits at source 0.5, between pixels 0 and 1 equally,
    // and reaches 6 source pixels each way (support 3 x 2).
    const AxisTaps half = PlanLanczosAxis(0, 10, 2.0, 0.0, 20);
    EXPECT_FLOAT_EQ(WeightOf(half, 4, 8), WeightOf(half, 4, 9));
    EXPECT_FLOAT_EQ(WeightOf(half, 4, 6), WeightOf(half, 4, 11));
    EXPECT_NE(WeightOf(half, 4, 3), 0.0f);
    // Halving output 4 centres at 8.5 with a reach of 6, covering 2.5 to 14.5. Pixel 3 is inside
    // that span, and pixel 2 (6.5 away) is outside.
    EXPECT_EQ(WeightOf(half, 4, 2), 0.0f);
    // Doubling: output 4 sits at source 1.75; plain Lanczos-3, 6 taps.
    const AxisTaps twice = PlanLanczosAxis(0, 20, 0.5, 0.0, 10);
    EXPECT_GT(WeightOf(twice, 4, 2), WeightOf(twice, 4, 1));
    EXPECT_EQ(WeightOf(twice, 10, 1), 0.0f);  // at 4.75: taps 2 .. 7
    EXPECT_NE(WeightOf(twice, 10, 2), 0.0f);
    // An offset moves every centre by that many source pixels.
    const AxisTaps moved = PlanLanczosAxis(0, 6, 1.0, 1.0, 8);
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(WeightOf(moved, i, i + 1), 1.0f);
    // Only the planned outputs: outputs 5.. of an axis are outputs 0.. here.
    const AxisTaps all = PlanLanczosAxis(0, 9, 2.5, 0.0, 23);
    // outFirst = 5 plans only outputs 5..8 of the same axis, indexed from 0. Their weights must
    // match the full plan's exactly.
    const AxisTaps tail = PlanLanczosAxis(5, 4, 2.5, 0.0, 23);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 23; ++j)
            EXPECT_FLOAT_EQ(WeightOf(tail, i, j), WeightOf(all, i + 5, j));
}

namespace {

RgbImage Ramp(int w, int h) {
    RgbImage image{w, h, std::vector<std::uint8_t>(std::size_t(w) * h * 3)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                image.rgb[(std::size_t(y) * w + x) * 3 + c] =
                    std::uint8_t((x * 37 + y * 11 + c * 80) % 256);
    return image;
}

RgbImage MirrorX(const RgbImage& in) {
    RgbImage out = in;
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x)
            for (int c = 0; c < 3; ++c)
                out.rgb[(std::size_t(y) * in.width + x) * 3 + c] =
                    in.rgb[(std::size_t(y) * in.width + in.width - 1 - x) * 3 + c];
    return out;
}

}  // namespace

TEST(LanczosResample, ConstantStaysConstantAndThreadsAgree) {
    // Every output pixel must equal the flat input exactly, on a shrink in x (30 to 11) and an
    // enlargement in y (20 to 45). The 255 channel would overflow without clamping.
    RgbImage flat{30, 20, {}};
    for (int i = 0; i < 30 * 20; ++i)
        flat.rgb.insert(flat.rgb.end(), {7, 128, 255});
    const AxisTaps x = PlanLanczosAxis(0, 11, 30 / 11.0, 0.0, 30);
    const AxisTaps y = PlanLanczosAxis(0, 45, 20 / 45.0, 0.0, 20);
    const RgbImage out = ResampleLanczos(flat, x, y);
    ASSERT_EQ(out.width, 11);
    ASSERT_EQ(out.height, 45);
    for (std::size_t i = 0; i < out.rgb.size(); i += 3) {
        ASSERT_EQ(out.rgb[i], 7);
        ASSERT_EQ(out.rgb[i + 1], 128);
        ASSERT_EQ(out.rgb[i + 2], 255);  // overshoot is clamped
    }
    const RgbImage ramp = Ramp(40, 33);
    const AxisTaps rx = PlanLanczosAxis(2, 13, 2.3, 0.0, 40);
    const AxisTaps ry = PlanLanczosAxis(1, 17, 1.7, 0.0, 33);
    // The last argument changes only how the work is split: 1, 2 and 5 must give byte-identical
    // results.
    EXPECT_EQ(ResampleLanczos(ramp, rx, ry, 1).rgb, ResampleLanczos(ramp, rx, ry, 2).rgb);
    EXPECT_EQ(ResampleLanczos(ramp, rx, ry, 1).rgb, ResampleLanczos(ramp, rx, ry, 5).rgb);
}

TEST(LanczosResample, MirroredTapsOnAMirroredSourceGiveTheMirroredResult) {
    const RgbImage ramp = Ramp(41, 9);
    const AxisTaps x = PlanLanczosAxis(3, 12, 2.2, 0.3, 41);
    const AxisTaps y = PlanLanczosAxis(0, 9, 1.0, 0.0, 9);
    const RgbImage direct = ResampleLanczos(ramp, x, y);
    // MirrorTaps(x, 41) turns the plan for a 41-pixel axis into its mirror image. Resampling the
    // mirrored ramp and mirroring back must match the direct result within 1, with at most 1 value
    // in 50 differing.
    const RgbImage viaMirror = MirrorX(ResampleLanczos(MirrorX(ramp), MirrorTaps(x, 41), y));
    // The sums run the other way round: a value may round the other way.
    ASSERT_EQ(viaMirror.rgb.size(), direct.rgb.size());
    int differences = 0;
    for (std::size_t i = 0; i < direct.rgb.size(); ++i) {
        EXPECT_NEAR(viaMirror.rgb[i], direct.rgb[i], 1) << i;
        differences += viaMirror.rgb[i] != direct.rgb[i];
    }
    EXPECT_LE(differences, int(direct.rgb.size()) / 50);
    // A region: taps shifted to its origin read the same pixels.
    AxisTaps shifted = x;
    // ShiftTaps moves the plan so that column x.first becomes 0. The region holds only columns
    // first..last of each row, and must give the same bytes as the whole ramp.
    ShiftTaps(shifted, x.first);
    RgbImage region{x.last - x.first + 1, 9, {}};
    for (int row = 0; row < 9; ++row)
        region.rgb.insert(region.rgb.end(), ramp.rgb.begin() + (row * 41 + x.first) * 3,
                          ramp.rgb.begin() + (row * 41 + x.last + 1) * 3);
    EXPECT_EQ(ResampleLanczos(region, shifted, y).rgb, direct.rgb);
}

// Layout: SOI at 0, SOS at 2, and length 8 at 4..5 covering itself and bytes 6..11. Entropy data
// follows from 12, with FF 00 at 13, FF D0 at 16 and EOI at 19. The cuts fall before the restart,
// after it, just before EOI, and inside the scan header.
TEST(JpegFileReachesEnd, TellsAWholeFileFromACutOne) {
    // SOI, a scan header of length 8 (no components: only its length is
    // read), entropy data with a stuffed FF 00 and a restart, then EOI.
    const std::vector<std::uint8_t> whole = {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x08, 1,
                                             2,    3,    4,    5,    6,    0x12, 0xFF,
                                             0x00, 0x34, 0xFF, 0xD0, 0x56, 0xFF, 0xD9};
    EXPECT_TRUE(imaging::JpegFileReachesEnd(whole.data(), whole.size()));
    // Trailing bytes after the end marker are fine.
    std::vector<std::uint8_t> trailing = whole;
    trailing.insert(trailing.end(), {0x00, 0x11, 0x22});
    EXPECT_TRUE(imaging::JpegFileReachesEnd(trailing.data(), trailing.size()));
    // Cut inside the entropy data, or before any scan: not whole.
    for (std::size_t cut : {std::size_t(16), std::size_t(18), std::size_t(19), std::size_t(5)})
        EXPECT_FALSE(imaging::JpegFileReachesEnd(whole.data(), cut)) << "cut at " << cut;
    EXPECT_FALSE(imaging::JpegFileReachesEnd(whole.data(), 0));
}
