#include "app/web/web_panel.h"

#include "app/web/homepage.h"
#include "toolkit/web_browser.h"

namespace app {

bool IsBrowsersOwnPage(const QString& innerHtml) {
    return innerHtml.contains(QLatin1String("res://"), Qt::CaseInsensitive);
}

WebPanel::WebPanel(toolkit::WebBrowser& browser, QRect place, std::function<void()> repaint)
    : browser_(browser), place_(place), repaint_(std::move(repaint)) {
    browser_.resize(place_.size());
    connect(&browser_, &toolkit::WebBrowser::DocumentComplete, this, &WebPanel::DocumentComplete);
}

void WebPanel::Start(bool online, int screenHeight) {
    if (!online)
        return;
    browser_.setTop(screenHeight);
    browser_.setVisible(true);
    browser_.Navigate(PageAddress().toString());
}

void WebPanel::DocumentComplete() {
    toolkit::WebDocument* document = browser_.Document();
    if (!document)
        return;
    // While the browser is still busy, nothing is styled or moved; a later DocumentComplete is
    // waited for.
    if (browser_.Busy())
        return;
    toolkit::WebBody* body = document->Body();
    if (IsBrowsersOwnPage(body->innerHtml()))
        return;
    body->style().setborder(QStringLiteral("0px"));
    body->style().setoverflow(QStringLiteral("hidden"));
    body->style().setmargin(QStringLiteral("10px"));
    browser_.setLeft(place_.left());
    browser_.setTop(place_.top());
    if (repaint_)
        repaint_();
}

bool WebPanel::Shown() const {
    // Visibility alone is not enough, because Start makes the browser visible while it is still
    // parked at the screen height.
    return browser_.Visible() && browser_.pos() == place_.topLeft();
}

}  // namespace app
