/*
 * Builds the save report's error numbers and texts, and does the atomic write that every save
 * shares. Failures travel as SaveFailure exceptions, thrown by CheckJpegQuality and WriteReplacing
 * or built by UnknownExtension. A save catches them and hands them to Report, which ends the wait
 * cursor and passes the number and description to SaveFeedback::SaveFailed. The default SaveFailed
 * wording is ErrorText, shown under kErrorCaption.
 */
#include "imaging/save_report.h"

#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

namespace modSavePic {

namespace {

int NumberForWriteFailure(const QSaveFile& file, const QString& folder, int savedErrno) {
    // The open-error test comes first: if the folder cannot be written, the open fails whatever
    // errno says. Otherwise errno decides, and any errno not listed becomes 75.
    if (file.error() == QFileDevice::OpenError && !QFileInfo(folder).isWritable())
        return kPermissionDenied;
    if (savedErrno == ENOSPC || savedErrno == EDQUOT)
        return kDiskFull;
    if (savedErrno == EACCES || savedErrno == EPERM || savedErrno == EROFS)
        return kPermissionDenied;
    return kFileAccessError;
}

}  // namespace

QString ErrorText(int number, const QString& description) {
    return QStringLiteral("在保存图片的过程中发生错误:\r\n\r\n错误号:  %1\r\n错误描述:  %2")
        .arg(number)
        .arg(description);
}

QString ErrorName(int number) {
    switch (number) {
        case kInvalidArgument:
            return QStringLiteral("invalid argument");
        case kDiskFull:
            return QStringLiteral("disk full");
        case kPermissionDenied:
            return QStringLiteral("permission denied");
        case kFileAccessError:
            return QStringLiteral("file access error");
        case kPathNotFound:
            return QStringLiteral("path not found");
        default:
            return QStringLiteral("unknown error");
    }
}

QString SaveFailureReason(int number, const QString& description) {
    return QStringLiteral("cannot save (error %1, %2): %3")
        .arg(number)
        .arg(ErrorName(number), description);
}

SaveFailure::SaveFailure(int number, QString description)
    : number(number), description(std::move(description)), what_(this->description.toStdString()) {}

bool IsKnownExtension(const QString& extension) {
    return extension == ".jpg" || extension == ".png" || extension == ".gif" ||
           extension == ".tiff" || extension == ".bmp";
}

void CheckJpegQuality(int quality) {
    if (quality < 0 || quality > 100)
        throw SaveFailure{kInvalidArgument,
                          QStringLiteral("JPEG quality %1 is outside 0 to 100").arg(quality)};
}

SaveFailure UnknownExtension(const QString& extension) {
    return {kInvalidArgument, QStringLiteral("no encoder for the extension \"%1\"").arg(extension)};
}

void Report(WaitCursor& wait, imaging::SaveFeedback& feedback, const SaveFailure& failure) {
    // The wait ends before the report, so the failure is not shown under the wait cursor. The
    // later WaitCursor destructor then does nothing more.
    wait.end();
    feedback.SaveFailed(failure.number, failure.description);
}

void WriteReplacing(const QString& path, const char* data, qint64 size) {
    const QString folder = QFileInfo(path).absolutePath();
    // Checked first so that a missing folder reports 76 rather than the general failure of
    // QSaveFile's open: "/gone/a.png" gives the folder "/gone", which is not a directory, so 76.
    if (!QFileInfo(folder).isDir())
        throw SaveFailure{kPathNotFound, QStringLiteral("Path not found: %1").arg(folder)};
    // QSaveFile writes a temporary file in the same folder and renames it
    // over `path` only once everything is on disk.
    QSaveFile file(path);
    // Cleared so that the errno read after a failure belongs to these calls. It is saved before
    // errorString and cancelWriting, which could change it.
    errno = 0;
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok)
        ok = file.write(data, size) == size;
    if (ok)
        ok = file.commit();
    if (!ok) {
        const int savedErrno = errno;
        const QString reason = file.errorString();
        file.cancelWriting();
        throw SaveFailure{NumberForWriteFailure(file, folder, savedErrno),
                          QStringLiteral("%1: %2").arg(path, reason)};
    }
}

}  // namespace modSavePic

namespace imaging {

void SaveFeedback::SaveFailed(int number, const QString& description) {
    ShowError(modSavePic::kErrorCaption, modSavePic::ErrorText(number, description));
}

}  // namespace imaging
