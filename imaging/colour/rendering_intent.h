#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace imaging {

// ICC's rendering intents, numbered as ICC, lcms and libvips number them.
enum class RenderingIntent { Perceptual = 0, Relative = 1, Saturation = 2, Absolute = 3 };

// The rule both paths convert a picture's profile to sRGB by: relative
// colorimetric where the input and the output profile both support it, else
// the first of perceptual, saturation and absolute that both support.
// A profile that carries only a perceptual table (the XYB profiles of some
// JPEG encoders, many printer and camera profiles) is thus converted through
// that table; asked for a relative transform, libvips would leave its
// numbers as they are. std::nullopt when no intent is supported by both.
std::optional<RenderingIntent> ChooseIntent(
    const std::function<bool(RenderingIntent)>& supportedByBoth);

// ChooseIntent for `profile` read as input and libvips' sRGB profile
// (VipsSrgbProfile) as output. std::nullopt also when lcms cannot read the
// profile. It does not ask whether the profile is sRGB already.
std::optional<RenderingIntent> IntentToVipsSrgb(std::span<const std::uint8_t> profile);

}  // namespace imaging
