/*
 * Builds the program's WebPanelHooks: the connectivity check, panel start-up and homepage action,
 * each a lambda over the app/web functions.
 */
#include "app/web_hooks.h"

#include <QScreen>

#include "app/web/check_internet.h"
#include "app/web/homepage.h"
#include "app/web/web_panel.h"
#include "controls/button/ctlButton.h"
#include "toolkit/web_browser.h"

WebPanelHooks ProgramWebPanel() {
    WebPanelHooks hooks;
    // CheckInternet gives -1 when connected and 0 otherwise, so any non-zero value means online.
    hooks.checkInternet = [] { return app::CheckInternet() != 0; };
    hooks.startWebPanel = [](frmMain& window) {
        auto* browser = new toolkit::WebBrowser(&window);
        browser->setObjectName(QStringLiteral("WebBrowser1"));
        browser->hide();
        window.WebBrowser1 = browser;
        // The panel takes the update button's place once its page is in.
        auto* panel = new app::WebPanel(*browser, window.ctlButton3->geometry(),
                                        [&window] { window.update(); });
        // Parenting the panel to the browser ties its lifetime to the browser, which the window
        // owns.
        panel->setParent(browser);
        const QScreen* screen = window.screen();
        // When the window has no screen, 1080 serves as the parking height.
        panel->Start(true, screen ? screen->geometry().height() : 1080);
    };
    hooks.openHomepage = [] { app::OpenHomepage(); };
    return hooks;
}
