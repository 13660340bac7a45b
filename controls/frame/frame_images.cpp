/*
 * Renders the frame's window-button and border images from colours, drawing each one on a single
 * shared canvas. RenderFrameImages gets the button palette from ButtonColorsFor and the piece
 * sizes from PieceSpec, then builds an ImageSpec for each image and passes it to RenderFrameImage.
 * RenderFrameImage sizes and clears the canvas and resolves the derived light and highlight
 * colours. It then draws the background shape with DrawKind and, for buttons only, the glyph with
 * DrawGlyph. Because the canvas is reused, each result is copied off it before the next image is
 * drawn.
 */
#include "controls/frame/frame_images.h"

#include "toolkit/modDrawGradient.h"
#include "toolkit/round_half_even.h"

namespace frame {

using toolkit::AdjustColor;
using toolkit::Canvas;
using toolkit::Color;

namespace {

// Vertical two-colour fill from the top colour down; a failing fill leaves
// the rest of the image to be drawn.
void Gradient(Canvas& canvas, int x1, int y1, int x2, int y2, Color top, Color bottom) {
    modDrawGradient::DrawGradient(canvas, x1, y1, x2, y2, 1, top, bottom);
}

void HorizontalLine(Canvas& canvas, int y, int w, Color color) {
    canvas.DrawLine(0, y, w, y, color);
}

void VerticalLine(Canvas& canvas, int x, int h, Color color) {
    canvas.DrawLine(x, 0, x, h, color);
}

void RoundOutline(Canvas& canvas, int left, int top, int right, int bottom, int r, Color color) {
    canvas.DrawRoundRect({left, top, right, bottom}, r, r, color);
}

void DrawKind(Canvas& canvas, const ImageSpec& s, Color light, Color highlight) {
    const int w = s.width;
    const int h = s.height;
    const Color b = s.base;
    // A(f) is the spec's base colour passed through AdjustColor with factor f; the gradients and
    // the button outline are all shades made this way.
    const auto A = [b](float f) { return AdjustColor(b, f); };
    // q is a quarter of the height, rounded half to even: a 16-pixel button gives q = 4, so the
    // upper gradient covers rows 0 to 4 and the lower one rows 4 to 16.
    const int q = static_cast<int>(toolkit::RoundHalfEven(h * 0.25));
    // These two bands use the fixed rows 0 to 12 and 12 to 120 whatever the image height; 120 is
    // the height of the top corner pieces, while the Top piece is 28 high.
    const auto topGradients = [&] {
        Gradient(canvas, 0, 0, w, 12, A(0.15f), A(0.05f));
        Gradient(canvas, 0, 12, w, 120, A(-0.05f), A(0.2f));
    };
    switch (s.kind) {
        case ImageKind::Button:
            Gradient(canvas, 0, 0, w, q, A(0.2f), A(0.05f));
            Gradient(canvas, 0, q, w, h, A(-0.1f), A(0.1f));
            // The outline runs round the whole image with the radius from ButtonColorsFor: 3 for
            // the fixed palette, 0 for style 2.
            RoundOutline(canvas, 0, 0, w, h, s.radius, A(-0.2f));
            break;
        case ImageKind::Top:
            topGradients();
            // Row 0 takes the dark frame line and row 1 the highlight, and the last row is
            // repainted in the plain base colour.
            HorizontalLine(canvas, 0, w, kFrameLine);
            HorizontalLine(canvas, 1, w, highlight);
            HorizontalLine(canvas, h - 1, w, b);
            break;
        case ImageKind::TopLeft:
            topGradients();
            Gradient(canvas, 0, 0, 1, 12, A(0.15f), A(0.05f));
            Gradient(canvas, w - 1, 12, w, 120, A(-0.05f), A(0.1f));
            // The outlined rectangle is twice the image size and starts at the origin, so only its
            // top-left quarter, with the rounded corner, lands on the w x h image; the highlight
            // outline starts one pixel further in.
            RoundOutline(canvas, 0, 0, 2 * w, 2 * h, s.radius, kFrameLine);
            RoundOutline(canvas, 1, 1, 2 * w, 2 * h, s.radius, highlight);
            break;
        case ImageKind::TopRight:
            topGradients();
            Gradient(canvas, 0, 0, 1, 12, A(0.15f), A(0.05f));
            Gradient(canvas, 0, 12, 1, 120, A(-0.05f), A(0.1f));
            // The doubled rectangle starts at -w here, so the image shows its top-right quarter;
            // the highlight outline stops at w - 1, one pixel inside the frame line.
            RoundOutline(canvas, -w, 0, w, 2 * h, s.radius, kFrameLine);
            RoundOutline(canvas, -w, 1, w - 1, 2 * h, s.radius, highlight);
            // Column w - 2, from the corner radius down to the bottom, fades from
            // AdjustColor(light, 0.3) into light.
            Gradient(canvas, w - 2, s.radius, w - 1, h, AdjustColor(light, 0.3f), light);
            break;
        case ImageKind::Left:
            // Both ends of this gradient are the same colour, so it is a flat fill; the side lines
            // then go frame line outermost, highlight or light next, and base colour on the
            // innermost column.
            Gradient(canvas, 0, 0, w, h, A(0.1f), A(0.1f));
            VerticalLine(canvas, 0, h, kFrameLine);
            VerticalLine(canvas, 1, h, highlight);
            VerticalLine(canvas, w - 1, h, b);
            break;
        case ImageKind::Right:
            Gradient(canvas, 0, 0, w, h, A(0.1f), A(0.1f));
            VerticalLine(canvas, w - 1, h, kFrameLine);
            VerticalLine(canvas, w - 2, h, light);
            VerticalLine(canvas, 0, h, b);
            break;
        case ImageKind::BottomLeft:
            Gradient(canvas, 0, 0, w, h, A(0.1f), A(0.1f));
            // The bottom corners use the same doubled rectangle shifted up by h, and also left by
            // w for the right corner, so the image shows the lower quarter with its arc.
            RoundOutline(canvas, 0, -h, 2 * w, h, s.radius, kFrameLine);
            RoundOutline(canvas, 1, -h, 2 * w, h - 1, s.radius, highlight);
            canvas.DrawLine(1, h - 2, w - 1, h - 2, light);
            canvas.DrawLine(w - 1, 0, w, 0, b);
            break;
        case ImageKind::BottomRight:
            Gradient(canvas, 0, 0, w, h, A(0.1f), A(0.1f));
            RoundOutline(canvas, -w, -h, w, h, s.radius, kFrameLine);
            RoundOutline(canvas, -w, -h, w - 1, h - 1, s.radius, light);
            canvas.DrawLine(-1, 0, 0, 0, b);
            break;
        case ImageKind::Bottom:
            Gradient(canvas, 0, 0, w, h, A(0.1f), A(0.1f));
            HorizontalLine(canvas, h - 1, w, kFrameLine);
            HorizontalLine(canvas, h - 2, w, light);
            // The top row takes the base colour, mirroring the side pieces' inner column.
            HorizontalLine(canvas, 0, w, b);
            break;
    }
}

// Each element twice: a 4-pixel pass in the dark shade, then a 2-pixel pass
// in white on top, so the glyph has a dark rim.
void DrawGlyph(Canvas& canvas, const ImageSpec& s) {
    const int w = s.width;
    const int h = s.height;
    // x centres the 8-pixel glyph: a 28-wide button gives x = 10, so the glyph spans columns 10 to
    // 18, and with h = 16 the minimise bar sits on row 11.
    const int x = (w - 8) / 2;
    const Color dark = AdjustColor(s.base, -0.3f);
    switch (s.glyph) {
        case Glyph::None:
            break;
        case Glyph::Minimize:
            // The dark bar reaches one pixel past the white one at each end, so the rim shows at
            // the ends as well as above and below.
            canvas.DrawLine(x - 1, h - 5, x + 9, h - 5, dark, 4);
            canvas.DrawLine(x, h - 5, x + 8, h - 5, kGlyphWhite, 2);
            break;
        case Glyph::Maximize:
            canvas.DrawRectangle(x, 6, x + 8, h - 5, dark, 4);
            canvas.DrawRectangle(x, 6, x + 8, h - 5, kGlyphWhite, 2);
            break;
        case Glyph::Restore:
            // The back square is drawn first, then the front one two pixels left and two down, so
            // the front square's strokes lie over the back one where they cross.
            canvas.DrawRectangle(x + 1, 5, x + 9, h - 6, dark, 4);
            canvas.DrawRectangle(x + 1, 5, x + 9, h - 6, kGlyphWhite, 2);
            canvas.DrawRectangle(x - 1, 7, x + 7, h - 4, dark, 4);
            canvas.DrawRectangle(x - 1, 7, x + 7, h - 4, kGlyphWhite, 2);
            break;
        case Glyph::Close:
            // Both dark diagonals go down before either white one, so the second arm's dark rim
            // never covers the first arm's white stroke at the crossing.
            canvas.DrawLine(x, 5, x + 8, h - 5, dark, 4);
            canvas.DrawLine(x, h - 5, x + 8, 5, dark, 4);
            canvas.DrawLine(x, 5, x + 8, h - 5, kGlyphWhite, 2);
            canvas.DrawLine(x, h - 5, x + 8, 5, kGlyphWhite, 2);
            break;
    }
}

// Every button image is 28 x 16, the same as kButtonWidth and kButtonHeight in the layout, and the
// light and highlight colours stay derived.
ImageSpec ButtonSpec(Color base, int radius, Glyph glyph) {
    ImageSpec spec;
    spec.base = base;
    spec.width = 28;
    spec.height = 16;
    spec.kind = ImageKind::Button;
    spec.radius = radius;
    spec.glyph = glyph;
    return spec;
}

}  // namespace

QImage RenderFrameImage(Canvas& canvas, Color background, const ImageSpec& spec) {
    // The same canvas still holds the previous image, so it is resized to this spec and cleared
    // before anything is drawn.
    canvas.Resize(spec.width, spec.height, background);
    canvas.Clear(background);
    // ButtonSpec never sets light or highlight, so buttons always derive both; PieceSpec sets
    // light and leaves highlight derived.
    const Color light = spec.light == kDerived ? AdjustColor(spec.base, 0.3f) : spec.light;
    const Color highlight =
        spec.highlight == kDerived ? AdjustColor(spec.base, 0.5f) : spec.highlight;
    DrawKind(canvas, spec, light, highlight);
    if (spec.kind == ImageKind::Button)
        DrawGlyph(canvas, spec);
    // copy() detaches the result from the canvas buffer, which the next call redraws.
    return canvas.image().copy();
}

const QImage& FrameImages::button(WindowButton which, Look look, bool maximized) const {
    // The look's value indexes the four-entry arrays directly, so it must lie between 0 and 3.
    const int i = static_cast<int>(look);
    switch (which) {
        case WindowButton::Min:
            return min[i];
        case WindowButton::Max:
            return maximized ? restoreGlyph[i] : maxGlyph[i];
        case WindowButton::Close:
            // Close, and any value outside the enum, falls out of the switch to the close image.
            break;
    }
    return close[i];
}

ButtonColors ButtonColorsFor(int style, Color backColor) {
    ButtonColors colors;
    // Only style 2 shades BackColor; every other style value takes the fixed palette below. Each
    // array runs normal, hover (-0.1), down (-0.2), disabled (+0.2), with the other buttons
    // starting from a 0.1 adjustment of BackColor.
    if (style == 2) {
        const Color b = backColor;
        const Color k = AdjustColor(b, 0.1f);
        colors.close = {b, AdjustColor(b, -0.1f), AdjustColor(b, -0.2f), AdjustColor(b, 0.2f)};
        colors.others = {k, AdjustColor(k, -0.1f), AdjustColor(k, -0.2f), AdjustColor(k, 0.2f)};
        // Radius 0 gives square buttons here.
        colors.radius = 0;
        return colors;
    }
    using toolkit::ComposeColor;
    colors.close = {ComposeColor(184, 67, 44), ComposeColor(210, 35, 2), ComposeColor(128, 23, 0),
                    ComposeColor(197, 211, 227)};
    colors.others = {ComposeColor(152, 177, 204), ComposeColor(44, 123, 175),
                     ComposeColor(32, 59, 82), ComposeColor(197, 211, 227)};
    colors.radius = 3;
    return colors;
}

ImageSpec PieceSpec(Piece piece, Color base, Color light) {
    struct Shape {
        int width;
        int height;
        ImageKind kind;
        int radius;
    };
    // The rows follow the Piece enum order, which the cast below indexes. Only the two top corners
    // are rounded, with radius 9, the same as the corner ellipse of the window region.
    static constexpr Shape kShapes[kPieceCount] = {
        {8, 28, ImageKind::Top, 0},        {8, 120, ImageKind::TopLeft, 9},
        {8, 120, ImageKind::TopRight, 9},  {8, 6, ImageKind::Left, 0},
        {8, 6, ImageKind::Right, 0},       {8, 8, ImageKind::BottomLeft, 0},
        {8, 8, ImageKind::BottomRight, 0}, {8, 8, ImageKind::Bottom, 0},
    };
    const Shape& shape = kShapes[static_cast<int>(piece)];
    ImageSpec spec;
    spec.base = base;
    // Only light comes from the caller; highlight keeps kDerived and is derived at render time.
    spec.light = light;
    spec.width = shape.width;
    spec.height = shape.height;
    spec.kind = shape.kind;
    spec.radius = shape.radius;
    return spec;
}

FrameImages RenderFrameImages(int style, Color backColor) {
    FrameImages images;
    Canvas canvas;
    const ButtonColors colors = ButtonColorsFor(style, backColor);
    // Four looks of each of the four button images, 16 images in all, are rendered before the
    // eight pieces.
    for (int look = 0; look < 4; ++look) {
        images.close[look] = RenderFrameImage(
            canvas, backColor, ButtonSpec(colors.close[look], colors.radius, Glyph::Close));
        images.restoreGlyph[look] = RenderFrameImage(
            canvas, backColor, ButtonSpec(colors.others[look], colors.radius, Glyph::Restore));
        images.maxGlyph[look] = RenderFrameImage(
            canvas, backColor, ButtonSpec(colors.others[look], colors.radius, Glyph::Maximize));
        images.min[look] = RenderFrameImage(
            canvas, backColor, ButtonSpec(colors.others[look], colors.radius, Glyph::Minimize));
    }
    // Style 0 has its own frame colours; style 2 derives both from BackColor.
    const Color base = style == 2 ? backColor : toolkit::ComposeColor(152, 180, 208);
    // With style 2, light is kDerived, so each piece derives it from backColor when it is
    // rendered.
    const Color light = style == 2 ? kDerived : toolkit::ComposeColor(40, 207, 228);
    for (int p = 0; p < kPieceCount; ++p)
        images.pieces[p] = RenderFrameImage(canvas, backColor, PieceSpec(Piece(p), base, light));
    return images;
}

}  // namespace frame
