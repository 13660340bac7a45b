#include "toolkit/user_control.h"

#include <QEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPainter>
#include <QShortcut>
#include <QShowEvent>

#include "toolkit/drop_down_list.h"

namespace toolkit {

namespace {

// The platform's access-key press for one character: Alt + the key.
QKeySequence AccessKeySequence(QChar key) {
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
    connect(this, &QObject::objectNameChanged, this, [this] {
        if (phase_ == Phase::Sited)
            AmbientChanged(QStringLiteral("DisplayName"));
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
    if (phase_ != Phase::Created)
        return false;
    Initialize();
    if (bag)
        ReadProperties(*bag);
    else
        InitProperties();
    phase_ = Phase::Sited;
    SizedCanvas();
    resizedTo_ = size();
    Resize();
    if (isVisible())
        Show();
    return true;
}

bool UserControl::Save(PropertyBag& bag) {
    if (phase_ != Phase::Sited)
        return false;
    WriteProperties(bag);
    return true;
}

void UserControl::Unload() {
    if (phase_ == Phase::Ended)
        return;
    const bool wasSited = phase_ == Phase::Sited;
    phase_ = Phase::Ended;
    if (wasSited)
        Terminate();
}

AmbientProperties UserControl::Ambient() const {
    AmbientProperties ambient = ambient_;
    ambient.DisplayName = objectName();
    return ambient;
}

void UserControl::setAmbient(const AmbientProperties& ambient) {
    const AmbientProperties before = Ambient();
    ambient_ = ambient;
    const QStringList changed = ChangedAmbientNames(before, Ambient());
    if (phase_ != Phase::Sited)
        return;
    for (const QString& name : changed)
        AmbientChanged(name);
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
    qDeleteAll(shortcuts_);
    shortcuts_.clear();
    accessKeys_ = keys;
    for (const QChar key : keys) {
        auto* shortcut = new QShortcut(AccessKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        const int keyAscii = key.unicode();
        connect(shortcut, &QShortcut::activated, this, [this, keyAscii] {
            if (isEnabled() && phase_ == Phase::Sited)
                AccessKeyPress(keyAscii);
        });
        shortcuts_.append(shortcut);
    }
}

void UserControl::setMousePointer(toolkit::MousePointer pointer) {
    mousePointer_ = pointer;
    if (const auto shape = CursorShapeFor(static_cast<int>(pointer)))
        setCursor(*shape);
    else
        unsetCursor();
}

QLineEdit* UserControl::AddTextBox(const QString& name) {
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    box->setFrame(false);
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
    painter.drawImage(0, 0, SizedCanvas().image());
}

void UserControl::resizeEvent(QResizeEvent*) {
    SizedCanvas();
    // A size given while hidden arrives on showing; told already, it is not
    // told twice.
    if (phase_ == Phase::Sited && size() != resizedTo_) {
        resizedTo_ = size();
        Resize();
    }
}

void UserControl::showEvent(QShowEvent* event) {
    if (!event->spontaneous() && phase_ == Phase::Sited)
        Show();
}

}  // namespace toolkit
