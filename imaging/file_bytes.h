#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <span>

namespace imaging {

// The bytes of a regular file: mapped when the system allows, read otherwise
// (never more than the size the file had when it was opened). Anything else
// (a FIFO, a device such as /dev/zero, a folder) throws ImagingError "not a
// file": a FIFO would block the read and a device never ends. The file is
// opened without blocking and its kind checked on the open descriptor, so
// nothing swapped in after an earlier check gets through either. A file that
// cannot be opened has no bytes (the general path says why).
class FileBytes {
  public:
    explicit FileBytes(const QString& path);
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    const std::uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }
    std::span<const std::uint8_t> bytes() const { return {data_, size_}; }

  private:
    QFile file_;
    uchar* mapped_ = nullptr;
    QByteArray copy_;
    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace imaging
