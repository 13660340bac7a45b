// GCommonDialog's open and save dialogs and its notification dispatch,
// through the scripted dialog driver.

#include <gtest/gtest.h>

#include <QVariant>
#include <stdexcept>

#include "services/GCommonDialog.h"
#include "toolkit/dialogs.h"

namespace {

// N is the NUL character that separates filter fields in the request text.
const QChar N(u'\0');
// The filter is in bar form: a description, a bar, then the patterns separated by semicolons.
const QString kImageFilter =
    QStringLiteral("图像文件|*.jpg;*.jpeg;*.gif;*.bmp;*.wmf;*.emf;*.png;*.dib");

// Builds an accepted response for a single file, with the given filter index and the flags the
// dialog returns.
toolkit::FileDialogResponse Chosen(const QString& path, int filterIndex = 1,
                                   std::uint32_t flags = 0) {
    toolkit::FileDialogResponse response;
    response.accepted = true;
    response.fileName = path;
    response.fileNames = {path};
    response.filterIndex = filterIndex;
    response.flags = flags;
    return response;
}

class CommonDialogFile : public testing::Test {
  protected:
    toolkit::ScriptedDialogDriver driver;
    toolkit::ScopedDialogDriver installed{driver};
    GCommonDialog dialog;
};

// The main window's call: every argument as it passes them.
TEST_F(CommonDialogFile, MainWindowOpenRequestAndConfirmedResult) {
    driver.fileAnswers.push_back(Chosen("/home/u/pics/sea.jpg", 1, 0x1000));
    QString filename, title;
    VbBoolean readOnly = kVbFalse;
    QString filter = kImageFilter;
    std::int32_t filterIndex = 1, flags = 0;
    // The arguments include owner handle 4711 and a dialog title. The trailing kVbFalse and
    // nullptr leave the dialog without a hook, so r.notify stays empty.
    const VbBoolean ok = dialog.VBGetOpenFileName(
        filename, title, kVbTrue, kVbFalse, readOnly, kVbFalse, filter, filterIndex, "",
        QStringLiteral("打开文件"), "jpg", 4711, flags, kVbFalse, nullptr);

    ASSERT_EQ(driver.fileDialogs.size(), 1);
    const toolkit::FileDialogRequest& r = driver.fileDialogs[0];
    EXPECT_EQ(r.kind, toolkit::FileDialogKind::Open);
    EXPECT_EQ(r.ownerHandle, 4711);
    EXPECT_EQ(r.owner, nullptr);  // no window has that handle
    // The caller passed flags 0, yet the request carries 0x1000, the file-must-exist bit that
    // matches r.fileMustExist.
    EXPECT_EQ(r.flags, 0x1000u);
    // Each bar becomes a NUL. The text ends with two NULs: one closes the last pattern and one
    // closes the list.
    EXPECT_EQ(r.filterText,
              "图像文件" + QString(N) + "*.jpg;*.jpeg;*.gif;*.bmp;*.wmf;*.emf;*.png;*.dib" + N + N);
    ASSERT_EQ(r.filters.size(), 1);
    EXPECT_EQ(r.filters[0].description, "图像文件");
    EXPECT_EQ(r.filterIndex, 1);
    // Both buffers are 260 characters long; the overlong-name tests below check against this
    // limit.
    EXPECT_EQ(r.maxFile, 260);
    EXPECT_EQ(r.maxFileTitle, 260);
    EXPECT_EQ(r.title, "打开文件");
    EXPECT_EQ(r.defaultSuffix, "jpg");
    EXPECT_TRUE(r.initialDir.isEmpty());
    EXPECT_TRUE(r.fileMustExist);
    EXPECT_FALSE(r.multiSelect);
    EXPECT_FALSE(r.notify);  // no hook

    EXPECT_EQ(ok, kVbTrue);
    EXPECT_EQ(filename, "/home/u/pics/sea.jpg");
    // The title is the last part of the chosen path.
    EXPECT_EQ(title, "sea.jpg");
    EXPECT_EQ(flags, 0x1000);
    EXPECT_EQ(filterIndex, 1);
    // On return the filter holds only the chosen description and pattern joined by a NUL, with no
    // trailing NULs.
    EXPECT_EQ(filter, "图像文件" + QString(N) + "*.jpg;*.jpeg;*.gif;*.bmp;*.wmf;*.emf;*.png;*.dib");
    EXPECT_EQ(readOnly, kVbFalse);
    EXPECT_EQ(dialog.APIReturn(), 1);
    EXPECT_EQ(dialog.ExtendedError(), 0);
}

TEST_F(CommonDialogFile, DefaultsAndTheChosenFilterPair) {
    driver.fileAnswers.push_back(Chosen("/tmp/a.txt", 1));
    QString filename = "start.txt";
    QString filter = dialog_filters::kDefaultFilter;
    std::int32_t index = 1;
    EXPECT_EQ(dialog.VBGetOpenFileName(filename, QString(), kVbTrue, kVbFalse, kVbFalse, kVbFalse,
                                       filter, index),
              kVbTrue);
    // This is the default filter's only pair; note that its pattern keeps a leading space.
    EXPECT_EQ(filter, "All (*.*)" + QString(N) + " *.*");

    // Everything left out: the default filter, index 1, no owner.
    QString second;
    dialog.VBGetOpenFileName(second);
    const toolkit::FileDialogRequest& r = driver.fileDialogs[1];
    EXPECT_EQ(r.filterText, "All (*.*)" + QString(N) + " *.*" + N + N);
    EXPECT_EQ(r.filterIndex, 1);
    EXPECT_EQ(r.ownerHandle, 0);
    EXPECT_EQ(r.flags, 0x1000u);
    // The filename passed in becomes the starting name of the first dialog.
    EXPECT_EQ(driver.fileDialogs[0].fileName, "start.txt");
}

TEST_F(CommonDialogFile, CancelResetsTheOutArguments) {
    struct Case {
        bool open;
        std::int32_t expectedIndex;
    };
    // A cancel resets the index differently for each kind: -1 after open and 0 after save.
    for (const Case c : {Case{true, -1}, Case{false, 0}}) {
        QString filename = "x.jpg", title = "x.jpg", filter = "A|*.a|B|*.b";
        std::int32_t index = 2, flags = 0x80000;
        const VbBoolean ok =
            c.open ? dialog.VBGetOpenFileName(filename, title, kVbTrue, kVbFalse, kVbFalse,
                                              kVbFalse, filter, index, "", "", "", -1, flags)
                   : dialog.VBGetSaveFileName(filename, title, kVbTrue, filter, index, "", "", "",
                                              -1, flags);
        EXPECT_EQ(ok, kVbFalse);
        EXPECT_EQ(filename, "");
        EXPECT_EQ(title, "");
        EXPECT_EQ(filter, "");
        // No answer is queued, so both dialogs cancel. The filename, title and filter are emptied
        // and the flags zeroed.
        EXPECT_EQ(flags, 0);
        EXPECT_EQ(index, c.expectedIndex) << (c.open ? "open" : "save");
        EXPECT_EQ(dialog.APIReturn(), 0);
        EXPECT_EQ(dialog.ExtendedError(), 0);  // a plain cancel
    }
}

TEST_F(CommonDialogFile, FailureReportsTheExtendedError) {
    toolkit::FileDialogResponse failed;
    // This response is not accepted but carries an extended error, so it counts as a failure
    // rather than a plain cancel.
    failed.extendedError = 0x3002;
    driver.fileAnswers.push_back(failed);
    QString filename;
    EXPECT_EQ(dialog.VBGetOpenFileName(filename), kVbFalse);
    EXPECT_EQ(dialog.ExtendedError(), 0x3002);
    // The next dialog starts afresh.
    driver.fileAnswers.push_back(Chosen("/tmp/b"));
    EXPECT_EQ(dialog.VBGetOpenFileName(filename), kVbTrue);
    EXPECT_EQ(dialog.ExtendedError(), 0);
}

TEST_F(CommonDialogFile, ReadOnlyComesBackTrueButIsNeverCleared) {
    // Passed True, the user cleared the box: stays True.
    driver.fileAnswers.push_back(Chosen("/tmp/a", 1, 0x1000));
    QString filename;
    VbBoolean readOnly = kVbTrue;
    dialog.VBGetOpenFileName(filename, QString(), kVbTrue, kVbFalse, readOnly);
    // Passing True for read-only sets bit 0x1 in the request.
    EXPECT_EQ(driver.fileDialogs[0].flags & 0x1u, 0x1u);
    EXPECT_TRUE(driver.fileDialogs[0].readOnly);
    EXPECT_EQ(readOnly, kVbTrue);

    // Passed False, the returned flags hold read-only: True.
    driver.fileAnswers.push_back(Chosen("/tmp/a", 1, 0x1001));
    readOnly = kVbFalse;
    dialog.VBGetOpenFileName(filename, QString(), kVbTrue, kVbFalse, readOnly);
    // The returned 0x1001 contains bit 0x1, so the out argument becomes True.
    EXPECT_EQ(readOnly, kVbTrue);
}

TEST_F(CommonDialogFile, SaveDialogRequest) {
    driver.fileAnswers.push_back(Chosen("/tmp/out.png", 2, 0x6));
    QString filename = "out", filter = "JPEG|*.jpg|PNG|*.png";
    // In the request below, 0x20 and 0x40 are gone, 0x800 is kept, and 0x4 (hide read-only) and
    // 0x2 (overwrite prompt) are added.
    std::int32_t index = 1, flags = 0x20 | 0x40 | 0x800;
    EXPECT_EQ(dialog.VBGetSaveFileName(filename, QString(), kVbTrue, filter, index, "/tmp",
                                       "Save as", "png", -1, flags),
              kVbTrue);
    const toolkit::FileDialogRequest& r = driver.fileDialogs[0];
    EXPECT_EQ(r.kind, toolkit::FileDialogKind::Save);
    EXPECT_EQ(r.flags, 0x800u | 0x4u | 0x2u);
    EXPECT_TRUE(r.overwritePrompt);
    EXPECT_TRUE(r.hideReadOnly);
    EXPECT_EQ(r.initialDir, "/tmp");
    EXPECT_EQ(filename, "/tmp/out.png");
    EXPECT_EQ(index, 2);
    // Index 2 selects the second pair, PNG, and only that pair comes back.
    EXPECT_EQ(filter, "PNG" + QString(N) + "*.png");
    EXPECT_EQ(flags, 0x6);

    dialog.VBGetSaveFileName(filename, QString(), kVbFalse);
    // With the third argument False, the overwrite bit 0x2 is dropped and only 0x4 is left. The
    // caller's earlier 0x800 is also absent because the flags argument defaults here.
    EXPECT_EQ(driver.fileDialogs[1].flags, 0x4u);
    EXPECT_FALSE(driver.fileDialogs[1].overwritePrompt);
}

TEST_F(CommonDialogFile, OverlongNamesAreRejectedBeforeAnyDialog) {
    // 260 characters is the longest name accepted. At 261 characters both the filename and the
    // title throw std::invalid_argument before the driver sees any request.
    const QString fits(260, u'a');
    const QString tooLong(261, u'a');
    QString name = tooLong;
    EXPECT_THROW(dialog.VBGetOpenFileName(name), std::invalid_argument);
    QString title = tooLong;
    QString empty;
    EXPECT_THROW(dialog.VBGetSaveFileName(empty, title), std::invalid_argument);
    EXPECT_TRUE(driver.fileDialogs.isEmpty());
    EXPECT_EQ(name, tooLong);  // untouched

    QString atLimit = fits;
    dialog.VBGetOpenFileName(atLimit);
    EXPECT_EQ(driver.fileDialogs.size(), 1);
}

TEST_F(CommonDialogFile, APathLongerThanTheBufferFailsInsteadOfBeingCut) {
    // The chosen path is 1 + 300 + 8 = 309 characters, more than the 260-character buffer. The
    // result is a failure with extended error 0x3003, not a shortened name.
    const QString deep = "/" + QString(300, u'd') + "/sea.jpg";
    driver.fileAnswers.push_back(Chosen(deep));
    QString filename;
    std::int32_t index = 1;
    EXPECT_EQ(dialog.VBGetOpenFileName(filename, QString(), kVbTrue, kVbFalse, kVbFalse, kVbFalse,
                                       dialog_filters::kDefaultFilter, index),
              kVbFalse);
    EXPECT_EQ(filename, "");
    EXPECT_EQ(index, -1);
    EXPECT_EQ(dialog.APIReturn(), 0);
    EXPECT_EQ(dialog.ExtendedError(), 0x3003);
}

TEST_F(CommonDialogFile, UnsafeDefaultExtensionIsNotPassedOn) {
    QString filename;
    dialog.VBGetSaveFileName(filename, QString(), kVbTrue, dialog_filters::kDefaultFilter, 1, "",
                             "", "x/../../../tmp/evil");
    EXPECT_EQ(driver.fileDialogs[0].defaultSuffix, "");
}

// With no sink attached, DialogHook returns an invalid QVariant for every message and notification
// code tried.
TEST(CommonDialogHook, WithoutASinkEveryMessageGivesNothing) {
    GCommonDialog dialog;
    for (std::int32_t msg : {0x110, 0x82, 0x4E, 0x1})
        for (std::int32_t code : {-607, -606, -603, -602, 0})
            EXPECT_FALSE(dialog.DialogHook(1, msg, 0, code).isValid()) << msg << " " << code;
}

// A driver that plays a user clicking around in the open dialog: it sends
// the notifications a hooked dialog sends, then confirms.
class NotifyingDriver : public toolkit::ScriptedDialogDriver {
  public:
    // When a hook is present, this driver sends 0x110, then 0x4E notifications with codes -602,
    // -603, -607, -1 and -606 twice, then 0x82, before returning the queued answer.
    toolkit::FileDialogResponse ShowFileDialog(const toolkit::FileDialogRequest& r) override {
        if (r.notify) {
            r.notify(9, 0x110, 0);
            r.notify(9, 0x4E, -602);
            r.notify(9, 0x4E, -603);
            r.notify(9, 0x4E, -607);
            r.notify(9, 0x4E, -1);  // not one the sink hears about
            // A nonzero return from a -606 notification means the OK was refused. The sink below
            // answers False the first time and True the second.
            refusedFirstOk = r.notify(9, 0x4E, -606) != 0;
            refusedSecondOk = r.notify(9, 0x4E, -606) != 0;
            r.notify(9, 0x82, 0);
        }
        return ScriptedDialogDriver::ShowFileDialog(r);
    }
    bool refusedFirstOk = false;
    bool refusedSecondOk = false;
};

TEST(CommonDialogHook, AHookedDialogReportsToTheSinkByMethodName) {
    NotifyingDriver driver;
    const toolkit::ScopedDialogDriver installed(driver);
    auto sink = std::make_shared<DialogEventSink>();
    QStringList calls;
    int okAnswers = 0;
    for (const char* name : {"InitDialog", "FileChange", "FolderChange", "TypeChange"}) {
        // Each of these four methods records its name together with its first argument, which is
        // the window handle 9.
        sink->SetMethod(name, [&calls, name](QList<std::int32_t>& args) {
            calls << QString("%1(%2)").arg(name).arg(args.value(0));
            return QVariant(7);
        });
    }
    // This method is registered as lower-case confirmok, yet it still receives the ConfirmOK
    // calls, so sink method names match regardless of case.
    sink->SetMethod("confirmok", [&](QList<std::int32_t>& args) {
        calls << QString("ConfirmOK/%1").arg(args.size());
        return QVariant(++okAnswers == 1 ? false : true);  // refuses once
    });
    sink->SetMethod("DialogClose", [&](QList<std::int32_t>& args) {
        calls << QString("DialogClose/%1").arg(args.size());
        return QVariant();
    });

    GCommonDialog dialog;
    QString filename;
    dialog.VBGetOpenFileName(filename, QString(), kVbTrue, kVbFalse, kVbFalse, kVbFalse,
                             dialog_filters::kDefaultFilter, 1, "", "", "", -1, 0, kVbTrue, sink);
    // The -1 notification reaches no method. ConfirmOK and DialogClose receive empty argument
    // lists.
    EXPECT_EQ(calls, (QStringList{"InitDialog(9)", "FileChange(9)", "FolderChange(9)",
                                  "TypeChange(9)", "ConfirmOK/0", "ConfirmOK/0", "DialogClose/0"}));
    EXPECT_TRUE(driver.refusedFirstOk);
    EXPECT_FALSE(driver.refusedSecondOk);
    // Once the dialog has closed, the message result reads 0.
    EXPECT_EQ(dialog.DialogMessageResult(), 0);
    // The sink is dropped when the dialog returns.
    EXPECT_FALSE(dialog.DialogHook(9, 0x110, 0, 0).isValid());
    // A use_count of 1 means only the test still holds the sink.
    EXPECT_EQ(sink.use_count(), 1);
}

TEST(CommonDialogHook, DispatchResultsAndSinkErrors) {
    // The sink is reachable only while a hooked dialog is open: look at the
    // results from inside the driver.
    class Probe : public toolkit::ScriptedDialogDriver {
      public:
        GCommonDialog* dialog = nullptr;
        QVariant init, refuse, missing;
        toolkit::FileDialogResponse ShowFileDialog(const toolkit::FileDialogRequest& r) override {
            // Called directly through DialogHook, InitDialog's return value comes back unchanged
            // as the hook's result.
            init = dialog->DialogHook(3, 0x110, 0, 0);
            // ConfirmOK returns no value, which counts as a refusal, so the hook yields 1 and
            // DialogMessageResult also reads 1.
            refuse = dialog->DialogHook(3, 0x4E, 0, -606);
            refusedResult = dialog->DialogMessageResult();
            r.notify(3, 0x4E, -603);  // no such method: the error waits for the return
            return ScriptedDialogDriver::ShowFileDialog(r);
        }
        std::int32_t refusedResult = 0;
    } driver;
    const toolkit::ScopedDialogDriver installed(driver);
    GCommonDialog dialog;
    driver.dialog = &dialog;
    auto sink = std::make_shared<DialogEventSink>();
    sink->SetMethod("InitDialog", [](QList<std::int32_t>& args) {
        args[0] = 99;  // by reference, but only the hook's own copy
        return QVariant(QStringLiteral("ready"));
    });
    // A ConfirmOK without a value counts as False.
    sink->SetMethod("ConfirmOK", [](QList<std::int32_t>&) { return QVariant(); });

    QString filename;
    // The error for the missing method is thrown from VBGetOpenFileName as
    // DialogEventSink::MissingMethod only after the driver has returned, so the values probed
    // above are still recorded.
    EXPECT_THROW(dialog.VBGetOpenFileName(filename, QString(), kVbTrue, kVbFalse, kVbFalse,
                                          kVbFalse, dialog_filters::kDefaultFilter, 1, "", "", "",
                                          -1, 0, kVbTrue, sink),
                 DialogEventSink::MissingMethod);
    EXPECT_EQ(driver.init.toString(), "ready");
    EXPECT_EQ(driver.refuse.value<std::int16_t>(), 1);
    EXPECT_EQ(driver.refusedResult, 1);
}

}  // namespace
