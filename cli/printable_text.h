#pragma once

#include <QString>

// Result lines stay one line each, whatever a file name holds.

// `text` with every control character (C0, DEL, C1, the Unicode line and
// paragraph separators) written as an escape: \n, \t, \r..., \x1b, \u0085.
[[nodiscard]] QString EscapedControls(const QString& text);

// A file name as a result line shows it: as it is, or in double quotes with
// its control characters, quotes and backslashes escaped when it holds a
// control character or starts with a double quote (so that a quoted name is
// never mistaken for a plain one).
[[nodiscard]] QString PrintableName(const QString& name);
