#include "controls/frame/frame_regions.h"

namespace frame {

namespace {
constexpr int kCornerEllipse = 9;

// Rounded top corners, square bottom ones: the rounded rectangle is one pixel
// short at the right (hence w + 1) and at the bottom, which the rectangle from
// row 9 down fills again.
toolkit::Region RoundedTop(int w, int h) {
    return toolkit::Region::FromRoundRect({0, 0, w + 1, h}, kCornerEllipse, kCornerEllipse)
        .united(toolkit::Region::FromRect({0, kCornerEllipse, w, h}));
}
}  // namespace

std::optional<toolkit::Region> ControlRegion(int sw, int sh, WindowState state) {
    if (state == WindowState::Minimized)
        return std::nullopt;
    return RoundedTop(sw, sh).xored(
        toolkit::Region::FromRect({kBorder, kTitleHeight, sw - kBorder, sh - kBorder}));
}

std::optional<toolkit::Region> HostRegion(int w, int h, WindowState state) {
    if (state != WindowState::Normal)
        return std::nullopt;
    return RoundedTop(w, h);
}

}  // namespace frame
