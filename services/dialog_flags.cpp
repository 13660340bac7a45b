/*
 * Builds the flag word of each common dialog from the dialog object's arguments, and reads the
 * print range back out of returned print flags. Each builder starts from the caller's flags or a
 * base mode, then adds one bit per option that is set. FontFlags also chooses the printer context
 * whose fonts the dialog lists.
 */
#include "services/dialog_flags.h"

namespace dialog_flags {

std::int32_t OwnerHandle(std::int32_t owner) {
    return owner == -1 ? 0 : owner;
}

std::uint32_t OpenFileFlags(bool fileMustExist, bool multiSelect, bool readOnly, bool hideReadOnly,
                            std::uint32_t flags) {
    // Hook and template bits passed in by the caller are cleared first, so only the options below
    // can add bits.
    std::uint32_t result = flags & ~(kOfnEnableHook | kOfnEnableTemplate);
    if (multiSelect)
        result |= kOfnAllowMultiSelect;
    if (readOnly)
        result |= kOfnReadOnly;
    if (hideReadOnly)
        result |= kOfnHideReadOnly;
    if (fileMustExist)
        result |= kOfnFileMustExist;
    return result;
}

std::uint32_t SaveFileFlags(bool overwritePrompt, std::uint32_t flags) {
    // The read-only box is hidden whatever the caller passed.
    std::uint32_t result = (flags & ~(kOfnEnableHook | kOfnEnableTemplate)) | kOfnHideReadOnly;
    if (overwritePrompt)
        result |= kOfnOverwritePrompt;
    return result;
}

std::uint32_t ColorFlags(bool anyColor, bool fullOpen, bool disableFullOpen) {
    // Exactly one of any colour and solid colour is set, and the initial colour is always used.
    std::uint32_t result = (anyColor ? kCcAnyColor : kCcSolidColor) | kCcRgbInit;
    if (fullOpen)
        result |= kCcFullOpen;
    if (disableFullOpen)
        result |= kCcPreventFullOpen;
    return result & ~(kCcEnableHook | kCcEnableTemplate);
}

FontSetup FontFlags(std::int32_t printerDC, std::uint32_t flags, std::int32_t color,
                    std::int32_t minSize, std::int32_t maxSize, std::int32_t defaultPrinterDC) {
    FontSetup setup{printerDC, flags};
    // Example: -1 with printer fonts asked for gives defaultPrinterDC; -1 without them gives 0 and
    // screen fonts; a context of 5 keeps 5 and gains printer fonts.
    if (printerDC == -1) {
        setup.printerDC = 0;
        if (flags & kCfPrinterFonts)
            setup.printerDC = defaultPrinterDC;
    } else {
        setup.flags |= kCfPrinterFonts;
    }
    if (!(setup.flags & kCfPrinterFonts))
        setup.flags |= kCfScreenFonts;
    if (color != 0)
        setup.flags |= kCfEffects;
    if (minSize != 0 || maxSize != 0)
        setup.flags |= kCfLimitSize;
    // Hook, template and apply are cleared last, after every addition, so no earlier step can
    // bring them back.
    setup.flags = (setup.flags & ~kCfHookTemplateApply) | kCfInitToLogFontStruct;
    return setup;
}

std::uint32_t PrintFlags(std::uint32_t flags, std::int32_t printRange, bool disablePageNumbers,
                         bool disableSelection, bool showPrintToFile, bool disablePrintToFile,
                         bool printToFile, bool collate, bool preventWarning) {
    // The printer context is always returned, and copies and collation always go through the
    // device mode.
    std::uint32_t result = flags | kPdUseDevModeCopiesAndCollate | kPdReturnDC;
    if (disablePageNumbers)
        result |= kPdNoPageNums;
    if (disablePrintToFile)
        result |= kPdDisablePrintToFile;
    if (disableSelection)
        result |= kPdNoSelection;
    if (printToFile)
        result |= kPdPrintToFile;
    if (!showPrintToFile)
        result |= kPdHidePrintToFile;
    if (preventWarning)
        result |= kPdNoWarning;
    if (collate)
        result |= kPdCollate;
    // Any other range, 0 included, adds neither bit, which means all pages.
    if (printRange == 1)
        result |= kPdPageNums;
    else if (printRange == 2)
        result |= kPdSelection;
    return result & ~(kPdEnablePrintHook | kPdEnablePrintTemplate | kPdEnableSetupHook |
                      kPdEnableSetupTemplate);
}

std::int32_t PrintRangeOf(std::uint32_t returnedFlags) {
    // Page numbers win when both bits come back.
    if (returnedFlags & kPdPageNums)
        return 1;
    if (returnedFlags & kPdSelection)
        return 2;
    return 0;
}

std::uint32_t PageSetupFlags(bool disableMargins, bool disableOrientation, bool disablePaper,
                             bool disablePrinter, std::int32_t units) {
    std::uint32_t result = units == 0 ? kPsdInThousandthsOfInches : kPsdInHundredthsOfMillimeters;
    if (disableMargins)
        result |= kPsdDisableMargins;
    if (disableOrientation)
        result |= kPsdDisableOrientation;
    if (disablePaper)
        result |= kPsdDisablePaper;
    if (disablePrinter)
        result |= kPsdDisablePrinter;
    return result;
}

int MarginFactor(std::int32_t units) {
    // Paired with PageSetupFlags: units 0 go to thousandths of an inch, anything else to
    // hundredths of a millimetre.
    return units == 0 ? 1000 : 100;
}

}  // namespace dialog_flags
