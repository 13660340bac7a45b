/*
 * Turns Qt widget events into the control's On... steps, gated by a three-phase life cycle:
 * Created until InitNew or Load sites it, Sited until Unload or deferred deletion, then Ended.
 * Nearly every step checks phase_, and steps that call out to the control check it again
 * afterwards, since a handler may end the control. The widget's pixels come only from canvas_,
 * which SizedCanvas keeps at the widget's size before each use. Access keys become window-wide
 * QShortcuts that feed PressAccessKey.
 */
#include "toolkit/user_control.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QShowEvent>

#include "toolkit/drop_down_list.h"
#include "toolkit/virtual_keys.h"

namespace toolkit {

namespace {

// The platform's access-key press for one character: Alt + the key.
QKeySequence AccessKeySequence(QChar key) {
    // Letters and digits map to Qt key codes directly, e.g. 'o' becomes 'O', then Key_A + 14 =
    // Key_O; any other character goes through QKeySequence's text parsing.
    const QChar upper = key.toUpper();
    if (upper >= 'A' && upper <= 'Z')
        return QKeySequence(Qt::ALT | Qt::Key(Qt::Key_A + (upper.unicode() - 'A')));
    if (upper >= '0' && upper <= '9')
        return QKeySequence(Qt::ALT | Qt::Key(Qt::Key_0 + (upper.unicode() - '0')));
    return QKeySequence(QStringLiteral("Alt+") + upper);
}

}  // namespace

UserControl::UserControl(QWidget* parent) : QWidget(parent) {
    // The control paints every pixel itself from its persistent image.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves reach OnMouseMove with no button held too (hover).
    setMouseTracking(true);
    // Ambient() takes DisplayName from objectName(), so a rename is reported as that ambient
    // property changing.
    connect(this, &QObject::objectNameChanged, this, [this] {
        if (phase_ == Phase::Sited)
            OnAmbientChanged(QStringLiteral("DisplayName"));
    });
}

UserControl::~UserControl() = default;

bool UserControl::InitNew() {
    return Site(nullptr);
}

bool UserControl::Load(const PropertyBag& bag) {
    return Site(&bag);
}

bool UserControl::Site(const PropertyBag* bag) {
    // Only a fresh control is sited: a second InitNew or Load, or one after Unload, returns false
    // with no steps run.
    if (phase_ != Phase::Created)
        return false;
    OnInitialize();
    if (bag)
        OnReadProperties(*bag);
    else
        OnInitProperties();
    // Sited before the canvas and OnResize, so a RequestRedraw from OnResize or OnShow already
    // draws.
    phase_ = Phase::Sited;
    SizedCanvas();
    // Recorded so the resizeEvent that follows for the same size does not call OnResize a second
    // time.
    resizedTo_ = size();
    OnResize();
    // A widget that is visible already gets no further showEvent, so OnShow runs here.
    if (isVisible())
        OnShow();
    return true;
}

bool UserControl::Save(PropertyBag& bag) {
    if (phase_ != Phase::Sited)
        return false;
    OnWriteProperties(bag);
    return true;
}

void UserControl::Unload() {
    if (phase_ == Phase::Ended)
        return;
    const bool wasSited = phase_ == Phase::Sited;
    // Ended is set before OnTerminate so a nested Unload from it returns at once; a control that
    // was never sited ends without OnTerminate.
    phase_ = Phase::Ended;
    if (wasSited)
        OnTerminate();
}

AmbientProperties UserControl::Ambient() const {
    AmbientProperties ambient = ambient_;
    ambient.DisplayName = objectName();
    return ambient;
}

void UserControl::setAmbient(const AmbientProperties& ambient) {
    const AmbientProperties before = Ambient();
    ambient_ = ambient;
    // The difference is taken even when not sited, so ambient_ is always stored; only the
    // notifications wait for siting, and Site does not replay them.
    const QStringList changed = ChangedAmbientNames(before, Ambient());
    if (phase_ != Phase::Sited)
        return;
    for (const QString& name : changed)
        OnAmbientChanged(name);
}

void UserControl::RequestRedraw() {
    if (phase_ != Phase::Sited)
        return;
    OnRedraw();
    update();
}

void UserControl::Cls() {
    SizedCanvas().Clear(backColor_);
    update();
}

Canvas& UserControl::SizedCanvas() {
    // A hidden widget gets its resize events only when shown: check each time.
    canvas_.Resize(width(), height(), backColor_);
    return canvas_;
}

void UserControl::setAccessKeys(const QString& keys) {
    // The old shortcuts are deleted first, so each call replaces the whole set; empty text leaves
    // none.
    qDeleteAll(shortcuts_);
    shortcuts_.clear();
    accessKeys_ = keys;
    for (const QChar key : keys) {
        auto* shortcut = new QShortcut(AccessKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        // The character is passed as given, not upper-cased: keys "o" deliver 111 to
        // OnAccessKeyPress, though Alt+O triggers it.
        const int keyAscii = key.unicode();
        connect(shortcut, &QShortcut::activated, this,
                [this, keyAscii] { PressAccessKey(keyAscii); });
        shortcuts_.append(shortcut);
    }
}

void UserControl::PressAccessKey(int keyAscii) {
    if (isEnabled() && phase_ == Phase::Sited)
        OnAccessKeyPress(keyAscii);
}

void UserControl::setMousePointer(toolkit::MousePointer pointer) {
    mousePointer_ = pointer;
    // With no shape for the pointer, the widget goes back to inheriting its parent's cursor.
    if (const auto shape = CursorShapeFor(static_cast<int>(pointer)))
        setCursor(*shape);
    else
        unsetCursor();
}

QLineEdit* UserControl::AddTextBox(const QString& name) {
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    box->setFrame(false);
    // Hidden until the control places and shows it; raise() puts it above the control's other
    // children.
    box->hide();
    box->raise();
    return box;
}

DropDownList* UserControl::AddDropDownList(const QString& name) {
    auto* list = new DropDownList(this);
    list->setObjectName(name);
    list->raise();
    return list;
}

bool UserControl::event(QEvent* event) {
    // deleteLater(): the whole object is still alive here, so Terminate can run.
    if (event->type() == QEvent::DeferredDelete)
        Unload();
    return QWidget::event(event);
}

void UserControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // With WA_OpaquePaintEvent nothing is erased first, so the image must cover the widget;
    // SizedCanvas makes it match the current size.
    painter.drawImage(0, 0, SizedCanvas().image());
}

void UserControl::resizeEvent(QResizeEvent*) {
    // The canvas follows the size in every phase; only a sited control hears OnResize.
    SizedCanvas();
    // A size given while hidden arrives on showing; told already, it is not
    // told twice.
    if (phase_ == Phase::Sited && size() != resizedTo_) {
        resizedTo_ = size();
        OnResize();
    }
}

void UserControl::showEvent(QShowEvent* event) {
    // Spontaneous shows, such as the window system restoring the window, are not reported again.
    if (!event->spontaneous() && phase_ == Phase::Sited)
        OnShow();
}

// The base steps do nothing; they exist so a control overrides only what it needs.
void UserControl::OnMouseDown(int, int, float, float) {}
void UserControl::OnMouseMove(int, int, float, float) {}
void UserControl::OnMouseUp(int, int, float, float) {}
void UserControl::OnKeyDown(int, int) {}
void UserControl::OnKeyUp(int, int) {}

void UserControl::mousePressEvent(QMouseEvent* event) {
    if (phase_ != Phase::Sited)
        return;
    if (event->button() == Qt::LeftButton)
        clickPending_ = true;
    const QPointF at = event->position();
    OnMouseDown(MouseButtonOf(event->button()), ShiftStateOf(event->modifiers()), float(at.x()),
                float(at.y()));
}

void UserControl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (phase_ != Phase::Sited)
        return;
    // The second press of a double click: its release is no click of its own.
    clickPending_ = false;
    // A left double click gives OnDblClick with no OnMouseDown; any other button's double click is
    // handled as an ordinary press.
    if (event->button() == Qt::LeftButton)
        OnDblClick();
    else
        mousePressEvent(event);
}

void UserControl::mouseMoveEvent(QMouseEvent* event) {
    if (phase_ != Phase::Sited)
        return;
    const QPointF at = event->position();
    OnMouseMove(MouseButtonsOf(event->buttons()), ShiftStateOf(event->modifiers()), float(at.x()),
                float(at.y()));
}

void UserControl::mouseReleaseEvent(QMouseEvent* event) {
    if (phase_ != Phase::Sited)
        return;
    const bool left = event->button() == Qt::LeftButton;
    // Decided before OnMouseUp runs: a left release outside the widget's rectangle gives no click.
    const bool click = left && clickPending_ && rect().contains(event->position().toPoint());
    if (left)
        clickPending_ = false;
    const QPointF at = event->position();
    OnMouseUp(MouseButtonOf(event->button()), ShiftStateOf(event->modifiers()), float(at.x()),
              float(at.y()));
    // The control may have ended in its OnMouseUp (a host closing on it).
    if (click && phase_ == Phase::Sited)
        OnClick();
}

void UserControl::keyPressEvent(QKeyEvent* event) {
    if (phase_ != Phase::Sited) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int keyCode = VirtualKeyOf(event->key());
    OnKeyDown(keyCode, ShiftStateOf(event->modifiers()));
    // Checked again since OnKeyDown may have ended the control; an ignored event travels on to the
    // parent widgets.
    if (phase_ == Phase::Sited && !OnTakesKey(keyCode)) {
        event->ignore();
        return;
    }
    // Keys that type nothing, such as arrows or F-keys, get OnKeyDown only.
    if (const int typed = KeyAsciiOf(*event); typed != 0 && phase_ == Phase::Sited)
        OnKeyPress(typed);
}

void UserControl::keyReleaseEvent(QKeyEvent* event) {
    // A held key repeats its key-down, never its key-up.
    if (phase_ != Phase::Sited || event->isAutoRepeat()) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    OnKeyUp(VirtualKeyOf(event->key()), ShiftStateOf(event->modifiers()));
}

void UserControl::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (phase_ == Phase::Sited)
        OnGotFocus();
}

void UserControl::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    if (phase_ == Phase::Sited)
        OnLostFocus();
}

void UserControl::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && phase_ == Phase::Sited)
        OnEnabledChanged();
}

}  // namespace toolkit
