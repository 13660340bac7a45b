/*
 * Draws gradients. DrawGradient hands two corner vertices to the canvas's gradient fill.
 * DrawCornerGradient computes every pixel itself, using the same step formula as GradientSteps
 * through StepAt, and writes the result row by row with SetRow24. The colour helpers split a Color
 * into red in the low byte, then green, then blue. MakeVertex moves each channel into the high
 * byte of a signed 16-bit word.
 */
#include "toolkit/modDrawGradient.h"

#include <algorithm>

#include "toolkit/round_half_even.h"

namespace modDrawGradient {

namespace {

// Reorders the Color's channels into the blue, green, red layout of a 24-bit pixel.
StepColor StepOf(toolkit::Color c) {
    return {static_cast<std::uint8_t>(BlueOf(c)), static_cast<std::uint8_t>(GreenOf(c)),
            static_cast<std::uint8_t>(RedOf(c))};
}

// One channel of entry i of a step list.
std::uint8_t StepChannel(int from, int to, std::int32_t count, std::int64_t i) {
    // Both channels are 0..255, so the difference is -255..255 and fits the 16-bit cast exactly.
    const auto difference = static_cast<std::int16_t>(to - from);
    // Equal channels or a zero count make the step 0, so the entry equals from. Example: from 0,
    // to 255, count 2 gives step 127.5, so entry 1 is 127.5, rounded half-to-even to 128, and
    // entry 2 is 255.
    const float step = SafeDivide(difference, count);
    const double value = toolkit::RoundHalfEven(static_cast<double>(step) * i + from);
    // The value lies between the two channels; the clamp only guards the byte.
    return static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0));
}

// Entry i of GradientSteps(count, from, to), without building the whole list.
StepColor StepAt(std::int32_t count, StepColor from, StepColor to, std::int64_t i) {
    return {StepChannel(from.Blue, to.Blue, count, i), StepChannel(from.Green, to.Green, count, i),
            StepChannel(from.Red, to.Red, count, i)};
}

// The signed channel words become unsigned with the same bit pattern, so -256 becomes 0xFF00.
toolkit::GradientVertex ToCanvasVertex(const Vertex& v) {
    return {v.x,
            v.y,
            static_cast<std::uint16_t>(v.Red),
            static_cast<std::uint16_t>(v.Green),
            static_cast<std::uint16_t>(v.Blue),
            static_cast<std::uint16_t>(v.Alpha)};
}

}  // namespace

Vertex MakeVertex(std::int32_t x, std::int32_t y, toolkit::Color c) {
    Vertex v;
    v.x = x;
    v.y = y;
    // Channel 255 times 256 is 65280, which ToSignedWord turns into -256; channel 0 stays 0.
    v.Red = ToSignedWord(RedOf(c) * 256);
    v.Green = ToSignedWord(GreenOf(c) * 256);
    v.Blue = ToSignedWord(BlueOf(c) * 256);
    v.Alpha = 0;
    return v;
}

void DrawGradient(toolkit::Canvas& canvas, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                  std::int32_t y2, std::int32_t direction, toolkit::Color colour1,
                  toolkit::Color colour2) {
    if (direction != 0 && direction != 1)
        return;  // the fill call fails; nothing is drawn
    const Vertex upperLeft = MakeVertex(x1, y1, colour1);
    const Vertex lowerRight = MakeVertex(x2, y2, colour2);
    // Direction 0 selects a horizontal blend and 1 a vertical one; the canvas does the blending
    // and clipping.
    canvas.GradientFill(ToCanvasVertex(upperLeft), ToCanvasVertex(lowerRight),
                        direction == 0 ? toolkit::GradientDirection::Horizontal
                                       : toolkit::GradientDirection::Vertical);
}

void DrawCornerGradient(toolkit::Canvas& canvas, std::int32_t x, std::int32_t y, std::int32_t width,
                        std::int32_t height, toolkit::Color c1, toolkit::Color c2,
                        toolkit::Color c3, toolkit::Color c4) {
    if (width <= 0 || height <= 0)
        return;
    const StepColor topLeft = StepOf(c1), topRight = StepOf(c2);
    const StepColor bottomLeft = StepOf(c3), bottomRight = StepOf(c4);
    // Only rows and columns that can land on the surface are computed: the
    // entries are independent, so the pixels are the same as computing them all.
    const std::int64_t firstRow = std::max<std::int64_t>(0, -static_cast<std::int64_t>(y));
    // Example: y = -5, height 20, canvas height 10 gives firstRow 5 and endRow min(20, 15) = 15,
    // so rows 5..14 land on surface rows 0..9.
    const std::int64_t endRow =
        std::min<std::int64_t>(height, static_cast<std::int64_t>(canvas.height()) - y);
    const std::int64_t firstColumn = std::max<std::int64_t>(0, -static_cast<std::int64_t>(x));
    const std::int64_t endColumn =
        std::min<std::int64_t>(width, static_cast<std::int64_t>(canvas.width()) - x);
    // A rectangle lying wholly off the surface draws nothing.
    if (firstRow >= endRow || firstColumn >= endColumn)
        return;
    const auto columns = static_cast<std::size_t>(endColumn - firstColumn);
    // The row buffer: 24-bit pixels, blue, green, red.
    std::vector<std::uint8_t> row(columns * 3);
    // The absolute row r and absolute column index are passed to StepAt, so a clipped part shows
    // the same colours it would in an unclipped draw.
    for (std::int64_t r = firstRow; r < endRow; ++r) {
        const StepColor left = StepAt(height, topLeft, bottomLeft, r);
        const StepColor right = StepAt(height, topRight, bottomRight, r);
        for (std::size_t k = 0; k < columns; ++k) {
            const StepColor p =
                StepAt(width, left, right, firstColumn + static_cast<std::int64_t>(k));
            row[3 * k] = p.Blue;
            row[3 * k + 1] = p.Green;
            row[3 * k + 2] = p.Red;
        }
        // x + firstColumn is at least 0, and the columns end within the canvas width, so each row
        // write stays on the surface.
        canvas.SetRow24(static_cast<int>(x + firstColumn), static_cast<int>(y + r),
                        static_cast<int>(columns), row.data());
    }
}

std::vector<StepColor> GradientSteps(std::int32_t count, StepColor from, StepColor to) {
    std::vector<StepColor> steps;
    if (count < 0)
        return steps;
    steps.reserve(static_cast<std::size_t>(count) + 1);
    // i runs through count inclusive, giving count + 1 entries; count 0 gives just from, because
    // SafeDivide returns 0.
    for (std::int64_t i = 0; i <= count; ++i)
        steps.push_back(StepAt(count, from, to, i));
    return steps;
}

float SafeDivide(double a, double b) {
    // A zero numerator or divisor returns 0 instead of dividing, which is what makes a zero count
    // give a flat blend rather than a division by zero.
    if (a == 0.0 || b == 0.0)
        return 0.0f;
    return static_cast<float>(a / b);
}

std::int32_t RedOf(toolkit::Color c) {
    return c & 0xFF;
}
std::int32_t GreenOf(toolkit::Color c) {
    // Dividing the masked value by 256 moves the second byte down, so 0x00AB00 gives 0xAB.
    return (c & 0xFF00) / 256;
}
std::int32_t BlueOf(toolkit::Color c) {
    return (c & 0xFF0000) / 65536;
}

std::int16_t ToSignedWord(std::int32_t v) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(v & 0xFFFF));
}

}  // namespace modDrawGradient
