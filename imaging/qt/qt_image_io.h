#pragma once

#include "imaging/rgb_image.h"
#include "imaging/vips/qt_image_formats.h"
#include "toolkit/picture.h"

namespace imaging {

// BMP and ICO through Qt's image plugins.
const QtImageFormats& QtImageIo();

// Computes a 3-band 8-bit image into a picture that owns its pixels.
toolkit::Picture ToPicture(const vips::VImage& opaqueSrgb);

// The same for packed RGB pixels.
toolkit::Picture ToPicture(const RgbImage& rgb);

}  // namespace imaging
