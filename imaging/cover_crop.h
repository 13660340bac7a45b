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

// The largest side a scaled picture may have: one billion pixels. Only the
// window the wallpaper keeps is ever resampled, so a long strip scaled far
// past its own length costs no more than any other picture (a scaled side
// longer than the picture's is an enlargement, interpolated from the few
// source pixels under the window); the limit keeps every coordinate of the
// scaled picture, and the sum of a window's start and size, inside an int.
// Refused beyond it, for a W x H wallpaper: a tall picture whose height is
// more than kMaxScaledSide / W times its width, a wide one whose width is
// more than kMaxScaledSide / H times its height (for 1680 x 1050: a 1 x
// 600,000 strip, or a 953,000 x 1 one).
inline constexpr int kMaxScaledSide = 1'000'000'000;

// Sizes are nearest(s x H) or nearest(W / s), s = a / b; the offset is half
// the unrounded overflow, rounded to the nearest pixel. Halves go to even.
// Empty for sizes below one pixel or a scaled side above kMaxScaledSide.
std::optional<CoverCrop> PlanCoverCrop(int a, int b, int W, int H);
