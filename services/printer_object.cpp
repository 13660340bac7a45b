/*
 * Sets a named QPrinter property, matching the name without regard to case. An unknown name or a
 * bad value throws std::invalid_argument before the printer is changed.
 */
#include "services/printer_object.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <stdexcept>

PrinterObject::~PrinterObject() = default;

void QtPrinterObject::SetProperty(const QString& name, std::int16_t value) {
    if (name.compare(u"Copies", Qt::CaseInsensitive) == 0) {
        if (value < 1)
            throw std::invalid_argument("copies below 1");
        printer_.setCopyCount(value);
    } else if (name.compare(u"Orientation", Qt::CaseInsensitive) == 0) {
        // 1 is portrait and 2 is landscape; no other value is accepted.
        if (value != 1 && value != 2)
            throw std::invalid_argument("orientation is 1 or 2");
        printer_.setPageOrientation(value == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    } else if (name.compare(u"PaperSize", Qt::CaseInsensitive) == 0) {
        // QPageSize::id maps a Windows paper number to a Qt size; a number it does not know gives
        // Custom, which is refused.
        const QPageSize::PageSizeId id = QPageSize::id(int(value));
        if (id == QPageSize::Custom)
            throw std::invalid_argument("unknown paper number");
        printer_.setPageSize(QPageSize(id));
    } else if (name.compare(u"PrintQuality", Qt::CaseInsensitive) == 0) {
        // Negative numbers name draft..high qualities, which Qt has no use for.
        if (value <= 0)
            throw std::invalid_argument("print quality is not a resolution");
        // A positive value is used as the resolution in dots per inch.
        printer_.setResolution(value);
    } else {
        throw std::invalid_argument("the printer has no property " + name.toStdString());
    }
}
