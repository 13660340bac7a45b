// MakeDirectCover picks the decoder by the file's first bytes, whatever the
// file's name says.

#include "imaging/direct/direct_cover.h"

#include <gtest/gtest.h>

#include "tests/imaging/direct/direct_test_support.h"
#include "tests/support/fixtures.h"

using namespace direct_testing;
using namespace testing_support;

TEST(DirectCover, ChoosesTheDecoderByTheFileSignature) {
    const vips::VImage grid = Grid(64, 48);
    const QByteArray gif = ReadAll(WritePicture(grid, "grid.gif"));
    // Only the six-byte signature is rewritten, so this file differs from the GIF89a one in its
    // version alone.
    QByteArray gif87 = gif;
    gif87.replace(0, 6, "GIF87a");
    struct Case {
        const char* what;
        QString path;
        bool direct;
    };
    const Case cases[] = {
        {"JPEG", WritePicture(grid, "a.jpg"), true},
        {"PNG named .jpg", WriteBytes(ReadAll(WritePicture(grid, "b.png")), "png.jpg"), true},
        {"GIF89a", WriteBytes(gif, "c.gif"), true},
        {"GIF87a", WriteBytes(gif87, "d.gif"), true},
        {"TIFF (no direct decoder)", WritePicture(grid, "e.tif"), false},
        {"empty", WriteBytes({}, "f.png"), false},
    };
    for (const Case& c : cases) {
        // The 30 x 20 target is smaller than the 64 x 48 grid, so every direct cover is a shrink,
        // and its size is checked exactly.
        const auto cover = imaging::MakeDirectCover(c.path, 30, 20);
        EXPECT_EQ(cover.has_value(), c.direct) << c.what;
        if (cover) {
            EXPECT_EQ(cover->width, 30) << c.what;
            EXPECT_EQ(cover->height, 20) << c.what;
        }
    }
}
