#pragma once

#include <algorithm>
#include <cstdint>

namespace imaging {

// Pictures above this many pixels are refused before any decoding: they are
// almost surely hostile or broken, and decoding one would take gigabytes.
inline constexpr std::int64_t kMaxPixels = 300'000'000;

// Whether width x height pixels stay within kMaxPixels (sides taken as given).
[[nodiscard]] constexpr bool WithinPixelLimit(std::int64_t width, std::int64_t height) {
    return width <= kMaxPixels / std::max<std::int64_t>(height, 1);
}

// Throws ImagingError (the header is damaged, or the picture is too large)
// unless a picture of width x height may be decoded.
void CheckPixelCount(std::int64_t width, std::int64_t height);

}  // namespace imaging
