/*
 * A software drawing surface held as a 32-bit RGB QImage. Fills, lines, outlines, edges, focus
 * rectangles, gradients and pixel copies write the scanlines directly, while smooth scaling and
 * text go through QPainter. Colours arrive as Color, pass through TranslateColor, and carry red in
 * the low byte, then green, then blue. The primitives clip to the surface, so callers may pass
 * coordinates partly or wholly off it; Rect is half-open, with right and bottom excluded. The
 * three pixel copies share one nearest-pixel stretch, and they copy the source first when it is
 * the canvas's own image.
 */
#include "toolkit/canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <limits>

#include "toolkit/round_rect_shape.h"
#include "toolkit/symbol_glyphs.h"

namespace toolkit {

namespace {

QRgb ToQRgb(Color color) {
    const Color c = TranslateColor(color);
    // After translation, Color holds red in bits 0..7, green in 8..15 and blue in 16..23, so
    // 0x0000FF becomes pure red.
    return qRgb(c & 255, (c >> 8) & 255, (c >> 16) & 255);
}

Color FromQRgb(QRgb rgb) {
    // Packs in the reverse order and drops alpha: qRgb(1, 2, 3) gives 1 + 2*256 + 3*65536 =
    // 197121.
    return qRed(rgb) + qGreen(rgb) * 256 + qBlue(rgb) * 65536;
}

// Floor division for possibly negative numerators (b > 0).
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    // C++ division truncates towards zero, so an inexact negative quotient comes out one too high:
    // -7 / 2 gives -3, which is corrected to -4.
    std::int64_t q = a / b;
    if ((a % b != 0) && (a < 0))
        --q;
    return q;
}

// a / b rounded to the nearest whole number, halves upwards (b > 0).
std::int64_t RoundDiv(std::int64_t a, std::int64_t b) {
    // Adds half the divisor before flooring. For example, 5 / 2 is FloorDiv(12, 4) = 3 and -5 / 2
    // is FloorDiv(-8, 4) = -2, so both halves round upwards.
    return FloorDiv(2 * a + b, 2 * b);
}

// The source pixel that covers destination pixel i of a stretch of n pixels
// over a source span of m pixels: the one under the destination pixel's centre.
int SourceIndex(int i, int n, int m) {
    // Maps the pixel centre i + 0.5 into the source. Four destination pixels over two source
    // pixels read 0, 0, 1, 1. When n equals m the result is i itself, so an unscaled copy is
    // exact. The products use 64 bits.
    return static_cast<int>(FloorDiv((2LL * i + 1) * m, 2LL * n));
}

QImage AsRgb32(const QImage& src) {
    // The three 32-bit formats are read as they are; any other format is converted, so the copies
    // can treat every scanline as an array of QRgb.
    if (src.format() == QImage::Format_RGB32 || src.format() == QImage::Format_ARGB32 ||
        src.format() == QImage::Format_ARGB32_Premultiplied)
        return src;
    return src.convertToFormat(QImage::Format_RGB32);
}

// The nearest-pixel stretch of source (sx, sy, sw, sh) onto dest (dx, dy, dw,
// dh) shared by the copies: put(destination pixel, source pixel) for every
// pixel that lies on both images.
template <typename Put>
void ForEachStretchedPixel(QImage& dest, int dx, int dy, int dw, int dh, const QImage& source,
                           int sx, int sy, int sw, int sh, Put put) {
    // Only destination pixels on the surface are visited. Source indices that fall outside the
    // source are skipped pixel by pixel, leaving those destination pixels unchanged.
    const Rect visible =
        Rect{dx, dy, dx + dw, dy + dh}.intersected({0, 0, dest.width(), dest.height()});
    for (int y = visible.top; y < visible.bottom; ++y) {
        const int syy = sy + SourceIndex(y - dy, dh, sh);
        if (syy < 0 || syy >= source.height())
            continue;
        const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(syy));
        QRgb* out = reinterpret_cast<QRgb*>(dest.scanLine(y));
        for (int x = visible.left; x < visible.right; ++x) {
            const int sxx = sx + SourceIndex(x - dx, dw, sw);
            if (sxx >= 0 && sxx < source.width())
                put(out[x], in[sxx]);
        }
    }
}

unsigned QtTextFlags(unsigned flags) {
    unsigned qt = 0;
    // Centre wins over right, and left is the default.
    if (flags & kTextCenter)
        qt |= Qt::AlignHCenter;
    else if (flags & kTextRight)
        qt |= Qt::AlignRight;
    else
        qt |= Qt::AlignLeft;
    // Vertical placement and word wrap exclude each other. A single line is placed by VCenter or
    // Bottom, otherwise at the top. Wrapping is only asked for on multi-line text.
    if (flags & kTextSingleLine) {
        qt |= Qt::TextSingleLine;
        if (flags & kTextVCenter)
            qt |= Qt::AlignVCenter;
        else if (flags & kTextBottom)
            qt |= Qt::AlignBottom;
        else
            qt |= Qt::AlignTop;
    } else {
        qt |= Qt::AlignTop;  // vertical placement is for single lines only
        if (flags & kTextWordBreak)
            qt |= Qt::TextWordWrap;
    }
    // Unless NoPrefix is set, an ampersand marks a mnemonic and is not drawn itself.
    if (!(flags & kTextNoPrefix))
        qt |= Qt::TextShowMnemonic;
    if (flags & kTextNoClip)
        qt |= Qt::TextDontClip;
    return qt;
}

}  // namespace

Canvas::Canvas(int width, int height, Color background) {
    // Resize keeps whatever overlaps the old image, so Clear is what makes the whole new surface
    // start as the background.
    Resize(width, height, background);
    Clear(background);
}

void Canvas::Resize(int width, int height, Color fill) {
    width = std::max(0, width);
    height = std::max(0, height);
    // An unchanged size returns before filling, so `fill` only colours the area gained by growing.
    if (width == this->width() && height == this->height())
        return;
    QImage next(width, height, QImage::Format_RGB32);
    // QImage is null for a zero width or height or a failed allocation; the canvas then holds no
    // pixels, and the primitives find nothing to draw on.
    if (next.isNull()) {
        image_ = QImage();
        return;
    }
    next.fill(ToQRgb(fill));
    // The overlap keeps its place at the top-left. Growing 10x10 to 20x5 copies the first 10
    // pixels of rows 0 to 4 and leaves the rest in `fill`.
    const int w = std::min(width, this->width());
    const int h = std::min(height, this->height());
    for (int y = 0; y < h; ++y)
        std::copy_n(reinterpret_cast<const QRgb*>(image_.constScanLine(y)), w,
                    reinterpret_cast<QRgb*>(next.scanLine(y)));
    image_ = std::move(next);
}

void Canvas::Clear(Color color) {
    if (!image_.isNull())
        image_.fill(ToQRgb(color));
}

void Canvas::FillRect(const Rect& r, Color color) {
    // Half-open: {2, 3, 5, 4} fills three pixels of row 3.
    const Rect c = r.intersected({0, 0, width(), height()});
    if (c.isEmpty())
        return;
    const QRgb rgb = ToQRgb(color);
    for (int y = c.top; y < c.bottom; ++y)
        std::fill_n(reinterpret_cast<QRgb*>(image_.scanLine(y)) + c.left, c.width(), rgb);
}

void Canvas::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return;
    reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = ToQRgb(color);
}

Color Canvas::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return -1;
    return FromQRgb(reinterpret_cast<const QRgb*>(image_.constScanLine(y))[x]);
}

namespace {

// Sets one pen position: a single pixel, or a penWidth square centred on it.
void Stamp(Canvas& canvas, int x, int y, Color color, int penWidth) {
    if (penWidth <= 1) {
        canvas.SetPixel(x, y, color);
        return;
    }
    // An even width leans up and left: width 4 at x covers x - 2 to x + 1. This is the same band
    // DrawRectangle gives its sides.
    const int x0 = x - penWidth / 2;
    const int y0 = y - penWidth / 2;
    canvas.FillRect({x0, y0, x0 + penWidth, y0 + penWidth}, color);
}

}  // namespace

void Canvas::DrawLine(int x1, int y1, int x2, int y2, Color color, int penWidth) {
    // 64-bit differences keep far-apart ends, such as INT_MIN to INT_MAX, from overflowing.
    const std::int64_t dx = static_cast<std::int64_t>(x2) - x1;
    const std::int64_t dy = static_cast<std::int64_t>(y2) - y1;
    if (dx == 0 && dy == 0)
        return;
    // The longer axis advances one pixel per step and the other is interpolated with RoundDiv, so
    // each major coordinate gets exactly one pen position.
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t steps = xMajor ? std::llabs(dx) : std::llabs(dy);
    const std::int64_t major0 = xMajor ? x1 : y1;
    const std::int64_t minorDelta = xMajor ? dy : dx;
    const int direction = (xMajor ? dx : dy) > 0 ? 1 : -1;
    // Only the steps whose major coordinate can touch the surface are walked.
    const std::int64_t pad = std::max(1, penWidth);
    const std::int64_t limit = (xMajor ? width() : height()) + pad;
    // first and last limit t to steps whose major coordinate lies within pad of the surface.
    // Example: x1 = -1000 to x2 = 50 on a surface 100 wide with a one-pixel pen runs t from 999 (x
    // = -1) to 1049 (x = 49).
    std::int64_t first = 0;
    std::int64_t last = steps;  // excluded: the end point is not set
    if (direction > 0) {
        first = std::max<std::int64_t>(first, -pad - major0);
        last = std::min<std::int64_t>(last, limit - major0);
    } else {
        // Going backwards mirrors the window: t starts where major falls below limit and stops
        // once major would pass -pad.
        first = std::max<std::int64_t>(first, major0 - limit + 1);
        last = std::min<std::int64_t>(last, major0 + pad + 1);
    }
    for (std::int64_t t = first; t < last; ++t) {
        const std::int64_t major = major0 + direction * t;
        const std::int64_t minor = (xMajor ? y1 : x1) + RoundDiv(t * minorDelta, steps);
        const std::int64_t x = xMajor ? major : minor;
        const std::int64_t y = xMajor ? minor : major;
        // The window above bounds only the major axis, so points far off on the minor axis are
        // dropped here before the cast to int.
        if (x < -pad || y < -pad || x > width() + pad || y > height() + pad)
            continue;
        Stamp(*this, static_cast<int>(x), static_cast<int>(y), color, penWidth);
    }
}

void Canvas::DrawRectangle(int x1, int y1, int x2, int y2, Color color, int penWidth) {
    // Corners are inclusive and may come in either order. A one-pixel pen draws four one-pixel
    // bars, each including both of its corners.
    const int left = std::min(x1, x2);
    const int right = std::max(x1, x2);
    const int top = std::min(y1, y2);
    const int bottom = std::max(y1, y2);
    if (penWidth <= 1) {
        FillRect({left, top, right + 1, top + 1}, color);
        FillRect({left, bottom, right + 1, bottom + 1}, color);
        FillRect({left, top, left + 1, bottom + 1}, color);
        FillRect({right, top, right + 1, bottom + 1}, color);
        return;
    }
    // A wide pen is the same square stamped along each side, which fills the
    // band of penWidth pixels centred on the one-pixel outline.
    const int before = penWidth / 2;
    // Pen 3 puts one pixel before and two after each outline position, so the left side covers
    // left - 1 to left + 1, matching Stamp's square.
    const int after = penWidth - before;
    FillRect({left - before, top - before, right + after, top + after}, color);
    FillRect({left - before, bottom - before, right + after, bottom + after}, color);
    FillRect({left - before, top - before, left + after, bottom + after}, color);
    FillRect({right - before, top - before, right + after, bottom + after}, color);
}

void Canvas::DrawRoundRect(const Rect& r, int ellipseWidth, int ellipseHeight, Color color) {
    // Corners are normalised so a reversed rectangle gives the same shape. RowSpan then gives the
    // half-open run [first, end) the shape covers on a row.
    const Rect box{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                   std::max(r.top, r.bottom)};
    const RoundRectShape shape(box, ellipseWidth, ellipseHeight);
    const Rect visible = box.intersected({0, 0, width(), height()});
    if (visible.isEmpty())
        return;
    const QRgb rgb = ToQRgb(color);
    // Only the outline is written; pixels inside the shape keep their colour.
    for (int y = visible.top; y < visible.bottom; ++y) {
        const RoundRectShape::Span s = shape.RowSpan(y);
        QRgb* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        const int from = std::max(s.first, 0);
        const int to = std::min(s.end, width());
        for (int x = from; x < to; ++x) {
            // The outline is every pixel of the shape with a neighbour outside.
            const bool edge = x == s.first || x == s.end - 1 || !shape.Contains(x, y - 1) ||
                              !shape.Contains(x, y + 1);
            if (edge)
                line[x] = rgb;
        }
    }
}

void Canvas::DrawEdge(const Rect& r, EdgeKind kind) {
    // Outer ring, then inner ring; each ring's top and left sides in its first
    // colour, bottom and right (with the two far corners) in its second.
    const bool raised = kind == EdgeKind::Raised;
    // Raised lights the top-left and darkens the bottom-right; any other kind uses shadow colours
    // at the top-left and highlight colours at the bottom-right.
    const Color outerTopLeft = GetSysColor(raised ? kColor3DLight : kColorButtonShadow);
    const Color outerBottomRight = GetSysColor(raised ? kColor3DDarkShadow : kColorButtonHighlight);
    const Color innerTopLeft = GetSysColor(raised ? kColorButtonHighlight : kColor3DDarkShadow);
    const Color innerBottomRight = GetSysColor(raised ? kColorButtonShadow : kColor3DLight);
    auto ring = [this](const Rect& q, Color topLeft, Color bottomRight) {
        if (q.isEmpty())
            return;
        // The top bar stops one short of the right edge and the left bar one short of the bottom,
        // so both far corners take the second colour.
        FillRect({q.left, q.top, q.right - 1, q.top + 1}, topLeft);
        FillRect({q.left, q.top, q.left + 1, q.bottom - 1}, topLeft);
        FillRect({q.left, q.bottom - 1, q.right, q.bottom}, bottomRight);
        FillRect({q.right - 1, q.top, q.right, q.bottom}, bottomRight);
    };
    ring(r, outerTopLeft, outerBottomRight);
    // The inner ring is inset by one pixel on each side, and `ring` skips it when that leaves it
    // empty.
    ring({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, innerTopLeft, innerBottomRight);
}

void Canvas::DrawFocusRect(const Rect& r) {
    if (r.isEmpty())
        return;
    auto invert = [this](int x, int y) {
        // Only pixels with x + y even are touched, which makes the outline dotted; inverting a
        // pixel twice restores it.
        if ((x + y) % 2 != 0 || x < 0 || y < 0 || x >= width() || y >= height())
            return;
        QRgb& p = reinterpret_cast<QRgb*>(image_.scanLine(y))[x];
        p = qRgb(255 - qRed(p), 255 - qGreen(p), 255 - qBlue(p));
    };
    // Each border pixel exactly once, so a second call undoes the first.
    const int xFrom = std::max(r.left, -1);
    const int xTo = std::min(r.right, width() + 1);
    const int yFrom = std::max(r.top + 1, -1);
    const int yTo = std::min(r.bottom - 1, height() + 1);
    for (int x = xFrom; x < xTo; ++x) {
        invert(x, r.top);
        // A one-pixel-high rectangle has one row, so it is inverted once and not twice.
        if (r.bottom - 1 > r.top)
            invert(x, r.bottom - 1);
    }
    for (int y = yFrom; y < yTo; ++y) {
        invert(r.left, y);
        if (r.right - 1 > r.left)
            invert(r.right - 1, y);
    }
}

bool Canvas::GradientFill(const GradientVertex& v0, const GradientVertex& v1,
                          GradientDirection direction) {
    // Other directions are refused with false. Every accepted call returns true, even when nothing
    // lies on the surface.
    if (direction != GradientDirection::Horizontal && direction != GradientDirection::Vertical)
        return false;
    const bool vertical = direction == GradientDirection::Vertical;
    const Rect box{std::min(v0.x, v1.x), std::min(v0.y, v1.y), std::max(v0.x, v1.x),
                   std::max(v0.y, v1.y)};
    if (box.isEmpty())
        return true;
    // The colour of the vertex nearer the start of the blend comes first.
    const bool swapped = vertical ? v1.y < v0.y : v1.x < v0.x;
    const GradientVertex& from = swapped ? v1 : v0;
    const GradientVertex& to = swapped ? v0 : v1;
    const std::int64_t n = vertical ? box.height() : box.width();
    const Rect visible = box.intersected({0, 0, width(), height()});
    if (visible.isEmpty())
        return true;
    // Channels are 16-bit and are reduced to 8 bits after blending. Red from 0 to 0xFF00 over n =
    // 4 gives 0, 63, 127, 191, so the end colour is approached but never drawn.
    auto blend = [n](int a, int b, std::int64_t i) {
        return static_cast<int>((a + (static_cast<std::int64_t>(b) - a) * i / n) >> 8);
    };
    auto colourAt = [&](std::int64_t i) {
        return qRgb(blend(from.red, to.red, i), blend(from.green, to.green, i),
                    blend(from.blue, to.blue, i));
    };
    for (int y = visible.top; y < visible.bottom; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        // A vertical blend changes only from row to row, so each row is one fill.
        if (vertical) {
            std::fill_n(line + visible.left, visible.width(), colourAt(y - box.top));
        } else {
            for (int x = visible.left; x < visible.right; ++x)
                line[x] = colourAt(x - box.left);
        }
    }
    return true;
}

void Canvas::SetRow24(int x, int y, int width, const std::uint8_t* bgr) {
    if (bgr == nullptr || y < 0 || y >= height())
        return;
    QRgb* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
    // Pixels are three bytes each, in blue, green, red order. Pixels before a negative x are
    // skipped and the row stops at the right edge, but `bgr` must still hold 3 * width bytes.
    const int from = std::max(0, -x);
    const int to = std::min(width, this->width() - x);
    for (int i = from; i < to; ++i)
        line[x + i] = qRgb(bgr[3 * i + 2], bgr[3 * i + 1], bgr[3 * i]);
}

void Canvas::BitBlt(int dx, int dy, int w, int h, const QImage& src, int sx, int sy) {
    // A same-size nearest stretch, which SourceIndex maps one to one.
    StretchBlt(dx, dy, w, h, src, sx, sy, w, h, StretchMode::Nearest);
}

void Canvas::StretchBlt(int dx, int dy, int dw, int dh, const QImage& src, int sx, int sy, int sw,
                        int sh, StretchMode mode) {
    // Any empty size or null image draws nothing.
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0 || src.isNull() || image_.isNull())
        return;
    if (mode == StretchMode::Smooth) {
        DrawImage(QRectF(dx, dy, dw, dh), src, QRectF(sx, sy, sw, sh));
        return;
    }
    // When the source is this canvas, a copy is read, so overlapping areas see the pixels as they
    // were before the copy began. Each written pixel is made opaque whatever the source's alpha.
    const QImage source = AsRgb32(&src == &image_ ? src.copy() : src);
    ForEachStretchedPixel(image_, dx, dy, dw, dh, source, sx, sy, sw, sh,
                          [](QRgb& out, QRgb in) { out = in | 0xFF000000u; });
}

void Canvas::DrawImage(const QRectF& target, const QImage& src, const QRectF& source) {
    if (src.isNull() || image_.isNull() || target.isEmpty() || source.isEmpty())
        return;
    // Uses the same self-copy guard as StretchBlt; QPainter then scales with smooth filtering and
    // honours fractional rectangles.
    const QImage copy = &src == &image_ ? src.copy() : src;
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, copy, source);
}

void Canvas::TransparentBlt(int dx, int dy, int dw, int dh, const QImage& src, int sx, int sy,
                            int sw, int sh, Color transparent) {
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0 || src.isNull() || image_.isNull())
        return;
    const QImage source = AsRgb32(&src == &image_ ? src.copy() : src);
    // Pixels are compared on RGB with alpha masked off; a matching source pixel leaves the
    // destination as it was.
    const QRgb key = ToQRgb(transparent) & 0x00FFFFFFu;
    ForEachStretchedPixel(image_, dx, dy, dw, dh, source, sx, sy, sw, sh,
                          [key](QRgb& out, QRgb in) {
                              const QRgb p = in & 0x00FFFFFFu;
                              if (p != key)
                                  out = p | 0xFF000000u;
                          });
}

void Canvas::AlphaBlend(int dx, int dy, int dw, int dh, const QImage& src, int sx, int sy, int sw,
                        int sh, std::uint8_t alpha) {
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0 || src.isNull() || image_.isNull())
        return;
    // Zero alpha would leave every pixel unchanged, so the source is not even read.
    if (alpha == 0)
        return;
    const QImage source = AsRgb32(&src == &image_ ? src.copy() : src);
    const int a = alpha;
    // A rounded weighting: white over black at alpha 128 gives (255 * 128 + 127) / 255 = 128.
    auto mix = [a](int s, int d) { return (s * a + d * (255 - a) + 127) / 255; };
    ForEachStretchedPixel(image_, dx, dy, dw, dh, source, sx, sy, sw, sh,
                          [&mix](QRgb& out, QRgb in) {
                              out = qRgb(mix(qRed(in), qRed(out)), mix(qGreen(in), qGreen(out)),
                                         mix(qBlue(in), qBlue(out)));
                          });
}

int Canvas::DrawText(const QString& text, const Rect& r, const QFont& font, Color color,
                     unsigned flags) {
    if (text.isEmpty() || image_.isNull())
        return 0;
    const QRect rect(r.left, r.top, r.width(), r.height());
    const int qtFlags = static_cast<int>(QtTextFlags(flags));
    QPainter painter(&image_);
    painter.setFont(font);
    painter.setPen(QColor(ToQRgb(color)));
    // With kTextNoClip, both Qt's flag and the painter's clip are dropped; otherwise text stays
    // inside the normalised `r`.
    if (!(flags & kTextNoClip))
        painter.setClipRect(rect.normalized());
    QRect drawn;
    painter.drawText(rect, qtFlags, text, &drawn);
    // Returns the height of the text actually laid out, not the height of `r`; it is 0 for empty
    // text or a canvas with no pixels.
    return drawn.height();
}

QSize Canvas::MeasureText(const QString& text, const QFont& font, unsigned flags, int wrapWidth) {
    const QFontMetrics metrics(font);
    const int qtFlags = static_cast<int>(QtTextFlags(flags));
    // Wrapped text is measured against the wrap width (at least 1) and a height large enough never
    // to cut it. Otherwise the natural size of its lines is returned.
    if ((flags & kTextWordBreak) && !(flags & kTextSingleLine)) {
        const QRect bounds(0, 0, std::max(1, wrapWidth), std::numeric_limits<int>::max() / 4);
        return metrics.boundingRect(bounds, qtFlags, text).size();
    }
    return metrics.size(qtFlags, text);
}

QSize Canvas::MeasureSymbols(const QString& text, int cellHeight, bool rotated) {
    const int h = std::max(0, cellHeight);
    const int n = static_cast<int>(text.size());
    // Each character takes a square cell of cellHeight: "ABC" at 10 measures 30 by 10, or 10 by 30
    // when rotated.
    return rotated ? QSize(h, n * h) : QSize(n * h, h);
}

void Canvas::DrawSymbols(const QString& text, const Rect& r, int cellHeight, Color color,
                         unsigned flags, bool rotated) {
    if (text.isEmpty() || cellHeight <= 0 || image_.isNull())
        return;
    const QSize block = MeasureSymbols(text, cellHeight, rotated);
    int left = r.left;
    // Placement follows QtTextFlags: centre before right, and vertical placement only for single
    // lines. FloorDiv keeps centring consistent when the block is wider than `r`: a 30-pixel block
    // in 25 pixels starts 3 pixels left of r.left.
    if (flags & kTextCenter)
        left = r.left + static_cast<int>(FloorDiv(r.width() - block.width(), 2));
    else if (flags & kTextRight)
        left = r.right - block.width();
    int top = r.top;
    if (flags & kTextSingleLine) {
        if (flags & kTextVCenter)
            top = r.top + static_cast<int>(FloorDiv(r.height() - block.height(), 2));
        else if (flags & kTextBottom)
            top = r.bottom - block.height();
    }
    // NoClip bounds the glyphs only by a very large rectangle; SetPixel still keeps every point on
    // the surface.
    const Rect clip =
        (flags & kTextNoClip)
            ? Rect{std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::min() / 2,
                   std::numeric_limits<int>::max() / 2, std::numeric_limits<int>::max() / 2}
            : r;
    const int n = static_cast<int>(text.size());
    const int h = cellHeight;
    for (int i = 0; i < n; ++i) {
        // Rotated text runs from the bottom upwards, each glyph turned a
        // quarter to the left: cell pixel (gx, gy) lands at (gy, h - 1 - gx).
        const int cellLeft = rotated ? left : left + i * h;
        // The first character goes in the lowest cell: with three characters, i = 0 sits at top +
        // 2 * h.
        const int cellTop = rotated ? top + (n - 1 - i) * h : top;
        // Each glyph arrives as horizontal runs in cell coordinates. The runs are set pixel by
        // pixel, so rotation and clipping apply to every point.
        for (const GlyphSpan& span : SymbolGlyphSpans(text.at(i), h)) {
            for (int k = 0; k < span.width; ++k) {
                const int gx = span.left + k;
                const int gy = span.y;
                const int x = cellLeft + (rotated ? gy : gx);
                const int y = cellTop + (rotated ? h - 1 - gx : gy);
                if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom)
                    continue;
                SetPixel(x, y, color);
            }
        }
    }
}

}  // namespace toolkit
