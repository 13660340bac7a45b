#include "app/web/web_panel.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

#include "services/modRegistry.h"
#include "tests/web/local_http_server.h"
#include "toolkit/web_browser.h"

namespace {

using testing_support::Html;
using testing_support::LocalHttpServer;
using toolkit::WebBrowser;

// The browser's geometry once a page is accepted: x 443, y 156, 200 wide and 239 high.
const QRect kUpdateButton(443, 156, 200, 239);
constexpr int kScreenHeight = 1080;

void StoreHomepage(const QUrl& url) {
    std::int32_t root = modRegistry::HKEY_CURRENT_USER;
    modRegistry::RegWriteString(root, modRegistry::RegSettingBase(), "Homepage", url.toString());
}

// Starts a panel online against `homepage` and waits for the page's arrival.
struct Started {
    // The homepage is stored before Start, and the panel requests snipora.htm beneath it.
    explicit Started(const QUrl& homepage) {
        StoreHomepage(homepage);
        panel.Start(true, kScreenHeight);
        EXPECT_EQ(browser.Top(), kScreenHeight) << "loaded out of sight";
        EXPECT_TRUE(browser.Visible());
        QSignalSpy complete(&browser, &WebBrowser::DocumentComplete);
        arrived = complete.wait(10000);
    }
    QWidget window;
    // Fields are built in declaration order: the browser needs its parent window, and the panel
    // needs the browser. They are destroyed in reverse, so the browser goes before its parent. The
    // 2000 ms timeout keeps the unreachable case short.
    WebBrowser browser{&window, {.timeoutMs = 2000}};
    int repaints = 0;
    // The callback counts repaint requests. One is expected when a page is shown and none
    // otherwise.
    app::WebPanel panel{browser, kUpdateButton, [this] { ++repaints; }};
    bool arrived = false;
};

TEST(WebPanel, AServedPageCoversTheUpdateButton) {
    LocalHttpServer server;
    server.Answer("/snipora.htm", Html("<body><p>Version 2.1 is out</p></body>"));
    // The homepage is the server root, so the only request expected is /snipora.htm.
    Started started(server.Url("/"));
    ASSERT_TRUE(started.arrived);
    EXPECT_TRUE(started.panel.Shown());
    EXPECT_EQ(started.browser.geometry(), kUpdateButton);
    EXPECT_EQ(started.repaints, 1);
    QTextBrowser* view = started.browser.view();
    EXPECT_EQ(view->frameShape(), QFrame::NoFrame) << "border 0px";
    EXPECT_EQ(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff) << "overflow hidden";
    EXPECT_EQ(view->document()->documentMargin(), 10.0) << "margin 10px";
    EXPECT_EQ(server.requested, QStringList({"/snipora.htm"}));
}

TEST(WebPanel, NeverShownForAnUnreachableServer) {
    Started started(QUrl(QString("http://127.0.0.1:%1/").arg(testing_support::ClosedPort())));
    ASSERT_TRUE(started.arrived) << "the browser's own page arrives";
    EXPECT_FALSE(started.panel.Shown());
    EXPECT_EQ(started.browser.Top(), kScreenHeight);
    EXPECT_EQ(started.repaints, 0);
}

TEST(WebPanel, APageCarryingResInAnyCaseIsNotShown) {
    LocalHttpServer server;
    server.Answer("/snipora.htm", Html("<body><a href=\"RES://ieframe.dll/x\">retry</a></body>"));
    Started started(server.Url("/"));
    ASSERT_TRUE(started.arrived);
    EXPECT_FALSE(started.panel.Shown());
    EXPECT_EQ(started.browser.Top(), kScreenHeight);
}

TEST(WebPanel, OfflineNothingIsRequested) {
    LocalHttpServer server;
    server.Answer("/snipora.htm", Html("<p>Page</p>"));
    StoreHomepage(server.Url("/"));
    QWidget window;
    WebBrowser browser(&window);
    // The browser is hidden before Start(false), so the test can see that an offline start leaves
    // it hidden.
    browser.hide();
    app::WebPanel panel(browser, kUpdateButton);
    panel.Start(false, kScreenHeight);
    // This gives any request 300 ms to reach the server before the test checks that none came.
    QTest::qWait(300);
    EXPECT_TRUE(server.requested.isEmpty());
    EXPECT_FALSE(browser.Visible());
    EXPECT_EQ(browser.Document(), nullptr);
    EXPECT_FALSE(panel.Shown());
}

TEST(IsBrowsersOwnPage, FindsResInAnyLetterCase) {
    EXPECT_TRUE(app::IsBrowsersOwnPage("<a href=\"res://x\">")) << "lower case";
    EXPECT_TRUE(app::IsBrowsersOwnPage("RES://IEFRAME.DLL")) << "upper case";
    EXPECT_TRUE(app::IsBrowsersOwnPage("res://")) << "at the very start";
    EXPECT_TRUE(app::IsBrowsersOwnPage("<p>x</p>rEs://")) << "mixed case at the end";
    EXPECT_FALSE(app::IsBrowsersOwnPage("<p>resources: //</p>")) << "no such text";
    EXPECT_FALSE(app::IsBrowsersOwnPage("")) << "an empty page";
}

}  // namespace
