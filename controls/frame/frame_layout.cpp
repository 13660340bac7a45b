/*
 * Computes the frame's rectangles from the control's size and tests a pointer against them.
 * LayoutFrame runs first, and its result feeds HitTest.
 */
#include "controls/frame/frame_layout.h"

namespace frame {

FrameLayout LayoutFrame(int w, int h) {
    FrameLayout layout;
    layout.titleBar = {0, 0, w, kTitleHeight};
    layout.bottomEdge = {0, h - kBorder, w - kBorder, h};
    layout.rightEdge = {w - kBorder, kBorder, w, h - 2 * kBorder};
    layout.corner = {w - kBorder, h - kBorder, w, h};
    // The buttons start 95 pixels from the right edge and step 29 pixels apart: w = 400 gives min
    // 305 to 333, max 334 to 362 and close 363 to 391, all on rows 8 to 24.
    const int minLeft = w - 95;
    layout.minButton = {minLeft, 8, minLeft + kButtonWidth, 8 + kButtonHeight};
    const int maxLeft = minLeft + kButtonPitch;
    layout.maxButton = {maxLeft, 8, maxLeft + kButtonWidth, 8 + kButtonHeight};
    const int closeLeft = maxLeft + kButtonPitch;
    layout.closeButton = {closeLeft, 8, closeLeft + kButtonWidth, 8 + kButtonHeight};
    return layout;
}

FrameHit HitTest(const FrameLayout& layout, float x, float y) {
    // Each flag is tested on its own, so a point can set several at once.
    FrameHit hit;
    hit.titleBar = Inside(layout.titleBar, x, y);
    hit.bottomEdge = Inside(layout.bottomEdge, x, y);
    hit.rightEdge = Inside(layout.rightEdge, x, y);
    hit.corner = Inside(layout.corner, x, y);
    hit.minButton = Inside(layout.minButton, x, y);
    hit.maxButton = Inside(layout.maxButton, x, y);
    hit.closeButton = Inside(layout.closeButton, x, y);
    return hit;
}

}  // namespace frame
