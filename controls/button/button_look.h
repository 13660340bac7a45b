#pragma once

// How ctlButton looks: the whole drawing of one button as plain functions of
// (canvas, look, state, colours, content), so every pixel can be checked
// without a widget. The control only gathers its properties into these
// structs and shows the canvas.
//
// States: 0 disabled, 1 normal, 2 focused, 3 hot, 4 pressed. Looks (`style`):
// 0 to 13 and 99; any other number draws no face and black border lines.

#include <QFont>
#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "toolkit/canvas.h"
#include "toolkit/color.h"
#include "toolkit/picture.h"
#include "toolkit/region.h"

namespace button {

using toolkit::Color;

// r + 256 g + 65536 b.
constexpr Color Rgb(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}

// The five colours a look may take from the button's properties.
struct ButtonColors {
    Color BackColor = toolkit::kSysButtonFace;
    Color BackColorPressed = toolkit::kSysButtonFace;
    Color BackColorHover = toolkit::kSysButtonFace;
    Color BackColorDisable = toolkit::kSysButtonFace;
    Color BorderColorHover = toolkit::kSysButtonFace;
};

// Face and border settings.
struct ButtonLook {
    int style = 0;
    ButtonColors colors;
    bool flatIdle = false;  // state 1 as a plain BackColor area, no border
    bool value = false;     // True: every drawing is state 4
    int showBorder = 0;     // 0 none, 1 all, 2 no left, 3 no top, 4 no right, 5 no bottom
    bool showCorner = true;
};

// What is drawn over the face.
struct ButtonContent {
    QString caption;  // "&" marks the access key
    QFont font;
    Color foreColor = 0;
    bool enabled = true;
    toolkit::Picture icon;
    int iconSize = 16;       // -1: a bitmap at its own size
    int showSeparator = 0;   // 0 none, 1 horizontal, 2 vertical
    int dropDownSymbol = 0;  // glyph = first digit of the number; 0 none
    bool showFocus = false;
    bool hasFocus = false;
};

// Border and line colours by state s (0..4) and role r (0..7) at s + 5 r;
// 40..42 and 43..45 the top and bottom colours of the hot outer gradient for
// states 1..3.
using ColorTable = std::array<Color, 46>;
inline constexpr int TableIndex(int state, int role) {
    return state + 5 * role;
}

// Fills the entries the look sets; the others keep what they held.
void BuildColorTable(ColorTable& table, int style, const ButtonColors& colors);

// Paints the face for `state` and returns the state drawn (4 while `value`).
int DrawFace(toolkit::Canvas& canvas, int state, const ButtonLook& look, const ColorTable& table);

// Rebuilds the table, draws the border lines and corner pixels, and returns
// the new window outline, or nothing when the outline stays as it was
// (ShowBorder 0, or the flat normal state).
std::optional<toolkit::Region> DrawBorder(toolkit::Canvas& canvas, int state,
                                          const ButtonLook& look, ColorTable& table);

// Picture, separator, caption, drop-down symbol and focus rectangle.
void DrawContent(toolkit::Canvas& canvas, int state, const ButtonContent& content);

// The picture centred, scaled to iconSize (white is transparent in a bitmap).
void DrawIcon(toolkit::Canvas& canvas, const toolkit::Picture& icon, int iconSize);

// Blends w x h pixels of `source` from (sx, sy) over the canvas at (0, 0) with
// opacity `alpha` (0 leaves the drawing as it is).
void BlendBackground(toolkit::Canvas& canvas, const QImage& source, int sx, int sy, int w, int h,
                     std::uint8_t alpha);

// What lies behind the button, for BlendBackground.
struct Background {
    QImage image;  // null: nothing to blend
    int x = 0;     // the point of `image` behind the button's top-left corner
    int y = 0;
    std::uint8_t alpha = 0;
};

struct DrawResult {
    int state = 1;                           // the state drawn
    std::optional<toolkit::Region> outline;  // a new window outline, if any
};

// The whole button: clears to the button face, then face, border, content,
// background blend.
DrawResult DrawButton(toolkit::Canvas& canvas, int state, const ButtonLook& look,
                      const ButtonContent& content, ColorTable& table,
                      const Background& background = {});

// The glyph colour of the drop-down symbol for an enabled button.
Color DropDownGlyphColor(Color foreColor);

}  // namespace button
