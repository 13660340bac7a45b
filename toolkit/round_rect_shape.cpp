#include "toolkit/round_rect_shape.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

RoundRectShape::RoundRectShape(const Rect& box, int ellipseWidth, int ellipseHeight)
    : box_(box),
      ellipseWidth_(std::clamp(ellipseWidth, 0, std::max(0, box.width()))),
      ellipseHeight_(std::clamp(ellipseHeight, 0, std::max(0, box.height()))) {}

int RoundRectShape::Inset(int y) const {
    if (ellipseWidth_ < 2 || ellipseHeight_ < 2)
        return 0;
    // Row index counted from the nearer of the top and bottom edge.
    const int fromTop = y - box_.top;
    const int fromBottom = box_.bottom - 1 - y;
    const int row = std::min(fromTop, fromBottom);
    const double ry = (ellipseHeight_ - 1) / 2.0;  // radii between pixel centres
    const double rx = (ellipseWidth_ - 1) / 2.0;
    const double dy = ry - row;  // distance of the row's centre from the ellipse centre
    if (dy <= 0.0)
        return 0;
    const double t = 1.0 - (dy * dy) / (ry * ry);
    const double half = t <= 0.0 ? 0.0 : rx * std::sqrt(t);
    // First column whose centre lies within the half width (small tolerance for
    // points exactly on the ellipse).
    return std::max(0, static_cast<int>(std::ceil(rx - half - 1e-9)));
}

RoundRectShape::Span RoundRectShape::RowSpan(int y) const {
    if (y < box_.top || y >= box_.bottom || box_.isEmpty())
        return {0, 0};
    const int inset = Inset(y);
    return {box_.left + inset, box_.right - inset};
}

bool RoundRectShape::Contains(int x, int y) const {
    const Span s = RowSpan(y);
    return x >= s.first && x < s.end;
}

}  // namespace toolkit
