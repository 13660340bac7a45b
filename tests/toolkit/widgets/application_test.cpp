// Application services and the screen: product identity, message box flags
// through the dialog driver, pending events, focus moves for {TAB} and
// +{TAB}, twips, pointer, fonts.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "toolkit/application.h"
#include "toolkit/dialogs.h"
#include "toolkit/screen.h"

namespace toolkit {
namespace {

TEST(ApplicationTest, ProductIdentity) {
    EXPECT_EQ(Application::ProductName(), QStringLiteral("Tavix Snipora"));
    EXPECT_EQ(Application::Major(), 2);
    EXPECT_EQ(Application::Minor(), 0);
    EXPECT_EQ(Application::Path(), QCoreApplication::applicationDirPath());
    EXPECT_FALSE(Application::Path().endsWith(QLatin1Char('/')));
}

// The flags value adds three fields. The low value picks the button set: 0 Ok, 1 OkCancel, 2
// AbortRetryIgnore, 3 YesNoCancel, 4 YesNo, 5 RetryCancel. 16, 32, 48 and 64 pick the icon, and
// 256 or 512 picks the default button. For example, 3 + 48 + 512 decodes to YesNoCancel,
// Exclamation and default index 2.
TEST(ApplicationTest, MessageBoxFlagsSplitIntoButtonsIconAndDefault) {
    using B = MessageBoxButtons;
    using I = MessageBoxIcon;
    // One flags value and the three fields expected from decoding it.
    struct Case {
        int flags;
        B buttons;
        I icon;
        int defaultButton;
    };
    // 4 + 512 asks for a third default on a two-button set, so the default falls back to index 0.
    // 6 is no known set and yields plain Ok. The 4096 in 5 + 256 + 4096 changes no button, icon or
    // default bits.
    const Case cases[] = {
        {0, B::Ok, I::None, 0},
        {1 + 32 + 256, B::OkCancel, I::Question, 1},  // the main window's question
        {3 + 48 + 512, B::YesNoCancel, I::Exclamation, 2},
        {4 + 16, B::YesNo, I::Critical, 0},
        {2 + 64, B::AbortRetryIgnore, I::Information, 0},
        {4 + 512, B::YesNo, I::None, 0},  // no third button: the first
        {6, B::Ok, I::None, 0},           // unknown set: OK
        {5 + 256 + 4096, B::RetryCancel, I::None, 1},
    };
    for (const Case& c : cases) {
        // Only the flags vary between cases; the text and the trailing argument stay fixed.
        const MessageBoxRequest r = MessageBoxRequestFromFlags(QStringLiteral("t"), c.flags, {});
        // Streaming c.flags names the failing case in the assertion message.
        EXPECT_EQ(r.buttons, c.buttons) << c.flags;
        EXPECT_EQ(r.icon, c.icon) << c.flags;
        EXPECT_EQ(r.defaultButton, c.defaultButton) << c.flags;
    }
}

// ScriptedDialogDriver records each request and answers from its queue. ScopedDialogDriver
// installs it for this test's lifetime, so MsgBox reaches the fake instead of a real dialog.
TEST(ApplicationTest, MsgBoxGoesThroughTheDialogDriver) {
    ScriptedDialogDriver driver;
    ScopedDialogDriver scope(driver);
    // Only one answer is queued. The second MsgBox finds the queue empty and gets Cancel, the
    // escape answer for OkCancel.
    driver.messageBoxAnswers = {MessageBoxResult::Ok};
    const QString text = QStringLiteral("文件已经被保存到: \r\n/pics/\r\n是否打开文件保存目录？");
    // 1 + 32 + 256 decodes to OkCancel, the Question icon and default button 1.
    EXPECT_EQ(Application::MsgBox(text, 1 + 32 + 256), MessageBoxResult::Ok);
    EXPECT_EQ(Application::MsgBox(text, 1 + 32 + 256, QStringLiteral("Other")),
              MessageBoxResult::Cancel);
    // Both calls are recorded, including the one that had no scripted answer left.
    ASSERT_EQ(driver.messageBoxes.size(), 2);
    const MessageBoxRequest& shown = driver.messageBoxes[0];
    EXPECT_EQ(shown.text, text);
    // A call without a title gets the product name as its title.
    EXPECT_EQ(shown.title, QStringLiteral("Tavix Snipora"));  // empty title: the product's
    EXPECT_EQ(shown.buttons, MessageBoxButtons::OkCancel);
    EXPECT_EQ(shown.icon, MessageBoxIcon::Question);
    EXPECT_EQ(shown.defaultButton, 1);
    EXPECT_EQ(driver.messageBoxes[1].title, QStringLiteral("Other"));
}

// A queued invocation on qApp stays pending until events are processed. So ran is false before
// DoEvents and true after it.
TEST(ApplicationTest, DoEventsRunsWhatIsWaiting) {
    bool ran = false;
    QMetaObject::invokeMethod(
        qApp, [&] { ran = true; }, Qt::QueuedConnection);
    EXPECT_FALSE(ran);
    Application::DoEvents();
    EXPECT_TRUE(ran);
}

// Four buttons sit in tab order 0, 1, label, 2, 3. Button 2 is disabled and the plain QWidget has
// no focus policy, so the only focus stops are 0, 1 and 3.
class FocusTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window_.setGeometry(0, 0, 300, 100);
        for (int i = 0; i < 4; ++i) {
            buttons_[i] = new QPushButton(QString::number(i), &window_);
            buttons_[i]->setFocusPolicy(Qt::StrongFocus);
            buttons_[i]->setGeometry(i * 60, 0, 50, 20);
        }
        buttons_[2]->setEnabled(false);       // skipped
        auto* label = new QWidget(&window_);  // takes no focus: skipped
        // The label and the disabled button sit inside the chain, so skipping them is what the tab
        // moves prove.
        QWidget::setTabOrder(buttons_[0], buttons_[1]);
        QWidget::setTabOrder(buttons_[1], label);
        QWidget::setTabOrder(label, buttons_[2]);
        QWidget::setTabOrder(buttons_[2], buttons_[3]);
        // The window has to be shown and active before setFocus can move focus. The processEvents
        // passes deliver the show and activation events first.
        window_.show();
        window_.activateWindow();
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        buttons_[0]->setFocus();
        QApplication::processEvents();
    }
    QWidget window_;
    // The buttons are children of window_, which deletes them; the array only borrows the
    // pointers.
    QPushButton* buttons_[4] = {};
};

// {TAB} matches in either case, Tab wraps from 3 to 0, and +{TAB} steps back from 0 to 3.
// FocusPreviousControl starts from the current focus (3 to 1). FocusNextControl starts from the
// widget passed in (3 to 0), not from the focus. Each returns true when focus moved.
TEST_F(FocusTest, TabAndShiftTabMoveTheFocusInTabOrder) {
    ASSERT_EQ(QApplication::focusWidget(), buttons_[0]);
    EXPECT_TRUE(Application::SendKeys(QStringLiteral("{TAB}")));
    EXPECT_EQ(QApplication::focusWidget(), buttons_[1]);
    EXPECT_TRUE(Application::SendKeys(QStringLiteral("{tab}")));
    EXPECT_EQ(QApplication::focusWidget(), buttons_[3]);  // disabled and label skipped
    EXPECT_TRUE(Application::SendKeys(QStringLiteral("{TAB}")));
    EXPECT_EQ(QApplication::focusWidget(), buttons_[0]);  // round again
    EXPECT_TRUE(Application::SendKeys(QStringLiteral("+{TAB}")));
    EXPECT_EQ(QApplication::focusWidget(), buttons_[3]);
    EXPECT_TRUE(Application::FocusPreviousControl());
    EXPECT_EQ(QApplication::focusWidget(), buttons_[1]);
    EXPECT_TRUE(Application::FocusNextControl(buttons_[3]));
    EXPECT_EQ(QApplication::focusWidget(), buttons_[0]);
}

// SendKeys only handles the Tab forms. Any other keystroke returns false and leaves focus where it
// was.
TEST_F(FocusTest, OtherKeystrokesAreNotSent) {
    EXPECT_FALSE(Application::SendKeys(QStringLiteral("{ENTER}")));
    EXPECT_FALSE(Application::SendKeys(QStringLiteral("a")));
    EXPECT_EQ(QApplication::focusWidget(), buttons_[0]);
}

// With one focusable control there is nowhere to move, so FocusNextControl reports false.
TEST(FocusAloneTest, NoOtherControlMeansNoMove) {
    QWidget window;
    auto* only = new QLineEdit(&window);
    window.show();
    EXPECT_FALSE(Application::FocusNextControl(only));
}

// ---------------------------------------------------------------- screen

TEST(ScreenTest, TwipsAreFifteenToThePixel) {
    EXPECT_EQ(Screen::TwipsPerPixelX(), 15);
    EXPECT_EQ(Screen::TwipsPerPixelY(), 15);
    // PixelsToTwips multiplies by 15: 663 × 15 = 9945. TwipsToPixels divides by 15 and rounds to
    // nearest: 420 / 15 = 28. Negative values round the same way as positive ones, so -8 gives -1.
    EXPECT_EQ(PixelsToTwips(663), 9945);
    EXPECT_EQ(TwipsToPixels(420), 28);
    EXPECT_EQ(TwipsToPixels(7), 0);  // 0.47
    EXPECT_EQ(TwipsToPixels(8), 1);  // 0.53
    EXPECT_EQ(TwipsToPixels(-8), -1);
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // Screen size is reported in twips: the primary screen's pixel geometry times 15.
    EXPECT_EQ(Screen::Height(), screen->geometry().height() * 15);
    EXPECT_EQ(Screen::Width(), screen->geometry().width() * 15);
}

TEST(ScreenTest, WaitPointerCoversTheApplicationUntilDefault) {
    // The check starts from no override, so a cursor left behind elsewhere would show up here and
    // not as a false pass.
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    Screen::setMousePointer(MousePointer::Hourglass);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_EQ(Screen::mousePointer(), MousePointer::Hourglass);
    // QGuiApplication keeps override cursors on a stack. If this call pushed a second one, the
    // single Default below would leave one behind and overrideCursor() would not be null.
    Screen::setMousePointer(MousePointer::Hourglass);  // not nested
    Screen::setMousePointer(MousePointer::Default);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Screen::mousePointer(), MousePointer::Default);
}

// Pointer numbers map to Qt shapes. 0 and numbers outside the table give nullopt, while 1, 7, 8, 9
// and 11 pick arrow, resize and wait shapes.
TEST(ScreenTest, PointerNumbersMapToCursorShapes) {
    EXPECT_EQ(CursorShapeFor(0), std::nullopt);
    EXPECT_EQ(CursorShapeFor(4), std::nullopt);  // an icon pointer: no shape
    EXPECT_EQ(CursorShapeFor(99), std::nullopt);
    EXPECT_EQ(CursorShapeFor(7), Qt::SizeVerCursor);
    EXPECT_EQ(CursorShapeFor(8), Qt::SizeFDiagCursor);
    EXPECT_EQ(CursorShapeFor(9), Qt::SizeHorCursor);
    EXPECT_EQ(CursorShapeFor(11), Qt::WaitCursor);
    EXPECT_EQ(CursorShapeFor(1), Qt::ArrowCursor);
}

// Fonts() must equal its own case-insensitive sort, so it is already in that order. FontCount()
// must agree with its length.
TEST(ScreenTest, InstalledFontsAreListedSorted) {
    const QStringList fonts = Screen::Fonts();
    EXPECT_EQ(Screen::FontCount(), fonts.size());
    EXPECT_TRUE(fonts.contains(QStringLiteral("DejaVu Sans")));
    QStringList sorted = fonts;
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(fonts, sorted);
}

}  // namespace
}  // namespace toolkit
