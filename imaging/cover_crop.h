#pragma once

#include <optional>

// How a source of a x b pixels covers a target of W x H: scaled so that one
// side matches and the proportions stay, then the overflow cut evenly.
struct CoverCrop {
    int scaledWidth = 0;
    int scaledHeight = 0;
    int left = 0;  // first kept column of the scaled picture
    int top = 0;   // first kept row
    bool operator==(const CoverCrop&) const = default;
};

// The largest side a scaled picture may have; beyond it the proportions are
// too extreme to make a wallpaper from.
inline constexpr int kMaxScaledSide = 10'000'000;

// Sizes are nearest(s x H) or nearest(W / s), s = a / b; the offset is half
// the unrounded overflow, rounded to the nearest pixel. Halves go to even.
// Empty for sizes below one pixel or a scaled side above kMaxScaledSide.
std::optional<CoverCrop> PlanCoverCrop(int a, int b, int W, int H);
