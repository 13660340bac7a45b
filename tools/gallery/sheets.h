#pragma once

// The contact sheets snipora-gallery writes: each control's file registers
// one with a static SheetRegistration, so adding a sheet is adding a file.

#include <QImage>
#include <QString>
#include <vector>

namespace gallery {

// Draws the whole sheet (a QGuiApplication exists; fonts are available).
using SheetPainter = QImage (*)();

struct Sheet {
    QString fileName;  // "button.png"
    SheetPainter paint;
};

// Every registered sheet, in file-name order.
std::vector<Sheet> Sheets();

struct SheetRegistration {
    SheetRegistration(const char* fileName, SheetPainter paint);
};

}  // namespace gallery
