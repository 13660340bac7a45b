#include "imaging/colour/lcms_profile.h"

namespace imaging {

LcmsProfile OpenLcmsProfile(std::span<const std::uint8_t> bytes) {
    // Every profile fits in a JPEG's or PNG's metadata long before 4 GB; a
    // larger count is not a profile.
    if (bytes.empty() || bytes.size() > 0xFFFFFFFFu)
        return nullptr;
    return LcmsProfile(cmsOpenProfileFromMem(bytes.data(), cmsUInt32Number(bytes.size())));
}

}  // namespace imaging
