/*
 * Tests BrowseForFolder in two ways. The first two tests use a scripted dialog driver that records
 * each folder request and replays queued answers. The third runs against the real Qt folder
 * dialog, which a timer inspects and then accepts. A start folder that exists is passed on to the
 * dialog, a missing one is passed as an empty string, and a request with no queued answer counts
 * as a cancel and returns an empty string.
 */
#include "services/modBrowseDirectorys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTimer>

#include "tests/support/fresh_home.h"
#include "toolkit/dialogs.h"

using modBrowseDirectorys::BrowseForFolder;
using testing_support::InHome;

TEST(BrowseForFolder, StartsAtAnExistingFolderAndReturnsThePick) {
    toolkit::ScriptedDialogDriver driver;
    const toolkit::ScopedDialogDriver installed(driver);
    QDir().mkpath(InHome("pics"));
    // Queue one accepted answer whose pick is the folder just created; the driver hands it to the
    // next folder dialog.
    driver.folderAnswers.push_back({true, InHome("pics")});
    EXPECT_EQ(BrowseForFolder(nullptr, "Choose the folder", InHome("pics")), InHome("pics"));
    ASSERT_EQ(driver.folderDialogs.size(), 1);
    EXPECT_EQ(driver.folderDialogs[0].title, QString("Choose the folder"));
    EXPECT_EQ(driver.folderDialogs[0].startFolder, InHome("pics"));
}

TEST(BrowseForFolder, MissingStartFolderOpensAtTheDefaultAndCancelGivesNothing) {
    toolkit::ScriptedDialogDriver driver;
    const toolkit::ScopedDialogDriver installed(driver);
    EXPECT_EQ(BrowseForFolder(nullptr, "t", InHome("gone")), QString());  // no answer: cancelled
    ASSERT_EQ(driver.folderDialogs.size(), 1);
    // InHome("gone") is never created, so the start folder is dropped rather than passed to the
    // dialog.
    EXPECT_EQ(driver.folderDialogs[0].startFolder, QString());
}

TEST(BrowseForFolder, TheRealDialogOpensAtTheStartFolder) {
    QDir().mkpath(InHome("start"));
    QString shownAt;
    // Watchdog: look at the open dialog, then accept it as it stands.
    QTimer::singleShot(200, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            shownAt = dialog->directory().absolutePath();
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        } else if (QWidget* other = QApplication::activeModalWidget()) {
            other->close();
        }
    });
    // This call blocks in the modal dialog until the timer's queued accept runs; the accept must
    // be queued so that it runs inside the dialog's own event loop.
    const QString picked = BrowseForFolder(nullptr, "Choose", InHome("start"));
    EXPECT_EQ(shownAt, InHome("start"));
    EXPECT_FALSE(picked.isEmpty());
}
