/*
 * Draws a field from a FieldLook onto a canvas in fixed layers. First the canvas is cleared to the
 * button face. Then come the style's background, with progress over a width scaled by value/max,
 * the edit-box underlay, the title and its separator, the drop-down symbol, and the value or
 * colour swatch. Last come the border or status-bar line, the size grip and the alpha blend of the
 * picture behind. The area helpers depend only on the look and the field size, and PaintField uses
 * the same ones that the control uses to place things.
 */
#include "controls/field/field_look.h"

#include <algorithm>

#include "controls/field/field_values.h"
#include "toolkit/modDrawGradient.h"
#include "toolkit/round_half_even.h"

namespace field {

using toolkit::AdjustColor;
using toolkit::Canvas;
using toolkit::Color;
using toolkit::Rect;

namespace {

constexpr Color kWhite = 0xFFFFFF;
constexpr Color kBlack = 0;
constexpr Color kGripColor = 0x808080;    // RGB(128, 128, 128)
constexpr Color kSwatchFrame = 0x404040;  // RGB(64, 64, 64)
constexpr int kSymbolWidth = 17;          // the drop-down symbol's cell
constexpr int kSymbolCellHeight = 14;     // the symbol font's cell height

// Red goes in the low byte and blue in the high one: Rgb(13, 29, 51) = 13 + 7424 + 3342336 =
// 3349773.
constexpr Color Rgb(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}

// Every coordinate is the nearest integer to a single-precision expression.
int Nearest(float value) {
    // Rounds half to even, so a height of 13 gives half = round(6.5) = 6, and a height of 15 gives
    // round(7.5) = 8.
    return static_cast<int>(toolkit::RoundHalfEven(static_cast<double>(value)));
}

// V(...) and Q(...): the two gradient calls the background table is made of.
struct Painter {
    Canvas& canvas;
    void V(int x1, int y1, int x2, int y2, Color top, Color bottom) const {
        modDrawGradient::DrawGradient(canvas, x1, y1, x2, y2, 1, top, bottom);
    }
    void Q(int x, int y, int w, int h, Color tl, Color tr, Color bl, Color br) const {
        modDrawGradient::DrawCornerGradient(canvas, x, y, w, h, tl, tr, bl, br);
    }
};

// One of the looks drawn twice, once as background over W with B, once as
// progress over Wf with P.
void ShadedBands(const Painter& p, int style, int w, int h, Color c) {
    // With h = 20, half is 10 and third is round(6.667) = 7, so the two bands of styles 7, 12 and
    // 13 meet at y = 7.
    const int half = Nearest(static_cast<float>(h) / 2.0f);
    const int third = Nearest(static_cast<float>(h) / 3.0f);
    const auto L = [](Color color, float k) { return AdjustColor(color, k); };
    switch (style) {
        case 7:
            p.V(0, 0, w, third, L(c, 0.1f), L(c, 0.05f));
            p.V(0, third, w, h, c, L(c, 0.2f));
            break;
        case 12:
            p.V(0, 0, w, third, L(c, 0.5f), c);
            p.V(0, third, w, h, c, L(c, 0.5f));
            break;
        case 13:
            p.V(0, 0, w, third, L(c, 0.2f), L(c, 0.05f));
            p.V(0, third, w, h, c, L(c, 0.2f));
            break;
        case 99:
            p.V(0, 0, w, half, L(c, 0.15f), L(c, 0.03f));
            p.V(0, half, w, h, c, L(c, 0.1f));
            break;
        // PaintBackground sends only 7, 12, 13 and 99 here, so this branch draws nothing.
        default:
            break;
    }
}

}  // namespace

Grip GripOf(int width, int height) {
    // A 200 x 20 field gives the grip {181, 1, 199, 19}, an 18 x 18 square at the right end.
    return {width - height + 1, 1, width - 1, height - 1};
}

int TitleLeft(const FieldLook& look) {
    return look.titleText.isEmpty() ? 0 : look.titleWidth;
}

Rect TitleArea(const FieldLook& look, int width, int height) {
    Q_UNUSED(width);
    if (look.titleText.isEmpty())
        return {};
    // The width is not needed, because the title always runs from x = 4 to titleWidth - 2.
    return {4, 4, look.titleWidth - 2, height - 3};
}

Rect ValueArea(const FieldLook& look, int width, int height) {
    const int x0 = look.titleText.isEmpty() ? 4 : look.titleWidth + 4;
    // With title width 64 and a symbol, a 200 x 20 field gets the value area {68, 4, 178, 17}. The
    // 22 leaves room for the symbol cell and its separator.
    const int r0 = look.dropDownSymbol > 0 ? 22 : 3;
    return {x0, 4, width - r0, height - 3};
}

Rect SymbolArea(const FieldLook& look, int width, int height) {
    if (look.dropDownSymbol <= 0)
        return {};
    return {width - kSymbolWidth, 0, width, height};
}

EditBoxPlace EditBoxPlaceOf(const FieldLook& look, int width, int height) {
    const int t = TitleLeft(look);
    EditBoxPlace place;
    // A transparent field's editor sits one pixel higher and is two pixels taller: top 3 and
    // height H - 6, against 4 and H - 8.
    place.top = look.transparent > 0 ? 3 : 4;
    place.left = t + 3;
    // With no title and no symbol, a width of 200 gives left 3 and width 195. A 64-pixel title
    // gives left 67 and width 131, and a symbol takes 17 more.
    place.width = width - (t + 2) - 3 - (look.dropDownSymbol != 0 ? kSymbolWidth : 0);
    place.height = height - 2 * place.top;
    return place;
}

bool OverGrip(bool statusBarResize, const Grip& grip, float x) {
    // Only x is tested, so any height along the strip beyond grip.left counts as over the grip.
    return statusBarResize && x > static_cast<float>(grip.left);
}

Color SeparatorColor(const FieldLook& look) {
    if (!look.enabled)
        return toolkit::kSysGrayText;
    return toolkit::IsLightColor(look.backColor) ? AdjustColor(look.backColor, -0.25f)
                                                 : AdjustColor(look.backColor, 0.25f);
}

QString ShownValue(const FieldLook& look) {
    if (look.modeStyle == ModeColor || look.passwordChar.isEmpty())
        return look.text;
    // Each character of the value becomes one mask character, so the length still shows. Only the
    // first character of passwordChar is used.
    return QString(look.text.size(), look.passwordChar.at(0));
}

int CornerSize(const FieldLook& look) {
    return look.showCorner ? 5 : 0;
}

void PaintBackground(Canvas& canvas, const FieldLook& look) {
    const Painter p{canvas};
    const int W = canvas.width();
    const int H = canvas.height();
    const Color B = look.backColor;
    const Color P = look.progressColor;
    // A store edited by hand can hold Max 0 or Value above Max: the bar then
    // stays inside the field instead of overflowing the pixel arithmetic.
    const float f =
        look.max > 0 ? static_cast<float>(look.value) / static_cast<float>(look.max) : 0.0f;
    // For value 30, max 120 and W = 200, f is 0.25 and Wf is 50. Value 150 with max 100 clamps to
    // 1, so the bar fills W.
    const int Wf = Nearest(static_cast<float>(W) * std::clamp(f, 0.0f, 1.0f));
    // The bar is drawn only for a positive value, so a zero or negative value leaves just the
    // background.
    const bool progress = look.value > 0;
    const int half = Nearest(static_cast<float>(H) / 2.0f);
    // For H = 20, band = round(13.33) = 13, so style 5's three layers meet at y = 10 and y = 13.
    const int band = Nearest(static_cast<float>(H) / 6.0f * 4.0f);
    const auto L = [](Color color, float k) { return AdjustColor(color, k); };

    switch (look.style) {
        case 0:
            p.V(0, 0, W, H, kWhite, kWhite);
            if (progress)
                p.V(0, 0, Wf, H, P, P);
            break;
        case 1:
        case 2:
        case 3:
            // Styles 1 to 3 look the same here; they differ only in the colours that ColorsOfStyle
            // gives them.
            p.V(0, 0, W, H, kWhite, B);
            if (progress)
                p.V(0, 0, Wf, H, kWhite, P);
            break;
        case 4:
            p.V(0, 0, W, half, Rgb(253, 254, 254), Rgb(227, 235, 243));
            p.V(0, half, W, H, Rgb(208, 220, 235), Rgb(166, 184, 207));
            if (progress) {
                p.V(0, 0, Wf, half, L(P, 0.6f), L(P, 0.4f));
                p.V(0, half, Wf, H, P, L(P, 0.2f));
            }
            break;
        case 5:
            p.V(0, 0, W, half, Rgb(196, 204, 204), Rgb(85, 100, 119));
            p.V(0, half, W, band, kBlack, Rgb(13, 29, 51));
            p.V(0, band, W, H, Rgb(13, 29, 51), Rgb(25, 79, 111));
            if (progress) {
                p.V(0, 0, Wf, half, L(P, 0.6f), L(P, 0.4f));
                p.V(0, half, Wf, band, P, L(P, 0.2f));
                p.V(0, band, Wf, H, L(P, 0.2f), L(P, 0.4f));
            }
            break;
        case 6:
            p.V(0, 0, W, half, L(B, 0.6f), L(B, 0.1f));
            p.V(0, half, W, H, B, L(B, 0.3f));
            if (progress) {
                p.V(0, 0, Wf, half, L(P, 0.6f), L(P, 0.1f));
                p.V(0, half, Wf, H, P, L(P, 0.3f));
            }
            break;
        case 8:
            p.Q(0, 0, W, half, Rgb(213, 213, 214), Rgb(213, 213, 214), Rgb(193, 194, 195),
                Rgb(193, 194, 195));
            p.Q(0, half, W, half, Rgb(178, 177, 180), Rgb(178, 177, 180), Rgb(195, 195, 198),
                Rgb(195, 195, 198));
            if (progress) {
                const Color top = L(P, 0.6f);
                const Color low = L(P, 0.4f);
                p.Q(0, 0, Wf, half, top, top, top, top);
                // In the lower progress half the low colour is passed for the top corners and the
                // top colour for the bottom ones, so this half runs the other way from the upper
                // one.
                p.Q(0, half, Wf, half, low, low, top, top);
            }
            break;
        case 9:
            p.V(0, 0, W, half, Rgb(250, 250, 250), Rgb(224, 225, 225));
            p.V(0, half, W, H, Rgb(184, 191, 200), Rgb(231, 234, 236));
            if (progress) {
                p.V(0, 0, Wf, half, L(P, 0.6f), L(P, 0.4f));
                p.V(0, half, Wf, H, P, L(P, 0.2f));
            }
            break;
        case 10:
            p.V(0, 0, W, H, B, B);
            if (progress)
                p.V(0, 0, Wf, H, P, P);
            break;
        case 11:
            p.V(0, 0, W, half, L(B, 0.5f), B);
            p.V(0, half, W, H, B, B);
            if (progress) {
                p.V(0, 0, Wf, half, L(P, 0.5f), P);
                p.V(0, half, Wf, H, P, P);
            }
            break;
        case 7:
        case 12:
        case 13:
        case 99:
            ShadedBands(p, look.style, W, H, B);
            if (progress)
                ShadedBands(p, look.style, Wf, H, P);
            break;
        default:
            // Not a look: the cleared surface stays, without progress.
            break;
    }
}

void BlendBackground(Canvas& canvas, const QImage& background, int alpha) {
    // A null picture or an alpha of zero or less blends nothing. An alpha above 255 is capped at
    // 255.
    if (background.isNull() || alpha <= 0)
        return;
    const int W = canvas.width();
    const int H = canvas.height();
    // The source rectangle is the same W x H as the destination, so the picture is read from its
    // top-left corner at the field's size.
    canvas.AlphaBlend(0, 0, W, H, background, 0, 0, W, H,
                      static_cast<std::uint8_t>(std::min(alpha, 255)));
}

void PaintField(Canvas& canvas, const FieldLook& look) {
    const int W = canvas.width();
    const int H = canvas.height();
    // An empty canvas gets nothing, not even the button-face clear.
    if (W <= 0 || H <= 0)
        return;
    // 2. The surface's own background, the button face, which the field
    // never changes.
    canvas.Clear(toolkit::kSysButtonFace);
    // 3. Background and progress.
    PaintBackground(canvas, look);
    // 4. The edit box's underlay while it edits.
    if (look.editBoxVisible) {
        const int y0 = look.transparent > 0 ? 0 : 1;
        // The underlay starts after the title and stops before the 17-pixel symbol cell when there
        // is a symbol.
        const int x1 = look.dropDownSymbol != 0 ? W - 1 - kSymbolWidth : W - 1;
        modDrawGradient::DrawGradient(canvas, TitleLeft(look), y0, x1, H - 1, 1,
                                      look.editBoxBackColor, look.editBoxBackColor);
    }
    // 5. Text colour.
    const Color textColor = look.enabled ? look.foreColor : toolkit::kSysGrayText;
    const unsigned oneLine =
        toolkit::kTextSingleLine | toolkit::kTextVCenter | toolkit::kTextNoPrefix;
    // 6. Title and its separator.
    if (!look.titleText.isEmpty()) {
        canvas.DrawText(look.titleText, TitleArea(look, W, H), look.font, textColor,
                        oneLine | toolkit::kTextCenter);
        if (look.showBorder)
            canvas.DrawLine(look.titleWidth, 3, look.titleWidth, H - 3, SeparatorColor(look));
    }
    // 7. Drop-down symbol and its separator.
    if (look.dropDownSymbol > 0) {
        if (look.showBorder)
            canvas.DrawLine(W - 18, 3, W - 18, H - 3, SeparatorColor(look));
        Color symbolColor = toolkit::kSysGrayText;
        if (look.enabled)
            symbolColor = toolkit::IsLightColor(look.foreColor) ? AdjustColor(look.foreColor, -0.3f)
                                                                : AdjustColor(look.foreColor, 0.3f);
        // Only the first digit of the symbol number is drawn in the symbol font, so 12 draws "1".
        canvas.DrawSymbols(QString::number(look.dropDownSymbol).left(1), SymbolArea(look, W, H),
                           kSymbolCellHeight, symbolColor, oneLine | toolkit::kTextCenter);
    }
    // 9. Value.
    const Rect valueArea = ValueArea(look, W, H);
    if (look.modeStyle == ModeColor) {
        const int x0 = valueArea.left;
        // The swatch frame ends 21 pixels from the right with a symbol, 5 without. The fill is set
        // in by one pixel, and the hex text is drawn centred over it.
        const int s0 = look.dropDownSymbol > 0 ? 21 : 5;
        canvas.DrawRectangle(x0, 4, W - s0, H - 5, kSwatchFrame);
        canvas.FillRect({x0 + 1, 5, W - s0 - 1, H - 6}, HexToColor(look.text));
        canvas.DrawText(look.text, valueArea, look.font, textColor, oneLine | toolkit::kTextCenter);
    } else {
        unsigned horizontal = toolkit::kTextLeft;
        // Any alignment other than 1 or 2 is drawn left-aligned.
        if (look.alignment == 1)
            horizontal = toolkit::kTextRight;
        else if (look.alignment == 2)
            horizontal = toolkit::kTextCenter;
        canvas.DrawText(ShownValue(look), valueArea, look.font, textColor, oneLine | horizontal);
    }
    // 10. Border, or the status bar's top line.
    if (look.showBorder) {
        const int r = CornerSize(look);
        canvas.DrawRoundRect({0, 0, W, H}, r, r, look.borderColor);
    } else if (look.modeStyle == ModeStatusBar) {
        // A status bar with no border gets only this top line, in a colour adjusted by 0.05 from
        // the border colour.
        canvas.DrawLine(0, 0, W - 1, 0, AdjustColor(look.borderColor, 0.05f));
    }
    // 11. Size grip: parallel diagonals in the square at the right end.
    if (look.modeStyle == ModeStatusBar && look.statusBarResize) {
        const Grip& g = look.grip;
        // For the grip {181, 1, 199, 19}, i runs 6, 10, 14, 18. The first line goes from (187, 18)
        // to (198, 7), and each later one sits 4 pixels further right and lower.
        for (int i = g.bottom / 3; i <= g.bottom; i += 4)
            canvas.DrawLine(g.left + i, g.bottom - 1, g.right - 1, g.top + i, kGripColor);
    }
    // 12. Transparency.
    if (look.transparent > 0)
        BlendBackground(canvas, look.background, look.transparent);
}

}  // namespace field
