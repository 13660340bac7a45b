#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vips/vips8>

namespace imaging {

// How the numbers of a picture tagged with the ICC `profile` are brought to
// sRGB: nothing when the profile is sRGB already (IsSrgbProfile) or one the
// colour engine cannot read (the numbers are then taken as sRGB, as for an
// untagged picture); otherwise the rendering intent to convert with.
//
// Relative colorimetric where both the profile (read as input) and libvips'
// sRGB profile (as output) support it, else the first of perceptual,
// saturation and absolute that both support. A profile that carries only a
// perceptual table (the XYB profiles of some JPEG encoders, many printer and
// camera profiles) is thus converted through that table; asked for a relative
// transform, libvips would leave its numbers as they are.
std::optional<VipsIntent> IntentToSrgb(std::span<const std::uint8_t> profile);

}  // namespace imaging
