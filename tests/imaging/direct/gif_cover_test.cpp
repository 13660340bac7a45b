// The direct GIF path held against the general one (libvips with libnsgif):
// the first frame, its transparency, interlace, a frame smaller than the
// screen, local colour tables, and damaged files.

#include "imaging/direct/gif_cover.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "imaging/imaging_error.h"
#include "imaging/vips/source_picture.h"
#include "tests/imaging/direct/direct_test_support.h"
#include "tests/support/fixtures.h"

using imaging::MakeGifCover;
using vips::VImage;
using namespace direct_testing;
using namespace testing_support;

namespace {

struct Frame {
    int left = 0, top = 0, width = 0, height = 0;
    bool interlaced = false;
    int transparent = -1;               // the index, or -1
    std::vector<GifColorType> colours;  // local table; empty for none
    std::vector<GifPixelType> pixels;   // width * height indices
};

int Write(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

ColorMapObject* Table(const std::vector<GifColorType>& colours) {
    return GifMakeMapObject(int(colours.size()), colours.data());
}

// A GIF file written with giflib: the screen with its global table (none
// when empty), then the frames.
QByteArray GifBytes(int screenWidth, int screenHeight, const std::vector<GifColorType>& global,
                    const std::vector<Frame>& frames, bool gif89 = true) {
    QByteArray bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, Write, &error);
    EGifSetGifVersion(gif, gif89);
    ColorMapObject* globalMap = global.empty() ? nullptr : Table(global);
    EGifPutScreenDesc(gif, screenWidth, screenHeight, 8, 0, globalMap);
    for (const Frame& f : frames) {
        if (f.transparent >= 0) {
            const GifByteType control[4] = {1, 0, 0, GifByteType(f.transparent)};
            EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control);
        }
        ColorMapObject* local = f.colours.empty() ? nullptr : Table(f.colours);
        EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlaced, local);
        // Lines in the order the file stores them.
        std::vector<int> order;
        if (f.interlaced) {
            for (int y = 0; y < f.height; y += 8)
                order.push_back(y);
            for (int y = 4; y < f.height; y += 8)
                order.push_back(y);
            for (int y = 2; y < f.height; y += 4)
                order.push_back(y);
            for (int y = 1; y < f.height; y += 2)
                order.push_back(y);
        } else {
            for (int y = 0; y < f.height; ++y)
                order.push_back(y);
        }
        for (const int y : order) {
            std::vector<GifPixelType> line(f.pixels.begin() + y * f.width,
                                           f.pixels.begin() + (y + 1) * f.width);
            EGifPutLine(gif, line.data(), f.width);
        }
        if (local != nullptr)
            GifFreeMapObject(local);
    }
    EGifCloseFile(gif, &error);
    if (globalMap != nullptr)
        GifFreeMapObject(globalMap);
    return bytes;
}

// 256 colours: index i is (i, 255 - i, (i * 7) % 256).
std::vector<GifColorType> Ramp() {
    std::vector<GifColorType> colours(256);
    for (int i = 0; i < 256; ++i)
        colours[std::size_t(i)] = {GifByteType(i), GifByteType(255 - i),
                                   GifByteType((i * 7) % 256)};
    return colours;
}

// Indices that grow along the columns and the rows (by one a pixel, so
// smoothly), so every misplaced line shows.
std::vector<GifPixelType> Coded(int w, int h) {
    std::vector<GifPixelType> pixels(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[std::size_t(y) * w + x] = GifPixelType((x + y) % 256);
    return pixels;
}

Frame Whole(int w, int h) {
    return {0, 0, w, h, false, -1, {}, Coded(w, h)};
}

}  // namespace

TEST(GifCover, SameWallpaperAsTheGeneralPath) {
    Frame interlaced = Whole(120, 90);
    interlaced.interlaced = true;
    Frame transparent = Whole(120, 90);
    transparent.transparent = 3;  // about one pixel in eight
    Frame insetTransparent = {17, 9, 70, 50, false, 40, {}, Coded(70, 50)};
    Frame local = Whole(120, 90);
    local.colours = Ramp();
    std::reverse(local.colours.begin(), local.colours.end());
    struct Case {
        const char* what;
        QByteArray gif;
        // Shrinking, the kernels part most across a sharp edge (white
        // against the frame): measured 26 there, at most 5 elsewhere.
        double shrinkMax = 6;
    };
    const Case cases[] = {
        {"one frame", GifBytes(120, 90, Ramp(), {Whole(120, 90)})},
        {"GIF87a", GifBytes(120, 90, Ramp(), {Whole(120, 90)}, false)},
        {"interlaced", GifBytes(120, 90, Ramp(), {interlaced})},
        {"a transparent index", GifBytes(120, 90, Ramp(), {transparent})},
        {"a smaller frame with transparency", GifBytes(120, 90, Ramp(), {insetTransparent}), 32},
        {"a local colour table", GifBytes(120, 90, Ramp(), {local})},
        {"only a local colour table", GifBytes(120, 90, {}, {local})},
        {"several frames: the first", GifBytes(120, 90, Ramp(), {Whole(120, 90), local})},
    };
    // Enlarging, both paths resample the decoded screen with the same
    // Lanczos-3: they must agree exactly, which holds the decoding (colours,
    // transparency, lines, placement) to libnsgif's. Shrinking, libvips
    // resamples with its own kernels (they differ from Lanczos-3 most on
    // 8-bit pictures without alpha): the whole chain is held to the mean
    // bound of the direct JPEG path (measured at most 0.73; half an output
    // pixel of shift gives 0.7 to 5).
    struct Size {
        int W, H;
        bool shrinking;
    };
    const Size sizes[] = {{30, 40, true}, {300, 200, false}};
    for (const Case& c : cases) {
        const QString path = WriteBytes(c.gif, "case.gif");
        for (const Size& size : sizes) {
            const auto mine = MakeGifCover(Span(c.gif), size.W, size.H);
            ASSERT_TRUE(mine) << c.what;
            ASSERT_EQ(mine->width, size.W) << c.what;
            ASSERT_EQ(mine->height, size.H) << c.what;
            const Difference d = Compare(imaging::ToVips(*mine), GeneralPath(path, size.W, size.H));
            EXPECT_LE(d.mean, size.shrinking ? 0.75 : 0) << c.what << ", " << size.W;
            EXPECT_LE(d.max, size.shrinking ? c.shrinkMax : 0) << c.what << ", " << size.W;
        }
    }
}

TEST(GifCover, MadeByLibvipsTooTheSameAsTheGeneralPath) {
    const QString path = WritePicture(Grid(160, 100), "grid.gif");
    const QByteArray bytes = ReadAll(path);
    const auto mine = MakeGifCover(Span(bytes), 50, 70);
    ASSERT_TRUE(mine);
    const Difference d = Compare(imaging::ToVips(*mine), GeneralPath(path, 50, 70));
    EXPECT_LE(d.mean, 0.3);
    EXPECT_LE(d.max, 2);
}

TEST(GifCover, LeavesToTheGeneralPathWhatItDoesNotDecode) {
    const QByteArray whole = GifBytes(120, 90, Ramp(), {Whole(120, 90)});
    const QByteArray twoFrames = GifBytes(120, 90, Ramp(), {Whole(120, 90), Whole(120, 90)});
    Frame outside = Whole(60, 60);
    outside.left = 80;  // reaches 20 pixels past the screen's right edge
    Frame inset = {17, 9, 70, 50, false, -1, {}, Coded(70, 50)};
    Frame clearCorner = Whole(20, 20);
    clearCorner.transparent = 0;  // so the rest of the screen is known (white)
    Frame pastTable = Whole(20, 20);
    pastTable.colours = {{1, 2, 3}, {4, 5, 6}};  // two colours; the pixels name up to 255
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"cut in the picture data", whole.left(whole.size() / 2)},
        {"cut in the second frame", twoFrames.left(twoFrames.size() - 40)},
        {"cut before the first frame's end block", whole.left(whole.size() - 2)},
        {"cut in the header", whole.left(10)},
        {"only the signature", QByteArray("GIF89a")},
        {"no frame", GifBytes(120, 90, Ramp(), {})},
        {"a frame reaching past the screen", GifBytes(120, 90, Ramp(), {outside})},
        {"a smaller frame without transparency", GifBytes(120, 90, Ramp(), {inset})},
        {"no colour table", GifBytes(120, 90, {}, {Whole(120, 90)})},
        {"a colour past the frame's table", GifBytes(20, 20, {}, {pastTable})},
        {"a screen over 32 megapixels", GifBytes(8000, 4001, Ramp(), {clearCorner})},
        {"not a GIF", QByteArray(200, 'x')},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(MakeGifCover(Span(c.bytes), 60, 40)) << c.what;
}

TEST(GifCover, AFileWithoutItsTrailerIsWholeAsLibvipsTakesIt) {
    const QByteArray whole = GifBytes(120, 90, Ramp(), {Whole(120, 90)});
    ASSERT_EQ(whole.back(), ';');
    const QByteArray untrailed = whole.left(whole.size() - 1);
    const auto mine = MakeGifCover(Span(untrailed), 300, 200);
    ASSERT_TRUE(mine);
    const Difference d = Compare(imaging::ToVips(*mine),
                                 GeneralPath(WriteBytes(untrailed, "untrailed.gif"), 300, 200));
    EXPECT_EQ(d.max, 0);
}

TEST(GifCover, RefusesScreensAboveThePixelLimitBeforeDecoding) {
    QByteArray gif = GifBytes(16, 16, Ramp(), {Whole(16, 16)});
    gif[6] = char(0xFF), gif[7] = char(0xFF), gif[8] = char(0xFF), gif[9] = char(0xFF);
    EXPECT_THROW(MakeGifCover(Span(gif), 60, 40), imaging::ImagingError);
}
