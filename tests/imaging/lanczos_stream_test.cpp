/*
 * Checks that the row-by-row resampler matches the whole-picture resampler byte for byte. Each
 * test plans x and y taps with PlanLanczosAxis and builds the reference with ResampleLanczos on
 * one thread. It then runs a StreamedLanczos at one and two threads, feeding rows in increasing
 * order through Row then Written and collecting the result with Finish. Further tests check that
 * the output is turned upright for each orientation 1 to 8 as ToUpright turns a finished picture,
 * that the ring holds only about the rows the y taps span, and that an unfinished stream neither
 * blocks its destructor nor yields a partial picture.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "imaging/lanczos_resampler.h"
#include "imaging/lanczos_stream.h"
#include "imaging/orientation_axes.h"

using namespace imaging;

namespace {

// Every value different, so a row read from the wrong place shows.
RgbImage Noise(int width, int height) {
    RgbImage image{width, height, {}};
    image.rgb.resize(std::size_t(width) * height * 3);
    // A fixed starting state makes every run produce the same picture.
    std::uint32_t state = 12345;
    for (std::uint8_t& v : image.rgb) {
        state = state * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of a power-of-two linear congruential
        // generator repeat with short periods.
        v = std::uint8_t(state >> 24);
    }
    return image;
}

RgbImage Stream(const RgbImage& source, const AxisTaps& x, const AxisTaps& y, int threads,
                int orientation = 1) {
    // Orientation defaults to 1, which the upright test below compares with ToUpright(stored, 1).
    StreamedLanczos stream(source.width, source.height, x, y, threads, orientation);
    // Three bytes a pixel with no padding, so the row offset is r * width * 3.
    const std::size_t rowBytes = std::size_t(source.width) * 3;
    for (int r = 0; r < source.height; ++r) {
        // The row is copied into the slot that Row(r) hands out before Written(r) announces it, so
        // the row is complete when it is reported.
        std::memcpy(stream.Row(r), source.rgb.data() + r * rowBytes, rowBytes);
        stream.Written(r);
    }
    return stream.Finish();
}

}  // namespace

TEST(StreamedLanczos, SameToTheBitAsTheWholePictureResampled) {
    struct Case {
        const char* why;
        int width, height, outWidth, outHeight;
        double offset;
        bool mirrorY;
    };
    // Each case stresses one shape of the ring: far fewer ring rows than source rows, taps
    // overlapping between output rows, several output rows per source row, mirrored taps, a source
    // shorter than the kernel, and a single output row.
    const Case cases[] = {
        {"shrinking far: a ring much shorter than the source", 300, 400, 40, 50, 0.0, false},
        {"shrinking a little: the taps overlap from row to row", 120, 200, 90, 150, 0.3, false},
        {"enlarging: several output rows per source row", 30, 20, 70, 64, 0.0, false},
        {"read upside down (EXIF 3, 4, 5, 8): the mirrored taps", 200, 333, 60, 97, 0.4, true},
        {"a source no taller than the kernel", 50, 5, 20, 2, 0.0, false},
        {"one output row", 64, 64, 16, 1, 0.0, false},
    };
    for (const Case& c : cases) {
        const RgbImage source = Noise(c.width, c.height);
        const AxisTaps x =
            PlanLanczosAxis(0, c.outWidth, double(c.width) / c.outWidth, 0.0, c.width);
        // Not const because the mirror case replaces it. The offset shifts every sample position,
        // so taps start away from whole rows.
        AxisTaps y =
            PlanLanczosAxis(0, c.outHeight, double(c.height) / c.outHeight, c.offset, c.height);
        if (c.mirrorY)
            y = MirrorTaps(y, c.height);
        const RgbImage whole = ResampleLanczos(source, x, y, 1);
        // Two threads hand rows to a worker, and the result must not change by a single byte.
        for (int threads : {1, 2}) {
            const RgbImage streamed = Stream(source, x, y, threads);
            EXPECT_EQ(streamed.width, whole.width) << c.why;
            EXPECT_EQ(streamed.height, whole.height) << c.why;
            EXPECT_TRUE(streamed.rgb == whole.rgb) << c.why << ", threads " << threads;
        }
    }
}

TEST(StreamedLanczos, PutsEveryRowUprightAsToUprightTurnsTheWhole) {
    const RgbImage source = Noise(90, 70);
    const AxisTaps x = PlanLanczosAxis(0, 37, 90 / 37.0, 0.0, 90);
    const AxisTaps y = PlanLanczosAxis(0, 23, 70 / 23.0, 0.0, 70);
    // Resampled without orientation, this is the stored picture that ToUpright turns for each
    // expected result.
    const RgbImage stored = ResampleLanczos(source, x, y, 1);
    // All eight orientation values, including the four that swap width and height.
    for (int orientation = 1; orientation <= 8; ++orientation) {
        const RgbImage expected = ToUpright(stored, orientation);
        for (int threads : {1, 2}) {
            const RgbImage upright = Stream(source, x, y, threads, orientation);
            EXPECT_EQ(upright.width, expected.width) << orientation;
            EXPECT_EQ(upright.height, expected.height) << orientation;
            EXPECT_TRUE(upright.rgb == expected.rgb)
                << "orientation " << orientation << ", threads " << threads;
        }
    }
}

TEST(StreamedLanczos, HoldsOnlyTheRowsTheTapsNeed) {
    // 3000 source rows to 100 output rows is a scale of 30 per output pixel.
    const AxisTaps x = PlanLanczosAxis(0, 100, 30.0, 0.0, 3000);
    const AxisTaps y = PlanLanczosAxis(0, 100, 30.0, 0.0, 3000);
    const StreamedLanczos stream(3000, 3000, x, y, 2);
    // A kernel of about 6 x 30 rows and a little room for the decoder to run ahead.
    EXPECT_LT(stream.ringRows(), 3000 / 10);
    // The ring must at least hold every row that one output row's taps read.
    EXPECT_GE(stream.ringRows(), y.width);
}

TEST(StreamedLanczos, AbandonedByAFailedDecodeEndsWithoutWaiting) {
    const RgbImage source = Noise(64, 80);
    const AxisTaps x = PlanLanczosAxis(0, 16, 4.0, 0.0, 64);
    const AxisTaps y = PlanLanczosAxis(0, 20, 4.0, 0.0, 80);
    for (int threads : {1, 2}) {
        {
            // The decoder gave up after a third of the rows: the worker
            // waiting for the next row must not hold up the destructor.
            StreamedLanczos stream(64, 80, x, y, threads);
            // 27 of 80 rows is about a third of the picture, and the stream is destroyed at the
            // closing brace while still waiting for row 27.
            for (int r = 0; r < 27; ++r) {
                std::memcpy(stream.Row(r), source.rgb.data() + r * 64 * 3, 64 * 3);
                stream.Written(r);
            }
        }
        // Finished with rows missing: no picture rather than a part of one.
        StreamedLanczos stream(64, 80, x, y, threads);
        // Rows are marked written without copying data, since only the 30 rows never written
        // decide the outcome: Finish returns an empty buffer.
        for (int r = 0; r < 50; ++r)
            stream.Written(r);
        EXPECT_EQ(stream.Finish().rgb.size(), 0u) << threads;
    }
}
