/*
 * Opens a picture file and renders it onto a canvas of the requested size, filled with a
 * background colour, through lazy libvips operations that ToPicture finally computes. Any
 * ImagingError, whether from opening or from decoding, yields a null Picture. The caller's width
 * and height are written back only once the pixels exist.
 */
#include "imaging/qt/modGDIPlusResize.h"

#include "imaging/fit_geometry.h"
#include "imaging/imaging_error.h"
#include "imaging/qt/qt_image_io.h"
#include "imaging/vips/source_picture.h"

namespace modGDIPlusResize {

toolkit::Picture LoadResizedPicture(const QString& path, std::int32_t& width, std::int32_t& height,
                                    std::int32_t background, std::int16_t fit,
                                    std::int16_t noEnlarge, std::int16_t percent) {
    using namespace imaging;
    try {
        const SourcePicture source = SourcePicture::Open(path, &QtImageIo());
        // The caller's sizes change only with a picture to show for them: a
        // file whose pixels fail to decode after its header read leaves them.
        std::int32_t w = width;
        std::int32_t h = height;
        // Either side at -1 replaces both with the percentage of the source's size; the result is
        // refused if either side exceeds the int32 range.
        if (w == -1 || h == -1) {
            const PixelSize size = PercentOf(source.width(), source.height(), percent);
            if (size.width > INT32_MAX || size.height > INT32_MAX)
                return {};
            w = std::int32_t(size.width);
            h = std::int32_t(size.height);
        }
        // The product is taken in 64 bits so two large sides cannot overflow; 20000 x 20000
        // exceeds kMaxPixels and gives a null Picture.
        if (w <= 0 || h <= 0 || std::int64_t(w) * h > kMaxPixels)
            return {};

        // An unfilled canvas starts black; callers must not count on it.
        const auto fill = RgbOf(background == -1 ? 0u : std::uint32_t(background));
        const PlacedRect place =
            PlaceOnCanvas(source.width(), source.height(), w, h, fit, noEnlarge);
        vips::VImage canvas;
        // A placement of no area leaves a plain canvas: a three-band black image turned into the
        // constant fill colour as 8-bit bands.
        if (place.width > 0 && place.height > 0) {
            canvas =
                source.Window(place.width, place.height, 0, 0, place.width, place.height, fill)
                    .embed(place.x, place.y, w, h,
                           vips::VImage::option()
                               ->set("extend", VIPS_EXTEND_BACKGROUND)
                               ->set("background", std::vector<double>(fill.begin(), fill.end())));
        } else {
            canvas = vips::VImage::black(w, h, vips::VImage::option()->set("bands", 3))
                         .new_from_image(std::vector<double>(fill.begin(), fill.end()))
                         .cast(VIPS_FORMAT_UCHAR);
        }
        toolkit::Picture picture = ToPicture(canvas);  // decodes: may throw
        width = w;
        height = h;
        return picture;
    } catch (const ImagingError&) {
        return {};
    }
}

}  // namespace modGDIPlusResize
