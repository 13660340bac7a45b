#pragma once

#include <optional>

#include "imaging/lanczos_resampler.h"
#include "imaging/rgb_image.h"

namespace imaging {

// From this many wallpaper pixels on, a second resampling thread pays for its
// start (ResampleThreads() caps how many are used).
inline constexpr long long kTwoThreadPixels = 150'000;

// How many threads resampling a width x height wallpaper should use.
int CoverThreads(int width, int height);

// The width x height wallpaper of a whole decoded picture: `stored` as the
// file holds it, shown turned by the EXIF `orientation` (1..8; others act as
// 1), stretched to the scaled size of PlanCoverCrop(upright width, upright
// height, width, height) with Lanczos-3 and the window kept. The picture is
// resampled as stored and only the result turned. Empty when there is no
// cover geometry (a side below one pixel, a scaled side above the limit).
std::optional<RgbImage> CoverFromPicture(const RgbImage& stored, int orientation, int width,
                                         int height);

// CoverFromPicture in two steps, for a decoder that keeps only the part of
// the stored picture the wallpaper reads: the taps along the stored axes
// (x along its rows, y along its columns), whose first..last are that part.
struct CoverPlan {
    AxisTaps x;
    AxisTaps y;
    int orientation = 1;
    int width = 0;  // the wallpaper's size
    int height = 0;
};

// Empty when there is no cover geometry (as CoverFromPicture).
std::optional<CoverPlan> PlanCover(int storedWidth, int storedHeight, int orientation, int width,
                                   int height);

// The wallpaper from `part`: the stored picture's columns plan.x.first ..
// plan.x.last of its rows plan.y.first .. plan.y.last.
RgbImage CoverFromPart(const RgbImage& part, const CoverPlan& plan);

}  // namespace imaging
