// MessageHook: the three watched messages, their timing around the window's
// own handling, several watchers per window removed in any order, and
// windows destroyed under a watcher.

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <array>
#include <memory>

#include "toolkit/message_hook.h"

namespace toolkit {
namespace {

// One notification as a watcher saw it; the comparison leaves out the last signal argument, which
// the watcher does not keep.
struct Received {
    bool before;
    QWidget* window;
    int message;
    qintptr wParam;
    bool operator==(const Received& o) const {
        return before == o.before && window == o.window && message == o.message &&
               wParam == o.wParam;
    }
};

// Collects what one watcher receives; optionally logs into a shared list.
struct Watcher {
    MessageHook hook;
    QList<Received> received;
    // Each Message signal is stored and, when a log is given, also logged as the watcher's name
    // followed by the message number, so several watchers and the window can share one ordered
    // log.
    explicit Watcher(QStringList* log = nullptr, QString name = QStringLiteral("watcher")) {
        QObject::connect(&hook, &MessageHook::Message,
                         [this, log, name](bool before, QWidget* w, int m, qintptr wp, qintptr) {
                             received << Received{before, w, m, wp};
                             if (log)
                                 *log << QStringLiteral("%1 %2").arg(name).arg(m);
                         });
    }
};

// A window that logs its own handling of the watched events.
class LoggingWindow : public QWidget {
  public:
    explicit LoggingWindow(QStringList* log) : log_(log) {}

  protected:
    // Logs its own handling of activation and leaving before passing the event on, so the log
    // shows where the window's handling falls among the watchers' entries.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Leave)
            *log_ << QStringLiteral("window");
        return QWidget::event(e);
    }

  private:
    QStringList* log_;
};

void Send(QWidget* window, QEvent::Type type) {
    QEvent event(type);
    QApplication::sendEvent(window, &event);
}

// Dispatches posted events; the tests rely on after-messages arriving only here, once the event
// itself has been handled.
void Deliver() {
    QCoreApplication::sendPostedEvents();
}

TEST(MessageHookTest, ActivationBecomesActivateWithItsWParam) {
    QWidget window;
    Watcher w;
    ASSERT_TRUE(w.hook.HookWindow(&window));
    ASSERT_TRUE(w.hook.HookMessage(&window, WM_ACTIVATE, HookTiming::After));

    // WindowActivate maps to wParam 1 and WindowDeactivate to 0, both as WM_ACTIVATE, in the order
    // sent.
    Send(&window, QEvent::WindowActivate);
    Send(&window, QEvent::WindowDeactivate);
    Send(&window, QEvent::Leave);  // not asked for
    EXPECT_TRUE(w.received.isEmpty()) << "after-messages come once the event is handled";
    Deliver();
    EXPECT_EQ(w.received, (QList<Received>{{false, &window, WM_ACTIVATE, 1},
                                           {false, &window, WM_ACTIVATE, 0}}));
}

TEST(MessageHookTest, EachMessageComesFromItsEvent) {
    struct Case {
        int message;
        QEvent::Type event;
        qintptr wParam;
    };
    const Case cases[] = {
        {WM_ACTIVATE, QEvent::WindowActivate, WA_ACTIVE},
        {WM_ACTIVATE, QEvent::WindowDeactivate, WA_INACTIVE},
        {WM_NCACTIVATE, QEvent::WindowActivate, WA_ACTIVE},
        {WM_NCACTIVATE, QEvent::WindowDeactivate, WA_INACTIVE},
        {WM_MOUSELEAVE, QEvent::Leave, 0},
    };
    for (const Case& c : cases) {
        QWidget window;
        Watcher w;
        w.hook.HookWindow(&window);
        w.hook.HookMessage(&window, c.message, HookTiming::After);
        // The other events go first so that any message they produced would show up before the
        // matching event is sent.
        for (QEvent::Type other : {QEvent::WindowActivate, QEvent::WindowDeactivate, QEvent::Leave,
                                   QEvent::Enter, QEvent::FocusIn}) {
            if (other != c.event)
                Send(&window, other);
        }
        Deliver();
        // Only the one matching event yields the message.
        const int matching = c.message == WM_MOUSELEAVE ? 0 : 1;
        EXPECT_EQ(w.received.size(), matching) << c.message;
        w.received.clear();
        Send(&window, c.event);
        Deliver();
        EXPECT_EQ(w.received, (QList<Received>{{false, &window, c.message, c.wParam}}))
            << c.message << " " << c.event;
    }
}

TEST(MessageHookTest, AfterComesAfterTheWindowAndBeforeComesBefore) {
    QStringList log;
    LoggingWindow window(&log);
    Watcher after(&log, QStringLiteral("after"));
    Watcher before(&log, QStringLiteral("before"));
    // after is hooked first, yet its entry comes last: the timing asked for, not the order of
    // hooking, decides where each message falls around the window's own handling.
    after.hook.HookWindow(&window);
    after.hook.HookMessage(&window, WM_MOUSELEAVE, HookTiming::After);
    before.hook.HookWindow(&window);
    before.hook.HookMessage(&window, WM_MOUSELEAVE, HookTiming::Before);

    Send(&window, QEvent::Leave);
    Deliver();
    // The number in each entry is the value of WM_MOUSELEAVE as the watchers received it.
    EXPECT_EQ(log, (QStringList{"before 675", "window", "after 675"}));
    EXPECT_TRUE(before.received.first().before);
    EXPECT_FALSE(after.received.first().before);
}

TEST(MessageHookTest, AWatcherLeavesTheWindowsHandlingAlone) {
    QStringList log;
    LoggingWindow window(&log);
    Watcher w;
    w.hook.HookWindow(&window);
    // Every message at both timings is asked for, yet the window still handles the event exactly
    // once.
    w.hook.HookMessage(&window, kAllMessages, HookTiming::BeforeAndAfter);
    Send(&window, QEvent::WindowActivate);
    Deliver();
    EXPECT_EQ(log, QStringList{"window"});
    // Before and after, each for both activation messages (frame first).
    EXPECT_EQ(w.received, (QList<Received>{{true, &window, WM_NCACTIVATE, 1},
                                           {true, &window, WM_ACTIVATE, 1},
                                           {false, &window, WM_NCACTIVATE, 1},
                                           {false, &window, WM_ACTIVATE, 1}}));
}

TEST(MessageHookTest, HookTableKeepsOneEntryAndOneListingEach) {
    QWidget window;
    QWidget unhooked;
    Watcher w;
    // A null window and a window never hooked are refused; repeated hook calls for the same window
    // and message add nothing, so one event yields one message.
    EXPECT_FALSE(w.hook.HookWindow(nullptr));
    EXPECT_FALSE(w.hook.HookMessage(&unhooked, WM_ACTIVATE, HookTiming::After));
    w.hook.HookWindow(&window);
    w.hook.HookWindow(&window);
    w.hook.HookMessage(&window, WM_ACTIVATE, HookTiming::After);
    w.hook.HookMessage(&window, WM_ACTIVATE, HookTiming::After);
    EXPECT_EQ(w.hook.HookedWindowCount(), 1);
    Send(&window, QEvent::WindowActivate);
    Deliver();
    EXPECT_EQ(w.received.size(), 1);
}

TEST(MessageHookTest, WatchersOnOneWindowAreRemovedIndependentlyInAnyOrder) {
    // Starting sorted, next_permutation walks all six removal orders; each round builds a fresh
    // window and three watchers.
    std::array<int, 3> order{0, 1, 2};
    do {
        QWidget window;
        std::array<std::unique_ptr<Watcher>, 3> watchers;
        for (auto& w : watchers) {
            w = std::make_unique<Watcher>();
            w->hook.HookWindow(&window);
            w->hook.HookMessage(&window, WM_ACTIVATE, HookTiming::After);
        }
        std::array<bool, 3> hooked{true, true, true};
        for (int removed : order) {
            // After each removal a deactivation is sent and only the watchers still hooked may
            // receive it, so removing one must not disturb the others' hooks.
            watchers[removed]->hook.UnhookWindow(&window);
            hooked[removed] = false;
            for (auto& w : watchers)
                w->received.clear();
            Send(&window, QEvent::WindowDeactivate);
            Deliver();
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(watchers[i]->received.size(), hooked[i] ? 1 : 0)
                    << "order " << order[0] << order[1] << order[2] << " watcher " << i;
                EXPECT_EQ(watchers[i]->hook.IsHooked(&window), hooked[i]);
            }
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST(MessageHookTest, UnhookingDropsMessagesAlreadyOnTheirWay) {
    QWidget window;
    Watcher w;
    w.hook.HookWindow(&window);
    w.hook.HookMessage(&window, WM_MOUSELEAVE, HookTiming::After);
    Send(&window, QEvent::Leave);
    // The Leave has already posted its after-message; unhooking before delivery must drop it.
    w.hook.UnhookWindow(&window);
    Deliver();
    EXPECT_TRUE(w.received.isEmpty());
    w.hook.UnhookWindow(&window);  // again: nothing to do
}

TEST(MessageHookTest, DestroyedWindowLeavesTheTableWithoutDelivery) {
    Watcher a;
    Watcher b;
    auto* window = new QWidget;
    QWidget other;
    for (Watcher* w : {&a, &b}) {
        w->hook.HookWindow(window);
        w->hook.HookMessage(window, WM_ACTIVATE, HookTiming::After);
        w->hook.HookWindow(&other);
        w->hook.HookMessage(&other, WM_ACTIVATE, HookTiming::After);
    }
    Send(window, QEvent::WindowActivate);
    const QWidget* gone = window;
    // The window goes between the event and the delivery, so its pending message must be dropped
    // and each watcher's table keeps only other.
    delete window;
    Deliver();
    EXPECT_TRUE(a.received.isEmpty());
    EXPECT_EQ(a.hook.HookedWindowCount(), 1);
    a.hook.UnhookWindow(gone);  // a dead window is simply not hooked
    EXPECT_FALSE(a.hook.IsHooked(gone));

    // Both watchers still work on the window that remains.
    Send(&other, QEvent::WindowActivate);
    Deliver();
    EXPECT_EQ(a.received.size(), 1);
    EXPECT_EQ(b.received.size(), 1);
}

TEST(MessageHookTest, DestroyedWatcherLeavesTheWindowAndTheOthersWorking) {
    QWidget window;
    Watcher kept;
    kept.hook.HookWindow(&window);
    kept.hook.HookMessage(&window, WM_ACTIVATE, HookTiming::After);
    {
        Watcher passing;
        passing.hook.HookWindow(&window);
        passing.hook.HookMessage(&window, WM_ACTIVATE, HookTiming::After);
        Send(&window, QEvent::WindowActivate);  // posted to a watcher about to go
    }
    // Delivery must not reach the watcher that is gone; kept gets one message for the activation
    // and one for the deactivation, hence 2.
    Deliver();
    Send(&window, QEvent::WindowDeactivate);
    Deliver();
    EXPECT_EQ(kept.received.size(), 2);
}

TEST(MessageHookTest, RealActivationReachesTheWatcher) {
    QWidget first;
    QWidget second;
    first.setGeometry(0, 0, 100, 100);
    second.setGeometry(200, 0, 100, 100);
    Watcher w;
    w.hook.HookWindow(&first);
    w.hook.HookMessage(&first, WM_ACTIVATE, HookTiming::After);
    first.show();
    first.activateWindow();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &first);
    second.show();
    second.activateWindow();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &second);
    // Activation here comes from the window system, so more than two messages may arrive; only the
    // first and last are checked.
    ASSERT_GE(w.received.size(), 2);
    EXPECT_EQ(w.received.first().wParam, WA_ACTIVE);
    EXPECT_EQ(w.received.last().wParam, WA_INACTIVE);
}

}  // namespace
}  // namespace toolkit
