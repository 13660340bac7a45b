/*
 * Refuses picture sizes that are impossible or too large, before any decoding starts.
 */
#include "imaging/picture_limits.h"

#include <QString>

#include "imaging/imaging_error.h"

namespace imaging {

void CheckPixelCount(std::int64_t width, std::int64_t height) {
    if (width <= 0 || height <= 0)
        throw ImagingError(QStringLiteral("the picture's header is damaged (size %1 x %2)")
                               .arg(width)
                               .arg(height));
    // Both sides are positive here; 20000 x 20000 is 400 million pixels, so it is refused with a
    // text stating a 300 megapixel limit.
    if (!WithinPixelLimit(width, height))
        throw ImagingError(
            QStringLiteral("the picture is too large: %1 x %2 pixels (the limit is %3 megapixels)")
                .arg(width)
                .arg(height)
                .arg(kMaxPixels / 1'000'000));
}

}  // namespace imaging
