/*
 * Keeps a sink's methods in a hash keyed by the case-folded name, so SetMethod, HasMethod and Call
 * agree on a name however its letters are cased.
 */
#include "services/dialog_event_sink.h"

void DialogEventSink::SetMethod(const QString& name, Method method) {
    // Setting a name again replaces the method stored for it.
    methods_.insert(name.toCaseFolded(), std::move(method));
}

bool DialogEventSink::HasMethod(const QString& name) const {
    return methods_.contains(name.toCaseFolded());
}

QVariant DialogEventSink::Call(const QString& name, QList<std::int32_t>& arguments) const {
    const auto method = methods_.constFind(name.toCaseFolded());
    if (method == methods_.constEnd())
        throw MissingMethod("the event sink has no method " + name.toStdString());
    return (*method)(arguments);
}
