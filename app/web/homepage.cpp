/*
 * Turns the stored homepage setting into a folder address, and from it the panel's page and the
 * browser action. Each call rereads the setting.
 */
#include "app/web/homepage.h"

#include "services/modRegistry.h"
#include "toolkit/shell.h"
#include "toolkit/web_browser.h"

namespace app {

QUrl HomepageFromText(const QString& text) {
    QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!toolkit::IsWebAddress(url))
        return QUrl(QString::fromLatin1(kDefaultHomepage));
    url.setQuery(QString());
    url.setFragment(QString());
    // The address names a folder: the page sits inside it, not beside it.
    if (!url.path().endsWith('/'))
        url.setPath(url.path() + '/');
    return url;
}

QUrl HomepageAddress() {
    const QString stored = modRegistry::RegReadString(
        modRegistry::HKEY_CURRENT_USER, modRegistry::RegSettingBase(),
        QString::fromLatin1(kHomepageValue), QString::fromLatin1(kDefaultHomepage));
    return HomepageFromText(stored);
}

QUrl PageAddress() {
    return HomepageAddress().resolved(QUrl(QString::fromLatin1(kPanelPage)));
}

void OpenHomepage() {
    toolkit::DefaultShell().Open(HomepageAddress());
}

}  // namespace app
