#pragma once

#include <cstddef>
#include <cstdint>

namespace imaging {

// Whether the entropy-coded data of a JPEG scan, from some point on, runs
// into a marker before its end. In that data 0xFF is always followed by 0x00
// (a stuffed byte), 0xD0..0xD7 (a restart marker) or 0xFF (fill); anything
// else after 0xFF ends the scan. A file cut inside the scan ends without one.
// This lets a decoder that stops at the last row it needs still tell a
// truncated file from a whole one, without decoding the rest.
bool ScanReachesMarker(const std::uint8_t* data, std::size_t size);

// Whether a whole JPEG file's last scan runs to a marker: false for a file
// cut inside its image data (or with no scan at all). libvips' JPEG loader
// does not always report such a file, so the general path asks first.
bool JpegFileReachesEnd(const std::uint8_t* file, std::size_t size);

}  // namespace imaging
