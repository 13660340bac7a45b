// GCommonDialog's open-file dialog end to end with the real Qt dialog, driven
// headless by a watchdog timer.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <functional>

#include "services/GCommonDialog.h"
#include "services/dialog_owner.h"
#include "tests/support/fresh_home.h"

using testing_support::InHome;

namespace {

// Every 50 ms hands the open modal dialog to `step` (with the count of steps
// so far); after five seconds any dialog still open is closed, so no test
// can hang.
class Watchdog {
  public:
    explicit Watchdog(std::function<void(QFileDialog*, int)> step) : step_(std::move(step)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            // A tick with no modal widget returns before counting. Only ticks that find a modal
            // widget count toward the limit of 100, which is about five seconds at 50 ms.
            if (++ticks_ > 100) {
                modal->close();
                return;
            }
            // A modal widget that is not a file dialog is closed at once. steps_ counts only ticks
            // that reach a file dialog, so step 0 is the first tick that sees one.
            if (auto* dialog = qobject_cast<QFileDialog*>(modal))
                step_(dialog, steps_++);
            else
                modal->close();
        });
        timer_.start(50);
    }

  private:
    std::function<void(QFileDialog*, int)> step_;
    QTimer timer_;
    int ticks_ = 0;
    int steps_ = 0;
};

// Finds the file name field by its object name. If no such field is found, the accept still goes
// ahead with whatever the dialog already holds.
void TypeAndAccept(QFileDialog* dialog, const QString& path) {
    if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        edit->setText(path);
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog hides it
}

// Writes a one-byte file in the home folder so that a dialog requiring an existing file can accept
// it.
QString MakeFile(const QString& name) {
    const QString path = InHome(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    return path;
}

TEST(CommonDialogQt, OpenFileAsTheMainWindowAsksForIt) {
    toolkit::SetDialogDriver(nullptr);  // the real Qt dialogs
    const QString picture = MakeFile("sea.jpg");
    QWidget window;
    window.show();
    // The window's handle must map back to the same widget, otherwise the dialog cannot be
    // parented to it.
    const std::int32_t owner = dialog_owner::WindowHandle(&window);
    ASSERT_EQ(dialog_owner::WindowOf(owner), &window);

    QWidget* parentSeen = nullptr;
    QString titleSeen;
    // Only the first step acts. Any later tick with the dialog still open does nothing until the
    // watchdog limit closes it.
    Watchdog watchdog([&](QFileDialog* dialog, int step) {
        if (step > 0)
            return;
        parentSeen = dialog->parentWidget();
        titleSeen = dialog->windowTitle();
        TypeAndAccept(dialog, picture);
    });

    GCommonDialog common;
    QString filename, title;
    VbBoolean readOnly = kVbFalse;
    QString filter = QStringLiteral("图像文件|*.jpg;*.jpeg;*.gif;*.bmp;*.wmf;*.emf;*.png;*.dib");
    std::int32_t index = 1, flags = 0;
    const VbBoolean ok =
        common.VBGetOpenFileName(filename, title, kVbTrue, kVbFalse, readOnly, kVbFalse, filter,
                                 index, "", QStringLiteral("打开文件"), "jpg", owner, flags);
    EXPECT_EQ(ok, kVbTrue);
    EXPECT_EQ(filename, picture);
    EXPECT_EQ(title, "sea.jpg");
    EXPECT_EQ(index, 1);
    EXPECT_EQ(filter, "图像文件" + QString(QChar(u'\0')) +
                          "*.jpg;*.jpeg;*.gif;*.bmp;*.wmf;*.emf;*.png;*.dib");
    EXPECT_EQ(flags, 0x1000);
    EXPECT_EQ(readOnly, kVbFalse);
    EXPECT_EQ(parentSeen, &window);
    EXPECT_EQ(titleSeen, "打开文件");
}

TEST(CommonDialogQt, CancelledOpenFile) {
    toolkit::SetDialogDriver(nullptr);
    // Rejects the dialog on its first tick.
    Watchdog watchdog([](QFileDialog* dialog, int) { dialog->reject(); });
    GCommonDialog common;
    QString filename = "old.jpg";
    std::int32_t index = 1;
    EXPECT_EQ(common.VBGetOpenFileName(filename, QString(), kVbTrue, kVbFalse, kVbFalse, kVbFalse,
                                       dialog_filters::kDefaultFilter, index),
              kVbFalse);
    // The real cancel clears the filename and sets the index to -1, just as the scripted cancel
    // does.
    EXPECT_EQ(filename, "");
    EXPECT_EQ(index, -1);
    EXPECT_EQ(common.ExtendedError(), 0);
}

TEST(CommonDialogQt, AHookedSinkCanRefuseOk) {
    toolkit::SetDialogDriver(nullptr);
    const QString file = MakeFile("a.txt");
    auto sink = std::make_shared<DialogEventSink>();
    QStringList heard;
    sink->SetMethod("InitDialog", [&](QList<std::int32_t>&) {
        heard << "InitDialog";
        return QVariant();
    });
    int asked = 0;
    sink->SetMethod("ConfirmOK", [&](QList<std::int32_t>&) {
        heard << "ConfirmOK";
        return QVariant(++asked > 1);  // the first OK is refused
    });
    sink->SetMethod("DialogClose", [&](QList<std::int32_t>&) {
        heard << "DialogClose";
        return QVariant();
    });
    for (const char* name : {"FileChange", "FolderChange", "TypeChange"})
        sink->SetMethod(name, [](QList<std::int32_t>&) { return QVariant(); });

    bool stillOpenAfterFirstOk = false;
    Watchdog watchdog([&](QFileDialog* dialog, int step) {
        // At step 0 the test accepts and the sink refuses. At step 1 it checks that the dialog is
        // still visible and accepts again, which the sink allows.
        if (step == 0)
            TypeAndAccept(dialog, file);
        else if (step == 1) {
            stillOpenAfterFirstOk = dialog->isVisible();
            TypeAndAccept(dialog, file);
        }
    });
    GCommonDialog common;
    QString filename;
    EXPECT_EQ(common.VBGetOpenFileName(filename, QString(), kVbTrue, kVbFalse, kVbFalse, kVbFalse,
                                       dialog_filters::kDefaultFilter, 1, "", "", "", -1, 0,
                                       kVbTrue, sink),
              kVbTrue);
    EXPECT_TRUE(stillOpenAfterFirstOk);
    EXPECT_EQ(filename, file);
    EXPECT_EQ(heard.value(0), "InitDialog");
    // Two OK presses produce two ConfirmOK calls, and DialogClose comes last.
    EXPECT_EQ(heard.count("ConfirmOK"), 2);
    EXPECT_EQ(heard.last(), "DialogClose");
}

}  // namespace
