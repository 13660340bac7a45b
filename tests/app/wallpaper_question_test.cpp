// The question after a create or a drop, for every way a run can end.

#include <gtest/gtest.h>

#include "app/wallpaper_question.h"
#include "tests/support/qt_printers.h"

namespace {

using toolkit::MessageBoxButtons;
using toolkit::MessageBoxIcon;

// Any folder text will do; QuestionFor puts it into the text unchanged.
const QString kFolder = QStringLiteral("/home/u/Pictures/");

TEST(WallpaperQuestionTest, EverythingMadeAsksInTheProductsWords) {
    // RunOutcome is {wallpapers saved, failed source paths, whether the folder holds files}; here
    // two were saved and none failed.
    const WallpaperQuestion q = QuestionFor({2, {}, true}, kFolder);
    EXPECT_EQ(q.text,
              QStringLiteral("文件已经被保存到: \r\n/home/u/Pictures/\r\n是否打开文件保存目录？"));
    EXPECT_EQ(q.buttons, MessageBoxButtons::OkCancel);
    EXPECT_EQ(q.icon, MessageBoxIcon::Question);
    EXPECT_EQ(q.defaultButton, 1) << "Cancel is the default";
    EXPECT_TRUE(q.offersFolder);
}

TEST(WallpaperQuestionTest, SomeFailedCountsTheSavedAndNamesTheFailed) {
    const WallpaperQuestion q =
        QuestionFor({1, {QStringLiteral("/a/bad.jpg"), QStringLiteral("/b/x.png")}, true}, kFolder);
    EXPECT_TRUE(
        q.text.startsWith(QStringLiteral("1 个墙纸文件已经被保存到: \r\n/home/u/Pictures/")));
    // Failed files are listed by file name only, each on its own line indented by two spaces.
    EXPECT_TRUE(q.text.contains(QStringLiteral("\r\n  bad.jpg\r\n  x.png\r\n")));
    EXPECT_TRUE(q.text.endsWith(QStringLiteral("是否打开文件保存目录？")));
    EXPECT_TRUE(q.offersFolder);
}

TEST(WallpaperQuestionTest, NothingMadeNeverClaimsASave) {
    struct Row {
        const char* why;
        RunOutcome outcome;
        bool offersFolder;
    };
    const Row rows[] = {
        {"failed, folder holds earlier wallpapers: offered",
         {0, {QStringLiteral("/a/bad.jpg")}, true},
         true},
        {"failed, folder empty: only told", {0, {QStringLiteral("/a/bad.jpg")}, false}, false},
        {"nothing qualified, folder empty: only told", {0, {}, false}, false},
        {"nothing qualified, folder holds files: offered", {0, {}, true}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        const WallpaperQuestion q = QuestionFor(row.outcome, kFolder);
        EXPECT_FALSE(q.text.contains(QStringLiteral("已经被保存到")));
        EXPECT_EQ(q.offersFolder, row.offersFolder);
        // The buttons follow offersFolder: OkCancel only when the folder is offered, a lone Ok
        // otherwise.
        EXPECT_EQ(q.buttons,
                  row.offersFolder ? MessageBoxButtons::OkCancel : MessageBoxButtons::Ok);
        EXPECT_EQ(q.text.contains(QStringLiteral("bad.jpg")), !row.outcome.failed.isEmpty());
    }
}

TEST(WallpaperQuestionTest, ManyFailuresNameTheFirstFewAndCountTheRest) {
    RunOutcome outcome{0, {}, false};
    // kNamedFailures + 3 failures: f0 .. f(kNamedFailures-1) are named and the remaining 3 are
    // only counted.
    for (int i = 0; i < kNamedFailures + 3; ++i)
        outcome.failed << QStringLiteral("/p/f%1.jpg").arg(i);
    const QString text = QuestionFor(outcome, kFolder).text;
    EXPECT_TRUE(text.contains(QStringLiteral("f%1.jpg").arg(kNamedFailures - 1)));
    EXPECT_FALSE(text.contains(QStringLiteral("f%1.jpg").arg(kNamedFailures)));
    EXPECT_TRUE(text.contains(QStringLiteral("另外 3 个文件")));
}

}  // namespace
