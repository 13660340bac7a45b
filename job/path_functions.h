#pragma once

#include <QString>

// The main window's small path helpers. Paths use the platform's separator.

// The folder for a special-folder number given as text (39: the user's
// pictures; also 0 desktop, 5 documents, 13 music, 14 videos, 26 and 28
// application data). The folder is not created. Unknown numbers and texts
// that are not numbers give the empty text. `frmHwnd` names the asking
// window and is not needed here.
[[nodiscard]] QString GetProgarmPath(const void* frmHwnd, const QString& CSIDL);

// The text after the last separator: the file name of a path.
[[nodiscard]] QString GetPath(const QString& strPath);

// The text before the last "."; a name without "." is returned whole.
[[nodiscard]] QString GetFileName(const QString& strPath);

// The text with one separator at its end ("" gives the separator alone).
[[nodiscard]] QString EnsureBackslash(const QString& text);
