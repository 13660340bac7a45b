#pragma once

// Pictures of what lies behind a control, for controls that blend their
// background over themselves. A control names its source either by handle
// (a canvas, a picture box or any picture function registered here) or not
// at all, and then gets its container's persistent image.

#include <QImage>
#include <QObject>
#include <QWidget>
#include <cstdint>
#include <functional>

namespace toolkit {

using BackgroundHandle = std::int32_t;

// Registers a picture function; the handle (never 0) resolves to what it
// returns until Unregister, or until `owner` is destroyed.
BackgroundHandle RegisterBackground(QObject* owner, std::function<QImage()> picture);
// Registers a widget's persistent image (PersistentImageOf).
BackgroundHandle RegisterBackground(QWidget* widget);
void UnregisterBackground(BackgroundHandle handle);
// The picture behind `handle`; null for 0 and for unknown handles.
QImage ResolveBackground(BackgroundHandle handle);

// The persistent image of a container: a control's or a picture box's own
// drawing surface, otherwise the container's own painting (its background
// and paint event, without its children), at the container's size.
QImage PersistentImageOf(QWidget* container);

}  // namespace toolkit
