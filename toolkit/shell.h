#pragma once

// Shell: opens a folder in the file manager or a web address in the user's
// browser. Only http, https and local file addresses are opened; anything
// else (scripts, custom schemes, remote files) is refused. QtShell uses
// QDesktopServices; RecordingShell records what would be opened (tests).

#include <QList>
#include <QString>
#include <QUrl>

namespace toolkit {

// True for the addresses the shell may open: http and https with a host,
// and local files.
bool IsOpenableUrl(const QUrl& url);

class Shell {
  public:
    virtual ~Shell();

    // Opens `url` when it is openable; false when refused or when it failed.
    bool Open(const QUrl& url);
    // Opens a local folder (or file) by path.
    bool OpenFolder(const QString& path);
    // Opens a web address typed as text ("http://..."); no scheme: refused.
    bool OpenAddress(const QString& address);

  protected:
    // Hands an openable address to the system.
    virtual bool Launch(const QUrl& url) = 0;
};

class QtShell : public Shell {
  protected:
    bool Launch(const QUrl& url) override;
};

class RecordingShell : public Shell {
  public:
    QList<QUrl> opened;  // every address handed over, in order
    bool result = true;  // what the pretended launch reports

  protected:
    bool Launch(const QUrl& url) override;
};

// The shell in use: a QtShell unless one was installed.
Shell& DefaultShell();
// Installs `shell` (not owned; null restores the Qt shell); returns the one
// installed before (null for the Qt shell).
Shell* SetShell(Shell* shell);

class ScopedShell {
  public:
    explicit ScopedShell(Shell& shell) : previous_(SetShell(&shell)) {}
    ~ScopedShell() { SetShell(previous_); }
    ScopedShell(const ScopedShell&) = delete;
    ScopedShell& operator=(const ScopedShell&) = delete;

  private:
    Shell* previous_;
};

}  // namespace toolkit
