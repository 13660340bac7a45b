#include "imaging/cut_short.h"

#include <cstring>

#include <optional>

namespace imaging {

namespace {

// A classic TIFF or a BigTIFF, read in its own byte order, every read
// checked against the end of the bytes.
class TiffReader {
  public:
    TiffReader(const std::uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

    std::optional<std::uint64_t> Unsigned(std::uint64_t at, int length) const {
        if (at > size_ || std::uint64_t(length) > size_ - at)
            return std::nullopt;
        std::uint64_t v = 0;
        for (int i = 0; i < length; ++i) {
            const std::uint64_t byte = bytes_[at + std::uint64_t(little_ ? i : length - 1 - i)];
            v |= byte << (8 * i);
        }
        return v;
    }

    bool little_ = true;

  private:
    const std::uint8_t* bytes_;
    std::size_t size_;
};

constexpr std::uint16_t kStripOffsets = 273, kStripByteCounts = 279;
constexpr std::uint16_t kTileOffsets = 324, kTileByteCounts = 325;

// Bytes a value of a TIFF field type takes: SHORT, LONG, LONG8 (the types
// offsets and byte counts may have); 0 for any other.
int TypeLength(std::uint64_t type) {
    return type == 3 ? 2 : type == 4 ? 4 : type == 16 ? 8 : 0;
}

struct Field {
    std::uint64_t count = 0;
    int length = 0;            // of one value
    std::uint64_t values = 0;  // where the values start
};

}  // namespace

bool TiffDataInsideFile(const std::uint8_t* bytes, std::size_t size) {
    if (size < 8 || !((bytes[0] == 'I' && bytes[1] == 'I') || (bytes[0] == 'M' && bytes[1] == 'M')))
        return true;
    TiffReader tiff(bytes, size);
    tiff.little_ = bytes[0] == 'I';
    const auto magic = tiff.Unsigned(2, 2);
    const bool big = magic == 43u;
    if (!big && magic != 42u)
        return true;
    const int offsetLength = big ? 8 : 4;
    const auto ifd = tiff.Unsigned(big ? 8 : 4, offsetLength);
    const auto entries = ifd ? tiff.Unsigned(*ifd, big ? 8 : 2) : std::nullopt;
    if (!entries)
        return true;  // the directory is missing: libvips reports it
    const std::uint64_t entryLength = big ? 20 : 12;
    const std::uint64_t first = *ifd + (big ? 8 : 2);
    Field offsets, counts;
    for (std::uint64_t i = 0; i < *entries; ++i) {
        const std::uint64_t at = first + i * entryLength;
        const auto tag = tiff.Unsigned(at, 2);
        const auto type = tiff.Unsigned(at + 2, 2);
        const auto count = tiff.Unsigned(at + 4, offsetLength);
        if (!tag || !type || !count)
            return true;  // a directory cut short: libvips reports it
        Field field{*count, TypeLength(*type), at + 4 + std::uint64_t(offsetLength)};
        // Values longer than the entry's value field lie elsewhere.
        if (field.length == 0 || field.count > size / std::uint64_t(field.length))
            continue;
        if (field.count * std::uint64_t(field.length) > std::uint64_t(offsetLength)) {
            const auto away = tiff.Unsigned(field.values, offsetLength);
            if (!away)
                continue;
            field.values = *away;
        }
        if (*tag == kStripOffsets || *tag == kTileOffsets)
            offsets = field;
        else if (*tag == kStripByteCounts || *tag == kTileByteCounts)
            counts = field;
    }
    if (offsets.length == 0 || counts.length == 0 || offsets.count != counts.count)
        return true;
    for (std::uint64_t i = 0; i < offsets.count; ++i) {
        const auto start = tiff.Unsigned(offsets.values + i * offsets.length, offsets.length);
        const auto length = tiff.Unsigned(counts.values + i * counts.length, counts.length);
        if (!start || !length)
            return false;  // the offsets or counts themselves are cut off
        if (*start > size || *length > size - *start)
            return false;
    }
    return true;
}

bool PngChunksInsideFile(const std::uint8_t* bytes, std::size_t size) {
    if (size < 8 || std::memcmp(bytes, "\x89PNG\r\n\x1a\n", 8) != 0)
        return true;
    std::size_t at = 8;
    while (size - at >= 8) {
        const std::uint32_t length = std::uint32_t(bytes[at]) << 24 |
                                     std::uint32_t(bytes[at + 1]) << 16 |
                                     std::uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
        // Its data and CRC past the end (a length past 2^31 is damage
        // libvips reports itself).
        if (length > 0x7FFFFFFFu)
            return true;
        if (std::uint64_t(length) + 12 > size - at)
            return false;
        if (std::memcmp(bytes + at + 4, "IEND", 4) == 0)
            return true;
        at += 12 + std::size_t(length);
    }
    return at == size;  // a chunk's header cut in two is a cut too
}

}  // namespace imaging
