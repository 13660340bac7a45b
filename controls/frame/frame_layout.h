#pragma once

// Where the frame's pieces lie for a control of W x H pixels: the title bar,
// the three resize areas and the three window buttons. Pure values, so the
// hit rules can be tested without a widget.

#include "toolkit/rect.h"

namespace frame {

// The window state the frame records: 0 normal, 1 minimised, 2 maximised.
enum class WindowState : int { Normal = 0, Minimized = 1, Maximized = 2 };

inline constexpr int kBorder = 8;        // border pieces are 8 pixels wide
inline constexpr int kTitleHeight = 28;  // title bar height
inline constexpr int kButtonWidth = 28;  // window buttons are 28 x 16
inline constexpr int kButtonHeight = 16;
inline constexpr int kButtonPitch = 29;  // buttons start 29 pixels apart

struct FrameLayout {
    toolkit::Rect titleBar;
    toolkit::Rect bottomEdge;
    toolkit::Rect rightEdge;
    toolkit::Rect corner;  // bottom-right
    toolkit::Rect minButton;
    toolkit::Rect maxButton;
    toolkit::Rect closeButton;
};

// The layout of a control w x h pixels. The right edge stops 16 pixels above
// the bottom while the corner starts 8 above it: the 8 pixels between them
// belong to neither.
FrameLayout LayoutFrame(int w, int h);

// Inside as the frame tests a pointer: strictly between the borders, so the
// border lines themselves are outside.
inline bool Inside(const toolkit::Rect& r, float x, float y) {
    return r.left < x && x < r.right && r.top < y && y < r.bottom;
}

// Which areas a point lies in (several at once: a button is inside the title
// bar, the right edge beside the title bar is inside it too).
struct FrameHit {
    bool titleBar = false;
    bool bottomEdge = false;
    bool rightEdge = false;
    bool corner = false;
    bool minButton = false;
    bool maxButton = false;
    bool closeButton = false;
    friend bool operator==(const FrameHit&, const FrameHit&) = default;
};

FrameHit HitTest(const FrameLayout& layout, float x, float y);

}  // namespace frame
