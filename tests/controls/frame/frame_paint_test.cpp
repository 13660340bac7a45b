// Painting the frame on a canvas: pieces, caption place, window buttons.

#include <gtest/gtest.h>

#include <QFont>

#include "controls/frame/frame_paint.h"

namespace frame {
namespace {

using toolkit::Canvas;
using toolkit::Color;

// Reads one pixel as a toolkit Color, so each expectation can compare it with the integer colours
// the flat images below give.
Color At(const Canvas& canvas, int x, int y) {
    return canvas.GetPixel(x, y);
}

// Images of one flat colour each, so the painted place of every piece shows.
FrameImages FlatImages() {
    // Every image here is one solid colour, so any single pixel of a painted area tells which
    // image landed there.
    FrameImages images;
    const auto flat = [](int w, int h, QRgb colour) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    };
    // Each button kind gets its own red (10, 20, 30, 40) and each look index its own blue (0 to
    // 3), so one pixel names both the image and the look. For example, look 3 of the maximise
    // glyph is qRgb(20, 0, 3).
    for (int look = 0; look < 4; ++look) {
        images.min[look] = flat(28, 16, qRgb(10, 0, look));
        images.maxGlyph[look] = flat(28, 16, qRgb(20, 0, look));
        images.restoreGlyph[look] = flat(28, 16, qRgb(30, 0, look));
        images.close[look] = flat(28, 16, qRgb(40, 0, look));
    }
    // Sizes are listed in piece-index order, one per kPieceCount entry. The expected pixels in
    // PiecesAtTheirPlaces follow from them: eight pixels wide, with heights of 28, 120 and the
    // short bottom pieces.
    const QSize sizes[kPieceCount] = {{8, 28}, {8, 120}, {8, 120}, {8, 6},
                                      {8, 6},  {8, 8},   {8, 8},   {8, 8}};
    for (int p = 0; p < kPieceCount; ++p)
        images.pieces[p] = flat(sizes[p].width(), sizes[p].height(), qRgb(100 + p, 0, 0));
    return images;
}

// The expected colour of a piece's flat image. It compares equal to qRgb(100 + p, 0, 0) because a
// composed Color keeps red in its lowest byte, which these comparisons depend on.
Color PieceColor(Piece p) {
    return 100 + static_cast<int>(p);
}

TEST(FramePaintTest, PiecesAtTheirPlaces) {
    const FrameImages images = FlatImages();
    // A 400 x 300 canvas gives corners at x 392 (400 - 8) and y 292 (300 - 8). The inside from (8,
    // 28) on must stay untouched.
    Canvas canvas(400, 300);
    PaintFramePieces(canvas, images, 400, 300, WindowState::Normal, {});
    EXPECT_EQ(At(canvas, 0, 0), PieceColor(Piece::TopLeft));
    EXPECT_EQ(At(canvas, 7, 119), PieceColor(Piece::TopLeft));  // drawn over the left piece
    // Row 120 is the first row below the 120-high top-left piece, so only the left piece covers it
    // there.
    EXPECT_EQ(At(canvas, 0, 120), PieceColor(Piece::Left));
    EXPECT_EQ(At(canvas, 0, 291), PieceColor(Piece::Left));  // 30 + (300 - 38) - 1
    // The top-right piece starts at 400 - 8 = 392.
    EXPECT_EQ(At(canvas, 392, 0), PieceColor(Piece::TopRight));
    EXPECT_EQ(At(canvas, 399, 200), PieceColor(Piece::Right));
    // The top piece spans the gap between the two 8-wide corners, columns 8 to 391, and is 28 rows
    // high (rows 0 to 27).
    EXPECT_EQ(At(canvas, 8, 0), PieceColor(Piece::Top));
    EXPECT_EQ(At(canvas, 391, 27), PieceColor(Piece::Top));
    // The bottom pieces are 8 high, so they start at 300 - 8 = 292.
    EXPECT_EQ(At(canvas, 0, 292), PieceColor(Piece::BottomLeft));
    EXPECT_EQ(At(canvas, 392, 299), PieceColor(Piece::BottomRight));
    EXPECT_EQ(At(canvas, 200, 295), PieceColor(Piece::Bottom));
    // A pixel no piece covers keeps kSurfaceColor, the colour a freshly made Canvas reports.
    EXPECT_EQ(At(canvas, 200, 150), kSurfaceColor);  // the middle stays clear
}

// The tests here show the side pieces stretch over h - 38 rows starting at row 30. At h = 38 that
// is zero rows, so nothing is drawn; at h = 39 it is exactly row 30.
TEST(FramePaintTest, SidePiecesOnlyAbove38Pixels) {
    const FrameImages images = FlatImages();
    // The top corners are left out here so the side pieces show alone.
    FrameImages sidesOnly = images;
    // The four corner pieces are set to null images so that no corner colour can cover columns 0
    // or 99 and hide the sides.
    sidesOnly.pieces[int(Piece::TopLeft)] = QImage();
    sidesOnly.pieces[int(Piece::TopRight)] = QImage();
    sidesOnly.pieces[int(Piece::BottomLeft)] = QImage();
    sidesOnly.pieces[int(Piece::BottomRight)] = QImage();
    {
        Canvas canvas(100, 38);
        PaintFramePieces(canvas, sidesOnly, 100, 38, WindowState::Normal, {});
        // At height 38, no row of column 0 may carry the left piece's colour.
        for (int y = 0; y < 38; ++y)
            EXPECT_NE(At(canvas, 0, y), PieceColor(Piece::Left)) << y;
    }
    {
        Canvas canvas(100, 39);
        PaintFramePieces(canvas, sidesOnly, 100, 39, WindowState::Normal, {});
        // At height 39 the one stretched row is 39 - 38 = 1 row high, at y 30, on both the left
        // and right sides.
        EXPECT_EQ(At(canvas, 0, 30), PieceColor(Piece::Left));
        EXPECT_EQ(At(canvas, 99, 30), PieceColor(Piece::Right));
        EXPECT_NE(At(canvas, 0, 29), PieceColor(Piece::Left));
        EXPECT_NE(At(canvas, 0, 31), PieceColor(Piece::Left));  // 1 pixel high
    }
}

TEST(FramePaintTest, MinimisedPaintsNoFrame) {
    // The canvas is made with 0x123456, yet the expectations are kSurfaceColor. A minimised paint
    // is expected to leave both the top-left corner and the bottom piece's place at that colour.
    Canvas canvas(100, 60, 0x123456);
    PaintFramePieces(canvas, FlatImages(), 100, 60, WindowState::Minimized, {});
    EXPECT_EQ(At(canvas, 0, 0), kSurfaceColor);
    EXPECT_EQ(At(canvas, 50, 55), kSurfaceColor);
}

TEST(FramePaintTest, IconAtEightEight) {
    // The icon is ARGB32 but filled with an opaque qRgb, so the painted pixel matches
    // ComposeColor(1, 2, 3) exactly.
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(qRgb(1, 2, 3));
    Canvas canvas(200, 100);
    PaintFramePieces(canvas, FlatImages(), 200, 100, WindowState::Normal, icon);
    // The 16 x 16 icon has its top-left at (8, 8), so it covers 8 to 23 in both directions; (24,
    // 24) is the first pixel past it.
    EXPECT_EQ(At(canvas, 8, 8), toolkit::ComposeColor(1, 2, 3));
    EXPECT_EQ(At(canvas, 23, 23), toolkit::ComposeColor(1, 2, 3));
    EXPECT_NE(At(canvas, 24, 24), toolkit::ComposeColor(1, 2, 3));
}

// CaptionRect(tw, th, icon) gives left 11, or 28 with an icon, with right = left + tw and bottom =
// top + th. The table fits top = (34 - th) / 2 rounded half to even, minus 1. For th 13 that is
// 10.5, which rounds to 10, then minus 1 gives 9, and the bottom is 9 + 13 = 22.
TEST(FramePaintTest, CaptionRectangle) {
    struct Case {
        const char* why;
        int tw, th;
        bool icon;
        toolkit::Rect r;
    };
    const Case cases[] = {
        {"th 13: 10.5 rounds to the even 10, minus 1", 60, 13, false, {11, 9, 71, 22}},
        {"th 12: 11 exactly, minus 1", 60, 12, false, {11, 10, 71, 22}},
        {"th 15: 9.5 rounds to the even 10", 60, 15, false, {11, 9, 71, 24}},
        {"an icon starts 17 pixels further right", 60, 13, true, {28, 9, 88, 22}},
    };
    for (const Case& c : cases) {
        // Each side is checked on its own, so a failure message names the case's reason.
        const toolkit::Rect r = CaptionRect(c.tw, c.th, c.icon);
        EXPECT_EQ(r.left, c.r.left) << c.why;
        EXPECT_EQ(r.top, c.r.top) << c.why;
        EXPECT_EQ(r.right, c.r.right) << c.why;
        EXPECT_EQ(r.bottom, c.r.bottom) << c.why;
    }
}

// The empty caption is drawn first on a white canvas and must change no pixel. The following
// "HHHH" in blue must then ink more than 20 pixels, with its leftmost ink from x 11, the caption's
// left without an icon, up to x 15.
TEST(FramePaintTest, CaptionTextIsDrawnAndEmptyDrawsNothing) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    Canvas canvas(200, 28, 0xFFFFFF);
    PaintCaption(canvas, QString(), font, 0x000000, false);
    // ASSERT_EQ stops the test at the first changed pixel, instead of reporting up to 5600
    // failures.
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 28; ++y)
            ASSERT_EQ(At(canvas, x, y), 0xFFFFFF);
    PaintCaption(canvas, QStringLiteral("HHHH"), font, 0x0000FF, false);
    int inked = 0;
    int leftmost = 200;
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 28; ++y)
            if (At(canvas, x, y) != 0xFFFFFF) {
                ++inked;
                leftmost = std::min(leftmost, x);
            }
    EXPECT_GT(inked, 20);
    EXPECT_GE(leftmost, 11);
    EXPECT_LT(leftmost, 16);
}

// Builds a shown ButtonState. The fields not set here keep their defaults, and the tests below
// take those to be a control box present and the Normal state.
ButtonState Buttons(int borderStyle, bool minButton, bool maxButton) {
    ButtonState s;
    s.borderStyle = borderStyle;
    s.minButton = minButton;
    s.maxButton = maxButton;
    s.shown = true;
    return s;
}

TEST(FramePaintTest, WindowButtonsNormalOrDisabled) {
    const FrameImages images = FlatImages();
    // For a 400-wide layout, the minimise button is 305..333, maximise 334..362 and close
    // 363..391, all on rows 8..24, with right and bottom exclusive.
    const FrameLayout layout = LayoutFrame(400, 300);
    const Color minNormal = toolkit::ComposeColor(10, 0, 0);
    // Look index 3 is the one the disabled look paints, matching blue 3 in FlatImages.
    const Color minDisabled = toolkit::ComposeColor(10, 0, 3);
    const Color maxNormal = toolkit::ComposeColor(20, 0, 0);
    const Color maxDisabled = toolkit::ComposeColor(20, 0, 3);
    const Color restoreNormal = toolkit::ComposeColor(30, 0, 0);
    const Color closeNormal = toolkit::ComposeColor(40, 0, 0);
    // The window's state, not a flag of its own, is what makes the maximise button show the
    // restore glyph.
    ButtonState maximized = Buttons(1, true, true);
    maximized.state = WindowState::Maximized;
    struct Case {
        const char* why;
        ButtonState state;
        Color min, max, close;
    };
    const Case cases[] = {
        {"sizable, all on", Buttons(1, true, true), minNormal, maxNormal, closeNormal},
        {"the main window: BorderStyle 0 disables maximise even when on", Buttons(0, true, true),
         minNormal, maxDisabled, closeNormal},
        {"MaxButton False", Buttons(1, true, false), minNormal, maxDisabled, closeNormal},
        {"MinButton False", Buttons(1, false, true), minDisabled, maxNormal, closeNormal},
        {"maximised shows the restore glyph", maximized, minNormal, restoreNormal, closeNormal},
    };
    for (const Case& c : cases) {
        Canvas canvas(400, 300, 0xFFFFFF);
        PaintWindowButtons(canvas, images, layout, c.state);
        // (361, 23) is the last pixel inside the maximise button, because its right (362) and
        // bottom (24) are exclusive.
        EXPECT_EQ(At(canvas, 305, 8), c.min) << c.why;
        EXPECT_EQ(At(canvas, 361, 23), c.max) << c.why;
        EXPECT_EQ(At(canvas, 363, 8), c.close) << c.why;
        // Column 333 is the one-pixel gap: minimise ends before 333 and maximise starts at 334, so
        // nothing may paint there.
        EXPECT_EQ(At(canvas, 333, 8), 0xFFFFFF) << c.why;  // the gap between buttons
    }
}

// With controlBox false, neither the full paint nor a single button paint draws anything, and the
// single paint reports that by returning false.
TEST(FramePaintTest, ControlBoxFalsePaintsNoButtons) {
    ButtonState s = Buttons(1, true, true);
    s.controlBox = false;
    Canvas canvas(400, 300, 0xFFFFFF);
    const FrameLayout layout = LayoutFrame(400, 300);
    PaintWindowButtons(canvas, FlatImages(), layout, s);
    EXPECT_FALSE(
        PaintWindowButton(canvas, FlatImages(), layout, s, WindowButton::Close, Look::Hover));
    // Row 16 runs through all three buttons, so any stray button paint would show up somewhere in
    // columns 300 to 399.
    for (int x = 300; x < 400; ++x)
        EXPECT_EQ(At(canvas, x, 16), 0xFFFFFF) << x;
}

TEST(FramePaintTest, OneButtonInALookOnlyOnceShown) {
    const FrameImages images = FlatImages();
    const FrameLayout layout = LayoutFrame(400, 300);
    Canvas canvas(400, 300, 0xFFFFFF);
    ButtonState hidden = Buttons(1, true, true);
    // A frame not yet shown must not paint a single button, even in the hover look.
    hidden.shown = false;
    EXPECT_FALSE(PaintWindowButton(canvas, images, layout, hidden, WindowButton::Min, Look::Hover));
    EXPECT_EQ(At(canvas, 310, 10), 0xFFFFFF);
    // Buttons(0, ...) gives BorderStyle 0, which the full paint draws as a disabled maximise. A
    // single button paint still draws the look it is given.
    ButtonState shown = Buttons(0, true, true);
    EXPECT_TRUE(PaintWindowButton(canvas, images, layout, shown, WindowButton::Max, Look::Down));
    // Look::Down is index 2, so the maximise glyph painted in that look has blue 2.
    EXPECT_EQ(At(canvas, 340, 10), toolkit::ComposeColor(20, 0, 2));
}

}  // namespace
}  // namespace frame
