#pragma once

#include <cstdint>

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

#include "toolkit/color.h"
#include "toolkit/rect.h"

namespace toolkit {

// DrawText-style flags (the platform's values, so 0x111 reads as centre, word
// break, no clip). Vertical centring and bottom alignment apply to single-line
// text only, as on the platform.
enum TextFlag : unsigned {
    kTextLeft = 0x0,
    kTextCenter = 0x1,
    kTextRight = 0x2,
    kTextVCenter = 0x4,
    kTextBottom = 0x8,
    kTextWordBreak = 0x10,
    kTextSingleLine = 0x20,
    kTextNoClip = 0x100,
    kTextNoPrefix = 0x800,  // "&" drawn as it is; without it "&x" underlines x, "&&" is "&"
};

// One corner of a gradient rectangle: position and 16-bit channels (the 8-bit
// channel in the high byte, as the platform's gradient vertex holds it).
struct GradientVertex {
    int x = 0;
    int y = 0;
    std::uint16_t red = 0;
    std::uint16_t green = 0;
    std::uint16_t blue = 0;
    std::uint16_t alpha = 0;
};

enum class GradientDirection { Horizontal = 0, Vertical = 1 };
enum class EdgeKind { Raised, Sunken };
enum class StretchMode { Nearest, Smooth };

// A persistent 32-bit drawing surface (QImage, Format_RGB32) with the pixel
// primitives the self-drawn controls use. Coordinates are pixels; anything
// outside the surface is clipped, never an error. Colours are &H00BBGGRR
// values; system colours are translated once, here.
class Canvas {
  public:
    Canvas() = default;
    Canvas(int width, int height, Color background = kSysButtonFace);

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    QSize size() const { return image_.size(); }
    bool isNull() const { return image_.isNull(); }
    const QImage& image() const { return image_; }

    // Changes the size; the overlapping part is kept, new area gets `fill`.
    void Resize(int width, int height, Color fill = kSysButtonFace);
    // Fills the whole surface.
    void Clear(Color color);

    // --- pixels, fills, lines -------------------------------------------------
    // Solid fill of r (right and bottom excluded).
    void FillRect(const Rect& r, Color color);
    void SetPixel(int x, int y, Color color);
    // The pixel as &H00BBGGRR, or -1 outside the surface.
    Color GetPixel(int x, int y) const;
    // Pen line from (x1, y1) towards (x2, y2); the end point itself is not set.
    // A pen wider than 1 stamps a penWidth square centred on each line pixel.
    void DrawLine(int x1, int y1, int x2, int y2, Color color, int penWidth = 1);
    // Rectangle outline with both corners (x1, y1) and (x2, y2) set.
    void DrawRectangle(int x1, int y1, int x2, int y2, Color color, int penWidth = 1);
    // Rounded-rectangle outline inside r (right and bottom excluded), corner
    // ellipse ellipseWidth x ellipseHeight; the interior is left alone.
    void DrawRoundRect(const Rect& r, int ellipseWidth, int ellipseHeight, Color color);
    // Two-pixel 3-D edge inside r, all four sides, in the system colours.
    void DrawEdge(const Rect& r, EdgeKind kind);
    // Dotted focus rectangle on r's border: every other pixel inverted (drawing
    // it twice restores the surface).
    void DrawFocusRect(const Rect& r);

    // --- gradients and rows ---------------------------------------------------
    // Two-colour rectangle from v0 (upper-left, included) to v1 (lower-right,
    // excluded). Pixel i of n along the blend gets c0 + (c1 - c0) * i / n per
    // 8-bit channel (whole-number division). Returns false only for a bad
    // direction; an empty rectangle draws nothing and succeeds.
    bool GradientFill(const GradientVertex& v0, const GradientVertex& v1,
                      GradientDirection direction);
    // One row of `width` 24-bit pixels (bytes blue, green, red) at (x, y).
    void SetRow24(int x, int y, int width, const std::uint8_t* bgr);

    // --- copies ---------------------------------------------------------------
    // Opaque copy of w x h pixels from (sx, sy) of src to (dx, dy).
    void BitBlt(int dx, int dy, int w, int h, const QImage& src, int sx, int sy);
    // Copy of the source rectangle into the destination rectangle, scaled.
    void StretchBlt(int dx, int dy, int dw, int dh, const QImage& src, int sx, int sy, int sw,
                    int sh, StretchMode mode = StretchMode::Nearest);
    // The same with fractional rectangles (picture drawing); always smooth.
    void DrawImage(const QRectF& target, const QImage& src, const QRectF& source);
    // Scaled copy that leaves out every source pixel of `transparent`.
    void TransparentBlt(int dx, int dy, int dw, int dh, const QImage& src, int sx, int sy, int sw,
                        int sh, Color transparent);
    // Constant-alpha blend of the source rectangle over the destination one:
    // channel = (src * alpha + dst * (255 - alpha)) / 255, rounded. Source
    // pixels outside src are skipped.
    void AlphaBlend(int dx, int dy, int dw, int dh, const QImage& src, int sx, int sy, int sw,
                    int sh, std::uint8_t alpha);

    // --- text -----------------------------------------------------------------
    // Draws text in r with a transparent background; flags are TextFlag bits.
    // Returns the height of the drawn text. Needs a QGuiApplication.
    int DrawText(const QString& text, const Rect& r, const QFont& font, Color color,
                 unsigned flags);
    // The size text would take: one line unless `flags` has kTextWordBreak
    // (then wrapped at `wrapWidth`); "&" processing as in DrawText. Needs a
    // QGuiApplication.
    static QSize MeasureText(const QString& text, const QFont& font,
                             unsigned flags = kTextSingleLine | kTextNoPrefix, int wrapWidth = 0);

    // The symbol glyphs drawn in place of the platform's symbol font (the
    // shapes of symbol_glyphs.h: "0" to "6" window buttons and arrows, "g"
    // the separator dot; other characters take their cell and draw nothing),
    // cellHeight pixels per glyph cell. Alignment flags as in
    // DrawText; `rotated` lays the glyphs out bottom to top (escapement 900).
    void DrawSymbols(const QString& text, const Rect& r, int cellHeight, Color color,
                     unsigned flags, bool rotated = false);
    static QSize MeasureSymbols(const QString& text, int cellHeight, bool rotated = false);

  private:
    QImage image_;
};

}  // namespace toolkit
