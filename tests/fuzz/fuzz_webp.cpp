// Fuzz target for the direct WebP cover: the RIFF checks, libwebp's header
// and decode with cropping and averaging, the ICC profile and EXIF chunks
// (MakeWebpCover). Built for libFuzzer (run-libfuzzer.sh webp) and, with
// corpus_main.cpp, as a plain program the sanitizer build runs over
// corpus-webp/.
//
// MakeWebpCover must return (or throw ImagingError) for any input: a crash,
// a sanitizer report, a leak or any other exception is a fault.

#include <webp/decode.h>

#include <cstddef>
#include <cstdint>
#include <span>

#include "imaging/direct/webp_cover.h"
#include "imaging/imaging_error.h"

namespace {

// Pictures above this many pixels are only read up to their header: decoding
// them costs seconds and hundreds of megabytes per input, and the pixel limit
// that guards the product is tested on its own.
constexpr std::int64_t kMaxDecodedPixels = std::int64_t(1) << 22;

// The wallpaper size: a hash of all the input, so every byte steers it and
// a file always makes the same one.
std::uint64_t Hash(std::span<const std::uint8_t> bytes) {
    std::uint64_t h = 0xcbf29ce484222325u;  // FNV-1a
    for (const std::uint8_t b : bytes)
        h = (h ^ b) * 0x100000001b3u;
    return h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int width = 0, height = 0;
    if (WebPGetInfo(data, size, &width, &height) &&
        std::int64_t(width) * height > kMaxDecodedPixels)
        return 0;
    const std::uint64_t hash = Hash({data, size});
    // Shrunk (averaged by libwebp or not) and enlarged, cut either way.
    const int W = 1 + int(hash % 120);
    const int H = 1 + int((hash >> 20) % 120);
    try {
        if (const auto cover = imaging::MakeWebpCover({data, size}, W, H)) {
            if (cover->width != W || cover->height != H ||
                cover->rgb.size() != std::size_t(W) * H * 3)
                __builtin_trap();
        }
    } catch (const imaging::ImagingError&) {
        // Damaged: the answer the product expects.
    }
    return 0;
}
