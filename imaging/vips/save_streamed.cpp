/*
 * Encodes a lazy 8-bit sRGB libvips picture into memory, then writes the whole file at once with
 * WriteReplacing. SaveVips checks the extension and options, refuses BMP without Qt formats, and
 * encodes BMP through Qt and the rest through libvips. Only after all the bytes exist does it
 * touch the disk. A WaitCursor spans the whole save; each SaveFailure thrown inside is caught
 * once, reported and turned into false, while an ImagingError leaves the function unreported.
 * SaveStreamed is SaveVips with pixel failures counted as decode errors.
 */
#include "imaging/vips/save_streamed.h"

#include <utility>

#include "imaging/imaging_error.h"
#include "imaging/vips/vips_runtime.h"

namespace modSavePic {

namespace {

using vips::VImage;

// An encoded file, as libvips hands it over.
class Encoded {
  public:
    // Takes over the caller's reference to the blob; the destructor releases it.
    explicit Encoded(VipsBlob* blob) : blob_(blob) {}
    explicit Encoded(QByteArray bytes) : bytes_(std::move(bytes)) {}
    // Nulls the source's blob so that only one of the two objects unrefs it.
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

// A failure to compute the pixels being encoded (a lazy picture whose
// source turns out damaged), as opposed to a failure of the encoder.
struct PipelineFailure {
    QString message;
};

void CheckOptions(const QString& extension, int quality, int colorDepth, int compression) {
    if (extension == ".jpg")
        CheckJpegQuality(quality);
    // Compression and colour depth are checked only for TIFF; the other formats ignore them. TIFF
    // compression 5, for example, throws kInvalidArgument.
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
    // The pixels are computed during encoding, so a VError here may come from a damaged source as
    // well as from the encoder. It becomes a PipelineFailure for the caller to classify.
    try {
        VipsBlob* blob = nullptr;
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
            // For depth 32 a constant 255 band is appended, making a fully opaque alpha.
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
        throw PipelineFailure{imaging::VipsErrorText(e.what())};
    }
}

}  // namespace

bool SaveVips(const VImage& opaqueSrgb, const QString& path, const QString& extension, int quality,
              int colorDepth, int compression, imaging::SaveFeedback& feedback,
              const imaging::QtImageFormats* qtFormats, PixelFailures pixelFailures) {
    WaitCursor wait(feedback);
    try {
        if (!IsKnownExtension(extension))
            throw UnknownExtension(extension);
        CheckOptions(extension, quality, colorDepth, compression);
        if (extension == ".bmp" && qtFormats == nullptr)
            throw SaveFailure{kInvalidArgument,
                              QStringLiteral("BMP is written by the other engine")};
        imaging::EnsureVips();
        // The inner try covers only encoding, so a PipelineFailure is classified before anything
        // is written.
        Encoded bytes = [&] {
            try {
                if (extension == ".bmp")
                    return Encoded(qtFormats->WriteBmp(opaqueSrgb));
                return EncodeWithVips(opaqueSrgb, extension, quality, colorDepth, compression);
            } catch (const PipelineFailure& failure) {
                if (pixelFailures == PixelFailures::AreSaveErrors)
                    throw SaveFailure{kFileAccessError, failure.message};
                // The outer handler does not catch an ImagingError: nothing is written or
                // reported, and the WaitCursor destructor ends the wait while unwinding.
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

bool SaveStreamed(const VImage& opaqueSrgb, const QString& path, const QString& extension,
                  int quality, int colorDepth, int compression, imaging::SaveFeedback& feedback,
                  const imaging::QtImageFormats* qtFormats) {
    // Streamed pixels come from a source that may prove damaged, so their failures are decode
    // errors, not save errors.
    return SaveVips(opaqueSrgb, path, extension, quality, colorDepth, compression, feedback,
                    qtFormats, PixelFailures::AreDecodeErrors);
}

}  // namespace modSavePic
