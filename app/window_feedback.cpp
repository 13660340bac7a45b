#include "app/window_feedback.h"

#include <QApplication>
#include <QThread>

#include "toolkit/application.h"

namespace {

// Runs `step` on the application's thread and waits for it.
template <typename Step>
void OnWindowThread(Step step) {
    if (QThread::currentThread() == qApp->thread())
        step();
    else
        QMetaObject::invokeMethod(qApp, step, Qt::BlockingQueuedConnection);
}

}  // namespace

void WindowFeedback::BeginWait() {
    OnWindowThread([] { QApplication::setOverrideCursor(Qt::WaitCursor); });
}

void WindowFeedback::EndWait() {
    OnWindowThread([] { QApplication::restoreOverrideCursor(); });
}

void WindowFeedback::ShowError(const QString& caption, const QString& text) {
    OnWindowThread([&] {
        // 16: the critical icon, OK only.
        toolkit::Application::MsgBox(text, 16, caption);
    });
}
