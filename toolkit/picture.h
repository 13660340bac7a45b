#pragma once

#include <QImage>

namespace toolkit {

// A picture object: owns one opaque 32-bit image, the way a device bitmap
// has no alpha channel. Copies share pixels until one is written (QImage's
// implicit sharing), so handing a Picture around is cheap.
class Picture {
public:
    enum class Kind { None, Bitmap, Icon };

    Picture() = default;
    explicit Picture(QImage image, Kind kind = Kind::Bitmap);

    bool isNull() const { return image_.isNull(); }
    Kind kind() const { return isNull() ? Kind::None : kind_; }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    const QImage& image() const { return image_; }

private:
    QImage image_;
    Kind kind_ = Kind::None;
};

}  // namespace toolkit
