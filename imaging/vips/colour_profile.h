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
// The intent is ChooseIntent's (imaging/colour/rendering_intent.h) for the
// profile and libvips' sRGB profile, the rule the direct path follows too.
std::optional<VipsIntent> IntentToSrgb(std::span<const std::uint8_t> profile);

}  // namespace imaging
