/*
 * Chooses the M/8 scale to decode at: the smallest M whose rounded-up size clears the headroom on
 * both axes, then moved up to a scale with SIMD transforms.
 */
#include "imaging/jpeg/dct_scale.h"

#include <cstdint>

namespace imaging {

int DctScaledSize(int size, int m) {
    // Rounds up in 64 bits: 100 pixels at 3/8 gives (300 + 7) / 8 = 38.
    return int((std::int64_t(size) * m + 7) / 8);
}

int ChooseDctScale(int width, int height, int scaledWidth, int scaledHeight, double headroom) {
    if (width < 1 || height < 1 || scaledWidth < 1 || scaledHeight < 1)
        return 8;
    for (int m = 1; m < 8; ++m)
        if (DctScaledSize(width, m) >= headroom * scaledWidth &&
            DctScaledSize(height, m) >= headroom * scaledHeight)
            return m;
    return 8;
}

int PreferSimdDctScale(int m) {
    switch (m) {
        case 3:
            return 4;
        case 6:
        case 7:
            return 8;
        default:
            return m;
    }
}

}  // namespace imaging
