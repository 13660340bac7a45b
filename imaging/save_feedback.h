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
    virtual void ShowError(const QString& caption, const QString& text) = 0;
};

// Collects the last error instead of showing it (command line, batch runs).
class CollectingFeedback : public SaveFeedback {
  public:
    void ShowError(const QString& caption, const QString& text) override {
        caption_ = caption;
        text_ = text;
    }
    const QString& caption() const { return caption_; }
    const QString& text() const { return text_; }

  private:
    QString caption_;
    QString text_;
};

}  // namespace imaging
