// The direct JPEG path on its own, without the job's earlier checks.

#include "job/direct_jpeg_job.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDir>
#include <QFileInfo>

#include "tests/support/fixtures.h"
#include "tests/support/fresh_home.h"

using namespace testing_support;

namespace {

CheckedJob Checked(const WallpaperRequest& request) {
    imaging::CollectingFeedback feedback;
    const auto checked = CheckRequest(request, feedback);
    EXPECT_TRUE(std::holds_alternative<CheckedJob>(checked));
    return std::get<CheckedJob>(checked);
}

QByteArray FailingEncoder(const imaging::RgbImage&, int) {
    return {};
}

}  // namespace

TEST(DirectJpeg, AnEncoderFailureIsASaveFailureAndWritesNothing) {
    const QString source = WritePicture(ColumnCoded(100, 80), "a.jpg");
    QDir().mkpath(InHome("out"));
    const WallpaperRequest request{source, "jpg", "30x40", "90", InHome("out")};
    imaging::CollectingFeedback feedback;
    const auto result = TryDirectPath(request, Checked(request), feedback, FailingEncoder);
    ASSERT_TRUE(result.has_value()) << "the direct path takes this picture";
    EXPECT_FALSE(result->written);
    EXPECT_FALSE(result->error.isEmpty());
    EXPECT_TRUE(feedback.failed()) << "reported like any other save failure";
    EXPECT_EQ(feedback.number(), 75);
    EXPECT_FALSE(QFileInfo::exists(InHome("out/a_30x40.jpg")));
}

TEST(DirectJpeg, ReadsNothingButRegularFiles) {
    // What the job's check let through (or what took a file's place after
    // it): the reader itself refuses it, without blocking or reading on.
    const QString fifo = InHome("pipe.jpg");  // nobody ever writes into it
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& source : {fifo, QString("/dev/zero")}) {
        const WallpaperRequest request{source, "jpg", "30x40", "90", InHome("out")};
        imaging::CollectingFeedback feedback;
        const auto result = TryDirectPath(request, Checked(request), feedback);
        ASSERT_TRUE(result.has_value()) << qPrintable(source);
        EXPECT_FALSE(result->written);
        EXPECT_EQ(result->error, QString("not a file")) << qPrintable(source);
    }
}
