#pragma once

#include <cstdint>
#include <vector>

namespace imaging {

// Packed 8-bit RGB rows, no padding: the pixel (x, y) starts at (y * width + x) * 3.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // width * height * 3
};

}  // namespace imaging
