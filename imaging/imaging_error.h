#pragma once

#include <QString>
#include <stdexcept>

namespace imaging {

// Why a picture could not be read or written, in words a user can act on.
class ImagingError : public std::runtime_error {
  public:
    explicit ImagingError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

  private:
    QString message_;
};

}  // namespace imaging
