#pragma once

// The maker's homepage: a setting ("Homepage" under the settings base key)
// holding the address with its trailing "/". The web panel's page is
// "snipora.htm" resolved against it; the homepage buttons open it. Until the
// product has a site the default is an address under ".example", which never
// resolves, so the panel stays out of sight.

#include <QString>
#include <QUrl>

namespace app {

inline constexpr char kHomepageValue[] = "Homepage";
inline constexpr char kDefaultHomepage[] = "https://www.snipora.example/";
inline constexpr char kPanelPage[] = "snipora.htm";

// The homepage a stored text gives: any http or https address with a host
// (a missing trailing "/" added, query and fragment dropped); anything else,
// empty text included, gives the default.
QUrl HomepageFromText(const QString& text);

// The homepage from the settings.
QUrl HomepageAddress();
// The panel's page: "snipora.htm" beside the homepage.
QUrl PageAddress();

// The homepage buttons' action: the homepage in the user's browser
// (toolkit::Shell). Failures are not reported.
void OpenHomepage();

}  // namespace app
