#pragma once

#include "toolkit/rect.h"

namespace toolkit {

// The pixels of a rectangle `box` (right and bottom excluded) with rounded
// corners: each corner is a quarter of an ellipse that fits an ellipseWidth x
// ellipseHeight block of pixels, and a pixel belongs to the shape when its
// centre lies inside or on that ellipse. Sizes below 2 keep square corners;
// sizes beyond the box are cut to the box. With 3 x 3 exactly the corner pixel
// is cut; with 5 x 5 two pixels on the outer row and one on the next.
class RoundRectShape {
  public:
    RoundRectShape(const Rect& box, int ellipseWidth, int ellipseHeight);

    // The row's pixels as [first, end); first >= end when the row is outside.
    struct Span {
        int first = 0;
        int end = 0;
    };
    Span RowSpan(int y) const;
    bool Contains(int x, int y) const;
    const Rect& box() const { return box_; }

  private:
    // How many pixels the rounding cuts from the row's ends.
    int Inset(int y) const;

    Rect box_;
    int ellipseWidth_;
    int ellipseHeight_;
};

}  // namespace toolkit
