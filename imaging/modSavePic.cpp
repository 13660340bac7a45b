#include "imaging/modSavePic.h"

#include <QBuffer>
#include <QImageWriter>
#include <utility>
#include <vips/vips8>

#include "imaging/vips_runtime.h"

namespace modSavePic {

namespace {

using vips::VImage;

// An encoded file, as libvips hands it over.
class Encoded {
  public:
    explicit Encoded(VipsBlob* blob) : blob_(blob) {}
    explicit Encoded(QByteArray bytes) : bytes_(std::move(bytes)) {}
    Encoded(Encoded&& other) noexcept
        : blob_(std::exchange(other.blob_, nullptr)), bytes_(std::move(other.bytes_)) {}
    Encoded(const Encoded&) = delete;
    ~Encoded() {
        if (blob_ != nullptr)
            vips_area_unref(VIPS_AREA(blob_));
    }
    const char* data() const {
        return blob_ != nullptr ? static_cast<const char*>(VIPS_AREA(blob_)->data)
                                : bytes_.constData();
    }
    qint64 size() const {
        return blob_ != nullptr ? qint64(VIPS_AREA(blob_)->length) : bytes_.size();
    }

  private:
    VipsBlob* blob_ = nullptr;
    QByteArray bytes_;
};

Encoded EncodeBmp(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    if (!writer.write(image))
        throw SaveFailure{kFileAccessError, writer.errorString()};
    return Encoded(std::move(bytes));
}

Encoded EncodeWithVips(const QImage& source, const QString& extension, int quality, int colorDepth,
                       int compression) {
    imaging::EnsureVips();
    // Checked before any work, so a bad option never costs an encode.
    if (extension == ".jpg") CheckJpegQuality(quality);
    if (extension == ".tiff" && compression != kCompressionNone && compression != kCompressionLzw)
        throw SaveFailure{kInvalidArgument,
                          QStringLiteral("TIFF compression %1 is not supported").arg(compression)};
    if (extension == ".tiff" && colorDepth != 24 && colorDepth != 32)
        throw SaveFailure{kInvalidArgument,
                          QStringLiteral("TIFF colour depth %1 is not supported").arg(colorDepth)};

    // A picture's pixels are B, G, R, X bytes with no row padding: libvips
    // reads them where they are, reordered lazily, never copied.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "RGB32 is stored as B, G, R, X bytes");
    const QImage bgrx = source.format() == QImage::Format_RGB32
                            ? source
                            : source.convertToFormat(QImage::Format_RGB32);
    try {
        const VImage all = VImage::new_from_memory(const_cast<uchar*>(bgrx.constBits()),
                                                   std::size_t(bgrx.sizeInBytes()), bgrx.width(),
                                                   bgrx.height(), 4, VIPS_FORMAT_UCHAR);
        const VImage rgb = all[2].bandjoin(all[1]).bandjoin(all[0]).copy(
            VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
        VipsBlob* blob = nullptr;
        if (extension == ".jpg") {
            // libjpeg treats quality 0 as 1; libvips refuses 0 outright.
            rgb.jpegsave_buffer(
                VImage::option()->set("buffer", &blob)->set("Q", std::max(quality, 1)));
        } else if (extension == ".png") {
            rgb.pngsave_buffer(VImage::option()->set("buffer", &blob));
        } else if (extension == ".gif") {
            rgb.gifsave_buffer(VImage::option()->set("buffer", &blob));
        } else {
            const VImage pixels = colorDepth == 32 ? rgb.bandjoin(all[3]) : rgb;
            pixels.tiffsave_buffer(
                VImage::option()
                    ->set("buffer", &blob)
                    ->set("compression", compression == kCompressionLzw
                                             ? VIPS_FOREIGN_TIFF_COMPRESSION_LZW
                                             : VIPS_FOREIGN_TIFF_COMPRESSION_NONE));
        }
        return Encoded(blob);
    } catch (const vips::VError& e) {
        throw SaveFailure{kFileAccessError, imaging::VipsErrorText(e.what())};
    }
}

}  // namespace

bool SaveImage(const toolkit::Picture& picture, const QString& path, const QString& extension,
               int quality, int colorDepth, int compression, imaging::SaveFeedback& feedback) {
    WaitCursor wait(feedback);
    try {
        if (!IsKnownExtension(extension))
            throw UnknownExtension(extension);
        if (picture.isNull())
            throw SaveFailure{kInvalidArgument, QStringLiteral("no picture")};
        const Encoded bytes =
            extension == ".bmp"
                ? EncodeBmp(picture.image())
                : EncodeWithVips(picture.image(), extension, quality, colorDepth, compression);
        WriteReplacing(path, bytes.data(), bytes.size());
        return true;
    } catch (const SaveFailure& failure) {
        Report(wait, feedback, failure);
        return false;
    }
}

}  // namespace modSavePic
