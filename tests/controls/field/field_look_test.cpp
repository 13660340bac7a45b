// The field's look, pixel by pixel at the documented coordinates, drawn on a
// canvas without a widget; and the areas the field is made of.

#include <gtest/gtest.h>

#include <QFont>

#include "controls/field/field_look.h"
#include "controls/field/field_values.h"
#include "toolkit/canvas.h"
#include "toolkit/symbol_glyphs.h"

using namespace field;
using toolkit::AdjustColor;
using toolkit::Canvas;
using toolkit::Color;
using toolkit::TranslateColor;

namespace {

// System colours are translated to RGB once, so they can be compared directly with canvas pixels.
const Color kFace = TranslateColor(toolkit::kSysButtonFace);
const Color kGrey = TranslateColor(toolkit::kSysGrayText);

// Builds a look the way the tests need it. The colours come from the style table, with the current
// back colour passed in so that style 4 can keep it. The border is derived from the back colour.
// The font is fixed, so text pixels do not depend on the system font.
FieldLook Look(int style = 0) {
    FieldLook look;
    look.style = style;
    const StyleColors colors = ColorsOfStyle(style, look.backColor);
    look.backColor = colors.back;
    look.progressColor = colors.progress;
    look.borderColor = BorderColorFor(colors.back);
    look.font = QFont("DejaVu Sans");
    look.font.setPointSizeF(8.25);
    return look;
}

// Draws on a fresh w × h canvas, 200 × 23 by default. The grip is set on a copy, so the caller's
// look keeps its own grip.
Canvas Paint(const FieldLook& look, int w = 200, int h = 23) {
    Canvas canvas(w, h);
    FieldLook sized = look;
    sized.grip = GripOf(w, h);
    PaintField(canvas, sized);
    return canvas;
}

// Counts the pixels of one colour in the half-open rectangle [left, right) × [top, bottom).
int CountColor(const Canvas& c, Color color, const toolkit::Rect& r) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += c.GetPixel(x, y) == color;
    return n;
}

// True only when every pixel of the two images matches.
bool SameImage(const Canvas& a, const Canvas& b) {
    return a.image() == b.image();
}

}  // namespace

// The bar's width is value / max of the field width, and these cases assume a max of 100. At value
// 50 it covers x = 0 to 99. At value 100 it reaches x = 198, with x = 199 left to the border.
TEST(FieldLook, ProgressRunsToTheNearestPixelOfValueOverMax) {
    FieldLook look = Look(0);
    Canvas none = Paint(look);
    EXPECT_EQ(none.GetPixel(50, 10), 0xFFFFFF) << "Value 0: no progress bar";

    look.value = 50;
    Canvas half = Paint(look);
    EXPECT_EQ(half.GetPixel(99, 10), 0x30B6FF);
    EXPECT_EQ(half.GetPixel(100, 10), 0xFFFFFF) << "50 of 100 on 200 pixels ends at x = 100";

    look.value = 100;
    Canvas full = Paint(look);
    EXPECT_EQ(full.GetPixel(198, 10), 0x30B6FF) << "Value = Max covers the whole width";
    EXPECT_EQ(full.GetPixel(199, 10), look.borderColor) << "under the border";
}

// Style 14 is not in the style table, so nothing is drawn over the button-face fill. With the
// border off, all 4600 pixels keep that colour.
TEST(FieldLook, AStyleOutsideTheTableLeavesTheClearedSurface) {
    FieldLook look = Look(14);
    look.value = 50;
    look.showBorder = false;
    const Canvas c = Paint(look);
    EXPECT_EQ(CountColor(c, kFace, {0, 0, 200, 23}), 200 * 23) << "no gradient, no progress";
}

// Each case checks that the band colour starts exactly at the split row and is absent from the row
// above. The colours are packed with red in the low byte.
TEST(FieldLook, BandsSplitAtTheRoundedFractionsOfTheHeight) {
    // H = 23: H / 2 gives 12, H / 3 gives 8, H / 6 * 4 gives 15.
    struct Case {
        int style;
        int splitRow;
        Color firstRowOfBand;
        const char* why;
    };
    const Case cases[] = {
        {99, 12, 0xE6E6E6, "style 99: second band starts at B"},
        {7, 8, 0xC5BBB4, "style 7: a third of the height"},
        {5, 12, 0x000000, "style 5: black from the middle"},
        {5, 15, 0x33 * 65536 + 29 * 256 + 13, "style 5: RGB(13, 29, 51) from 15"},
        {4, 12, 235 * 65536 + 220 * 256 + 208, "style 4: RGB(208, 220, 235)"},
    };
    for (const Case& c : cases) {
        const Canvas canvas = Paint(Look(c.style));
        EXPECT_EQ(canvas.GetPixel(50, c.splitRow), c.firstRowOfBand) << c.why;
        EXPECT_NE(canvas.GetPixel(50, c.splitRow - 1), c.firstRowOfBand) << c.why;
    }
}

// Style 8 has no progress colour of its own, so one is set by hand. The top band is P lightened by
// 0.6, and the lower band starts at row 12 with P lightened by 0.4.
TEST(FieldLook, StyleEightProgressIsFourCornerBands) {
    FieldLook look = Look(8);
    look.progressColor = 0x202020;
    look.value = 100;
    const Canvas c = Paint(look);
    EXPECT_EQ(c.GetPixel(50, 1), AdjustColor(0x202020, 0.6f)) << "top band: L(P, 0.6)";
    EXPECT_EQ(c.GetPixel(50, 12), AdjustColor(0x202020, 0.4f)) << "lower band starts L(P, 0.4)";
}

// The separator is the back colour darkened by 0.25: 255 × 0.75 = 191.25, which becomes 0xBF per
// channel. It is drawn at x = 64 from y = 3 to 19. With a title the value starts at 68; without
// one the title area is empty.
TEST(FieldLook, TitleSeparatorAndValueStart) {
    FieldLook look = Look(0);
    look.titleText = "Size";
    Canvas c = Paint(look);
    const Color sep = AdjustColor(0xFFFFFF, -0.25f);
    EXPECT_EQ(sep, 0xBFBFBF);
    EXPECT_EQ(c.GetPixel(64, 3), sep);
    EXPECT_EQ(c.GetPixel(64, 19), sep);
    EXPECT_NE(c.GetPixel(64, 20), sep) << "the line's end point (H - 3) is not set";
    EXPECT_NE(c.GetPixel(64, 2), sep);
    EXPECT_EQ(ValueArea(look, 200, 23), (toolkit::Rect{68, 4, 197, 20}));

    look.titleText.clear();
    c = Paint(look);
    EXPECT_EQ(CountColor(c, sep, {1, 1, 199, 22}), 0) << "no title: no separator";
    EXPECT_EQ(ValueArea(look, 200, 23), (toolkit::Rect{4, 4, 197, 20}))
        << "value from x = 4 to W - 3";
    EXPECT_EQ(TitleArea(look, 200, 23), toolkit::Rect{});
}

// A dark back gives a lighter separator (0x2B2B2B becomes 0x6B6B6B), and a white back gives
// 0xBFBFBF. A disabled field uses the untranslated grey-text system constant.
TEST(FieldLook, SeparatorsOnDarkAndLightBacks) {
    FieldLook look = Look(10);
    look.titleText = "T";
    look.backColor = 0x2B2B2B;
    EXPECT_EQ(SeparatorColor(look), 0x6B6B6B);
    EXPECT_EQ(Paint(look).GetPixel(64, 10), 0x6B6B6B);
    look.backColor = 0xFFFFFF;
    EXPECT_EQ(SeparatorColor(look), 0xBFBFBF);
    look.enabled = false;
    EXPECT_EQ(SeparatorColor(look), toolkit::kSysGrayText);
}

// The symbol separator is at W - 18 = 182. The arrow's pixel count must equal the glyph's span
// widths for '6' at size 14, so the glyph is drawn whole, only right of x = 182. The value area
// ends at W - 22 = 178.
TEST(FieldLook, DropDownSymbolInTheRightSeventeenPixels) {
    FieldLook look = Look(0);
    look.dropDownSymbol = 6;
    const Canvas c = Paint(look);
    const Color sep = 0xBFBFBF;
    EXPECT_EQ(c.GetPixel(182, 3), sep) << "separator at W - 18";
    EXPECT_EQ(c.GetPixel(182, 19), sep);
    // ForeColor black is dark: the arrow is L(F, 0.3).
    const Color arrow = AdjustColor(0, 0.3f);
    int glyphPixels = 0;
    for (const auto& span : toolkit::SymbolGlyphSpans('6', 14))
        glyphPixels += span.width;
    EXPECT_EQ(CountColor(c, arrow, {183, 0, 200, 23}), glyphPixels);
    EXPECT_EQ(CountColor(c, arrow, {0, 0, 183, 23}), 0);
    EXPECT_EQ(ValueArea(look, 200, 23).right, 178) << "the value stops at W - 22";

    look.dropDownSymbol = 0;
    const Canvas plain = Paint(look);
    EXPECT_NE(plain.GetPixel(182, 10), sep);
    EXPECT_EQ(CountColor(plain, arrow, {0, 0, 200, 23}), 0);
}

// In colour mode the text is read as a colour, so "FF" is red (0x0000FF). A 0x404040 frame
// surrounds a red swatch. Fewer than 189 × 12 red pixels inside shows that the text is drawn on
// top of the swatch.
TEST(FieldLook, ColourModeSwatchFramedWithItsTextOnIt) {
    FieldLook look = Look(0);
    look.modeStyle = ModeColor;
    look.text = "FF";
    const Canvas c = Paint(look);
    // No title: x0 = 4; the frame's corners (4, 4) and (195, 18) are both set.
    EXPECT_EQ(c.GetPixel(4, 4), 0x404040);
    EXPECT_EQ(c.GetPixel(195, 18), 0x404040);
    EXPECT_EQ(c.GetPixel(5, 5), 0x0000FF) << "red swatch inside";
    EXPECT_EQ(c.GetPixel(193, 16), 0x0000FF);
    EXPECT_LT(CountColor(c, 0x0000FF, {5, 5, 194, 17}), 189 * 12)
        << "the text \"FF\" on the swatch";
}

// The mask repeats only the first character of passwordChar, once per character of the text. A
// masked field paints exactly like a field holding the stars.
TEST(FieldLook, PasswordMasksTheValueExceptInColourMode) {
    FieldLook masked = Look(0);
    masked.text = "abc";
    masked.passwordChar = "*";
    FieldLook stars = Look(0);
    stars.text = "***";
    EXPECT_EQ(ShownValue(masked), "***");
    EXPECT_TRUE(SameImage(Paint(masked), Paint(stars)));
    masked.passwordChar = "#x";
    EXPECT_EQ(ShownValue(masked), "###") << "the first character repeats";
    masked.modeStyle = ModeColor;
    EXPECT_EQ(ShownValue(masked), "abc") << "colour mode draws the text plainly";
}

// A disabled field draws title, value, symbol and both separators in translated grey. No pixel is
// in the fore colour, which is black here.
TEST(FieldLook, DisabledFieldDrawsTitleValueSymbolAndSeparatorsGrey) {
    FieldLook look = Look(0);
    look.titleText = "Size";
    look.text = "240x320";
    look.dropDownSymbol = 6;
    look.enabled = false;
    const Canvas c = Paint(look);
    EXPECT_EQ(c.GetPixel(64, 10), kGrey) << "title separator";
    EXPECT_EQ(c.GetPixel(182, 10), kGrey) << "symbol separator";
    EXPECT_GT(CountColor(c, kGrey, {4, 4, 62, 20}), 0) << "title text";
    EXPECT_GT(CountColor(c, kGrey, {68, 4, 178, 20}), 0) << "value text";
    EXPECT_GT(CountColor(c, kGrey, {183, 0, 200, 23}), 0) << "symbol";
    EXPECT_EQ(CountColor(c, 0, {0, 0, 200, 23}), 0) << "nothing in the fore colour";
}

// With showCorner, the corner pixel is left out of the border and the corner size is 5. In
// status-bar mode with no border, only a line lightened by 0.05 runs along row 0, from x = 0 to
// 198.
TEST(FieldLook, RoundedBorderAndTheStatusBarLine) {
    FieldLook look = Look(0);
    look.showCorner = true;
    Canvas c = Paint(look);
    EXPECT_NE(c.GetPixel(0, 0), look.borderColor) << "the corner is cut";
    EXPECT_EQ(c.GetPixel(100, 0), look.borderColor);
    EXPECT_EQ(CornerSize(look), 5);

    look = Look(0);
    look.modeStyle = ModeStatusBar;
    look.showBorder = false;
    c = Paint(look);
    const Color line = AdjustColor(look.borderColor, 0.05f);
    EXPECT_EQ(CountColor(c, line, {0, 0, 199, 1}), 199) << "a line from 0 to W - 2";
    EXPECT_NE(c.GetPixel(199, 0), line);
    EXPECT_EQ(c.GetPixel(0, 10), 0xFFFFFF) << "no outline";
}

// The grip is the square from x = 178 to 199 and y = 1 to 22. (197, 9) lies on the i = 7 diagonal,
// which runs from (185, 21) towards (198, 8). OverGrip needs resizing on and x strictly past the
// grip's left edge of 178.
TEST(FieldLook, SizeGripDiagonalsInTheRightSquare) {
    FieldLook look = Look(0);
    look.modeStyle = ModeStatusBar;
    look.statusBarResize = true;
    EXPECT_EQ(GripOf(200, 23), (Grip{178, 1, 199, 22}));
    const Canvas c = Paint(look);
    // i = 22 div 3 = 7, 11, 15, 19: from (178 + i, 21) towards (198, 1 + i).
    for (const int i : {7, 11, 15, 19}) {
        EXPECT_EQ(c.GetPixel(178 + i, 21), 0x808080) << i;
        EXPECT_NE(c.GetPixel(198, 1 + i), 0x808080) << i << ": the end point is not set";
    }
    EXPECT_EQ(c.GetPixel(197, 9), 0x808080);
    EXPECT_NE(c.GetPixel(178 + 9, 21), 0x808080) << "every fourth diagonal only";
    EXPECT_TRUE(OverGrip(true, GripOf(200, 23), 179.0f));
    EXPECT_FALSE(OverGrip(true, GripOf(200, 23), 178.0f));
    EXPECT_FALSE(OverGrip(false, GripOf(200, 23), 190.0f));
}

// The edit box colour fills from just right of the title separator (x = 65) to inside the border,
// leaving row 0 as border. Adding a drop-down symbol and transparency moves the place up one row
// and makes it 17 pixels narrower.
TEST(FieldLook, EditBoxUnderlayAndPlace) {
    FieldLook look = Look(0);
    look.titleText = "T";
    look.editBoxVisible = true;
    look.editBoxBackColor = 0x00FF00;
    Canvas c = Paint(look);
    EXPECT_EQ(c.GetPixel(65, 1), 0x00FF00);
    EXPECT_EQ(c.GetPixel(198, 21), 0x00FF00);
    EXPECT_EQ(c.GetPixel(100, 0), look.borderColor) << "row 0 stays the border";
    EXPECT_EQ(EditBoxPlaceOf(look, 200, 23), (EditBoxPlace{67, 4, 131, 15}));
    look.dropDownSymbol = 6;
    look.transparent = 10;
    EXPECT_EQ(EditBoxPlaceOf(look, 200, 23), (EditBoxPlace{67, 3, 114, 17}));
}

// At 255 the picture behind covers every pixel, text included; 0xFF0000 is blue in this packing.
// At 128 the red and green of the white field drop to 127, while blue stays 255.
TEST(FieldLook, TransparencyBlendsThePictureBehindOverEverything) {
    QImage behind(200, 23, QImage::Format_RGB32);
    behind.fill(QColor(0, 0, 255));  // blue, &HFF0000
    FieldLook look = Look(0);
    look.text = "value";
    look.background = behind;
    look.transparent = 255;
    Canvas c = Paint(look);
    EXPECT_EQ(CountColor(c, 0xFF0000, {0, 0, 200, 23}), 200 * 23) << "texts included";
    look.transparent = 128;
    c = Paint(look);
    // White under blue at 128/255: red and green 127, blue 255.
    EXPECT_EQ(c.GetPixel(100, 2), 0xFF7F7F);
}

// A max of 0 draws no bar at all. A value far beyond max fills to x = 198 and no further.
TEST(FieldLook, ProgressFromAHandEditedStoreStaysInsideTheField) {
    FieldLook look = Look(0);
    look.max = 0;  // would divide by zero
    look.value = 50;
    Canvas c = Paint(look);
    EXPECT_EQ(c.GetPixel(100, 10), 0xFFFFFF) << "no bar without a maximum";
    look.max = 1;
    look.value = 2147483647;  // far beyond Max
    c = Paint(look);
    EXPECT_EQ(c.GetPixel(198, 10), 0x30B6FF) << "a full bar, no more";
}
