#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <vips/vips8>

#include "imaging/picture_limits.h"
#include "toolkit/picture.h"

namespace imaging {

// A source picture opened from its header only: its upright size is known,
// nothing is decoded yet. Every failure throws ImagingError with a message
// for the user.
class SourcePicture {
  public:
    static SourcePicture Open(const QString& path);

    // Size with the EXIF orientation applied, the way the user sees it.
    int width() const { return width_; }
    int height() const { return height_; }

    // The whole picture stretched to exactly w x h, upright, in sRGB, alpha
    // kept. Decodes at the smallest size the format can deliver that still
    // covers w x h, and streams: the result is lazy, so cropping it first
    // means only the kept part is ever resampled.
    vips::VImage Stretched(int w, int h) const;

  private:
    enum class Reader { Vips, Qt };

    QString path_;
    Reader reader_ = Reader::Vips;
    int width_ = 0;
    int height_ = 0;
};

// An RGB triple from an &H00BBGGRR colour.
std::array<double, 3> RgbOf(std::uint32_t color);

// 8-bit sRGB with three bands: any colour space or depth converted, any alpha
// flattened onto the given background.
vips::VImage OpaqueSrgb(vips::VImage image, const std::array<double, 3>& background);

// Computes a 3-band 8-bit image into a picture that owns its pixels.
toolkit::Picture ToPicture(const vips::VImage& opaqueSrgb);

}  // namespace imaging
