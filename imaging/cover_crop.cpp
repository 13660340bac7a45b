#include "imaging/cover_crop.h"

#include <algorithm>

#include "toolkit/round_half_even.h"

using toolkit::RoundHalfEven;

std::optional<CoverCrop> PlanCoverCrop(int a, int b, int W, int H) {
    if (a < 1 || b < 1 || W < 1 || H < 1)
        return std::nullopt;
    const double s = double(a) / b;
    const double t = double(W) / H;
    // The exact product or quotient: the offset comes from it, not from the
    // rounded size, so the cut is even on both sides.
    const double exact = s >= t ? s * H : W / s;
    const double fixedSide = s >= t ? H : W;
    const double targetSide = s >= t ? W : H;
    const double scaled = RoundHalfEven(exact);
    if (scaled > kMaxScaledSide)
        return std::nullopt;
    const int offset = std::clamp(int(RoundHalfEven((exact - targetSide) / 2.0)), 0,
                                  std::max(0, int(scaled) - int(targetSide)));
    if (s >= t)
        return CoverCrop{int(scaled), int(fixedSide), offset, 0};
    return CoverCrop{int(fixedSide), int(scaled), 0, offset};
}
