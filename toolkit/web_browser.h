#pragma once

// WebBrowser: the small embedded browser of the main window's web panel.
// It fetches one page over http or https (with a transfer timeout and a size
// cap) and shows it as plain rich text: no scripts, no plugins, nothing
// fetched but the page and its <img> pictures. Links are never followed in
// place; a click hands http and https links to the user's browser through
// toolkit::Shell. When the page cannot be fetched the browser shows its own
// small error page, whose markup carries "res://", so a host can tell it from
// a real page the way it always told the built-in pages of a browser.

#include <QHash>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QTextBrowser;

namespace toolkit {

// The limits of one fetch (the page and each picture alike).
struct WebLimits {
    qint64 maxBytes = 2 * 1024 * 1024;  // a bigger answer is cut off: error
    int timeoutMs = 15000;              // whole transfer, from request to end
    int maxImages = 16;                 // pictures fetched per page
    int maxRedirects = 5;
};

// True for the addresses the browser fetches: http and https with a host.
bool IsWebAddress(const QUrl& url);

// The markup between <body ...> and </body> (the whole text when there is
// no body tag), as the page sent it.
QString BodyMarkup(const QString& html);

class WebBrowser;

// The three style entries of the document body the panel sets. Each applies
// at once to the view: border "0px" (or "0", "none") drops the frame,
// overflow "hidden" drops the scroll bars, margin "Npx" is the page margin.
class WebStyle {
  public:
    QString border() const { return border_; }
    QString overflow() const { return overflow_; }
    QString margin() const { return margin_; }
    void setborder(const QString& value);
    void setoverflow(const QString& value);
    void setmargin(const QString& value);

  private:
    friend class WebBody;
    explicit WebStyle(QTextBrowser* view) : view_(view) {}
    QTextBrowser* view_;
    QString border_, overflow_, margin_;
};

class WebBody {
  public:
    QString innerHtml() const { return innerHtml_; }
    WebStyle& style() { return style_; }

  private:
    friend class WebDocument;
    WebBody(QTextBrowser* view, QString markup) : innerHtml_(std::move(markup)), style_(view) {}
    QString innerHtml_;
    WebStyle style_;
};

class WebDocument {
  public:
    WebBody* Body() { return &body_; }
    QUrl url() const { return url_; }

  private:
    friend class WebBrowser;
    WebDocument(QTextBrowser* view, QUrl url, QString bodyMarkup)
        : url_(std::move(url)), body_(view, std::move(bodyMarkup)) {}
    QUrl url_;
    WebBody body_;
};

class WebBrowser : public QWidget {
    Q_OBJECT

  public:
    explicit WebBrowser(QWidget* parent = nullptr, WebLimits limits = {});
    ~WebBrowser() override;

    int Top() const { return y(); }
    int Left() const { return x(); }
    void setTop(int top) { move(x(), top); }
    void setLeft(int left) { move(left, y()); }
    // Shown as far as the host is concerned (even while the host is hidden).
    bool Visible() const { return !isHidden(); }

    // Starts loading `address`; what was loading is dropped. An address that
    // is not http or https gives the error page without any request.
    void Navigate(const QString& address);
    // True from Navigate until the page and its pictures are in.
    bool Busy() const { return busy_; }
    // The document shown; null before the first one arrived.
    WebDocument* Document() { return document_.get(); }

    // The view, for tests and the host's focus handling.
    QTextBrowser* view() const { return view_; }

  Q_SIGNALS:
    // A page (or the error page) is in and shown, pictures included.
    void DocumentComplete(const QUrl& url);

  private:
    QNetworkReply* Fetch(const QUrl& url);
    void PageArrived(QNetworkReply* reply, int generation);
    void ImageArrived(QNetworkReply* reply, const QUrl& url, int generation);
    void ShowError(const QUrl& url);
    void Show(const QUrl& url, const QString& html);
    void Complete();
    void OpenLink(const QUrl& link);
    void Stop();

    WebLimits limits_;
    QNetworkAccessManager* network_;
    QTextBrowser* view_;
    std::unique_ptr<WebDocument> document_;
    QList<QPointer<QNetworkReply>> replies_;
    QHash<QUrl, QImage> images_;  // shared with the view's resource lookup
    QUrl pageUrl_;
    QString pageHtml_;
    int pendingImages_ = 0;
    int generation_ = 0;
    bool busy_ = false;
};

}  // namespace toolkit
