#include "toolkit/round_half_even.h"

#include <gtest/gtest.h>

#include "toolkit/picture.h"

using toolkit::RoundHalfEven;

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double in;
        double out;
    };
    const Case cases[] = {
        {10.5, 10}, {11.5, 12}, {0.5, 0},   {1.5, 2},      {-0.5, -0},    {-1.5, -2},
        {-2.5, -2}, {37.5, 38}, {156.5, 156}, {2.4999, 2}, {2.5001, 3}, {-2.6, -3},
    };
    for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << "for " << c.in;
}

TEST(Picture, HoldsOneOpaqueImageAndItsKind) {
    QImage argb(3, 2, QImage::Format_ARGB32);
    argb.fill(qRgba(10, 20, 30, 40));
    const toolkit::Picture picture(argb, toolkit::Picture::Kind::Icon);
    // A picture is an opaque bitmap whatever it was made from.
    EXPECT_EQ(picture.image().format(), QImage::Format_RGB32);
    EXPECT_EQ(picture.width(), 3);
    EXPECT_EQ(picture.height(), 2);
    EXPECT_EQ(picture.kind(), toolkit::Picture::Kind::Icon);
    // An empty picture has no kind, whatever it was declared as.
    EXPECT_EQ(toolkit::Picture(QImage()).kind(), toolkit::Picture::Kind::None);
    EXPECT_TRUE(toolkit::Picture().isNull());
}
