/*
 * Turns the hosts' message box flags into a request and shows it through the dialog driver,
 * filling in the caption and owner window when the caller leaves them out. It also moves the
 * keyboard focus along Qt's focus chain for the Tab and Shift+Tab keystrokes, which are the only
 * ones SendKeys acts on. The identity functions return constants, and Path and DoEvents pass
 * straight to QCoreApplication.
 */
#include "toolkit/application.h"

#include <QApplication>
#include <QWidget>

namespace toolkit {

MessageBoxRequest MessageBoxRequestFromFlags(const QString& prompt, int flags,
                                             const QString& title) {
    MessageBoxRequest request;
    request.text = prompt;
    request.title = title;
    // The low three bits pick the button set; values 6 and 7 lie past RetryCancel, so they show
    // OK.
    const int buttons = flags & 0x7;
    request.buttons = buttons <= int(MessageBoxButtons::RetryCancel) ? MessageBoxButtons(buttons)
                                                                     : MessageBoxButtons::Ok;
    // Only bits 4 to 6 name the icon, and a value outside the four listed, such as 80 or 112,
    // shows none. Example: flags 36 (0x24) give button set 4 and the question icon.
    switch (flags & 0x70) {
        case 16:
            request.icon = MessageBoxIcon::Critical;
            break;
        case 32:
            request.icon = MessageBoxIcon::Question;
            break;
        case 48:
            request.icon = MessageBoxIcon::Exclamation;
            break;
        case 64:
            request.icon = MessageBoxIcon::Information;
            break;
        default:
            request.icon = MessageBoxIcon::None;
    }
    // A default beyond the set's last button falls back to the first.
    const int defaultButton = (flags >> 8) & 0x3;
    // Bits 8 and 9 give the default button's index. For example, 512 asks for the third button,
    // which a two-button set does not have, so the default becomes 0.
    request.defaultButton =
        defaultButton < MessageBoxChoices(request.buttons).size() ? defaultButton : 0;
    return request;
}

QString Application::ProductName() {
    return QStringLiteral("Tavix Snipora");
}
QString Application::Title() {
    return QStringLiteral("Tavix Snipora");
}
int Application::Major() {
    return 2;
}
int Application::Minor() {
    return 0;
}

QString Application::Path() {
    return QCoreApplication::applicationDirPath();
}

MessageBoxResult Application::MsgBox(const QString& prompt, int flags, const QString& title) {
    return MsgBox(MessageBoxRequestFromFlags(prompt, flags, title));
}

MessageBoxResult Application::MsgBox(MessageBoxRequest request) {
    // Both overloads end here, so a request built without flags gets the same defaults. The owner
    // stays null when no window is active.
    if (request.title.isEmpty())
        request.title = Title();
    if (!request.owner)
        request.owner = QApplication::activeWindow();
    return Dialogs().ShowMessageBox(request);
}

void Application::DoEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

namespace {

// A widget with a focus proxy is passed over, because focus set on it goes to its proxy instead.
bool TakesTabFocus(const QWidget* widget, const QWidget* window) {
    return widget->window() == window && widget->isEnabled() && widget->isVisible() &&
           (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy();
}

// Walks the chain one way from `from` until it comes round to `from` again, so the search wraps
// past the end of the tab order. Widgets of other windows in the chain are skipped. Returns false
// when nothing has focus or no other widget qualifies.
bool MoveFocus(QWidget* from, bool next) {
    if (!from)
        from = QApplication::focusWidget();
    if (!from)
        return false;
    const QWidget* window = from->window();
    for (QWidget* w = next ? from->nextInFocusChain() : from->previousInFocusChain();
         w && w != from; w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (TakesTabFocus(w, window)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

}  // namespace

bool Application::FocusNextControl(QWidget* from) {
    return MoveFocus(from, true);
}

bool Application::FocusPreviousControl(QWidget* from) {
    return MoveFocus(from, false);
}

bool Application::SendKeys(const QString& keys) {
    // Only whole-string matches count, after trimming and upper-casing: " {tab} " moves on, while
    // "{TAB}{TAB}" does nothing.
    const QString key = keys.trimmed().toUpper();
    if (key == QLatin1String("{TAB}"))
        return FocusNextControl();
    if (key == QLatin1String("+{TAB}"))
        return FocusPreviousControl();
    return false;
}

}  // namespace toolkit
