/*
 * Computes where a manually dragged window goes: a move just translates it, while a resize shifts
 * the named edges and keeps each at least the minimum size, and never under one pixel, from the
 * opposite edge.
 */
#include "toolkit/form_drag.h"

#include <algorithm>

namespace toolkit {

QRect DraggedGeometry(const QRect& start, Qt::Edges edges, QPoint delta, QSize minimum) {
    if (edges == Qt::Edges())
        return start.translated(delta);
    const int minWidth = std::max(1, minimum.width());
    const int minHeight = std::max(1, minimum.height());
    int left = start.left();
    int top = start.top();
    int right = start.left() + start.width();  // exclusive
    int bottom = start.top() + start.height();
    if (edges & Qt::RightEdge)
        right = std::max(left + minWidth, right + delta.x());
    if (edges & Qt::BottomEdge)
        bottom = std::max(top + minHeight, bottom + delta.y());
    // Example: left 0, width 100, minimum width 20, delta.x 90 gives left = min(80, 90) = 80, so
    // the width is 20.
    if (edges & Qt::LeftEdge)
        left = std::min(right - minWidth, left + delta.x());
    if (edges & Qt::TopEdge)
        top = std::min(bottom - minHeight, top + delta.y());
    return QRect(left, top, right - left, bottom - top);
}

}  // namespace toolkit
