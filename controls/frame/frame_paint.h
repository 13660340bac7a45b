#pragma once

// Painting the frame on the control's surface: the border pieces, the icon,
// the caption and the window buttons. Free of the widget, so each step is
// tested by its pixels on a canvas.

#include <QFont>
#include <QImage>
#include <QString>

#include "controls/frame/frame_images.h"
#include "controls/frame/frame_layout.h"
#include "toolkit/canvas.h"

namespace frame {

// The control's own surface colour (not the BackColor property).
inline constexpr toolkit::Color kSurfaceColor = 0xF0F0F0;

// What the button painters look at.
struct ButtonState {
    bool controlBox = true;
    bool minButton = true;
    bool maxButton = true;
    int borderStyle = 1;
    WindowState state = WindowState::Normal;
    bool shown = false;
};

// Clears the surface and, unless minimised, draws the border pieces for a
// surface sw x sh: the side pieces only when it is taller than 38 pixels
// (stretched to sh - 38 from row 30), then the corners and the top and
// bottom stretched between them, then the icon at (8, 8).
void PaintFramePieces(toolkit::Canvas& canvas, const FrameImages& images, int sw, int sh,
                      WindowState state, const QImage& icon);

// Where the caption goes for a text tw x th pixels: 12 from the left (29
// with an icon), vertically centred in the title bar and 3 lower, then one
// pixel up and left. th = 13 gives (11, 9): 10.5 rounds to the even 10.
toolkit::Rect CaptionRect(int tw, int th, bool hasIcon);

// Draws the caption (centred, word break, no clip); an empty caption draws
// nothing.
void PaintCaption(toolkit::Canvas& canvas, const QString& caption, const QFont& font,
                  toolkit::Color color, bool hasIcon);

// All three window buttons in their resting look, when the control box is
// on. The maximise button is disabled unless the frame is sizable and
// MaxButton is on; a disabled button is painted, not hidden.
void PaintWindowButtons(toolkit::Canvas& canvas, const FrameImages& images,
                        const FrameLayout& layout, const ButtonState& state);

// One button in one look (hover and press feedback), once the frame is shown
// and the control box is on. Returns whether it painted.
bool PaintWindowButton(toolkit::Canvas& canvas, const FrameImages& images,
                       const FrameLayout& layout, const ButtonState& state, WindowButton which,
                       Look look);

}  // namespace frame
