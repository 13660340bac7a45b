#pragma once

// A window holding one field, shown and active, with the field's events
// counted, for the field's widget tests.

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "controls/field/ctlText.h"
#include "toolkit/form.h"

namespace field_testing {

struct EventCounts {
    int click = 0, dblClick = 0, change = 0, keyPress = 0, keyDown = 0, mouseMove = 0, mouseUp = 0,
        resize = 0, valueChange = 0;
    QStringList properties;  // PropertyChanged keys, in order
};

inline void Count(field::ctlText* f, EventCounts& n) {
    QObject::connect(f, &field::ctlText::Click, [&n] { ++n.click; });
    QObject::connect(f, &field::ctlText::DblClick, [&n] { ++n.dblClick; });
    QObject::connect(f, &field::ctlText::Change, [&n] { ++n.change; });
    QObject::connect(f, &field::ctlText::KeyPress, [&n](int&) { ++n.keyPress; });
    QObject::connect(f, &field::ctlText::KeyDown, [&n](int&, int&) { ++n.keyDown; });
    QObject::connect(f, &field::ctlText::MouseMove,
                     [&n](int&, int&, float&, float&) { ++n.mouseMove; });
    QObject::connect(f, &field::ctlText::MouseUp,
                     [&n](int&, int&, float&, float&) { ++n.mouseUp; });
    QObject::connect(f, &field::ctlText::Resize, [&n] { ++n.resize; });
    QObject::connect(f, &field::ctlText::ValueChange, [&n] { ++n.valueChange; });
    QObject::connect(f, &field::ctlText::PropertyChanged,
                     [&n](const QString& key) { n.properties << key; });
}

// A 400 x 120 window with a 200 x 23 field at (10, 10) and a line edit to
// take the focus away.
struct Host {
    toolkit::Form form;
    field::ctlText* field = new field::ctlText(&form);
    QLineEdit* other = new QLineEdit(&form);
    EventCounts n;

    Host() {
        form.setGeometry(100, 100, 400, 120);
        form.AddControl(field);
        other->setGeometry(10, 60, 100, 20);
        field->InitNew();
        field->setGeometry(10, 10, 200, 23);
        form.show();
        QApplication::setActiveWindow(&form);
        (void)QTest::qWaitForWindowActive(&form);
        Count(field, n);
    }
    // Deleted before the form: a Form that still lists a control when it is
    // destroyed trips over the control's destroyed() signal.
    ~Host() { delete field; }
    void ClickField(QPoint at = QPoint(100, 11)) {
        QTest::mouseClick(field, Qt::LeftButton, {}, at);
    }
};

}  // namespace field_testing
