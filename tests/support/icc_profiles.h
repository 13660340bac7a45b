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

// A small CMYK profile of its own (not libvips' fallback one): the inks
// mixed as on a screen (red = (1 - C) x (1 - K), ...), tabulated at 5 points
// an ink, as its perceptual and relative table.
ProfileBytes NaiveCmykProfile();

// A CMYK device link (ink limiting): a profile, but not a picture's own.
ProfileBytes CmykDeviceLink();

}  // namespace testing_support
