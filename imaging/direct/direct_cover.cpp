#include "imaging/direct/direct_cover.h"

#include <cstring>
#include <span>

#include "imaging/direct/gif_cover.h"
#include "imaging/direct/png_cover.h"
#include "imaging/direct/webp_cover.h"
#include "imaging/file_bytes.h"
#include "imaging/jpeg/jpeg_cover.h"

namespace imaging {

namespace {

using CoverMaker = std::optional<RgbImage> (*)(std::span<const std::uint8_t> bytes, int width,
                                               int height);

struct DirectFormat {
    const char* signature;  // the file's first bytes
    std::size_t length;
    CoverMaker make;
};

// One row per format with a direct decoder, told apart by their signatures.
// A signature shared with other formats is told apart by the maker, which
// returns std::nullopt for them (RIFF also holds AVI and WAVE).
const DirectFormat kFormats[] = {
    {"\xFF\xD8\xFF", 3, MakeJpegCover},
    {"RIFF", 4, MakeWebpCover},
    {"\x89PNG\r\n\x1a\n", 8, MakePngCover},
    {"GIF87a", 6, MakeGifCover},
    {"GIF89a", 6, MakeGifCover},
};

}  // namespace

std::optional<RgbImage> MakeDirectCover(const QString& path, int width, int height) {
    const FileBytes file(path);
    for (const DirectFormat& format : kFormats) {
        if (file.size() >= format.length &&
            std::memcmp(file.data(), format.signature, format.length) == 0)
            return format.make(file.bytes(), width, height);
    }
    return std::nullopt;
}

}  // namespace imaging
