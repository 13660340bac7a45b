#include "toolkit/picture.h"

namespace toolkit {

Picture::Picture(QImage image, Kind kind) : kind_(kind) {
    // One pixel layout for every picture: 0xffRRGGBB, no transparency.
    if (!image.isNull() && image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    image_ = std::move(image);
}

}  // namespace toolkit
