/*
 * Implements the host window: a frameless top-level widget with caption, twips geometry and a
 * three-valued window state. It keeps a registry of hosted controls and their containers, routes
 * unhandled Enter and Escape to the default and cancel controls, turns drops into DroppedData
 * signals, and emulates the system menu. Focus changes and flag changes call
 * RefreshDisplayAsDefault, which pushes DisplayAsDefault into each UserControl's ambient
 * properties. Moves and resizes first try the platform's loop. Otherwise an application-wide event
 * filter drives the window until a release, Enter, Escape or click, and an accepted close also
 * ends it.
 */
#include "toolkit/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QWindow>

#include <QAbstractButton>

#include "toolkit/extender.h"
#include "toolkit/form_drag.h"
#include "toolkit/screen.h"
#include "toolkit/user_control.h"

namespace toolkit {

Form::Form(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        focusWatch_ =
            connect(app, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
                // Only focus moves that enter, leave or stay within this window affect which
                // button shows as default.
                if ((old && old->window() == this) || (now && now->window() == this))
                    RefreshDisplayAsDefault();
            });
    }
}

Form::~Form() {
    // The children outlive this destructor (QWidget deletes them later):
    // their destruction and the focus moves it causes must not reach a Form
    // that is already gone.
    disconnect(focusWatch_);
    for (const HostedControl& entry : controls_) {
        if (entry.control)
            disconnect(entry.control, &QObject::destroyed, this, &Form::ForgetControl);
    }
    controls_.clear();
    if (drag_.active)
        qApp->removeEventFilter(this);
}

Form* Form::HostOf(const QWidget* widget) {
    // Returns null for a null widget or when the widget's top-level window is not a Form.
    return widget ? qobject_cast<Form*>(widget->window()) : nullptr;
}

// ---------------------------------------------------------------- caption, handle, size

QString Form::Caption() const {
    return windowTitle();
}

void Form::setCaption(const QString& caption) {
    setWindowTitle(caption);
}

WId Form::hwnd() {
    return winId();
}

int Form::Left() const {
    return PixelsToTwips(x());
}
int Form::Top() const {
    return PixelsToTwips(y());
}
int Form::Width() const {
    return PixelsToTwips(width());
}
int Form::Height() const {
    return PixelsToTwips(height());
}

void Form::setLeft(int twips) {
    move(TwipsToPixels(twips), y());
}
void Form::setTop(int twips) {
    move(x(), TwipsToPixels(twips));
}
void Form::setWidth(int twips) {
    resize(TwipsToPixels(twips), height());
}
void Form::setHeight(int twips) {
    resize(width(), TwipsToPixels(twips));
}

void Form::Move(int leftTwips, int topTwips, int widthTwips, int heightTwips) {
    setGeometry(TwipsToPixels(leftTwips), TwipsToPixels(topTwips), TwipsToPixels(widthTwips),
                TwipsToPixels(heightTwips));
}

// ---------------------------------------------------------------- window state

FormWindowState Form::WindowState() const {
    const Qt::WindowStates states = windowState();
    if (states & Qt::WindowMinimized)
        return FormWindowState::Minimized;
    if (states & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return FormWindowState::Maximized;
    return FormWindowState::Normal;
}

void Form::setWindowState(FormWindowState state) {
    // Other state bits are kept; only minimised, maximised and full screen are cleared, so Normal
    // sets none of them.
    Qt::WindowStates states =
        windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
    if (state == FormWindowState::Minimized)
        states |= Qt::WindowMinimized;
    else if (state == FormWindowState::Maximized)
        states |= Qt::WindowMaximized;
    QWidget::setWindowState(states);
}

void Form::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Q_EMIT WindowStateChanged(WindowState());
}

// ---------------------------------------------------------------- hosted controls

void Form::AddControl(QWidget* control, QWidget* container) {
    if (!control)
        return;
    // A null container registers the control as sitting on the form itself.
    QWidget* holder = container ? container : this;
    for (HostedControl& entry : controls_) {
        // Registering again only moves the control to the new container, so destroyed is connected
        // once per control.
        if (entry.control == control) {
            entry.container = holder;
            return;
        }
    }
    controls_.append(HostedControl{control, holder});
    connect(control, &QObject::destroyed, this, &Form::ForgetControl);
}

void Form::RemoveControl(QWidget* control) {
    // Removing an unregistered or null control changes nothing.
    controls_.removeIf([control](const HostedControl& e) { return e.control == control; });
    if (control)
        disconnect(control, &QObject::destroyed, this, &Form::ForgetControl);
}

void Form::ForgetControl(QObject*) {
    // The pointer of a control being destroyed already reads null.
    controls_.removeIf([](const HostedControl& e) { return e.control.isNull(); });
}

QList<QWidget*> Form::Controls() const {
    QList<QWidget*> result;
    for (const HostedControl& entry : controls_) {
        if (entry.control)
            result << entry.control;
    }
    return result;
}

QWidget* Form::ContainerOf(const QWidget* control) const {
    for (const HostedControl& entry : controls_) {
        if (entry.control == control)
            return entry.container;
    }
    return nullptr;
}

QList<QWidget*> Form::ControlsIn(const QWidget* container) const {
    QList<QWidget*> result;
    for (const HostedControl& entry : controls_) {
        if (entry.control && entry.container == container)
            result << entry.control;
    }
    return result;
}

QWidget* Form::ControlNamed(const QString& objectName) const {
    for (const HostedControl& entry : controls_) {
        if (entry.control && entry.control->objectName() == objectName)
            return entry.control;
    }
    return nullptr;
}

// ---------------------------------------------------------------- default and cancel

namespace {
QWidget* FlaggedControl(const Form* form, bool cancel) {
    const QList<QWidget*> widgets = form->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        Extender extender(widget);
        // The first flagged widget in findChildren order wins; the Extender setters keep each flag
        // on at most one widget per window.
        if (cancel ? extender.Cancel() : extender.Default())
            return widget;
    }
    return nullptr;
}

// A control that can take the key: enabled and shown (or not yet shown with
// the form).
bool CanPress(QWidget* control, const Form* form) {
    // isVisibleTo the form is true for a control that is not hidden itself, even before the form
    // is shown.
    return control && control->isEnabled() && control->isVisibleTo(const_cast<Form*>(form));
}
}  // namespace

QWidget* Form::DefaultControl() const {
    return FlaggedControl(this, false);
}

QWidget* Form::CancelControl() const {
    return FlaggedControl(this, true);
}

void Form::RefreshDisplayAsDefault() {
    QWidget* focus = QApplication::focusWidget();
    // Focus in another window counts as no focus here.
    if (focus && focus->window() != this)
        focus = nullptr;
    QWidget* defaultControl = DefaultControl();
    // Example: with an OK control as default and focus on a plain QPushButton, this is true and OK
    // stops showing as default; focus on OK itself, or on a non-button editor, keeps it shown.
    const bool otherButtonFocused =
        focus && focus != defaultControl &&
        (Extender::DefaultCancel(focus) || qobject_cast<QAbstractButton*>(focus));
    const QList<UserControl*> controls = findChildren<UserControl*>();
    for (UserControl* control : controls) {
        AmbientProperties ambient = control->Ambient();
        // Every UserControl of the form has the flag rewritten, so at most the default one reads
        // true.
        ambient.DisplayAsDefault = control == defaultControl && !otherButtonFocused;
        control->setAmbient(ambient);
    }
}

void Form::keyPressEvent(QKeyEvent* event) {
    // Only keys that came up unhandled from the focused widget reach here, so
    // a focused button's own Enter never clicks the default one as well.
    const int key = event->key();
    // The keypad modifier is ignored so the keypad's Enter counts; with Shift, Ctrl or Alt held,
    // the key goes to the base class.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    QWidget* target = nullptr;
    int keyAscii = 0;
    if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter))
        target = DefaultControl(), keyAscii = 13;
    else if (plain && key == Qt::Key_Escape)
        target = CancelControl(), keyAscii = 27;
    // Only a UserControl target is pressed; any other flagged widget, a missing one or any other
    // key falls through to QWidget.
    auto* control = qobject_cast<UserControl*>(target);
    if (control && CanPress(control, this)) {
        event->accept();
        control->PressAccessKey(keyAscii);
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---------------------------------------------------------------- refresh and close

void Form::Refresh() {
    if (isVisible())
        repaint();
    else
        update();
}

// Does nothing by default; an override may set the flag to true to keep the form open.
void Form::OnUnload(bool&) {}

void Form::closeEvent(QCloseEvent* event) {
    bool cancel = false;
    // Signal receivers see the flag first, then OnUnload sees their answer and may change it.
    Q_EMIT Unload(&cancel);
    OnUnload(cancel);
    if (cancel) {
        event->ignore();
        return;
    }
    // An accepted close ends any manual drag, so the application-wide filter is removed with the
    // window's closing.
    EndManualDrag();
    event->accept();
}

// ---------------------------------------------------------------- drops

void Form::dragEnterEvent(QDragEnterEvent* event) {
    // Every proposed drag is accepted whatever its data; the receiver of OLEDragDrop decides what
    // to do with it.
    event->acceptProposedAction();
}

void Form::dragMoveEvent(QDragMoveEvent* event) {
    event->acceptProposedAction();
}

void Form::dropEvent(QDropEvent* event) {
    event->acceptProposedAction();
    Q_EMIT OLEDragDrop(DroppedData(event->mimeData()), event->position().toPoint());
}

// ---------------------------------------------------------------- move and resize

bool Form::StartSystemMove(QPoint globalPos) {
    if (!moveable_)
        return false;
    return StartDrag(Qt::Edges(), globalPos, false);
}

bool Form::StartSystemResize(Qt::Edges edges, QPoint globalPos) {
    // An empty edge set would mean a move, so it is refused here.
    if (edges == Qt::Edges())
        return false;
    return StartDrag(edges, globalPos, false);
}

bool Form::StartDrag(Qt::Edges edges, QPoint globalPos, bool fromMenu) {
    // A maximised or minimised window keeps its place, as with a system frame.
    if (WindowState() != FormWindowState::Normal)
        return false;
    // Any widget grabbing the mouse is released first, so the window-system loop or the filter
    // below receives the pointer.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    QWindow* window = windowHandle();
    if (systemDragAvailable_ && window) {
        const bool started =
            edges == Qt::Edges() ? window->startSystemMove() : window->startSystemResize(edges);
        // A refused or unavailable platform move falls back to the manual drag below.
        if (started)
            return true;
    }
    // The filter is installed only when no drag is active, so restarting during a drag adds no
    // second installation and only the fields below are overwritten.
    if (!drag_.active)
        qApp->installEventFilter(this);
    drag_.active = true;
    drag_.edges = edges;
    drag_.startPointer = globalPos;
    drag_.startGeometry = geometry();
    // From the menu no button is held, so the pointer is followed until a click.
    drag_.followWithoutButton = fromMenu;
    return true;
}

void Form::EndManualDrag() {
    if (!drag_.active)
        return;
    drag_.active = false;
    qApp->removeEventFilter(this);
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    if (!drag_.active)
        return QWidget::eventFilter(watched, event);
    // Like the window system's move loop, the drag takes every pointer and
    // key event until it ends: nothing else sees them meanwhile.
    switch (event->type()) {
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!drag_.followWithoutButton && !(mouse->buttons() & Qt::LeftButton)) {
                EndManualDrag();  // the button went up where we did not see it
                return false;
            }
            // Example: started at (100,100) with the pointer now at (130,90), delta is (30,-10),
            // which DraggedGeometry applies with the start geometry, edges and minimum size.
            const QPoint delta = mouse->globalPosition().toPoint() - drag_.startPointer;
            setGeometry(DraggedGeometry(drag_.startGeometry, drag_.edges, delta, minimumSize()));
            // Swallowed so no widget reacts to the pointer during the drag.
            return true;
        }
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // A release ends a drag; from the menu a click ends it too.
            if (event->type() == QEvent::MouseButtonRelease || drag_.followWithoutButton)
                EndManualDrag();
            // Outside menu mode a press or double click is swallowed without ending the drag.
            return true;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Escape) {
                // Escape puts the window back where the drag started.
                setGeometry(drag_.startGeometry);
                EndManualDrag();
            } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                EndManualDrag();
            }
            return true;
        }
        default:
            // Other event types pass through.
            return false;
    }
}

// ---------------------------------------------------------------- system menu

SystemMenuSettings Form::SystemMenuState() const {
    SystemMenuSettings settings;
    settings.state = WindowState();
    settings.controlBox = controlBox_;
    settings.minButton = minButton_;
    settings.maxButton = maxButton_;
    settings.moveable = moveable_;
    settings.sizable = sizable_;
    return settings;
}

SystemCommand Form::ShowSystemMenu(QPoint globalPos) {
    const QList<SystemMenuEntry> entries = SystemMenuEntries(SystemMenuState());
    SystemCommand chosen = SystemCommand::None;
    // A set menuPicker_ replaces the QMenu, and its result goes through the same enabled check.
    if (menuPicker_) {
        chosen = menuPicker_(entries, globalPos);
    } else {
        QMenu menu(this);
        for (const SystemMenuEntry& entry : entries) {
            if (entry.separatorBefore)
                menu.addSeparator();
            QAction* action = menu.addAction(entry.text);
            action->setEnabled(entry.enabled);
            // The command is stored as an int so the chosen action maps back to it; a dismissed
            // menu returns null and leaves None.
            action->setData(int(entry.command));
        }
        if (QAction* action = menu.exec(globalPos))
            chosen = SystemCommand(action->data().toInt());
    }
    // A disabled entry cannot be chosen.
    return IsSystemCommandEnabled(SystemMenuState(), chosen) ? chosen : SystemCommand::None;
}

void Form::PerformSystemCommand(SystemCommand command) {
    // Commands disabled in the current state are ignored, so callers need not check first.
    if (!IsSystemCommandEnabled(SystemMenuState(), command))
        return;
    switch (command) {
        case SystemCommand::Restore:
            setWindowState(FormWindowState::Normal);
            break;
        case SystemCommand::Move:
            // Move and Size start at the cursor in menu mode: the window follows without a held
            // button until a click, release, Enter or Escape.
            StartDrag(Qt::Edges(), QCursor::pos(), true);
            break;
        case SystemCommand::Size:
            StartDrag(Qt::RightEdge | Qt::BottomEdge, QCursor::pos(), true);
            break;
        case SystemCommand::Minimize:
            setWindowState(FormWindowState::Minimized);
            break;
        case SystemCommand::Maximize:
            setWindowState(FormWindowState::Maximized);
            break;
        case SystemCommand::Close:
            // Close goes through closeEvent, so Unload can still cancel it.
            close();
            break;
        case SystemCommand::None:
            break;
    }
}

}  // namespace toolkit
