#pragma once

#include <QString>

namespace imaging {

// What a save tells its user: the window shows the wait cursor and a message
// box, the command-line tool prints the message. Called on the saving thread.
class SaveFeedback {
  public:
    virtual ~SaveFeedback() = default;
    virtual void BeginWait() {}
    virtual void EndWait() {}

    // A save failed with an error number and its description. The window's
    // way is the save report's message box: ShowError with the caption "错误"
    // and modSavePic::ErrorText (defined in save_report.cpp).
    virtual void SaveFailed(int number, const QString& description);

    virtual void ShowError(const QString& caption, const QString& text) = 0;
};

// Keeps the last save failure instead of showing it (command line, batch
// runs), so that the caller can word it its own way.
class CollectingFeedback : public SaveFeedback {
  public:
    void SaveFailed(int number, const QString& description) override {
        failed_ = true;
        number_ = number;
        description_ = description;
    }
    void ShowError(const QString& caption, const QString& text) override {
        failed_ = true;
        description_ = caption + ": " + text;
    }
    bool failed() const { return failed_; }
    int number() const { return number_; }  // 0 when the failure came without one
    const QString& description() const { return description_; }

  private:
    bool failed_ = false;
    int number_ = 0;
    QString description_;
};

}  // namespace imaging
