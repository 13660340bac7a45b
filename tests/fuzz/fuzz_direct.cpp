// Fuzz target for the direct PNG and GIF decoders (MakePngCover on libspng,
// MakeGifCover on giflib), which read untrusted bytes outside libvips. Built
// for libFuzzer (run-libfuzzer.sh) and, with corpus_main.cpp, as a plain
// program the sanitizer build runs over corpus-direct/.
//
// Each must return (or throw ImagingError) for any input: a crash, a
// sanitizer report, a leak or any other exception is a fault.

#include <cstddef>
#include <cstdint>
#include <span>

#include "imaging/direct/gif_cover.h"
#include "imaging/direct/png_cover.h"
#include "imaging/imaging_error.h"

namespace {

using Bytes = std::span<const std::uint8_t>;

// Pictures above this many pixels are not decoded: one the fuzzer grows to
// the product's limit would cost seconds and hundreds of megabytes per
// input, and the pixel limit is tested on its own. Both formats keep their
// size at a fixed place in the header.
constexpr std::uint64_t kMaxDecodedPixels = std::uint64_t(1) << 22;

std::uint64_t PngPixels(Bytes b) {
    if (b.size() < 24)
        return 0;
    auto be32 = [&](std::size_t at) {
        return std::uint64_t(b[at]) << 24 | std::uint64_t(b[at + 1]) << 16 |
               std::uint64_t(b[at + 2]) << 8 | b[at + 3];
    };
    return be32(16) * be32(20);
}

std::uint64_t GifPixels(Bytes b) {
    if (b.size() < 10)
        return 0;
    return std::uint64_t(b[6] | b[7] << 8) * std::uint64_t(b[8] | b[9] << 8);
}

// Wallpaper sizes from the input, so every byte steers them.
int Side(Bytes b, std::size_t salt) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (const std::uint8_t byte : b)
        h = (h ^ byte) * 16777619u;
    return 1 + int((h >> salt) % 96);
}

template <typename Maker>
void MakeCover(Maker make, Bytes bytes) {
    try {
        make(bytes, Side(bytes, 3), Side(bytes, 17));
    } catch (const imaging::ImagingError&) {
        // Too large: the answer the product expects.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Bytes bytes(data, size);
    if (PngPixels(bytes) <= kMaxDecodedPixels)
        MakeCover(imaging::MakePngCover, bytes);
    if (GifPixels(bytes) <= kMaxDecodedPixels)
        MakeCover(imaging::MakeGifCover, bytes);
    return 0;
}
