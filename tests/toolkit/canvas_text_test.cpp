/*
 * Checks how a Canvas draws and measures text, and how it lays out and draws the built-in symbol
 * glyphs. The text tests each draw one string onto a fresh white canvas through Drawn and then
 * judge only the bounding box of changed pixels that Ink returns, with small pixel tolerances so
 * that ordinary font-rendering differences do not matter. Text tests run under the CanvasText
 * fixture, which sets up the GUI application before any font is used. The symbol tests compare
 * exact spans and pixels, because glyphs come from SymbolGlyphSpans rather than from a font, and
 * they are plain tests without that fixture.
 */
#include <gtest/gtest.h>

#include <QFont>

#include "tests/support/gui_app.h"
#include "toolkit/canvas.h"
#include "toolkit/symbol_glyphs.h"

using toolkit::Canvas;
using toolkit::Color;
using toolkit::Rect;

namespace {

// The canvas fill: Ink counts every other value as drawn, so anti-aliased fringes count as ink
// too.
constexpr Color kPaper = 0xFFFFFF;
constexpr Color kInk = 0x0000C0;

// A fixed family and pixel size give the thresholds below (rows 10 and 35, x 60) a known scale.
QFont TestFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(16);
    return font;
}

// The bounding box of every pixel that is no longer paper (empty when none).
Rect Ink(const Canvas& c) {
    // Starts inverted so that the first ink pixel sets all four sides; with no ink a 200 x 60
    // canvas gives left 200 and right 0, which is a negative width.
    Rect box{c.width(), c.height(), 0, 0};
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (c.GetPixel(x, y) != kPaper) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                // Right and bottom are exclusive, hence the + 1: a single ink pixel at (5, 7)
                // gives {5, 7, 6, 8}.
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

// Each call starts from a blank paper canvas, 200 x 60 unless told otherwise, so no case sees ink
// from another.
Canvas Drawn(const QString& text, const Rect& r, unsigned flags, int w = 200, int h = 60) {
    Canvas c(w, h, kPaper);
    c.DrawText(text, r, TestFont(), kInk, flags);
    return c;
}

}  // namespace

class CanvasText : public ::testing::Test {
  protected:
    // Runs before every text test because Qt must have a GUI application before fonts can be used
    // for drawing.
    void SetUp() override { testing_support::EnsureGuiApplication(); }
};

TEST_F(CanvasText, HorizontalPlacementFollowsTheFlags) {
    using namespace toolkit;
    // The box spans x 20 to 180, so left-aligned ink should start near 20, centred ink should have
    // its midpoint near (20 + 180) / 2 = 100, and right-aligned ink should end near 180. The
    // tolerance of 2 allows for glyph side bearings.
    const Rect r{20, 0, 180, 60};
    const unsigned oneLine = kTextSingleLine | kTextVCenter;
    const Rect left = Ink(Drawn("Wall", r, oneLine | kTextLeft));
    const Rect centre = Ink(Drawn("Wall", r, oneLine | kTextCenter));
    const Rect right = Ink(Drawn("Wall", r, oneLine | kTextRight));
    ASSERT_FALSE(left.isEmpty());
    EXPECT_NEAR(left.left, 20, 2);
    EXPECT_NEAR((centre.left + centre.right) / 2.0, 100, 2);
    EXPECT_NEAR(right.right, 180, 2);
    // Right alignment may fall short of the edge but must never cross it.
    EXPECT_LE(right.right, 180);
    // Vertically centred: the ink sits around the middle row.
    EXPECT_NEAR((centre.top + centre.bottom) / 2.0, 30, 4);
}

TEST_F(CanvasText, VerticalPlacementAppliesToSingleLinesOnly) {
    using namespace toolkit;
    const Rect r{0, 0, 200, 60};
    // In a 60-pixel box, bottom-aligned single-line ink begins below row 35 and ends at or above
    // row 60.
    const Rect bottom = Ink(Drawn("Wall", r, kTextSingleLine | kTextBottom));
    EXPECT_GT(bottom.top, 35);
    EXPECT_LE(bottom.bottom, 60);
    // Without kTextSingleLine the vertical-centre flag is ignored, so the ink begins near the top.
    const Rect multi = Ink(Drawn("Wall", r, kTextVCenter));  // no single-line flag: top
    EXPECT_LT(multi.top, 10);
}

TEST_F(CanvasText, BackgroundStaysAndInkIsTheTextColour) {
    using namespace toolkit;
    Canvas c(200, 60, kPaper);
    c.DrawText("IIII", {0, 0, 200, 60}, TestFont(), kInk, kTextSingleLine | kTextVCenter);
    // The corner, which no glyph reaches, is still paper because DrawText fills no background.
    EXPECT_EQ(c.GetPixel(0, 0), kPaper);  // transparent background
    // The search stops at the first pixel that equals kInk exactly.
    bool exact = false;
    for (int y = 0; y < 60 && !exact; ++y)
        for (int x = 0; x < 200 && !exact; ++x)
            exact = c.GetPixel(x, y) == kInk;
    EXPECT_TRUE(exact) << "the stems of I carry the text colour itself";
}

TEST_F(CanvasText, ClipsToTheRectangleUnlessToldNotTo) {
    using namespace toolkit;
    const QString text = QStringLiteral("Wallpaper maker");
    // The box is 30 pixels wide, from x 10 to 40. Clipped ink must stay inside it, while with
    // kTextNoClip the long text runs past x 60.
    const Rect narrow{10, 10, 40, 50};
    const Rect clipped = Ink(Drawn(text, narrow, kTextSingleLine));
    EXPECT_GE(clipped.left, 10);
    EXPECT_LE(clipped.right, 40);
    const Rect free = Ink(Drawn(text, narrow, kTextSingleLine | kTextNoClip));
    EXPECT_GT(free.right, 60);
}

TEST_F(CanvasText, AmpersandUnderlinesTheNextCharacter) {
    using namespace toolkit;
    const Rect r{0, 0, 200, 60};
    const unsigned flags = kTextSingleLine | kTextVCenter;
    const Rect plain = Ink(Drawn("OK", r, flags));
    const Rect accel = Ink(Drawn("&OK", r, flags));
    // "&" is not drawn, so the width is that of "OK"; the underline adds ink below.
    EXPECT_NEAR(accel.width(), plain.width(), 1);
    EXPECT_GT(accel.bottom, plain.bottom);
    // "&&" draws one "&", the same as the text taken literally.
    EXPECT_EQ(Drawn("A&&B", r, flags).image(), Drawn("A&B", r, flags | kTextNoPrefix).image());
    // With kTextNoPrefix the "&" is drawn as a glyph, so the ink is more than 4 pixels wider than
    // "OK".
    EXPECT_GT(Ink(Drawn("&OK", r, flags | kTextNoPrefix)).width(), plain.width() + 4);
}

TEST_F(CanvasText, WordBreakWrapsWithinTheWidth) {
    using namespace toolkit;
    Canvas c(200, 120, kPaper);
    const QString text = QStringLiteral("one two three four");
    // The height of one unwrapped line is the unit used to show that wrapping happened.
    const int oneLine = Canvas::MeasureText(text, TestFont()).height();
    // DrawText returns the height of what it drew; four words in a 60-pixel width need at least
    // two lines.
    const int h = c.DrawText(text, {0, 0, 60, 120}, TestFont(), kInk, kTextWordBreak);
    EXPECT_GE(h, 2 * oneLine);
    const Rect ink = Ink(c);
    EXPECT_LE(ink.right, 60);
    EXPECT_GT(ink.height(), oneLine);
    // Measuring with the same flag and width limit must report the height DrawText returned and a
    // width within the limit.
    const QSize wrapped = Canvas::MeasureText(text, TestFont(), kTextWordBreak, 60);
    EXPECT_EQ(wrapped.height(), h);
    EXPECT_LE(wrapped.width(), 60);
}

TEST_F(CanvasText, MeasureIsOneLineAndGrowsWithTheText) {
    using namespace toolkit;
    const QSize a = Canvas::MeasureText("Wall", TestFont());
    const QSize b = Canvas::MeasureText("Wallpaper", TestFont());
    EXPECT_GT(a.width(), 0);
    EXPECT_GT(b.width(), a.width());
    // The single-line height depends on the font, not on the length of the text.
    EXPECT_EQ(a.height(), b.height());
    // With "&" processing the marker takes no room.
    EXPECT_EQ(Canvas::MeasureText("&Wall", TestFont(), kTextSingleLine).width(), a.width());
    // Empty text measures zero width.
    EXPECT_EQ(Canvas::MeasureText("", TestFont()).width(), 0);
}

TEST(SymbolGlyphs, TriangleAndDotGeometry) {
    using toolkit::GlyphSpan;
    // Each span reads {y, left, width}, as GlyphArt uses it: the down triangle has 7 pixels from x
    // 3 in row 5, narrowing by one pixel each side down to 1 pixel at x 6 in row 8.
    const std::vector<GlyphSpan> triangle = {{5, 3, 7}, {6, 4, 5}, {7, 5, 3}, {8, 6, 1}};
    EXPECT_EQ(toolkit::SymbolGlyphSpans(QLatin1Char('6'), 14), triangle);
    // The dot 'g' is a single pixel at (1, 1) in a 4-pixel cell, and a 3 x 3 block at x 5..7, rows
    // 5..7 in a 14-pixel cell.
    EXPECT_EQ(toolkit::SymbolGlyphSpans(QLatin1Char('g'), 4), (std::vector<GlyphSpan>{{1, 1, 1}}));
    EXPECT_EQ(toolkit::SymbolGlyphSpans(QLatin1Char('g'), 14),
              (std::vector<GlyphSpan>{{5, 5, 3}, {6, 5, 3}, {7, 5, 3}}));
    // A zero size gives no spans, and characters outside the symbol set give none either.
    EXPECT_TRUE(toolkit::SymbolGlyphSpans(QLatin1Char('6'), 0).empty());
    for (const char none : {'7', '8', '9', 'x'})
        EXPECT_TRUE(toolkit::SymbolGlyphSpans(QLatin1Char(none), 14).empty()) << none;
}

namespace {
// The glyph's pixels in its 14-pixel cell, rows 3 to 9 ("#" set), one text
// line per row: the other rows are empty for every glyph at this size.
std::string GlyphArt(char symbol) {
    // Fourteen rows of fourteen dots; mid(3, 7) then keeps rows 3 to 9.
    QStringList rows(14, QString(14, '.'));
    for (const toolkit::GlyphSpan& span : toolkit::SymbolGlyphSpans(QLatin1Char(symbol), 14))
        for (int x = span.left; x < span.left + span.width; ++x)
            rows[span.y][x] = '#';
    return rows.mid(3, 7).join('\n').toStdString();
}
}  // namespace

TEST(SymbolGlyphs, WindowButtonsAndArrowsShareTheTrianglesCellAndWeight) {
    struct Case {
        char symbol;
        const char* art;  // rows 3..9 of the 14-pixel cell
        const char* why;
    };
    const Case cases[] = {
        {'0',
         "..............\n..............\n..............\n..............\n..............\n"
         "...#######....\n...#######....",
         "minimise: a bar as wide as the triangle's base and two rows thick, on the square's "
         "bottom"},
        {'1',
         "...#######....\n...#######....\n...#.....#....\n...#.....#....\n...#.....#....\n"
         "...#.....#....\n...#######....",
         "maximise: the square's outline with a top as thick as the bar"},
        {'2',
         ".....#####....\n.....#####....\n...#####.#....\n...#####.#....\n...#...###....\n"
         "...#...#......\n...#####......",
         "restore: the front box whole, the back one showing above and right of it"},
        {'3',
         "........#.....\n.......##.....\n......###.....\n.....####.....\n......###.....\n"
         ".......##.....\n........#.....",
         "left: the point at the left, as tall as the triangle's base"},
        {'4',
         ".....#........\n.....##.......\n.....###......\n.....####.....\n.....###......\n"
         ".....##.......\n.....#........",
         "right: the point at the right"},
        {'5',
         "..............\n..............\n......#.......\n.....###......\n....#####.....\n"
         "...#######....\n..............",
         "up: the down triangle upside down, in the same rows"},
        {'6',
         "..............\n..............\n...#######....\n....#####.....\n.....###......\n"
         "......#.......\n..............",
         "down: the drop-down symbol as it always was"},
    };
    // On a mismatch the case's description is printed with the symbol.
    for (const Case& c : cases)
        EXPECT_EQ(GlyphArt(c.symbol), c.art) << c.symbol << ": " << c.why;
}

TEST(CanvasSymbols, DropDownTriangleCentredInTheButtonsSymbolRectangle) {
    using namespace toolkit;
    // A 40 x 30 button: rectangle (W - 17, rint(H/2 - 7))-(W, rint(H/2 + 8)) = (23, 8)-(40, 23).
    Canvas c(40, 30, kPaper);
    // The symbol box is 17 x 15 and the cell is 14 x 14, so 3 columns and 1 row are spare. With
    // the cell at (24, 8), the triangle's x 3..9 and rows 5..8 land at x 27..33 and rows 13..16.
    c.DrawSymbols("6", {23, 8, 40, 23}, 14, kInk, kTextSingleLine | kTextCenter | kTextVCenter);
    // The 14-pixel cell lands at (24, 8); the triangle's rows at 13..16.
    EXPECT_EQ(Ink(c), (Rect{27, 13, 34, 17}));
    EXPECT_EQ(c.GetPixel(27, 13), kInk);
    EXPECT_EQ(c.GetPixel(33, 13), kInk);
    EXPECT_EQ(c.GetPixel(30, 16), kInk);
    // The last triangle row is a single pixel at cell x 6, so 24 + 6 = 30; x 29 stays paper.
    EXPECT_EQ(c.GetPixel(29, 16), kPaper);
}

TEST(CanvasSymbols, SeparatorDotsInARowOrAColumn) {
    using namespace toolkit;
    const unsigned centred = kTextSingleLine | kTextCenter | kTextVCenter;
    Canvas row(30, 10, kPaper);
    // Six 4-pixel cells make a 24 x 4 block, centred at ((30 - 24) / 2, (10 - 4) / 2) = (3, 3).
    // The last dot falls at x 24, so the ink box ends at 25.
    row.DrawSymbols("gggggg", {0, 0, 30, 10}, 4, 0x808080, centred);
    // Block of 24 x 4 at (3, 3); one dot per 4-pixel cell at (cell + 1, 4).
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(row.GetPixel(4 + 4 * i, 4), 0x808080) << i;
    EXPECT_EQ(Ink(row), (Rect{4, 4, 25, 5}));
    Canvas column(10, 30, kPaper);
    // In the column the block is 4 x 24 at (3, 3), and each dot sits at (1, 2) in its cell. That
    // gives x 4 and y 5, 9, ..., 25, so the box ends at 26.
    column.DrawSymbols("gggggg", {0, 0, 10, 30}, 4, 0x808080, centred, true);
    // Each cell turned a quarter to the left: the dot at (1, 1) lands at (1, 2).
    EXPECT_EQ(Ink(column), (Rect{4, 5, 5, 26}));
    EXPECT_EQ(Canvas::MeasureSymbols("gggggg", 4), QSize(24, 4));
    EXPECT_EQ(Canvas::MeasureSymbols("gggggg", 4, true), QSize(4, 24));
}

TEST(CanvasSymbols, ClippedToTheRectangle) {
    using namespace toolkit;
    Canvas c(20, 20, kPaper);
    // The cell sits at (0, 0) and the box is only 7 rows high, so of the triangle's rows 5..8 only
    // 5 and 6 survive. Its x 3..9 gives a right edge of 10.
    c.DrawSymbols("6", {0, 0, 14, 7}, 14, kInk, kTextLeft);  // rows 5 and 6 only
    EXPECT_EQ(Ink(c), (Rect{3, 5, 10, 7}));
    Canvas d(20, 20, kPaper);
    d.DrawSymbols("6", {0, 0, 14, 7}, 14, kInk, kTextLeft | kTextNoClip);
    // Without clipping all four triangle rows appear, so the bottom moves to 9.
    EXPECT_EQ(Ink(d), (Rect{3, 5, 10, 9}));
}
