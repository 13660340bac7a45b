/*
 * Small path helpers that work on text with the platform's separator: special-folder lookup
 * through QStandardPaths, splitting a path into its last component and base name, and making sure
 * a folder ends in a separator.
 */
#include "job/path_functions.h"

#include <QDir>
#include <QStandardPaths>

QString GetProgarmPath(const void* /*frmHwnd*/, const QString& CSIDL) {
    bool isNumber = false;
    // trimmed() lets " 39 " through; a text that is not a whole number gives the empty text.
    const int folder = CSIDL.trimmed().toInt(&isNumber);
    if (!isNumber)
        return {};
    QStandardPaths::StandardLocation location;
    switch (folder) {
        case 0:
            location = QStandardPaths::DesktopLocation;
            break;
        case 5:
            location = QStandardPaths::DocumentsLocation;
            break;
        case 13:
            location = QStandardPaths::MusicLocation;
            break;
        case 14:
            location = QStandardPaths::MoviesLocation;
            break;
        case 26:
            location = QStandardPaths::GenericConfigLocation;
            break;
        case 28:
            location = QStandardPaths::GenericDataLocation;
            break;
        case 39:
            location = QStandardPaths::PicturesLocation;
            break;
        default:
            return {};
    }
    // writableLocation gives the empty text when the location cannot be determined.
    return QDir::toNativeSeparators(QStandardPaths::writableLocation(location));
}

QString GetPath(const QString& strPath) {
    // With no separator, lastIndexOf gives -1, so mid(0) returns the whole text.
    return strPath.mid(strPath.lastIndexOf(QDir::separator()) + 1);
}

QString GetFileName(const QString& strPath) {
    const qsizetype dot = strPath.lastIndexOf(QLatin1Char('.'));
    // Without a ".", the whole name is the base name (photo -> photo_240x320.jpg).
    return dot < 0 ? strPath : strPath.left(dot);
}

QString EnsureBackslash(const QString& text) {
    return text.endsWith(QDir::separator()) ? text : text + QDir::separator();
}
