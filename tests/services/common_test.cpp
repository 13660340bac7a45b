/*
 * Tests two helpers. PathPart's result for each separator and path is pinned down case by case,
 * including empty text and text without the separator. FileExists counts only visible regular
 * files and treats the name as a wildcard pattern matched like a directory listing.
 */
#include "services/modCommon.h"

#include <gtest/gtest.h>

#include <QDir>

#include "tests/support/fixtures.h"
#include "tests/support/fresh_home.h"

using modCommon::FileExists;
using modCommon::PathPart;
using testing_support::InHome;
using testing_support::WriteBytes;

TEST(PathPart, SplitsAtTheLastSeparator) {
    struct Case {
        const char* text;
        const char* separator;
        const char* expected;
        const char* why;
    };
    const Case cases[] = {
        {"/pics/sea.view.jpg", ".", "sea.view", "the name without its extension"},
        {"/pics/sea.view.jpg", "/", "/pics", "the folder, without its separator"},
        {"/pics/readme", ".", "/pics/readme", "no dot: the whole text"},
        {"readme.txt", "/", "readme.txt", "no separator: the whole text"},
        {"/a.b/file", ".", "b/file", "the dot is in a folder name: the text after it"},
        {"", "/", "", "an empty path stays empty"},
        {"/sea.jpg", "/", "", "a file at the root has an empty folder part"},
        {"sea.jpg", ".", "sea", "a bare name loses its extension"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PathPart(c.text, c.separator), QString(c.expected)) << c.why;
}

TEST(FileExists, OnlyVisiblePlainFilesCount) {
    const QString file = WriteBytes("x", "sea.jpg");
    WriteBytes("x", ".hidden.jpg");
    QDir().mkpath(InHome("folder.jpg"));
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(InHome(".hidden.jpg")));
    EXPECT_FALSE(FileExists(InHome("folder.jpg")));
    EXPECT_FALSE(FileExists(InHome("missing.jpg")));
    EXPECT_FALSE(FileExists(InHome("no/such/folder/sea.jpg")));
    EXPECT_FALSE(FileExists(""));
}

TEST(FileExists, WildcardsMatchLikeAListing) {
    WriteBytes("x", "sea.jpg");
    WriteBytes("x", ".only-hidden.png");
    WriteBytes("x", "photo[1].gif");
    QDir().mkpath(InHome("dir.tif"));
    EXPECT_TRUE(FileExists(InHome("*.jpg")));
    EXPECT_TRUE(FileExists(InHome("s?a.*")));
    EXPECT_FALSE(FileExists(InHome("*.png"))) << "hidden files are not listed";
    EXPECT_FALSE(FileExists(InHome("*.tif"))) << "folders are not files";
    // If brackets formed a character set, the pattern would match only photo1.gif, which is
    // absent, so this match shows they stand for themselves.
    EXPECT_TRUE(FileExists(InHome("photo[1].g?f"))) << "brackets are plain characters";
    // The brackets in the file's name must be matched too; a pattern that leaves them out finds
    // nothing.
    EXPECT_FALSE(FileExists(InHome("photo1.g?f")));
}
