/*
 * Reads the EXIF orientation from an APP1 payload: after the six-byte Exif header comes TIFF data
 * whose first four bytes give the byte order, and TiffReader then reads the first IFD's entry
 * count and walks its 12-byte entries for tag 0x0112. Every read is bounds-checked, and any
 * failure or bad value gives 1.
 */
#include "imaging/jpeg/exif_orientation.h"

#include <cstring>

namespace imaging {

namespace {

constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kShortType = 3;
constexpr std::size_t kExifHeader = 6;  // "Exif\0\0"
constexpr std::size_t kEntrySize = 12;

// TIFF data in either byte order, every read checked against its end.
class TiffReader {
  public:
    TiffReader(const std::uint8_t* data, std::size_t size, bool bigEndian)
        : data_(data), size_(size), bigEndian_(bigEndian) {}

    bool U16(std::size_t at, std::uint16_t& value) const {
        // Compared as a subtraction so at + 2 cannot wrap; an offset at or one before the end
        // fails.
        if (at > size_ || size_ - at < 2)
            return false;
        const std::uint8_t* p = data_ + at;
        value = bigEndian_ ? std::uint16_t(p[0] << 8 | p[1]) : std::uint16_t(p[1] << 8 | p[0]);
        return true;
    }

    bool U32(std::size_t at, std::uint32_t& value) const {
        std::uint16_t a = 0, b = 0;
        if (!U16(at, a) || !U16(at + 2, b))
            return false;
        // The value is two 16-bit halves; little-endian stores the low half first, so bytes 01 00
        // 00 00 read as 1.
        value = bigEndian_ ? std::uint32_t(a) << 16 | b : std::uint32_t(b) << 16 | a;
        return true;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    bool bigEndian_;
};

}  // namespace

int ExifOrientation(const std::uint8_t* payload, std::size_t size) {
    // Needs the 8-byte TIFF header (byte order, magic, IFD offset) after the Exif one before any
    // memcmp reads them.
    if (payload == nullptr || size < kExifHeader + 8 ||
        std::memcmp(payload, "Exif\0\0", kExifHeader) != 0)
        return 1;
    const std::uint8_t* tiff = payload + kExifHeader;
    const std::size_t tiffSize = size - kExifHeader;
    bool bigEndian = false;
    if (std::memcmp(tiff, "II*\0", 4) == 0)
        bigEndian = false;
    else if (std::memcmp(tiff, "MM\0*", 4) == 0)
        bigEndian = true;
    else
        return 1;
    const TiffReader reader(tiff, tiffSize, bigEndian);
    std::uint32_t ifd = 0;
    std::uint16_t count = 0;
    if (!reader.U32(4, ifd) || !reader.U16(ifd, count))
        return 1;
    for (std::size_t i = 0; i < count; ++i) {
        // Entries follow the 2-byte count: with the IFD at 8, entry 0 is at 10 and entry 1 at 22.
        const std::size_t entry = std::size_t(ifd) + 2 + i * kEntrySize;
        if (entry > tiffSize || tiffSize - entry < kEntrySize)
            return 1;
        std::uint16_t tag = 0, type = 0, value = 0;
        std::uint32_t n = 0;
        if (!reader.U16(entry, tag) || !reader.U16(entry + 2, type) || !reader.U32(entry + 4, n) ||
            !reader.U16(entry + 8, value))
            return 1;
        if (tag != kOrientationTag)
            continue;
        // One SHORT, held in the entry itself.
        if (type != kShortType || n != 1 || value < 1 || value > 8)
            return 1;
        return value;
    }
    return 1;
}

}  // namespace imaging
