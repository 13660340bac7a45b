/*
 * Keeps a process-wide table from integer handles to picture functions, so controls can ask by
 * number for what lies behind them. An entry leaves the table on UnregisterBackground or when its
 * owner QObject is destroyed. Resolving calls the function every time, so the picture shows its
 * source as it is at that moment. PersistentImageOf gives a container's own drawing: the canvas of
 * a UserControl or PictureBox, or else the widget rendered without its children.
 */
#include "toolkit/background_source.h"

#include <QHash>
#include <QPainter>

#include "toolkit/picture_box.h"
#include "toolkit/user_control.h"

namespace toolkit {

namespace {

struct Entry {
    QObject* owner = nullptr;
    std::function<QImage()> picture;
};

QHash<BackgroundHandle, Entry>& Entries() {
    static QHash<BackgroundHandle, Entry> entries;
    return entries;
}

// Counts up from 1, wrapping from INT32_MAX back to 1 and skipping handles still in the table, so
// 0 is never handed out and a live handle is never given twice.
BackgroundHandle NextHandle() {
    static BackgroundHandle next = 0;
    do {
        next = next == INT32_MAX ? 1 : next + 1;
    } while (Entries().contains(next));
    return next;
}

}  // namespace

BackgroundHandle RegisterBackground(QObject* owner, std::function<QImage()> picture) {
    // An empty function gets handle 0, which ResolveBackground turns into a null image.
    if (!picture)
        return 0;
    const BackgroundHandle handle = NextHandle();
    Entries().insert(handle, Entry{owner, std::move(picture)});
    // A handle never outlives what it shows.
    if (owner)
        QObject::connect(owner, &QObject::destroyed, [handle] { Entries().remove(handle); });
    return handle;
}

BackgroundHandle RegisterBackground(QWidget* widget) {
    if (!widget)
        return 0;
    // The widget is also the owner, so its entry is removed when the widget is destroyed.
    return RegisterBackground(widget, [widget] { return PersistentImageOf(widget); });
}

void UnregisterBackground(BackgroundHandle handle) {
    Entries().remove(handle);
}

QImage ResolveBackground(BackgroundHandle handle) {
    const auto it = Entries().constFind(handle);
    if (it == Entries().constEnd())
        return {};
    return it->picture();
}

QImage PersistentImageOf(QWidget* container) {
    if (!container)
        return {};
    if (auto* control = qobject_cast<UserControl*>(container))
        return control->canvas().image();
    if (auto* box = qobject_cast<PictureBox*>(container))
        return box->canvas().image();
    if (container->size().isEmpty())
        return {};
    // Any other widget: its own painting only, so the controls on it (the one
    // asking among them) are not part of their own background.
    QImage image(container->size(), QImage::Format_RGB32);
    // The background colour is filled first so areas the widget's painting leaves alone are
    // defined. render is given DrawWindowBackground without DrawChildren, which keeps child
    // widgets out.
    image.fill(container->palette().color(container->backgroundRole()));
    container->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image;
}

}  // namespace toolkit
