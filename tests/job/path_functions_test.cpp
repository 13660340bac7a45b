/*
 * Tests the path helpers. GetPath keeps the text after the last separator, GetFileName keeps the
 * text before the last dot, EnsureBackslash appends "/" unless one ends the text, and
 * GetProgarmPath turns only "39" into the home's Pictures folder.
 */
#include "job/path_functions.h"

#include <gtest/gtest.h>

#include "tests/support/fresh_home.h"

TEST(PathFunctions, SplitNamesAtTheLastSeparatorAndDot) {
    EXPECT_EQ(GetPath("/d/photos/sea.jpg"), QString("sea.jpg"));
    EXPECT_EQ(GetPath("sea.jpg"), QString("sea.jpg"));
    EXPECT_EQ(GetPath("/d/photos/"), QString(""));
    EXPECT_EQ(GetFileName("sea.view.jpg"), QString("sea.view"));
    // The only dot is the first character, so nothing comes before it.
    EXPECT_EQ(GetFileName(".hidden"), QString(""));
    // A name without a dot is its own base name.
    EXPECT_EQ(GetFileName("photo"), QString("photo"));
}

TEST(PathFunctions, EnsureBackslashAddsOneSeparator) {
    EXPECT_EQ(EnsureBackslash("/home/me/Pictures"), QString("/home/me/Pictures/"));
    EXPECT_EQ(EnsureBackslash("/home/me/Pictures/"), QString("/home/me/Pictures/"));
    EXPECT_EQ(EnsureBackslash(""), QString("/"));
}

TEST(PathFunctions, FolderNumber39IsThePicturesFolder) {
    EXPECT_EQ(GetProgarmPath(nullptr, "39"), testing_support::InHome("Pictures"));
    EXPECT_EQ(GetProgarmPath(nullptr, "1234"), QString());
    EXPECT_EQ(GetProgarmPath(nullptr, "pictures"), QString());
}
