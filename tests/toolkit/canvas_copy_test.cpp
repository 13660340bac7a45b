/*
 * Checks how Canvas copies pixels from QImage sources: single 24-bit rows, plain, stretched,
 * smooth, transparent and constant-alpha copies, each clipped against both the source image and
 * the surface. Source makes pictures whose colours encode their coordinates, and At gives the
 * Canvas colour expected from a given source pixel, so every result can be traced back to its
 * origin. kBack marks pixels that a call must leave untouched.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "toolkit/canvas.h"

using toolkit::Canvas;
using toolkit::Color;

namespace {

// A source whose pixel (x, y) has red x * 10 + 1 and green y * 10 + 1.
QImage Source(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x * 10 + 1, y * 10 + 1, 0));
    return img;
}

// ComposeColor puts the expectation into Canvas's own colour layout, which differs from the layout
// of qRgb values.
Color At(int x, int y) {
    return toolkit::ComposeColor(x * 10 + 1, y * 10 + 1, 0);
}

constexpr Color kBack = 0x0000FF;

}  // namespace

TEST(CanvasCopy, OneRowOf24BitPixelsIsBlueGreenRed) {
    Canvas c(4, 2, kBack);
    const std::uint8_t row[] = {0x30, 0xB6, 0xFF, 1, 2, 3, 4, 5, 6};
    c.SetRow24(2, 1, 3, row);  // the third pixel falls off the right edge
    // Starting at x = 2, the triples land on columns 2 and 3. The third triple would fall on
    // column 4, past the width of 4.
    EXPECT_EQ(c.GetPixel(2, 1), 0x30B6FF);
    EXPECT_EQ(c.GetPixel(3, 1), 0x010203);
    EXPECT_EQ(c.GetPixel(1, 1), kBack);
    // Starting at x = -1, the first triple is dropped, and the second and third land on columns 0
    // and 1.
    c.SetRow24(-1, 0, 3, row);  // the first pixel falls off the left edge
    EXPECT_EQ(c.GetPixel(0, 0), 0x010203);
    EXPECT_EQ(c.GetPixel(1, 0), 0x040506);
    // Row 2 is past the height of 2. There is nothing to check beyond the call returning.
    c.SetRow24(0, 2, 3, row);  // below the surface: nothing
}

TEST(CanvasCopy, OpaqueCopyMovesPixelsAndClipsBothSides) {
    Canvas c(4, 3, kBack);
    // Only columns 1 to 3 and rows 1 to 2 of the 3 x 3 copy fall on the 4 x 3 surface. Surface (3,
    // 2) therefore takes source (2 + 2, 1 + 1) = (4, 2).
    c.BitBlt(1, 1, 3, 3, Source(5, 5), 2, 1);
    EXPECT_EQ(c.GetPixel(1, 1), At(2, 1));
    EXPECT_EQ(c.GetPixel(3, 2), At(4, 2));
    EXPECT_EQ(c.GetPixel(0, 0), kBack);
    // A source rectangle partly outside its image copies only what exists.
    Canvas d(3, 1, kBack);
    d.BitBlt(0, 0, 3, 1, Source(2, 1), -1, 0);
    EXPECT_EQ(d.GetPixel(0, 0), kBack);
    EXPECT_EQ(d.GetPixel(1, 0), At(0, 0));
    EXPECT_EQ(d.GetPixel(2, 0), At(1, 0));
}

TEST(CanvasCopy, CopyWithinTheSameSurface) {
    Canvas c(3, 1, kBack);
    c.SetPixel(0, 0, 0x111111);
    c.SetPixel(1, 0, 0x222222);
    // Copied in place from left to right, pixel 2 would receive the already-overwritten pixel 1,
    // 0x111111. Expecting 0x222222 shows the source is read before anything is written.
    c.BitBlt(1, 0, 2, 1, c.image(), 0, 0);  // overlapping: reads the old pixels
    EXPECT_EQ(c.GetPixel(1, 0), 0x111111);
    EXPECT_EQ(c.GetPixel(2, 0), 0x222222);
}

TEST(CanvasCopy, StretchedCopyRepeatsOrSkipsSourcePixels) {
    Canvas up(4, 2, kBack);
    // Doubling in both directions makes each source pixel cover a 2 x 2 block.
    up.StretchBlt(0, 0, 4, 2, Source(2, 1), 0, 0, 2, 1);
    EXPECT_EQ(up.GetPixel(0, 0), At(0, 0));
    EXPECT_EQ(up.GetPixel(1, 1), At(0, 0));
    EXPECT_EQ(up.GetPixel(2, 0), At(1, 0));
    EXPECT_EQ(up.GetPixel(3, 1), At(1, 0));
    Canvas down(2, 1, kBack);
    down.StretchBlt(0, 0, 2, 1, Source(4, 1), 0, 0, 4, 1);
    // Destination centres 0.5 and 1.5 map to source x 1.0 and 3.0, which pick pixels 1 and 3.
    EXPECT_EQ(down.GetPixel(0, 0), At(1, 0));  // the pixel under each centre
    EXPECT_EQ(down.GetPixel(1, 0), At(3, 0));
}

TEST(CanvasCopy, SmoothAndFractionalCopiesStayInTheirRectangle) {
    QImage white(2, 2, QImage::Format_RGB32);
    white.fill(qRgb(255, 255, 255));
    Canvas c(6, 6, 0);
    // The 4 x 4 rectangle at (1, 1) covers columns and rows 1 to 4, so the corners (0, 0) and (5,
    // 5) keep the background 0.
    c.DrawImage(QRectF(1, 1, 4, 4), white, QRectF(0, 0, 2, 2));
    EXPECT_EQ(c.GetPixel(2, 2), 0xFFFFFF);
    EXPECT_EQ(c.GetPixel(0, 0), 0);
    EXPECT_EQ(c.GetPixel(5, 5), 0);
    Canvas s(4, 4, 0);
    // Even with smoothing, the corner pixel stays pure white, so no colour from outside the source
    // is mixed in.
    s.StretchBlt(0, 0, 4, 4, white, 0, 0, 2, 2, toolkit::StretchMode::Smooth);
    EXPECT_EQ(s.GetPixel(3, 3), 0xFFFFFF);
}

TEST(CanvasCopy, TransparentCopyLeavesOutOneColour) {
    QImage icon(2, 2, QImage::Format_RGB32);
    icon.fill(qRgb(255, 255, 255));
    icon.setPixel(1, 0, qRgb(0xFF, 0xB6, 0x30));
    Canvas c(4, 4, kBack);
    // Each icon pixel covers a 2 x 2 block. Icon (1, 0) fills columns 2 to 3 of rows 0 to 1, and
    // the white pixels leave kBack showing.
    c.TransparentBlt(0, 0, 4, 4, icon, 0, 0, 2, 2, 0xFFFFFF);  // scaled to 4 x 4
    EXPECT_EQ(c.GetPixel(0, 0), kBack);
    EXPECT_EQ(c.GetPixel(2, 0), 0x30B6FF);
    EXPECT_EQ(c.GetPixel(3, 1), 0x30B6FF);
    EXPECT_EQ(c.GetPixel(3, 2), kBack);
}

TEST(CanvasCopy, ConstantAlphaBlend) {
    QImage src(2, 1, QImage::Format_RGB32);
    src.setPixel(0, 0, qRgb(255, 255, 255));
    src.setPixel(1, 0, qRgb(200, 0, 10));
    struct Case {
        std::uint8_t alpha;
        Color first;
        Color second;
    };
    // Destination (0, 0, 0) and (100, 50, 250); (s * a + d * (255 - a)) / 255, rounded.
    const Case cases[] = {
        {0, 0x000000, toolkit::ComposeColor(100, 50, 250)},
        {128, toolkit::ComposeColor(128, 128, 128), toolkit::ComposeColor(150, 25, 130)},
        {255, 0xFFFFFF, toolkit::ComposeColor(200, 0, 10)},
    };
    // With alpha 128, the second pixel's red is (200 * 128 + 100 * 127) / 255 = 150.2, which
    // rounds to 150. Its green is 6350 / 255 = 24.9, which rounds to 25. Its blue is 33030 / 255 =
    // 129.5, which rounds to 130.
    for (const Case& k : cases) {
        Canvas c(3, 1, 0);
        c.SetPixel(1, 0, toolkit::ComposeColor(100, 50, 250));
        c.SetPixel(2, 0, 0x123456);
        c.AlphaBlend(0, 0, 2, 1, src, 0, 0, 2, 1, k.alpha);
        EXPECT_EQ(c.GetPixel(0, 0), k.first) << int(k.alpha);
        EXPECT_EQ(c.GetPixel(1, 0), k.second) << int(k.alpha);
        EXPECT_EQ(c.GetPixel(2, 0), 0x123456) << int(k.alpha);  // outside the rectangle
    }
}

TEST(CanvasCopy, BlendFromASourcePartlyOutsideItsImageBlendsTheRest) {
    Canvas c(2, 1, 0);
    QImage src(1, 1, QImage::Format_RGB32);
    src.fill(qRgb(255, 255, 255));
    // The 1 x 1 source has no column 1, so only destination column 0 is blended, and column 1
    // keeps 0.
    c.AlphaBlend(0, 0, 2, 1, src, 0, 0, 2, 1, 255);
    EXPECT_EQ(c.GetPixel(0, 0), 0xFFFFFF);
    EXPECT_EQ(c.GetPixel(1, 0), 0);
}
