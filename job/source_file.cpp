#include "job/source_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>

QString SourceFileProblem(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("the file does not exist");
    if (!info.isFile())  // follows links: a link to a regular file is one
        return QStringLiteral("not a file");
    return {};
}

QByteArray ReadFileHead(const QString& path, int count) {
    // O_NONBLOCK: opening a FIFO returns at once instead of waiting for a writer.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return {};
    QByteArray head;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        head.resize(count);
        const ssize_t got = ::read(fd, head.data(), std::size_t(count));
        head.resize(got > 0 ? qsizetype(got) : 0);
    }
    ::close(fd);
    return head;
}
