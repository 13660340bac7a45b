// The order of the job's steps, with a stand-in for the general path.

#include "job/make_wallpaper.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDir>
#include <QFileInfo>
#include <functional>
#include <new>

#include "tests/support/fixtures.h"
#include "tests/support/fresh_home.h"

using namespace testing_support;

namespace {

// Records what it is asked; does what `act` says (nothing by default).
class FakeGeneralPath : public GeneralPath {
  public:
    // Its result carries the job's output path and a fixed error text, so a test can tell that
    // this path made it and can compare the paths.
    WallpaperResult Make(const WallpaperRequest& request, const CheckedJob& job,
                         imaging::SaveFeedback&) override {
        asked.push_back({request.sourcePath, job});
        if (act)
            act();
        WallpaperResult result;
        result.outputPath = job.outputPath;
        result.error = "made by the general path";
        return result;
    }
    struct Call {
        QString source;
        CheckedJob job;
    };
    std::vector<Call> asked;
    std::function<void()> act;
};

// Counts save reports: each ShowError call adds one.
class CountingFeedback : public imaging::SaveFeedback {
  public:
    void ShowError(const QString&, const QString&) override { ++reports; }
    int reports = 0;
};

}  // namespace

TEST(MakeWallpaper, TakesTheDirectPathFirstAndTheGeneralOneWithTheCheckedJob) {
    const QString jpeg = WritePicture(ColumnCoded(100, 80), "a.jpg");
    const QString png = WritePicture(ColumnCoded(100, 80), "b.png");
    const QString tiff = WritePicture(ColumnCoded(100, 80), "c.tif");
    struct Case {
        QString source;
        const char* format;
        bool general;
        const char* why;
    };
    const Case cases[] = {
        {jpeg, "jpg", false, "JPEG to JPEG is made directly"},
        {png, "jpg", false, "PNG to JPEG is made directly too"},
        {tiff, "jpg", true, "a TIFF source (no direct decoder) goes to the general path"},
        {jpeg, "png", true, "PNG output goes to the general path"},
    };
    // A fresh fake and a fresh counter for each case keep calls and reports from carrying over
    // between cases.
    for (const Case& c : cases) {
        FakeGeneralPath general;
        CountingFeedback feedback;
        const auto result =
            MakeWallpaper({c.source, c.format, "30x40", "90", InHome("out")}, general, feedback);
        // The fake is asked either once or never. The direct path either writes the file itself or
        // hands the whole job over, without also calling the general path.
        ASSERT_EQ(general.asked.size(), c.general ? 1u : 0u) << c.why;
        if (c.general) {
            const CheckedJob& job = general.asked[0].job;
            EXPECT_EQ(job.size, (OutputSize{30, 40})) << c.why;
            EXPECT_EQ(job.extension, QString(".") + c.format) << c.why;
            // The quality text "90" reaches the checked job only for jpg output; for other formats
            // the job carries 80 instead.
            EXPECT_EQ(job.quality, c.format == QString("jpg") ? 90 : 80) << c.why;
            // The result's path is the one the fake echoed back from the job it was given.
            EXPECT_EQ(job.outputPath, result.outputPath) << c.why;
            EXPECT_EQ(result.error, QString("made by the general path")) << c.why;
        } else {
            EXPECT_TRUE(result.written) << c.why << ": " << qPrintable(result.error);
        }
        EXPECT_EQ(feedback.reports, 0) << c.why;
    }
}

TEST(MakeWallpaper, WhatFailsBeforeThePicturesNeverReachesAPath) {
    const QString png = WritePicture(ColumnCoded(100, 80), "b.png");
    const QString fifo = InHome("pipe.png");
    // mkfifo makes a named pipe that has no writer, so opening it for reading would wait for a
    // writer that never comes.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct Case {
        WallpaperRequest request;
        int reports;  // save reports shown: the request is checked once
        const char* why;
    };
    const Case cases[] = {
        {{png, "png", "30", "90", InHome("out")}, 0, "a size without height"},
        {{png, "JPG", "30x40", "90", InHome("out")}, 1, "an unknown format: one save report"},
        {{png, "jpg", "30x40", "high", InHome("out")}, 0, "a quality that is no number"},
        {{fifo, "png", "30x40", "90", InHome("out")}, 0, "a FIFO is not a file"},
        {{InHome("none.png"), "png", "30x40", "90", InHome("out")}, 0, "no such file"},
    };
    for (const Case& c : cases) {
        FakeGeneralPath general;
        CountingFeedback feedback;
        const auto result = MakeWallpaper(c.request, general, feedback);
        EXPECT_FALSE(result.written) << c.why;
        EXPECT_FALSE(result.error.isEmpty()) << c.why;
        // Every one of these refusals happens before a path is chosen, so the fake is never asked.
        EXPECT_TRUE(general.asked.empty()) << c.why;
        EXPECT_EQ(feedback.reports, c.reports) << c.why;
    }
}

// The fake's act throws from inside the general path, and MakeWallpaper must catch the exception
// and turn it into the result's error.
TEST(MakeWallpaper, AnyFailureOfOnePictureBecomesItsErrorAndNothingIsThrown) {
    const QString png = WritePicture(ColumnCoded(100, 80), "b.png");
    struct Case {
        std::function<void()> act;
        QString error;
        const char* why;
    };
    // A bad_alloc becomes kNotEnoughMemory. Any other exception becomes a fixed sentence with its
    // what() text in parentheses.
    const Case cases[] = {
        {[] { throw std::bad_alloc(); }, kNotEnoughMemory, "an allocation that failed"},
        {[] { throw std::runtime_error("out of memory"); },
         "the wallpaper could not be made (out of memory)", "any other exception"},
    };
    for (const Case& c : cases) {
        FakeGeneralPath general;
        general.act = c.act;
        CountingFeedback feedback;
        WallpaperResult result;
        // The assignment sits inside EXPECT_NO_THROW, so a thrown exception fails this case
        // instead of ending the whole test.
        EXPECT_NO_THROW(
            result = MakeWallpaper({png, "png", "30x40", "90", InHome("out")}, general, feedback))
            << c.why;
        EXPECT_FALSE(result.written) << c.why;
        EXPECT_EQ(result.error, c.error) << c.why;
        // Even a failed result keeps the output path it would have written, built from the folder,
        // the base name, the size text and the extension.
        EXPECT_EQ(result.outputPath, InHome("out/b_30x40.png")) << c.why;
    }
}
