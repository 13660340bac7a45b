// The batch: what is refused before the work, the order of the report.

#include "cli/batch.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <condition_variable>
#include <mutex>

#include "imaging/save_report.h"
#include "tests/support/fixtures.h"

using testing_support::WriteBytes;

namespace {

// Empty source, jpg, 240x320, quality 90 and the output folder, so every output is
// folder/base_240x320.jpg.
WallpaperRequest Options(const QString& folder = "/out") {
    return {{}, "jpg", "240x320", "90", folder};
}

}  // namespace

TEST(Batch, ALaterFileMakingAnEarlierOnesNameIsRefused) {
    struct Case {
        QStringList files;
        QStringList refusedBefore;  // refusals made before, one per file
        QList<int> refused;         // the files refused afterwards
        const char* why;
    };
    const Case cases[] = {
        {{"a.jpg", "b.jpg"}, {"", ""}, {}, "different names"},
        {{"a.jpg", "a.png"}, {"", ""}, {1}, "the extension is not part of the name"},
        {{"/x/a.jpg", "/y/a.jpg"}, {"", ""}, {1}, "the folder is not part of it either"},
        {{"a.jpg", "a.jpg", "a.png"}, {"", "", ""}, {1, 2}, "one file given twice"},
        {{"a.jpg", "a.png"}, {"not a file", ""}, {0}, "a refused file claims no name"},
        {{"a.jpg", "A.jpg"}, {"", ""}, {}, "names differ in case here"},
    };
    for (const Case& c : cases) {
        // One refusal text per file, empty when the file may run. Files refused beforehand stay
        // refused and claim no name. The base name is compared case-sensitively, so a.jpg and
        // A.jpg pass.
        const QStringList refusals = RefuseRepeatedOutputs(c.files, Options(), c.refusedBefore);
        for (int i = 0; i < c.files.size(); ++i)
            EXPECT_EQ(!refusals[i].isEmpty(), c.refused.contains(i)) << c.why << ", file " << i;
    }
    const QStringList refusals =
        RefuseRepeatedOutputs({"/x/a.jpg", "/y/a.png"}, Options(), {"", ""});
    // The refusal names the output it would replace and the earlier source that made it.
    EXPECT_EQ(
        refusals[1],
        QString("would replace /out/a_240x320.jpg, made from /x/a.jpg earlier in this batch"));
}

TEST(Batch, TheSameFolderSpelledTwoWaysIsTheSameName) {
    // The output folder is one for the batch, but the comparison must not
    // rest on that: a relative and an absolute spelling name the same file.
    const QString here = QDir::currentPath();
    const QStringList refusals =
        RefuseRepeatedOutputs({"a.jpg", "a.png"}, Options(here + "/./out/../out"), {"", ""});
    EXPECT_FALSE(refusals[1].isEmpty());
}

TEST(Batch, ResultsAreReportedInTheOrderOfTheFiles) {
    // The first file finishes last: it waits until all the others are made.
    const QStringList files = {"slow.jpg", "b.jpg", "c.jpg", "refused.jpg", "e.jpg"};
    const QStringList refusals = {"", "", "", "would replace it", ""};
    std::mutex lock;
    std::condition_variable othersDone;
    int made = 0;
    const WallpaperMaker make = [&](const WallpaperRequest& one, imaging::SaveFeedback& feedback) {
        std::unique_lock guard(lock);
        if (one.sourcePath == "slow.jpg") {
            // Waits for exactly three other makes (b, c, e), so the refused file must never reach
            // the maker.
            othersDone.wait(guard, [&] { return made == 3; });
        } else {
            ++made;
            othersDone.notify_all();
        }
        WallpaperResult result;
        result.outputPath = one.sourcePath + ".out";
        result.written = one.sourcePath != "c.jpg";
        // The failure goes through the feedback; the report then shows kPermissionDenied as "error
        // 70, permission denied" ahead of the message.
        if (!result.written)
            feedback.SaveFailed(modSavePic::kPermissionDenied, "/out/c.jpg: Permission denied");
        return result;
    };
    QStringList reported;
    QStringList errors;
    BatchReport report;
    report.finished = [&](const QString& file, const WallpaperResult& result) {
        reported << file;
        errors << result.error;
    };
    const int failed = RunBatch(files, refusals, Options(), 4, make, report);
    // Two failures: c.jpg's failed save and the file refused beforehand, whose refusal becomes its
    // error.
    EXPECT_EQ(failed, 2);
    // Reported in the order of the files even though slow.jpg finishes last.
    EXPECT_EQ(reported, files);
    EXPECT_EQ(errors, QStringList({"", "",
                                   "cannot save (error 70, permission denied): /out/c.jpg: "
                                   "Permission denied",
                                   "would replace it", ""}));
}

TEST(Batch, LargestFilesStartFirst) {
    struct Case {
        std::vector<qint64> sizes;
        std::vector<int> order;
        const char* why;
    };
    const Case cases[] = {
        {{10, 30, 20}, {1, 2, 0}, "by size, largest first"},
        {{5, 9, 5, 9}, {1, 3, 0, 2}, "ties keep the order given"},
        {{}, {}, "no files"},
    };
    // LargestFirst gives the indices by descending size, and ties keep their given order.
    for (const Case& c : cases)
        EXPECT_EQ(LargestFirst(c.sizes), c.order) << c.why;

    // One worker: the files are made largest first, refused ones count as empty.
    const QStringList files = {WriteBytes(QByteArray(100, 'a'), "small.jpg"),
                               WriteBytes(QByteArray(3000, 'a'), "large.jpg"),
                               WriteBytes(QByteArray(9000, 'a'), "refused.jpg"),
                               WriteBytes(QByteArray(700, 'a'), "middle.jpg")};
    QStringList made;
    const WallpaperMaker make = [&](const WallpaperRequest& one, imaging::SaveFeedback&) {
        made << QFileInfo(one.sourcePath).fileName();
        return WallpaperResult{};
    };
    BatchReport report;
    report.finished = [](const QString&, const WallpaperResult&) {};
    (void)RunBatch(files, {"", "", "refused", ""}, Options(), 1, make, report);
    EXPECT_EQ(made, QStringList({"large.jpg", "middle.jpg", "small.jpg"}));
}
