/*
 * Paints a button onto a toolkit Canvas in one of looks 0 to 13 or 99. DrawButton runs the steps
 * in a fixed order: clear to the button-face colour, build the per-look colour table, paint the
 * face, draw the border over it, then draw icon, separator, caption, drop-down glyph and focus
 * box, and finally alpha-blend a background image over the whole. DrawFace decides the effective
 * state (a set value forces 4), and that state drives the border and the content. The border step
 * also returns the outline region. The ColorTable is shared state that BuildColorTable only partly
 * overwrites.
 */
#include "controls/button/button_look.h"

#include <cmath>

#include "toolkit/modDrawGradient.h"
#include "toolkit/screen.h"

namespace button {

using modDrawGradient::DrawCornerGradient;
using modDrawGradient::DrawGradient;
using toolkit::AdjustColor;
using toolkit::Canvas;

namespace {

// Rounds half to even, so Rint(2.5) is 2 and Rint(3.5) is 4; every derived coordinate goes through
// it.
int Rint(double v) {
    return static_cast<int>(toolkit::RoundHalfEven(v));
}

// Short drawing helpers bound to one canvas and its size: Fill covers it, V runs DrawGradient
// across the full width from y1 to y2, G runs it over a given box, Q draws a four-colour corner
// gradient, L a line and P one pixel.
struct Surface {
    Canvas& c;
    int W;
    int H;
    void Fill(Color color) const { c.FillRect({0, 0, W, H}, color); }
    void V(int y1, int y2, Color c1, Color c2) const { DrawGradient(c, 0, y1, W, y2, 1, c1, c2); }
    void G(int x1, int y1, int x2, int y2, Color c1, Color c2) const {
        DrawGradient(c, x1, y1, x2, y2, 1, c1, c2);
    }
    void Q(int x, int y, int w, int h, Color c1, Color c2, Color c3, Color c4) const {
        DrawCornerGradient(c, x, y, w, h, c1, c2, c3, c4);
    }
    void L(int x1, int y1, int x2, int y2, Color color) const { c.DrawLine(x1, y1, x2, y2, color); }
    void P(int x, int y, Color color) const { c.SetPixel(x, y, color); }
};

// One quadrant of a four-corner gradient set: Q(x, y, w, h, c1..c4), where
// the symbolic sizes W2, H2, H3, W and H are resolved by the caller.
struct Quadrant {
    int x, y, w, h;
    Color c1, c2, c3, c4;
};

// Draws the four quadrants in array order, so a later one paints over any pixels it shares with an
// earlier one.
void Corners(const Surface& s, const std::array<Quadrant, 4>& set) {
    for (const Quadrant& q : set)
        s.Q(q.x, q.y, q.w, q.h, q.c1, q.c2, q.c3, q.c4);
}

// Look 5: the dark glass face.
struct Glass {
    // top and mid colour the upper half, band fills the dark strip and blends towards glow across
    // the bottom, and rim appears only in the leftmost and rightmost quarters.
    Color top, mid, band, glow, rim;
};
constexpr Glass kGlassNormal{Rgb(196, 204, 204), Rgb(85, 100, 119), Rgb(13, 29, 51),
                             Rgb(25, 79, 111), Rgb(9, 20, 35)};
constexpr Glass kGlassHot{Rgb(182, 193, 195), Rgb(85, 100, 119), Rgb(17, 39, 70), Rgb(44, 141, 196),
                          Rgb(9, 20, 35)};

void DrawGlass(const Surface& s, const Glass& g) {
    const int W = s.W, H = s.H;
    const int H2 = Rint(H / 2.0), W2 = Rint(W / 2.0);
    // For H = 24: H2 = 12, YB = 16 and HB = 8, so the black-to-band gradient covers rows 12 to 16
    // and the four quarter-width corner gradients cover the last third.
    const int YB = Rint(H / 6.0 * 4), HB = Rint(H / 6.0 * 2);
    s.V(0, H2, g.top, g.mid);
    s.V(H2, YB, Rgb(0, 0, 0), g.band);
    s.Q(0, YB, Rint(W / 4.0 + 1), HB, g.band, g.band, g.rim, g.glow);
    s.Q(Rint(W / 4.0 + 1), YB, Rint(W / 4.0), HB, g.band, g.band, g.glow, g.glow);
    s.Q(W2, YB, Rint(W / 4.0 + 1), HB, g.band, g.band, g.glow, g.glow);
    s.Q(Rint(W / 4.0 * 3), YB, Rint(W / 4.0), HB, g.band, g.band, g.glow, g.rim);
}

// The top and bottom colour of the normal face of looks 1 to 3.
struct Pair {
    Color a, b;
};
// Looks 1 and 2 have their own pairs; look 3, and any other style passed in, gets white to grey.
Pair NormalPair(int style) {
    switch (style) {
        case 1:
            return {Rgb(252, 252, 251), Rgb(240, 240, 234)};
        case 2:
            return {Rgb(254, 255, 242), Rgb(243, 238, 219)};
        default:
            return {Rgb(255, 255, 255), Rgb(172, 171, 189)};
    }
}

// The state's own colour of looks 11 to 13 and 99.
Color StateColor(int state, const ButtonColors& c) {
    // States 1 and 2 both fall to BackColor; DrawFace returns before this for state 0.
    switch (state) {
        case 3:
            return c.BackColorHover;
        case 4:
            return c.BackColorPressed;
        default:
            return c.BackColor;
    }
}

// Any other style gets no face at all, so only the colour DrawButton cleared to shows.
bool IsKnownLook(int style) {
    return (style >= 0 && style <= 13) || style == 99;
}

}  // namespace

// ------------------------------------------------------------------ colour table

void BuildColorTable(ColorTable& t, int style, const ButtonColors& colors) {
    // Looks 0 to 3 share one fixed table.
    if (style >= 0 && style <= 3) {
        // Rows: states 0..4; columns: roles 0..7; -1 marks "not set".
        static constexpr Color kFixed[5][8] = {
            {Rgb(201, 199, 186), Rgb(247, 247, 239), Rgb(247, 247, 239), -1, -1, Rgb(196, 177, 140),
             Rgb(206, 199, 189), Rgb(196, 177, 140)},
            {Rgb(0, 60, 116), Rgb(255, 255, 255), Rgb(254, 254, 254), Rgb(226, 223, 214),
             Rgb(214, 208, 197), Rgb(33, 85, 132), Rgb(123, 150, 173), Rgb(82, 125, 165)},
            {Rgb(0, 60, 116), Rgb(206, 231, 255), Rgb(189, 215, 247), Rgb(140, 174, 231),
             Rgb(107, 130, 239), Rgb(33, 85, 132), Rgb(123, 150, 173), Rgb(82, 125, 165)},
            {Rgb(0, 60, 116), Rgb(255, 243, 206), Rgb(255, 219, 140), Rgb(255, 178, 49),
             Rgb(230, 150, 0), Rgb(33, 85, 132), Rgb(123, 150, 173), Rgb(82, 125, 165)},
            {Rgb(0, 60, 116), Rgb(231, 227, 222), Rgb(231, 227, 222), Rgb(191, 199, 202), -1,
             Rgb(33, 85, 132), Rgb(123, 150, 173), Rgb(82, 125, 165)},
        };
        // Entries marked -1 are skipped, so those slots keep whatever the table held before,
        // possibly values from another look.
        for (int s = 0; s < 5; ++s)
            for (int r = 0; r < 8; ++r)
                if (kFixed[s][r] != -1)
                    t[TableIndex(s, r)] = kFixed[s][r];
        // Slots 40 to 45 hold extra colours; DrawFace reads 42 and 45 for the hover gradient of
        // looks 1 to 3.
        t[40] = Rgb(252, 252, 251);
        t[41] = Rgb(189, 211, 247);
        t[42] = Rgb(225, 223, 156);
        t[43] = Rgb(236, 235, 230);
        t[44] = Rgb(140, 174, 231);
        t[45] = Rgb(255, 182, 48);
        return;
    }
    // The other looks choose four colours: d for state 0, n for states 1 and 2, h for state 3 and
    // p for state 4. All start at 0, which look 5 and unknown looks keep.
    Color d = 0, n = 0, h = 0, p = 0;
    switch (style) {
        case 4:
            d = Rgb(198, 197, 201), n = h = Rgb(45, 80, 130), p = AdjustColor(h, -0.2f);
            break;
        case 6:
            d = Rgb(198, 197, 201), n = h = Rgb(146, 193, 217), p = AdjustColor(h, -0.2f);
            break;
        case 7:
            d = Rgb(198, 197, 201), n = Rgb(174, 176, 180), h = Rgb(216, 201, 149);
            p = AdjustColor(h, -0.2f);
            break;
        case 8:
            d = Rgb(178, 178, 178), n = Rgb(174, 176, 180), h = Rgb(32, 87, 170);
            p = AdjustColor(h, -0.2f);
            break;
        case 9:
            d = Rgb(178, 178, 178), n = Rgb(75, 86, 93), h = Rgb(31, 87, 168);
            p = AdjustColor(h, -0.2f);
            break;
        case 10:
            // Look 10 takes its hover colour from the caller's BorderColorHover, and its pressed
            // colour is that colour passed through AdjustColor with -0.2.
            d = Rgb(178, 178, 178), n = Rgb(174, 176, 180), h = colors.BorderColorHover;
            p = AdjustColor(colors.BorderColorHover, -0.2f);
            break;
        case 11:
        case 12:
        case 13:
            // Look 13 differs from 11 and 12 only in its state-0 colour; for all three, the normal
            // and pressed colours come from BackColor.
            d = style == 13 ? Rgb(193, 198, 207) : Rgb(178, 178, 178);
            n = AdjustColor(colors.BackColor, -0.1f), h = colors.BorderColorHover;
            p = AdjustColor(colors.BackColor, -0.15f);
            break;
        case 99:
            d = Rgb(178, 178, 178), n = AdjustColor(colors.BackColor, -0.1f);
            h = colors.BorderColorHover, p = AdjustColor(colors.BorderColorHover, -0.2f);
            break;
        default:  // look 5 and unknown looks: black lines everywhere
            break;
    }
    // Each role gets its state's colour, except roles 3 and 4 of state 0 and role 4 of state 4.
    // Those keep their earlier values, matching the -1 entries of looks 0 to 3.
    for (int r = 0; r < 8; ++r) {
        if (r != 3 && r != 4)
            t[TableIndex(0, r)] = d;
        t[TableIndex(1, r)] = n;
        t[TableIndex(2, r)] = n;
        t[TableIndex(3, r)] = h;
        if (r != 4)
            t[TableIndex(4, r)] = p;
    }
    // The extra slots follow the same split: 42 and 45, the ends of the hover gradient, take h,
    // and the rest take n.
    t[40] = t[41] = t[43] = t[44] = n;
    t[42] = t[45] = h;
}

// ------------------------------------------------------------------ face

int DrawFace(Canvas& canvas, int state, const ButtonLook& look, const ColorTable& T) {
    const Surface s{canvas, canvas.width(), canvas.height()};
    const int W = s.W, H = s.H;
    const int H2 = Rint(H / 2.0), H3 = Rint(H / 3.0), W2 = Rint(W / 2.0);
    const ButtonColors& c = look.colors;
    // A set value draws and reports the pressed state, whatever state was passed; callers use the
    // returned state for the border and the content.
    if (look.value)
        state = 4;
    // An idle flat button is a plain BackColor fill, checked before the look so that it applies to
    // unknown looks too.
    if (state == 1 && look.flatIdle) {
        s.Fill(c.BackColor);
        return state;
    }
    const int style = look.style;
    if (!IsKnownLook(style))
        return state;
    // Disabled: look 3 uses a fixed colour, every other known look uses BackColorDisable, and look
    // 0 adds its raised edge.
    if (state == 0) {
        if (style == 3) {
            s.Fill(Rgb(245, 244, 234));
        } else {
            s.Fill(c.BackColorDisable);
            if (style == 0)
                canvas.DrawEdge({0, 0, W, H}, toolkit::EdgeKind::Raised);
        }
        return state;
    }
    switch (style) {
        case 0:
            // Look 0 uses the hover colour in state 3 and a sunken edge only when pressed.
            s.Fill(state == 3 ? c.BackColorHover : c.BackColor);
            canvas.DrawEdge({0, 0, W, H},
                            state == 4 ? toolkit::EdgeKind::Sunken : toolkit::EdgeKind::Raised);
            break;
        case 1:
        case 2:
        case 3: {
            const Pair ab = NormalPair(style);
            // Looks 1 to 3: pressed is flat. Hover draws the table's 42-to-45 gradient over the
            // whole button with the look's own pair inset 3 pixels inside it, and look 3 adds four
            // lines in table colours.
            if (state == 4) {
                s.Fill(Rgb(231, 227, 222));
            } else if (state == 3) {
                s.V(0, H, T[42], T[45]);
                s.G(3, 3, W - 3, H - 3, ab.a, ab.b);
                if (style == 3) {
                    s.L(1, 1, W, 1, T[8]);
                    s.L(1, 2, W, 2, T[13]);
                    s.L(1, H - 3, W, H - 3, T[18]);
                    s.L(2, H - 2, W, H - 2, T[23]);
                }
            } else {
                s.V(0, H, ab.a, ab.b);
            }
            break;
        }
        case 4:
            // Look 4 keeps the upper half fixed; hover only reverses the gradient of the lower
            // half.
            s.V(0, H2, Rgb(253, 254, 254), Rgb(227, 235, 243));
            if (state == 3)
                s.V(H2, H, Rgb(166, 184, 207), Rgb(208, 220, 235));
            else
                s.V(H2, H, Rgb(208, 220, 235), Rgb(166, 184, 207));
            break;
        case 5:
            DrawGlass(s, state == 3 ? kGlassHot : kGlassNormal);
            break;
        case 6:
            // Look 6 gives state 2 the same brighter face as hover.
            if (state == 2 || state == 3) {
                s.V(0, H2, Rgb(239, 245, 251), Rgb(97, 162, 214));
                s.V(H2, H, Rgb(78, 149, 205), Rgb(162, 202, 235));
            } else {
                s.V(0, H2, Rgb(246, 249, 251), Rgb(168, 208, 229));
                s.V(H2, H, Rgb(146, 193, 217), Rgb(213, 236, 247));
            }
            break;
        case 7:
            if (state == 3) {
                // The right quadrants mirror the colours of the left ones, and the top-right one
                // starts at row 1, not 0.
                Corners(s, {{{0, 0, W2, H3, Rgb(255, 253, 228), Rgb(254, 253, 232),
                              Rgb(255, 231, 145), Rgb(255, 233, 169)},
                             {0, H3, W2, H, Rgb(255, 213, 69), Rgb(255, 213, 94),
                              Rgb(255, 230, 148), Rgb(255, 241, 199)},
                             {W2, 1, W, H3, Rgb(255, 253, 228), Rgb(255, 253, 228),
                              Rgb(255, 233, 169), Rgb(255, 231, 145)},
                             {W2, H3, W, H, Rgb(255, 213, 94), Rgb(255, 213, 69),
                              Rgb(255, 241, 199), Rgb(255, 230, 148)}}});
            } else if (state == 4) {
                s.V(0, H3, Rgb(243, 175, 105), Rgb(254, 192, 107));
                s.V(H3, H, Rgb(247, 161, 101), Rgb(255, 181, 102));
            } else {
                s.V(0, H3, Rgb(207, 211, 218), Rgb(193, 198, 207));
                s.V(H3, H, Rgb(180, 187, 197), Rgb(231, 240, 241));
            }
            break;
        case 8:
            if (state == 3) {
                // Look 8 uses mirrored four-corner gradients in every state that reaches it: blue
                // on hover, grey otherwise, so pressed looks the same as normal.
                Corners(s, {{{0, 0, W2, H2, Rgb(142, 179, 209), Rgb(218, 239, 248),
                              Rgb(120, 165, 200), Rgb(224, 245, 253)},
                             {0, H2, W2, H, Rgb(85, 142, 186), Rgb(217, 244, 253),
                              Rgb(129, 170, 205), Rgb(225, 246, 254)},
                             {W2, 0, W, H2, Rgb(218, 239, 248), Rgb(142, 179, 209),
                              Rgb(224, 245, 253), Rgb(120, 165, 200)},
                             {W2, H2, W, H, Rgb(217, 244, 253), Rgb(85, 142, 186),
                              Rgb(225, 246, 254), Rgb(129, 170, 205)}}});
            } else {
                Corners(s, {{{0, 0, W2, H2, Rgb(213, 213, 214), Rgb(239, 239, 239),
                              Rgb(193, 194, 195), Rgb(234, 234, 234)},
                             {0, H2, W2, H, Rgb(178, 177, 180), Rgb(228, 229, 228),
                              Rgb(195, 195, 198), Rgb(236, 236, 236)},
                             {W2, 0, W, H2, Rgb(239, 239, 239), Rgb(213, 213, 214),
                              Rgb(234, 234, 234), Rgb(193, 194, 195)},
                             {W2, H2, W, H, Rgb(228, 229, 228), Rgb(178, 177, 180),
                              Rgb(236, 236, 236), Rgb(195, 195, 198)}}});
            }
            break;
        case 9:
            if (state == 3) {
                // Look 9 has corner gradients only on hover; pressed and normal share the two grey
                // bands.
                Corners(s, {{{0, 0, W2, H2, Rgb(222, 245, 255), Rgb(243, 255, 255),
                              Rgb(138, 204, 237), Rgb(155, 226, 255)},
                             {0, H2, W2, H, Rgb(79, 161, 210), Rgb(93, 181, 226),
                              Rgb(160, 214, 245), Rgb(177, 233, 255)},
                             {W2, 0, W, H2, Rgb(243, 255, 255), Rgb(222, 245, 255),
                              Rgb(155, 226, 255), Rgb(138, 204, 237)},
                             {W2, H2, W, H, Rgb(93, 181, 226), Rgb(79, 161, 210),
                              Rgb(177, 233, 255), Rgb(160, 214, 245)}}});
            } else {
                s.V(0, H2, Rgb(250, 250, 250), Rgb(224, 225, 225));
                s.V(H2, H, Rgb(184, 191, 200), Rgb(231, 234, 236));
            }
            break;
        case 10:
            // Looks 10 to 13 and 99 all derive from StateColor, so the caller's BackColor,
            // BackColorHover and BackColorPressed set their faces.
            s.Fill(StateColor(state, c));
            break;
        case 11: {
            const Color k = StateColor(state, c);
            // The upper half runs from AdjustColor(k, 0.5) to k; the lower half is flat k.
            s.V(0, H2, AdjustColor(k, 0.5f), k);
            s.V(H2, H, k, k);
            break;
        }
        case 12: {
            const Color k = StateColor(state, c);
            // The split falls at a third instead of the half, and the lower part returns to the
            // adjusted colour at the bottom.
            s.V(0, H3, AdjustColor(k, 0.5f), k);
            s.V(H3, H, k, AdjustColor(k, 0.5f));
            break;
        }
        case 13: {
            const Color k = StateColor(state, c);
            s.V(0, H3, AdjustColor(k, 0.2f), AdjustColor(k, 0.05f));
            s.V(H3, H, k, AdjustColor(k, 0.2f));
            break;
        }
        case 99: {
            const Color k = StateColor(state, c);
            s.V(0, H2, AdjustColor(k, 0.15f), AdjustColor(k, 0.03f));
            s.V(H2, H, k, AdjustColor(k, 0.1f));
            break;
        }
        default:
            break;
    }
    return state;
}

// ------------------------------------------------------------------ border

std::optional<toolkit::Region> DrawBorder(Canvas& canvas, int s, const ButtonLook& look,
                                          ColorTable& T) {
    // Rebuilds the table itself, so the border colours match look.style even when called without
    // DrawButton.
    BuildColorTable(T, look.style, look.colors);
    const int sb = look.showBorder;
    // showBorder 0 or an idle flat button draws no border and returns no outline region.
    if (sb == 0 || (s == 1 && look.flatIdle))
        return std::nullopt;
    const Surface g{canvas, canvas.width(), canvas.height()};
    const int W = g.W, H = g.H;
    // The line colour is the table slot indexed by the state alone.
    const Color line = T[s];
    // showBorder 2, 3, 4 and 5 drop the left, top, right and bottom edge respectively; any other
    // non-zero value draws all four.
    if (!look.showCorner) {
        if (sb != 3)
            g.L(0, 0, W, 0, line);
        if (sb != 2)
            g.L(0, 0, 0, H, line);
        if (sb != 5)
            g.L(0, H - 1, W, H - 1, line);
        if (sb != 4)
            g.L(W - 1, 0, W - 1, H, line);
        // The outer size in twips taken as pixels: always the whole window.
        return toolkit::Region::FromRect(
            {0, 0, toolkit::PixelsToTwips(W), toolkit::PixelsToTwips(H)});
    }
    // With corners, each line stops 3 pixels short of a corner, except at the end next to a
    // dropped edge; for showBorder 4, the top and bottom lines run from 3 to W.
    const int a = sb == 2 ? 0 : 3, b = sb == 4 ? 0 : 3, t = sb == 3 ? 0 : 3, u = sb == 5 ? 0 : 3;
    if (sb != 3)
        g.L(a, 0, W - b, 0, line);
    if (sb != 2)
        g.L(0, t, 0, H - u, line);
    if (sb != 5)
        g.L(a, H - 1, W - b, H - 1, line);
    if (sb != 4)
        g.L(W - 1, t, W - 1, H - u, line);
    // The three corner-pixel colours come from the slots 25, 30 and 35 past the line's slot.
    const Color r6 = T[s + 30], r5 = T[s + 25], r7 = T[s + 35];
    // A corner is shaded only where both of its edges are drawn; the top-left needs the top edge
    // (showBorder not 3) and the left edge (not 2).
    if (sb != 3 && sb != 2) {
        g.P(0, 1, r6), g.P(0, 2, r5), g.P(1, 0, r6), g.P(1, 1, r7), g.P(2, 0, r5);
    }
    if (sb != 3 && sb != 4) {
        g.P(W - 1, 1, r6), g.P(W - 1, 2, r5), g.P(W - 2, 0, r6), g.P(W - 2, 1, r7);
        g.P(W - 3, 0, r5);
    }
    if (sb != 5 && sb != 2) {
        g.P(0, H - 2, r6), g.P(0, H - 3, r5), g.P(1, H - 1, r6), g.P(1, H - 2, r7);
        g.P(2, H - 1, r5);
    }
    if (sb != 5 && sb != 4) {
        g.P(W - 1, H - 2, r6), g.P(W - 1, H - 3, r5), g.P(W - 2, H - 1, r6);
        g.P(W - 2, H - 2, r7), g.P(W - 3, H - 1, r5);
    }
    // Only showBorder 1 gets rounded corners of 3 in the outline, and the box is one pixel larger
    // than the canvas each way.
    const int ellipse = sb == 1 ? 3 : 0;
    return toolkit::Region::FromRoundRect({0, 0, W + 1, H + 1}, ellipse, ellipse);
}

// ------------------------------------------------------------------ content

Color DropDownGlyphColor(Color foreColor) {
    // Colours whose value exceeds 0x800000 are adjusted by -0.3 and all others by +0.3.
    return AdjustColor(foreColor, foreColor > 0x800000 ? -0.3f : 0.3f);
}

void DrawIcon(Canvas& canvas, const toolkit::Picture& icon, int iconSize) {
    const int W = canvas.width(), H = canvas.height();
    // A bitmap is stretched from its full size into a w×h box placed with Rint. An icon is drawn
    // only for a positive iconSize, at a centre that may fall between pixels: W 80 with iconSize
    // 31 gives x 24.5.
    if (icon.kind() == toolkit::Picture::Kind::Bitmap) {
        // With -1 the bitmap keeps its own size and is centred by it (a place
        // computed from -1 would put its corner in the middle of the button).
        const int w = iconSize == -1 ? icon.width() : iconSize;
        const int h = iconSize == -1 ? icon.height() : iconSize;
        canvas.TransparentBlt(Rint((W - w) / 2.0), Rint((H - h) / 2.0), w, h, icon.image(), 0, 0,
                              icon.width(), icon.height(), 0xFFFFFF);
    } else if (icon.kind() == toolkit::Picture::Kind::Icon && iconSize > 0) {
        const double x = (W - iconSize) / 2.0, y = (H - iconSize) / 2.0;
        canvas.DrawImage(QRectF(x, y, iconSize, iconSize), icon.ToArgb32(),
                         QRectF(0, 0, icon.width(), icon.height()));
    }
}

void DrawContent(Canvas& canvas, int state, const ButtonContent& content) {
    const int W = canvas.width(), H = canvas.height();
    // A drop-down symbol reserves a 16-pixel strip at the right, which the separator, caption and
    // focus box stay out of.
    const int d = content.dropDownSymbol > 0 ? 16 : 0;
    const unsigned centred =
        toolkit::kTextSingleLine | toolkit::kTextCenter | toolkit::kTextVCenter;
    if (!content.icon.isNull())
        DrawIcon(canvas, content.icon, content.iconSize);
    if (content.showSeparator > 0) {
        // Six dots of the 4-pixel symbol cell through the middle of the caption
        // area, turned upright for 2.
        const Color ink = content.enabled ? Rgb(128, 128, 128) : toolkit::kSysGrayText;
        canvas.DrawSymbols(QStringLiteral("gggggg"), {0, 0, W - d, H}, Rint(3.5), ink, centred,
                           content.showSeparator == 2);
    }
    // The caption needs more than 22 pixels each way with a drop-down and more than 6 without one;
    // it sits at the bottom when an icon is shown.
    const int least = d > 0 ? 22 : 6;
    if (!content.caption.isEmpty() && W > least && H > least) {
        const Color ink = content.enabled ? content.foreColor : toolkit::kSysGrayText;
        const unsigned vertical =
            content.icon.isNull() ? toolkit::kTextVCenter : toolkit::kTextBottom;
        canvas.DrawText(content.caption, {3, 3, W - 3 - d, H - 3}, content.font, ink,
                        toolkit::kTextSingleLine | toolkit::kTextCenter | vertical);
    }
    if (content.dropDownSymbol > 0) {
        // A white divider just left of the drop-down strip.
        canvas.DrawLine(W - 18, 3, W - 18, H - 3, 0xFFFFFF);
        const Color ink =
            content.enabled ? DropDownGlyphColor(content.foreColor) : toolkit::kSysGrayText;
        // Only the first digit of dropDownSymbol is drawn, so 6 draws "6" and 12 draws "1"; for H
        // 24 the glyph box spans rows 5 to 20.
        const QString glyph = QString::number(content.dropDownSymbol).left(1);
        canvas.DrawSymbols(glyph, {W - 17, Rint(H / 2.0 - 7), W, Rint(H / 2.0 + 8)}, 14, ink,
                           centred);
    }
    // Focus shows only for states above 1, with both showFocus and hasFocus set.
    if (state > 1 && content.showFocus && content.hasFocus)
        canvas.DrawFocusRect({3, 3, W - 3 - d, H - 3});
}

// ------------------------------------------------------------------ blend

void BlendBackground(Canvas& canvas, const QImage& source, int sx, int sy, int w, int h,
                     std::uint8_t alpha) {
    // Nothing happens for a zero alpha or a null image; otherwise a w×h area of the source from
    // (sx, sy) is blended onto the canvas at its origin.
    if (alpha == 0 || source.isNull())
        return;
    canvas.AlphaBlend(0, 0, w, h, source, sx, sy, w, h, alpha);
}

DrawResult DrawButton(Canvas& canvas, int state, const ButtonLook& look,
                      const ButtonContent& content, ColorTable& table,
                      const Background& background) {
    // Clearing first means a look with no face still shows the button-face colour.
    canvas.Clear(toolkit::kSysButtonFace);
    // The face reads the hot gradient colours from the table: build it for
    // this look first, so a look just chosen never shows the last one's.
    BuildColorTable(table, look.style, look.colors);
    DrawResult result;
    // Order matters: the border paints over the face, the content over both, and the blend over
    // everything; every step after the face uses the state DrawFace returned.
    result.state = DrawFace(canvas, state, look, table);
    result.outline = DrawBorder(canvas, result.state, look, table);
    DrawContent(canvas, result.state, content);
    BlendBackground(canvas, background.image, background.x, background.y, canvas.width(),
                    canvas.height(), background.alpha);
    return result;
}

}  // namespace button
