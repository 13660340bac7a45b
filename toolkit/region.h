#pragma once

#include <QRegion>

#include "toolkit/rect.h"

namespace toolkit {

// A window region: the set of pixels a widget keeps (its mask). Made from
// rectangles and rounded rectangles and combined by OR and XOR.
class Region {
  public:
    Region() = default;

    // Pixels left..right-1, top..bottom-1.
    static Region FromRect(const Rect& r);
    // Like the platform's rounded-rectangle region, one pixel smaller than the
    // rectangle region with the same corners (left..right-2, top..bottom-2),
    // which is why callers pass (0, 0, W + 1, H + 1) to cover W x H. Corner
    // ellipse ellipseWidth x ellipseHeight; below 2 the corners stay square.
    static Region FromRoundRect(const Rect& r, int ellipseWidth, int ellipseHeight);

    Region united(const Region& other) const;  // OR
    Region xored(const Region& other) const;   // XOR

    bool contains(int x, int y) const;
    bool isEmpty() const { return region_.isEmpty(); }
    // For QWidget::setMask / QWindow::setMask.
    const QRegion& toQRegion() const { return region_; }

  private:
    explicit Region(QRegion region) : region_(std::move(region)) {}
    QRegion region_;
};

}  // namespace toolkit
