#include "imaging/vips/colour_profile.h"

#include "imaging/colour/rendering_intent.h"
#include "imaging/jpeg/icc_profile.h"

namespace imaging {

std::optional<VipsIntent> IntentToSrgb(std::span<const std::uint8_t> profile) {
    if (profile.empty() || IsSrgbProfile(profile))
        return std::nullopt;
    // The rule lives with the direct path's conversion (imaging_colour), so
    // the two paths cannot choose differently. libvips numbers its intents
    // as ICC does.
    const auto intent = IntentToVipsSrgb(profile);
    if (!intent)
        return std::nullopt;
    return VipsIntent(int(*intent));
}

}  // namespace imaging
