#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace imaging {

// The rows of a PNG stored in order with 8-bit RGB or RGBA samples (3 or 4
// channels, no interlace), inflated with zlib and unfiltered with SSE2
// (libspng, as Debian builds it, unfilters a byte at a time: about 90 ms of
// a 2268x1512 RGBA photo's 220). The header and the chunks before the
// picture data are left to libspng; this reads only the IDAT chunks.
//
// `row(y, pixels)` gets each row in order, `width * channels` bytes, valid
// until the next call. False, with no promise about how many rows were
// given, when the data is damaged: a chunk running past the end, an IDAT
// chunk with a wrong CRC or apart from the others, no IEND, an unknown
// filter, a zlib stream that is damaged, fails its checksum, ends early or
// holds more than the rows.
bool ReadPngRows(std::span<const std::uint8_t> png, int width, int height, int channels,
                 const std::function<void(int y, const std::uint8_t* pixels)>& row);

// One row unfiltered in place (`channels` bytes a pixel, `bytes` bytes),
// `previous` the row above unfiltered (all zero for the first). False for a
// filter type PNG does not have. For the tests, which hold it against a
// byte-at-a-time reference.
bool UnfilterPngRow(int filter, std::uint8_t* row, const std::uint8_t* previous, std::size_t bytes,
                    int channels);

}  // namespace imaging
