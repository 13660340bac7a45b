/*
 * Wraps the toolkit's open/save, colour, font, print and page setup dialogs behind a by-reference
 * calling interface. Each dialog method builds a toolkit request from its arguments and the
 * dialog_flags helpers, shows it through toolkit::Dialogs(), and writes the response back into the
 * caller's variables. Start is called at the beginning of every dialog, so apiReturn_ and
 * extendedError_ then describe only that dialog. A hooked file dialog routes its notifications
 * through DialogHook to eventSink_, which is held only while that dialog runs; an exception from
 * the sink is carried out of the dialog and rethrown afterwards. The custom colour table is filled
 * once and kept across colour dialogs, and lastPrint_ keeps the last confirmed print settings.
 */
#include "services/GCommonDialog.h"

#include <exception>
#include <stdexcept>

#include "services/dialog_flags.h"
#include "services/dialog_owner.h"
#include "services/file_title.h"
#include "services/font_request.h"
#include "services/page_margins.h"
#include "toolkit/dialogs.h"
#include "toolkit/std_font.h"

using services::ByRef;

namespace {

// Used both as the dialog's maxFile and maxFileTitle and as the limit in the checks before and
// after the dialog. Incoming names may be exactly 260 characters long because that check is
// strict, but a returned path of 260 fails because it leaves no room for the NUL.
constexpr int kFileBuffer = 260;  // characters, the closing NUL included
// Stored in extendedError_ when a confirmed path does not fit kFileBuffer.
constexpr std::int32_t kBufferTooSmall = 0x3003;

// Dialog messages and file dialog notifications.
constexpr std::int32_t kInitDialog = 0x110;
constexpr std::int32_t kNcDestroy = 0x82;
constexpr std::int32_t kNotify = 0x4E;
// These notification codes are compared against the lParam of a kNotify message. FileDialog's
// callback also uses kFileOk to decide when messageResult_ is handed back to the dialog.
constexpr std::int32_t kTypeChange = -607;
constexpr std::int32_t kFileOk = -606;
constexpr std::int32_t kFolderChange = -603;
constexpr std::int32_t kSelChange = -602;

// A value as the sink's "False" test sees it: 0, False or nothing.
bool IsFalse(const QVariant& value) {
    // An invalid QVariant, from a method that returned nothing, counts as False. So does any value
    // whose toLongLong is 0, including a non-numeric value that does not convert. For example,
    // kVbFalse counts as False and kVbTrue (-1) does not.
    return !value.isValid() || value.toLongLong() == 0;
}

// Gives settings to a printer object, skipping each one it refuses.
void GiveSettings(PrinterObject* printer, std::int16_t copies, std::int16_t orientation,
                  std::int16_t paperSize, std::int16_t printQuality) {
    // With no printer there is nothing to set, and the dialog's own result is unaffected.
    if (!printer)
        return;
    // The properties are set in this fixed order, and each SetProperty call stands on its own.
    const std::pair<const char16_t*, std::int16_t> settings[] = {
        {u"Copies", copies},
        {u"Orientation", orientation},
        {u"PaperSize", paperSize},
        {u"PrintQuality", printQuality},
    };
    for (const auto& [name, value] : settings) {
        // Only std::exception is caught: a refused property is skipped and the remaining ones are
        // still set. Other exception types propagate to the dialog's caller.
        try {
            printer->SetProperty(QString::fromUtf16(name), value);
        } catch (const std::exception&) {
            // The printer keeps its own value for this one.
        }
    }
}

}  // namespace

GCommonDialog::GCommonDialog() = default;

// Resets the outcome of the previous dialog. apiReturn_ stays 0 until a confirmation sets it to 1.
void GCommonDialog::Start() {
    apiReturn_ = 0;
    extendedError_ = 0;
}

// ---------------------------------------------------------------- file dialogs

VbBoolean GCommonDialog::VBGetOpenFileName(ByRef<QString> filename, ByRef<QString> FileTitle,
                                           VbBoolean FileMustExist, VbBoolean MultiSelect,
                                           ByRef<VbBoolean> ReadOnly, VbBoolean HideReadOnly,
                                           ByRef<QString> Filter, ByRef<std::int32_t> FilterIndex,
                                           const QString& InitDir, const QString& DlgTitle,
                                           const QString& DefaultExt, std::int32_t Owner,
                                           ByRef<std::int32_t> flags, VbBoolean Hook,
                                           std::shared_ptr<DialogEventSink> EventSink) {
    // Folds the booleans and the caller's incoming flags into one flag word. Any nonzero value
    // counts as True, so both 1 and -1 enable an option. ReadOnly is read here only as the initial
    // check state.
    const std::uint32_t dialogFlags =
        dialog_flags::OpenFileFlags(FileMustExist != 0, MultiSelect != 0, *ReadOnly != 0,
                                    HideReadOnly != 0, std::uint32_t(*flags));
    const VbBoolean result =
        FileDialog(true, *filename, *FileTitle, dialogFlags, *Filter, *FilterIndex, InitDir,
                   DlgTitle, DefaultExt, Owner, *flags, Hook, std::move(EventSink));
    // ReadOnly is only ever raised to True; it is never lowered. On a cancel FileDialog zeroes
    // flags, so the bit test fails and ReadOnly is left untouched.
    if (result && (std::uint32_t(*flags) & dialog_flags::kOfnReadOnly))
        *ReadOnly = kVbTrue;
    return result;
}

VbBoolean GCommonDialog::VBGetSaveFileName(ByRef<QString> filename, ByRef<QString> FileTitle,
                                           VbBoolean OverWritePrompt, ByRef<QString> Filter,
                                           ByRef<std::int32_t> FilterIndex, const QString& InitDir,
                                           const QString& DlgTitle, const QString& DefaultExt,
                                           std::int32_t Owner, ByRef<std::int32_t> flags,
                                           VbBoolean Hook,
                                           std::shared_ptr<DialogEventSink> EventSink) {
    // The save dialog has no read-only options, so only the overwrite prompt and the incoming
    // flags shape the flag word.
    const std::uint32_t dialogFlags =
        dialog_flags::SaveFileFlags(OverWritePrompt != 0, std::uint32_t(*flags));
    // Passing open as false is what makes a cancelled save leave FilterIndex at 0 rather than -1.
    return FileDialog(false, *filename, *FileTitle, dialogFlags, *Filter, *FilterIndex, InitDir,
                      DlgTitle, DefaultExt, Owner, *flags, Hook, std::move(EventSink));
}

VbBoolean GCommonDialog::FileDialog(bool open, QString& filename, QString& fileTitle,
                                    std::uint32_t dialogFlags, QString& filter,
                                    std::int32_t& filterIndex, const QString& initDir,
                                    const QString& dlgTitle, const QString& defaultExt,
                                    std::int32_t owner, std::int32_t& flags, VbBoolean hook,
                                    std::shared_ptr<DialogEventSink> eventSink) {
    // The reset comes before the length check, so a thrown invalid_argument still leaves APIReturn
    // and ExtendedError at 0.
    Start();
    // size() counts UTF-16 code units, not characters as a user sees them.
    if (filename.size() > kFileBuffer || fileTitle.size() > kFileBuffer)
        throw std::invalid_argument("a file name or title longer than 260 characters");

    toolkit::FileDialogRequest request;
    request.kind = open ? toolkit::FileDialogKind::Open : toolkit::FileDialogKind::Save;
    // The caller's Owner is mapped by OwnerHandle first (-1 means none), then resolved to a
    // window. An unknown handle gives no owner window.
    request.ownerHandle = dialog_flags::OwnerHandle(owner);
    request.owner = dialog_owner::WindowOf(request.ownerHandle);
    request.flags = dialogFlags;
    // Each bool mirrors one bit of dialogFlags, so the individual fields cannot disagree with the
    // raw flag word that is also passed.
    request.fileMustExist = dialogFlags & dialog_flags::kOfnFileMustExist;
    request.multiSelect = dialogFlags & dialog_flags::kOfnAllowMultiSelect;
    request.readOnly = dialogFlags & dialog_flags::kOfnReadOnly;
    request.hideReadOnly = dialogFlags & dialog_flags::kOfnHideReadOnly;
    request.overwritePrompt = dialogFlags & dialog_flags::kOfnOverwritePrompt;
    request.initialDir = initDir;
    request.title = dlgTitle;
    request.defaultSuffix = dialog_filters::SafeDefaultExtension(defaultExt);
    // The filter is converted once into filterText. After the dialog, the chosen pair is looked up
    // in this same text, so both uses see the same list.
    request.filterText = dialog_filters::ConvertFilter(filter);
    request.filters = dialog_filters::FilterPairs(request.filterText);
    request.filterIndex = filterIndex;
    request.fileName = filename;
    request.fileTitle = fileTitle;
    request.maxFile = kFileBuffer;
    request.maxFileTitle = kFileBuffer;

    // A hooked dialog reports to the sink while it is open. What the sink
    // throws must not cross the dialog's event loop: it is kept and thrown
    // once the dialog has returned.
    std::exception_ptr sinkError;
    // The sink is installed only when Hook is nonzero and a sink was given. Otherwise
    // request.notify stays unset and DialogHook is never reached from this dialog.
    if (hook && eventSink) {
        eventSink_ = eventSink;
        // The callback captures sinkError and this by reference. It must run only during
        // ShowFileDialog, while this stack frame is alive.
        request.notify = [this, &sinkError](std::int32_t hDlg, std::int32_t msg,
                                            std::int32_t code) {
            // After the first sink exception, every later notification is ignored and returns 0,
            // so the stored error is the first one thrown.
            if (sinkError)
                return 0;
            try {
                // wParam goes in as 0, since DialogHook does not read it. The notification code
                // travels as lParam.
                DialogHook(hDlg, msg, 0, code);
                // Only the file-OK notification hands back messageResult_. DialogHook sets it to 1
                // when ConfirmOK answered False, which keeps the dialog open. Every other
                // notification returns 0, and DialogHook's QVariant result is discarded.
                return msg == kNotify && code == kFileOk ? int(messageResult_) : 0;
            } catch (...) {
                sinkError = std::current_exception();
                return 0;
            }
        };
    }

    // Blocks until the dialog closes; the notify callback runs inside this call.
    const toolkit::FileDialogResponse response = toolkit::Dialogs().ShowFileDialog(request);
    // The sink is dropped as soon as the dialog returns, before any rethrow, so no later dialog
    // can reach it.
    eventSink_.reset();
    if (sinkError)
        std::rethrow_exception(sinkError);

    // chosen is the part of the returned name before the first NUL. Its length is what is tested
    // against the buffer.
    const QString chosen = dialog_filters::UpToFirstNul(response.fileName);
    apiReturn_ = response.accepted ? 1 : 0;
    // For example, a 259-character path is accepted, but a 260-character one fails, because the
    // buffer must also hold the closing NUL.
    if (response.accepted && chosen.size() >= kFileBuffer) {
        // The path does not fit the buffer: fail rather than cut it short.
        apiReturn_ = 0;
        // Control then falls through to the clearing code below. The caller gets the same empty
        // outputs as on a cancel, but with a nonzero ExtendedError.
        extendedError_ = kBufferTooSmall;
    } else if (response.accepted) {
        filename = chosen;
        fileTitle = FileTitleOf(chosen);
        flags = std::int32_t(response.flags);
        filterIndex = response.filterIndex;
        // Filter is rewritten to the single description/pattern pair found at the returned index
        // in the converted filter text.
        filter = dialog_filters::ChosenFilterPair(request.filterText, response.filterIndex);
        return kVbTrue;
    } else {
        // The toolkit's extended error distinguishes a failure from a plain cancel, which leaves
        // it 0.
        extendedError_ = response.extendedError;
    }
    // This path is shared by cancel, failure and the too-long path, and every in/out argument is
    // reset.
    filename.clear();
    fileTitle.clear();
    flags = 0;
    filter.clear();
    // No filter is reported as -1 for open and 0 for save. Callers testing FilterIndex must allow
    // for the difference.
    filterIndex = open ? -1 : 0;
    return kVbFalse;
}

// Uses the same FileTitleOf that fills fileTitle after a confirmed file dialog.
QString GCommonDialog::VBGetFileTitle(const QString& sFIle) const {
    return FileTitleOf(sFIle);
}

// ---------------------------------------------------------------- notifications

QVariant GCommonDialog::DialogHook(std::int32_t hDlg, std::int32_t msg, std::int32_t /*wParam*/,
                                   std::int32_t lParam) {
    // Stays an invalid QVariant unless a sink method's value is assigned.
    QVariant result;
    // Held for the call: a method may end the dialog and drop the sink.
    const std::shared_ptr<DialogEventSink> sink = eventSink_;
    if (!sink)
        return result;
    // withHandle serves the methods that take the dialog handle. none serves DialogClose and
    // ConfirmOK, which take no arguments.
    QList<std::int32_t> withHandle{hDlg};
    QList<std::int32_t> none;
    switch (msg) {
        case kInitDialog:
            result = sink->Call(QStringLiteral("InitDialog"), withHandle);
            break;
        case kNcDestroy:
            // DialogClose's return value is discarded, so this message always yields an empty
            // result.
            sink->Call(QStringLiteral("DialogClose"), none);
            break;
        case kNotify:
            switch (lParam) {
                case kTypeChange:
                    result = sink->Call(QStringLiteral("TypeChange"), withHandle);
                    break;
                case kFileOk:
                    // A ConfirmOK answer of no value, 0 or False refuses the OK. Any nonzero
                    // answer accepts it and resets messageResult_ to 0, so an earlier refusal does
                    // not carry over to the next OK.
                    if (IsFalse(sink->Call(QStringLiteral("ConfirmOK"), none))) {
                        messageResult_ = 1;
                        result = QVariant::fromValue<std::int16_t>(1);
                    } else {
                        messageResult_ = 0;
                    }
                    break;
                case kFolderChange:
                    result = sink->Call(QStringLiteral("FolderChange"), withHandle);
                    break;
                case kSelChange:
                    result = sink->Call(QStringLiteral("FileChange"), withHandle);
                    break;
                // Other notification codes call nothing and return empty.
                default:
                    break;
            }
            break;
        // Other messages are ignored as well, and no sink method is called.
        default:
            break;
    }
    return result;
}

// ---------------------------------------------------------------- colour

void GCommonDialog::FillCustomColors() {
    // The table is built once per object. Later calls keep the current entries, including those
    // written by setCustomColor or a colour dialog.
    if (customColorsReady_)
        return;
    // Entry i takes system colour i, for i from 0 to 15.
    for (int i = 0; i < 16; ++i)
        customColors_[i] = toolkit::GetSysColor(i);
    customColorsReady_ = true;
}

toolkit::Color GCommonDialog::CustomColor(std::int16_t I) {
    FillCustomColors();
    // Filling first means that reading any index, even an invalid one, sets up the table. For
    // example, CustomColor(16) returns -1, while CustomColor(3) returns entry 3.
    return I >= 0 && I <= 15 ? customColors_[I] : -1;
}

void GCommonDialog::setCustomColor(std::int16_t I, toolkit::Color iValue) {
    FillCustomColors();
    // An out-of-range index is ignored without error, but the table is still filled.
    if (I >= 0 && I <= 15)
        customColors_[I] = iValue;
}

// flags, Hook and EventSink are not used, so no notifications reach a sink from the colour dialog.
VbBoolean GCommonDialog::VBChooseColor(ByRef<toolkit::Color> Color, VbBoolean AnyColor,
                                       VbBoolean FullOpen, VbBoolean DisableFullOpen,
                                       std::int32_t Owner, std::int32_t /*flags*/,
                                       VbBoolean /*Hook*/,
                                       std::shared_ptr<DialogEventSink> /*EventSink*/) {
    Start();
    toolkit::ColorDialogRequest request;
    request.ownerHandle = dialog_flags::OwnerHandle(Owner);
    request.owner = dialog_owner::WindowOf(request.ownerHandle);
    // The cast to unsigned keeps the colour's bit pattern unchanged.
    request.color = std::uint32_t(*Color);
    // The three options are combined into one flag word first. The individual bools are then read
    // back from it, so they cannot disagree with it.
    request.flags = dialog_flags::ColorFlags(AnyColor != 0, FullOpen != 0, DisableFullOpen != 0);
    request.anyColor = request.flags & dialog_flags::kCcAnyColor;
    request.fullOpen = request.flags & dialog_flags::kCcFullOpen;
    request.preventFullOpen = request.flags & dialog_flags::kCcPreventFullOpen;
    FillCustomColors();
    // Copying the current table in makes colours defined in an earlier dialog reappear.
    for (int i = 0; i < 16; ++i)
        request.customColors[i] = std::uint32_t(customColors_[i]);

    const toolkit::ColorDialogResponse response = toolkit::Dialogs().ShowColorDialog(request);
    // No sink is installed for this dialog; the reset still clears any sink left over.
    eventSink_.reset();
    // The dialog edits the table in place, whatever the answer.
    for (int i = 0; i < 16; ++i)
        customColors_[i] = toolkit::Color(response.customColors[i]);
    // On confirmation extendedError_ stays at the 0 that Start set.
    if (response.accepted) {
        apiReturn_ = 1;
        *Color = toolkit::Color(response.color);
        return kVbTrue;
    }
    // apiReturn_ stays 0, and Color is set to -1 as the "no colour" answer.
    extendedError_ = response.extendedError;
    *Color = -1;
    return kVbFalse;
}

// ---------------------------------------------------------------- font

VbBoolean GCommonDialog::VBChooseFont(toolkit::StdFont& CurFont, ByRef<std::int32_t> PrinterDC,
                                      std::int32_t Owner, ByRef<toolkit::Color> Color,
                                      std::int32_t MinSize, std::int32_t MaxSize,
                                      ByRef<std::int32_t> flags, VbBoolean /*Hook*/,
                                      std::shared_ptr<DialogEventSink> /*EventSink*/) {
    Start();
    // No device contexts here: printer fonts are the fonts Qt offers.
    constexpr std::int32_t kDefaultPrinterDC = 0;
    // FontFlags may replace PrinterDC and flags. They are written back before the dialog is shown,
    // so they keep the adjusted values even when it is cancelled.
    const dialog_flags::FontSetup setup = dialog_flags::FontFlags(
        *PrinterDC, std::uint32_t(*flags), *Color, MinSize, MaxSize, kDefaultPrinterDC);
    *PrinterDC = setup.printerDC;
    *flags = std::int32_t(setup.flags);

    toolkit::FontDialogRequest request;
    request.ownerHandle = dialog_flags::OwnerHandle(Owner);
    request.owner = dialog_owner::WindowOf(request.ownerHandle);
    request.printerDC = setup.printerDC;
    request.flags = setup.flags;
    request.screenFonts = setup.flags & dialog_flags::kCfScreenFonts;
    request.printerFonts = setup.flags & dialog_flags::kCfPrinterFonts;
    request.effects = setup.flags & dialog_flags::kCfEffects;
    request.forceFontExist = setup.flags & dialog_flags::kCfForceFontExist;
    // The size limits are sent only when the limit-size bit ended up set in setup.flags. Otherwise
    // the request keeps its default limits.
    if (setup.flags & dialog_flags::kCfLimitSize) {
        request.minSize = MinSize;
        request.maxSize = MaxSize;
    }
    request.color = std::uint32_t(*Color);
    // The current size is sent in three forms: a logical height, tenths of a point, and the plain
    // size.
    request.logFontHeight = font_request::LogFontHeight(CurFont.Size());
    request.pointSizeTenths = font_request::PointSizeTenths(CurFont.Size());
    request.font.name = font_request::FaceNameField(CurFont.Name());
    request.font.size = CurFont.Size();
    request.font.weight = CurFont.Weight();
    request.font.bold = CurFont.Bold();
    request.font.italic = CurFont.Italic();
    request.font.underline = CurFont.Underline();
    request.font.strikethrough = CurFont.Strikethrough();
    request.font.charset = CurFont.Charset();

    const toolkit::FontDialogResponse response = toolkit::Dialogs().ShowFontDialog(request);
    eventSink_.reset();
    // On a cancel, CurFont and Color are untouched. PrinterDC and flags keep only their pre-dialog
    // adjustment.
    if (!response.accepted) {
        extendedError_ = response.extendedError;
        return kVbFalse;
    }
    apiReturn_ = 1;
    *flags = std::int32_t(response.flags);
    *Color = toolkit::Color(response.color);
    // The charset is sent to the dialog but never read back, so CurFont keeps its own charset.
    const toolkit::FontChoice& chosen = response.font;
    CurFont.setBold(chosen.bold);
    CurFont.setItalic(chosen.italic);
    CurFont.setStrikethrough(chosen.strikethrough);
    CurFont.setUnderline(chosen.underline);
    CurFont.setWeight(chosen.weight);
    // The new size is PointSizeTenths of the chosen size divided by 10.0. This is the same helper
    // that filled pointSizeTenths in the request.
    CurFont.setSize(font_request::PointSizeTenths(chosen.size) / 10.0);
    CurFont.setName(dialog_filters::UpToFirstNul(chosen.name));
    return kVbTrue;
}

// ---------------------------------------------------------------- print

VbBoolean GCommonDialog::VBPrintDlg(ByRef<std::int32_t> hdc, ByRef<std::int32_t> PrintRange,
                                    VbBoolean DisablePageNumbers, ByRef<std::int32_t> FromPage,
                                    ByRef<std::int32_t> ToPage, VbBoolean DisableSelection,
                                    ByRef<std::int16_t> Copies, VbBoolean ShowPrintToFile,
                                    VbBoolean DisablePrintToFile, ByRef<VbBoolean> PrintToFile,
                                    ByRef<VbBoolean> Collate, VbBoolean PreventWarning,
                                    std::int32_t Owner, PrinterObject* Printer, std::int32_t flags,
                                    VbBoolean /*Hook*/,
                                    std::shared_ptr<DialogEventSink> /*EventSink*/) {
    Start();
    toolkit::PrintDialogRequest request;
    // One flag word combines the caller's flags, the range and the booleans. The range is then
    // read back from it by PrintRangeOf, so the range and the flags agree.
    request.flags = dialog_flags::PrintFlags(std::uint32_t(flags), *PrintRange,
                                             DisablePageNumbers != 0, DisableSelection != 0,
                                             ShowPrintToFile != 0, DisablePrintToFile != 0,
                                             *PrintToFile != 0, *Collate != 0, PreventWarning != 0);
    // Unlike the file, colour and font dialogs, Owner is passed on without OwnerHandle mapping.
    request.ownerHandle = Owner;
    request.owner = dialog_owner::WindowOf(Owner);
    request.range = static_cast<toolkit::PrintRange>(dialog_flags::PrintRangeOf(request.flags));
    // The page numbers travel as 16-bit values.
    request.fromPage = std::int16_t(*FromPage);
    request.toPage = std::int16_t(*ToPage);
    // Selectable pages run from 1 to 0xFFFF.
    request.minPage = 1;
    request.maxPage = 0xFFFF;
    request.collate = request.flags & dialog_flags::kPdCollate;
    request.printToFile = request.flags & dialog_flags::kPdPrintToFile;
    request.disablePageNumbers = request.flags & dialog_flags::kPdNoPageNums;
    request.disableSelection = request.flags & dialog_flags::kPdNoSelection;
    // Print to file is shown unless the hide bit is set in the combined flags.
    request.showPrintToFile = !(request.flags & dialog_flags::kPdHidePrintToFile);
    request.disablePrintToFile = request.flags & dialog_flags::kPdDisablePrintToFile;

    const toolkit::PrintDialogResponse response = toolkit::Dialogs().ShowPrintDialog(request);
    eventSink_.reset();
    // On a cancel, lastPrint_ and every in/out argument keep their values.
    if (!response.accepted) {
        extendedError_ = response.extendedError;
        return kVbFalse;
    }
    apiReturn_ = 1;
    *hdc = 0;
    *PrintRange = dialog_flags::PrintRangeOf(response.flags);
    *FromPage = std::int16_t(response.fromPage);
    *ToPage = std::int16_t(response.toPage);
    *PrintToFile = (response.flags & dialog_flags::kPdPrintToFile) ? kVbTrue : kVbFalse;
    // lastPrint_ is overwritten only by a confirmed print dialog.
    lastPrint_.printerName = response.printerName;
    lastPrint_.orientation = std::int16_t(response.orientation);
    lastPrint_.paperSize = std::int16_t(response.paperSize);
    lastPrint_.copies = std::int16_t(response.copies);
    lastPrint_.printQuality = std::int16_t(response.printQuality);
    // Stored as 1 or 0, so the check below can compare with 1.
    lastPrint_.collate = response.collate ? 1 : 0;
    // Collate becomes True when either the returned flags carry the collate bit or the response's
    // own collate is set. Otherwise it becomes False.
    if (response.flags & dialog_flags::kPdCollate)
        *Collate = kVbTrue;
    else
        *Collate = lastPrint_.collate == 1 ? kVbTrue : kVbFalse;
    *Copies = lastPrint_.copies;
    // Copies now holds the response's count, not the caller's incoming value. The printer gets the
    // same four settings that were kept in lastPrint_.
    GiveSettings(Printer, *Copies, lastPrint_.orientation, lastPrint_.paperSize,
                 lastPrint_.printQuality);
    return kVbTrue;
}

// ---------------------------------------------------------------- page setup

VbBoolean GCommonDialog::VBPageSetupDlg2(
    std::int32_t Owner, VbBoolean DisableMargins, VbBoolean DisableOrientation,
    VbBoolean DisablePaper, VbBoolean DisablePrinter, ByRef<float> LeftMargin,
    ByRef<float> MinLeftMargin, ByRef<float> RightMargin, ByRef<float> MinRightMargin,
    ByRef<float> TopMargin, ByRef<float> MinTopMargin, ByRef<float> BottomMargin,
    ByRef<float> MinBottomMargin, ByRef<std::int32_t> PaperSize, ByRef<std::int32_t> Orientation,
    ByRef<std::int32_t> PrintQuality, std::int32_t Units, PrinterObject* Printer,
    std::int32_t /*flags*/, VbBoolean /*Hook*/, std::shared_ptr<DialogEventSink> /*EventSink*/) {
    Start();
    // A factor of 1000 selects inches, and any other factor selects millimetres.
    const int factor = dialog_flags::MarginFactor(Units);
    toolkit::PageSetupRequest request;
    request.ownerHandle = Owner;
    request.owner = dialog_owner::WindowOf(Owner);
    request.flags = dialog_flags::PageSetupFlags(DisableMargins != 0, DisableOrientation != 0,
                                                 DisablePaper != 0, DisablePrinter != 0, Units);
    request.units =
        factor == 1000 ? toolkit::MarginUnits::Inches : toolkit::MarginUnits::Millimetres;
    request.disableMargins = DisableMargins != 0;
    request.disableOrientation = DisableOrientation != 0;
    request.disablePaper = DisablePaper != 0;
    request.disablePrinter = DisablePrinter != 0;
    // Neither margins nor smallest margins are asked for: the dialog starts
    // with its own.
    request.useMargins = false;
    // The caller's margins are still copied in, both as given and converted, even though
    // useMargins keeps the dialog from starting with them.
    request.margins = {*LeftMargin, *TopMargin, *RightMargin, *BottomMargin};
    request.minMargins = {*MinLeftMargin, *MinTopMargin, *MinRightMargin, *MinBottomMargin};
    // Converts a margin into the dialog's integer units using the same factor that is used on the
    // way back.
    const auto toDialog = [factor](float m) { return page_margins::ToDialogUnits(m, factor); };
    request.marginRect = {toDialog(*LeftMargin), toDialog(*TopMargin), toDialog(*RightMargin),
                          toDialog(*BottomMargin)};
    request.minMarginRect = {toDialog(*MinLeftMargin), toDialog(*MinTopMargin),
                             toDialog(*MinRightMargin), toDialog(*MinBottomMargin)};

    const toolkit::PageSetupResponse response = toolkit::Dialogs().ShowPageSetupDialog(request);
    eventSink_.reset();
    // On a cancel, every margin, setting and the printer are left as they were.
    if (!response.accepted) {
        extendedError_ = response.extendedError;
        return kVbFalse;
    }
    apiReturn_ = 1;
    // The dialog answers in its whole units.
    const auto fromDialog = [factor](double m) {
        // The float narrowing happens before the round trip. Each returned value therefore becomes
        // one the dialog's whole units can represent.
        return page_margins::FromDialogUnits(page_margins::ToDialogUnits(float(m), factor), factor);
    };
    *LeftMargin = fromDialog(response.margins.left);
    *TopMargin = fromDialog(response.margins.top);
    *RightMargin = fromDialog(response.margins.right);
    *BottomMargin = fromDialog(response.margins.bottom);
    *MinLeftMargin = fromDialog(response.minMargins.left);
    *MinTopMargin = fromDialog(response.minMargins.top);
    *MinRightMargin = fromDialog(response.minMargins.right);
    *MinBottomMargin = fromDialog(response.minMargins.bottom);
    *PaperSize = std::int16_t(response.paperSize);
    *Orientation = std::int16_t(response.orientation);
    *PrintQuality = std::int16_t(response.printQuality);
    // The printer also receives the response's copy count, although this dialog has no copies
    // argument to write back.
    GiveSettings(Printer, std::int16_t(response.copies), std::int16_t(response.orientation),
                 std::int16_t(response.paperSize), std::int16_t(response.printQuality));
    return kVbTrue;
}

VbBoolean GCommonDialog::VBPageSetupDlg(
    std::int32_t Owner, VbBoolean DisableMargins, VbBoolean DisableOrientation,
    VbBoolean DisablePaper, VbBoolean DisablePrinter, ByRef<std::int32_t> LeftMargin,
    ByRef<std::int32_t> MinLeftMargin, ByRef<std::int32_t> RightMargin,
    ByRef<std::int32_t> MinRightMargin, ByRef<std::int32_t> TopMargin,
    ByRef<std::int32_t> MinTopMargin, ByRef<std::int32_t> BottomMargin,
    ByRef<std::int32_t> MinBottomMargin, ByRef<std::int32_t> PaperSize,
    ByRef<std::int32_t> Orientation, ByRef<std::int32_t> PrintQuality, std::int32_t Units,
    PrinterObject* Printer, std::int32_t flags, VbBoolean Hook,
    std::shared_ptr<DialogEventSink> EventSink) {
    // These temporaries start at 0, and the caller's integer margins are never read. The float
    // dialog ignores incoming margins anyway, because it sets useMargins to false.
    float left = 0, minLeft = 0, right = 0, minRight = 0;
    float top = 0, minTop = 0, bottom = 0, minBottom = 0;
    // PaperSize, Orientation and PrintQuality are passed through by reference, so VBPageSetupDlg2
    // updates them directly.
    const VbBoolean result = VBPageSetupDlg2(
        Owner, DisableMargins, DisableOrientation, DisablePaper, DisablePrinter, left, minLeft,
        right, minRight, top, minTop, bottom, minBottom, *PaperSize, *Orientation, *PrintQuality,
        Units, Printer, flags, Hook, std::move(EventSink));
    // A cancelled dialog leaves the caller's margins as they were.
    if (!result)
        return result;
    *LeftMargin = page_margins::WholeMargin(left);
    *MinLeftMargin = page_margins::WholeMargin(minLeft);
    *RightMargin = page_margins::WholeMargin(right);
    *MinRightMargin = page_margins::WholeMargin(minRight);
    *TopMargin = page_margins::WholeMargin(top);
    *MinTopMargin = page_margins::WholeMargin(minTop);
    *BottomMargin = page_margins::WholeMargin(bottom);
    *MinBottomMargin = page_margins::WholeMargin(minBottom);
    // On confirmation, every margin has been rounded to a whole number by WholeMargin.
    return result;
}
