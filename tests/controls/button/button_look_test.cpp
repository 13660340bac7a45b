// The button's drawing, checked pixel by pixel on a canvas without a widget:
// corner pixels by role, border lines by ShowBorder, the band splits of the
// gradient looks, the look-3 hot lines, black borders of look 5 and unknown
// looks, disabled and pressed colours, the glyph colours and the blend.

#include <gtest/gtest.h>

#include <QGuiApplication>

#include "controls/button/button_look.h"

using button::BuildColorTable;
using button::ButtonContent;
using button::ButtonLook;
using button::ColorTable;
using button::DrawButton;
using button::Rgb;
using toolkit::Canvas;
using toolkit::Color;

namespace {

// Expected where a look draws no face, as for the unknown look 14, and in look 7's hot top-right
// quadrant.
const Color kFace = toolkit::TranslateColor(toolkit::kSysButtonFace);

// A canvas drawn by DrawButton, together with what DrawButton returned: the state it drew and the
// outline, if one was set.
struct Drawn {
    Canvas canvas;
    button::DrawResult result;
    Color at(int x, int y) const { return canvas.GetPixel(x, y); }
};

// Each draw starts from a fresh canvas and a value-initialised colour table, so no test sees
// colours left by another.
Drawn Draw(int w, int h, int state, const ButtonLook& look, const ButtonContent& content = {},
           const button::Background& background = {}) {
    Drawn d{Canvas(w, h), {}};
    ColorTable table{};
    d.result = DrawButton(d.canvas, state, look, content, table, background);
    return d;
}

// Five distinct colours, so each pixel shows which one it took. The tests read them, in order, as
// BackColor (white), BackColorPressed, BackColorHover and BackColorDisable. The fifth is not
// checked here.
ButtonLook Look(int style, int showBorder = 0, bool corner = true) {
    ButtonLook look;
    look.style = style;
    look.showBorder = showBorder;
    look.showCorner = corner;
    look.colors = {0xFFFFFF, Rgb(10, 20, 30), Rgb(40, 50, 60), Rgb(70, 80, 90), Rgb(100, 110, 120)};
    return look;
}

// Counts the pixels of one colour in the half-open rectangle from (left, top) up to but not
// including (right, bottom).
int CountColor(const Canvas& c, Color color, const toolkit::Rect& r) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += c.GetPixel(x, y) == color;
    return n;
}

}  // namespace

TEST(ButtonLook, CornerPixelsTakeTheirRoles) {
    // Looks 0 to 3 share the fixed table; state 2 here.
    const Drawn d = Draw(40, 25, 2, Look(1, 1));
    // line is the border colour. r6 is expected next to a corner, r5 two steps from it, and r7 on
    // its diagonal.
    const Color line = Rgb(0, 60, 116), r5 = Rgb(33, 85, 132), r6 = Rgb(123, 150, 173),
                r7 = Rgb(82, 125, 165);
    const struct {
        int x, y;
        Color color;
        const char* why;
    } cases[] = {
        {0, 1, r6, "next to the top-left corner, down"},
        {1, 0, r6, "next to it, right"},
        {0, 2, r5, "two steps down"},
        {2, 0, r5, "two steps right"},
        {1, 1, r7, "the diagonal pixel"},
        {39, 1, r6, "top-right"},
        {37, 0, r5, "top-right, two steps left"},
        {38, 1, r7, "top-right diagonal"},
        {1, 24, r6, "bottom-left"},
        {0, 22, r5, "bottom-left, two up"},
        {38, 23, r7, "bottom-right diagonal"},
        {37, 24, r5, "bottom-right, two left"},
        {3, 0, line, "the top line starts 3 in"},
        {36, 24, line, "bottom line"},
        {0, 3, line, "left line starts 3 down"},
        {39, 21, line, "right line ends 3 up"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(d.at(c.x, c.y), c.color) << c.why << " (" << c.x << ", " << c.y << ")";
    EXPECT_NE(d.at(0, 0), line) << "the corner itself is not drawn";
}

TEST(ButtonLook, BorderLinesFollowShowBorder) {
    // Look 10, state 1: white face, lines RGB(174,176,180).
    const Color line = Rgb(174, 176, 180);
    struct Case {
        int showBorder;
        bool corner;
        bool top, left, bottom, right;
        bool roundOutline;
        const char* why;
    };
    const Case cases[] = {
        {1, false, true, true, true, true, false, "all sides, square"},
        {2, false, true, false, true, true, false, "no left side"},
        {3, false, false, true, true, true, false, "no top side"},
        {4, false, true, true, true, false, false, "no right side"},
        {5, false, true, true, false, true, false, "no bottom side"},
        {1, true, true, true, true, true, true, "all sides, rounded outline"},
        {2, true, true, false, true, true, false, "rounded corners, square outline"},
        {6, true, true, true, true, true, false, "an unlisted value draws all four"},
    };
    for (const Case& c : cases) {
        // Look 10 in state 1 has a white face, so reading the line colour at the middle of a side
        // shows that the side was drawn.
        const Drawn d = Draw(40, 25, 1, Look(10, c.showBorder, c.corner));
        const auto is = [&](int x, int y) { return d.at(x, y) == line; };
        EXPECT_EQ(is(20, 0), c.top) << c.why;
        EXPECT_EQ(is(0, 12), c.left) << c.why;
        EXPECT_EQ(is(20, 24), c.bottom) << c.why;
        EXPECT_EQ(is(39, 12), c.right) << c.why;
        ASSERT_TRUE(d.result.outline.has_value()) << c.why;
        // The outline covers the right and bottom middles in every case, whichever sides are
        // drawn.
        EXPECT_TRUE(d.result.outline->contains(39, 12) && d.result.outline->contains(20, 24))
            << c.why;
        // The outline leaves out (0, 0) only when ShowBorder is 1 and showCorner is on. ShowBorder
        // 2 with corners still gives a square outline.
        EXPECT_EQ(!d.result.outline->contains(0, 0), c.roundOutline) << c.why;
    }
    // ShowBorder 2, rounded: the top line runs from x = 0 and only the right
    // corners get corner pixels.
    const Drawn two = Draw(40, 25, 1, Look(10, 2, true));
    EXPECT_EQ(two.at(0, 0), line);
    EXPECT_EQ(two.at(1, 1), 0xFFFFFF) << "no top-left diagonal pixel";
    EXPECT_EQ(two.at(38, 1), line) << "top-right diagonal pixel (role 7 = line colour here)";

    const Drawn none = Draw(40, 25, 1, Look(10, 0));
    EXPECT_FALSE(none.result.outline.has_value()) << "ShowBorder 0 keeps the outline";
    EXPECT_EQ(none.at(20, 0), 0xFFFFFF);
}

TEST(ButtonLook, BandSplitsFollowHalfToEvenRounding) {
    // H = 23: H2 = 12, H3 = 8, YB = 15; H = 25: H2 = 12, H3 = 8, YB = 17.
    struct Case {
        int height, h2, h3, yb;
    };
    // 23 / 2 = 11.5 and 25 / 2 = 12.5 both round to 12, half to even, where rounding half up would
    // give 13 for 25. Both 23 / 3 and 25 / 3 round to 8.
    for (const Case c : {Case{23, 12, 8, 15}, Case{25, 12, 8, 17}}) {
        const Drawn four = Draw(60, c.height, 1, Look(4));
        EXPECT_EQ(four.at(30, c.h2), Rgb(208, 220, 235)) << "look 4 lower half starts at H2";
        // The row above must differ, so the band starts exactly at H2.
        EXPECT_NE(four.at(30, c.h2 - 1), Rgb(208, 220, 235));
        EXPECT_EQ(four.at(30, 0), Rgb(253, 254, 254));

        const Drawn seven = Draw(60, c.height, 1, Look(7));
        EXPECT_EQ(seven.at(30, c.h3), Rgb(180, 187, 197)) << "look 7 lower part starts at H3";
        EXPECT_NE(seven.at(30, c.h3 - 1), Rgb(180, 187, 197));

        const Drawn five = Draw(60, c.height, 1, Look(5));
        EXPECT_EQ(five.at(30, c.h2), Rgb(0, 0, 0)) << "look 5 black band starts at H2";
        EXPECT_EQ(five.at(30, c.yb), Rgb(13, 29, 51)) << "the glow band starts at YB";
        EXPECT_NE(five.at(30, c.yb - 1), Rgb(13, 29, 51));
    }
}

TEST(ButtonLook, LookThreeHotHasItsFourInnerLines) {
    // State 3 is the hot state, as the face cases also use it.
    const Drawn d = Draw(40, 25, 3, Look(3));
    EXPECT_EQ(d.at(5, 1), Rgb(255, 243, 206));
    EXPECT_EQ(d.at(5, 2), Rgb(255, 219, 140));
    EXPECT_EQ(d.at(5, 22), Rgb(255, 178, 49));
    EXPECT_EQ(d.at(5, 23), Rgb(230, 150, 0));
    EXPECT_NE(d.at(1, 23), Rgb(230, 150, 0)) << "the last line starts at x = 2";
    EXPECT_EQ(d.at(1, 0), Rgb(225, 223, 156)) << "the hot outer gradient's top colour";
    EXPECT_EQ(d.at(3, 3), Rgb(255, 255, 255)) << "the inner face starts with A";
}

TEST(ButtonLook, FacesByLookAndState) {
    // The states, as the cases use them: 0 disabled, 1 normal, 2 focused, 3 hot, 4 pressed.
    // disable is the fourth Look colour, BackColorDisable.
    const Color disable = Rgb(70, 80, 90);
    struct Case {
        int style, state, x, y;
        Color color;
        const char* why;
    };
    const Case cases[] = {
        {3, 0, 20, 12, Rgb(245, 244, 234), "look 3 disabled ignores BackColorDisable"},
        {1, 0, 20, 12, disable, "look 1 disabled"},
        {1, 4, 20, 12, Rgb(231, 227, 222), "looks 1 to 3 pressed"},
        {2, 4, 20, 12, Rgb(231, 227, 222), "looks 1 to 3 pressed"},
        {3, 4, 20, 12, Rgb(231, 227, 222), "looks 1 to 3 pressed"},
        {0, 1, 20, 12, 0xFFFFFF, "look 0 normal: BackColor inside the edge"},
        {0, 3, 20, 12, Rgb(40, 50, 60), "look 0 hot: BackColorHover"},
        {0, 4, 0, 0, toolkit::GetSysColor(toolkit::kColorButtonShadow), "look 0 pressed: sunken"},
        {0, 1, 0, 0, toolkit::GetSysColor(toolkit::kColor3DLight), "look 0 normal: raised"},
        {10, 4, 20, 12, Rgb(10, 20, 30), "look 10 pressed: BackColorPressed"},
        {10, 2, 20, 12, 0xFFFFFF, "look 10 focused: BackColor"},
        {11, 3, 20, 24, Rgb(40, 50, 60), "look 11 hot: lower half in the hot colour"},
        {6, 2, 20, 0, Rgb(239, 245, 251), "look 6 focused looks hot"},
        {6, 4, 20, 0, Rgb(246, 249, 251), "look 6 pressed looks normal"},
        {9, 4, 20, 0, Rgb(250, 250, 250), "look 9 pressed looks normal"},
        {7, 4, 20, 0, Rgb(243, 175, 105), "look 7 pressed: amber"},
        {7, 3, 30, 0, kFace, "look 7 hot: top-right quadrant starts at y = 1"},
        {8, 1, 0, 0, Rgb(213, 213, 214), "look 8 normal: first corner colour"},
        {14, 1, 20, 12, kFace, "an unknown look draws no face"},
        {14, 0, 20, 12, kFace, "not even disabled"},
    };
    for (const Case& c : cases) {
        // Every case uses the same Look colours, so a face equal to one of them shows which colour
        // field the look took.
        const Drawn d = Draw(40, 25, c.state, Look(c.style));
        EXPECT_EQ(d.at(c.x, c.y), c.color) << c.why;
    }
}

TEST(ButtonLook, LookFiveAndUnknownLooksHaveBlackBorders) {
    // Look 14 is outside the known looks. Both it and look 5 get a black border in all five
    // states.
    for (const int style : {5, 14}) {
        for (int state = 0; state <= 4; ++state) {
            const Drawn d = Draw(40, 25, state, Look(style, 1));
            // A Color of 0 is black.
            EXPECT_EQ(d.at(20, 0), 0) << "look " << style << " state " << state;
            EXPECT_EQ(d.at(0, 1), 0) << "corner pixels too";
        }
    }
}

// value forces the pressed drawing whatever state is asked, and flatIdle does not make it flat.
TEST(ButtonLook, ValueTrueDrawsPressedEvenDisabledOrFlat) {
    ButtonLook look = Look(10, 1);
    look.value = true;
    look.flatIdle = true;
    for (const int state : {0, 1, 3}) {
        const Drawn d = Draw(40, 25, state, look);
        // The returned state is the one drawn, 4, and the face is BackColorPressed.
        EXPECT_EQ(d.result.state, 4);
        EXPECT_EQ(d.at(20, 12), Rgb(10, 20, 30));
    }
}

TEST(ButtonLook, FlatNormalStateIsAPlainAreaWithoutBorder) {
    ButtonLook look = Look(1, 1);
    // flatIdle turns the normal state 1 into a plain BackColor area with no border line.
    look.flatIdle = true;
    look.colors.BackColor = Rgb(1, 2, 3);
    const Drawn d = Draw(40, 25, 1, look);
    EXPECT_EQ(d.at(0, 0), Rgb(1, 2, 3));
    EXPECT_EQ(d.at(20, 0), Rgb(1, 2, 3)) << "no border line";
    EXPECT_FALSE(d.result.outline.has_value()) << "the outline stays";
    // The focused state 2 is not idle, so the flat look draws an outline again.
    EXPECT_TRUE(Draw(40, 25, 2, look).result.outline.has_value());
}

TEST(ButtonLook, ColorTableForFlatLooksComesFromTheColours) {
    ColorTable t{};
    button::ButtonColors colors;
    colors.BackColor = 0xC8C8C8;
    colors.BorderColorHover = Rgb(1, 2, 3);
    // Look 99 fills the entries from the given colours. The index is role * 5 + state: 0, 1, 3 and
    // 4 are role 0 when disabled, normal, hot and pressed, and 42 is role 8 when focused.
    BuildColorTable(t, 99, colors);
    EXPECT_EQ(t[0], Rgb(178, 178, 178)) << "d";
    EXPECT_EQ(t[1], toolkit::AdjustColor(0xC8C8C8, -0.1f)) << "n";
    EXPECT_EQ(t[3], Rgb(1, 2, 3)) << "h";
    EXPECT_EQ(t[42], Rgb(1, 2, 3));
    EXPECT_EQ(t[4], toolkit::AdjustColor(Rgb(1, 2, 3), -0.2f)) << "p";
    t[15] = 12345;  // state 0, role 3: not set by these looks
    BuildColorTable(t, 4, colors);
    EXPECT_EQ(t[15], 12345) << "entries a look does not set keep their values";
    // Look 4 takes its pressed entry from the fixed Rgb(45, 80, 130), darkened by 0.2, instead of
    // from the colours.
    EXPECT_EQ(t[4], toolkit::AdjustColor(Rgb(45, 80, 130), -0.2f));
}

TEST(ButtonLook, DropDownGlyphColourFollowsForeColor) {
    // A black fore colour gives a glyph of 77 in each channel and a white one gives 178. Only
    // these two points are fixed here.
    EXPECT_EQ(button::DropDownGlyphColor(0), Rgb(77, 77, 77));
    EXPECT_EQ(button::DropDownGlyphColor(0xFFFFFF), Rgb(178, 178, 178));
    for (const Color fore : {0, 0xFFFFFF}) {
        ButtonContent content;
        content.foreColor = fore;
        content.dropDownSymbol = 6;
        const Drawn d = Draw(60, 25, 1, Look(14), content);
        const Color glyph = button::DropDownGlyphColor(fore);
        // The glyph lies right of the white line at W - 18 = 42 in a 60-wide button, so the count
        // starts at x = 43.
        EXPECT_GT(CountColor(d.canvas, glyph, {43, 5, 60, 20}), 3) << fore;
        EXPECT_EQ(d.at(42, 10), 0xFFFFFF) << "the white line at W - 18";
    }
}

// A symbol of 65 must draw exactly as 6 does, compared over the whole image.
TEST(ButtonLook, OnlyTheFirstDigitOfTheSymbolIsDrawn) {
    ButtonContent six, sixtyFive;
    six.dropDownSymbol = 6;
    sixtyFive.dropDownSymbol = 65;
    EXPECT_EQ(Draw(60, 25, 1, Look(14), six).canvas.image(),
              Draw(60, 25, 1, Look(14), sixtyFive).canvas.image());
}

TEST(ButtonLook, CaptionIsDrawnOnlyWhenThereIsRoom) {
    ButtonContent content;
    content.caption = QStringLiteral("&OK");
    content.font = QFont(QStringLiteral("DejaVu Sans"), 9);
    content.foreColor = Rgb(200, 0, 0);
    EXPECT_GT(CountColor(Draw(60, 25, 1, Look(14), content).canvas, Rgb(200, 0, 0), {3, 3, 57, 22}),
              5);
    content.dropDownSymbol = 6;
    // With a drop-down symbol and H = 20, which is not above 22, the caption is left out entirely.
    // At H = 25 with no symbol it is drawn.
    EXPECT_EQ(CountColor(Draw(60, 20, 1, Look(14), content).canvas, Rgb(200, 0, 0), {0, 0, 60, 20}),
              0)
        << "H not above 22 with a drop-down symbol: no caption";
    content.dropDownSymbol = 0;
    content.enabled = false;
    EXPECT_GT(CountColor(Draw(60, 25, 0, Look(14), content).canvas,
                         toolkit::TranslateColor(toolkit::kSysGrayText), {3, 3, 57, 22}),
              5)
        << "disabled captions are grey";
}

TEST(ButtonLook, FocusRectangleNeedsFocusShowFocusAndAState) {
    ButtonContent content;
    content.showFocus = true;
    content.hasFocus = true;
    ButtonLook look = Look(10);
    // With focus shown in state 2, the white face pixel at (3, 3) is inverted to black. In state
    // 1, or with showFocus off, it stays white.
    EXPECT_EQ(Draw(40, 25, 2, look, content).at(3, 3), 0x000000) << "inverted white";
    EXPECT_EQ(Draw(40, 25, 1, look, content).at(3, 3), 0xFFFFFF) << "not in state 1";
    content.showFocus = false;
    EXPECT_EQ(Draw(40, 25, 2, look, content).at(3, 3), 0xFFFFFF);
}

TEST(ButtonLook, BitmapIconIsCentredAndWhiteIsTransparent) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 255));
    image.setPixel(7, 7, qRgb(255, 255, 255));
    ButtonContent content;
    content.icon = toolkit::Picture(image);
    // The 8x8 image is drawn at iconSize 16, so each source pixel covers a 2x2 block.
    content.iconSize = 16;
    const Drawn d = Draw(40, 30, 1, Look(10), content);
    EXPECT_EQ(d.at(12, 7), Rgb(0, 0, 255)) << "rint(24 / 2), rint(14 / 2)";
    // The icon spans x 12 to 27 and y 7 to 22, so (11, 7) is still the white face.
    EXPECT_EQ(d.at(11, 7), 0xFFFFFF);
    // The white source pixel (7, 7) becomes the block (26, 21) to (27, 22) and is not drawn, while
    // (25, 20) is blue.
    EXPECT_EQ(d.at(27, 22), 0xFFFFFF) << "the white corner is left out (face shows)";
    EXPECT_EQ(d.at(26, 21), 0xFFFFFF);
    EXPECT_EQ(d.at(25, 20), Rgb(0, 0, 255));
}

TEST(ButtonLook, SeparatorDotsRunThroughTheMiddle) {
    ButtonContent content;
    content.showSeparator = 1;
    const Drawn flat = Draw(60, 25, 1, Look(10), content);
    // showSeparator 1 puts grey 128 dots across the middle rows 10 to 14. Value 2 puts them
    // upright in columns 27 to 32.
    EXPECT_GT(CountColor(flat.canvas, Rgb(128, 128, 128), {0, 10, 60, 15}), 3);
    content.showSeparator = 2;
    const Drawn upright = Draw(60, 25, 1, Look(10), content);
    EXPECT_GT(CountColor(upright.canvas, Rgb(128, 128, 128), {27, 0, 33, 25}), 3);
    // No dots in the left columns, so the upright line is only in the middle.
    EXPECT_EQ(CountColor(upright.canvas, Rgb(128, 128, 128), {0, 0, 20, 25}), 0);
}

TEST(ButtonLook, BackgroundIsBlendedOverTheWholeDrawing) {
    QImage behind(100, 100, QImage::Format_RGB32);
    behind.fill(QColor(255, 0, 0));
    behind.setPixel(15, 12, qRgb(0, 0, 255));
    ButtonContent content;
    content.caption = QStringLiteral("OK");
    // The background is the image behind, read from (10, 10), with a Transparent value of 128.
    const Drawn d = Draw(40, 25, 1, Look(10), content, {behind, 10, 10, 128});
    // White face: (255 * 128 + 255 * 127) / 255 = 255 red; (0 * 128 + 255 * 127) / 255 = 127.
    EXPECT_EQ(d.at(30, 20), Rgb(255, 127, 127));
    // Canvas (5, 2) reads source (15, 12), the blue pixel. With the white face, red and green give
    // (0 * 128 + 255 * 127) / 255 = 127 and blue stays 255.
    EXPECT_EQ(d.at(5, 2), Rgb(127, 127, 255)) << "the source is read from (10, 10)";
    const Drawn none = Draw(40, 25, 1, Look(10), content, {behind, 10, 10, 0});
    EXPECT_EQ(none.at(30, 20), 0xFFFFFF) << "Transparent 0 leaves the drawing";
}
