#pragma once

// MessageHook: lets a control watch three messages of a window it does not
// own — the pointer leaving it, and the window being activated or
// deactivated — the way a window-procedure hook would, without changing how
// the window behaves.
//
// Qt events become the messages:
//   QEvent::Leave            -> WM_MOUSELEAVE  (wParam 0)
//   QEvent::WindowActivate   -> WM_NCACTIVATE (wParam 1), then WM_ACTIVATE (wParam 1)
//   QEvent::WindowDeactivate -> WM_NCACTIVATE (wParam 0), then WM_ACTIVATE (wParam 0)
//
// Timing. A message in a window's "before" list is delivered from an event
// filter, before the window handles the event. A message in its "after"
// list is posted and delivered from the event loop once the event has been
// handled completely (by the window and by every other filter): a Qt event
// filter cannot run code after the handler, so the delivery is queued. Tests
// and callers that need it at once call QCoreApplication::sendPostedEvents().
// An after-message whose window was unhooked or destroyed before delivery is
// dropped.
//
// Watch only. A watcher can neither swallow nor change a message, so a hooked
// window behaves exactly as before.
//
// Hook table. One MessageHook per watcher holds one entry per hooked window
// with its before and after lists. A message is listed once; kAllMessages
// makes a list stand for every message. Several MessageHooks may watch the
// same window; each is an independent event filter, so removing one, in any
// order, leaves the others working. A destroyed window leaves the table by
// itself; destroying the MessageHook unhooks everything.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QWidget>

namespace toolkit {

inline constexpr int WM_ACTIVATE = 6;
inline constexpr int WM_NCACTIVATE = 134;
inline constexpr int WM_MOUSELEAVE = 675;
inline constexpr int kAllMessages = -1;

// Activation wParam values.
inline constexpr qintptr WA_INACTIVE = 0;
inline constexpr qintptr WA_ACTIVE = 1;

enum class HookTiming : int { After = 1, Before = 2, BeforeAndAfter = 3 };

class MessageHook : public QObject {
    Q_OBJECT

  public:
    explicit MessageHook(QObject* parent = nullptr);
    ~MessageHook() override;

    // Starts watching `window`; hooking a window twice keeps one entry.
    // Returns false for a null window.
    bool HookWindow(QWidget* window);
    // Adds `message` (or kAllMessages) to the window's lists; the window must
    // be hooked. Returns false otherwise.
    bool HookMessage(QWidget* window, int message, HookTiming when);
    // Stops watching `window`; nothing more is delivered for it, not even
    // messages already posted. A window that is not hooked (or already
    // destroyed) is ignored.
    void UnhookWindow(const QWidget* window);
    void UnhookAll();

    bool IsHooked(const QWidget* window) const;
    int HookedWindowCount() const;

  Q_SIGNALS:
    // One message of a hooked window. `before` tells which list it came from.
    void Message(bool before, QWidget* window, int message, qintptr wParam, qintptr lParam);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Entry {
        QPointer<QWidget> window;
        const QObject* key = nullptr;  // the window's address, compared only
        QSet<int> before;
        QSet<int> after;
    };

    Entry* Find(const QObject* window);
    const Entry* Find(const QObject* window) const;
    void Deliver(QWidget* window, int message, qintptr wParam);
    void WindowDestroyed(QObject* window);

    QList<Entry> entries_;
};

}  // namespace toolkit
