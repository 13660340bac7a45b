#pragma once

#include <QString>
#include <exception>
#include <string>

#include "imaging/save_feedback.h"

// What every save shares, whatever encodes the file: the error numbers and
// texts of the save report, the wait cursor, and the atomic write.
namespace modSavePic {

// Error numbers of the save report, as the product has always numbered them.
enum ErrorNumber {
    kInvalidArgument = 5,    // unknown extension, quality or TIFF option out of range
    kDiskFull = 61,          //
    kPermissionDenied = 70,  // folder or file not writable
    kFileAccessError = 75,   // any other failure to encode or write
    kPathNotFound = 76,      // the folder does not exist
};

inline const QString kErrorCaption = QStringLiteral("错误");

// The text of the save error message box (the window's words).
[[nodiscard]] QString ErrorText(int number, const QString& description);

// What an error number means, in English: "permission denied" for 70.
[[nodiscard]] QString ErrorName(int number);

// A save failure in the command-line tool's words:
// "cannot save (error 70, permission denied): <description>".
[[nodiscard]] QString SaveFailureReason(int number, const QString& description);

// Whether an extension names one of the formats SaveImage writes. Exact and
// case-sensitive: ".jpg", ".png", ".gif", ".tiff", ".bmp".
[[nodiscard]] bool IsKnownExtension(const QString& extension);

// A save that could not be done: thrown inside a save, reported once.
// A std::exception, so that a handler for any failure sees it too.
class SaveFailure : public std::exception {
  public:
    SaveFailure(int number, QString description);
    const char* what() const noexcept override { return what_.c_str(); }

    int number;
    QString description;

  private:
    std::string what_;  // the description, for what()
};

// Throws the failure for a JPEG quality outside 0..100.
void CheckJpegQuality(int quality);

// The failure for an extension no encoder writes.
[[nodiscard]] SaveFailure UnknownExtension(const QString& extension);

// Shows the wait cursor from construction until end() or destruction.
class WaitCursor {
  public:
    explicit WaitCursor(imaging::SaveFeedback& feedback) : feedback_(feedback) {
        feedback_.BeginWait();
    }
    ~WaitCursor() { end(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    void end() {
        if (active_)
            feedback_.EndWait();
        active_ = false;
    }

  private:
    imaging::SaveFeedback& feedback_;
    bool active_ = true;
};

// Ends the wait and shows the save report of `failure`.
void Report(WaitCursor& wait, imaging::SaveFeedback& feedback, const SaveFailure& failure);

// Writes `size` bytes beside `path` and renames them over it once all are on
// disk, so a failure leaves no partial file and keeps an older file of that
// name. Throws SaveFailure with the number that says why.
void WriteReplacing(const QString& path, const char* data, qint64 size);

}  // namespace modSavePic
