#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "imaging/colour/rendering_intent.h"

namespace imaging {

// How the pixels to convert are laid out: interleaved channels, rows packed.
enum class PixelLayout {
    Rgb8,
    Rgb16,  // native-endian 16-bit channels
    Rgba8,  // RGB and an alpha channel the conversion passes over
    Grey8,
    Grey16,  // native-endian
    Cmyk8,
    // CMYK as Adobe's programs store it in a JPEG (0 = full ink), which is how
    // libjpeg hands it out when the file has an Adobe marker.
    Cmyk8Inverted,
};

// Pixels tagged with an ICC profile, converted to 8-bit sRGB the way the
// general path's libvips converts them, so the two paths cannot disagree:
//   RGB and grey: to libvips' own sRGB profile with the intent of
//     IntentToVipsSrgb, as icc_transform("srgb") does;
//   CMYK: through the profile to Lab, then to sRGB as libvips' colourspace
//     does (Lab taken against D65 white, libvips' XYZ-to-sRGB matrix and
//     sRGB's curve), the way its thumbnail operation reads a CMYK picture.
// Convert may be called from several threads at once.
class SrgbTransform {
  public:
    // How lcms evaluates the conversion. Auto: as Create says below. The
    // others force one way, to measure the choice (bench/colour_transforms.cpp):
    // the profile per pixel, or a table of `gridPoints` a channel (0: lcms'
    // own choice, 17 for CMYK, 33 for RGB).
    enum class Evaluation { Auto, PerPixel, Table };

    // std::nullopt when lcms cannot read the profile, its colour space does
    // not fit the layout (a grey profile for RGB pixels, ...) or no intent
    // suits it. `pixels` is about how many pixels will be converted: few CMYK
    // pixels are cheaper to convert by evaluating the profile per pixel than
    // by building a table first.
    static std::optional<SrgbTransform> Create(std::span<const std::uint8_t> profile,
                                               PixelLayout layout, std::size_t pixels,
                                               Evaluation evaluation = Evaluation::Auto,
                                               int gridPoints = 0);

    // `count` pixels from `in` (laid out as Create was told) into `rgb`
    // (3 bytes a pixel).
    void Convert(const void* in, std::uint8_t* rgb, std::size_t count) const;

    PixelLayout layout() const { return layout_; }
    RenderingIntent intent() const { return intent_; }

  private:
    struct Handle;
    SrgbTransform(std::shared_ptr<Handle> handle, PixelLayout layout, RenderingIntent intent)
        : handle_(std::move(handle)), layout_(layout), intent_(intent) {}

    std::shared_ptr<Handle> handle_;
    PixelLayout layout_;
    RenderingIntent intent_;
};

// Whether a profile's colour space fits the layout's channels, as libvips
// asks before it converts (a grey profile on an RGB picture is ignored).
bool ProfileFitsLayout(std::span<const std::uint8_t> profile, PixelLayout layout);

}  // namespace imaging
