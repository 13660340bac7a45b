#pragma once

#include <cstddef>
#include <cstdint>

namespace imaging {

// The EXIF orientation (1..8) in the payload of a JPEG APP1 marker (the bytes
// after the length, starting "Exif\0\0"). Anything else, or any malformed
// or out-of-range value, is 1: the picture is shown as stored.
int ExifOrientation(const std::uint8_t* payload, std::size_t size);

}  // namespace imaging
