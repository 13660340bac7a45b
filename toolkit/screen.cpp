/*
 * Maps the hosts' mouse pointer numbers to Qt cursor shapes, gives the primary screen's size in
 * twips, lists the installed font families and keeps the application-wide pointer. The file-local
 * `current` remembers which pointer Screen set. setMousePointer uses it to pop its own override
 * cursor before pushing another, so these calls keep at most one override of their own on the
 * stack.
 */
#include "toolkit/screen.h"

#include <QCursor>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

namespace toolkit {

namespace {
// Default means Screen has no override pushed; any other value means it has exactly one.
MousePointer current = MousePointer::Default;
}  // namespace

std::optional<Qt::CursorShape> CursorShapeFor(int pointer) {
    // Any int is cast. Numbers with no case, such as 4 or 99, fall out of the switch to nullopt.
    switch (static_cast<MousePointer>(pointer)) {
        case MousePointer::Arrow:
            return Qt::ArrowCursor;
        case MousePointer::Cross:
            return Qt::CrossCursor;
        case MousePointer::IBeam:
            return Qt::IBeamCursor;
        case MousePointer::SizeAll:
        // Pointer numbers 5 and 15 both give the size-all cursor.
        case MousePointer::SizeAllArrows:
            return Qt::SizeAllCursor;
        case MousePointer::SizeNESW:
            return Qt::SizeBDiagCursor;
        case MousePointer::SizeNS:
            return Qt::SizeVerCursor;
        case MousePointer::SizeNWSE:
            return Qt::SizeFDiagCursor;
        case MousePointer::SizeWE:
            return Qt::SizeHorCursor;
        case MousePointer::UpArrow:
            return Qt::UpArrowCursor;
        case MousePointer::Hourglass:
            return Qt::WaitCursor;
        case MousePointer::NoDrop:
            return Qt::ForbiddenCursor;
        case MousePointer::ArrowHourglass:
            return Qt::BusyCursor;
        case MousePointer::ArrowQuestion:
            return Qt::WhatsThisCursor;
        // Default gives no shape, so the widget's own cursor shows.
        case MousePointer::Default:
            break;
    }
    return std::nullopt;
}

int Screen::Width() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // When there is no primary screen the size is 0. A 1920-pixel-wide screen gives 1920 * 15 =
    // 28800 twips.
    return screen ? PixelsToTwips(screen->geometry().width()) : 0;
}

int Screen::Height() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? PixelsToTwips(screen->geometry().height()) : 0;
}

void Screen::setMousePointer(MousePointer pointer) {
    // One override at most: drop ours before setting another or none.
    if (current != MousePointer::Default)
        QGuiApplication::restoreOverrideCursor();
    const std::optional<Qt::CursorShape> shape = CursorShapeFor(int(pointer));
    // A number with no shape is recorded as Default, so the next call does not pop a cursor that
    // was never pushed.
    current = shape ? pointer : MousePointer::Default;
    if (shape)
        QGuiApplication::setOverrideCursor(QCursor(*shape));
}

MousePointer Screen::mousePointer() {
    return current;
}

QStringList Screen::Fonts() {
    QStringList families = QFontDatabase::families();
    // Sorted ignoring case, so "arial" and "Arial" sit together.
    families.sort(Qt::CaseInsensitive);
    return families;
}

int Screen::FontCount() {
    // Counts the same family list without sorting it.
    return int(QFontDatabase::families().size());
}

}  // namespace toolkit
