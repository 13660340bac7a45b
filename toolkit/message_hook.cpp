/*
 * Keeps a per-watcher hook table. HookWindow adds an entry and installs this object as the
 * window's event filter, and HookMessage fills the entry's before and after sets. eventFilter
 * turns Leave and activation events into Message signals: before-messages go out at once, and
 * after-messages are queued through Deliver, which checks the table again. An entry is found by
 * its stored address together with a live QPointer, and WindowDestroyed and UnhookWindow take
 * entries out.
 */
#include "toolkit/message_hook.h"

#include <QEvent>

namespace toolkit {

namespace {
// A set that holds kAllMessages matches every message number.
bool Lists(const QSet<int>& list, int message) {
    return list.contains(kAllMessages) || list.contains(message);
}
}  // namespace

MessageHook::MessageHook(QObject* parent) : QObject(parent) {}

MessageHook::~MessageHook() {
    UnhookAll();
}

// The QPointer must also be live, so an entry whose window has gone is never returned, even before
// WindowDestroyed removes it.
MessageHook::Entry* MessageHook::Find(const QObject* window) {
    for (Entry& entry : entries_) {
        if (entry.key == window && entry.window)
            return &entry;
    }
    return nullptr;
}

const MessageHook::Entry* MessageHook::Find(const QObject* window) const {
    return const_cast<MessageHook*>(this)->Find(window);
}

bool MessageHook::HookWindow(QWidget* window) {
    if (!window)
        return false;
    // Hooking again returns true without adding a second filter or destroyed connection.
    if (Find(window))
        return true;
    entries_.append(Entry{window, window, {}, {}});
    window->installEventFilter(this);
    connect(window, &QObject::destroyed, this, &MessageHook::WindowDestroyed);
    return true;
}

bool MessageHook::HookMessage(QWidget* window, int message, HookTiming when) {
    Entry* entry = Find(window);
    if (!entry)
        return false;
    if (when == HookTiming::Before || when == HookTiming::BeforeAndAfter)
        entry->before.insert(message);
    if (when == HookTiming::After || when == HookTiming::BeforeAndAfter)
        entry->after.insert(message);
    return true;
}

void MessageHook::UnhookWindow(const QWidget* window) {
    Entry* entry = Find(window);
    if (!entry)
        return;
    // Find returns only entries with a live pointer, so live is not null here.
    QWidget* live = entry->window;
    live->removeEventFilter(this);
    disconnect(live, &QObject::destroyed, this, &MessageHook::WindowDestroyed);
    entries_.removeIf([window](const Entry& e) { return e.key == window; });
}

void MessageHook::UnhookAll() {
    // Each pass removes at least the first entry, so the loop ends. Live entries go through
    // UnhookWindow so their filter and connection are removed, and dead ones are simply dropped.
    while (!entries_.isEmpty()) {
        if (entries_.first().window)
            UnhookWindow(entries_.first().window);
        else
            entries_.removeFirst();
    }
}

// Entries of other windows whose pointers have gone null leave the table in the same pass.
void MessageHook::WindowDestroyed(QObject* window) {
    // The window's pointer already reads null: match by address.
    entries_.removeIf([window](const Entry& e) { return e.key == window || !e.window; });
}

bool MessageHook::IsHooked(const QWidget* window) const {
    return Find(window) != nullptr;
}

int MessageHook::HookedWindowCount() const {
    int count = 0;
    // Only entries whose window is still alive are counted.
    for (const Entry& entry : entries_)
        count += entry.window ? 1 : 0;
    return count;
}

bool MessageHook::eventFilter(QObject* watched, QEvent* event) {
    // Each event maps to (message, wParam) pairs; an activation change gives two, with
    // WM_NCACTIVATE first.
    QList<std::pair<int, qintptr>> messages;
    switch (event->type()) {
        case QEvent::Leave:
            messages = {{WM_MOUSELEAVE, 0}};
            break;
        case QEvent::WindowActivate:
            messages = {{WM_NCACTIVATE, WA_ACTIVE}, {WM_ACTIVATE, WA_ACTIVE}};
            break;
        case QEvent::WindowDeactivate:
            messages = {{WM_NCACTIVATE, WA_INACTIVE}, {WM_ACTIVATE, WA_INACTIVE}};
            break;
        default:
            // Other events pass through at once, without a table lookup.
            return false;
    }
    const Entry* entry = Find(watched);
    if (!entry)
        return false;
    QWidget* window = entry->window;
    for (const auto& [message, wParam] : messages) {
        if (Lists(entry->before, message)) {
            Q_EMIT Message(true, window, message, wParam, 0);
            entry = Find(watched);  // the watcher may have unhooked meanwhile
            if (!entry)
                return false;
        }
        if (Lists(entry->after, message)) {
            // The queued call carries a QPointer, so a window destroyed before delivery reaches
            // Deliver as null and nothing is emitted.
            QPointer<QWidget> target = window;
            const int msg = message;
            const qintptr wp = wParam;
            QMetaObject::invokeMethod(
                this, [this, target, msg, wp] { Deliver(target, msg, wp); }, Qt::QueuedConnection);
        }
    }
    return false;  // the window handles the event as it would unhooked
}

void MessageHook::Deliver(QWidget* window, int message, qintptr wParam) {
    // Only while the window is alive and still hooked for this message.
    const Entry* entry = window ? Find(window) : nullptr;
    // The after set is checked again, so a message removed from the lists before delivery is not
    // emitted.
    if (entry && Lists(entry->after, message))
        Q_EMIT Message(false, window, message, wParam, 0);
}

}  // namespace toolkit
