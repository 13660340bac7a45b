// The dialog driver: the pure rules, the scripted fake, and every real Qt
// dialog of QtDialogDriver driven headless by a watchdog that answers it.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "toolkit/dialogs.h"

namespace toolkit {
namespace {

// Runs `answer` on the first modal widget that appears; a dialog still open
// after five seconds is rejected, so no test can hang.
class Watchdog {
  public:
    // The dialog opens inside the driver's blocking call, so it can only be answered from a timer
    // firing in that nested event loop. The answer runs once. After that, each tick that finds a
    // modal still open counts toward the rejection limit.
    explicit Watchdog(std::function<void(QWidget*)> answer) : answer_(std::move(answer)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // Ticks with no modal widget do nothing and count for nothing, so the watchdog waits
            // as long as the dialog takes to appear.
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            if (!answered_) {
                answered_ = true;
                answer_(modal);
            } else if (++extra_ > 100) {
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
            }
        });
        // The timer runs from construction, so a Watchdog must exist before the call that opens
        // its dialog. Earlier watchdogs in the same test are still alive but already answered, so
        // they only count ticks while the newest one answers.
        timer_.start(50);
    }
    // Tells a cancel by the user apart from a dialog that never opened.
    bool answered() const { return answered_; }

  private:
    std::function<void(QWidget*)> answer_;
    QTimer timer_;
    bool answered_ = false;
    int extra_ = 0;
};

void Reject(QWidget* w) {
    // Rejecting is what Escape or the close button does, so the driver sees a cancel without any
    // button.
    qobject_cast<QDialog*>(w)->reject();
}

// What the user types into the file dialog's name box (selectFile() leaves
// a focused name box alone).
void TypeFileName(QFileDialog* dialog, const QString& path) {
    // Finds the name box by the object name Qt's widget-based file dialog gives it. ASSERT_NE
    // returns from this function early if there is none.
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(path);
}

// ---------------------------------------------------------------- pure rules

TEST(DialogRulesTest, MessageBoxChoicesAndEscapeAnswers) {
    using B = MessageBoxButtons;
    using R = MessageBoxResult;
    // For each button set: the results its buttons give, in order, and what closing without a
    // button returns.
    struct Case {
        B buttons;
        QList<R> choices;
        R escape;
    };
    // The escape answer is Cancel when the set has it. Otherwise it is No for YesNo, Abort for
    // AbortRetryIgnore and Ok when Ok stands alone.
    const Case cases[] = {
        {B::Ok, {R::Ok}, R::Ok},
        {B::OkCancel, {R::Ok, R::Cancel}, R::Cancel},
        {B::AbortRetryIgnore, {R::Abort, R::Retry, R::Ignore}, R::Abort},
        {B::YesNoCancel, {R::Yes, R::No, R::Cancel}, R::Cancel},
        {B::YesNo, {R::Yes, R::No}, R::No},
        {B::RetryCancel, {R::Retry, R::Cancel}, R::Cancel},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MessageBoxChoices(c.buttons), c.choices) << int(c.buttons);
        EXPECT_EQ(MessageBoxEscapeAnswer(c.buttons), c.escape) << int(c.buttons);
    }
}

// Semicolon-separated patterns become space-separated inside parentheses after the description.
// Surrounding spaces are trimmed, so " *.*" becomes "*.*". An empty pattern becomes "*", and a
// description that already holds parentheses still gets its list appended.
TEST(DialogRulesTest, FiltersBecomeQtNameFilters) {
    const QList<FileFilter> filters{
        {QStringLiteral("图像文件"), QStringLiteral("*.jpg;*.jpeg;*.gif;*.bmp;*.png")},
        {QStringLiteral("All (*.*)"), QStringLiteral(" *.*")},
        {QStringLiteral("Anything"), QString()},
    };
    EXPECT_EQ(QtNameFilters(filters),
              (QStringList{QStringLiteral("图像文件 (*.jpg *.jpeg *.gif *.bmp *.png)"),
                           QStringLiteral("All (*.*) (*.*)"), QStringLiteral("Anything (*)")}));
}

// ---------------------------------------------------------------- scripted fake

TEST(ScriptedDialogDriverTest, RecordsRequestsAndAnswersInOrder) {
    // Each answer queue is consumed front to back, one entry per call of its kind.
    ScriptedDialogDriver driver;
    driver.messageBoxAnswers = {MessageBoxResult::Ok};
    FileDialogResponse chosen;
    chosen.accepted = true;
    chosen.fileName = QStringLiteral("/pictures/sea.jpg");
    driver.fileAnswers = {chosen};

    MessageBoxRequest question;
    question.text = QStringLiteral("open?");
    question.buttons = MessageBoxButtons::OkCancel;
    // This call takes the only queued message box answer.
    EXPECT_EQ(driver.ShowMessageBox(question), MessageBoxResult::Ok);
    // Queue empty: the box is closed without a button.
    EXPECT_EQ(driver.ShowMessageBox(question), MessageBoxResult::Cancel);

    FileDialogRequest open;
    open.title = QStringLiteral("打开文件");
    EXPECT_EQ(driver.ShowFileDialog(open).fileName, QStringLiteral("/pictures/sea.jpg"));
    // The second file request finds its queue empty and returns an unaccepted response.
    EXPECT_FALSE(driver.ShowFileDialog(open).accepted);

    ColorDialogRequest colour;
    colour.customColors[2] = 0x123456;
    // With no colour answer queued the response is a cancel, yet it carries the request's custom
    // colour table back.
    const ColorDialogResponse cancelled = driver.ShowColorDialog(colour);
    EXPECT_FALSE(cancelled.accepted);
    EXPECT_EQ(cancelled.customColors[2], 0x123456u);  // the table survives a cancel
    // Each other kind of dialog answers a cancel when nothing is queued for it.
    EXPECT_FALSE(driver.ShowFolderDialog({}).accepted);
    EXPECT_FALSE(driver.ShowFontDialog({}).accepted);
    EXPECT_FALSE(driver.ShowPrintDialog({}).accepted);
    EXPECT_FALSE(driver.ShowPageSetupDialog({}).accepted);

    // Every kind keeps its own request list. The log records the kind of each call in call order,
    // across all kinds.
    ASSERT_EQ(driver.messageBoxes.size(), 2);
    EXPECT_EQ(driver.messageBoxes[0].text, QStringLiteral("open?"));
    EXPECT_EQ(driver.fileDialogs[1].title, QStringLiteral("打开文件"));
    EXPECT_EQ(driver.log,
              (QStringList{"MessageBox", "MessageBox", "FileDialog", "FileDialog", "ColorDialog",
                           "FolderDialog", "FontDialog", "PrintDialog", "PageSetupDialog"}));
}

// Dialogs() returns the driver in force for the whole process. ScopedDialogDriver swaps the given
// one in and restores the previous one on destruction, so calls made anywhere during the scope
// reach the fake.
TEST(ScriptedDialogDriverTest, InstalledDriverServesEveryCaller) {
    ScriptedDialogDriver driver;
    DialogDriver* const real = &Dialogs();
    {
        ScopedDialogDriver scope(driver);
        EXPECT_EQ(&Dialogs(), &driver);
        Dialogs().ShowFolderDialog({});
    }
    // Once the scope ends the original driver is back, and the fake keeps what it recorded.
    EXPECT_EQ(&Dialogs(), real);
    EXPECT_EQ(driver.folderDialogs.size(), 1);
}

// ---------------------------------------------------------------- real Qt dialogs

TEST(QtDialogDriverTest, MessageBoxShowsTheRequestAndReturnsTheClickedButton) {
    // QtDialogDriver shows a real QMessageBox with a blocking call; only the watchdog's timer can
    // answer it.
    QtDialogDriver driver;
    MessageBoxRequest request;
    request.text = QStringLiteral("文件已经被保存到: \r\n/home\r\n是否打开文件保存目录？");
    request.title = QStringLiteral("Tavix Snipora");
    request.buttons = MessageBoxButtons::OkCancel;
    request.icon = MessageBoxIcon::Question;
    // defaultButton counts from 0 within the set, so 1 in OkCancel is Cancel.
    request.defaultButton = 1;

    QString text, title, defaultText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The lambda copies what the box shows before clicking, because the box is gone once
    // ShowMessageBox returns. ASSERT_NE in the lambda leaves only the lambda, not the test.
    Watchdog dog([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        defaultText = box->defaultButton() ? box->defaultButton()->text() : QString();
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Cancel));
        // Clicking Ok closes the box, and the driver maps that standard button back to
        // MessageBoxResult::Ok.
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(driver.ShowMessageBox(request), MessageBoxResult::Ok);
    EXPECT_EQ(text, request.text);
    EXPECT_EQ(title, request.title);
    EXPECT_EQ(icon, QMessageBox::Question);

    // Each dialog needs a fresh watchdog; dog has already answered and now only counts ticks.
    Watchdog escape([](QWidget* w) { Reject(w); });
    // A box closed with no button clicked returns the escape answer, which is Cancel for OkCancel.
    EXPECT_EQ(driver.ShowMessageBox(request), MessageBoxResult::Cancel);

    request.buttons = MessageBoxButtons::YesNoCancel;
    request.defaultButton = 7;  // beyond the set: the first button
    Watchdog no([](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        // The out-of-range default falls back to Yes, the first button of YesNoCancel.
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(driver.ShowMessageBox(request), MessageBoxResult::No);
}

// Each test gets a fresh temporary directory holding two one-byte files and an empty "out" folder.
// The directory is removed when dir_ is destroyed.
class FileDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // QTemporaryDir creation can fail; the ASSERT ends SetUp before files are written into a
        // missing directory.
        ASSERT_TRUE(dir_.isValid());
        for (const char* name : {"sea.jpg", "notes.txt"}) {
            QFile file(dir_.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("x");
        }
        QDir(dir_.path()).mkdir(QStringLiteral("out"));
    }
    QTemporaryDir dir_;
};

TEST_F(FileDialogTest, OpenReturnsTheChosenFileAndFilter) {
    QtDialogDriver driver;
    FileDialogRequest request;
    request.title = QStringLiteral("打开文件");
    request.initialDir = dir_.path();
    request.filters = {{QStringLiteral("Text"), QStringLiteral("*.txt")},
                       {QStringLiteral("图像文件"), QStringLiteral("*.jpg;*.png")}};
    // filterIndex counts from 1, so 2 selects the image filter. The response reports the index of
    // the filter in force when the dialog is accepted.
    request.filterIndex = 2;
    QString shownFilter, shownTitle, shownDir;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    Watchdog dog([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        shownFilter = dialog->selectedNameFilter();
        shownTitle = dialog->windowTitle();
        shownDir = dialog->directory().absolutePath();
        // An open dialog uses ExistingFile, so only an existing file can be chosen.
        mode = dialog->fileMode();
        TypeFileName(dialog, dir_.filePath(QStringLiteral("sea.jpg")));
        // QFileDialog declares accept() protected, so it is called through QDialog. Since accept()
        // is virtual, QFileDialog's own accept still runs and takes up the typed name.
        static_cast<QDialog*>(dialog)->accept();
    });
    const FileDialogResponse response = driver.ShowFileDialog(request);
    // The selected filter is the Qt form of the second entry, which confirms the 1-based index.
    EXPECT_EQ(shownFilter, QStringLiteral("图像文件 (*.jpg *.png)"));
    EXPECT_EQ(shownTitle, request.title);
    EXPECT_EQ(shownDir, QDir(dir_.path()).absolutePath());
    EXPECT_EQ(mode, QFileDialog::ExistingFile);
    ASSERT_TRUE(response.accepted);
    EXPECT_EQ(response.fileName, dir_.filePath(QStringLiteral("sea.jpg")));
    EXPECT_EQ(response.filterIndex, 2);
}

TEST_F(FileDialogTest, CancelledOpenReturnsNothing) {
    QtDialogDriver driver;
    FileDialogRequest request;
    request.initialDir = dir_.path();
    Watchdog dog([](QWidget* w) { Reject(w); });
    const FileDialogResponse response = driver.ShowFileDialog(request);
    // answered() shows the dialog really opened and was rejected, so the false accepted flag comes
    // from a cancel.
    EXPECT_TRUE(dog.answered());
    EXPECT_FALSE(response.accepted);
    EXPECT_TRUE(response.fileName.isEmpty());
}

TEST_F(FileDialogTest, SaveAppendsTheDefaultSuffix) {
    QtDialogDriver driver;
    FileDialogRequest request;
    request.kind = FileDialogKind::Save;
    request.initialDir = dir_.path();
    // The suffix is given without a dot. A typed name with no extension gets ".jpg" on accept.
    request.defaultSuffix = QStringLiteral("jpg");
    Watchdog dog([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        TypeFileName(dialog, dir_.filePath(QStringLiteral("wallpaper")));
        static_cast<QDialog*>(dialog)->accept();
    });
    const FileDialogResponse response = driver.ShowFileDialog(request);
    ASSERT_TRUE(response.accepted);
    EXPECT_EQ(response.fileName, dir_.filePath(QStringLiteral("wallpaper.jpg")));
}

TEST_F(FileDialogTest, FolderPickerStartsInTheStartFolder) {
    QtDialogDriver driver;
    FolderDialogRequest request;
    request.title = QStringLiteral("Choose the output folder");
    request.startFolder = dir_.path();
    QString shownDir;
    bool dirsOnly = false;
    Watchdog dog([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        shownDir = dialog->directory().absolutePath();
        // ShowDirsOnly must be set so that only folders are listed.
        dirsOnly = dialog->testOption(QFileDialog::ShowDirsOnly);
        // A folder is chosen by typing its path into the same name box a file would use.
        TypeFileName(dialog, dir_.filePath(QStringLiteral("out")));
        static_cast<QDialog*>(dialog)->accept();
    });
    const FolderDialogResponse response = driver.ShowFolderDialog(request);
    EXPECT_EQ(shownDir, QDir(dir_.path()).absolutePath());
    EXPECT_TRUE(dirsOnly);
    ASSERT_TRUE(response.accepted);
    EXPECT_EQ(response.path, dir_.filePath(QStringLiteral("out")));

    Watchdog cancel([](QWidget* w) { Reject(w); });
    const FolderDialogResponse cancelled = driver.ShowFolderDialog(request);
    EXPECT_FALSE(cancelled.accepted);
    // A cancelled folder pick leaves path empty.
    EXPECT_TRUE(cancelled.path.isEmpty());
}

TEST(QtDialogDriverTest, ColourDialogUsesBgrColoursAndKeepsCustomColours) {
    QtDialogDriver driver;
    ColorDialogRequest request;
    // Colours are 0x00BBGGRR with red in the low byte: 0x98 = 152 red, 0xB4 = 180 green, 0xD0 =
    // 208 blue.
    request.color = 0x00D0B498;  // RGB(152, 180, 208)
    // Every slot gets the same value, so a slot the dialog left alone can be told from one that
    // changed.
    request.customColors.fill(0xFEFEFE);
    request.customColors[3] = 0x00123456;
    QColor shown;
    Watchdog dog([&](QWidget* w) {
        auto* dialog = qobject_cast<QColorDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        shown = dialog->currentColor();
        // QColorDialog's custom colours are static and shared by the whole application. An edit
        // made while the dialog is open is therefore read back by the driver after it closes.
        QColorDialog::setCustomColor(5, QColor(1, 2, 3));  // the user edits a custom colour
        dialog->setCurrentColor(QColor(255, 0, 0));
        static_cast<QDialog*>(dialog)->accept();
    });
    const ColorDialogResponse response = driver.ShowColorDialog(request);
    EXPECT_EQ(shown, QColor(152, 180, 208));
    ASSERT_TRUE(response.accepted);
    // Pure red comes back as 0x000000FF, with red in the low byte.
    EXPECT_EQ(response.color, 0x000000FFu);
    // Slot 3 keeps the request's value, so the request's table was loaded into the dialog before
    // it opened.
    EXPECT_EQ(response.customColors[3], 0x00123456u);
    // QColor(1, 2, 3) set in slot 5 reads back as 0x00030201.
    EXPECT_EQ(response.customColors[5], 0x00030201u);
    EXPECT_EQ(response.customColors[0], 0x00FEFEFEu);

    Watchdog cancel([](QWidget* w) { Reject(w); });
    EXPECT_FALSE(driver.ShowColorDialog(request).accepted);
}

TEST(QtDialogDriverTest, FontDialogReturnsTheChosenFont) {
    QtDialogDriver driver;
    FontDialogRequest request;
    request.font.name = QStringLiteral("DejaVu Sans");
    request.font.size = 9;
    // QFont has no charset, so the driver carries it from request to response unchanged; the
    // colour passes through the same way.
    request.font.charset = 134;
    request.color = 0x0000FF;
    QFont shown;
    Watchdog dog([&](QWidget* w) {
        auto* dialog = qobject_cast<QFontDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        shown = dialog->currentFont();
        QFont chosen(QStringLiteral("DejaVu Sans"));
        chosen.setPointSize(12);
        chosen.setBold(true);
        chosen.setItalic(true);
        dialog->setCurrentFont(chosen);
        static_cast<QDialog*>(dialog)->accept();
    });
    const FontDialogResponse response = driver.ShowFontDialog(request);
    EXPECT_EQ(shown.family(), QStringLiteral("DejaVu Sans"));
    // The requested size appears as exactly 9 points.
    EXPECT_EQ(shown.pointSizeF(), 9.0);
    ASSERT_TRUE(response.accepted);
    EXPECT_EQ(response.font.name, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(response.font.size, 12.0);
    EXPECT_TRUE(response.font.bold);
    // A bold font is also reported with weight 700 next to the flag.
    EXPECT_EQ(response.font.weight, 700);
    EXPECT_TRUE(response.font.italic);
    EXPECT_EQ(response.font.charset, 134);
    EXPECT_EQ(response.color, 0x0000FFu);

    request.maxSize = 10;  // a limit the dialog cannot enforce is applied after
    Watchdog limited([](QWidget* w) {
        auto* dialog = qobject_cast<QFontDialog*>(w);
        QFont big(QStringLiteral("DejaVu Sans"));
        big.setPointSize(20);
        dialog->setCurrentFont(big);
        static_cast<QDialog*>(dialog)->accept();
    });
    // The 20 points chosen in the dialog come back as 10, the maxSize.
    EXPECT_EQ(driver.ShowFontDialog(request).font.size, 10.0);

    Watchdog cancel([](QWidget* w) { Reject(w); });
    EXPECT_FALSE(driver.ShowFontDialog(request).accepted);
}

TEST(QtDialogDriverTest, PrintDialogReturnsRangeAndCopies) {
    QtDialogDriver driver;
    PrintDialogRequest request;
    // Pages shows in the dialog as Qt's PageRange, with the same from and to pages.
    request.range = PrintRange::Pages;
    request.fromPage = 2;
    request.toPage = 5;
    request.maxPage = 9;
    request.copies = 3;
    request.collate = true;
    QAbstractPrintDialog::PrintRange shownRange = QAbstractPrintDialog::AllPages;
    int shownFrom = 0, shownTo = 0;
    Watchdog dog([&](QWidget* w) {
        auto* dialog = qobject_cast<QPrintDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        shownRange = dialog->printRange();
        shownFrom = dialog->fromPage();
        shownTo = dialog->toPage();
        // Accepting without changes returns the request's range, pages, copies and collate flag.
        static_cast<QDialog*>(dialog)->accept();
    });
    const PrintDialogResponse response = driver.ShowPrintDialog(request);
    EXPECT_EQ(shownRange, QAbstractPrintDialog::PageRange);
    EXPECT_EQ(shownFrom, 2);
    EXPECT_EQ(shownTo, 5);
    ASSERT_TRUE(response.accepted);
    EXPECT_EQ(response.range, PrintRange::Pages);
    EXPECT_EQ(response.fromPage, 2);
    EXPECT_EQ(response.toPage, 5);
    EXPECT_EQ(response.copies, 3);
    EXPECT_TRUE(response.collate);
    // Orientation is reported as 1 or 2; the request sets none, so either is accepted.
    EXPECT_TRUE(response.orientation == 1 || response.orientation == 2);

    Watchdog cancel([](QWidget* w) { Reject(w); });
    EXPECT_FALSE(driver.ShowPrintDialog(request).accepted);
}

TEST(QtDialogDriverTest, PageSetupReturnsMarginsInTheRequestedUnits) {
    QtDialogDriver driver;
    PageSetupRequest request;
    request.units = MarginUnits::Millimetres;
    // The margins are left, top, right, bottom in the chosen units; 25.4 mm is one inch.
    request.margins = {25.4, 20, 25.4, 20};
    Watchdog dog([](QWidget* w) {
        auto* dialog = qobject_cast<QPageSetupDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        static_cast<QDialog*>(dialog)->accept();
    });
    const PageSetupResponse response = driver.ShowPageSetupDialog(request);
    ASSERT_TRUE(response.accepted);
    // The tolerance allows small rounding on the way through the dialog and back.
    EXPECT_NEAR(response.margins.left, 25.4, 0.05);
    EXPECT_NEAR(response.margins.top, 20, 0.05);
    // minMargins reports the smallest margins allowed, and the returned ones stay at or above
    // them.
    EXPECT_GE(response.margins.left, response.minMargins.left);
    EXPECT_GT(response.paperSize, 0);

    request.units = MarginUnits::Inches;
    request.margins = {1, 1, 1, 1};
    Watchdog inches([](QWidget* w) { qobject_cast<QDialog*>(w)->accept(); });
    // One inch in comes back as about 1.0, so the units govern how margins are both read and
    // reported.
    EXPECT_NEAR(driver.ShowPageSetupDialog(request).margins.right, 1.0, 0.01);

    Watchdog cancel([](QWidget* w) { Reject(w); });
    EXPECT_FALSE(driver.ShowPageSetupDialog(request).accepted);
}

}  // namespace
}  // namespace toolkit
