/*
 * Checks two geometry helpers against fixed answers. PercentOf scales a width and height by a
 * percentage and rounds halves to the even neighbour. PlaceOnCanvas returns the rectangle a
 * picture takes on a canvas, given its fit and no-enlarge flags. Each placement case carries its
 * reason, which goes into the failure message so a failing row names the rule it checks.
 */
#include "imaging/fit_geometry.h"

#include <gtest/gtest.h>

using imaging::PercentOf;
using imaging::PixelSize;
using imaging::PlacedRect;
using imaging::PlaceOnCanvas;

TEST(PercentOf, ScalesBothSidesToTheNearestPixel) {
    EXPECT_EQ(PercentOf(200, 100, 100), (PixelSize{200, 100}));
    EXPECT_EQ(PercentOf(200, 100, 50), (PixelSize{100, 50}));
    // 25% of 10 and 14 is 2.5 and 3.5: halves go to the even neighbour.
    EXPECT_EQ(PercentOf(10, 14, 25), (PixelSize{2, 4}));
}

TEST(PlaceOnCanvas, DocumentedPlacements) {
    struct Case {
        int iw, ih, width, height;
        std::int16_t fit, noEnlarge;
        PlacedRect expected;
        const char* why;
    };
    // Worked example: 400 x 100 fitted into 100 x 100 scales by 0.25 to 100 x 25, and its top is
    // (100 - 25) / 2 = 37.5. Likewise 50 x 40 enlarged into 414 x 353 scales by min(8.28, 8.825)
    // to 414 x 331, with top (353 - 331) / 2 = 11.
    const Case cases[] = {
        {400, 100, 100, 100, 0, -1, {0, 0, 100, 100}, "fit off stretches over the canvas"},
        {400, 100, 100, 100, -1, -1, {0, 38, 100, 25}, "37.5 rounds to the even 38"},
        {50, 40, 414, 353, -1, -1, {182, 156, 50, 40}, "no-enlarge keeps a small picture"},
        {50, 40, 414, 353, -1, 0, {0, 11, 414, 331}, "without no-enlarge it is scaled up"},
        {50, 40, 414, 353, 1, -1, {182, 156, 50, 40}, "fit is on for any value but 0"},
        {50, 40, 414, 353, -1, 1, {0, 11, 414, 331}, "no-enlarge is on only for exactly -1"},
        {100, 400, 100, 100, -1, 0, {38, 0, 25, 100}, "a tall picture is centred sideways"},
        {300, 200, 600, 400, -1, 0, {0, 0, 600, 400}, "same proportions fill the canvas"},
        {300, 200, 600, 400, -1, -1, {150, 100, 300, 200}, "unless no-enlarge keeps it small"},
        {60, 40, 414, 40, -1, -1, {177, 0, 60, 40}, "as tall as the canvas: scaled, not kept"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceOnCanvas(c.iw, c.ih, c.width, c.height, c.fit, c.noEnlarge), c.expected)
            << c.why;
}
