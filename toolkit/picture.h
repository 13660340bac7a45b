#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

namespace toolkit {

// A picture object: owns one opaque 32-bit image, the way a device bitmap
// has no alpha channel. Copies share pixels until one is written (QImage's
// implicit sharing), so handing a Picture around is cheap.
//
// An icon keeps its transparency the way an icon resource does: beside the
// opaque colour image it carries a mask (an 8-bit alpha image of the same
// size), and ToArgb32() puts the two together for drawing.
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

    // The icon's transparency (Format_Alpha8); null for a bitmap and for an
    // icon without transparent pixels.
    const QImage& mask() const { return mask_; }
    bool hasMask() const { return !mask_.isNull(); }

    // The colour image with the mask as its alpha channel (opaque without a
    // mask), ready to be drawn over something else.
    QImage ToArgb32() const;

    // Reads a BMP file (only BMP: a file of another format is refused).
    // Returns a null picture when the file cannot be read, or is cut short
    // (see MissingBitmapData); `error` then says why.
    static Picture LoadBmp(const QString& path, QString* error = nullptr);

    // Reads an ICO file into an icon picture, taking its largest image; a
    // null picture (and `error`) as for LoadBmp.
    static Picture LoadIcon(const QString& path, QString* error = nullptr);

    // Writes the picture as a 24-bit BMP file (an icon's mask is not kept).
    // The file is written beside its final name and renamed when complete, so
    // a failure never leaves a half-written file nor destroys the old one.
    bool SaveBmp(const QString& path, QString* error = nullptr) const;

    friend bool operator==(const Picture& a, const Picture& b);
    friend bool operator!=(const Picture& a, const Picture& b) { return !(a == b); }

  private:
    QImage image_;
    QImage mask_;
    Kind kind_ = Kind::None;
};

// Why the BMP, ICO or CUR file in `bytes` cannot be read whole; empty when
// every pixel its headers promise is in the file. Qt's readers fill what a
// file cut short is missing with black without a word, so without this check
// half a bitmap would pass for a picture. Checked: the header is there, the
// pixel data offset plus the row stride times the height (either sign: a
// negative height is a bitmap stored top-down) fits in the file, an RLE
// stream reaches its end or its last row before the file ends, and every
// icon's data lies inside the file. Kinds Qt does not read (JPEG or PNG
// inside a BMP) pass here and are refused by Qt.
QString MissingBitmapData(QByteArrayView bytes);

}  // namespace toolkit
