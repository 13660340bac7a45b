/*
 * Encodes a picture in the format its extension names and writes it to a file, from either an
 * in-memory RGB32 Picture (SaveImage) or a lazy libvips image (SaveStreamed). Both check the
 * extension and options first. They then encode fully into memory, BMP through Qt's writer and
 * every other format through libvips, and only then hand the bytes to WriteReplacing. Encoded
 * holds the result whichever encoder made it. A libvips failure is first caught as PipelineFailure
 * so each caller can decide what it means: an encoder failure for in-memory pixels, a damaged
 * source for lazy ones.
 */
#include "imaging/modSavePic.h"

#include <QBuffer>
#include <QImageWriter>
#include <utility>
#include <vips/vips8>

#include "imaging/imaging_error.h"
#include "imaging/source_picture.h"
#include "imaging/vips_runtime.h"

namespace modSavePic {

namespace {

using vips::VImage;

// An encoded file, as libvips hands it over.
class Encoded {
  public:
    // Takes over one reference to the blob, which the destructor releases; the move constructor
    // nulls the source's pointer and copying is deleted, so that reference is dropped exactly
    // once.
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
    // The BMP is built in memory, so a failure here is the writer's and is reported as a file
    // access error.
    if (!writer.write(image))
        throw SaveFailure{kFileAccessError, writer.errorString()};
    return Encoded(std::move(bytes));
}

// A failure to compute the pixels being encoded (a lazy picture whose
// source turns out damaged), as opposed to a failure of the encoder.
struct PipelineFailure {
    QString message;
};

// Runs before anything is encoded, and options that do not belong to the chosen format are
// ignored. For TIFF, compression must be 2 (LZW) or 6 (none) and depth 24 or 32, so compression 5
// throws kInvalidArgument with a text naming 5.
void CheckOptions(const QString& extension, int quality, int colorDepth, int compression) {
    if (extension == ".jpg")
        CheckJpegQuality(quality);
    if (extension == ".tiff" && compression != kCompressionNone && compression != kCompressionLzw)
        throw SaveFailure{kInvalidArgument,
                          QStringLiteral("TIFF compression %1 is not supported").arg(compression)};
    if (extension == ".tiff" && colorDepth != 24 && colorDepth != 32)
        throw SaveFailure{kInvalidArgument,
                          QStringLiteral("TIFF colour depth %1 is not supported").arg(colorDepth)};
}

// Encodes 8-bit sRGB (three bands) in the format of `extension`, any but BMP,
// with none of the source's metadata (camera data, places, profiles).
Encoded EncodeWithVips(const VImage& rgb, const QString& extension, int quality, int colorDepth,
                       int compression) {
    try {
        VipsBlob* blob = nullptr;
        // Any extension other than these three is written as TIFF; callers send BMP elsewhere and
        // reject unknown extensions before this.
        if (extension == ".jpg") {
            // libjpeg treats quality 0 as 1; libvips refuses 0 outright.
            rgb.jpegsave_buffer(VImage::option()
                                    ->set("buffer", &blob)
                                    ->set("Q", std::max(quality, 1))
                                    ->set("strip", true));
        } else if (extension == ".png") {
            rgb.pngsave_buffer(VImage::option()->set("buffer", &blob)->set("strip", true));
        } else if (extension == ".gif") {
            rgb.gifsave_buffer(VImage::option()->set("buffer", &blob)->set("strip", true));
        } else {
            // Depth 32 adds a fourth band fixed at 255, a fully opaque alpha; depth 24 writes the
            // three bands as they are.
            const VImage pixels = colorDepth == 32 ? rgb.bandjoin_const({255}) : rgb;
            pixels.tiffsave_buffer(
                VImage::option()
                    ->set("buffer", &blob)
                    ->set("strip", true)
                    ->set("compression", compression == kCompressionLzw
                                             ? VIPS_FOREIGN_TIFF_COMPRESSION_LZW
                                             : VIPS_FOREIGN_TIFF_COMPRESSION_NONE));
        }
        return Encoded(blob);
    } catch (const vips::VError& e) {
        // A lazy image is evaluated inside the save call, so a damaged source surfaces here as
        // well as an encoder error.
        throw PipelineFailure{imaging::VipsErrorText(e.what())};
    }
}

// A picture's pixels as libvips sees them: B, G, R, X bytes with no row
// padding, read where they are and reordered lazily, never copied.
VImage AsVips(const QImage& bgrx) {
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "RGB32 is stored as B, G, R, X bytes");
    // The view aliases the QImage's bytes without copying, so the picture must stay alive until
    // encoding ends; SaveImage holds its reference across the whole encode.
    const VImage all = VImage::new_from_memory(const_cast<uchar*>(bgrx.constBits()),
                                               std::size_t(bgrx.sizeInBytes()), bgrx.width(),
                                               bgrx.height(), 4, VIPS_FORMAT_UCHAR);
    // Bands 2, 1, 0 of B, G, R, X give R, G, B, and the X band is dropped.
    return all[2].bandjoin(all[1]).bandjoin(all[0]).copy(
        VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

}  // namespace

bool SaveImage(const toolkit::Picture& picture, const QString& path, const QString& extension,
               int quality, int colorDepth, int compression, imaging::SaveFeedback& feedback) {
    WaitCursor wait(feedback);
    try {
        // The extension is checked before the picture, so an unknown extension is reported even
        // for a null picture.
        if (!IsKnownExtension(extension))
            throw UnknownExtension(extension);
        if (picture.isNull())
            throw SaveFailure{kInvalidArgument, QStringLiteral("no picture")};
        CheckOptions(extension, quality, colorDepth, compression);
        imaging::EnsureVips();
        const QImage& image = picture.image();  // always RGB32
        Encoded bytes = [&] {
            if (extension == ".bmp")
                return EncodeBmp(image);
            try {
                return EncodeWithVips(AsVips(image), extension, quality, colorDepth, compression);
            } catch (const PipelineFailure& failure) {
                // The pixels are in memory: only the encoder can have failed.
                throw SaveFailure{kFileAccessError, failure.message};
            }
        }();
        // Reached only with a complete encoding in memory, so nothing touches the file system when
        // encoding fails.
        WriteReplacing(path, bytes.data(), bytes.size());
        return true;
    } catch (const SaveFailure& failure) {
        // Only SaveFailure is reported and turned into false; exceptions of other types pass to
        // the caller.
        Report(wait, feedback, failure);
        return false;
    }
}

bool SaveStreamed(const vips::VImage& opaqueSrgb, const QString& path, const QString& extension,
                  int quality, int colorDepth, int compression, imaging::SaveFeedback& feedback) {
    WaitCursor wait(feedback);
    try {
        if (!IsKnownExtension(extension))
            throw UnknownExtension(extension);
        CheckOptions(extension, quality, colorDepth, compression);
        Encoded bytes = [&] {
            try {
                // BMP goes through a Picture, which computes every pixel first; ToPicture itself
                // throws ImagingError for a damaged source.
                if (extension == ".bmp")
                    return EncodeBmp(imaging::ToPicture(opaqueSrgb).image());
                return EncodeWithVips(opaqueSrgb, extension, quality, colorDepth, compression);
            } catch (const PipelineFailure& failure) {
                // Here the pixels are computed while encoding, so a libvips failure means the
                // source is damaged. It becomes ImagingError, which the SaveFailure handler below
                // does not catch, so it reaches the caller without a report.
                throw imaging::ImagingError(
                    QStringLiteral("the picture is damaged (%1)").arg(failure.message));
            }
        }();
        WriteReplacing(path, bytes.data(), bytes.size());
        return true;
    } catch (const SaveFailure& failure) {
        Report(wait, feedback, failure);
        return false;
    }
}

}  // namespace modSavePic
