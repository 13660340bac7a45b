#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vips/vips8>

#include "imaging/picture_limits.h"
#include "imaging/rgb_image.h"
#include "imaging/vips/qt_image_formats.h"

namespace imaging {

// A source picture opened from its header only: its upright size is known,
// nothing is decoded yet. Every failure throws ImagingError with a message
// for the user.
class SourcePicture {
  public:
    // BMP and ICO are read through `qtFormats`, and refused without it.
    static SourcePicture Open(const QString& path, const QtImageFormats* qtFormats);

    // Size with the EXIF orientation applied, the way the user sees it.
    int width() const { return width_; }
    int height() const { return height_; }

    // The window (left, top, width, height) of the whole picture stretched
    // to scaledWidth x scaledHeight, upright, opaque 8-bit sRGB with any
    // transparency over `background` (an RGB triple). A picture tagged with
    // a colour profile other than sRGB is converted through it (with the
    // intent IntentToSrgb chooses); an untagged one is taken as sRGB, and a
    // CMYK one is converted through its profile or a standard one. Pixel
    // centres align (output x samples the picture at (x + 0.5) * picture /
    // scaled - 0.5). A file whose data turns out cut short or damaged throws
    // ImagingError when the result is computed.
    //
    // Shrinking, the picture is decoded at the smallest size the format can
    // deliver that still covers the scale (JPEG DCT scaling, WebP, HEIF,
    // SVG), resampled with a Lanczos kernel, and streamed: the result is
    // lazy and only the window is ever resampled. Enlarging, the picture is
    // decoded whole and the window interpolated with Lanczos-3.
    vips::VImage Window(int scaledWidth, int scaledHeight, int left, int top, int width, int height,
                        const std::array<double, 3>& background) const;

  private:
    vips::VImage Decoded(int w, int h) const;
    vips::VImage Enlarged(int scaledWidth, int scaledHeight, int left, int top, int width,
                          int height, const std::array<double, 3>& background) const;

    QString path_;
    const QtImageFormats* qtFormats_ = nullptr;  // set for pictures Qt reads
    int width_ = 0;
    int height_ = 0;
    std::optional<VipsIntent> toSrgb_;  // set when the embedded profile is not sRGB
};

// An RGB triple from an &H00BBGGRR colour.
std::array<double, 3> RgbOf(std::uint32_t color);

// 8-bit sRGB with three bands: any colour space or depth converted, any alpha
// flattened onto the given background.
vips::VImage OpaqueSrgb(vips::VImage image, const std::array<double, 3>& background);

// Packed RGB pixels as a libvips image that owns them.
vips::VImage ToVips(RgbImage rgb);

}  // namespace imaging
