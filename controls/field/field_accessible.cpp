/*
 * Gives each ctlText widget a Qt accessibility interface whose role, name, value, state and
 * children are read from the field's current mode each time Qt asks. In list mode the drop-down
 * list's view is exposed as the only child. InstallFieldAccessibility registers Factory with Qt
 * once. Qt then calls Factory with a class-name key for each object it needs an interface for.
 */
#include "controls/field/field_accessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>

#include "controls/field/ctlText.h"
#include "controls/field/field_values.h"
#include "toolkit/drop_down_list.h"

namespace field {

namespace {

class FieldAccessible : public QAccessibleWidget {
  public:
    explicit FieldAccessible(ctlText* field)
        : QAccessibleWidget(field, QAccessible::EditableText) {}

    // The role is worked out on every call, so a later change of ModeStyle shows up without
    // building a new interface.
    QAccessible::Role role() const override {
        return Field()->ModeStyle() == ModeList ? QAccessible::ComboBox : QAccessible::EditableText;
    }

    QString text(QAccessible::Text t) const override {
        const ctlText* f = Field();
        switch (t) {
            case QAccessible::Name:
                // With an empty title, the widget's own accessible name is used.
                return f->titletext().isEmpty() ? QAccessibleWidget::text(t) : f->titletext();
            case QAccessible::Value:
                return ShownValue(f->CurrentLook());
            default:
                return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = Field()->ModeStyle() == ModeText;
        s.readOnly = Field()->Locked();
        s.passwordEdit = !Field()->PasswordChar().isEmpty();
        s.hasPopup = Field()->ModeStyle() == ModeList;
        return s;
    }

    int childCount() const override {
        return Field()->ModeStyle() == ModeList ? 1 : QAccessibleWidget::childCount();
    }

    QAccessibleInterface* child(int index) const override {
        if (Field()->ModeStyle() != ModeList)
            return QAccessibleWidget::child(index);
        // Child 0 is the list's view and every other index gets nullptr, which agrees with the
        // childCount of 1 in list mode.
        return index == 0 ? QAccessible::queryAccessibleInterface(Field()->List()->view())
                          : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (Field()->ModeStyle() != ModeList)
            return QAccessibleWidget::indexOfChild(child);
        return child && child->object() == Field()->List()->view() ? 0 : -1;
    }

  private:
    ctlText* Field() const { return static_cast<ctlText*>(widget()); }
};

QAccessibleInterface* Factory(const QString& key, QObject* object) {
    // The key and the widget check both come before the cast, because FieldAccessible reads the
    // object back through widget().
    if (key == QLatin1String("field::ctlText") && object && object->isWidgetType())
        return new FieldAccessible(static_cast<ctlText*>(object));
    return nullptr;
}

}  // namespace

void InstallFieldAccessibility() {
    // A function-local static runs the lambda only on the first call, so repeated calls register
    // the factory just once.
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace field
