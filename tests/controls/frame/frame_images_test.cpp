// The rendered images of styles 0 and 2, by their pixels.

#include <gtest/gtest.h>

#include "controls/frame/frame_images.h"
#include "toolkit/color.h"

namespace frame {
namespace {

using toolkit::AdjustColor;
using toolkit::Color;

Color At(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return toolkit::ComposeColor(qRed(p), qGreen(p), qBlue(p));
}

Color Grey(int level) {
    return toolkit::ComposeColor(level, level, level);
}

TEST(FrameImagesTest, Style2GreyLevelsFromBackColor2B2B2B) {
    const ButtonColors colors = ButtonColorsFor(2, 0x2B2B2B);
    // Normal, hover, down, disabled. Close from B itself: 43, 43 - 26, 43 - 51
    // clamped, 43 + 51. The others from K = 43 + 26.
    EXPECT_EQ(colors.close, (std::array<Color, 4>{Grey(43), Grey(17), Grey(0), Grey(94)}));
    EXPECT_EQ(colors.others, (std::array<Color, 4>{Grey(69), Grey(43), Grey(18), Grey(120)}));
    EXPECT_EQ(colors.radius, 0);

    // The rendered buttons carry them: the lower gradient starts at the
    // quarter line (q = 4) with A(-0.1) of the base.
    const FrameImages images = RenderFrameImages(2, 0x2B2B2B);
    for (int look = 0; look < 4; ++look) {
        const Color close = AdjustColor(colors.close[look], -0.1f);
        const Color other = AdjustColor(colors.others[look], -0.1f);
        EXPECT_EQ(At(images.close[look], 3, 4), close) << look;
        EXPECT_EQ(At(images.min[look], 3, 4), other) << look;
        EXPECT_EQ(At(images.maxGlyph[look], 3, 4), other) << look;
        EXPECT_EQ(At(images.restoreGlyph[look], 3, 4), other) << look;
        // Radius 0: the outline in A(-0.2) runs into the very corner.
        EXPECT_EQ(At(images.close[look], 0, 0), AdjustColor(colors.close[look], -0.2f)) << look;
    }
    EXPECT_EQ(At(images.close[3], 3, 4), Grey(94 - 26));
    EXPECT_EQ(At(images.min[3], 3, 4), Grey(120 - 26));
}

TEST(FrameImagesTest, Style0ButtonsHaveRoundedCornersAndThePalette) {
    const FrameImages images = RenderFrameImages(0, 0xD0B498);
    const Color closeNormal = toolkit::ComposeColor(184, 67, 44);
    const QImage& close = images.close[0];
    ASSERT_EQ(close.size(), QSize(28, 16));
    // Radius 3 cuts the corner pixel: the gradient shows there, the outline
    // starts one pixel in.
    EXPECT_EQ(At(close, 0, 0), AdjustColor(closeNormal, 0.2f));
    EXPECT_EQ(At(close, 1, 0), AdjustColor(closeNormal, -0.2f));
    EXPECT_EQ(At(close, 14, 15), AdjustColor(closeNormal, -0.2f));
    // Below the quarter line (q = 4) the second gradient starts at A(-0.1).
    EXPECT_EQ(At(close, 2, 4), AdjustColor(closeNormal, -0.1f));
    EXPECT_EQ(At(images.min[3], 0, 0), AdjustColor(toolkit::ComposeColor(197, 211, 227), 0.2f));
}

TEST(FrameImagesTest, GlyphsAreWhiteOnADarkRim) {
    const FrameImages images = RenderFrameImages(2, 0x808080);
    const Color dark = AdjustColor(AdjustColor(0x808080, 0.1f), -0.3f);
    // Minimise: the bar at y = h - 5 = 11, white from x = 10, dark rim at 8.
    EXPECT_EQ(At(images.min[0], 10, 11), 0xFFFFFF);
    EXPECT_EQ(At(images.min[0], 8, 11), dark);
    EXPECT_EQ(At(images.min[0], 14, 7), Color(At(images.min[0], 3, 7)));  // above: no glyph
    // Maximise: box outline (10, 6)-(18, 11).
    EXPECT_EQ(At(images.maxGlyph[0], 10, 8), 0xFFFFFF);
    EXPECT_EQ(At(images.maxGlyph[0], 18, 8), 0xFFFFFF);
    EXPECT_NE(At(images.maxGlyph[0], 14, 8), 0xFFFFFF);  // hollow
    // Restore: two boxes, the front one (9, 7)-(17, 12).
    EXPECT_EQ(At(images.restoreGlyph[0], 9, 9), 0xFFFFFF);
    EXPECT_EQ(At(images.restoreGlyph[0], 19, 7), 0xFFFFFF);
    // Close: the two diagonals cross in the middle.
    EXPECT_EQ(At(images.close[0], 14, 8), 0xFFFFFF);
}

TEST(FrameImagesTest, PiecesHaveTheirSizesAndLines) {
    const FrameImages images = RenderFrameImages(0, 0xD0B498);
    const QSize sizes[kPieceCount] = {{8, 28}, {8, 120}, {8, 120}, {8, 6},
                                      {8, 6},  {8, 8},   {8, 8},   {8, 8}};
    for (int p = 0; p < kPieceCount; ++p)
        EXPECT_EQ(images.pieces[p].size(), sizes[p]) << p;

    const Color base = toolkit::ComposeColor(152, 180, 208);
    const Color light = toolkit::ComposeColor(40, 207, 228);
    const Color highlight = AdjustColor(base, 0.5f);
    const QImage& top = images.piece(Piece::Top);
    EXPECT_EQ(At(top, 3, 0), kFrameLine);
    EXPECT_EQ(At(top, 3, 1), highlight);
    EXPECT_EQ(At(top, 3, 27), base);
    const QImage& left = images.piece(Piece::Left);
    EXPECT_EQ(At(left, 0, 3), kFrameLine);
    EXPECT_EQ(At(left, 1, 3), highlight);
    EXPECT_EQ(At(left, 7, 3), base);
    EXPECT_EQ(At(left, 4, 3), AdjustColor(base, 0.1f));
    const QImage& right = images.piece(Piece::Right);
    EXPECT_EQ(At(right, 7, 3), kFrameLine);
    EXPECT_EQ(At(right, 6, 3), light);
    EXPECT_EQ(At(right, 0, 3), base);
    const QImage& bottom = images.piece(Piece::Bottom);
    EXPECT_EQ(At(bottom, 3, 7), kFrameLine);
    EXPECT_EQ(At(bottom, 3, 6), light);
    EXPECT_EQ(At(bottom, 3, 0), base);
    // The top-left corner is rounded: the frame line runs down the left side
    // below the rounding, not through the very corner.
    const QImage& topLeft = images.piece(Piece::TopLeft);
    EXPECT_EQ(At(topLeft, 0, 60), kFrameLine);
    EXPECT_NE(At(topLeft, 0, 0), kFrameLine);
    EXPECT_EQ(At(topLeft, 1, 60), highlight);
    const QImage& topRight = images.piece(Piece::TopRight);
    EXPECT_EQ(At(topRight, 7, 60), kFrameLine);
    EXPECT_NE(At(topRight, 7, 0), kFrameLine);
}

TEST(FrameImagesTest, Style2PiecesDeriveFromBackColor) {
    const FrameImages images = RenderFrameImages(2, 0x2B2B2B);
    const QImage& right = images.piece(Piece::Right);
    EXPECT_EQ(At(right, 6, 3), Grey(43 + 77));  // light: A(0.3)
    EXPECT_EQ(At(right, 3, 3), Grey(43 + 26));  // fill: A(0.1)
    EXPECT_EQ(At(images.piece(Piece::Top), 3, 1),
              Grey(170));  // highlight: 43 + 127.5 to the even 170
}

}  // namespace
}  // namespace frame
