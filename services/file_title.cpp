/*
 * Takes a file title from a path by cutting at the last "/", once native separators have been
 * turned into "/".
 */
#include "services/file_title.h"

#include <QDir>

namespace {
constexpr int kTitleBuffer = 260;  // characters, the closing NUL included
}  // namespace

QString FileTitleOf(const QString& path) {
    if (path.isEmpty() || path.contains(QChar(u'\0')))
        return QString();
    const QString native = QDir::fromNativeSeparators(path);
    const QString title = native.mid(native.lastIndexOf(u'/') + 1);
    // A title of 260 characters or more would leave no room for the closing NUL.
    if (title.isEmpty() || title == u"." || title == u".." || title.size() >= kTitleBuffer)
        return QString();
    return title;
}
