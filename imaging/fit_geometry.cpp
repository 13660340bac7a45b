/*
 * Turns sizes into whole pixels, rounding halves to even: PercentOf scales a natural size, and
 * PlaceOnCanvas places a picture on a canvas.
 */
#include "imaging/fit_geometry.h"

#include "toolkit/round_half_even.h"

namespace imaging {

using toolkit::RoundHalfEvenToInt;

PixelSize PercentOf(int naturalWidth, int naturalHeight, int percent) {
    const double factor = percent / 100.0;
    return {RoundHalfEvenToInt(factor * naturalWidth), RoundHalfEvenToInt(factor * naturalHeight)};
}

PlacedRect PlaceOnCanvas(int iw, int ih, int width, int height, std::int16_t fit,
                         std::int16_t noEnlarge) {
    // With fit off, or any side zero or negative, the picture covers the whole canvas.
    if (fit == 0 || iw <= 0 || ih <= 0 || width <= 0 || height <= 0)
        return {0, 0, width, height};

    const double s = double(iw) / ih;
    const double t = double(width) / height;
    std::int64_t dw = 0;
    std::int64_t dh = 0;
    // Kept at its own size only when smaller on both sides; equal on one side still scales to fit.
    if (noEnlarge == -1 && iw < width && ih < height) {
        dw = iw;
        dh = ih;
    } else if (t < s) {
        dw = width;
        dh = RoundHalfEvenToInt(width / s);
    } else {
        dw = RoundHalfEvenToInt(height * s);
        dh = height;
    }
    // The margins are whole pixels; only their halving can fall on .5.
    const auto offX = RoundHalfEvenToInt(double(width - dw) / 2.0);
    const auto offY = RoundHalfEvenToInt(double(height - dh) / 2.0);
    return {int(offX), int(offY), int(dw), int(dh)};
}

}  // namespace imaging
