#pragma once

// The application services the windows and controls call: the product's
// identity, the message box, letting pending events run, and moving the focus
// the way the Tab and Shift+Tab keystrokes do.

#include <QString>

#include "toolkit/dialogs.h"

class QWidget;

namespace toolkit {

// Message box style flags as the hosts write them: buttons in the lowest
// three bits (0 OK ... 5 Retry/Cancel), the icon in 16..64, the default
// button in 0 / 256 / 512. A button number above 5 shows OK.
MessageBoxRequest MessageBoxRequestFromFlags(const QString& prompt, int flags,
                                             const QString& title);

class Application {
  public:
    static QString ProductName();  // "Tavix Snipora"
    static QString Title();        // the short name used as the default caption
    static int Major();            // 2
    static int Minor();            // 0
    // The folder that holds the program, without a trailing separator.
    static QString Path();

    // Shows a message box through the dialog driver in use and returns the
    // answer. An empty title shows Title(). The owner is the active window.
    static MessageBoxResult MsgBox(const QString& prompt, int flags = 0,
                                   const QString& title = QString());
    static MessageBoxResult MsgBox(MessageBoxRequest request);

    // Lets the window system deliver the events that are waiting, then
    // returns (handlers may run nested inside the caller).
    static void DoEvents();

    // The focus to the next or previous control of the focused control's
    // window in tab order (enabled, visible, taking Tab focus); wraps round.
    // `from` defaults to the focused widget. Returns false when there is no
    // other control to go to.
    static bool FocusNextControl(QWidget* from = nullptr);
    static bool FocusPreviousControl(QWidget* from = nullptr);

    // The keystrokes the controls send: "{TAB}" moves the focus to the next
    // control, "+{TAB}" to the previous one (case does not matter). Other
    // keystrokes are not synthesised: returns false and does nothing.
    static bool SendKeys(const QString& keys);
};

}  // namespace toolkit
