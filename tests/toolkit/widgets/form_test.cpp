// Form: twips, window state, hosted controls, close with Unload, the system
// menu and the manual move/resize that stands in for the window manager's.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "toolkit/form.h"
#include "toolkit/form_drag.h"
#include "toolkit/screen.h"
#include "toolkit/system_menu.h"

namespace toolkit {
namespace {

// Runs the event loop three times so that events posted by show, geometry and state changes or a
// sent mouse event, and those they post in turn, are handled before the next check reads the form.
void Settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Returns a shown form that the caller owns, placed at a pixel rectangle that defaults to 200 x
// 100 at (100, 100); the drag tests compute their expected geometry from that rectangle.
std::unique_ptr<Form> ShownForm(QRect geometry = QRect(100, 100, 200, 100)) {
    auto form = std::make_unique<Form>();
    form->setGeometry(geometry);
    form->show();
    Settle();
    return form;
}

// A move names no button of its own but still reports the held buttons passed in, while a press or
// release names the left button; the local position is derived from the global one, so the same
// call serves the form and its children.
void SendMouse(QWidget* to, QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(to->mapFromGlobal(global)), QPointF(global), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(to, &event);
    Settle();
}

// ---------------------------------------------------------------- frame and size

TEST(FormTest, IsAFramelessTopLevelWindowWithACaption) {
    // The checks below need no show: the frameless flag, the title that setCaption writes and
    // Caption reads back, and a nonzero id from hwnd are all present on a hidden form.
    Form form;
    EXPECT_TRUE(form.isWindow());
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    form.setCaption(QStringLiteral("Tavix 2.0"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tavix 2.0"));
    EXPECT_EQ(form.Caption(), QStringLiteral("Tavix 2.0"));
    EXPECT_NE(form.hwnd(), WId(0));
}

// Pixels are twips divided by 15 and rounded, and reading back gives pixels times 15, so 23 twips
// become 2 pixels and read back as 30; only multiples of 15 survive the round trip unchanged.
// ScaleHeight is in pixels, not twips.
TEST(FormTest, SizeAndPositionAreInTwipsFifteenToThePixel) {
    struct Case {
        int twips;
        int pixels;
    };
    // 22 twips are 1.47 pixels, 23 are 1.53; 7.5 pixels go to the even 8.
    for (const Case c :
         {Case{9945, 663}, Case{6750, 450}, Case{22, 1}, Case{23, 2}, Case{112, 7}, Case{113, 8}}) {
        Form form;
        form.setWidth(c.twips);
        form.setHeight(c.twips);
        EXPECT_EQ(form.width(), c.pixels) << c.twips;
        EXPECT_EQ(form.height(), c.pixels) << c.twips;
        EXPECT_EQ(form.Width(), c.pixels * 15) << c.twips;
        EXPECT_EQ(form.ScaleHeight(), c.pixels) << c.twips;
    }
    Form form;
    // Move takes left, top, width and height in twips: 1500 / 15 = 100, 3000 / 15 = 200, 9945 / 15
    // = 663 and 6750 / 15 = 450, all exact, so Left, Top and Height read back the values passed.
    form.Move(1500, 3000, 9945, 6750);
    EXPECT_EQ(form.geometry(), QRect(100, 200, 663, 450));
    EXPECT_EQ(form.Left(), 1500);
    EXPECT_EQ(form.Top(), 3000);
    EXPECT_EQ(form.Height(), 6750);
}

TEST(FormTest, WindowStateIsReadAndWritten) {
    auto form = ShownForm();
    QList<FormWindowState> reported;
    // The slot is connected after the form is shown, so the initial Normal is not recorded; the
    // list at the end expects exactly one signal per change, in order.
    QObject::connect(form.get(), &Form::WindowStateChanged,
                     [&](FormWindowState s) { reported << s; });
    EXPECT_EQ(form->WindowState(), FormWindowState::Normal);

    form->setWindowState(FormWindowState::Maximized);
    // Each state change is followed by a settle so that events it posts are handled before
    // WindowState is read.
    Settle();
    EXPECT_EQ(form->WindowState(), FormWindowState::Maximized);
    EXPECT_TRUE(form->isMaximized());

    form->setWindowState(FormWindowState::Minimized);
    Settle();
    EXPECT_EQ(form->WindowState(), FormWindowState::Minimized);
    // Minimising from maximised replaces the maximised flag rather than adding to it.
    EXPECT_FALSE(form->isMaximized());

    form->setWindowState(FormWindowState::Normal);
    Settle();
    EXPECT_EQ(form->WindowState(), FormWindowState::Normal);
    EXPECT_EQ(reported,
              (QList<FormWindowState>{FormWindowState::Maximized, FormWindowState::Minimized,
                                      FormWindowState::Normal}));
}

TEST(FormTest, FrameSettingsKeepTheirValues) {
    // A new form starts with the control box, both buttons and moving on, and is no MDI child.
    Form form;
    EXPECT_TRUE(form.ControlBox());
    EXPECT_TRUE(form.MinButton());
    EXPECT_TRUE(form.MaxButton());
    EXPECT_TRUE(form.Moveable());
    EXPECT_FALSE(form.MDIChild());
    // The setters are only read back here; their effect on the menu and on dragging is checked in
    // the system menu and drag tests.
    form.setMaxButton(false);
    form.setMDIChild(true);
    form.setMoveable(false);
    EXPECT_FALSE(form.MaxButton());
    EXPECT_TRUE(form.MDIChild());
    EXPECT_FALSE(form.Moveable());
}

// ---------------------------------------------------------------- hosted controls

TEST(FormTest, ControlsAreListedWithTheirContainers) {
    Form form;
    // frame is a plain child widget used as a second container; b is a Qt child of frame and is
    // registered with frame as its container.
    auto* frame = new QWidget(&form);
    auto* a = new QPushButton(&form);
    auto* b = new QPushButton(frame);
    auto* c = new QPushButton(&form);
    a->setObjectName(QStringLiteral("ctlButton1"));
    b->setObjectName(QStringLiteral("ctlButton2"));
    // Without a container argument the form itself is recorded, as ContainerOf(a) shows below.
    form.AddControl(a);
    form.AddControl(b, frame);
    form.AddControl(c);
    form.AddControl(a);  // again: still one entry

    // The list keeps the order of first addition; adding a again neither duplicates nor moves it.
    EXPECT_EQ(form.Controls(), (QList<QWidget*>{a, b, c}));
    EXPECT_EQ(form.ContainerOf(a), &form);
    EXPECT_EQ(form.ContainerOf(b), frame);
    // ControlsIn filters by the recorded container, so b, registered in frame, is left out.
    EXPECT_EQ(form.ControlsIn(&form), (QList<QWidget*>{a, c}));
    EXPECT_EQ(form.ControlNamed(QStringLiteral("ctlButton2")), b);
    // HostOf is static and finds the form from b although b's parent is frame.
    EXPECT_EQ(Form::HostOf(b), &form);

    form.AddControl(c, frame);  // moved to another container
    // The entry is updated in place: c keeps its position behind b, as the list checked after a is
    // deleted shows.
    EXPECT_EQ(form.ContainerOf(c), frame);

    delete a;  // a destroyed control leaves the list
    // No RemoveControl call is made for a; the list drops it on its destruction alone.
    EXPECT_EQ(form.Controls(), (QList<QWidget*>{b, c}));
    form.RemoveControl(b);
    EXPECT_EQ(form.Controls(), (QList<QWidget*>{c}));
    // After removal ContainerOf finds nothing for b, and the name of the deleted a no longer finds
    // a control.
    EXPECT_EQ(form.ContainerOf(b), nullptr);
    EXPECT_EQ(form.ControlNamed(QStringLiteral("ctlButton1")), nullptr);
}

TEST(FormTest, AFormEndsWithItsHostedControls) {
    // The controls are deleted with the form, after its own list of them:
    // their end must not reach the list (a read of freed memory, which the
    // sanitizer build and a frame control's children turned into a crash).
    int ended = 0;
    {
        auto form = std::make_unique<Form>();
        for (int i = 0; i < 3; ++i) {
            // Each button is a Qt child of the form, so destroying the form deletes it; the count
            // of destroyed signals shows all three ended with the form.
            auto* control = new QPushButton(form.get());
            QObject::connect(control, &QObject::destroyed, [&ended] { ++ended; });
            form->AddControl(control);
        }
    }
    EXPECT_EQ(ended, 3);
}

// ---------------------------------------------------------------- close

class CancellingForm : public Form {
  public:
    // unloads counts calls to OnUnload; cancel is the answer written into the flag, true at first
    // so the first close is refused.
    int unloads = 0;
    bool cancel = true;

  protected:
    // Setting the reference to true cancels the close.
    void OnUnload(bool& c) override {
        ++unloads;
        c = cancel;
    }
};

TEST(FormTest, UnloadMayCancelClose) {
    CancellingForm form;
    form.show();
    Settle();
    int signals_ = 0;
    // The flag is expected false here even on the first close, where OnUnload cancels, so the
    // value OnUnload writes is not what this slot sees.
    QObject::connect(&form, &Form::Unload, [&](bool* cancel) {
        ++signals_;
        EXPECT_FALSE(*cancel);
    });
    // A cancelled close returns false and leaves the form shown; OnUnload and the signal each ran
    // once.
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.unloads, 1);
    EXPECT_EQ(signals_, 1);

    form.cancel = false;
    // With nothing cancelling, close returns true and hides the form, and both counters reach 2.
    EXPECT_TRUE(form.close());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.unloads, 2);
    EXPECT_EQ(signals_, 2);
}

TEST(FormTest, AnUnloadHandlerCancelsThroughTheSignal) {
    auto form = ShownForm();
    // A slot that sets the flag cancels on its own, without any OnUnload override.
    QObject::connect(form.get(), &Form::Unload, [](bool* cancel) { *cancel = true; });
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
}

class PaintCountingForm : public Form {
  public:
    // Counts paint events and draws nothing.
    int paints = 0;

  protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST(FormTest, RefreshPaintsAtOnce) {
    PaintCountingForm form;
    form.resize(50, 40);
    form.show();
    Settle();
    const int before = form.paints;
    // The count can only rise without an event loop if Refresh paints synchronously, as
    // QWidget::repaint does; a posted update would leave it unchanged.
    form.Refresh();  // no event loop in between
    EXPECT_EQ(form.paints, before + 1);
}

// ---------------------------------------------------------------- system menu

TEST(SystemMenuTest, EntriesFollowStateAndSettings) {
    using C = SystemCommand;
    struct Case {
        const char* name;
        SystemMenuSettings settings;
        QList<C> enabled;
    };
    // A default SystemMenuSettings is the normal state with every option on, which the normal case
    // shows by enabling all but Restore.
    SystemMenuSettings normal;
    SystemMenuSettings maximised;
    maximised.state = FormWindowState::Maximized;
    SystemMenuSettings minimised;
    minimised.state = FormWindowState::Minimized;
    SystemMenuSettings mainWindow;  // no maximise button, not sizable
    mainWindow.maxButton = false;
    mainWindow.sizable = false;
    SystemMenuSettings fixed;
    fixed.moveable = false;
    fixed.controlBox = false;
    fixed.minButton = false;
    // Read together, the cases give the rules: Restore needs a state other than normal, Move needs
    // moveable and normal, Size needs sizable and normal, Minimize needs its button and not
    // minimised, Maximize needs its button and not maximised, and Close follows controlBox.
    const Case cases[] = {
        {"normal", normal, {C::Move, C::Size, C::Minimize, C::Maximize, C::Close}},
        {"maximised", maximised, {C::Restore, C::Minimize, C::Close}},
        {"minimised", minimised, {C::Restore, C::Maximize, C::Close}},
        {"main window", mainWindow, {C::Move, C::Minimize, C::Close}},
        {"fixed", fixed, {C::Size, C::Maximize}},
    };
    for (const Case& c : cases) {
        const QList<SystemMenuEntry> entries = SystemMenuEntries(c.settings);
        // Every case lists all six commands in the same order; a disabled command stays in the
        // list with enabled false.
        ASSERT_EQ(entries.size(), 6);
        const QList<C> order{C::Restore, C::Move, C::Size, C::Minimize, C::Maximize, C::Close};
        QList<C> enabled;
        for (int i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].command, order[i]);
            if (entries[i].enabled)
                enabled << entries[i].command;
        }
        EXPECT_EQ(enabled, c.enabled) << c.name;
        // None is never enabled, whatever the settings.
        EXPECT_FALSE(IsSystemCommandEnabled(c.settings, C::None));
    }
}

TEST(FormTest, SystemMenuReturnsTheChosenCommandWithoutCarryingItOut) {
    auto form = ShownForm();
    QList<SystemMenuEntry> offered;
    QPoint where;
    // The picker stands in for the popup: it receives the entries and the position given to
    // ShowSystemMenu and returns the command chosen.
    form->setSystemMenuPicker([&](const QList<SystemMenuEntry>& entries, QPoint pos) {
        offered = entries;
        where = pos;
        return SystemCommand::Minimize;
    });
    EXPECT_EQ(form->ShowSystemMenu(QPoint(120, 110)), SystemCommand::Minimize);
    EXPECT_EQ(where, QPoint(120, 110));
    EXPECT_EQ(offered.size(), 6);
    // Choosing Minimize changes nothing, since carrying a command out is left to
    // PerformSystemCommand.
    EXPECT_EQ(form->WindowState(), FormWindowState::Normal);
}

TEST(FormTest, SystemMenuCannotReturnADisabledEntry) {
    auto form = ShownForm();
    form->setMaxButton(false);
    form->setSystemMenuPicker(
        [](const QList<SystemMenuEntry>&, QPoint) { return SystemCommand::Maximize; });
    // With the maximise button off, the picker's Maximize is a disabled entry and ShowSystemMenu
    // turns it into None.
    EXPECT_EQ(form->ShowSystemMenu(QPoint()), SystemCommand::None);
}

TEST(FormTest, DismissedPopupMenuReturnsNone) {
    auto form = ShownForm();
    QStringList seen;
    // With no picker set the real popup opens and ShowSystemMenu blocks until it closes; this
    // timer, firing every 50 ms while the popup runs, records its entries and then closes it
    // without a choice.
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions()) {
                if (!action->isSeparator())
                    seen << action->text() + (action->isEnabled() ? "" : " (off)");
            }
            menu->close();
        }
    });
    watchdog.start(50);
    EXPECT_EQ(form->ShowSystemMenu(form->mapToGlobal(QPoint(10, 10))), SystemCommand::None);
    // In the normal state only Restore is off; the texts carry their ampersand mnemonics, and
    // Close its shortcut after a tab.
    EXPECT_EQ(seen, (QStringList{"&Restore (off)", "&Move", "&Size", "Mi&nimize", "Ma&ximize",
                                 "&Close\tAlt+F4"}));
}

TEST(FormTest, SystemCommandsActOnTheWindow) {
    auto form = ShownForm();
    // Restore returns to Normal from maximised and from minimised alike.
    form->PerformSystemCommand(SystemCommand::Maximize);
    Settle();
    EXPECT_EQ(form->WindowState(), FormWindowState::Maximized);
    form->PerformSystemCommand(SystemCommand::Restore);
    Settle();
    EXPECT_EQ(form->WindowState(), FormWindowState::Normal);
    form->PerformSystemCommand(SystemCommand::Minimize);
    Settle();
    EXPECT_EQ(form->WindowState(), FormWindowState::Minimized);
    form->PerformSystemCommand(SystemCommand::Restore);
    Settle();

    form->setMaxButton(false);  // disabled: nothing happens
    form->PerformSystemCommand(SystemCommand::Maximize);
    Settle();
    EXPECT_EQ(form->WindowState(), FormWindowState::Normal);

    int unloads = 0;
    QObject::connect(form.get(), &Form::Unload, [&](bool*) { ++unloads; });
    // None does nothing and leaves the form shown.
    form->PerformSystemCommand(SystemCommand::None);
    EXPECT_TRUE(form->isVisible());
    // Close runs the same Unload path as close(), so the slot runs once and, with nothing
    // cancelling, the form is hidden.
    form->PerformSystemCommand(SystemCommand::Close);
    EXPECT_EQ(unloads, 1);
    EXPECT_FALSE(form->isVisible());
}

// ---------------------------------------------------------------- move and resize

TEST(FormTest, ManualMoveFollowsThePointerUntilRelease) {
    auto form = ShownForm(QRect(100, 100, 200, 100));
    // With the window system's drag switched off, StartSystemMove falls back to the form following
    // the pointer itself, which is what these tests check.
    form->setSystemDragAvailable(false);
    const QRect start = form->geometry();
    // The grab point is global; each later position is measured from it, not from the previous
    // move: (180, 130) minus (150, 110) is (30, 20), and (140, 90) minus it is (-10, -20).
    ASSERT_TRUE(form->StartSystemMove(QPoint(150, 110)));
    EXPECT_TRUE(form->IsManualDragActive());

    SendMouse(form.get(), QEvent::MouseMove, QPoint(180, 130), Qt::LeftButton);
    EXPECT_EQ(form->geometry(), start.translated(30, 20));
    SendMouse(form.get(), QEvent::MouseMove, QPoint(140, 90), Qt::LeftButton);
    EXPECT_EQ(form->geometry(), start.translated(-10, -20));

    SendMouse(form.get(), QEvent::MouseButtonRelease, QPoint(140, 90), Qt::NoButton);
    EXPECT_FALSE(form->IsManualDragActive());
    // After release a move with the button held no longer shifts the form.
    SendMouse(form.get(), QEvent::MouseMove, QPoint(400, 400), Qt::LeftButton);
    EXPECT_EQ(form->geometry(), start.translated(-10, -20));
}

TEST(FormTest, ManualDragSwallowsThePointerEventsItFollows) {
    auto form = ShownForm();
    form->setSystemDragAvailable(false);
    auto* child = new QWidget(form.get());
    child->setGeometry(0, 0, 50, 50);
    child->show();
    // Tracking lets the child receive moves without a button, which the last check needs.
    child->setMouseTracking(true);
    int seen = 0;
    struct Counter : QObject {
        int* n;
        explicit Counter(int* count) : n(count) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::MouseMove || e->type() == QEvent::MouseButtonRelease)
                ++*n;
            return false;
        }
    } counter(&seen);
    // The filter counts moves and releases that reach the child and lets them through.
    child->installEventFilter(&counter);
    form->StartSystemMove(child->mapToGlobal(QPoint(5, 5)));
    SendMouse(child, QEvent::MouseMove, child->mapToGlobal(QPoint(8, 8)), Qt::LeftButton);
    SendMouse(child, QEvent::MouseButtonRelease, child->mapToGlobal(QPoint(8, 8)), Qt::NoButton);
    // While the drag runs, both the move and the release are taken before the child's filter sees
    // them.
    EXPECT_EQ(seen, 0);
    SendMouse(child, QEvent::MouseMove, child->mapToGlobal(QPoint(9, 9)), Qt::NoButton);
    // The release ended the drag, so the next move reaches the child again.
    EXPECT_EQ(seen, 1);
}

TEST(FormTest, ManualResizeFromTheCornerKeepsTheMinimumSize) {
    auto form = ShownForm(QRect(100, 100, 200, 100));
    form->setSystemDragAvailable(false);
    form->setMinimumSize(50, 40);
    // The grab is at the bottom-right pixel, (299, 199); the move of (30, 20) grows 200 x 100 to
    // 230 x 120 with the top-left corner fixed.
    ASSERT_TRUE(form->StartSystemResize(Qt::RightEdge | Qt::BottomEdge, QPoint(299, 199)));
    SendMouse(form.get(), QEvent::MouseMove, QPoint(329, 219), Qt::LeftButton);
    EXPECT_EQ(form->geometry(), QRect(100, 100, 230, 120));
    SendMouse(form.get(), QEvent::MouseMove, QPoint(0, 0), Qt::LeftButton);
    // Moving to (0, 0) would give a negative size; it is held at the minimum 50 x 40, still from
    // (100, 100).
    EXPECT_EQ(form->geometry(), QRect(100, 100, 50, 40));
    SendMouse(form.get(), QEvent::MouseButtonRelease, QPoint(0, 0), Qt::NoButton);
    EXPECT_FALSE(form->IsManualDragActive());
}

TEST(FormTest, EscapePutsADraggedWindowBack) {
    auto form = ShownForm(QRect(100, 100, 200, 100));
    form->setSystemDragAvailable(false);
    form->StartSystemMove(QPoint(150, 110));
    SendMouse(form.get(), QEvent::MouseMove, QPoint(250, 210), Qt::LeftButton);
    // A pointer move of (100, 100) from the grab point carries the top-left from (100, 100) to
    // (200, 200).
    EXPECT_EQ(form->pos(), QPoint(200, 200));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &escape);
    Settle();
    EXPECT_FALSE(form->IsManualDragActive());
    // Escape ends the drag and restores the geometry held when it started.
    EXPECT_EQ(form->geometry(), QRect(100, 100, 200, 100));
}

TEST(FormTest, NoMoveWhenMaximisedOrNotMoveable) {
    auto form = ShownForm();
    form->setSystemDragAvailable(false);
    form->setMoveable(false);
    // With Moveable off the start is refused and no drag begins; once maximised, both move and
    // resize are refused.
    EXPECT_FALSE(form->StartSystemMove(QPoint(150, 110)));
    EXPECT_FALSE(form->IsManualDragActive());
    form->setMoveable(true);
    form->setWindowState(FormWindowState::Maximized);
    Settle();
    EXPECT_FALSE(form->StartSystemMove(QPoint(150, 110)));
    EXPECT_FALSE(form->StartSystemResize(Qt::BottomEdge, QPoint(150, 110)));
    EXPECT_FALSE(form->IsManualDragActive());
}

TEST(FormTest, MoveFromTheMenuFollowsThePointerUntilAClick) {
    auto form = ShownForm(QRect(100, 100, 200, 100));
    form->setSystemDragAvailable(false);
    const QRect start = form->geometry();
    // The cursor is read first because a move started from the menu takes the current pointer as
    // its grab point, so the offsets below are relative to it.
    const QPoint pointer = QCursor::pos();
    form->PerformSystemCommand(SystemCommand::Move);
    ASSERT_TRUE(form->IsManualDragActive());
    // The moves carry no button, yet the form follows; here a press, not a release, ends the drag.
    SendMouse(form.get(), QEvent::MouseMove, pointer + QPoint(15, 5), Qt::NoButton);
    EXPECT_EQ(form->geometry(), start.translated(15, 5));
    SendMouse(form.get(), QEvent::MouseButtonPress, pointer + QPoint(15, 5), Qt::LeftButton);
    EXPECT_FALSE(form->IsManualDragActive());
}

TEST(FormTest, ClosingEndsAManualDrag) {
    auto form = ShownForm();
    form->setSystemDragAvailable(false);
    form->StartSystemMove(QPoint(150, 110));
    // No Unload slot cancels, so the close goes through and ends the drag.
    form->close();
    EXPECT_FALSE(form->IsManualDragActive());
}

TEST(DraggedGeometryTest, EdgesFollowThePointer) {
    const QRect start(100, 100, 200, 100);
    const QSize minimum(50, 40);
    struct Case {
        Qt::Edges edges;
        QPoint delta;
        QRect expected;
    };
    // The empty edge set moves the rectangle by the delta; a right or bottom edge uses only its
    // own axis, so RightEdge with (10, 99) adds 10 to the width and ignores the 99.
    const Case cases[] = {
        {Qt::Edges(), QPoint(-30, 25), QRect(70, 125, 200, 100)},
        {Qt::RightEdge, QPoint(10, 99), QRect(100, 100, 210, 100)},
        {Qt::BottomEdge, QPoint(99, 10), QRect(100, 100, 200, 110)},
        {Qt::RightEdge | Qt::BottomEdge, QPoint(-160, -70), QRect(100, 100, 50, 40)},
        {Qt::LeftEdge, QPoint(-20, 0), QRect(80, 100, 220, 100)},
        {Qt::LeftEdge, QPoint(190, 0), QRect(250, 100, 50, 100)},  // right edge stays
        {Qt::TopEdge, QPoint(0, 10), QRect(100, 110, 200, 90)},
    };
    // Left and top edges move while the opposite edge stays: LeftEdge with 190 would leave width
    // 10, so the width is held at 50 and the left at 250; the corner with (-160, -70) would give
    // 40 x 30, held at 50 x 40.
    for (const Case& c : cases)
        EXPECT_EQ(DraggedGeometry(start, c.edges, c.delta, minimum), c.expected) << c.edges;
}

}  // namespace
}  // namespace toolkit
