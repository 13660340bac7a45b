#pragma once

// A host window for button tests: a Form whose buttons are placed (InitNew)
// or loaded from a bag, then shown and activated, with the activation
// messages delivered.

#include <QApplication>
#include <QTest>
#include <memory>

#include "controls/button/ctlButton.h"
#include "toolkit/form.h"

namespace button_test {

struct Host {
    toolkit::Form form;

    Host() { form.resize(300, 200); }

    // A button named `name` at `geometry`, registered with the form (in
    // `container` when given) and placed new, or loaded from `bag`.
    button::ctlButton* Add(const QString& name, QRect geometry = {10, 10, 80, 25},
                           const toolkit::PropertyBag* bag = nullptr,
                           QWidget* container = nullptr) {
        auto* b = new button::ctlButton(container ? container : &form);
        b->setObjectName(name);
        b->setGeometry(geometry);
        form.AddControl(b, container);
        if (bag)
            b->Load(*bag);
        else
            b->InitNew();
        return b;
    }

    void ShowAndActivate() {
        form.show();
        QApplication::setActiveWindow(&form);
        (void)QTest::qWaitForWindowActive(&form);
        Deliver();
        // Pointer and last press away from every button: the first move onto
        // a button is a real move, its first press no double click.
        const QPoint away(form.width() - 5, form.height() - 5);
        QTest::mouseMove(&form, away);
        QTest::mouseClick(&form, Qt::LeftButton, {}, away);
    }

    // The watch delivers its messages after the window's own handling.
    static void Deliver() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
};

// Counts a button's events by name, in order.
struct EventLog {
    QStringList events;
    explicit EventLog(button::ctlButton* b) {
        using button::ctlButton;
        QObject::connect(b, &ctlButton::Click, [this] { events << "Click"; });
        QObject::connect(b, &ctlButton::DblClick, [this] { events << "DblClick"; });
        QObject::connect(b, &ctlButton::KeyDown,
                         [this](int code, int) { events << QString("KeyDown %1").arg(code); });
        QObject::connect(b, &ctlButton::MouseDown,
                         [this](int, int, float, float) { events << "MouseDown"; });
        QObject::connect(b, &ctlButton::MouseUp,
                         [this](int, int, float, float) { events << "MouseUp"; });
        QObject::connect(b, &ctlButton::FormActivate,
                         [this](int state) { events << QString("FormActivate %1").arg(state); });
    }
    int count(const char* name) const { return int(events.count(QString::fromLatin1(name))); }
};

}  // namespace button_test
