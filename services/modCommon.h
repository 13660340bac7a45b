#pragma once

#include <QString>

namespace modCommon {

// True when `path` names an existing plain file: not a folder, not a hidden
// file (a name starting with "."). "*" and "?" in the name match as in a
// listing; the first matching plain file counts. Never throws.
bool FileExists(const QString& path);

// Splits a path at its last `separator`: with "." the file name between the
// last path separator and the last "." (sea.view for /pics/sea.view.jpg);
// with any other separator the text before the last one (/pics). Where the
// split is not possible the text after the separator, or the whole text,
// is returned (see the tests for every case).
QString PathPart(const QString& text, const QString& separator);

}  // namespace modCommon
