/*
 * Chooses the ICC intent for converting a picture's profile to sRGB: ChooseIntent tries a fixed
 * preference order through any yes-or-no test, and IntentToVipsSrgb's test asks lcms about both
 * opened profiles.
 */
#include "imaging/colour/rendering_intent.h"

#include "imaging/colour/lcms_profile.h"
#include "imaging/colour/vips_profiles.h"

namespace imaging {

std::optional<RenderingIntent> ChooseIntent(
    const std::function<bool(RenderingIntent)>& supportedByBoth) {
    // Relative is tried first; a perceptual-only input fails that test, so the next intent,
    // perceptual, is returned.
    for (const RenderingIntent intent : {RenderingIntent::Relative, RenderingIntent::Perceptual,
                                         RenderingIntent::Saturation, RenderingIntent::Absolute})
        if (supportedByBoth(intent))
            return intent;
    return std::nullopt;
}

std::optional<RenderingIntent> IntentToVipsSrgb(std::span<const std::uint8_t> profile) {
    const LcmsProfile input = OpenLcmsProfile(profile);
    if (!input)
        return std::nullopt;
    // Opened each time (a few microseconds): no lcms object is shared.
    const LcmsProfile srgb = OpenLcmsProfile(VipsSrgbProfile());
    return ChooseIntent([&](RenderingIntent intent) {
        return cmsIsIntentSupported(input.get(), cmsUInt32Number(intent), LCMS_USED_AS_INPUT) &&
               cmsIsIntentSupported(srgb.get(), cmsUInt32Number(intent), LCMS_USED_AS_OUTPUT);
    });
}

}  // namespace imaging
