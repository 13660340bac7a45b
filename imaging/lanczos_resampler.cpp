/*
 * Builds Lanczos-3 weight tables per axis and resamples an RGB picture held in memory with them.
 * PlanLanczosAxis turns each output pixel's centre into a kernel whose weights are clamped to the
 * source and normalised, then pads every kernel to one width. ShiftTaps and MirrorTaps rewrite
 * such a table for a cropped or reversed source. ResampleLanczos splits the output rows into
 * bands, one per thread, and each band runs ResampleRows, which hands the source rows its y taps
 * need to ResampleLanczosRow.
 */
#include "imaging/lanczos_resampler.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <thread>

#include "imaging/lanczos_row.h"

namespace imaging {

namespace {

constexpr double kLobes = 3.0;

// The windowed sinc, sin(pi t)/(pi t) times sin(pi t/3)/(pi t/3), as one fraction; t = 0 is taken
// apart because that fraction is 0/0 there.
double Lanczos3(double t) {
    if (t == 0.0)
        return 1.0;
    if (std::abs(t) >= kLobes)
        return 0.0;
    const double pt = std::numbers::pi * t;
    return kLobes * std::sin(pt) * std::sin(pt / kLobes) / (pt * pt);
}

// Output rows y0 .. y1 - 1 of a whole source held in memory.
void ResampleRows(const RgbImage& source, const AxisTaps& x, const AxisTaps& y, int y0, int y1,
                  RgbImage& out) {
    const std::size_t rowValues = std::size_t(source.width) * 3;
    LanczosRowScratch scratch(source.width);
    std::vector<const std::uint8_t*> rows(std::max(y.width, 1));
    for (int oy = y0; oy < y1; ++oy) {
        for (int k = 0; k < y.width; ++k)
            rows[k] = source.rgb.data() + std::size_t(y.start[oy] + k) * rowValues;
        ResampleLanczosRow(rows.data(), source.width, x, y, oy, scratch,
                           out.rgb.data() + std::size_t(oy) * out.width * 3);
    }
}

std::atomic<int> resampleThreads{2};

}  // namespace

void SetResampleThreads(int threads) {
    resampleThreads = std::max(1, threads);
}

int ResampleThreads() {
    return resampleThreads;
}

AxisTaps PlanLanczosAxis(int outFirst, int outCount, double scale, double offset, int sourceSize) {
    AxisTaps taps;
    if (outCount <= 0 || sourceSize <= 0 || !(scale > 0))
        return taps;
    // When shrinking by 2, the support grows from 3 to 6 source pixels and distances are halved,
    // so every source pixel under an output pixel counts; when enlarging, the kernel stays at 3.
    const double stretch = std::max(scale, 1.0);
    const double support = kLobes * stretch;
    std::vector<int> lows(outCount);
    std::vector<std::vector<double>> kernels(outCount);
    for (int i = 0; i < outCount; ++i) {
        // For example, with scale 2 and offset 0, output 0 has centre 0.5, so j runs from
        // ceil(-5.5) = -5 to floor(6.5) = 6.
        const double centre = (outFirst + i + 0.5) * scale - 0.5 + offset;
        const int from = int(std::ceil(centre - support));
        const int to = int(std::floor(centre + support));
        const int low = std::clamp(from, 0, sourceSize - 1);
        const int high = std::clamp(to, 0, sourceSize - 1);
        std::vector<double>& kernel = kernels[i];
        kernel.assign(high - low + 1, 0.0);
        double sum = 0;
        for (int j = from; j <= to; ++j) {
            const double w = Lanczos3((j - centre) / stretch);
            // Taps before 0 or past the end add onto the edge pixel's weight, so the edge pixel
            // repeats.
            kernel[std::clamp(j, 0, sourceSize - 1) - low] += w;
            sum += w;
        }
        if (sum == 0.0) {  // cannot happen for a centre inside the source; be safe
            std::fill(kernel.begin(), kernel.end(), 0.0);
            kernel[std::clamp(int(std::lround(centre)), low, high) - low] = 1.0;
            sum = 1.0;
        }
        for (double& w : kernel)
            w /= sum;
        lows[i] = low;
        taps.width = std::max(taps.width, int(kernel.size()));
    }
    // One tap count for every output keeps the inner loops simple; short
    // kernels are padded with zero weights.
    taps.start.resize(outCount);
    taps.weights.assign(std::size_t(outCount) * taps.width, 0.0f);
    taps.first = sourceSize;
    taps.last = -1;
    for (int i = 0; i < outCount; ++i) {
        // Near the far edge, start moves back so that all width taps stay inside the source; this
        // needs width <= sourceSize, which holds because no kernel is longer than the source. The
        // kernel's weights then sit lows[i] - start places in, with zeros before them.
        const int start = std::clamp(lows[i], 0, sourceSize - taps.width);
        taps.start[i] = start;
        float* w = taps.weights.data() + std::size_t(i) * taps.width + (lows[i] - start);
        for (std::size_t k = 0; k < kernels[i].size(); ++k)
            w[k] = float(kernels[i][k]);
        taps.first = std::min(taps.first, start);
        taps.last = std::max(taps.last, start + taps.width - 1);
    }
    return taps;
}

void ShiftTaps(AxisTaps& taps, int origin) {
    for (int& start : taps.start)
        start -= origin;
    taps.first -= origin;
    taps.last -= origin;
}

AxisTaps MirrorTaps(const AxisTaps& taps, int sourceSize) {
    AxisTaps mirrored;
    mirrored.width = taps.width;
    const std::size_t n = taps.start.size();
    mirrored.start.resize(n);
    mirrored.weights.resize(taps.weights.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t from = n - 1 - i;
        // Mirrored output i is original output n-1-i; its window [start, start+width) maps to
        // [sourceSize-start-width, sourceSize-start), and its weights are reversed.
        mirrored.start[i] = sourceSize - taps.start[from] - taps.width;
        std::reverse_copy(taps.weights.begin() + from * taps.width,
                          taps.weights.begin() + (from + 1) * taps.width,
                          mirrored.weights.begin() + i * taps.width);
    }
    mirrored.first = sourceSize - 1 - taps.last;
    mirrored.last = sourceSize - 1 - taps.first;
    return mirrored;
}

RgbImage ResampleLanczos(const RgbImage& source, const AxisTaps& x, const AxisTaps& y,
                         int threads) {
    RgbImage out;
    out.width = int(x.start.size());
    out.height = int(y.start.size());
    out.rgb.resize(std::size_t(out.width) * out.height * 3);
    if (out.width == 0 || out.height == 0)
        return out;
    // There are never more threads than output rows, so every band holds at least one row.
    threads = std::clamp(threads, 1, out.height);
    std::vector<std::thread> helpers;
    // Thread t makes rows height*t/threads up to height*(t+1)/threads. For example, 10 rows on 3
    // threads give bands 0..2, 3..5 and 6..9, and the first band runs on the calling thread.
    for (int t = 1; t < threads; ++t)
        helpers.emplace_back([&, t] {
            ResampleRows(source, x, y, out.height * t / threads, out.height * (t + 1) / threads,
                         out);
        });
    ResampleRows(source, x, y, 0, out.height / threads, out);
    for (std::thread& helper : helpers)
        helper.join();
    return out;
}

}  // namespace imaging
