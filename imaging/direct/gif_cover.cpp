#include "imaging/direct/gif_cover.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "imaging/cover_crop.h"
#include "imaging/cover_from_picture.h"
#include "imaging/direct/streamed_cover.h"
#include "imaging/picture_limits.h"

namespace imaging {

namespace {

constexpr int kGraphicsControl = 0xF9;

// This path holds the part of the screen the wallpaper reads (3 bytes a
// pixel); larger screens go to the general path.
constexpr std::int64_t kMaxScreenPixels = 32'000'000;

// The bytes giflib reads from, front to back.
struct Reader {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};

int Read(GifFileType* gif, GifByteType* into, int length) {
    auto* reader = static_cast<Reader*>(gif->UserData);
    const std::size_t n =
        std::min(std::size_t(std::max(length, 0)), reader->bytes.size() - reader->at);
    std::memcpy(into, reader->bytes.data() + reader->at, n);
    reader->at += n;
    return int(n);
}

struct GifCloser {
    void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};

// The transparent index the first frame's graphics control extension
// names (-1 for none).
struct FirstFrame {
    int transparent = -1;
};

// Reads the records up to the first frame's image descriptor. False when the
// file ends, or is damaged, before one.
bool ReachFirstFrame(GifFileType* gif, FirstFrame& frame) {
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) != GIF_OK)
            return false;
        if (type == IMAGE_DESC_RECORD_TYPE)
            return DGifGetImageDesc(gif) == GIF_OK;
        if (type != EXTENSION_RECORD_TYPE)
            return false;  // the end of the file, or a record no GIF has
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) != GIF_OK)
            return false;
        // The graphics control block: flags, delay (2 bytes), transparent index.
        if (code == kGraphicsControl && block != nullptr && block[0] >= 4)
            frame.transparent = (block[1] & 1) ? block[4] : -1;
        while (block != nullptr)
            if (DGifGetExtensionNext(gif, &block) != GIF_OK)
                return false;
    }
}

// Whether the records after the first frame run whole to the end of the
// file (the trailer may be missing, as libvips allows), the later frames'
// data skipped undecoded. libvips reads them all before showing the first:
// a file damaged anywhere is left to it, which reports it.
bool RestIsWhole(GifFileType* gif, const Reader& reader) {
    for (;;) {
        if (reader.at == reader.bytes.size())
            return true;
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) != GIF_OK)
            return false;
        if (type == TERMINATE_RECORD_TYPE)
            return true;
        GifByteType* block = nullptr;
        if (type == IMAGE_DESC_RECORD_TYPE) {
            int codeSize = 0;
            if (DGifGetImageDesc(gif) != GIF_OK || DGifGetCode(gif, &codeSize, &block) != GIF_OK)
                return false;
            while (block != nullptr)
                if (DGifGetCodeNext(gif, &block) != GIF_OK)
                    return false;
        } else if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            if (DGifGetExtension(gif, &code, &block) != GIF_OK)
                return false;
            while (block != nullptr)
                if (DGifGetExtensionNext(gif, &block) != GIF_OK)
                    return false;
        } else {
            return false;
        }
    }
}

// Whether the screen outside the first frame is known: libnsgif clears the
// screen to transparent, which libvips keeps as transparent (white on the
// wallpaper) when some frame of the file has a transparent index, and drops
// to black otherwise. Only the first frame's own index is known without
// reading the whole file, so a frame with one, or one covering the screen.
bool OutsideIsWhite(const GifFileType* gif, const FirstFrame& frame) {
    const GifImageDesc& desc = gif->Image;
    return frame.transparent >= 0 || (desc.Left == 0 && desc.Top == 0 &&
                                      desc.Width == gif->SWidth && desc.Height == gif->SHeight);
}

// The rows of an interlaced frame come in four passes: every eighth row from
// 0, every eighth from 4, every fourth from 2, every second from 1.
std::vector<int> RowOrder(int height, bool interlaced) {
    std::vector<int> order;
    order.reserve(std::size_t(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            order.push_back(y);
        return order;
    }
    static constexpr int kStart[] = {0, 4, 2, 1};
    static constexpr int kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = kStart[pass]; y < height; y += kStep[pass])
            order.push_back(y);
    return order;
}

}  // namespace

std::optional<RgbImage> MakeGifCover(std::span<const std::uint8_t> bytes, int width, int height) {
    if (bytes.size() < 6 || (std::memcmp(bytes.data(), "GIF87a", 6) != 0 &&
                             std::memcmp(bytes.data(), "GIF89a", 6) != 0))
        return std::nullopt;
    Reader reader{bytes};
    int error = 0;
    const std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, Read, &error));
    if (!gif)
        return std::nullopt;
    const int screenWidth = gif->SWidth;
    const int screenHeight = gif->SHeight;
    if (screenWidth < 1 || screenHeight < 1)
        return std::nullopt;
    CheckPixelCount(screenWidth, screenHeight);
    if (std::int64_t(screenWidth) * screenHeight > kMaxScreenPixels)
        return std::nullopt;
    if (!PlanCoverCrop(screenWidth, screenHeight, width, height))
        return std::nullopt;

    FirstFrame frame;
    if (!ReachFirstFrame(gif.get(), frame))
        return std::nullopt;
    const GifImageDesc& desc = gif->Image;
    const ColorMapObject* colours = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
    if (colours == nullptr || colours->Colors == nullptr || desc.Width < 1 || desc.Height < 1 ||
        desc.Left < 0 || desc.Top < 0 || desc.Left + desc.Width > screenWidth ||
        desc.Top + desc.Height > screenHeight)
        return std::nullopt;

    if (!OutsideIsWhite(gif.get(), frame))
        return std::nullopt;
    const auto plan = PlanCover(screenWidth, screenHeight, 1, width, height);
    if (!plan)
        return std::nullopt;

    // The kept columns of the screen, white where the frame leaves it bare
    // or is transparent. Rows of a frame stored in order are resampled as
    // they come; an interlaced one's once all are in.
    StreamedCover cover(*plan, !desc.Interlace);
    const int keptFirst = cover.firstColumn();
    const int keptEnd = keptFirst + cover.columns();
    auto whiteRow = [&](int y) {
        if (std::uint8_t* row = cover.Row(y)) {
            std::memset(row, 255, std::size_t(cover.columns()) * 3);
            cover.Arrived(y);
        }
    };
    for (int y = 0; y < desc.Top; ++y)
        whiteRow(y);
    const int from = std::max(desc.Left, keptFirst);
    const int to = std::min(desc.Left + desc.Width, keptEnd);
    std::vector<GifPixelType> line(std::size_t(desc.Width));
    for (const int y : RowOrder(desc.Height, desc.Interlace)) {
        if (DGifGetLine(gif.get(), line.data(), desc.Width) != GIF_OK)
            return std::nullopt;
        std::uint8_t* row = cover.Row(desc.Top + y);
        if (row == nullptr)
            continue;
        std::memset(row, 255, std::size_t(cover.columns()) * 3);
        for (int x = from; x < to; ++x) {
            const int index = line[std::size_t(x - desc.Left)];
            if (index == frame.transparent)
                continue;  // white, as the flattened wallpaper shows it
            if (index >= colours->ColorCount)
                return std::nullopt;
            const GifColorType& c = colours->Colors[index];
            std::uint8_t* out = row + std::size_t(x - keptFirst) * 3;
            out[0] = c.Red;
            out[1] = c.Green;
            out[2] = c.Blue;
        }
        if (!desc.Interlace)
            cover.Arrived(desc.Top + y);
    }
    for (int y = desc.Top + desc.Height; y < screenHeight; ++y)
        whiteRow(y);
    if (!RestIsWhole(gif.get(), reader))
        return std::nullopt;
    return cover.Finish();
}

}  // namespace imaging
