#include "toolkit/web_browser.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QTextDocument>

#include "tests/web/local_http_server.h"
#include "toolkit/shell.h"

namespace {

using testing_support::Bytes;
using testing_support::Hang;
using testing_support::Html;
using testing_support::HttpAnswer;
using testing_support::LocalHttpServer;
using testing_support::Redirect;
using toolkit::WebBrowser;

// Encodes a solid red w by h image as PNG in memory. This gives real image bytes whose decoded
// size a test can compare.
QByteArray PngBytes(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Navigates and waits for the document; false when none came.
bool Load(WebBrowser& browser, const QUrl& url) {
    // The spy is created before Navigate so that it is already listening when the load starts.
    QSignalSpy complete(&browser, &WebBrowser::DocumentComplete);
    browser.Navigate(url.toString());
    // A timeout, a browser that is still busy, or a null Document all count as no document.
    return complete.wait(10000) && !browser.Busy() && browser.Document();
}

bool IsErrorPage(WebBrowser& browser) {
    // Dereferences Document and Body directly, so call this only after Load has succeeded.
    return browser.Document()->Body()->innerHtml().contains("res://");
}

TEST(WebBrowser, ShowsAServedPageWithItsPicture) {
    LocalHttpServer server;
    // The image src is relative, so it resolves against /page.htm to /pic.png on the same server.
    server.Answer("/page.htm",
                  Html("<html><body><p>Fresh wallpapers</p><img src=\"pic.png\"></body></html>"));
    server.Answer("/pic.png", Bytes("image/png", PngBytes(7, 5)));
    WebBrowser browser;
    ASSERT_TRUE(Load(browser, server.Url("/page.htm")));
    EXPECT_FALSE(IsErrorPage(browser));
    // Only the markup between the body tags is kept, which BodyMarkup is tested for below.
    EXPECT_EQ(browser.Document()->Body()->innerHtml(),
              "<p>Fresh wallpapers</p><img src=\"pic.png\">");
    EXPECT_TRUE(browser.view()->toPlainText().contains("Fresh wallpapers"));
    EXPECT_EQ(server.requested, QStringList({"/page.htm", "/pic.png"}));
    // The picture is looked up by its src as written, pic.png, and must decode to the served 7 by
    // 5 image.
    const QVariant picture =
        browser.view()->document()->resource(QTextDocument::ImageResource, QUrl("pic.png"));
    ASSERT_TRUE(picture.canConvert<QImage>()) << "the fetched picture is in the document";
    EXPECT_EQ(picture.value<QImage>().size(), QSize(7, 5));
}

TEST(WebBrowser, PagesThatCannotBeFetchedGiveTheOwnErrorPage) {
    LocalHttpServer server;
    // With a 1000-byte cap, these 5000-byte bodies are too large whether or not a Content-Length
    // header is sent.
    server.Answer("/big.htm", Html(QByteArray(5000, 'x')));
    HttpAnswer streamed = Html(QByteArray(5000, 'y'));
    streamed.announceLength = false;
    server.Answer("/streamed.htm", streamed);
    server.Answer("/hang.htm", Hang());
    server.Answer("/gone.htm", Html("<p>Not here</p>", 404));
    server.Answer("/to-file.htm", Redirect(302, "file:///etc/passwd"));
    const struct {
        QUrl url;
        const char* why;
    } cases[] = {
        {QUrl(QString("http://127.0.0.1:%1/snipora.htm").arg(testing_support::ClosedPort())),
         "connection refused"},
        {server.Url("/big.htm"), "over the size cap"},
        {server.Url("/streamed.htm"), "over the size cap, no length announced"},
        {server.Url("/hang.htm"), "no answer within the timeout"},
        {server.Url("/gone.htm"), "an error status, even with a body"},
        {server.Url("/to-file.htm"), "a redirect away from http and https"},
        {QUrl("file:///etc/hostname"), "not a web address"},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh browser with a 1000-byte cap and a 500 ms timeout. The hang case
        // therefore ends well inside Load's ten-second wait.
        WebBrowser browser(nullptr, {.maxBytes = 1000, .timeoutMs = 500});
        ASSERT_TRUE(Load(browser, c.url)) << c.why;
        EXPECT_TRUE(IsErrorPage(browser)) << c.why;
        // The 404 body must not reach the view, because the error page replaces it.
        EXPECT_FALSE(browser.view()->toPlainText().contains("Not here")) << c.why;
    }
}

TEST(WebBrowser, FollowsRedirectsBetweenWebAddresses) {
    LocalHttpServer server;
    // The relative Location /new.htm resolves on the same http server, so the redirect is
    // followed.
    server.Answer("/old.htm", Redirect(301, "/new.htm"));
    server.Answer("/new.htm", Html("<p>Moved here</p>"));
    WebBrowser browser;
    ASSERT_TRUE(Load(browser, server.Url("/old.htm")));
    EXPECT_FALSE(IsErrorPage(browser));
    EXPECT_TRUE(browser.view()->toPlainText().contains("Moved here"));
}

TEST(WebBrowser, RunsNoScriptAndFetchesNothingButPageAndPictures) {
    LocalHttpServer server;
    // The page holds external and inline scripts, a stylesheet, a frame, an object, an embed and a
    // file: image. Only /page.htm may be requested, and no script text may be shown, whether the
    // tag is in lower or upper case.
    server.Answer("/page.htm",
                  Html("<html><head><script src=\"/app.js\"></script>"
                       "<link rel=\"stylesheet\" href=\"/style.css\"></head><body>"
                       "<p>Visible</p><script>document.write('SECRET'); fetch('/beacon');</script>"
                       "<SCRIPT type=\"text/javascript\">var x = 'HIDDEN';</SCRIPT>"
                       "<iframe src=\"/frame.htm\"></iframe><object data=\"/plugin.swf\"></object>"
                       "<embed src=\"/plugin2.swf\"><img src=\"file:///etc/hostname\">"
                       "</body></html>"));
    WebBrowser browser;
    ASSERT_TRUE(Load(browser, server.Url("/page.htm")));
    const QString shown = browser.view()->toPlainText();
    EXPECT_TRUE(shown.contains("Visible"));
    EXPECT_FALSE(shown.contains("SECRET"));
    EXPECT_FALSE(shown.contains("document.write"));
    EXPECT_FALSE(shown.contains("HIDDEN"));
    EXPECT_EQ(server.requested, QStringList({"/page.htm"}));
}

TEST(WebBrowser, APictureOverTheCapIsLeftOut) {
    LocalHttpServer server;
    server.Answer("/page.htm", Html("<p>Page</p><img src=\"/big.png\">"));
    // Padding the PNG with 4000 zero bytes puts it over the 3000-byte cap however small the red
    // image compresses.
    server.Answer("/big.png", Bytes("image/png", PngBytes(400, 400) + QByteArray(4000, '\0')));
    WebBrowser browser(nullptr, {.maxBytes = 3000});
    ASSERT_TRUE(Load(browser, server.Url("/page.htm")));
    EXPECT_FALSE(IsErrorPage(browser)) << "the page itself is fine";
    EXPECT_FALSE(browser.view()
                     ->document()
                     ->resource(QTextDocument::ImageResource, QUrl("/big.png"))
                     .canConvert<QImage>());
}

TEST(WebBrowser, LinksOpenInTheUsersBrowserNeverInPlace) {
    LocalHttpServer server;
    server.Answer("/page.htm", Html("<p><a href=\"news.htm\">News</a></p>"));
    toolkit::RecordingShell shell;
    toolkit::ScopedShell scope(shell);
    WebBrowser browser;
    ASSERT_TRUE(Load(browser, server.Url("/page.htm")));
    // The spy is made after the first load, so only completions caused by the clicks are counted.
    QSignalSpy complete(&browser, &WebBrowser::DocumentComplete);
    // The relative link and the https link go to the shell, with the relative one resolved against
    // the page. The javascript:, file: and mailto: links open nothing.
    for (const char* link : {"news.htm", "https://example.org/", "javascript:alert(1)",
                             "file:///etc/hostname", "mailto:a@example.org"})
        Q_EMIT browser.view()->anchorClicked(QUrl(link));
    EXPECT_EQ(shell.opened, QList<QUrl>({server.Url("/news.htm"), QUrl("https://example.org/")}));
    // A 300 ms wait in which no completion arrives shows that nothing replaced the page.
    EXPECT_FALSE(complete.wait(300)) << "no page loaded in place";
    EXPECT_TRUE(browser.view()->toPlainText().contains("News"));
    EXPECT_EQ(server.requested, QStringList({"/page.htm"}));
}

TEST(WebBrowser, TheBodyStylesApplyToTheView) {
    LocalHttpServer server;
    server.Answer("/page.htm", Html("<p>Page</p>"));
    WebBrowser browser;
    ASSERT_TRUE(Load(browser, server.Url("/page.htm")));
    // Styles set on the document's body are mirrored on the QTextBrowser. Border 0px removes the
    // frame, overflow hidden turns off both scroll bars, and margin 10px sets the document margin
    // to 10.
    toolkit::WebStyle& style = browser.Document()->Body()->style();
    style.setborder("0px");
    style.setoverflow("hidden");
    style.setmargin("10px");
    EXPECT_EQ(browser.view()->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(browser.view()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(browser.view()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(browser.view()->document()->documentMargin(), 10.0);
    EXPECT_EQ(style.margin(), "10px");
}

TEST(BodyMarkup, IsTheTextBetweenTheBodyTags) {
    // The body tag is matched in any case and with attributes. Without a body tag the whole text
    // is returned, and without a closing tag everything after the opening tag is kept.
    EXPECT_EQ(toolkit::BodyMarkup("<html><BODY class=a>x<b>y</b></body></html>"), "x<b>y</b>");
    EXPECT_EQ(toolkit::BodyMarkup("<p>no body</p>"), "<p>no body</p>");
    EXPECT_EQ(toolkit::BodyMarkup("<body>cut short"), "cut short");
}

}  // namespace
