// The main window end to end, headless with a fresh home: start-up from a
// clean or stored profile, drops and the create button with the real job,
// the question, the preview, and the choices kept across a restart.

#include <gtest/gtest.h>

#include <QDir>
#include <QImageReader>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QUrl>
#include <memory>

#include "app/frmMain.h"
#include "app/web/check_internet.h"
#include "app/web_hooks.h"
#include "controls/button/ctlButton.h"
#include "controls/field/ctlText.h"
#include "controls/frame/SkinForm.h"
#include "services/modRegistry.h"
#include "tests/support/fixtures.h"
#include "tests/support/fresh_home.h"
#include "tests/support/qt_printers.h"
#include "tests/web/local_http_server.h"
#include "toolkit/dialogs.h"
#include "toolkit/picture_box.h"
#include "toolkit/shell.h"
#include "toolkit/web_browser.h"

namespace {

using testing_support::InHome;
using testing_support::Solid;
using testing_support::WriteBytes;
using testing_support::WritePicture;
using toolkit::DroppedData;
using toolkit::MessageBoxResult;

// The question shown when every file of a run was saved; the tests fill %1 with Pictures(),
// trailing separator included, and compare the whole text, \r\n breaks too.
const QString kSettled = QStringLiteral("文件已经被保存到: \r\n%1\r\n是否打开文件保存目录？");

// Writes one string setting for the current user directly under the program's base key. Call it
// before building a Session: the tests here expect the new window to start from what was stored
// beforehand.
void Store(const char* name, const QString& value) {
    std::int32_t root = modRegistry::HKEY_CURRENT_USER;
    modRegistry::RegWriteString(root, modRegistry::RegSettingBase(), QString::fromLatin1(name),
                                value);
}

// The folder the window saves wallpapers into, as the expected output paths show. The trailing
// separator lets a file name be appended directly, and kSettled expects the folder in this same
// form.
QString Pictures() {
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) + QDir::separator();
}

// QImageReader reads only the header for the size. A missing or unreadable file gives an invalid
// QSize, so the size comparisons fail rather than crash.
QSize SizeOf(const QString& path) {
    return QImageReader(path).size();
}

// A window with a scripted dialog driver and a recording shell.
struct Session {
    // Records each dialog request and answers it from the queued answers (messageBoxAnswers,
    // fileAnswers).
    toolkit::ScriptedDialogDriver dialogs;
    // Records each URL the window asks the shell to open instead of opening it.
    toolkit::RecordingShell shell;
    // Members are built in declaration order and destroyed in reverse, so both drivers are
    // installed before the window exists and removed only after it is gone.
    toolkit::ScopedDialogDriver useDialogs{dialogs};
    toolkit::ScopedShell useShell{shell};
    std::unique_ptr<frmMain> window;

    // No web hooks by default; the web tests pass ProgramWebPanel() to get the real panel.
    explicit Session(WebPanelHooks web = {}) : window(std::make_unique<frmMain>(std::move(web))) {}

    // Coordinates are in the preview's own canvas, which is 414 x 353, so x runs 0..413 and y runs
    // 0..352.
    toolkit::Color PreviewPixel(int x, int y) const {
        return window->Picture2->canvas().GetPixel(x, y);
    }
};

TEST(FrmMainTest, CleanProfileStartsWithTheDocumentedChoicesAndColours) {
    Session s;
    frmMain& w = *s.window;
    EXPECT_EQ(w.ctlText1->Text(), QStringLiteral("jpg"));
    EXPECT_EQ(w.ctlText2->Text(), QStringLiteral("240x320"));
    EXPECT_EQ(w.ctlText3->Text(), QStringLiteral("100"));
    EXPECT_TRUE(w.ctlText3->Enabled());
    // 0x5E5E5E is the light colour the default theme colour 0x2B2B2B gives (see theme_test), used
    // as the preview's back colour.
    EXPECT_EQ(w.Picture2->BackColor(), 0x5E5E5E);
    // The preview area from the form file: 414 x 353 at (20, 42).
    EXPECT_EQ(w.Picture2->geometry(), QRect(20, 42, 414, 353));
    EXPECT_EQ(w.ctlButton1->geometry(), QRect(506, 405, 115, 25));
    EXPECT_EQ(w.size(), QSize(663, 450));
    // The corners and the right edge show the border colour 0x444444: a frame drawn around the
    // preview's edge.
    EXPECT_EQ(s.PreviewPixel(0, 0), 0x444444);
    EXPECT_EQ(s.PreviewPixel(413, 352), 0x444444);
    EXPECT_EQ(s.PreviewPixel(413, 100), 0x444444);
    // The placeholder from the form file, laid over the back colour.
    EXPECT_NE(s.PreviewPixel(207, 150), 0x5E5E5E);
    // (30, 30) lies off the placeholder, so it shows the bare back colour.
    EXPECT_EQ(s.PreviewPixel(30, 30), 0x5E5E5E);
    EXPECT_EQ(w.SkinForm1->Caption(), QStringLiteral("Tavix 手机墙纸快速切割 2.0"));
    EXPECT_EQ(w.ctlButton1->Caption(), QStringLiteral("创建墙纸"));
    // The default theme colour 0x2B2B2B, with its lightened text colour 0xC4C4C4.
    EXPECT_EQ(w.ctlButton1->BackColor(), 0x2B2B2B);
    EXPECT_EQ(w.ctlButton1->ForeColor(), 0xC4C4C4);
    // Version sits under a Settings subkey of the base, unlike the choices, which Store and the
    // restart test keep directly under the base.
    EXPECT_EQ(
        modRegistry::RegReadString(modRegistry::HKEY_CURRENT_USER,
                                   modRegistry::RegSettingBase() + QStringLiteral("\\Settings"),
                                   QStringLiteral("Version"), QString()),
        QStringLiteral("2.00"));
}

TEST(FrmMainTest, DropTwoPhotosAndAFolderThenTheChoicesSurviveARestart) {
    const QString wide = WritePicture(Solid(1000, 500, {200, 30, 30}), QStringLiteral("sea.jpg"));
    const QString tall = WritePicture(Solid(500, 1000, {30, 30, 200}), QStringLiteral("tower.png"));
    const QString folder = InHome(QStringLiteral("albums"));
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        Session s;
        // Only one answer is queued because the whole drop asks once; Ok is what makes the shell
        // open the folder below.
        s.dialogs.messageBoxAnswers.push_back(MessageBoxResult::Ok);
        // The folder in the middle is passed over without counting as a failure, since the
        // question is the all-saved text. Each output is named base_size with the chosen format's
        // extension, so tower.png becomes tower_240x320.jpg.
        s.window->DropTrigger(DroppedData::FromFiles({wide, folder, tall}));

        EXPECT_EQ(SizeOf(Pictures() + QStringLiteral("sea_240x320.jpg")), QSize(240, 320));
        EXPECT_EQ(SizeOf(Pictures() + QStringLiteral("tower_240x320.jpg")), QSize(240, 320));
        ASSERT_EQ(s.dialogs.messageBoxes.size(), 1) << "one question for the whole drop";
        const toolkit::MessageBoxRequest& q = s.dialogs.messageBoxes.front();
        EXPECT_EQ(q.text, kSettled.arg(Pictures()));
        EXPECT_EQ(q.buttons, toolkit::MessageBoxButtons::OkCancel);
        EXPECT_EQ(q.icon, toolkit::MessageBoxIcon::Question);
        // Index 1 is Cancel, the default (see wallpaper_question_test).
        EXPECT_EQ(q.defaultButton, 1);
        ASSERT_EQ(s.shell.opened.size(), 1);
        EXPECT_EQ(QDir::cleanPath(s.shell.opened.front().toLocalFile()),
                  QDir::cleanPath(Pictures()));
        // ctlText2 carries the progress as its Value besides the size text; a finished run sets
        // the Value back to 0.
        EXPECT_EQ(s.window->ctlText2->Value(), 0) << "the progress is back to 0";
        // The last wallpaper (tall, blue) fills the preview's height in the middle.
        EXPECT_NE(s.PreviewPixel(207, 176), 0x5E5E5E);

        s.window->ctlText2->setText(QStringLiteral("1024x768"));
        s.window->ctlText1->setText(QStringLiteral("png"));
        s.window->ctlText3->setText(QStringLiteral("85"));
        // The choices are changed after the run and stored by the close; close() returns true when
        // the window accepts closing.
        EXPECT_TRUE(s.window->close());
    }
    // The first window is gone with its block, so this fresh one starts from what the close
    // stored.
    Session again;
    EXPECT_EQ(again.window->ctlText1->Text(), QStringLiteral("png"));
    EXPECT_EQ(again.window->ctlText2->Text(), QStringLiteral("1024x768"));
    EXPECT_EQ(again.window->ctlText3->Text(), QStringLiteral("85"));
    // The quality field is enabled only for jpg, so a stored png starts with it disabled.
    EXPECT_FALSE(again.window->ctlText3->Enabled()) << "stored png starts with quality disabled";
}

TEST(FrmMainTest, ChoosingJpgEnablesTheQualityCaseSensitively) {
    // Stored before the window is built, so it starts with png and a disabled quality field.
    Store("ImageFormat", QStringLiteral("png"));
    Session s;
    EXPECT_FALSE(s.window->ctlText3->Enabled());
    s.window->ctlText1->setText(QStringLiteral("JPG"));
    // The test emits ValueChange itself after each setText so the window's format handler runs.
    Q_EMIT s.window->ctlText1->ValueChange();
    // "JPG" does not enable the quality: the handler compares the format text case-sensitively.
    EXPECT_FALSE(s.window->ctlText3->Enabled());
    s.window->ctlText1->setText(QStringLiteral("jpg"));
    Q_EMIT s.window->ctlText1->ValueChange();
    EXPECT_TRUE(s.window->ctlText3->Enabled());
}

TEST(FrmMainTest, StoredThemeColoursGiveTheDocumentedPalettes) {
    struct Row {
        const char* colorText;
        toolkit::Color fore, light, border;
    };
    // The same palettes as theme_test: white gives dark text and a lighter frame; text that is no
    // number falls back to the default 0x2B2B2B palette.
    const Row rows[] = {
        {"&HFFFFFF", 0x666666, 0xFFFFFF, 0xE5E5E5},
        {"&H800000", 0xFF9999, 0xB33333, 0x991919},
        {"not a colour", 0xC4C4C4, 0x5E5E5E, 0x444444},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.colorText);
        Store("DefaultThemeColor", QString::fromUtf8(row.colorText));
        Session s;
        EXPECT_EQ(s.window->ctlButton2->ForeColor(), row.fore);
        // One fore colour goes to both the second button and the form caption.
        EXPECT_EQ(s.window->SkinForm1->ForeColor(), row.fore);
        EXPECT_EQ(s.window->Picture2->BackColor(), row.light);
        EXPECT_EQ(s.PreviewPixel(0, 0), row.border);
    }
}

TEST(FrmMainTest, AFailedSaveLeavesThePreviewBlankInItsFrame) {
    // An earlier run left a wallpaper under the name this source would get.
    ASSERT_TRUE(QDir().mkpath(Pictures()));
    ASSERT_FALSE(
        WritePicture(Solid(240, 320, {0, 255, 0}), QStringLiteral("earlier.jpg")).isEmpty());
    ASSERT_TRUE(QFile::copy(InHome(QStringLiteral("earlier.jpg")),
                            Pictures() + QStringLiteral("broken_240x320.jpg")));
    // Bytes that are no picture under a .jpg name, so loading fails.
    const QString broken =
        WriteBytes(QByteArray("this is not a picture"), QStringLiteral("broken.jpg"));
    Session s;
    // The folder now holds a file, so even a run that saved nothing offers it (OkCancel); Cancel
    // keeps the shell from opening it.
    s.dialogs.messageBoxAnswers.push_back(MessageBoxResult::Cancel);
    s.window->DropTrigger(DroppedData::FromFiles({broken}));
    // The middle keeps the back colour: after a failed save the preview stays blank instead of
    // showing the green file that shares the name.
    EXPECT_EQ(s.PreviewPixel(207, 176), 0x5E5E5E) << "blank, never last run's file";
    EXPECT_EQ(s.PreviewPixel(0, 0), 0x444444);
    EXPECT_EQ(s.PreviewPixel(413, 352), 0x444444);
    const QString text = s.dialogs.messageBoxes.back().text;
    // The text must not claim a save and must name the failed file by its file name.
    EXPECT_FALSE(text.contains(QStringLiteral("已经被保存到"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("broken.jpg"))) << qPrintable(text);
    EXPECT_TRUE(s.shell.opened.isEmpty());
}

TEST(FrmMainTest, ADropNeverOverwritesAWallpaperItMadeItself) {
    ASSERT_TRUE(QDir().mkpath(InHome(QStringLiteral("a"))));
    ASSERT_TRUE(QDir().mkpath(InHome(QStringLiteral("b"))));
    // Both sources have the base name "sea" in different folders, so both map to sea_240x320.jpg.
    // The first is red, the second blue.
    const QString first = WritePicture(Solid(300, 400, {250, 0, 0}), QStringLiteral("a/sea.jpg"));
    const QString second = WritePicture(Solid(300, 400, {0, 0, 250}), QStringLiteral("b/sea.png"));
    Session s;
    s.dialogs.messageBoxAnswers.push_back(MessageBoxResult::Cancel);
    s.window->DropTrigger(DroppedData::FromFiles({first, second}));
    // (120, 160) is the middle of the 240x320 output; a red channel above 200 shows the red first
    // file kept the name and the blue second one was refused.
    const auto pixel = testing_support::PixelAt(
        testing_support::ReadRgb(Pictures() + QStringLiteral("sea_240x320.jpg")), 120, 160);
    EXPECT_GT(pixel[0], 200) << "the first file keeps the name";
    const QString text = s.dialogs.messageBoxes.back().text;
    // The partial-failure text counts the one saved wallpaper and names the refused sea.png.
    EXPECT_TRUE(text.startsWith(QStringLiteral("1 个墙纸文件已经被保存到"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("sea.png"))) << qPrintable(text);
}

TEST(FrmMainTest, DataThatIsNoFileListDoesNothing) {
    Session s;
    // Plain text is no file list even when it reads like a path. An empty log shows the window
    // opened no dialog at all.
    s.window->DropTrigger(DroppedData::FromText(QStringLiteral("/tmp/sea.jpg")));
    EXPECT_TRUE(s.dialogs.log.isEmpty());
}

TEST(FrmMainTest, CreateButtonOffersWhatTheProgramReadsAndMakesTheChosenPicture) {
    const QString photo = WritePicture(Solid(640, 480, {10, 120, 10}), QStringLiteral("leaf.webp"));
    Session s;
    // No file answer is queued, so the dialog comes back cancelled and the window must stop
    // without asking anything.
    s.window->CreateButtonTrigger();  // cancelled: nothing more
    ASSERT_EQ(s.dialogs.fileDialogs.size(), 1);
    EXPECT_TRUE(s.dialogs.messageBoxes.isEmpty()) << "a cancelled dialog asks nothing";
    const toolkit::FileDialogRequest& request = s.dialogs.fileDialogs.front();
    EXPECT_EQ(request.title, QStringLiteral("打开文件"));
    ASSERT_EQ(request.filters.size(), 1);
    // The one filter must list every pattern here and leave out the two checked below.
    for (const char* pattern : {"*.jpg", "*.png", "*.gif", "*.bmp", "*.tif", "*.webp", "*.heic",
                                "*.avif", "*.jxl", "*.ico", "*.svg", "*.ppm"})
        EXPECT_TRUE(request.filters.front().patterns.contains(QString::fromLatin1(pattern)))
            << pattern;
    EXPECT_FALSE(request.filters.front().patterns.contains(QStringLiteral("*.jp2")));
    EXPECT_FALSE(request.filters.front().patterns.contains(QStringLiteral("*.wmf")));

    toolkit::FileDialogResponse chosen;
    chosen.accepted = true;
    chosen.fileName = photo;
    chosen.fileNames = {photo};
    chosen.filterIndex = 1;
    s.dialogs.fileAnswers.push_back(chosen);
    // One question answer for the run; Cancel leaves the folder unopened.
    s.dialogs.messageBoxAnswers.push_back(MessageBoxResult::Cancel);
    s.window->CreateButtonTrigger();
    // A webp source is saved under its base name as jpg, the default format.
    EXPECT_EQ(SizeOf(Pictures() + QStringLiteral("leaf_240x320.jpg")), QSize(240, 320));
    ASSERT_EQ(s.dialogs.messageBoxes.size(), 1);
    EXPECT_EQ(s.dialogs.messageBoxes.front().text, kSettled.arg(Pictures()));
    EXPECT_TRUE(s.shell.opened.isEmpty()) << "Cancel does not open the folder";
}

TEST(FrmMainTest, ThePreviewFitsTheWallpaperAndNeverEnlargesIt) {
    struct Row {
        const char* size;
        QPoint inside;   // a pixel of the wallpaper
        QPoint outside;  // a pixel of the bare preview
    };
    const Row rows[] = {
        {"75x75", QPoint(207, 176), QPoint(160, 176)},  // 75 x 75 in the middle
        {"1024x768", QPoint(3, 176), QPoint(207, 10)},  // 412 x 309 across the width
    };
    const QString red = WritePicture(Solid(1200, 900, {255, 0, 0}), QStringLiteral("red.png"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.size);
        Session s;
        // png is lossless, so the pixel can be compared exactly; a red source pixel {255, 0, 0}
        // reads as 0x0000FF, red in the low byte of toolkit::Color.
        s.window->ctlText1->setText(QStringLiteral("png"));
        s.window->ctlText2->setText(QString::fromLatin1(row.size));
        s.dialogs.messageBoxAnswers.push_back(MessageBoxResult::Cancel);
        s.window->DropTrigger(DroppedData::FromFiles({red}));
        EXPECT_EQ(s.PreviewPixel(row.inside.x(), row.inside.y()), 0x0000FF);
        EXPECT_EQ(s.PreviewPixel(row.outside.x(), row.outside.y()), 0x5E5E5E);
        // The border is drawn over the wallpaper, so the left edge keeps the frame colour even
        // where a wide wallpaper reaches it.
        EXPECT_EQ(s.PreviewPixel(0, 176), 0x444444) << "the frame stays on top";
    }
}

TEST(FrmMainTest, ADropOnTheWindowIsHandledLikeADropOnThePreview) {
    const QString photo = WritePicture(Solid(320, 240, {0, 90, 0}), QStringLiteral("lawn.jpg"));
    Session s;
    // One answer per drop, since each drop asks its own question.
    s.dialogs.messageBoxAnswers = {MessageBoxResult::Cancel, MessageBoxResult::Cancel};
    Q_EMIT s.window->OLEDragDrop(DroppedData::FromFiles({photo}), QPoint(5, 5));
    // Checks that the drop on the window made the file and removes it, so the file found below can
    // only come from the drop on the preview.
    ASSERT_TRUE(QFile::remove(Pictures() + QStringLiteral("lawn_240x320.jpg")));
    Q_EMIT s.window->Picture2->OLEDragDrop(DroppedData::FromFiles({photo}), QPoint(5, 5));
    EXPECT_TRUE(QFile::exists(Pictures() + QStringLiteral("lawn_240x320.jpg")));
    EXPECT_EQ(s.dialogs.messageBoxes.size(), 2);
}

TEST(FrmMainTest, ClosingDuringADropStopsAfterTheCurrentFileAndStoresTheChoices) {
    QStringList photos;
    for (const char* name : {"one.jpg", "two.jpg", "three.jpg"})
        photos << WritePicture(Solid(300, 300, {90, 90, 90}), QString::fromLatin1(name));
    Session s;
    frmMain* window = s.window.get();
    int highest = 0;
    // The progress reaching the first file is the moment the user closes.
    QObject::connect(window->ctlText2, &toolkit::UserControl::PropertyChanged, window,
                     [&](const QString& key) {
                         if (key != QStringLiteral("Value"))
                             return;
                         highest = std::max(highest, window->ctlText2->Value());
                         if (window->ctlText2->Value() == 1) {
                             window->ctlText2->setText(QStringLiteral("320x480"));
                             window->close();
                         }
                     });
    window->DropTrigger(DroppedData::FromFiles(photos));
    // The progress never passed 1, so the run stopped after the first file.
    EXPECT_EQ(highest, 1) << "progress counted the files";
    // The first file keeps the size in force when the run began; the 320x480 set mid-run is not
    // applied to it.
    EXPECT_TRUE(QFile::exists(Pictures() + QStringLiteral("one_240x320.jpg")));
    EXPECT_FALSE(QFile::exists(Pictures() + QStringLiteral("two_320x480.jpg")));
    EXPECT_FALSE(QFile::exists(Pictures() + QStringLiteral("two_240x320.jpg")));
    // A window closed mid-run asks no question.
    EXPECT_TRUE(s.dialogs.messageBoxes.isEmpty()) << "no question for a closed window";
    // The close stored the size changed during the run.
    EXPECT_EQ(
        modRegistry::RegReadString(modRegistry::HKEY_CURRENT_USER, modRegistry::RegSettingBase(),
                                   QStringLiteral("ImageSize"), QString()),
        QStringLiteral("320x480"));
}

// The window with the program's web panel, online, against `homepage`;
// waits for the page (or the browser's own error page) to arrive.
struct OnlineSession {
    // Stores the homepage, builds the window with the real web panel and waits up to 10 s for
    // DocumentComplete. arrived stays false when there is no browser or the wait times out.
    explicit OnlineSession(const QUrl& homepage) {
        Store("Homepage", homepage.toString());
        session = std::make_unique<Session>(ProgramWebPanel());
        // qobject_cast gives null when the window made no panel, and then nothing is awaited.
        browser = qobject_cast<toolkit::WebBrowser*>(session->window->WebBrowser1.data());
        if (browser) {
            QSignalSpy complete(browser, &toolkit::WebBrowser::DocumentComplete);
            arrived = complete.wait(10000);
        }
    }
    // The panel counts as covering the update button only when its geometry equals ctlButton3's
    // exactly.
    bool Covers() const {
        return browser && browser->geometry() == session->window->ctlButton3->geometry();
    }
    // online and useOnline are built before the constructor body makes the window, so it sees the
    // network as online. Since session is declared after them, the window is destroyed before the
    // scripted state is removed.
    app::ScriptedReachability online{app::NetworkState::Online};
    app::ScopedReachability useOnline{online};
    std::unique_ptr<Session> session;
    toolkit::WebBrowser* browser = nullptr;
    bool arrived = false;
};

TEST(FrmMainWebTest, APageFromTheSiteCoversTheUpdateButton) {
    testing_support::LocalHttpServer server;
    // The panel requests snipora.htm under the homepage, so this is the page that arrives.
    server.Answer("/snipora.htm", testing_support::Html("<body><p>2.1 is out</p></body>"));
    OnlineSession s(server.Url("/"));
    ASSERT_NE(s.browser, nullptr);
    ASSERT_TRUE(s.arrived);
    EXPECT_TRUE(s.Covers());
    EXPECT_EQ(s.browser->geometry(), QRect(443, 156, 200, 239));
}

TEST(FrmMainWebTest, NeverShownForARefusedPortOrAPageCarryingRes) {
    testing_support::LocalHttpServer server;
    server.Answer("/snipora.htm",
                  testing_support::Html("<body><a href=\"RES://ieframe.dll/x\">retry</a></body>"));
    const QUrl homepages[] = {
        QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(testing_support::ClosedPort())),
        server.Url("/"),
    };
    for (const QUrl& homepage : homepages) {
        SCOPED_TRACE(qPrintable(homepage.toString()));
        OnlineSession s(homepage);
        ASSERT_NE(s.browser, nullptr);
        ASSERT_TRUE(s.arrived);
        EXPECT_FALSE(s.Covers());
        // A refused page leaves the browser in existence but moved outside the window's rectangle.
        EXPECT_FALSE(s.browser->geometry().intersects(s.session->window->rect()))
            << "kept out of sight";
    }
}

TEST(FrmMainWebTest, OfflineNoPanelAndNoRequest) {
    testing_support::LocalHttpServer server;
    server.Answer("/snipora.htm", testing_support::Html("<p>page</p>"));
    Store("Homepage", server.Url("/").toString());
    // With the network disconnected the window creates no panel at all.
    app::ScriptedReachability offline{app::NetworkState::Disconnected};
    app::ScopedReachability useOffline{offline};
    Session s(ProgramWebPanel());
    // Lets queued events run, so a request the window might post would reach the server before the
    // checks.
    QCoreApplication::processEvents();
    EXPECT_TRUE(s.window->WebBrowser1.isNull());
    EXPECT_TRUE(server.requested.isEmpty());
}

TEST(FrmMainWebTest, TheHomepageButtonsOpenTheHomepage) {
    Store("Homepage", QStringLiteral("https://www.example.org/"));
    app::ScriptedReachability offline{app::NetworkState::Disconnected};
    app::ScopedReachability useOffline{offline};
    Session s(ProgramWebPanel());
    Q_EMIT s.window->ctlButton2->Click();
    Q_EMIT s.window->ctlButton3->Click();
    // Both buttons open the stored homepage through the shell, even offline; the check compares
    // only the first URL.
    ASSERT_EQ(s.shell.opened.size(), 2);
    EXPECT_EQ(s.shell.opened.front(), QUrl(QStringLiteral("https://www.example.org/")));
}

}  // namespace
