/*
 * Checks whether a file exists, with optional wildcards, and splits paths at a separator, using Qt
 * file info and directory listings.
 */
#include "services/modCommon.h"

#include <QDir>
#include <QFileInfo>

namespace modCommon {

namespace {

bool IsVisibleFile(const QFileInfo& info) {
    return info.isFile() && !info.fileName().startsWith('.');
}

}  // namespace

bool FileExists(const QString& path) {
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (!name.contains('*') && !name.contains('?'))
        return IsVisibleFile(info);
    // Only "*" and "?" are wildcards; "[" is an ordinary character in names.
    QString pattern = name;
    // In Qt's wildcard syntax "[[]" matches a literal "[", so a bracket in a name is not read as
    // the start of a character set.
    pattern.replace('[', "[[]");
    const QDir folder = info.dir();
    // Each match is checked again with IsVisibleFile, so a match whose name starts with a dot
    // never counts.
    const QFileInfoList matches = folder.entryInfoList({pattern}, QDir::Files, QDir::Name);
    for (const QFileInfo& match : matches)
        if (IsVisibleFile(match))
            return true;
    return false;
}

QString PathPart(const QString& text, const QString& separator) {
    if (separator.isEmpty())
        return text;
    // Positions are counted from 1, with 0 for "not found".
    const qsizetype p = text.lastIndexOf(separator) + 1;
    const qsizetype b = text.lastIndexOf(QDir::separator()) + 1;
    const QString afterSeparator = text.mid(p);
    if (separator != ".")
        return p > 0 ? text.left(p - 1) : afterSeparator;
    // Example with "/" as the path separator: /pics/sea.view.jpg gives p 15 and b 6, so the 8
    // characters from index 6 are sea.view.
    const qsizetype length = p - b - 1;
    // No dot at all, or a dot before the last path separator, makes the length negative, which
    // returns the text after the dot.
    return length >= 0 ? text.mid(b, length) : afterSeparator;
}

}  // namespace modCommon
