#include "imaging/qt/modSavePic.h"

#include "imaging/qt/qt_image_io.h"
#include "imaging/vips/vips_runtime.h"

namespace modSavePic {

namespace {

using vips::VImage;

// A picture's pixels as libvips sees them: B, G, R, X bytes with no row
// padding, read where they are and reordered lazily, never copied.
VImage AsVips(const QImage& bgrx) {
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "RGB32 is stored as B, G, R, X bytes");
    const VImage all = VImage::new_from_memory(const_cast<uchar*>(bgrx.constBits()),
                                               std::size_t(bgrx.sizeInBytes()), bgrx.width(),
                                               bgrx.height(), 4, VIPS_FORMAT_UCHAR);
    return all[2].bandjoin(all[1]).bandjoin(all[0]).copy(
        VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

}  // namespace

bool SaveImage(const toolkit::Picture& picture, const QString& path, const QString& extension,
               int quality, int colorDepth, int compression, imaging::SaveFeedback& feedback) {
    if (picture.isNull() && IsKnownExtension(extension)) {
        WaitCursor wait(feedback);
        Report(wait, feedback, SaveFailure{kInvalidArgument, QStringLiteral("no picture")});
        return false;
    }
    imaging::EnsureVips();
    const VImage pixels = picture.isNull() ? VImage() : AsVips(picture.image());  // RGB32
    return SaveVips(pixels, path, extension, quality, colorDepth, compression, feedback,
                    &imaging::QtImageIo(), PixelFailures::AreSaveErrors);
}

}  // namespace modSavePic
