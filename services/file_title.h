#pragma once

#include <QString>

// The title a file dialog shows for a path: the file's name without its
// folder. Empty when the path names no file (empty, ending in a separator,
// "." or "..", holding a NUL) or when the title needs more than the
// 260-character buffer.
QString FileTitleOf(const QString& path);
