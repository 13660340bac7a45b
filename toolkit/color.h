#pragma once

#include <cstdint>

#include "toolkit/round_half_even.h"

namespace toolkit {

// A colour as the product stores it: &H00BBGGRR, red in the low byte. A value
// with the top bit set (negative as a signed number) names a system colour.
using Color = std::int32_t;

// The system colours the product names, as their &H800000xx values.
inline constexpr Color kSysButtonFace = static_cast<Color>(0x8000000Fu);
inline constexpr Color kSysGrayText = static_cast<Color>(0x80000011u);
inline constexpr Color kSysWindow = static_cast<Color>(0x80000005u);
inline constexpr Color kSysWindowText = static_cast<Color>(0x80000008u);

// System colour indexes used by the drawing primitives (3-D edges).
inline constexpr int kColorButtonFace = 15;
inline constexpr int kColorButtonShadow = 16;
inline constexpr int kColorGrayText = 17;
inline constexpr int kColorButtonHighlight = 20;
inline constexpr int kColor3DDarkShadow = 21;
inline constexpr int kColor3DLight = 22;

struct ColorChannels {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// red = c And 255, green = (c \ 256) And 255, blue = (c \ 65536) And 255, with
// "\" truncating towards zero. A system colour is split as the raw number.
ColorChannels SplitColor(Color c);

// r + g * 256 + b * 65536, without range checks (callers pass 0..255).
Color ComposeColor(int red, int green, int blue);

// Shades every channel by k * 255: k is single precision, the sum is formed in
// double and rounded half-to-even; clamped at 255 when k > 0, at 0 otherwise.
Color AdjustColor(Color c, float k);

// "Light" as the controls test it: the value as a signed 32-bit number is above
// 8388608 (&H800000). System colours are negative and never light.
bool IsLightColor(Color c);

// The default value of a system colour by its index (0..30, the classic
// table); an unknown index gives black.
Color GetSysColor(int index);

// Any colour as a real &H00BBGGRR colour: system colours (&H800000xx) are
// looked up in the system colour table, other values keep their low 24 bits.
Color TranslateColor(Color c);

}  // namespace toolkit
