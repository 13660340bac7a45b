#include "imaging/cover_from_picture.h"

#include "imaging/cover_crop.h"
#include "imaging/lanczos_resampler.h"
#include "imaging/orientation_axes.h"

namespace imaging {

int CoverThreads(int width, int height) {
    return (long long)width * height >= kTwoThreadPixels ? ResampleThreads() : 1;
}

std::optional<RgbImage> CoverFromPicture(const RgbImage& stored, int orientation, int width,
                                         int height) {
    const OrientationAxes axes = AxesOf(orientation);
    const int uprightWidth = axes.swap ? stored.height : stored.width;
    const int uprightHeight = axes.swap ? stored.width : stored.height;
    const auto plan = PlanCoverCrop(uprightWidth, uprightHeight, width, height);
    if (!plan)
        return std::nullopt;
    const AxisTaps x = PlanLanczosAxis(plan->left, width, double(uprightWidth) / plan->scaledWidth,
                                       0, uprightWidth);
    const AxisTaps y = PlanLanczosAxis(
        plan->top, height, double(uprightHeight) / plan->scaledHeight, 0, uprightHeight);
    AxisTaps storedX = axes.swap ? y : x;
    AxisTaps storedY = axes.swap ? x : y;
    if (axes.flipStoredX)
        storedX = MirrorTaps(storedX, stored.width);
    if (axes.flipStoredY)
        storedY = MirrorTaps(storedY, stored.height);
    return ToUpright(ResampleLanczos(stored, storedX, storedY, CoverThreads(width, height)),
                     orientation);
}

}  // namespace imaging
