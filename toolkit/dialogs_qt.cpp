// The real dialogs behind QtDialogDriver.

#include <algorithm>

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMarginsF>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

#include "toolkit/dialogs.h"

namespace toolkit {

namespace {

// The low byte is red, so 0x0000FF gives pure red; the top byte is ignored.
QColor ToQColor(std::uint32_t bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// Alpha is dropped and the top byte stays zero, which gives a plain &H00BBGGRR value.
std::uint32_t FromQColor(const QColor& color) {
    return std::uint32_t(color.red()) | (std::uint32_t(color.green()) << 8) |
           (std::uint32_t(color.blue()) << 16);
}

QMessageBox::StandardButton ToStandardButton(MessageBoxResult result) {
    switch (result) {
        case MessageBoxResult::Ok:
            return QMessageBox::Ok;
        case MessageBoxResult::Cancel:
            return QMessageBox::Cancel;
        case MessageBoxResult::Abort:
            return QMessageBox::Abort;
        case MessageBoxResult::Retry:
            return QMessageBox::Retry;
        case MessageBoxResult::Ignore:
            return QMessageBox::Ignore;
        case MessageBoxResult::Yes:
            return QMessageBox::Yes;
        case MessageBoxResult::No:
            return QMessageBox::No;
    }
    // Reached only for a value outside the enum.
    return QMessageBox::Ok;
}

QMessageBox::Icon ToQtIcon(MessageBoxIcon icon) {
    switch (icon) {
        case MessageBoxIcon::Critical:
            return QMessageBox::Critical;
        case MessageBoxIcon::Question:
            return QMessageBox::Question;
        case MessageBoxIcon::Exclamation:
            return QMessageBox::Warning;
        case MessageBoxIcon::Information:
            return QMessageBox::Information;
        case MessageBoxIcon::None:
            break;
    }
    // None and unlisted values get no icon; Exclamation maps to Qt's Warning above.
    return QMessageBox::NoIcon;
}

QFont ToQFont(const FontChoice& choice) {
    QFont font(choice.name);
    // A size of zero or below keeps the font's default point size.
    if (choice.size > 0)
        font.setPointSizeF(choice.size);
    // The weight is clamped to 100..900 first; bold then raises it to Bold only when it is below
    // 600, so bold with weight 400 gives Bold while weight 800 stays 800.
    font.setWeight(QFont::Weight(std::clamp(choice.weight, 100, 900)));
    if (choice.bold && choice.weight < 600)
        font.setWeight(QFont::Bold);
    font.setItalic(choice.italic);
    font.setUnderline(choice.underline);
    font.setStrikeOut(choice.strikethrough);
    return font;
}

FontChoice FromQFont(const QFont& font, int charset) {
    FontChoice choice;
    choice.name = font.family();
    choice.size = font.pointSizeF();
    choice.weight = int(font.weight());
    // Bold is derived from the weight, so any weight above 400 (even 500) reads back as bold.
    // Charset is passed through because the font does not carry it.
    choice.bold = choice.weight > 400;
    choice.italic = font.italic();
    choice.underline = font.underline();
    choice.strikethrough = font.strikeOut();
    choice.charset = charset;
    return choice;
}

QPageLayout::Unit ToQtUnit(MarginUnits units) {
    return units == MarginUnits::Millimetres ? QPageLayout::Millimeter : QPageLayout::Inch;
}

Margins FromQMargins(const QMarginsF& m) {
    return {m.left(), m.top(), m.right(), m.bottom()};
}

// The page numbers a printer reports as the platform's numbers.
int PaperNumber(const QPageLayout& layout) {
    const int id = layout.pageSize().windowsId();
    // A size with no platform number (id zero or below) is reported as 0.
    return id > 0 ? id : 0;
}

int OrientationNumber(const QPageLayout& layout) {
    // Anything other than landscape is reported as 1 (portrait).
    return layout.orientation() == QPageLayout::Landscape ? 2 : 1;
}

// A file dialog that reports its notifications to the request's `notify`
// and lets it keep the dialog open on OK.
class NotifyingFileDialog : public QFileDialog {
  public:
    NotifyingFileDialog(const FileDialogRequest& request)
        : QFileDialog(request.owner, request.title), notify_(request.notify) {
        // Without a callback nothing is connected and no timer is set; Notify then returns 0, so
        // accept and the destructor behave as a plain dialog.
        if (!notify_)
            return;
        connect(this, &QFileDialog::currentChanged, this, [this] { Notify(0x4E, -602); });
        connect(this, &QFileDialog::directoryEntered, this, [this] { Notify(0x4E, -603); });
        connect(this, &QFileDialog::filterSelected, this, [this] { Notify(0x4E, -607); });
        // Once the event loop of exec() runs, the dialog is up.
        QTimer::singleShot(0, this, [this] { Notify(0x110, 0); });
    }
    // Runs when the dialog object is destroyed, that is, when ShowFileDialog returns, so 0x82
    // comes after exec() has ended.
    ~NotifyingFileDialog() override { Notify(0x82, 0); }

    void accept() override {
        // A nonzero answer to -606 skips the base accept, which keeps the dialog open after OK.
        if (Notify(0x4E, -606) != 0)
            return;
        QFileDialog::accept();
    }

  private:
    int Notify(std::int32_t msg, std::int32_t code) {
        // The native window id is narrowed to 32 bits for the callback.
        return notify_ ? notify_(std::int32_t(winId()), msg, code) : 0;
    }

    // Held by value, so the callback stays with the dialog for its whole life.
    std::function<int(std::int32_t, std::int32_t, std::int32_t)> notify_;
};

}  // namespace

MessageBoxResult QtDialogDriver::ShowMessageBox(const MessageBoxRequest& request) {
    // The box starts with no buttons so that only the set's own buttons are added below.
    QMessageBox box(ToQtIcon(request.icon), request.title, request.text, QMessageBox::NoButton,
                    request.owner);
    const QList<MessageBoxResult> choices = MessageBoxChoices(request.buttons);
    QList<QAbstractButton*> buttons;
    // Buttons are added in the order of choices, so an index into buttons is also an index into
    // choices.
    for (MessageBoxResult choice : choices)
        buttons << box.addButton(ToStandardButton(choice));
    // A default beyond the set falls back to the first button.
    const int defaultIndex = request.defaultButton >= 0 && request.defaultButton < buttons.size()
                                 ? request.defaultButton
                                 : 0;
    // For example, defaultButton 2 with YesNo (two buttons) falls back to index 0, Yes.
    box.setDefaultButton(qobject_cast<QPushButton*>(buttons[defaultIndex]));
    const MessageBoxResult escape = MessageBoxEscapeAnswer(request.buttons);
    // The escape answer is taken from this same list, so indexOf always finds it.
    box.setEscapeButton(buttons[choices.indexOf(escape)]);
    box.exec();
    const int clicked = buttons.indexOf(box.clickedButton());
    // If no listed button was clicked, indexOf gives -1 and the escape answer is returned.
    return clicked >= 0 ? choices[clicked] : escape;
}

FileDialogResponse QtDialogDriver::ShowFileDialog(const FileDialogRequest& request) {
    const bool open = request.kind == FileDialogKind::Open;
    NotifyingFileDialog dialog(request);
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    if (open) {
        // multiSelect wins over fileMustExist; a single pick with fileMustExist false may name a
        // file that does not exist.
        dialog.setFileMode(request.multiSelect     ? QFileDialog::ExistingFiles
                           : request.fileMustExist ? QFileDialog::ExistingFile
                                                   : QFileDialog::AnyFile);
    } else {
        dialog.setFileMode(QFileDialog::AnyFile);
        // Overwrite confirmation is on unless the request turns it off.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    }
    const QStringList nameFilters = QtNameFilters(request.filters);
    if (!nameFilters.isEmpty()) {
        dialog.setNameFilters(nameFilters);
        // The 1-based index is clamped into range: with three filters, 0 selects the first and 5
        // selects the third.
        const int index = std::clamp(request.filterIndex, 1, int(nameFilters.size())) - 1;
        dialog.selectNameFilter(nameFilters[index]);
    }
    if (!request.initialDir.isEmpty())
        dialog.setDirectory(request.initialDir);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    dialog.setDefaultSuffix(request.defaultSuffix);

    FileDialogResponse response;
    // Both are echoed from the request, so even a cancelled response carries them.
    response.readOnly = request.readOnly;  // Qt's dialog has no read-only box
    response.flags = request.flags;
    // A cancel, or an accept with nothing selected, returns accepted false.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return response;
    response.accepted = true;
    response.fileNames = dialog.selectedFiles();
    response.fileName = response.fileNames.first();
    // A selected filter not in the list gives indexOf -1, that is 0, which the next line raises to
    // 1.
    response.filterIndex =
        nameFilters.isEmpty() ? 1 : int(nameFilters.indexOf(dialog.selectedNameFilter())) + 1;
    if (response.filterIndex < 1)
        response.filterIndex = 1;
    return response;
}

ColorDialogResponse QtDialogDriver::ShowColorDialog(const ColorDialogRequest& request) {
    // Qt keeps the custom colours application-wide: load ours, read them back.
    for (int i = 0; i < QColorDialog::customCount() && i < int(request.customColors.size()); ++i)
        QColorDialog::setCustomColor(i, ToQColor(request.customColors[i]));
    QColorDialog dialog(ToQColor(request.color), request.owner);
    if (!request.title.isEmpty())
        dialog.setWindowTitle(request.title);
    ColorDialogResponse response;
    // The colour stays 0 on cancel, but the custom colours are still read back below.
    response.accepted = dialog.exec() == QDialog::Accepted;
    if (response.accepted)
        response.color = FromQColor(dialog.selectedColor());
    for (int i = 0; i < QColorDialog::customCount() && i < int(response.customColors.size()); ++i)
        response.customColors[i] = FromQColor(QColorDialog::customColor(i));
    return response;
}

FontDialogResponse QtDialogDriver::ShowFontDialog(const FontDialogRequest& request) {
    QFontDialog dialog(ToQFont(request.font), request.owner);
    if (!request.title.isEmpty())
        dialog.setWindowTitle(request.title);
    FontDialogResponse response;
    // Colour and flags are echoed from the request, since this dialog does not change them.
    response.color = request.color;  // Qt's font dialog offers no colour
    response.flags = request.flags;
    if (dialog.exec() != QDialog::Accepted)
        return response;
    response.accepted = true;
    response.font = FromQFont(dialog.selectedFont(), request.font.charset);
    // With effects off, whatever the dialog returns for underline and strikethrough is replaced by
    // the request's values.
    if (!request.effects) {
        response.font.underline = request.font.underline;
        response.font.strikethrough = request.font.strikethrough;
    }
    // The limits the dialog cannot enforce itself.
    if (request.minSize > 0 && response.font.size < request.minSize)
        response.font.size = request.minSize;
    if (request.maxSize > 0 && response.font.size > request.maxSize)
        response.font.size = request.maxSize;
    return response;
}

PrintDialogResponse QtDialogDriver::ShowPrintDialog(const PrintDialogRequest& request) {
    QPrinter printer;
    // Fewer than one copy is raised to one.
    printer.setCopyCount(std::max(1, request.copies));
    printer.setCollateCopies(request.collate);
    QPrintDialog dialog(&printer, request.owner);
    QAbstractPrintDialog::PrintDialogOptions options = dialog.options();
    // Print to file is offered only when it is both shown and not disabled.
    options.setFlag(QAbstractPrintDialog::PrintToFile,
                    request.showPrintToFile && !request.disablePrintToFile);
    options.setFlag(QAbstractPrintDialog::PrintSelection, !request.disableSelection);
    options.setFlag(QAbstractPrintDialog::PrintPageRange, !request.disablePageNumbers);
    options.setFlag(QAbstractPrintDialog::PrintCollateCopies, true);
    dialog.setOptions(options);
    // A maxPage below minPage is raised to minPage, so the clamps below have a valid range.
    const int maxPage = std::max(request.minPage, request.maxPage);
    dialog.setMinMax(request.minPage, maxPage);
    if (request.range == PrintRange::Pages) {
        dialog.setPrintRange(QAbstractPrintDialog::PageRange);
        // A toPage of -1 means open-ended and becomes maxPage; both ends are then clamped into
        // minPage..maxPage.
        const int to = request.toPage < 0 ? maxPage : request.toPage;
        dialog.setFromTo(std::clamp(request.fromPage, request.minPage, maxPage),
                         std::clamp(to, request.minPage, maxPage));
    } else if (request.range == PrintRange::Selection && !request.disableSelection) {
        dialog.setPrintRange(QAbstractPrintDialog::Selection);
    }

    PrintDialogResponse response;
    if (dialog.exec() != QDialog::Accepted)
        return response;
    response.accepted = true;
    response.printerName = printer.printerName();
    // Every range other than pages or selection is reported as All.
    switch (dialog.printRange()) {
        case QAbstractPrintDialog::PageRange:
            response.range = PrintRange::Pages;
            break;
        case QAbstractPrintDialog::Selection:
            response.range = PrintRange::Selection;
            break;
        default:
            response.range = PrintRange::All;
    }
    response.fromPage = printer.fromPage();
    response.toPage = printer.toPage();
    response.copies = printer.copyCount();
    response.collate = printer.collateCopies();
    response.outputFile = printer.outputFileName();
    // Printing to file is inferred from a non-empty output file name.
    response.printToFile = !response.outputFile.isEmpty();
    response.orientation = OrientationNumber(printer.pageLayout());
    response.paperSize = PaperNumber(printer.pageLayout());
    response.printQuality = printer.resolution();
    // The range and print-to-file bits follow the choice; copies and
    // collation travel in the settings, not in the flags.
    response.flags = request.flags & ~std::uint32_t(0x1 | 0x2 | 0x10 | 0x20);
    if (response.range == PrintRange::Pages)
        response.flags |= 0x2;
    else if (response.range == PrintRange::Selection)
        response.flags |= 0x1;
    if (response.printToFile)
        response.flags |= 0x20;
    return response;
}

PageSetupResponse QtDialogDriver::ShowPageSetupDialog(const PageSetupRequest& request) {
    QPrinter printer;
    const QPageLayout::Unit unit = ToQtUnit(request.units);
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(unit);
    const Margins& m = request.margins;
    // Margins are applied only when useMargins is set and at least one side is positive; all zeros
    // keep the printer's default margins.
    if (request.useMargins && (m.left > 0 || m.top > 0 || m.right > 0 || m.bottom > 0))
        layout.setMargins(QMarginsF(m.left, m.top, m.right, m.bottom));
    printer.setPageLayout(layout);
    QPageSetupDialog dialog(&printer, request.owner);

    PageSetupResponse response;
    if (dialog.exec() != QDialog::Accepted)
        return response;
    response.accepted = true;
    QPageLayout chosen = printer.pageLayout();
    // The units are set again after the dialog so that both margin sets come back in the request's
    // units.
    chosen.setUnits(unit);
    response.margins = FromQMargins(chosen.margins());
    response.minMargins = FromQMargins(chosen.minimumMargins());
    response.paperSize = PaperNumber(chosen);
    response.orientation = OrientationNumber(chosen);
    response.printQuality = printer.resolution();
    response.copies = printer.copyCount();
    return response;
}

FolderDialogResponse QtDialogDriver::ShowFolderDialog(const FolderDialogRequest& request) {
    QFileDialog dialog(request.owner, request.title);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    // The start folder is used only if it names an existing directory; otherwise the dialog
    // chooses its own.
    if (!request.startFolder.isEmpty() && QFileInfo(request.startFolder).isDir())
        dialog.setDirectory(request.startFolder);
    FolderDialogResponse response;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return response;
    response.accepted = true;
    // Only the first selected path is returned.
    response.path = dialog.selectedFiles().first();
    return response;
}

}  // namespace toolkit
