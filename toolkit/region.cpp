/*
 * Builds widget masks as QRegion wrappers from plain and rounded rectangles and combines them by
 * OR and XOR. FromRoundRect asks RoundRectShape for each row's pixel span. It merges runs of
 * identical rows into single rectangles, so the straight middle of the shape becomes one piece.
 */
#include "toolkit/region.h"

#include <algorithm>

#include "toolkit/round_rect_shape.h"

namespace toolkit {

Region Region::FromRect(const Rect& r) {
    if (r.isEmpty())
        return Region();
    return Region(QRegion(r.left, r.top, r.width(), r.height()));
}

Region Region::FromRoundRect(const Rect& r, int ellipseWidth, int ellipseHeight) {
    // One pixel smaller on the right and bottom: (0, 0, W + 1, H + 1) gives a box of 0..W by 0..H,
    // covering W x H pixels.
    const Rect box{r.left, r.top, r.right - 1, r.bottom - 1};
    if (box.isEmpty())
        return Region();
    const RoundRectShape shape(box, ellipseWidth, ellipseHeight);
    QRegion region;
    // Straight middle part in one piece, rounded rows one by one.
    for (int y = box.top; y < box.bottom; ++y) {
        const RoundRectShape::Span s = shape.RowSpan(y);
        // A row the shape does not reach adds nothing.
        if (s.end <= s.first)
            continue;
        int last = y;
        // With 5 x 5 corners on a 20-row box, rows 2 to 17 share the full width and are added as
        // one rectangle.
        while (last + 1 < box.bottom) {
            const RoundRectShape::Span next = shape.RowSpan(last + 1);
            if (next.first != s.first || next.end != s.end)
                break;
            ++last;
        }
        region += QRect(s.first, y, s.end - s.first, last - y + 1);
        // The loop's ++y then resumes after the merged block.
        y = last;
    }
    return Region(region);
}

Region Region::united(const Region& other) const {
    return Region(region_.united(other.region_));
}

Region Region::xored(const Region& other) const {
    return Region(region_.xored(other.region_));
}

bool Region::contains(int x, int y) const {
    return region_.contains(QPoint(x, y));
}

}  // namespace toolkit
