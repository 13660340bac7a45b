// Shell: only web and local addresses are opened; the recording fake sees
// exactly what the real shell would be handed.

#include <gtest/gtest.h>

#include <QUrl>

#include "toolkit/shell.h"

namespace toolkit {
namespace {

TEST(ShellTest, OnlyWebAndLocalAddressesAreOpenable) {
    struct Case {
        const char* url;
        bool openable;
    };
    const Case cases[] = {
        {"http://www.example.com/", true},  {"https://www.example.com/snipora.htm", true},
        {"HTTPS://www.example.com/", true}, {"file:///home/user/Pictures/", true},
        {"http:///nohost", false},          {"file://server/share/x", false},
        {"javascript:alert(1)", false},     {"mailto:someone@example.com", false},
        {"ftp://example.com/", false},      {"smb://server/share", false},
        {"res://ieframe.dll/", false},      {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsOpenableUrl(QUrl(QString::fromUtf8(c.url))), c.openable) << c.url;
}

// OpenAddress trims surrounding spaces and needs a scheme, and OpenFolder turns a local path into
// a file URL. opened lists only what got past the checks, in call order.
TEST(ShellTest, RecordingShellGetsOnlyWhatMayBeOpened) {
    RecordingShell shell;
    EXPECT_TRUE(shell.OpenFolder(QStringLiteral("/home/user/Pictures/")));
    EXPECT_TRUE(shell.OpenAddress(QStringLiteral(" http://www.example.com/ ")));
    EXPECT_FALSE(shell.OpenAddress(QStringLiteral("www.example.com")));  // no scheme
    EXPECT_FALSE(shell.OpenAddress(QStringLiteral("javascript:alert(1)")));
    EXPECT_FALSE(shell.OpenFolder(QString()));
    EXPECT_EQ(shell.opened,
              (QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/home/user/Pictures/")),
                           QUrl(QStringLiteral("http://www.example.com/"))}));
    EXPECT_EQ(shell.opened[0].toLocalFile(), QStringLiteral("/home/user/Pictures/"));

    shell.result = false;  // the system could not open it
    // Open passes on the fake's result, so an accepted address can still report failure.
    EXPECT_FALSE(shell.Open(QUrl(QStringLiteral("https://example.com/"))));
}

// ScopedShell makes DefaultShell return the fake only for its scope and puts the previous shell
// back on leaving.
TEST(ShellTest, InstalledShellServesEveryCaller) {
    RecordingShell shell;
    Shell* const real = &DefaultShell();
    {
        ScopedShell scope(shell);
        DefaultShell().OpenFolder(QStringLiteral("/tmp"));
    }
    EXPECT_EQ(&DefaultShell(), real);
    EXPECT_EQ(shell.opened.size(), 1);
}

TEST(ShellTest, QtShellRefusesBeforeLaunching) {
    QtShell shell;  // only refused addresses: nothing is launched
    // Both addresses break IsOpenableUrl's rules, so no program is launched while the test runs.
    EXPECT_FALSE(shell.OpenAddress(QStringLiteral("javascript:alert(1)")));
    EXPECT_FALSE(shell.Open(QUrl(QStringLiteral("file://server/share/x"))));
}

}  // namespace
}  // namespace toolkit
