#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/canvas.h"
#include "toolkit/color.h"

// Shaded surfaces for the self-drawn controls: a two-colour linear blend and a
// four-corner blend, drawn on the caller's canvas. No state is kept.
namespace modDrawGradient {

// The platform's gradient vertex: position and 16-bit channels (the 8-bit
// channel in the high byte, handed over as a signed 16-bit number), alpha 0.
struct Vertex {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int16_t Red = 0;
    std::int16_t Green = 0;
    std::int16_t Blue = 0;
    std::int16_t Alpha = 0;
};

// One 24-bit device-independent pixel: blue, green, red.
struct StepColor {
    std::uint8_t Blue = 0;
    std::uint8_t Green = 0;
    std::uint8_t Red = 0;
    friend bool operator==(const StepColor&, const StepColor&) = default;
};

// The vertex for a corner at (x, y) in colour c (system colours not translated).
Vertex MakeVertex(std::int32_t x, std::int32_t y, toolkit::Color c);

// Fills (x1, y1) up to but not including (x2, y2): direction 0 blends colour1
// at the left to colour2 at the right, 1 from the top to the bottom. Any other
// direction draws nothing; the surface clips.
void DrawGradient(toolkit::Canvas& canvas, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                  std::int32_t y2, std::int32_t direction, toolkit::Color colour1,
                  toolkit::Color colour2);

// Blends four corner colours over width x height pixels at (x, y), one row at
// a time: row r runs from left[r] to one step short of right[r], where left and
// right are the column blends c1..c3 and c2..c4. The exact right and bottom
// colours are never drawn. Width or height 0 or less draws nothing.
void DrawCornerGradient(toolkit::Canvas& canvas, std::int32_t x, std::int32_t y, std::int32_t width,
                        std::int32_t height, toolkit::Color c1, toolkit::Color c2,
                        toolkit::Color c3, toolkit::Color c4);

// Entries 0..count: entry i is from + SafeDivide(to - from, count) * i per
// channel, the step single precision, the sum double, rounded half-to-even.
// count 0 gives one entry equal to from; a negative count gives none.
std::vector<StepColor> GradientSteps(std::int32_t count, StepColor from, StepColor to);

// a / b in single precision, or 0 when a or b is 0.
float SafeDivide(double a, double b);

std::int32_t RedOf(toolkit::Color c);
std::int32_t GreenOf(toolkit::Color c);
std::int32_t BlueOf(toolkit::Color c);

// The signed 16-bit number with the same low 16 bits: v below 32768 stays,
// otherwise v - 65536 (0xFF00 becomes -256).
std::int16_t ToSignedWord(std::int32_t v);

}  // namespace modDrawGradient
