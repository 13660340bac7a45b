#include "imaging/modSavePic.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <cerrno>
#include <utility>
#include <vips/vips8>

#include "imaging/vips_runtime.h"

namespace modSavePic {

namespace {

using vips::VImage;

struct SaveFailure {
    int number;
    QString description;
};

// Shows the wait cursor from construction until end() or destruction.
class WaitCursor {
  public:
    explicit WaitCursor(imaging::SaveFeedback& feedback) : feedback_(feedback) {
        feedback_.BeginWait();
    }
    ~WaitCursor() { end(); }
    void end() {
        if (active_)
            feedback_.EndWait();
        active_ = false;
    }

  private:
    imaging::SaveFeedback& feedback_;
    bool active_ = true;
};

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
    if (extension == ".jpg" && (quality < 0 || quality > 100))
        throw SaveFailure{kInvalidArgument,
                          QStringLiteral("JPEG quality %1 is outside 0 to 100").arg(quality)};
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

int NumberForWriteFailure(const QSaveFile& file, const QString& folder, int savedErrno) {
    if (file.error() == QFileDevice::OpenError && !QFileInfo(folder).isWritable())
        return kPermissionDenied;
    if (savedErrno == ENOSPC || savedErrno == EDQUOT)
        return kDiskFull;
    if (savedErrno == EACCES || savedErrno == EPERM || savedErrno == EROFS)
        return kPermissionDenied;
    return kFileAccessError;
}

void WriteReplacing(const QString& path, const Encoded& bytes) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir())
        throw SaveFailure{kPathNotFound, QStringLiteral("Path not found: %1").arg(folder)};
    // QSaveFile writes a temporary file in the same folder and renames it
    // over `path` only once everything is on disk.
    QSaveFile file(path);
    errno = 0;
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok)
        ok = file.write(bytes.data(), bytes.size()) == bytes.size();
    if (ok)
        ok = file.commit();
    if (!ok) {
        const int savedErrno = errno;
        const QString reason = file.errorString();
        file.cancelWriting();
        throw SaveFailure{NumberForWriteFailure(file, folder, savedErrno),
                          QStringLiteral("%1: %2").arg(path, reason)};
    }
}

}  // namespace

QString ErrorText(int number, const QString& description) {
    return QStringLiteral("在保存图片的过程中发生错误:\r\n\r\n错误号:  %1\r\n错误描述:  %2")
        .arg(number)
        .arg(description);
}

bool IsKnownExtension(const QString& extension) {
    return extension == ".jpg" || extension == ".png" || extension == ".gif" ||
           extension == ".tiff" || extension == ".bmp";
}

bool SaveImage(const toolkit::Picture& picture, const QString& path, const QString& extension,
               int quality, int colorDepth, int compression, imaging::SaveFeedback& feedback) {
    WaitCursor wait(feedback);
    try {
        if (!IsKnownExtension(extension))
            throw SaveFailure{kInvalidArgument,
                              QStringLiteral("no encoder for the extension \"%1\"").arg(extension)};
        if (picture.isNull())
            throw SaveFailure{kInvalidArgument, QStringLiteral("no picture")};
        const Encoded bytes =
            extension == ".bmp"
                ? EncodeBmp(picture.image())
                : EncodeWithVips(picture.image(), extension, quality, colorDepth, compression);
        WriteReplacing(path, bytes);
        return true;
    } catch (const SaveFailure& failure) {
        wait.end();
        feedback.ShowError(kErrorCaption, ErrorText(failure.number, failure.description));
        return false;
    }
}

}  // namespace modSavePic
