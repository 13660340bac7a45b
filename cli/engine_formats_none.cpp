/*
 * Engine build without Qt image formats: reports no BMP or ICO support.
 */
#include "imaging/vips/qt_image_formats.h"

const imaging::QtImageFormats* EngineQtFormats() {
    return nullptr;
}
