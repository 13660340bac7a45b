#include "imaging/orientation_axes.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

namespace imaging {

OrientationAxes AxesOf(int orientation) {
    switch (orientation) {
        case 2:  // mirrored left to right
            return {false, true, false};
        case 3:  // turned half round
            return {false, true, true};
        case 4:  // mirrored top to bottom
            return {false, false, true};
        case 5:  // transposed: stored rows are upright columns
            return {true, false, false};
        case 6:  // stored top row is the upright right column
            return {true, false, true};
        case 7:  // transverse
            return {true, true, true};
        case 8:  // stored top row is the upright left column
            return {true, true, false};
        default:
            return {};
    }
}

RgbImage ToUpright(const RgbImage& stored, int orientation) {
    const OrientationAxes axes = AxesOf(orientation);
    if (axes == OrientationAxes{})
        return stored;
    RgbImage upright;
    upright.width = axes.swap ? stored.height : stored.width;
    upright.height = axes.swap ? stored.width : stored.height;
    upright.rgb.resize(stored.rgb.size());
    // Along an upright row the stored pixel moves by a fixed step: one pixel
    // (turned or mirrored) or one row (swapped). Tiles keep a swap's column
    // walk inside the cache.
    const std::ptrdiff_t pixel = 3, row = std::ptrdiff_t(stored.width) * 3;
    const std::ptrdiff_t stepX =
        axes.swap ? (axes.flipStoredY ? -row : row) : (axes.flipStoredX ? -pixel : pixel);
    const std::ptrdiff_t stepY =
        axes.swap ? (axes.flipStoredX ? -pixel : pixel) : (axes.flipStoredY ? -row : row);
    const std::ptrdiff_t origin = (axes.flipStoredX ? stored.width - 1 : 0) * pixel +
                                  (axes.flipStoredY ? std::ptrdiff_t(stored.height) - 1 : 0) * row;
    constexpr int kTile = 32;
    const std::uint8_t* in = stored.rgb.data();
    for (int ty = 0; ty < upright.height; ty += kTile) {
        const int yEnd = std::min(ty + kTile, upright.height);
        for (int tx = 0; tx < upright.width; tx += kTile) {
            const int xEnd = std::min(tx + kTile, upright.width);
            for (int y = ty; y < yEnd; ++y) {
                std::uint8_t* out = upright.rgb.data() + (std::size_t(y) * upright.width + tx) * 3;
                const std::uint8_t* from = in + origin + y * stepY + tx * stepX;
                for (int x = tx; x < xEnd; ++x, out += 3, from += stepX) {
                    out[0] = from[0];
                    out[1] = from[1];
                    out[2] = from[2];
                }
            }
        }
    }
    return upright;
}

RgbImage ToUpright(RgbImage&& stored, int orientation) {
    if (AxesOf(orientation) == OrientationAxes{})
        return std::move(stored);
    return ToUpright(static_cast<const RgbImage&>(stored), orientation);
}

void PlaceUprightRow(const std::uint8_t* row, int storedWidth, int storedHeight, int b,
                     const OrientationAxes& axes, RgbImage& upright) {
    // The stored (a, b) lands at upright (x, y) with (x, y) = swap ? (b', a')
    // : (a', b'), a' and b' mirrored as the axes say.
    const int mirroredB = axes.flipStoredY ? storedHeight - 1 - b : b;
    if (!axes.swap) {
        std::uint8_t* out = upright.rgb.data() + std::size_t(mirroredB) * upright.width * 3;
        if (!axes.flipStoredX) {
            std::memcpy(out, row, std::size_t(storedWidth) * 3);
            return;
        }
        for (int a = 0; a < storedWidth; ++a)
            std::memcpy(out + std::size_t(storedWidth - 1 - a) * 3, row + std::size_t(a) * 3, 3);
        return;
    }
    // One upright column: x = b', y = a'.
    const std::ptrdiff_t step = std::ptrdiff_t(upright.width) * 3;
    std::uint8_t* out = upright.rgb.data() + std::size_t(mirroredB) * 3;
    if (axes.flipStoredX) {
        out += std::ptrdiff_t(storedWidth - 1) * step;
        for (int a = 0; a < storedWidth; ++a, out -= step)
            std::memcpy(out, row + std::size_t(a) * 3, 3);
    } else {
        for (int a = 0; a < storedWidth; ++a, out += step)
            std::memcpy(out, row + std::size_t(a) * 3, 3);
    }
}

}  // namespace imaging
