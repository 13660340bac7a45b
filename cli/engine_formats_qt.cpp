/*
 * Engine build with Qt's BMP and ICO support: points to QtImageIo().
 */
#include "imaging/qt/qt_image_io.h"

const imaging::QtImageFormats* EngineQtFormats() {
    return &imaging::QtImageIo();
}
