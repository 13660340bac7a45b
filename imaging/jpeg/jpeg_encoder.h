#pragma once

#include <QByteArray>

#include "imaging/rgb_image.h"

namespace imaging {

// The bytes of a baseline JPEG file of `image` at `quality` (0..100, 0 acts
// as 1, above 100 as 100), with no metadata: colour kept at full resolution
// (4:4:4) from quality 90 up, halved both ways (4:2:0) below, as the general
// path's encoder does. Empty when the image is empty or libjpeg fails.
[[nodiscard]] QByteArray EncodeJpeg(const RgbImage& image, int quality);

}  // namespace imaging
