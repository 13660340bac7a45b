#include "toolkit/color.h"

#include <array>

namespace toolkit {

namespace {

constexpr Color Rgb(int r, int g, int b) {
    return r + g * 256 + b * 65536;
}

// One table of system colour defaults (Windows 7 standard scheme), by index.
constexpr std::array<Color, 31> kSystemColors = {
    Rgb(200, 200, 200),  //  0 scroll bar
    Rgb(0, 0, 0),        //  1 desktop
    Rgb(153, 180, 209),  //  2 active caption
    Rgb(191, 205, 219),  //  3 inactive caption
    Rgb(240, 240, 240),  //  4 menu
    Rgb(255, 255, 255),  //  5 window
    Rgb(100, 100, 100),  //  6 window frame
    Rgb(0, 0, 0),        //  7 menu text
    Rgb(0, 0, 0),        //  8 window text
    Rgb(0, 0, 0),        //  9 caption text
    Rgb(180, 180, 180),  // 10 active border
    Rgb(244, 247, 252),  // 11 inactive border
    Rgb(171, 171, 171),  // 12 application workspace
    Rgb(51, 153, 255),   // 13 highlight
    Rgb(255, 255, 255),  // 14 highlight text
    Rgb(240, 240, 240),  // 15 button face
    Rgb(160, 160, 160),  // 16 button shadow
    Rgb(109, 109, 109),  // 17 grey text
    Rgb(0, 0, 0),        // 18 button text
    Rgb(67, 78, 84),     // 19 inactive caption text
    Rgb(255, 255, 255),  // 20 button highlight
    Rgb(105, 105, 105),  // 21 3-D dark shadow
    Rgb(227, 227, 227),  // 22 3-D light
    Rgb(0, 0, 0),        // 23 tooltip text
    Rgb(255, 255, 225),  // 24 tooltip background
    Rgb(0, 0, 0),        // 25 (unused)
    Rgb(0, 102, 204),    // 26 hot-tracked item
    Rgb(185, 209, 234),  // 27 active caption gradient
    Rgb(215, 228, 242),  // 28 inactive caption gradient
    Rgb(51, 153, 255),   // 29 menu highlight
    Rgb(240, 240, 240),  // 30 menu bar
};

int AdjustChannel(int channel, float k) {
    // The factor stays single precision; only the sum is widened.
    const double shaded =
        RoundHalfEven(static_cast<double>(channel) + static_cast<double>(k) * 255.0);
    int value = static_cast<int>(shaded);
    if (k > 0.0f) {
        if (value > 255)
            value = 255;
    } else {
        if (value < 0)
            value = 0;
    }
    return value;
}

}  // namespace

ColorChannels SplitColor(Color c) {
    // C++ integer division truncates towards zero, as the product's "\" does.
    return {c & 255, (c / 256) & 255, (c / 65536) & 255};
}

Color ComposeColor(int red, int green, int blue) {
    return static_cast<Color>(static_cast<std::int64_t>(red) + green * 256LL + blue * 65536LL);
}

Color AdjustColor(Color c, float k) {
    const ColorChannels ch = SplitColor(c);
    return ComposeColor(AdjustChannel(ch.red, k), AdjustChannel(ch.green, k),
                        AdjustChannel(ch.blue, k));
}

bool IsLightColor(Color c) {
    return c > 8388608;
}

Color GetSysColor(int index) {
    if (index < 0 || index >= static_cast<int>(kSystemColors.size()))
        return 0;
    return kSystemColors[static_cast<std::size_t>(index)];
}

Color TranslateColor(Color c) {
    const auto bits = static_cast<std::uint32_t>(c);
    if ((bits & 0x80000000u) != 0)
        return GetSysColor(static_cast<int>(bits & 0xFFFFu));
    return static_cast<Color>(bits & 0x00FFFFFFu);
}

}  // namespace toolkit
