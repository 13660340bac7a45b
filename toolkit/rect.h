#pragma once

#include <algorithm>

namespace toolkit {

// A rectangle the way the drawing calls take it: left and top included, right
// and bottom excluded, so width = right - left.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }

    // The part of this rectangle that lies inside `other` (empty when none).
    Rect intersected(const Rect& other) const {
        return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom)};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace toolkit
