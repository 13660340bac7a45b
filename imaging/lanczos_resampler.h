#pragma once

#include <vector>

#include "imaging/rgb_image.h"

namespace imaging {

// The Lanczos-3 taps of a run of output pixels along one axis. Output pixel
// i (counted from the first one planned) takes `width` source pixels from
// start[i], weighted by weights[i * width ...]; the weights sum to 1.
struct AxisTaps {
    int width = 0;
    std::vector<int> start;
    std::vector<float> weights;
    int first = 0;  // the smallest source index any output reads
    int last = -1;  // the largest
};

// Taps for outputs outFirst .. outFirst + outCount - 1 of an axis scaled from
// sourceSize pixels, where `scale` source pixels make one output pixel and
// the source is shifted by `offset` source pixels. Pixel centres align:
// output x sits at source (x + 0.5) * scale - 0.5 + offset. When shrinking
// (scale > 1) the kernel is stretched by the scale, so every source pixel
// counts; when enlarging it interpolates. Taps beyond the source repeat its
// edge pixel.
AxisTaps PlanLanczosAxis(int outFirst, int outCount, double scale, double offset, int sourceSize);

// The same taps against a region of the source that starts at `origin`.
void ShiftTaps(AxisTaps& taps, int origin);

// The same taps for the source read backwards (source index i becomes
// sourceSize - 1 - i), in reverse output order: resampling a mirrored source
// with them gives the mirrored result.
AxisTaps MirrorTaps(const AxisTaps& taps, int sourceSize);

// How many threads one resampling may use at most: 2 unless set. A tool
// that makes several pictures at once gives each its share of the cores,
// so that workers and resampling threads together never outnumber them.
void SetResampleThreads(int threads);
int ResampleThreads();

// Resamples `source` (holding at least the source pixels the taps read, with
// its top-left at source index 0 of both axes) to x.start.size() x
// y.start.size() pixels: along y first, then along x, in float, each value
// rounded to the nearest integer (halves to even) and clamped to 0..255.
// `threads` > 1 shares the work among that many threads.
RgbImage ResampleLanczos(const RgbImage& source, const AxisTaps& x, const AxisTaps& y,
                         int threads = 1);

}  // namespace imaging
