#include "imaging/vips/source_picture.h"

#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

#include "imaging/cut_short.h"
#include "imaging/format_sniff.h"
#include "imaging/imaging_error.h"
#include "imaging/jpeg/jpeg_scan_end.h"
#include "imaging/lanczos_resampler.h"
#include "imaging/picture_limits.h"
#include "imaging/vips/colour_profile.h"
#include "imaging/vips/vips_runtime.h"

namespace imaging {

namespace {

using vips::VImage;

const char* const kNotAPicture = "not a picture, or a picture format Snipora cannot read";

vips::VOption* StrictLoad() {
    // A truncated file must fail rather than come out half grey. Stricter
    // levels refuse good files (a camera JPEG with stray bytes before a
    // marker, a PNG with an unknown chunk); every loader we trust reports a
    // cut-short file as an error at this level.
    return VImage::option()->set("fail_on", VIPS_FAIL_ON_TRUNCATED);
}

// The intent to bring the picture's colours to sRGB with, when it carries a
// profile that is not sRGB and fits its bands. CMYK is left to the thumbnail
// operation, which converts it through its profile (or a standard one).
std::optional<VipsIntent> ProfileConversion(const VImage& header) {
    if (header.get_typeof(VIPS_META_ICC_NAME) == 0 ||
        header.interpretation() == VIPS_INTERPRETATION_CMYK)
        return std::nullopt;
    std::size_t size = 0;
    const void* data = header.get_blob(VIPS_META_ICC_NAME, &size);
    // A grey profile on an RGB picture (or the reverse) cannot convert it.
    if (!vips_icc_is_compatible_profile(header.get_image(), data, size))
        return std::nullopt;
    return IntentToSrgb({static_cast<const std::uint8_t*>(data), size});
}

vips::VSource OpenVipsSource(const QString& path) {
    // Through a source, not a file name: libvips would read "[...]" at the end
    // of a file name as load options.
    return vips::VSource::new_from_file(QFile::encodeName(path).constData());
}

// Whether the file's bytes pass `check` (false when they cannot be read).
bool FileBytesPass(const QString& path, bool (*check)(const std::uint8_t*, std::size_t)) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const uchar* bytes = file.map(0, file.size());
    return bytes != nullptr && check(bytes, std::size_t(file.size()));
}

// Computes a 3-band 8-bit image straight into packed RGB memory.
RgbImage ToRgbImage(const VImage& opaqueSrgb) {
    RgbImage image;
    image.width = opaqueSrgb.width();
    image.height = opaqueSrgb.height();
    image.rgb.resize(std::size_t(image.width) * image.height * 3);
    opaqueSrgb.write(VImage::new_from_memory(image.rgb.data(), image.rgb.size(), image.width,
                                             image.height, 3, VIPS_FORMAT_UCHAR));
    return image;
}

void FreeRgbImage(VipsImage*, RgbImage* image) {
    delete image;
}

}  // namespace

SourcePicture SourcePicture::Open(const QString& path, const QtImageFormats* qtFormats) {
    EnsureVips();
    const QFileInfo info(path);
    if (!info.exists())
        throw ImagingError(QStringLiteral("the file does not exist"));
    if (!info.isFile())
        throw ImagingError(QStringLiteral("not a file"));
    if (!info.isReadable())
        throw ImagingError(QStringLiteral("the file cannot be read"));

    SourcePicture picture;
    picture.path_ = path;
    QFile file(path);
    const QByteArray head = file.open(QIODevice::ReadOnly) ? file.read(16) : QByteArray();
    // libvips 8.14's JPEG 2000 loader corrupts its heap on some small valid
    // files; it is never given a user's file (see vips_runtime.cpp).
    if (IsJpeg2000(head))
        throw ImagingError(QStringLiteral("JPEG 2000 pictures are not supported"));
    if (IsQtImageFormat(head)) {
        if (qtFormats == nullptr)
            throw ImagingError(QStringLiteral("BMP and ICO pictures are read by the other engine"));
        picture.qtFormats_ = qtFormats;
        const QSize size = qtFormats->ReadSize(path);
        CheckPixelCount(size.width(), size.height());
        picture.width_ = size.width();
        picture.height_ = size.height();
        return picture;
    }

    try {
        vips::VSource source = OpenVipsSource(path);
        const char* loader = vips_foreign_find_load_source(source.get_source());
        if (!IsTrustedLoader(loader)) {
            vips_error_clear();
            throw ImagingError(QString::fromUtf8(kNotAPicture));
        }
        // A cut-short JPEG, TIFF or PNG does not always make libvips fail
        // (it reads on several threads): told from the bytes first.
        const std::string_view name(loader);
        if ((name.starts_with("VipsForeignLoadJpeg") && !FileBytesPass(path, JpegFileReachesEnd)) ||
            (name.starts_with("VipsForeignLoadTiff") && !FileBytesPass(path, TiffDataInsideFile)) ||
            (name.starts_with("VipsForeignLoadPng") && !FileBytesPass(path, PngChunksInsideFile)))
            throw ImagingError(QStringLiteral("the picture is damaged (its data is cut short)"));
        // Header only: libvips decodes pixels when they are asked for.
        const VImage header = VImage::new_from_source(source, "", StrictLoad());
        std::int64_t w = header.width();
        std::int64_t h = header.height();
        if (vips_image_get_orientation_swap(header.get_image()))
            std::swap(w, h);
        CheckPixelCount(w, h);
        picture.width_ = int(w);
        picture.height_ = int(h);
        picture.toSrgb_ = ProfileConversion(header);
    } catch (const vips::VError& e) {
        throw ImagingError(
            QStringLiteral("the picture's header is damaged (%1)").arg(VipsErrorText(e.what())));
    }
    return picture;
}

VImage SourcePicture::Window(int scaledWidth, int scaledHeight, int left, int top, int width,
                             int height, const std::array<double, 3>& background) const {
    try {
        if (scaledWidth > width_ || scaledHeight > height_)
            return Enlarged(scaledWidth, scaledHeight, left, top, width, height, background);
        VImage scaled = Decoded(scaledWidth, scaledHeight);
        // The resampler can miss the asked size by a pixel through float
        // error; repeating the edge keeps the window whole instead of failing.
        const int needWidth = left + width;
        const int needHeight = top + height;
        if (scaled.width() < needWidth || scaled.height() < needHeight)
            scaled = scaled.embed(0, 0, std::max(needWidth, scaled.width()),
                                  std::max(needHeight, scaled.height()),
                                  VImage::option()->set("extend", VIPS_EXTEND_COPY));
        return OpaqueSrgb(scaled.extract_area(left, top, width, height), background);
    } catch (const vips::VError& e) {
        throw ImagingError(
            QStringLiteral("the picture is damaged (%1)").arg(VipsErrorText(e.what())));
    }
}

VImage SourcePicture::Decoded(int w, int h) const {
    // "force" scales each axis on its own, to exactly w x h. The thumbnail
    // operation picks the load-time shrink and then resamples with a Lanczos
    // kernel, premultiplying alpha, applying the orientation and converting
    // an embedded colour profile to sRGB.
    vips::VOption* options = VImage::option()->set("height", h)->set("size", VIPS_SIZE_FORCE);
    if (qtFormats_ != nullptr)
        return qtFormats_->Read(path_).thumbnail_image(w, options);
    // thumbnail_source does not hand a fail_on of its own to the loader.
    VImage scaled = VImage::thumbnail_source(OpenVipsSource(path_), w,
                                             options->set("option_string", "fail_on=truncated"));
    // libvips 8.14's thumbnail keeps an RGB or grey picture's numbers
    // whatever its profile says; converting after the resize costs least.
    if (toSrgb_)
        scaled = scaled.icc_transform(
            "srgb", VImage::option()->set("embedded", true)->set("intent", int(*toSrgb_)));
    return scaled;
}

VImage SourcePicture::Enlarged(int scaledWidth, int scaledHeight, int left, int top, int width,
                               int height, const std::array<double, 3>& background) const {
    // libvips 8.14 enlarges with its pixel grid off by half an output pixel,
    // which moves the picture against an even crop. The picture is small
    // here (the wallpaper is larger), so decode it whole and interpolate the
    // window with our own centred Lanczos-3. Flattening first is the same as
    // resampling premultiplied and flattening after: both are linear.
    // Only the part of the picture the window's taps read is kept.
    AxisTaps x = PlanLanczosAxis(left, width, double(width_) / scaledWidth, 0, width_);
    AxisTaps y = PlanLanczosAxis(top, height, double(height_) / scaledHeight, 0, height_);
    const RgbImage part = ToRgbImage(
        OpaqueSrgb(Decoded(width_, height_)
                       .extract_area(x.first, y.first, x.last - x.first + 1, y.last - y.first + 1),
                   background));
    ShiftTaps(x, x.first);
    ShiftTaps(y, y.first);
    return ToVips(ResampleLanczos(part, x, y, std::thread::hardware_concurrency() > 1 ? 2 : 1));
}

std::array<double, 3> RgbOf(std::uint32_t color) {
    return {double(color & 255), double((color >> 8) & 255), double((color >> 16) & 255)};
}

VImage OpaqueSrgb(VImage image, const std::array<double, 3>& background) {
    if (image.bands() > 4)
        image = image.extract_band(0, VImage::option()->set("n", 4));
    if (image.interpretation() != VIPS_INTERPRETATION_sRGB || image.format() != VIPS_FORMAT_UCHAR)
        image = image.colourspace(VIPS_INTERPRETATION_sRGB);
    if (image.has_alpha())
        image = image.flatten(VImage::option()->set(
            "background", std::vector<double>(background.begin(), background.end())));
    if (image.bands() > 3)
        image = image.extract_band(0, VImage::option()->set("n", 3));
    if (image.format() != VIPS_FORMAT_UCHAR)
        image = image.cast(VIPS_FORMAT_UCHAR);
    return image;
}

VImage ToVips(RgbImage rgb) {
    // The image keeps the pixels alive and frees them when libvips is done.
    auto* owned = new RgbImage(std::move(rgb));
    VipsImage* image = vips_image_new_from_memory(
        owned->rgb.data(), owned->rgb.size(), owned->width, owned->height, 3, VIPS_FORMAT_UCHAR);
    if (image == nullptr) {
        delete owned;
        throw ImagingError(QStringLiteral("not enough memory for the picture"));
    }
    g_signal_connect(image, "postclose", G_CALLBACK(FreeRgbImage), owned);
    return VImage(image).copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

}  // namespace imaging
