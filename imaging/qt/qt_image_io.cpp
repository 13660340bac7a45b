/*
 * Reads pictures through Qt's image readers into libvips images, writes BMP through Qt, and
 * converts libvips or RGB images to RGB32 Pictures. Every read goes through WholeBitmapFile, which
 * refuses a file that MissingBitmapData finds short before Qt's reader sees it. QtImageIo sets
 * Qt's allocation limit once and returns one shared QtImageIoFormats.
 */
#include "imaging/qt/qt_image_io.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <cstdlib>
#include <cstring>

#include "imaging/imaging_error.h"
#include "imaging/save_report.h"
#include "imaging/vips/vips_runtime.h"

namespace imaging {

namespace {

using vips::VImage;

// A BMP or ICO file mapped into memory, refused (ImagingError) when its
// headers promise more pixel data than it holds: Qt's readers would fill
// the missing rows with black and call the picture good.
class WholeBitmapFile {
  public:
    explicit WholeBitmapFile(const QString& path) : file_(path) {
        if (!file_.open(QIODevice::ReadOnly))
            throw ImagingError(QStringLiteral("the file cannot be read"));
        const qint64 size = file_.size();
        // An empty file is not mapped, and a mapping that fails falls back to reading the whole
        // file.
        const uchar* mapped = size > 0 ? file_.map(0, size) : nullptr;
        // fromRawData points into the mapping without copying. Because file_ is declared before
        // bytes_ and buffer_, it is destroyed after them, so the mapping outlives every view of
        // it.
        bytes_ = mapped != nullptr
                     ? QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), size)
                     : file_.readAll();
        if (const QString missing = toolkit::MissingBitmapData(bytes_); !missing.isEmpty())
            throw ImagingError(QStringLiteral("the picture is damaged (%1)").arg(missing));
        // Readers then take the checked bytes from this buffer and never read the file again.
        buffer_.setBuffer(&bytes_);
        buffer_.open(QIODevice::ReadOnly);
    }

    QIODevice* device() { return &buffer_; }

  private:
    QFile file_;
    QByteArray bytes_;
    QBuffer buffer_;
};

class QtImageIoFormats : public QtImageFormats {
  public:
    QSize ReadSize(const QString& path) const override {
        WholeBitmapFile file(path);
        QImageReader reader(file.device());
        reader.setAutoTransform(true);
        // Qt gives a BMP stored top-down the negative height of its header.
        const QSize stated = reader.size();
        // A reader that cannot tell the size gives a negative width, which leaves the size
        // invalid.
        const QSize size(stated.width(), std::abs(stated.height()));
        if (!size.isValid())
            throw ImagingError(
                QStringLiteral("not a picture, or a picture format Snipora cannot read"));
        return size;
    }

    VImage Read(const QString& path) const override {
        WholeBitmapFile file(path);
        QImageReader reader(file.device());
        reader.setAutoTransform(true);
        QImage image = reader.read();
        if (image.isNull())
            throw ImagingError(
                QStringLiteral("the picture is damaged (%1)").arg(reader.errorString()));
        const bool alpha = image.hasAlphaChannel();
        // Byte-ordered formats put R, G, B and then A or X in that order in memory on every
        // platform, which is the layout libvips is given.
        image = image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGBX8888);
        const int w = image.width();
        const int h = image.height();
        const std::size_t size = std::size_t(w) * h * 4;
        void* pixels = std::malloc(size);
        if (pixels == nullptr)
            throw ImagingError(QStringLiteral("not enough memory for the picture"));
        // Copied row by row because QImage rows may carry padding beyond width x 4 bytes; libvips
        // takes ownership of the packed buffer at new_from_memory_steal.
        for (int y = 0; y < h; ++y)
            std::memcpy(static_cast<char*>(pixels) + std::size_t(y) * w * 4, image.constScanLine(y),
                        std::size_t(w) * 4);
        const VImage rgba = VImage::new_from_memory_steal(pixels, size, w, h, 4, VIPS_FORMAT_UCHAR);
        const VImage out = alpha ? rgba : rgba.extract_band(0, VImage::option()->set("n", 3));
        return out.copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
    }

    QByteArray WriteBmp(const VImage& opaqueSrgb) const override {
        const QImage image = ToPicture(opaqueSrgb).image();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "bmp");
        if (!writer.write(image))
            throw modSavePic::SaveFailure{modSavePic::kFileAccessError, writer.errorString()};
        return bytes;
    }
};

}  // namespace

const QtImageFormats& QtImageIo() {
    // Qt's readers refuse images above 256 MB by default; allow what our
    // 300-megapixel limit admits so the limit is ours, stated in one place.
    static const bool limited = [] {
        // 1200 MB is 300 megapixels at 4 bytes each; the lambda runs once, before the formats
        // object first exists.
        QImageReader::setAllocationLimit(1200);
        return true;
    }();
    Q_UNUSED(limited);
    static const QtImageIoFormats formats;
    return formats;
}

toolkit::Picture ToPicture(const VImage& opaqueSrgb) {
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "RGB32 is stored as B, G, R, X bytes");
    try {
        // Computed straight into the picture's own layout, so the pixels are
        // never copied or converted after libvips wrote them.
        const VImage bgrx =
            opaqueSrgb[2].bandjoin(opaqueSrgb[1]).bandjoin(opaqueSrgb[0]).bandjoin_const({255});
        std::size_t size = 0;
        // write_to_memory computes the whole pipeline into a fresh buffer, and the QImage takes it
        // with g_free as cleanup, freeing it when the last shared copy goes.
        void* pixels = bgrx.write_to_memory(&size);
        return toolkit::Picture(QImage(static_cast<uchar*>(pixels), bgrx.width(), bgrx.height(),
                                       bgrx.width() * 4, QImage::Format_RGB32, g_free, pixels));
    } catch (const vips::VError& e) {
        throw ImagingError(
            QStringLiteral("the picture is damaged (%1)").arg(VipsErrorText(e.what())));
    }
}

toolkit::Picture ToPicture(const RgbImage& rgb) {
    // The view wraps the RgbImage without copying; convertToFormat makes an independent RGB32
    // image, so the Picture does not refer to rgb afterwards.
    const QImage view(rgb.rgb.data(), rgb.width, rgb.height, rgb.width * 3, QImage::Format_RGB888);
    return toolkit::Picture(view.convertToFormat(QImage::Format_RGB32));
}

}  // namespace imaging
