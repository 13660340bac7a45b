#pragma once

#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>
#include <memory>

#include "services/by_ref.h"
#include "services/dialog_event_sink.h"
#include "services/dialog_filters.h"
#include "services/printer_object.h"
#include "toolkit/color.h"

namespace toolkit {
class StdFont;
}

// A 16-bit truth value as it crosses the interface: True is -1, False 0 (any
// nonzero value counts as True on the way in).
using VbBoolean = std::int16_t;
inline constexpr VbBoolean kVbTrue = -1;
inline constexpr VbBoolean kVbFalse = 0;

// The settings of the last confirmed print dialog.
struct PrintSettings {
    QString printerName;
    std::int16_t orientation = 0;  // 1 portrait, 2 landscape
    std::int16_t paperSize = 0;    // the platform's paper numbers (9 A4)
    std::int16_t copies = 0;
    std::int16_t printQuality = 0;  // dots per inch
    std::int16_t collate = 0;       // 1 collated
};

// The common dialogs (open and save file, colour, font, print, page setup)
// with results handed back through the arguments. Every dialog is shown
// through toolkit::Dialogs(); each operation returns True (-1) when the user
// confirmed and False (0) when the user cancelled or the dialog failed
// (ExtendedError then tells which). Arguments marked in/out are written back
// into the caller's variable; a value or a left-out argument is only read.
//
// Owners are window handles (dialog_owner::WindowHandle): -1 means none for
// the file, colour and font dialogs; the print and page setup dialogs pass the
// handle unchanged. An unknown handle shows the dialog without an owner.
class GCommonDialog {
  public:
    GCommonDialog();

    // Open-file dialog. Throws std::invalid_argument, before any dialog is
    // shown, when `filename` or `FileTitle` is longer than 260 characters.
    // Confirmed: `filename` the chosen path, `FileTitle` its name, `flags` the
    // returned flags, `FilterIndex` and `Filter` the chosen filter (description,
    // NUL, pattern); `ReadOnly` becomes True when the returned flags hold the
    // read-only bit and is otherwise left as it was. Cancelled or failed:
    // `filename`, `FileTitle`, `Filter` empty, `flags` 0, `FilterIndex` -1.
    // A chosen path that does not fit the 260-character buffer fails the
    // dialog (ExtendedError 0x3003) instead of being cut.
    // With `Hook` True and an `EventSink`, the sink gets the dialog's
    // notifications through DialogHook while the dialog is open.
    VbBoolean VBGetOpenFileName(
        services::ByRef<QString> filename, services::ByRef<QString> FileTitle = QString(),
        VbBoolean FileMustExist = kVbTrue, VbBoolean MultiSelect = kVbFalse,
        services::ByRef<VbBoolean> ReadOnly = kVbFalse, VbBoolean HideReadOnly = kVbFalse,
        services::ByRef<QString> Filter = dialog_filters::kDefaultFilter,
        services::ByRef<std::int32_t> FilterIndex = 1, const QString& InitDir = QString(),
        const QString& DlgTitle = QString(), const QString& DefaultExt = QString(),
        std::int32_t Owner = -1, services::ByRef<std::int32_t> flags = 0, VbBoolean Hook = kVbFalse,
        std::shared_ptr<DialogEventSink> EventSink = nullptr);

    // Save-file dialog: as the open-file dialog; the read-only box is always
    // hidden and a cancel leaves `FilterIndex` 0.
    VbBoolean VBGetSaveFileName(services::ByRef<QString> filename,
                                services::ByRef<QString> FileTitle = QString(),
                                VbBoolean OverWritePrompt = kVbTrue,
                                services::ByRef<QString> Filter = dialog_filters::kDefaultFilter,
                                services::ByRef<std::int32_t> FilterIndex = 1,
                                const QString& InitDir = QString(),
                                const QString& DlgTitle = QString(),
                                const QString& DefaultExt = QString(), std::int32_t Owner = -1,
                                services::ByRef<std::int32_t> flags = 0, VbBoolean Hook = kVbFalse,
                                std::shared_ptr<DialogEventSink> EventSink = nullptr);

    // The title a file dialog shows for `sFIle`, or empty (see FileTitleOf).
    QString VBGetFileTitle(const QString& sFIle) const;

    // Forwards a dialog notification to the event sink held while a hooked
    // dialog is open: 0x110 "InitDialog"(hDlg), 0x82 "DialogClose"(), 0x4E
    // by notification code -607 "TypeChange"(hDlg), -606 "ConfirmOK"(),
    // -603 "FolderChange"(hDlg), -602 "FileChange"(hDlg). `lParam` carries the
    // notification code of 0x4E itself. A ConfirmOK answer of False (0, or
    // empty) keeps the dialog open: DialogMessageResult() becomes 1 and the
    // result the 16-bit 1. Returns an empty QVariant unless a method gave a
    // value; without a sink, always empty. What a method throws (including a
    // missing method) reaches the caller.
    QVariant DialogHook(std::int32_t hDlg, std::int32_t msg, std::int32_t wParam,
                        std::int32_t lParam);
    // The message result DialogHook last stored for the dialog (1: refuse OK).
    std::int32_t DialogMessageResult() const { return messageResult_; }

    // Colour dialog. Confirmed: `Color` the choice; cancelled: `Color` -1.
    // The custom colour table is the dialog's and keeps what the user defines.
    VbBoolean VBChooseColor(services::ByRef<toolkit::Color> Color, VbBoolean AnyColor = kVbTrue,
                            VbBoolean FullOpen = kVbFalse, VbBoolean DisableFullOpen = kVbFalse,
                            std::int32_t Owner = -1, std::int32_t flags = 0,
                            VbBoolean Hook = kVbFalse,
                            std::shared_ptr<DialogEventSink> EventSink = nullptr);

    // The custom colour table, entries 0 to 15 (filled with the system colours
    // 0 to 15 on first use). Reading another index gives -1; writing one is
    // ignored.
    toolkit::Color CustomColor(std::int16_t I);
    void setCustomColor(std::int16_t I, toolkit::Color iValue);

    // Font dialog. `PrinterDC` and `flags` are adjusted before the dialog (see
    // dialog_flags::FontFlags) and keep that value; confirmed: `flags` the
    // returned flags, `Color` the chosen colour and `CurFont` the chosen font.
    VbBoolean VBChooseFont(toolkit::StdFont& CurFont, services::ByRef<std::int32_t> PrinterDC = -1,
                           std::int32_t Owner = -1, services::ByRef<toolkit::Color> Color = 0,
                           std::int32_t MinSize = 0, std::int32_t MaxSize = 0,
                           services::ByRef<std::int32_t> flags = 0, VbBoolean Hook = kVbFalse,
                           std::shared_ptr<DialogEventSink> EventSink = nullptr);

    // Print dialog. Confirmed: the range, pages (as signed 16-bit values),
    // print to file, collation and copies of the choice, the settings kept as
    // LastPrintSettings() and given to `Printer`. Qt has no device contexts:
    // `hdc` is set to 0; print with a QPrinter set up from the settings.
    VbBoolean VBPrintDlg(
        services::ByRef<std::int32_t> hdc, services::ByRef<std::int32_t> PrintRange = 0,
        VbBoolean DisablePageNumbers = kVbFalse, services::ByRef<std::int32_t> FromPage = 1,
        services::ByRef<std::int32_t> ToPage = -1, VbBoolean DisableSelection = kVbFalse,
        services::ByRef<std::int16_t> Copies = 0, VbBoolean ShowPrintToFile = kVbFalse,
        VbBoolean DisablePrintToFile = kVbTrue, services::ByRef<VbBoolean> PrintToFile = kVbFalse,
        services::ByRef<VbBoolean> Collate = kVbFalse, VbBoolean PreventWarning = kVbFalse,
        std::int32_t Owner = 0, PrinterObject* Printer = nullptr, std::int32_t flags = 0,
        VbBoolean Hook = kVbFalse, std::shared_ptr<DialogEventSink> EventSink = nullptr);
    const PrintSettings& LastPrintSettings() const { return lastPrint_; }

    // Page setup dialog with margins in inches (`Units` 0) or millimetres
    // (any other value); the dialog starts with its own margins. Confirmed:
    // the margins and smallest margins, paper, orientation and quality of the
    // choice, also given to `Printer`. Cancelled: nothing changes.
    VbBoolean VBPageSetupDlg2(
        std::int32_t Owner = 0, VbBoolean DisableMargins = kVbFalse,
        VbBoolean DisableOrientation = kVbFalse, VbBoolean DisablePaper = kVbFalse,
        VbBoolean DisablePrinter = kVbFalse, services::ByRef<float> LeftMargin = 0.0f,
        services::ByRef<float> MinLeftMargin = 0.0f, services::ByRef<float> RightMargin = 0.0f,
        services::ByRef<float> MinRightMargin = 0.0f, services::ByRef<float> TopMargin = 0.0f,
        services::ByRef<float> MinTopMargin = 0.0f, services::ByRef<float> BottomMargin = 0.0f,
        services::ByRef<float> MinBottomMargin = 0.0f, services::ByRef<std::int32_t> PaperSize = 1,
        services::ByRef<std::int32_t> Orientation = 1,
        services::ByRef<std::int32_t> PrintQuality = -1, std::int32_t Units = 0,
        PrinterObject* Printer = nullptr, std::int32_t flags = 0, VbBoolean Hook = kVbFalse,
        std::shared_ptr<DialogEventSink> EventSink = nullptr);

    // The same with whole-number margins: the dialog starts with its own
    // margins and the returned ones are rounded to the nearest integer.
    VbBoolean VBPageSetupDlg(
        std::int32_t Owner = 0, VbBoolean DisableMargins = kVbFalse,
        VbBoolean DisableOrientation = kVbFalse, VbBoolean DisablePaper = kVbFalse,
        VbBoolean DisablePrinter = kVbFalse, services::ByRef<std::int32_t> LeftMargin = 0,
        services::ByRef<std::int32_t> MinLeftMargin = 0,
        services::ByRef<std::int32_t> RightMargin = 0,
        services::ByRef<std::int32_t> MinRightMargin = 0,
        services::ByRef<std::int32_t> TopMargin = 0, services::ByRef<std::int32_t> MinTopMargin = 0,
        services::ByRef<std::int32_t> BottomMargin = 0,
        services::ByRef<std::int32_t> MinBottomMargin = 0,
        services::ByRef<std::int32_t> PaperSize = 1, services::ByRef<std::int32_t> Orientation = 1,
        services::ByRef<std::int32_t> PrintQuality = -1, std::int32_t Units = 0,
        PrinterObject* Printer = nullptr, std::int32_t flags = 0, VbBoolean Hook = kVbFalse,
        std::shared_ptr<DialogEventSink> EventSink = nullptr);

    // Result of the last dialog (0: cancelled or failed) and why it failed
    // (0 when the user cancelled); both reset when a dialog starts.
    std::int32_t APIReturn() const { return apiReturn_; }
    std::int32_t ExtendedError() const { return extendedError_; }

  private:
    VbBoolean FileDialog(bool open, QString& filename, QString& fileTitle,
                         std::uint32_t dialogFlags, QString& filter, std::int32_t& filterIndex,
                         const QString& initDir, const QString& dlgTitle, const QString& defaultExt,
                         std::int32_t owner, std::int32_t& flags, VbBoolean hook,
                         std::shared_ptr<DialogEventSink> eventSink);
    void Start();
    void FillCustomColors();

    std::int32_t apiReturn_ = 0;
    std::int32_t extendedError_ = 0;
    std::shared_ptr<DialogEventSink> eventSink_;
    std::int32_t messageResult_ = 0;
    std::array<toolkit::Color, 16> customColors_{};
    bool customColorsReady_ = false;
    PrintSettings lastPrint_;
};
