/*
 * Tests how the stored homepage text becomes the addresses the app uses. HomepageFromText is
 * checked on its own against a table of stored strings. PageAddress, HomepageAddress and
 * OpenHomepage are checked after StoreHomepage writes a value under the current-user settings key,
 * so the tests read back what they wrote. OpenHomepage goes through a RecordingShell scoped for
 * the test. Because the stored value persists between calls, the order of steps inside each test
 * decides what is expected.
 */
#include "app/web/homepage.h"

#include <gtest/gtest.h>

#include "services/modRegistry.h"
#include "toolkit/shell.h"

namespace {

// Writes the text as the Homepage value beneath RegSettingBase in the current-user root.
void StoreHomepage(const QString& text) {
    std::int32_t root = modRegistry::HKEY_CURRENT_USER;
    modRegistry::RegWriteString(root, modRegistry::RegSettingBase(), "Homepage", text);
}

struct HomepageCase {
    const char* stored;
    const char* homepage;
    const char* why;
};

TEST(Homepage, StoredTextGivesTheAddressOrTheDefault) {
    const HomepageCase cases[] = {
        {"https://www.snipora.example/", "https://www.snipora.example/", "the default itself"},
        {"http://example.org/", "http://example.org/", "plain http works"},
        {"https://example.org", "https://example.org/", "the trailing / is added"},
        {"https://example.org/tools/snipora", "https://example.org/tools/snipora/",
         "a folder address keeps its folder"},
        {"  https://example.org/  ", "https://example.org/", "blanks around are dropped"},
        {"https://example.org/?a=1#top", "https://example.org/", "query and fragment dropped"},
        {"HTTPS://Example.ORG/", "https://example.org/", "scheme and host in any case"},
        {"", "https://www.snipora.example/", "empty text"},
        {"ftp://example.org/", "https://www.snipora.example/", "not a web address"},
        {"file:///etc/", "https://www.snipora.example/", "a local file is never the homepage"},
        {"javascript:alert(1)", "https://www.snipora.example/", "no scripts"},
        {"www.example.org", "https://www.snipora.example/", "no scheme: not an address"},
        {"https:///path", "https://www.snipora.example/", "no host"},
    };
    for (const HomepageCase& c : cases)
        EXPECT_EQ(app::HomepageFromText(c.stored).toString(), QString(c.homepage)) << c.why;
}

TEST(Homepage, ThePageIsResolvedAgainstTheStoredAddress) {
    EXPECT_EQ(app::PageAddress().toString(), "https://www.snipora.example/snipora.htm")
        << "nothing stored: the default";
    StoreHomepage("http://127.0.0.1:8080/site/");
    EXPECT_EQ(app::HomepageAddress().toString(), "http://127.0.0.1:8080/site/");
    EXPECT_EQ(app::PageAddress().toString(), "http://127.0.0.1:8080/site/snipora.htm");
    // An invalid stored value falls back to the default, not to the address stored before it.
    StoreHomepage("not an address");
    EXPECT_EQ(app::PageAddress().toString(), "https://www.snipora.example/snipora.htm");
}

TEST(Homepage, TheButtonsOpenTheHomepageInTheUsersBrowser) {
    toolkit::RecordingShell shell;
    toolkit::ScopedShell scope(shell);
    // This first open happens before this test stores an address, so it expects the default. The
    // second open follows the address written just before it.
    app::OpenHomepage();
    StoreHomepage("http://example.org/x/");
    app::OpenHomepage();
    ASSERT_EQ(shell.opened.size(), 2);
    EXPECT_EQ(shell.opened[0].toString(), "https://www.snipora.example/");
    EXPECT_EQ(shell.opened[1].toString(), "http://example.org/x/");
}

}  // namespace
