#pragma once

#include <QList>
#include <QString>

#include "toolkit/dialogs.h"

// The filter text of the file dialogs: descriptions and patterns separated by
// "|" as callers write them, NUL-separated as the dialog takes them.
namespace dialog_filters {

// The filter used when a caller gives none (note the space before the pattern).
inline const QString kDefaultFilter = QStringLiteral("All (*.*)| *.*");

// Every "|" and every ":" becomes a NUL, then two NULs close the list:
// "All (*.*)| *.*" gives "All (*.*)", NUL, " *.*", NUL, NUL. A colon is a
// separator too, so a description holding one is cut there in two.
QString ConvertFilter(const QString& filter);

// The description/pattern pairs of a converted filter, as the dialog reads
// them: up to the first empty description; a last description without a
// pattern gets an empty one (it matches everything).
QList<toolkit::FileFilter> FilterPairs(const QString& converted);

// The `index`-th pair (1-based) of a converted filter: description, NUL,
// pattern. The search walks from pair to pair and starts over at the
// beginning when the text has no further NUL, so an index past the last pair
// gives the empty text, the lone NUL of the closing pair, or a pair counted
// again. Empty for an empty text and for an index below 1.
QString ChosenFilterPair(const QString& converted, int index);

// The text of a buffer up to its first NUL (all of it when it has none).
QString UpToFirstNul(const QString& buffer);

// The extension appended to a typed name without one, safe to append: a
// leading "." is dropped; an extension that holds a path separator, a NUL, a
// colon or is only dots could lead the name out of the chosen folder and is
// not used (empty).
QString SafeDefaultExtension(const QString& extension);

}  // namespace dialog_filters
