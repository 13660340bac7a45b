#pragma once

#include <QPointer>
#include <QWidget>

#include "imaging/save_feedback.h"

// The save's wait cursor and error box for a job on a worker thread: both
// are shown on the window's thread (widgets live there), the worker waits
// until the box is answered, as the save always did.
class WindowFeedback : public imaging::SaveFeedback {
  public:
    explicit WindowFeedback(QWidget* window) : window_(window) {}
    void BeginWait() override;
    void EndWait() override;
    void ShowError(const QString& caption, const QString& text) override;

  private:
    QPointer<QWidget> window_;
};
