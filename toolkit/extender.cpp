/*
 * Gives the host's view of a control by reading and writing the control's own widget state.
 * Geometry is converted between twips and pixels, docking is kept in a dynamic property and
 * enforced by an event filter on the container, and the default and cancel flags are held as
 * properties. Extender stores nothing but the widget pointer, so any number of Extender objects
 * over one control agree. Changing the default or cancel flag asks the host Form to refresh which
 * control displays as default.
 */
#include "toolkit/extender.h"

#include <QEvent>

#include "toolkit/form.h"
#include "toolkit/screen.h"

namespace toolkit {

namespace {

constexpr const char* kAlignProperty = "toolkitAlign";

// Places a docked control along its side of the container.
void ApplyAlign(QWidget* control, int align) {
    // A control without a parent widget has nothing to dock against and keeps its geometry.
    const QWidget* container = control->parentWidget();
    if (!container)
        return;
    const int cw = container->width();
    const int ch = container->height();
    switch (align) {
        case 1:
            control->setGeometry(0, 0, cw, control->height());
            break;
        case 2:
            // For the bottom side, a 200-pixel-high container and a 30-pixel control give a y of
            // 170, and the width spans the container.
            control->setGeometry(0, ch - control->height(), cw, control->height());
            break;
        case 3:
            control->setGeometry(0, 0, control->width(), ch);
            break;
        case 4:
            control->setGeometry(cw - control->width(), 0, control->width(), ch);
            break;
        default:
            break;
    }
}

// Keeps a docked control on its side while the container changes size; a
// child of the control, so it ends with it.
class AlignKeeper : public QObject {
  public:
    // As a child of the control, the keeper is deleted with it; the filter goes on whatever parent
    // widget the control has at construction.
    explicit AlignKeeper(QWidget* control) : QObject(control), control_(control) {
        setObjectName(QStringLiteral("toolkitAlignKeeper"));
        if (QWidget* container = control->parentWidget())
            container->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize && watched == control_->parentWidget())
            ApplyAlign(control_, control_->property(kAlignProperty).toInt());
        // Returning false lets the container handle its own resize as usual.
        return false;
    }

  private:
    QWidget* control_;
};

}  // namespace

int Extender::Align() const {
    return control_->property(kAlignProperty).toInt();
}

void Extender::setAlign(int align) {
    // The property is written before the keeper exists, because the keeper reads the side from it
    // on each resize.
    control_->setProperty(kAlignProperty, align);
    QObject* keeper = control_->findChild<QObject*>(QStringLiteral("toolkitAlignKeeper"),
                                                    Qt::FindDirectChildrenOnly);
    // Values outside 1 to 4 remove the keeper but leave the control where it last was; deleting a
    // missing keeper does nothing.
    if (align >= 1 && align <= 4) {
        // Because the keeper is looked up by object name, a control has at most one keeper.
        if (!keeper)
            new AlignKeeper(control_);
        ApplyAlign(control_, align);
    } else {
        delete keeper;
    }
}

int Extender::Left() const {
    return PixelsToTwips(control_->x());
}

int Extender::Top() const {
    return PixelsToTwips(control_->y());
}

int Extender::Width() const {
    return PixelsToTwips(control_->width());
}

int Extender::Height() const {
    return PixelsToTwips(control_->height());
}

void Extender::setLeft(int twips) {
    // Only the coordinate being set changes; the other keeps its current pixel value.
    control_->move(TwipsToPixels(twips), control_->y());
}

void Extender::setTop(int twips) {
    control_->move(control_->x(), TwipsToPixels(twips));
}

void Extender::setWidth(int twips) {
    control_->resize(TwipsToPixels(twips), control_->height());
}

void Extender::setHeight(int twips) {
    control_->resize(control_->width(), TwipsToPixels(twips));
}

void Extender::Move(int leftTwips, int topTwips, int widthTwips, int heightTwips) {
    control_->setGeometry(TwipsToPixels(leftTwips), TwipsToPixels(topTwips),
                          TwipsToPixels(widthTwips), TwipsToPixels(heightTwips));
}

QWidget* Extender::Container() const {
    if (const Form* form = Parent()) {
        if (QWidget* container = form->ContainerOf(control_))
            return container;
    }
    // Falls back to the parent widget when the control has no host Form or was never registered
    // with one.
    return control_->parentWidget();
}

Form* Extender::Parent() const {
    return Form::HostOf(control_);
}

namespace {
constexpr char kDefault[] = "_sniporaDefault";
constexpr char kCancel[] = "_sniporaCancel";
constexpr char kDefaultCancel[] = "_sniporaDefaultCancel";

// Sets `flag` on `control` and clears it on every other widget of its window.
void SetExclusive(QWidget* control, const char* flag, bool value) {
    if (value) {
        const QList<QWidget*> others = control->window()->findChildren<QWidget*>();
        for (QWidget* other : others) {
            if (other != control && other->property(flag).toBool())
                other->setProperty(flag, false);
        }
    }
    control->setProperty(flag, value);
    if (Form* form = Form::HostOf(control))
        form->RefreshDisplayAsDefault();
}
}  // namespace

bool Extender::Default() const {
    return control_->property(kDefault).toBool();
}

void Extender::setDefault(bool value) {
    SetExclusive(control_, kDefault, value);
}

bool Extender::Cancel() const {
    return control_->property(kCancel).toBool();
}

void Extender::setCancel(bool value) {
    SetExclusive(control_, kCancel, value);
}

bool Extender::DefaultCancel(const QWidget* control) {
    return control && control->property(kDefaultCancel).toBool();
}

void Extender::setDefaultCancel(QWidget* control, bool value) {
    if (control)
        control->setProperty(kDefaultCancel, value);
}

}  // namespace toolkit
