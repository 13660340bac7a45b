#include "job/path_functions.h"

#include <gtest/gtest.h>

#include "job/job_texts.h"
#include "tests/support/fresh_home.h"

TEST(PathFunctions, SplitNamesAtTheLastSeparatorAndDot) {
    EXPECT_EQ(GetPath("/d/photos/sea.jpg"), QString("sea.jpg"));
    EXPECT_EQ(GetPath("sea.jpg"), QString("sea.jpg"));
    EXPECT_EQ(GetPath("/d/photos/"), QString(""));
    EXPECT_EQ(GetFileName("sea.view.jpg"), QString("sea.view"));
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

TEST(JobTexts, OutputPathJoinsFolderBaseSizeAndFormat) {
    EXPECT_EQ(OutputPathFor("/d/photos/sea.view.jpg", "/out", "240x320", "png"),
              QString("/out/sea.view_240x320.png"));
    EXPECT_EQ(OutputPathFor("/d/photo", "/out/", "75x75", "jpg"), QString("/out/photo_75x75.jpg"));
}

TEST(JobTexts, SizeTextIsWidthXHeight) {
    struct Case {
        const char* text;
        std::optional<OutputSize> size;
    };
    const Case cases[] = {
        {"240x320", OutputSize{240, 320}},
        {"1920x1080", OutputSize{1920, 1080}},
        {"240x320x7", OutputSize{240, 320}},    // pieces after the second are ignored
        {" 240 x 320 ", OutputSize{240, 320}},  // blanks around numbers are fine
        {"240.5x320", OutputSize{240, 320}},    // fractions round half to even
        {"241.5x320", OutputSize{242, 320}},
        {"240", std::nullopt},
        {"x320", std::nullopt},
        {"240xabc", std::nullopt},
        {"240X320", std::nullopt},  // the x is lower case
        {"0x320", std::nullopt},
        {"-240x320", std::nullopt},
        {"70000x10", std::nullopt},
        {"infx10", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseSizeText(c.text), c.size) << c.text;
}

TEST(JobTexts, QualityTextIsAByte) {
    EXPECT_EQ(ParseQualityText("95"), 95);
    EXPECT_EQ(ParseQualityText("95.5"), 96);
    EXPECT_EQ(ParseQualityText("94.5"), 94);
    EXPECT_EQ(ParseQualityText("255"), 255);
    EXPECT_EQ(ParseQualityText("256"), std::nullopt);
    EXPECT_EQ(ParseQualityText("-1"), std::nullopt);
    EXPECT_EQ(ParseQualityText(""), std::nullopt);
    EXPECT_EQ(ParseQualityText("high"), std::nullopt);
}
