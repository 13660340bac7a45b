#pragma once

#include <cstdint>

#include "imaging/rgb_image.h"

namespace imaging {

// How an EXIF orientation maps the upright picture onto the stored one: the
// upright (x, y) is the stored (a, b) with (a, b) = swap ? (y, x) : (x, y),
// then a mirrored when flipStoredX, b mirrored when flipStoredY.
struct OrientationAxes {
    bool swap = false;
    bool flipStoredX = false;
    bool flipStoredY = false;
    bool operator==(const OrientationAxes&) const = default;
};

// Orientations outside 1..8 act as 1.
OrientationAxes AxesOf(int orientation);

// Whether the upright x axis runs against the stored axis it comes from.
inline bool UprightXFlipped(const OrientationAxes& axes) {
    return axes.swap ? axes.flipStoredY : axes.flipStoredX;
}
inline bool UprightYFlipped(const OrientationAxes& axes) {
    return axes.swap ? axes.flipStoredX : axes.flipStoredY;
}

// The stored picture turned and mirrored the way the user sees it.
RgbImage ToUpright(const RgbImage& stored, int orientation);
// The same, taking over `stored` when it is upright already (no copy).
RgbImage ToUpright(RgbImage&& stored, int orientation);

// Row b of a storedWidth x storedHeight stored picture (storedWidth RGB
// pixels at `row`) put where ToUpright puts it in `upright`, which is
// already sized for the upright picture: one row, or one column when the
// axes swap. Lets a picture made row by row come out upright without a
// second copy.
void PlaceUprightRow(const std::uint8_t* row, int storedWidth, int storedHeight, int b,
                     const OrientationAxes& axes, RgbImage& upright);

}  // namespace imaging
