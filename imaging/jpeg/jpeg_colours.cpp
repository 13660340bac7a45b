/*
 * Decides how a JPEG's colours reach sRGB from its colour kind and joined ICC profile: RGB and
 * grey with no profile or an sRGB one stay as they are, otherwise convert after resampling through
 * the embedded profile; CMYK converts while decoding through VipsCmykProfile; other colours,
 * failed chunk joins or a profile ProfileFitsLayout rejects give nullopt.
 */
#include "imaging/jpeg/jpeg_colours.h"

#include "imaging/colour/vips_profiles.h"
#include "imaging/jpeg/icc_profile.h"

namespace imaging {

std::optional<JpegColourPlan> PlanJpegColours(
    JpegColours colours, const std::optional<std::vector<std::uint8_t>>& profile) {
    if (!profile || colours == JpegColours::Other)
        return std::nullopt;
    JpegColourPlan plan;
    switch (colours) {
        case JpegColours::Rgb:
        case JpegColours::Grey:
            // An empty profile means the file had no ICC chunks; the plan stays AsTheyAre with no
            // profile.
            if (profile->empty() || IsSrgbProfile(*profile))
                return plan;
            plan.when = JpegColourPlan::When::AfterResampling;
            plan.layout = colours == JpegColours::Rgb ? PixelLayout::Rgb8 : PixelLayout::Grey8;
            break;
        case JpegColours::Cmyk: {
            plan.when = JpegColourPlan::When::WhileDecoding;
            plan.layout = PixelLayout::Cmyk8Inverted;
            // An embedded profile lcms cannot read, or not a CMYK one: left
            // to the general path, which reports or ignores it.
            if (!profile->empty() && !ProfileFitsLayout(*profile, plan.layout))
                return std::nullopt;
            const auto fallback = VipsCmykProfile();
            plan.profile.assign(fallback.begin(), fallback.end());
            return plan;
        }
        case JpegColours::Other:
            return std::nullopt;
    }
    if (!ProfileFitsLayout(*profile, plan.layout))
        return std::nullopt;
    plan.profile = *profile;
    return plan;
}

}  // namespace imaging
