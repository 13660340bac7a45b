#pragma once

// Where a window goes while the pointer drags it: the arithmetic of the
// manual move and resize that stands in when the window system offers none.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>

namespace toolkit {

// The window's geometry after the pointer moved by `delta` since the drag
// began with `start`. No edges: a move. Otherwise the named edges follow the
// pointer (left and top edges keep the opposite edge in place); the size never
// falls below `minimum`.
QRect DraggedGeometry(const QRect& start, Qt::Edges edges, QPoint delta, QSize minimum);

}  // namespace toolkit
