#pragma once

#include <QString>

// How a font becomes the font dialog's initial font.
namespace font_request {

// The height in screen pixels, negative (a character height, not a cell
// height): -(points x 20 / 15 twips per pixel), to the nearest integer.
int LogFontHeight(double points);

// The size in tenths of a point, to the nearest integer.
int PointSizeTenths(double points);

// The face name as the 32-byte name field holds it: at most 31 bytes of
// UTF-8, cut before a character that does not fit, so the field always
// keeps its closing NUL.
QString FaceNameField(const QString& name);

}  // namespace font_request
