/*
 * Makes a cover wallpaper by resampling the stored pixels and turning only the result. PlanCover
 * works out the crop in upright coordinates and turns it into Lanczos taps along the stored axes.
 * CoverFromPicture resamples a whole picture with those taps, and CoverFromPart does the same for
 * a part holding just the tapped rows and columns.
 */
#include "imaging/cover_from_picture.h"

#include "imaging/cover_crop.h"
#include "imaging/lanczos_resampler.h"
#include "imaging/orientation_axes.h"

namespace imaging {

int CoverThreads(int width, int height) {
    return (long long)width * height >= kTwoThreadPixels ? ResampleThreads() : 1;
}

std::optional<CoverPlan> PlanCover(int storedWidth, int storedHeight, int orientation, int width,
                                   int height) {
    const OrientationAxes axes = AxesOf(orientation);
    const int uprightWidth = axes.swap ? storedHeight : storedWidth;
    const int uprightHeight = axes.swap ? storedWidth : storedHeight;
    const auto plan = PlanCoverCrop(uprightWidth, uprightHeight, width, height);
    if (!plan)
        return std::nullopt;
    const AxisTaps x = PlanLanczosAxis(plan->left, width, double(uprightWidth) / plan->scaledWidth,
                                       0, uprightWidth);
    const AxisTaps y = PlanLanczosAxis(
        plan->top, height, double(uprightHeight) / plan->scaledHeight, 0, uprightHeight);
    CoverPlan cover;
    // When the axes swap, the upright horizontal taps run down the stored columns, so x and y
    // trade places.
    cover.x = axes.swap ? y : x;
    cover.y = axes.swap ? x : y;
    // Mirroring comes after the swap and uses the stored sizes, because the flips are of the
    // stored axes.
    if (axes.flipStoredX)
        cover.x = MirrorTaps(cover.x, storedWidth);
    if (axes.flipStoredY)
        cover.y = MirrorTaps(cover.y, storedHeight);
    cover.orientation = orientation;
    cover.width = width;
    cover.height = height;
    return cover;
}

RgbImage CoverFromPart(const RgbImage& part, const CoverPlan& plan) {
    AxisTaps x = plan.x;
    AxisTaps y = plan.y;
    ShiftTaps(x, x.first);
    ShiftTaps(y, y.first);
    return ToUpright(ResampleLanczos(part, x, y, CoverThreads(plan.width, plan.height)),
                     plan.orientation);
}

std::optional<RgbImage> CoverFromPicture(const RgbImage& stored, int orientation, int width,
                                         int height) {
    const auto plan = PlanCover(stored.width, stored.height, orientation, width, height);
    if (!plan)
        return std::nullopt;
    return ToUpright(ResampleLanczos(stored, plan->x, plan->y, CoverThreads(width, height)),
                     orientation);
}

}  // namespace imaging
