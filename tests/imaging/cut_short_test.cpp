// Files cut short, told from their bytes: each row says why.

#include "imaging/cut_short.h"

#include <gtest/gtest.h>

#include <vector>

using imaging::PngChunksInsideFile;
using imaging::TiffDataInsideFile;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A little-endian classic TIFF: one directory right after the header with
// strip offsets and byte counts (LONG), then two strips of 10 bytes each.
Bytes Tiff() {
    Bytes b = {'I', 'I', 42, 0, 8, 0, 0, 0, 2, 0};
    const auto entry = [&](std::uint16_t tag, std::uint32_t count, std::uint32_t value) {
        const std::uint8_t e[12] = {
            std::uint8_t(tag),   std::uint8_t(tag >> 8),   4, 0, std::uint8_t(count), 0, 0, 0,
            std::uint8_t(value), std::uint8_t(value >> 8), 0, 0};
        b.insert(b.end(), e, e + 12);
    };
    // Directory: 2 + 2 * 12 + 4 bytes from 8, so the value arrays start at 38.
    entry(273, 2, 38);  // StripOffsets at 38 (two LONGs)
    entry(279, 2, 46);  // StripByteCounts at 46
    b.insert(b.end(), {0, 0, 0, 0});
    const std::uint32_t values[4] = {54, 64, 10, 10};
    for (const std::uint32_t v : values)
        b.insert(b.end(), {std::uint8_t(v), 0, 0, 0});
    b.resize(74, 7);  // the strips, 54..63 and 64..73
    return b;
}

Bytes Png() {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto chunk = [&](const char* type, std::uint8_t length) {
        b.insert(b.end(), {0, 0, 0, length});
        b.insert(b.end(), type, type + 4);
        b.resize(b.size() + std::size_t(length) + 4, 0);  // data and CRC
    };
    chunk("IHDR", 13);
    chunk("IDAT", 40);
    chunk("IEND", 0);
    return b;
}

Bytes Cut(Bytes b, std::size_t size) {
    b.resize(size);
    return b;
}

}  // namespace

TEST(CutShort, TiffStripsPastTheEndAreACut) {
    const Bytes tiff = Tiff();
    struct Case {
        const char* why;
        Bytes bytes;
        bool inside;
    };
    const Case cases[] = {
        {"whole", tiff, true},
        {"the last strip cut by a byte", Cut(tiff, 73), false},
        {"the last strip gone", Cut(tiff, 60), false},
        {"the byte counts themselves cut off", Cut(tiff, 48), false},
        {"the directory cut: libvips reports it", Cut(tiff, 20), true},
        {"not a TIFF", Bytes(80, 'x'), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TiffDataInsideFile(c.bytes.data(), c.bytes.size()), c.inside) << c.why;
}

TEST(CutShort, PngChunksPastTheEndAreACut) {
    const Bytes png = Png();
    struct Case {
        const char* why;
        Bytes bytes;
        bool inside;
    };
    const Case cases[] = {
        {"whole", png, true},
        {"cut inside the picture data", Cut(png, 60), false},
        {"cut inside a chunk's header", Cut(png, 8 + 25 + 3), false},
        {"ends between chunks, no IEND: libvips decides", Cut(png, 8 + 25 + 52), true},
        {"not a PNG", Bytes(80, 'x'), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PngChunksInsideFile(c.bytes.data(), c.bytes.size()), c.inside) << c.why;
}
