#pragma once

#include <cstdint>

// The flag words of the common dialogs, computed from the dialog object's
// arguments. Hook and template bits are always cleared: no dialog is shown
// with a hook procedure or a custom template.
namespace dialog_flags {

// Open and save dialogs.
inline constexpr std::uint32_t kOfnReadOnly = 0x1;
inline constexpr std::uint32_t kOfnOverwritePrompt = 0x2;
inline constexpr std::uint32_t kOfnHideReadOnly = 0x4;
inline constexpr std::uint32_t kOfnEnableHook = 0x20;
inline constexpr std::uint32_t kOfnEnableTemplate = 0x40;
inline constexpr std::uint32_t kOfnAllowMultiSelect = 0x200;
inline constexpr std::uint32_t kOfnFileMustExist = 0x1000;

// Colour dialog.
inline constexpr std::uint32_t kCcRgbInit = 0x1;
inline constexpr std::uint32_t kCcFullOpen = 0x2;
inline constexpr std::uint32_t kCcPreventFullOpen = 0x4;
inline constexpr std::uint32_t kCcEnableHook = 0x10;
inline constexpr std::uint32_t kCcEnableTemplate = 0x20;
inline constexpr std::uint32_t kCcSolidColor = 0x80;
inline constexpr std::uint32_t kCcAnyColor = 0x100;

// Font dialog.
inline constexpr std::uint32_t kCfScreenFonts = 0x1;
inline constexpr std::uint32_t kCfPrinterFonts = 0x2;
inline constexpr std::uint32_t kCfInitToLogFontStruct = 0x40;
inline constexpr std::uint32_t kCfEffects = 0x100;
inline constexpr std::uint32_t kCfLimitSize = 0x2000;
inline constexpr std::uint32_t kCfForceFontExist = 0x10000;
// Hook (0x8), template (0x10) and apply button (0x200).
inline constexpr std::uint32_t kCfHookTemplateApply = 0x218;
inline constexpr std::uint32_t kBoldFontType = 0x100;

// Print dialog.
inline constexpr std::uint32_t kPdSelection = 0x1;
inline constexpr std::uint32_t kPdPageNums = 0x2;
inline constexpr std::uint32_t kPdNoSelection = 0x4;
inline constexpr std::uint32_t kPdNoPageNums = 0x8;
inline constexpr std::uint32_t kPdCollate = 0x10;
inline constexpr std::uint32_t kPdPrintToFile = 0x20;
inline constexpr std::uint32_t kPdNoWarning = 0x80;
inline constexpr std::uint32_t kPdReturnDC = 0x100;
inline constexpr std::uint32_t kPdEnablePrintHook = 0x1000;
inline constexpr std::uint32_t kPdEnableSetupHook = 0x2000;
inline constexpr std::uint32_t kPdEnablePrintTemplate = 0x4000;
inline constexpr std::uint32_t kPdEnableSetupTemplate = 0x8000;
inline constexpr std::uint32_t kPdUseDevModeCopiesAndCollate = 0x40000;
inline constexpr std::uint32_t kPdDisablePrintToFile = 0x80000;
inline constexpr std::uint32_t kPdHidePrintToFile = 0x100000;

// Page setup dialog.
inline constexpr std::uint32_t kPsdInThousandthsOfInches = 0x4;
inline constexpr std::uint32_t kPsdInHundredthsOfMillimeters = 0x8;
inline constexpr std::uint32_t kPsdDisableMargins = 0x10;
inline constexpr std::uint32_t kPsdDisablePrinter = 0x20;
inline constexpr std::uint32_t kPsdDisableOrientation = 0x100;
inline constexpr std::uint32_t kPsdDisablePaper = 0x200;

// The owner handle the dialog gets: -1 means no owner (0).
std::int32_t OwnerHandle(std::int32_t owner);

std::uint32_t OpenFileFlags(bool fileMustExist, bool multiSelect, bool readOnly, bool hideReadOnly,
                            std::uint32_t flags);
// The read-only box is always hidden in the save dialog.
std::uint32_t SaveFileFlags(bool overwritePrompt, std::uint32_t flags);

std::uint32_t ColorFlags(bool anyColor, bool fullOpen, bool disableFullOpen);

// The font dialog's printer context and flags (steps in order): a printer
// context of -1 becomes 0, replaced by `defaultPrinterDC` when printer fonts
// are asked for; any other context asks for printer fonts. Without printer
// fonts, screen fonts; a colour other than 0 adds the effects, a size limit
// the limits; hook, template and apply are cleared and the initial font set.
struct FontSetup {
    std::int32_t printerDC = 0;
    std::uint32_t flags = 0;
};
FontSetup FontFlags(std::int32_t printerDC, std::uint32_t flags, std::int32_t color,
                    std::int32_t minSize, std::int32_t maxSize, std::int32_t defaultPrinterDC);

// `printRange` 1 adds page numbers, 2 the selection.
std::uint32_t PrintFlags(std::uint32_t flags, std::int32_t printRange, bool disablePageNumbers,
                         bool disableSelection, bool showPrintToFile, bool disablePrintToFile,
                         bool printToFile, bool collate, bool preventWarning);
// The range the returned print flags name: 1 pages, 2 selection, 0 all.
std::int32_t PrintRangeOf(std::uint32_t returnedFlags);

// Units 0: thousandths of an inch; anything else: hundredths of a millimetre.
std::uint32_t PageSetupFlags(bool disableMargins, bool disableOrientation, bool disablePaper,
                             bool disablePrinter, std::int32_t units);
// The factor from the caller's unit to the dialog's: 1000 or 100.
int MarginFactor(std::int32_t units);

}  // namespace dialog_flags
