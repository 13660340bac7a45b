#include "imaging/vips/colour_profile.h"

#include <lcms2.h>

#include <memory>

#include "imaging/jpeg/icc_profile.h"
#include "imaging/vips/vips_runtime.h"

namespace imaging {

namespace {

struct CloseProfile {
    void operator()(void* profile) const { cmsCloseProfile(profile); }
};
using Profile = std::unique_ptr<void, CloseProfile>;

Profile OpenProfile(std::span<const std::uint8_t> bytes) {
    return Profile(cmsOpenProfileFromMem(bytes.data(), cmsUInt32Number(bytes.size())));
}

// libvips' own sRGB profile, the one icc_transform("srgb") converts to.
const Profile& SrgbProfile() {
    static const Profile srgb = [] {
        EnsureVips();
        VipsBlob* blob = nullptr;
        if (vips_profile_load("srgb", &blob, nullptr) != 0 || blob == nullptr) {
            vips_error_clear();
            return Profile(cmsCreate_sRGBProfile());
        }
        std::size_t size = 0;
        const void* data = vips_blob_get(blob, &size);
        Profile profile = OpenProfile({static_cast<const std::uint8_t*>(data), size});
        vips_area_unref(VIPS_AREA(blob));
        return profile ? std::move(profile) : Profile(cmsCreate_sRGBProfile());
    }();
    return srgb;
}

}  // namespace

std::optional<VipsIntent> IntentToSrgb(std::span<const std::uint8_t> profile) {
    if (profile.empty() || IsSrgbProfile(profile))
        return std::nullopt;
    const Profile input = OpenProfile(profile);
    if (!input)
        return std::nullopt;
    for (const VipsIntent intent : {VIPS_INTENT_RELATIVE, VIPS_INTENT_PERCEPTUAL,
                                    VIPS_INTENT_SATURATION, VIPS_INTENT_ABSOLUTE}) {
        // libvips' intents are numbered as ICC's (and lcms') are.
        if (cmsIsIntentSupported(input.get(), cmsUInt32Number(intent), LCMS_USED_AS_INPUT) &&
            cmsIsIntentSupported(SrgbProfile().get(), cmsUInt32Number(intent), LCMS_USED_AS_OUTPUT))
            return intent;
    }
    return std::nullopt;
}

}  // namespace imaging
