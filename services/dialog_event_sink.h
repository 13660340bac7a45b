#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <stdexcept>

// The object that receives a dialog's notifications. Its methods are looked
// up by name when a notification arrives (names compare without regard to
// case), so a sink defines only the ones it wants: "InitDialog",
// "DialogClose", "TypeChange", "ConfirmOK", "FolderChange", "FileChange".
class DialogEventSink {
  public:
    // Arguments are passed by reference: a method may change them.
    using Method = std::function<QVariant(QList<std::int32_t>& arguments)>;

    // A call to a method the sink does not have.
    class MissingMethod : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };

    void SetMethod(const QString& name, Method method);
    bool HasMethod(const QString& name) const;
    // Calls the method `name`; throws MissingMethod when there is none. What
    // the method throws reaches the caller.
    QVariant Call(const QString& name, QList<std::int32_t>& arguments) const;

  private:
    QHash<QString, Method> methods_;
};
