/*
 * Checks addresses before handing them to the system. Open passes on only what IsOpenableUrl
 * accepts, through the virtual Launch. A file-local pointer lets another shell be installed, and
 * DefaultShell falls back to a function-static QtShell when none is.
 */
#include "toolkit/shell.h"

#include <QDesktopServices>

namespace toolkit {

bool IsOpenableUrl(const QUrl& url) {
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    // A file address with a host would reach out to another machine.
    return url.isLocalFile() && url.host().isEmpty() && !url.toLocalFile().isEmpty();
}

Shell::~Shell() = default;

bool Shell::Open(const QUrl& url) {
    // A refused address never reaches Launch, so RecordingShell::opened lists only accepted ones.
    return IsOpenableUrl(url) && Launch(url);
}

bool Shell::OpenFolder(const QString& path) {
    return !path.isEmpty() && Open(QUrl::fromLocalFile(path));
}

bool Shell::OpenAddress(const QString& address) {
    // Text that is malformed or has no scheme gives an invalid or non-file URL, which
    // IsOpenableUrl refuses.
    return Open(QUrl(address.trimmed(), QUrl::StrictMode));
}

bool QtShell::Launch(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

bool RecordingShell::Launch(const QUrl& url) {
    opened << url;
    return result;
}

namespace {
Shell* installed = nullptr;
}  // namespace

Shell& DefaultShell() {
    static QtShell qtShell;
    // Read on every call, so SetShell takes effect at once.
    return installed ? *installed : qtShell;
}

Shell* SetShell(Shell* shell) {
    Shell* previous = installed;
    installed = shell;
    return previous;
}

}  // namespace toolkit
