#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "imaging/colour/srgb_transform.h"

namespace imaging {

// What a JPEG's colours are, as its header tells.
enum class JpegColours {
    Rgb,  // YCbCr or RGB
    Grey,
    Cmyk,  // CMYK or YCCK, as libjpeg gives it
    Other,
};

// How the direct path brings a JPEG's colours to sRGB, the way the general
// path does:
//   AsTheyAre: no profile, or an sRGB one: the decoded numbers are sRGB.
//   WhileDecoding: CMYK, converted at the decoded scale before resampling
//     (libvips' thumbnail converts CMYK before it resizes), through libvips'
//     fallback CMYK profile: libvips 8.14's thumbnail reads every CMYK
//     picture through it, embedded profile or not (its colourspace step
//     leaves the embedded one out; tests/imaging/jpeg/jpeg_colours_test.cpp
//     holds both paths to it). The numbers are taken as inverted
//     (0 = full ink), as Adobe's programs and libjpeg itself write them and
//     as libvips reads every CMYK JPEG, with or without Adobe's marker.
//   AfterResampling: RGB or grey with another profile, converted once the
//     wallpaper's pixels are made (libvips resizes such a picture in its own
//     numbers and converts after).
struct JpegColourPlan {
    enum class When { AsTheyAre, WhileDecoding, AfterResampling };
    When when = When::AsTheyAre;
    std::vector<std::uint8_t> profile;  // empty for AsTheyAre
    PixelLayout layout = PixelLayout::Rgb8;
};

// std::nullopt leaves the file to the general path: colours this path does
// not decode, profile chunks that do not fit together (`profile` nullopt,
// see JoinIccChunks), a profile lcms cannot read or one whose colour space
// is not the picture's. Cheap: opens the profile but builds no transform.
std::optional<JpegColourPlan> PlanJpegColours(
    JpegColours colours, const std::optional<std::vector<std::uint8_t>>& profile);

}  // namespace imaging
