#pragma once

// Every modal dialog of the product goes through one DialogDriver: message
// boxes, open and save file, colour, font, print, page setup and the folder
// picker. Each kind has a plain request and a plain response; QtDialogDriver
// shows the real Qt dialog, ScriptedDialogDriver records requests and returns
// queued answers for tests.
//
// Colours are &H00BBGGRR values. Booleans are plain bool here; the callers
// convert to their own truth values.

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>

#include <QVariant>

class QWidget;

namespace toolkit {

// ---------------------------------------------------------------- message box

// Button sets and answers with the numbers the hosts use (OK only = 0, ...).
enum class MessageBoxButtons : int {
    Ok = 0,
    OkCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
};
enum class MessageBoxIcon : int {
    None = 0,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
};
enum class MessageBoxResult : int {
    Ok = 1,
    Cancel = 2,
    Abort = 3,
    Retry = 4,
    Ignore = 5,
    Yes = 6,
    No = 7,
};

struct MessageBoxRequest {
    QWidget* owner = nullptr;
    QString text;
    QString title;
    MessageBoxButtons buttons = MessageBoxButtons::Ok;
    MessageBoxIcon icon = MessageBoxIcon::None;
    int defaultButton = 0;  // 0 first, 1 second, 2 third button of the set
};

// The answers a button set offers, in order (OkCancel: Ok, Cancel).
QList<MessageBoxResult> MessageBoxChoices(MessageBoxButtons buttons);
// The answer when the box is closed without a button (Escape, window close):
// Cancel where the set has it, Ok for OK only, No for Yes/No, Abort for
// Abort/Retry/Ignore (the answers that go no further).
MessageBoxResult MessageBoxEscapeAnswer(MessageBoxButtons buttons);

// ---------------------------------------------------------------- open/save file

enum class FileDialogKind { Open, Save };

struct FileFilter {
    QString description;  // "Image files"
    QString patterns;     // "*.jpg;*.png" (separated by ';', blanks ignored)
};

// Qt's name filters for a filter list: "Images (*.jpg *.png)"; blank
// patterns are dropped, a filter without patterns matches everything.
QStringList QtNameFilters(const QList<FileFilter>& filters);

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    QWidget* owner = nullptr;
    QString title;       // empty: the dialog's own title
    QString initialDir;  // empty: the dialog's own choice
    QString fileName;    // initial name or path
    QList<FileFilter> filters;
    int filterIndex = 1;          // 1-based, the filter shown first
    QString defaultSuffix;        // appended to a typed name without one ("jpg")
    bool fileMustExist = true;    // open
    bool multiSelect = false;     // open
    bool readOnly = false;        // open: the read-only box starts ticked
    bool hideReadOnly = false;    // open
    bool overwritePrompt = true;  // save

    // The request in the platform's terms, as the caller computed it (the
    // Qt dialog follows the fields above; these are for callers and tests).
    std::int32_t ownerHandle = 0;  // the owner's window handle, 0 for none
    std::uint32_t flags = 0;       // open/save flags (read-only 0x1, ...)
    QString filterText;            // description NUL pattern NUL ... NUL NUL
    QString fileTitle;             // initial title
    int maxFile = 0;               // file-name buffer, characters with the NUL
    int maxFileTitle = 0;          // title buffer, characters with the NUL
    // Dialog notifications (message, notification code), when set: called with
    // 0x110 when the dialog is up, 0x4E with -602 selection, -603 folder and
    // -607 type changes, 0x4E with -606 before it closes on OK (a nonzero
    // answer keeps it open), and 0x82 when it is gone.
    std::function<int(std::int32_t hDlg, std::int32_t msg, std::int32_t code)> notify;
};

struct FileDialogResponse {
    bool accepted = false;
    QString fileName;       // the first chosen path
    QStringList fileNames;  // every chosen path (several with multiSelect)
    int filterIndex = 0;    // 1-based index of the filter in use
    bool readOnly = false;  // the read-only box

    std::uint32_t flags = 0;  // the flags as the dialog returns them
    int extendedError = 0;    // why the dialog failed (0: the user cancelled)
};

// ---------------------------------------------------------------- colour

using CustomColors = std::array<std::uint32_t, 16>;

struct ColorDialogRequest {
    QWidget* owner = nullptr;
    QString title;
    std::uint32_t color = 0;  // initial colour
    bool anyColor = true;     // false: solid colours only
    bool fullOpen = false;    // custom colour part shown at once
    bool preventFullOpen = false;
    CustomColors customColors{};  // the dialog's 16 custom colours
    std::int32_t ownerHandle = 0;
    std::uint32_t flags = 0;  // colour dialog flags (0x1 initial colour, 0x100 any colour, ...)
};

struct ColorDialogResponse {
    bool accepted = false;
    std::uint32_t color = 0;
    CustomColors customColors{};  // as the user left them (also when cancelled)
    int extendedError = 0;
};

// ---------------------------------------------------------------- font

struct FontChoice {
    QString name;
    double size = 8.25;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    int weight = 400;  // 100..900 (400 normal, 700 bold)
    int charset = 0;
};

struct FontDialogRequest {
    QWidget* owner = nullptr;
    QString title;
    FontChoice font;
    std::uint32_t color = 0;
    bool effects = true;  // underline, strikethrough (and colour) offered
    bool screenFonts = true;
    bool printerFonts = false;
    int minSize = 0;  // points; 0 and 0: no limit
    int maxSize = 0;
    bool forceFontExist = false;
    std::int32_t ownerHandle = 0;
    std::uint32_t flags = 0;     // font dialog flags (0x1 screen, 0x2 printer fonts, ...)
    std::int32_t printerDC = 0;  // printer device context, 0 for none
    int logFontHeight = 0;       // the font's height in screen pixels, negative
    int pointSizeTenths = 0;     // the size in tenths of a point
};

struct FontDialogResponse {
    bool accepted = false;
    FontChoice font;
    std::uint32_t color = 0;
    std::uint32_t flags = 0;  // as the dialog returns them
    int extendedError = 0;
};

// ---------------------------------------------------------------- print

enum class PrintRange : int { All = 0, Pages = 1, Selection = 2 };

struct PrintDialogRequest {
    QWidget* owner = nullptr;
    PrintRange range = PrintRange::All;
    int fromPage = 1;
    int toPage = -1;  // -1: open end
    int minPage = 1;
    int maxPage = 0xFFFF;
    int copies = 1;
    bool collate = false;
    bool printToFile = false;
    bool disablePageNumbers = false;
    bool disableSelection = false;
    bool showPrintToFile = false;
    bool disablePrintToFile = true;
    std::int32_t ownerHandle = 0;
    std::uint32_t flags = 0;  // print dialog flags (0x2 page numbers, 0x1 selection, ...)
};

struct PrintDialogResponse {
    bool accepted = false;
    QString printerName;
    PrintRange range = PrintRange::All;
    int fromPage = 0;
    int toPage = 0;
    int copies = 1;
    bool collate = false;
    bool printToFile = false;
    QString outputFile;
    int orientation = 1;   // 1 portrait, 2 landscape
    int paperSize = 9;     // the platform's paper numbers (1 Letter, 9 A4, ...)
    int printQuality = 0;  // dots per inch
    // As the dialog returns them: the range bits 0x2 pages and 0x1 selection
    // and 0x20 print to file follow the choice.
    std::uint32_t flags = 0;
    int extendedError = 0;
};

// ---------------------------------------------------------------- page setup

enum class MarginUnits { Inches, Millimetres };

struct Margins {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

struct PageSetupRequest {
    QWidget* owner = nullptr;
    MarginUnits units = MarginUnits::Inches;
    Margins margins;  // initial margins (in `units`)
    bool disableMargins = false;
    bool disableOrientation = false;
    bool disablePaper = false;
    bool disablePrinter = false;
    std::int32_t ownerHandle = 0;
    std::uint32_t flags = 0;  // page setup flags (0x4 inches, 0x8 millimetres, ...)
    bool useMargins = true;   // false: the dialog starts with its own margins
    Margins minMargins;       // requested smallest margins (in `units`)
    // The margins in the platform's whole units (thousandths of an inch or
    // hundredths of a millimetre).
    std::array<int, 4> marginRect{};     // left, top, right, bottom
    std::array<int, 4> minMarginRect{};  // left, top, right, bottom
};

struct PageSetupResponse {
    bool accepted = false;
    Margins margins;     // in the request's units
    Margins minMargins;  // the printer's smallest margins, same units
    int paperSize = 9;
    int orientation = 1;
    int printQuality = 0;
    int copies = 1;
    int extendedError = 0;
};

// ---------------------------------------------------------------- folder

struct FolderDialogRequest {
    QWidget* owner = nullptr;
    QString title;        // instruction shown with the folder tree
    QString startFolder;  // selected at first when it exists
};

struct FolderDialogResponse {
    bool accepted = false;
    QString path;  // empty when cancelled
};

// ---------------------------------------------------------------- the driver

class DialogDriver {
  public:
    virtual ~DialogDriver();

    virtual MessageBoxResult ShowMessageBox(const MessageBoxRequest& request) = 0;
    virtual FileDialogResponse ShowFileDialog(const FileDialogRequest& request) = 0;
    virtual ColorDialogResponse ShowColorDialog(const ColorDialogRequest& request) = 0;
    virtual FontDialogResponse ShowFontDialog(const FontDialogRequest& request) = 0;
    virtual PrintDialogResponse ShowPrintDialog(const PrintDialogRequest& request) = 0;
    virtual PageSetupResponse ShowPageSetupDialog(const PageSetupRequest& request) = 0;
    virtual FolderDialogResponse ShowFolderDialog(const FolderDialogRequest& request) = 0;
};

// The driver in use: a QtDialogDriver unless one was installed.
DialogDriver& Dialogs();
// Installs `driver` (not owned; null restores the Qt driver). Returns the
// driver installed before, or null when that was the Qt driver.
DialogDriver* SetDialogDriver(DialogDriver* driver);

// Installs a driver for one scope (tests).
class ScopedDialogDriver {
  public:
    explicit ScopedDialogDriver(DialogDriver& driver) : previous_(SetDialogDriver(&driver)) {}
    ~ScopedDialogDriver() { SetDialogDriver(previous_); }
    ScopedDialogDriver(const ScopedDialogDriver&) = delete;
    ScopedDialogDriver& operator=(const ScopedDialogDriver&) = delete;

  private:
    DialogDriver* previous_;
};

// Shows the real Qt dialogs (QMessageBox, QFileDialog, QColorDialog,
// QFontDialog, QPrintDialog, QPageSetupDialog).
class QtDialogDriver : public DialogDriver {
  public:
    MessageBoxResult ShowMessageBox(const MessageBoxRequest& request) override;
    FileDialogResponse ShowFileDialog(const FileDialogRequest& request) override;
    ColorDialogResponse ShowColorDialog(const ColorDialogRequest& request) override;
    FontDialogResponse ShowFontDialog(const FontDialogRequest& request) override;
    PrintDialogResponse ShowPrintDialog(const PrintDialogRequest& request) override;
    PageSetupResponse ShowPageSetupDialog(const PageSetupRequest& request) override;
    FolderDialogResponse ShowFolderDialog(const FolderDialogRequest& request) override;
};

// For tests: records every request and answers from queues. An empty queue
// answers as a cancelled dialog (message box: its escape answer).
class ScriptedDialogDriver : public DialogDriver {
  public:
    MessageBoxResult ShowMessageBox(const MessageBoxRequest& request) override;
    FileDialogResponse ShowFileDialog(const FileDialogRequest& request) override;
    ColorDialogResponse ShowColorDialog(const ColorDialogRequest& request) override;
    FontDialogResponse ShowFontDialog(const FontDialogRequest& request) override;
    PrintDialogResponse ShowPrintDialog(const PrintDialogRequest& request) override;
    PageSetupResponse ShowPageSetupDialog(const PageSetupRequest& request) override;
    FolderDialogResponse ShowFolderDialog(const FolderDialogRequest& request) override;

    // Answers, used in order.
    std::deque<MessageBoxResult> messageBoxAnswers;
    std::deque<FileDialogResponse> fileAnswers;
    std::deque<ColorDialogResponse> colorAnswers;
    std::deque<FontDialogResponse> fontAnswers;
    std::deque<PrintDialogResponse> printAnswers;
    std::deque<PageSetupResponse> pageSetupAnswers;
    std::deque<FolderDialogResponse> folderAnswers;

    // Requests, in the order they came.
    QList<MessageBoxRequest> messageBoxes;
    QList<FileDialogRequest> fileDialogs;
    QList<ColorDialogRequest> colorDialogs;
    QList<FontDialogRequest> fontDialogs;
    QList<PrintDialogRequest> printDialogs;
    QList<PageSetupRequest> pageSetups;
    QList<FolderDialogRequest> folderDialogs;
    // Every dialog kind shown, in order ("MessageBox", "FileDialog", "ColorDialog",
    // "FontDialog", "PrintDialog", "PageSetupDialog", "FolderDialog").
    QStringList log;
};

}  // namespace toolkit
