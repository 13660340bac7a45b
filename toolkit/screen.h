#pragma once

// The screen as the controls see it: the fixed twips scale, its height,
// the installed fonts and the application-wide mouse pointer.

#include <QStringList>
#include <Qt>
#include <optional>

#include "toolkit/round_half_even.h"

namespace toolkit {

// Positions and sizes as a host sees them are in twips, 15 to the pixel on
// every screen: the sizes of the forms and controls were laid out for it.
inline constexpr int kTwipsPerPixel = 15;

inline constexpr int PixelsToTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}
// The nearest whole pixel (halves to even): 22 twips give 1 pixel, 23 give 2.
inline int TwipsToPixels(int twips) {
    return static_cast<int>(RoundHalfEven(static_cast<double>(twips) / kTwipsPerPixel));
}

// Mouse pointer numbers of the hosts (0 default, 11 hourglass, ...).
enum class MousePointer : int {
    Default = 0,
    Arrow = 1,
    Cross = 2,
    IBeam = 3,
    SizeAll = 5,
    SizeNESW = 6,
    SizeNS = 7,
    SizeNWSE = 8,
    SizeWE = 9,
    UpArrow = 10,
    Hourglass = 11,
    NoDrop = 12,
    ArrowHourglass = 13,
    ArrowQuestion = 14,
    SizeAllArrows = 15,
};

// The Qt cursor for a pointer number; nothing for Default (use the widget's
// own cursor) and for numbers that name no shape.
std::optional<Qt::CursorShape> CursorShapeFor(int pointer);

class Screen {
  public:
    static int TwipsPerPixelX() { return kTwipsPerPixel; }
    static int TwipsPerPixelY() { return kTwipsPerPixel; }

    // Size of the primary screen in twips (0 when there is no screen).
    static int Width();
    static int Height();

    // The application-wide pointer: Hourglass shows the wait cursor over every
    // window until Default is set again. Nested waits are not counted: one
    // Default ends them all, as the hosts expect.
    static void setMousePointer(MousePointer pointer);
    static MousePointer mousePointer();

    // Family names of the installed fonts, sorted.
    static QStringList Fonts();
    static int FontCount();
};

}  // namespace toolkit
