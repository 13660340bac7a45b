#pragma once

#include <cmath>
#include <cstdint>

namespace toolkit {

// "The nearest integer" everywhere in the product: halves go to the even
// neighbour (10.5 -> 10, 11.5 -> 12). Written out rather than relying on the
// floating-point environment's current rounding mode.
inline double RoundHalfEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction > 0.5)
        return below + 1.0;
    if (fraction < 0.5)
        return below;
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

// The same rounding, to a 64-bit whole number (callers range-check first).
inline std::int64_t RoundHalfEvenToInt(double value) {
    return static_cast<std::int64_t>(RoundHalfEven(value));
}

}  // namespace toolkit
