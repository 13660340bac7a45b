/*
 * Holds the dialog rules shared by every driver, the process-wide choice of driver, and the
 * scripted test driver. MessageBoxChoices maps a button set to its ordered answers, and
 * MessageBoxEscapeAnswer derives the close-without-button answer from that same list. Because the
 * Qt driver and the scripted driver both call it, they agree on that answer. Dialogs() returns the
 * driver stored by SetDialogDriver or, when none is stored, a QtDialogDriver created on first use.
 * Each ScriptedDialogDriver method records the request and a log entry, then pops the next queued
 * answer, falling back to a cancelled response when its queue is empty.
 */
#include "toolkit/dialogs.h"

#include <QRegularExpression>

namespace toolkit {

DialogDriver::~DialogDriver() = default;

// ---------------------------------------------------------------- pure rules

QList<MessageBoxResult> MessageBoxChoices(MessageBoxButtons buttons) {
    using R = MessageBoxResult;
    // The default branch also takes integers cast to the enum outside 0..5, which then behave as
    // OK only.
    switch (buttons) {
        case MessageBoxButtons::OkCancel:
            return {R::Ok, R::Cancel};
        case MessageBoxButtons::AbortRetryIgnore:
            return {R::Abort, R::Retry, R::Ignore};
        case MessageBoxButtons::YesNoCancel:
            return {R::Yes, R::No, R::Cancel};
        case MessageBoxButtons::YesNo:
            return {R::Yes, R::No};
        case MessageBoxButtons::RetryCancel:
            return {R::Retry, R::Cancel};
        case MessageBoxButtons::Ok:
        default:
            return {R::Ok};
    }
}

MessageBoxResult MessageBoxEscapeAnswer(MessageBoxButtons buttons) {
    const QList<MessageBoxResult> choices = MessageBoxChoices(buttons);
    // Cancel is tested before No, so YesNoCancel gives Cancel while YesNo gives No.
    if (choices.contains(MessageBoxResult::Cancel))
        return MessageBoxResult::Cancel;
    if (choices.contains(MessageBoxResult::No))
        return MessageBoxResult::No;
    // MessageBoxChoices never returns an empty list, so first() always has an element.
    return choices.first();  // Ok for OK only, Abort for Abort/Retry/Ignore
}

QStringList QtNameFilters(const QList<FileFilter>& filters) {
    // Built once and split on runs of semicolons and whitespace, so "*.jpg; *.png" gives "*.jpg"
    // and "*.png", with no empty pieces.
    static const QRegularExpression separators(QStringLiteral("[;\\s]+"));
    QStringList result;
    for (const FileFilter& filter : filters) {
        QStringList patterns = filter.patterns.split(separators, Qt::SkipEmptyParts);
        // A blank or empty pattern string becomes "*", so the filter matches everything.
        if (patterns.isEmpty())
            patterns << QStringLiteral("*");
        // For example, description "Images " with patterns "*.jpg;*.png" becomes "Images (*.jpg
        // *.png)".
        result << QStringLiteral("%1 (%2)").arg(filter.description.trimmed(),
                                                patterns.join(QLatin1Char(' ')));
    }
    return result;
}

// ---------------------------------------------------------------- the driver in use

namespace {
// Not owned; null means the Qt driver is in use.
DialogDriver* installed = nullptr;
}  // namespace

DialogDriver& Dialogs() {
    // Created the first time Dialogs() runs and kept until exit; it is used whenever nothing is
    // installed.
    static QtDialogDriver qtDriver;
    return installed ? *installed : qtDriver;
}

DialogDriver* SetDialogDriver(DialogDriver* driver) {
    // Null is returned when the Qt driver was active, so passing the result back restores that
    // state; ScopedDialogDriver relies on this.
    DialogDriver* previous = installed;
    installed = driver;
    return previous;
}

// ---------------------------------------------------------------- scripted fake

namespace {
template <typename T>
T Next(std::deque<T>& queue, T fallback) {
    if (queue.empty())
        return fallback;
    // Answers are taken from the front, so they are used in the order they were queued.
    T answer = queue.front();
    queue.pop_front();
    return answer;
}
}  // namespace

MessageBoxResult ScriptedDialogDriver::ShowMessageBox(const MessageBoxRequest& request) {
    messageBoxes << request;
    log << QStringLiteral("MessageBox");
    // An empty queue answers as Escape would, for example No for YesNo and Cancel for OkCancel.
    return Next(messageBoxAnswers, MessageBoxEscapeAnswer(request.buttons));
}

FileDialogResponse ScriptedDialogDriver::ShowFileDialog(const FileDialogRequest& request) {
    fileDialogs << request;
    log << QStringLiteral("FileDialog");
    return Next(fileAnswers, FileDialogResponse{});
}

ColorDialogResponse ScriptedDialogDriver::ShowColorDialog(const ColorDialogRequest& request) {
    colorDialogs << request;
    log << QStringLiteral("ColorDialog");
    ColorDialogResponse cancelled;
    // A cancelled answer still carries the request's custom colours back, as a cancelled real
    // dialog does.
    cancelled.customColors = request.customColors;
    return Next(colorAnswers, cancelled);
}

FontDialogResponse ScriptedDialogDriver::ShowFontDialog(const FontDialogRequest& request) {
    fontDialogs << request;
    log << QStringLiteral("FontDialog");
    return Next(fontAnswers, FontDialogResponse{});
}

PrintDialogResponse ScriptedDialogDriver::ShowPrintDialog(const PrintDialogRequest& request) {
    printDialogs << request;
    log << QStringLiteral("PrintDialog");
    return Next(printAnswers, PrintDialogResponse{});
}

PageSetupResponse ScriptedDialogDriver::ShowPageSetupDialog(const PageSetupRequest& request) {
    pageSetups << request;
    log << QStringLiteral("PageSetupDialog");
    return Next(pageSetupAnswers, PageSetupResponse{});
}

FolderDialogResponse ScriptedDialogDriver::ShowFolderDialog(const FolderDialogRequest& request) {
    folderDialogs << request;
    log << QStringLiteral("FolderDialog");
    return Next(folderAnswers, FolderDialogResponse{});
}

}  // namespace toolkit
