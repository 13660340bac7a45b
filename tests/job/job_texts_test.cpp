// The option texts: size, quality, the output name and where it may go.

#include "job/job_texts.h"

#include <gtest/gtest.h>

#include <QDir>

// Only the last extension is cut, so "sea.view.jpg" keeps "sea.view". The folder gets exactly one
// separator whether or not it already ends in one.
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
    // A side must be a positive, finite number, so "0", "-240" and "inf" are refused. 70000 is
    // refused while 65500 still parses in the problem test below, so the upper limit on a side
    // lies between them.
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

// Quality is a number up to 255 and rounds halves to even: 95.5 gives 96 and 94.5 gives 94.
// Negative numbers, empty text and words are refused.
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

// SizeTextProblem returns empty text for a usable size and a message otherwise. The pixel limit
// applies to the product: 20000 × 15000 = 300,000,000 passes and 20000 × 15001 = 300,020,000
// fails.
TEST(JobTexts, SizeTextsThatCannotMakeAWallpaperSayWhy) {
    struct Case {
        QString text;
        const char* says;  // empty: usable
        const char* why;
    };
    const Case cases[] = {
        {"240x320", "", "a plain size"},
        {"240x320x7", "", "later pieces stay ignored"},
        {"20000x15000", "", "exactly 300 megapixels"},
        {"20000x15001", "300 megapixels", "one row above the limit"},
        {"65500x65500", "300 megapixels", "both sides at their maximum"},
        {"240x320x/../../escaped", "would put \"/\" into the file name", "a path in the name"},
        {"/240x320", "would put \"/\" into the file name", "even where it does not parse"},
        {QString("240x320x") + QChar(0), "NUL", "a NUL would cut the name short"},
        {"240", "WIDTHxHEIGHT", "no height"},
    };
    for (const Case& c : cases) {
        const QString problem = SizeTextProblem(c.text);
        // An empty expected fragment means no problem is wanted, and a zero first character is how
        // such cases are told apart from the others.
        if (*c.says == 0)
            EXPECT_TRUE(problem.isEmpty()) << c.why << ": " << qPrintable(problem);
        else
            EXPECT_TRUE(problem.contains(c.says)) << c.why << ": " << qPrintable(problem);
    }
    // The message quotes the label and then the text, as in format "jpg/../x".
    EXPECT_TRUE(NameTextProblem("format", "jpg").isEmpty());
    EXPECT_TRUE(NameTextProblem("format", "jpg/../x").contains("format \"jpg/../x\""));
}

// After both sides are normalised, the path's parent must be the folder itself. A subfolder, a
// ".." climb or a path with no file name at its end all count as outside.
TEST(JobTexts, AnOutputPathMustLieRightInsideItsFolder) {
    struct Case {
        const char* path;
        const char* folder;
        bool inside;
        const char* why;
    };
    const Case cases[] = {
        {"/out/a_240x320.jpg", "/out", true, "the usual name"},
        {"/out/a_240x320.jpg", "/out/", true, "the folder with its separator"},
        {"/out/./a_240x320.jpg", "/out//", true, "spelled differently, the same folder"},
        {"/a_240x320.jpg", "/", true, "the root folder"},
        {"/out/a_240x320x/../../escaped.jpg", "/out", false, "climbs out"},
        {"/out/sub/a.jpg", "/out", false, "a folder below"},
        {"/out/..", "/out", false, "no file name"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsRightInside(c.path, c.folder), c.inside) << c.why;
    EXPECT_EQ(ComparablePath("/o/./a.jpg"), ComparablePath("/o//a.jpg"));
    // ComparablePath drops "." and doubled separators, and makes a relative path absolute against
    // the current folder.
    EXPECT_EQ(ComparablePath("a.jpg"), QDir::currentPath() + "/a.jpg");
}
