#pragma once

// WebPanel: the main window's small web page. It is loaded out of sight
// (below the screen) and moved over its stand-in button only once it has
// arrived and is not the browser's own page; until then, and whenever it
// does not arrive, the button stays in that place. Offline, nothing is
// requested at all.

#include <QObject>
#include <QRect>
#include <QString>
#include <functional>

namespace toolkit {
class WebBrowser;
}

namespace app {

// The browser's own pages (an unreachable address, say) carry "res://" in
// their markup, in any letter case; such a page is never shown.
bool IsBrowsersOwnPage(const QString& innerHtml);

class WebPanel : public QObject {
    Q_OBJECT

  public:
    // `place`: the stand-in button's rectangle in window pixels; the panel
    // takes its size and, when shown, its place. `repaint` redraws the window.
    WebPanel(toolkit::WebBrowser& browser, QRect place, std::function<void()> repaint = {});

    // Start-up: when `online`, puts the browser at `screenHeight` (out of
    // sight), makes it visible and loads the page. Offline it stays hidden.
    void Start(bool online, int screenHeight);

    // The page arrival handler (connected to DocumentComplete).
    void DocumentComplete();

    // Moved into place.
    bool Shown() const;

  private:
    toolkit::WebBrowser& browser_;
    QRect place_;
    std::function<void()> repaint_;
};

}  // namespace app
