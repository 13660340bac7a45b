/*
 * Exposes ctlButton to Qt's accessibility layer through a factory that Qt consults for each
 * object. The interface reads everything from the button at each query, so changes to mode,
 * caption, value and visual state show without extra bookkeeping here. InstallButtonAccessibility
 * registers the factory a single time for the process.
 */
#include "controls/button/button_accessible.h"

#include <QAccessibleWidget>
#include <mutex>

#include "controls/button/button_properties.h"
#include "controls/button/ctlButton.h"

namespace button {

namespace {

class ButtonAccessible : public QAccessibleWidget {
  public:
    explicit ButtonAccessible(ctlButton* button)
        : QAccessibleWidget(button, RoleOf(button->Mode())) {}

    ctlButton* Button() const { return static_cast<ctlButton*>(widget()); }

    // Recomputed on every query, so the role follows the button's current Mode instead of the one
    // seen at construction.
    QAccessible::Role role() const override { return RoleOf(Button()->Mode()); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return CaptionWithoutAccessMarks(Button()->Caption());
        if (t == QAccessible::Accelerator) {
            const QString key = GetAccessKey(Button()->Caption());
            // Yields "Alt+" with the upper-cased key, or an empty string when the caption has no
            // access key.
            return key.isEmpty() ? QString() : QStringLiteral("Alt+") + key.toUpper();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        const ctlButton* b = Button();
        // Modes 1 and 2 report checkable, with the checked flag taken from Value; any other mode
        // reports pressed while VisualState is 4.
        if (b->Mode() == 1 || b->Mode() == 2) {
            s.checkable = true;
            s.checked = b->Value();
        } else {
            s.pressed = b->VisualState() == 4;
        }
        return s;
    }

    QStringList actionNames() const override {
        // The press action comes first, ahead of the widget's own actions.
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override {
        if (name == pressAction())
            Button()->Press();
        else
            QAccessibleWidget::doAction(name);
    }

  private:
    static QAccessible::Role RoleOf(int mode) {
        switch (mode) {
            case 1:
                return QAccessible::CheckBox;
            case 2:
                return QAccessible::RadioButton;
            default:
                return QAccessible::Button;
        }
    }
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
    // Matches the class name including its namespace; any other object gets nullptr, so Qt moves
    // on to its other factories.
    if (className == QLatin1String("button::ctlButton") && object && object->isWidgetType())
        return new ButtonAccessible(static_cast<ctlButton*>(object));
    return nullptr;
}

}  // namespace

void InstallButtonAccessibility() {
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(&Factory); });
}

}  // namespace button
