/*
 * Fetches a page over http or https, shows its markup in a QTextBrowser after stripping active
 * content, then fetches the page's pictures and lays the page out again once all of them have
 * answered. Each navigation bumps generation_, and every callback compares the generation it
 * captured, so replies from an earlier page are dropped; Stop also aborts all outstanding replies.
 * Every request goes through Fetch with the same timeout, redirect, size and scheme limits. Link
 * clicks never navigate the view: web links go to the shell.
 */
#include "toolkit/web_browser.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include "toolkit/shell.h"

namespace toolkit {

namespace {

// The browser's own page for an address it could not fetch. "res://" marks
// it as a built-in page, never a page of the site.
const char* const kErrorPage =
    "<html><body><!-- res://snipora/neterror.htm -->"
    "<p>This page cannot be shown.</p></body></html>";

// The view: QTextBrowser with every resource lookup answered from the
// pictures the browser fetched. Nothing is read from disk or the network
// here (QTextBrowser would otherwise read local files named by the page).
class PageView : public QTextBrowser {
  public:
    // Both members are references to the browser's image table and page address, so lookups see
    // their current contents.
    PageView(const QHash<QUrl, QImage>& images, const QUrl& base, QWidget* parent)
        : QTextBrowser(parent), images_(images), base_(base) {}

    QVariant loadResource(int type, const QUrl& name) override {
        if (type != QTextDocument::ImageResource)
            return {};
        // Relative picture names resolve against the page address, matching the keys PageArrived
        // built with url.resolved.
        const auto found = images_.constFind(base_.resolved(name));
        return found == images_.constEnd() ? QVariant() : QVariant(*found);
    }

  private:
    const QHash<QUrl, QImage>& images_;
    const QUrl& base_;
};

// The <img> sources of the document as it was parsed.
QStringList ImageNames(const QTextDocument& document) {
    QStringList names;
    // Walks every fragment of every block; a picture used twice is listed twice.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat())
                names << format.toImageFormat().name();
        }
    return names;
}

QString Decode(const QByteArray& bytes) {
    // An invalid decoder, for an encoding Qt does not support, falls back to reading the bytes as
    // UTF-8.
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    if (!decoder.isValid())
        return QString::fromUtf8(bytes);
    return decoder.decode(bytes);
}

// Scripts, styles and embedded objects leave the markup before it is shown:
// the view would not run them, but a script's text must not show as text.
QString WithoutActiveContent(QString html) {
    static const QRegularExpression blocks(
        QStringLiteral("<(script|object|embed|applet|iframe|frameset|noscript)\\b.*?</\\1\\s*>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression single(QStringLiteral("<(script|object|embed|iframe)\\b[^>]*>"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Whole elements go first, text included; the second pass drops opening tags left without a
    // closing tag.
    html.remove(blocks);
    html.remove(single);
    return html;
}

int PixelValue(const QString& value) {
    static const QRegularExpression number(QStringLiteral("^\\s*(\\d+)\\s*(px)?\\s*$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const auto match = number.match(value);
    // Only a bare whole number, optionally followed by px, counts: " 12px " gives 12, while "1em"
    // or "-3" gives -1.
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

}  // namespace

bool IsWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    // The scheme test ignores case; file:, data: or an http address with no host fail.
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

QString BodyMarkup(const QString& html) {
    static const QRegularExpression open(QStringLiteral("<body\\b[^>]*>"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto start = open.match(html);
    if (!start.hasMatch())
        return html;
    const qsizetype from = start.capturedEnd();
    // The last closing tag is used, so nested markup stays whole; when none follows the opening
    // tag, everything after it is kept (mid with -1).
    const qsizetype to = html.lastIndexOf(QLatin1String("</body"), -1, Qt::CaseInsensitive);
    return html.mid(from, to >= from ? to - from : -1);
}

void WebStyle::setborder(const QString& value) {
    border_ = value;
    // "0", "0px" and "none" all remove the frame; any other value gives the default panel frame.
    const bool none =
        PixelValue(value) == 0 || value.trimmed().compare("none", Qt::CaseInsensitive) == 0;
    view_->setFrameShape(none ? QFrame::NoFrame : QFrame::StyledPanel);
}

void WebStyle::setoverflow(const QString& value) {
    overflow_ = value;
    // Only "hidden" turns the bars off, for both directions at once.
    const auto policy = value.trimmed().compare("hidden", Qt::CaseInsensitive) == 0
                            ? Qt::ScrollBarAlwaysOff
                            : Qt::ScrollBarAsNeeded;
    view_->setHorizontalScrollBarPolicy(policy);
    view_->setVerticalScrollBarPolicy(policy);
}

void WebStyle::setmargin(const QString& value) {
    margin_ = value;
    const int pixels = PixelValue(value);
    // Values that PixelValue rejects leave the current margin.
    if (pixels >= 0)
        view_->document()->setDocumentMargin(pixels);
}

WebBrowser::WebBrowser(QWidget* parent, WebLimits limits)
    : QWidget(parent),
      limits_(limits),
      network_(new QNetworkAccessManager(this)),
      view_(new PageView(images_, pageUrl_, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    // Links are never followed in place.
    view_->setOpenLinks(false);
    view_->setOpenExternalLinks(false);
    // OpenLink receives the clicked address instead of the view following it.
    connect(view_, &QTextBrowser::anchorClicked, this, &WebBrowser::OpenLink);
}

WebBrowser::~WebBrowser() {
    // Aborts outstanding replies so none calls back into a destroyed browser.
    Stop();
}

void WebBrowser::Stop() {
    // Callbacks already queued see a newer generation and do nothing.
    ++generation_;
    for (const QPointer<QNetworkReply>& reply : std::as_const(replies_))
        if (reply) {
            // Disconnecting first keeps the abort's finished signal from reaching PageArrived or
            // ImageArrived.
            reply->disconnect(this);
            reply->abort();
            reply->deleteLater();
        }
    replies_.clear();
    pendingImages_ = 0;
}

QNetworkReply* WebBrowser::Fetch(const QUrl& url) {
    QNetworkRequest request(url);
    request.setTransferTimeout(limits_.timeoutMs);
    request.setMaximumRedirectsAllowed(limits_.maxRedirects);
    // User-verified: each redirect waits for the handler below to allow or abort it.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkReply* reply = network_->get(request);
    replies_ << reply;
    // Redirects only to http and https (never to a local file or a custom
    // scheme the network layer might know).
    connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl& target) {
        if (IsWebAddress(reply->url().resolved(target)))
            Q_EMIT reply->redirectAllowed();
        else
            reply->abort();
    });
    // The size cap: announced or received, whichever shows it first.
    auto overCap = [this, reply] {
        // A missing Content-Length reads as 0 and never trips the cap; bytesAvailable counts all
        // received data, since nothing is read before finished. Example: maxBytes 1000 and a
        // Content-Length of 1500 abort at the headers.
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (announced > limits_.maxBytes || reply->bytesAvailable() > limits_.maxBytes) {
            reply->setProperty("snipora.tooBig", true);
            reply->abort();
        }
    };
    connect(reply, &QNetworkReply::metaDataChanged, reply, overCap);
    connect(reply, &QNetworkReply::readyRead, reply, overCap);
    // The transfer timeout above counts only silence; a slow trickle ends here.
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    deadline->start(limits_.timeoutMs);
    return reply;
}

void WebBrowser::Navigate(const QString& address) {
    Stop();
    busy_ = true;
    const QUrl url(address.trimmed());
    if (!IsWebAddress(url)) {
        // Asynchronously, as any other arrival.
        const int generation = generation_;
        // Posted rather than shown at once; a later Navigate or Stop changes generation_ and
        // cancels it.
        QTimer::singleShot(0, this, [this, url, generation] {
            if (generation == generation_)
                ShowError(url);
        });
        return;
    }
    QNetworkReply* reply = Fetch(url);
    const int generation = generation_;
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, generation] { PageArrived(reply, generation); });
}

namespace {

bool Succeeded(QNetworkReply* reply) {
    if (reply->error() != QNetworkReply::NoError || reply->property("snipora.tooBig").toBool())
        return false;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 200 && status < 300;
}

}  // namespace

void WebBrowser::PageArrived(QNetworkReply* reply, int generation) {
    reply->deleteLater();
    replies_.removeAll(reply);
    if (generation != generation_)
        return;
    if (!Succeeded(reply)) {
        // The error page carries the address requested, not a redirect target.
        ShowError(reply->request().url());
        return;
    }
    // The final address after redirects, against which the page's relative pictures resolve.
    const QUrl url = reply->url();
    const QString html = Decode(reply->readAll());
    Show(url, html);
    // The pictures of the page, fetched with the same limits, then shown.
    QSet<QUrl> wanted;
    // Names come from the parsed document, so pictures inside removed active content are never
    // fetched.
    for (const QString& name : ImageNames(*view_->document())) {
        const QUrl source = url.resolved(QUrl(name));
        // The set drops duplicates; with maxImages 2 and three distinct sources, only the first
        // two found are fetched.
        if (IsWebAddress(source) && wanted.size() < limits_.maxImages)
            wanted.insert(source);
    }
    if (wanted.isEmpty()) {
        Complete();
        return;
    }
    // Set before any fetch starts, since each ImageArrived counts down one.
    pendingImages_ = int(wanted.size());
    for (const QUrl& source : std::as_const(wanted)) {
        QNetworkReply* image = Fetch(source);
        connect(image, &QNetworkReply::finished, this,
                [this, image, source, generation] { ImageArrived(image, source, generation); });
    }
}

void WebBrowser::ImageArrived(QNetworkReply* reply, const QUrl& url, int generation) {
    reply->deleteLater();
    replies_.removeAll(reply);
    if (generation != generation_)
        return;
    if (Succeeded(reply)) {
        QImage image;
        if (image.loadFromData(reply->readAll()))
            images_.insert(url, image);
    }
    // Failures and undecodable data still count down, so the page completes once every fetched
    // picture has answered.
    if (--pendingImages_ == 0) {
        // Laid out again so the pictures take their places.
        Show(pageUrl_, pageHtml_);
        Complete();
    }
}

void WebBrowser::ShowError(const QUrl& url) {
    Show(url, QString::fromLatin1(kErrorPage));
    Complete();
}

void WebBrowser::Show(const QUrl& url, const QString& html) {
    // A new address drops the old page's pictures; the re-show from ImageArrived keeps the same
    // address and so keeps them.
    if (url != pageUrl_)
        images_.clear();
    pageUrl_ = url;
    pageHtml_ = html;
    // A new document: the body's styles start over.
    document_.reset(new WebDocument(view_, url, BodyMarkup(html)));
    // The view settings go back to their defaults each time, since the WebStyle setters change
    // these same settings.
    view_->document()->setDocumentMargin(4);
    view_->setFrameShape(QFrame::StyledPanel);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The stored markup keeps its active content; only the view's copy is stripped.
    view_->setHtml(WithoutActiveContent(html));
}

void WebBrowser::Complete() {
    busy_ = false;
    Q_EMIT DocumentComplete(pageUrl_);
}

void WebBrowser::OpenLink(const QUrl& link) {
    // Relative links resolve against the current page; links with other schemes are ignored.
    const QUrl target = pageUrl_.resolved(link);
    if (IsWebAddress(target))
        DefaultShell().Open(target);
}

}  // namespace toolkit
