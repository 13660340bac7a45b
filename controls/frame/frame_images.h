#pragma once

// The frame's 24 images: four looks of each window button (the maximise
// button twice, with the maximise and the restore glyph) and eight border
// pieces. Styles 0 and 2 render them from colours; style 1 loads them from
// skin bitmaps (skin_images.h).

#include <QImage>
#include <array>

#include "toolkit/canvas.h"
#include "toolkit/color.h"

namespace frame {

enum class Look : int { Normal = 0, Hover = 1, Down = 2, Disabled = 3 };
enum class WindowButton : int { Min = 0, Max = 1, Close = 2 };

// The border pieces, in the order the skin files name them.
enum class Piece : int {
    Top = 0,
    TopLeft,
    TopRight,
    Left,
    Right,
    BottomLeft,
    BottomRight,
    Bottom,
};
inline constexpr int kPieceCount = 8;

// What is drawn: 0 a button, 1 to 8 the border pieces (top, top-left,
// top-right, left, right, bottom-left, bottom-right, bottom).
enum class ImageKind : int {
    Button = 0,
    Top = 1,
    TopLeft = 2,
    TopRight = 3,
    Left = 4,
    Right = 5,
    BottomLeft = 6,
    BottomRight = 7,
    Bottom = 8,
};
enum class Glyph : int { None = 0, Minimize = 1, Maximize = 2, Restore = 3, Close = 4 };

inline constexpr toolkit::Color kFrameLine = 0x343434;
inline constexpr toolkit::Color kGlyphWhite = 0xFFFFFF;
// -1 for the light or highlight colour: derive it from the base colour.
inline constexpr toolkit::Color kDerived = -1;

struct ImageSpec {
    toolkit::Color base = 0;
    toolkit::Color light = kDerived;      // -1: AdjustColor(base, 0.3)
    toolkit::Color highlight = kDerived;  // -1: AdjustColor(base, 0.5)
    int width = 0;
    int height = 0;
    ImageKind kind = ImageKind::Button;
    int radius = 0;
    Glyph glyph = Glyph::None;
};

// Draws one image on `canvas` (cleared to `background` and sized to the
// image first) and returns an independent copy of it.
QImage RenderFrameImage(toolkit::Canvas& canvas, toolkit::Color background, const ImageSpec& spec);

struct FrameImages {
    std::array<QImage, 4> min;           // by Look
    std::array<QImage, 4> maxGlyph;      // shown while not maximised
    std::array<QImage, 4> restoreGlyph;  // shown while maximised
    std::array<QImage, 4> close;
    std::array<QImage, kPieceCount> pieces;  // by Piece

    const QImage& piece(Piece p) const { return pieces[static_cast<int>(p)]; }
    // The image of a button in a look; the maximise button's glyph follows
    // the window state.
    const QImage& button(WindowButton which, Look look, bool maximized) const;
};

// The base colour of each button look, by Look (normal, hover, down,
// disabled): `closeButton` for the close button, else the other three.
struct ButtonColors {
    std::array<toolkit::Color, 4> close;
    std::array<toolkit::Color, 4> others;
    int radius = 0;
};
// Style 0: the built-in palette. Style 2: shades of `backColor`.
ButtonColors ButtonColorsFor(int style, toolkit::Color backColor);

// The whole set rendered for style 0 or 2 (`backColor` is the frame's base
// colour for style 2, and fills the canvas under each image).
FrameImages RenderFrameImages(int style, toolkit::Color backColor);

// The size and kind of each border piece (the same for styles 0 and 2).
ImageSpec PieceSpec(Piece piece, toolkit::Color base, toolkit::Color light);

}  // namespace frame
