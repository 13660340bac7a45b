// The rows of 8-bit RGB and RGBA PNGs read without libspng: every filter,
// picture data split across chunks, and each kind of damage refused.

#include "imaging/direct/png_rows.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <string>
#include <vector>

using imaging::ReadPngRows;
using imaging::UnfilterPngRow;

namespace {

using Bytes = std::vector<std::uint8_t>;

void Be32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(v >> shift));
}

void Chunk(Bytes& png, const char* type, const Bytes& data) {
    Be32(png, std::uint32_t(data.size()));
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    Be32(png, std::uint32_t(crc32(0, body.data(), uInt(body.size()))));
}

// The byte-at-a-time predictor of each filter, as the PNG format defines
// it (left, up and up-left are 0 outside the picture).
int Predict(int filter, const std::uint8_t* row, const std::uint8_t* previous, std::size_t i,
            int channels) {
    const int a = i >= std::size_t(channels) ? row[i - channels] : 0;
    const int b = previous[i];
    const int c = i >= std::size_t(channels) ? previous[i - channels] : 0;
    switch (filter) {
        case 1:
            return a;
        case 2:
            return b;
        case 3:
            return (a + b) / 2;
        case 4: {
            const int p = a + b - c;
            const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
            return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
        }
        default:
            return 0;
    }
}

Bytes Pixels(int width, int height, int channels, std::uint32_t seed) {
    Bytes pixels(std::size_t(width) * height * channels);
    for (std::uint8_t& v : pixels) {
        seed = seed * 1664525u + 1013904223u;
        // Smooth areas and noise both, so every predictor wins somewhere.
        v = std::uint8_t((seed >> 28) < 8 ? seed >> 24 : (seed >> 24) & 0x0F);
    }
    return pixels;
}

struct Picture {
    int width = 7, height = 5, channels = 4;
    Bytes pixels;
};

// The zlib stream of the rows, row y filtered with filter y % 5 (or the
// given one for every row).
Bytes Compressed(const Picture& p, int only = -1, int extraRows = 0) {
    const std::size_t bytes = std::size_t(p.width) * p.channels;
    Bytes raw;
    const Bytes zero(bytes, 0);
    for (int y = 0; y < p.height + extraRows; ++y) {
        const int yy = y % p.height;
        const std::uint8_t* row = p.pixels.data() + std::size_t(yy) * bytes;
        const std::uint8_t* previous = yy == 0 ? zero.data() : row - bytes;
        const int filter = only >= 0 ? only : y % 5;
        raw.push_back(std::uint8_t(filter));
        for (std::size_t i = 0; i < bytes; ++i)
            raw.push_back(std::uint8_t(row[i] - Predict(filter, row, previous, i, p.channels)));
    }
    uLongf size = compressBound(uLong(raw.size()));
    Bytes z(size);
    compress(z.data(), &size, raw.data(), uLong(raw.size()));
    z.resize(size);
    return z;
}

// A whole PNG: the zlib stream split into IDAT chunks of `split` bytes.
Bytes Png(const Picture& p, const Bytes& z, std::size_t split = 0, bool iend = true) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    Be32(header, std::uint32_t(p.width));
    Be32(header, std::uint32_t(p.height));
    header.insert(header.end(), {8, std::uint8_t(p.channels == 4 ? 6 : 2), 0, 0, 0});
    Chunk(png, "IHDR", header);
    if (split == 0)
        split = z.size();
    for (std::size_t at = 0; at < z.size(); at += split)
        Chunk(png, "IDAT", Bytes(z.begin() + at, z.begin() + std::min(z.size(), at + split)));
    if (iend)
        Chunk(png, "IEND", {});
    return png;
}

// The rows ReadPngRows gives, end to end; empty when it refuses.
Bytes Read(const Bytes& png, const Picture& p) {
    Bytes rows;
    int expected = 0;
    const bool ok =
        ReadPngRows(png, p.width, p.height, p.channels, [&](int y, const std::uint8_t* pixels) {
            EXPECT_EQ(y, expected++);
            rows.insert(rows.end(), pixels, pixels + std::size_t(p.width) * p.channels);
        });
    return ok ? rows : Bytes();
}

}  // namespace

TEST(UnfilterPngRow, EveryFilterAsThePngFormatDefinesIt) {
    for (const int channels : {3, 4})
        for (const int width : {1, 2, 5, 33})
            for (int filter = 0; filter <= 4; ++filter) {
                const std::size_t bytes = std::size_t(width) * channels;
                const Bytes previous = Pixels(width, 1, channels, 11);
                const Bytes filtered = Pixels(width, 1, channels, std::uint32_t(23 + filter));
                // The reference runs in order, each byte from those before.
                Bytes expected = filtered;
                for (std::size_t i = 0; i < bytes; ++i)
                    expected[i] = std::uint8_t(filtered[i] + Predict(filter, expected.data(),
                                                                     previous.data(), i, channels));
                Bytes row = filtered;
                ASSERT_TRUE(UnfilterPngRow(filter, row.data(), previous.data(), bytes, channels));
                EXPECT_EQ(row, expected)
                    << "filter " << filter << ", " << channels << " channels, width " << width;
            }
    Bytes row(6, 0);
    EXPECT_FALSE(UnfilterPngRow(5, row.data(), row.data(), 6, 3)) << "no filter 5 in PNG";
}

TEST(ReadPngRows, GivesThePixelsOfEveryLayout) {
    struct Case {
        const char* why;
        int width, height, channels;
        std::size_t split;  // IDAT chunk size, 0 for one chunk
    };
    const Case cases[] = {
        {"RGBA, every filter in turn", 33, 11, 4, 0},
        {"RGB", 33, 11, 3, 0},
        {"one pixel wide (no left neighbour)", 1, 9, 4, 0},
        {"data split into 5-byte chunks", 17, 10, 3, 5},
        {"a chunk of one byte each", 5, 6, 4, 1},
    };
    for (const Case& c : cases) {
        Picture p{c.width, c.height, c.channels, {}};
        p.pixels = Pixels(c.width, c.height, c.channels, 5);
        EXPECT_EQ(Read(Png(p, Compressed(p), c.split), p), p.pixels) << c.why;
    }
}

TEST(ReadPngRows, RefusesDamagedData) {
    Picture p;
    p.pixels = Pixels(p.width, p.height, p.channels, 3);
    const Bytes z = Compressed(p);
    const Bytes good = Png(p, z, 20);
    ASSERT_EQ(Read(good, p), p.pixels);
    const std::size_t firstIdat = 8 + 25;  // past the signature and IHDR

    Bytes badCrc = good;
    badCrc[firstIdat + 8 + 3] ^= 0x40;  // a byte of the first IDAT's data

    Bytes apart = good;  // an ancillary chunk between two IDAT chunks
    {
        Bytes text;
        Chunk(text, "tEXt", Bytes{'a', 0, 'b'});
        apart.insert(apart.begin() + std::ptrdiff_t(firstIdat + 12 + 20), text.begin(), text.end());
    }
    Bytes badAdler = z;  // zlib's checksum is the stream's last four bytes
    badAdler[badAdler.size() - 1] ^= 1;
    Bytes badFilter = good;
    {
        // The first row's filter byte is the first inflated byte: stored
        // (uncompressed) blocks keep it visible.
        Bytes raw(1 + std::size_t(p.width) * p.channels, 0);
        raw[0] = 7;
        std::vector<Bytes> rows(std::size_t(p.height), raw);
        Bytes all;
        for (const Bytes& r : rows)
            all.insert(all.end(), r.begin(), r.end());
        uLongf size = compressBound(uLong(all.size()));
        Bytes stored(size);
        compress2(stored.data(), &size, all.data(), uLong(all.size()), 0);
        stored.resize(size);
        badFilter = Png(p, stored);
    }
    struct Case {
        const char* why;
        Bytes png;
    };
    const Case cases[] = {
        {"an IDAT chunk's CRC wrong", badCrc},
        {"IDAT chunks apart", apart},
        {"no IEND", Png(p, z, 20, false)},
        {"cut inside the picture data", Bytes(good.begin(), good.begin() + 60)},
        {"the zlib stream ends before the last row",
         Png(p, Bytes(z.begin(), z.begin() + std::ptrdiff_t(z.size() / 2)))},
        {"more rows in the stream than the header says", Png(p, Compressed(p, -1, 2))},
        {"zlib's checksum wrong", Png(p, badAdler)},
        {"a filter PNG does not have", badFilter},
        {"only the signature", Bytes(good.begin(), good.begin() + 8)},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Read(c.png, p).empty()) << c.why;
}
