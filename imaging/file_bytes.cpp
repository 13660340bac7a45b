/*
 * Opens the path without blocking and refuses anything but a regular file, checked with fstat on
 * that same descriptor. It then maps the file's size as it was at open, or reads at most that many
 * bytes into copy_.
 */
#include "imaging/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "imaging/imaging_error.h"

namespace imaging {

FileBytes::FileBytes(const QString& path) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw ImagingError(QStringLiteral("not a file"));
    }
    // Once QFile owns the descriptor it closes it itself (AutoCloseHandle); before that, each
    // early exit closes it by hand.
    if (!file_.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return;
    }
    const qint64 size = info.st_size;
    if (size > 0 && (mapped_ = file_.map(0, size)) != nullptr) {
        data_ = mapped_;
        size_ = std::size_t(size);
        return;
    }
    // Reached when the file is empty or mapping fails, so data_ points into copy_.
    copy_ = file_.read(size);
    data_ = reinterpret_cast<const std::uint8_t*>(copy_.constData());
    size_ = std::size_t(copy_.size());
}

}  // namespace imaging
