#pragma once

#include <cstdint>

namespace imaging {

struct PixelSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
    bool operator==(const PixelSize&) const = default;
};

struct PlacedRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PlacedRect&) const = default;
};

// percent / 100 of a natural size, each side to the nearest pixel (halves to even).
PixelSize PercentOf(int naturalWidth, int naturalHeight, int percent);

// Where a picture of iw x ih lands on a canvas of width x height. fit == 0
// stretches it over the whole canvas; any other value keeps its proportions
// and centres it. With fit on, noEnlarge == -1 (exactly: True) keeps a
// picture smaller than the canvas in both directions at its own size.
PlacedRect PlaceOnCanvas(int iw, int ih, int width, int height, std::int16_t fit,
                         std::int16_t noEnlarge);

}  // namespace imaging
