#pragma once

#include <cstddef>
#include <cstdint>

namespace imaging {

// Files cut short, told from their bytes before libvips decodes them.

// Whether a TIFF file's first picture (the one shown) has all its pixel
// data inside the file: false when a strip or tile of its first directory
// starts or ends past the last byte, as in a file cut short in transfer.
// libvips, reading such a file on several threads, does not always report
// the missing rows. True for anything this cannot read (not a TIFF, a
// directory past the end, no strip or tile tags): libvips then decides.
bool TiffDataInsideFile(const std::uint8_t* bytes, std::size_t size);

// Whether no chunk of a PNG file runs past its last byte, as the last one
// does in a file cut short in transfer (libvips, reading on several
// threads, does not always report the missing rows). True for anything
// that is not a PNG, and for a file that ends between chunks: libvips then
// decides.
bool PngChunksInsideFile(const std::uint8_t* bytes, std::size_t size);

}  // namespace imaging
