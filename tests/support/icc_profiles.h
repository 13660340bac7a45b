#pragma once

#include <cstdint>
#include <vector>

// ICC profiles made on the spot with lcms, so the repository ships none.
namespace testing_support {

using ProfileBytes = std::vector<std::uint8_t>;

// Adobe RGB (1998): a matrix-shaper RGB profile, D65, gamma 563/256.
ProfileBytes AdobeRgbProfile();

// A grey profile with a linear tone curve (grey 90 is sRGB 160).
ProfileBytes LinearGreyProfile();

// A CMYK device link (ink limiting): a profile, but not a picture's own.
ProfileBytes CmykDeviceLink();

}  // namespace testing_support
