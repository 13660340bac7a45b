/*
 * Checks that ProgressLine fills a bar of the given width in proportion to done over total.
 */
#include "cli/progress_bar.h"

#include <gtest/gtest.h>

TEST(ProgressLine, FillsInProportion) {
    EXPECT_EQ(ProgressLine(0, 4, 8), QString("[........] 0/4"));
    EXPECT_EQ(ProgressLine(1, 4, 8), QString("[##......] 1/4"));
    // 3 of 12 fills 8 * 3 / 12 = 2 cells, and the 3 is padded to the two digits of 12.
    EXPECT_EQ(ProgressLine(3, 12, 8), QString("[##......]  3/12"));
    EXPECT_EQ(ProgressLine(4, 4, 8), QString("[########] 4/4"));
}
