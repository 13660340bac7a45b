/*
 * Builds the main window from a property-bag form file, styles it from the stored theme, and turns
 * the create button and file drops into wallpaper jobs. The constructor creates and places the
 * controls first, because StartUp then reads the settings, derives the theme and applies it to
 * them. Both triggers go through MakeOne. MakeOne snapshots the fields into a request, runs the
 * job on a worker thread while a local event loop keeps the window live, and then previews the
 * written file. AskQuestion reports the whole run afterwards. Because that loop lets other events
 * in, working_ counts runs, and closing_, set on unload, stops a drop between files; the field
 * texts are written back to the settings on unload.
 */
#include "app/frmMain.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QPainter>
#include <QSet>
#include <QUrl>
#include <QWindow>
#include <thread>

#include "app/open_filter.h"
#include "app/window_feedback.h"
#include "controls/button/ctlButton.h"
#include "controls/field/ctlText.h"
#include "controls/frame/SkinForm.h"
#include "imaging/qt/modGDIPlusResize.h"
#include "imaging/qt/qt_image_io.h"
#include "job/job_texts.h"
#include "job/path_functions.h"
#include "job/wallpaper_job.h"
#include "services/GCommonDialog.h"
#include "services/dialog_owner.h"
#include "services/modRegistry.h"
#include "toolkit/application.h"
#include "toolkit/extender.h"
#include "toolkit/picture_box.h"
#include "toolkit/shell.h"

using toolkit::Application;
using toolkit::PropertyBag;

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kPicturesFolder = 39;  // the user's pictures folder

// The size field's drop-down choices in the pipe-separated form that setComboBoxItems takes in
// StartUp.
const QString kSizeList = QStringLiteral(
    "75x75|128x96|128x128|128x160|176x176|176x220|220x176|240x320|320x240|320x480|480x272|"
    "480x640|640x480|800x600|1024x768|1280x800|1280x960|1280x1024|1680x900|1680x1050");

// Reads a control's own nested bag out of the form bag by the control's name.
PropertyBag BagOf(const PropertyBag& form, const QString& name) {
    return form.ReadProperty(name).value<PropertyBag>();
}

// Places a control where its bag says, in twips.
void Place(QWidget* control, const PropertyBag& bag) {
    // Missing keys read as 0, so a control absent from the form file is moved to the origin with
    // zero size.
    toolkit::Extender(control).Move(
        bag.Read<int>(QStringLiteral("Left"), 0), bag.Read<int>(QStringLiteral("Top"), 0),
        bag.Read<int>(QStringLiteral("Width"), 0), bag.Read<int>(QStringLiteral("Height"), 0));
}

// The placeholder laid over the preview's back colour: the artwork is
// transparent so that it suits every theme.
toolkit::Picture OnBackColor(const toolkit::Picture& placeholder, toolkit::Color back) {
    // With no placeholder in the form file, the preview gets an empty picture.
    if (placeholder.isNull())
        return {};
    // Kept as an icon in the form file: its mask is the artwork's transparency.
    const QImage art = placeholder.ToArgb32();
    // Every pixel of this opaque image starts as the back colour, and the artwork's alpha then
    // blends over it, so the transparent parts show the back colour.
    QImage image(art.size(), QImage::Format_RGB32);
    // toolkit::Color keeps red in the low byte, then green, then blue; for example, 0x0000FF gives
    // (255, 0, 0), pure red.
    image.fill(QColor(back & 0xFF, (back >> 8) & 0xFF, (back >> 16) & 0xFF));
    QPainter painter(&image);
    painter.drawImage(0, 0, art);
    // The painting is ended before the image is handed on, while the painter still refers to it.
    painter.end();
    return toolkit::Picture(image);
}

}  // namespace

frmMain::frmMain(WebPanelHooks web, const QString& formFile) : web_(std::move(web)) {
    setObjectName(QStringLiteral("frmMain"));
    // An unreadable or missing form file gives an empty bag, so every Read below falls back to its
    // default and the window still builds.
    const PropertyBag form = PropertyBag::Load(formFile).value_or(PropertyBag());
    // The controls must exist before StartUp, which styles them and fills the fields.
    BuildControls(form);
    StartUp();
}

frmMain::~frmMain() = default;

void frmMain::BuildControls(const PropertyBag& form) {
    setWidth(form.Read<int>(QStringLiteral("Width"), 9945));
    setHeight(form.Read<int>(QStringLiteral("Height"), 6750));
    // Fixes the window at the size just read; together with setSizable(false), the user cannot
    // resize it.
    setFixedSize(size());
    setMaxButton(form.Read<bool>(QStringLiteral("MaxButton"), false));
    setSizable(false);
    setOLEDropMode(form.Read<int>(QStringLiteral("OLEDropMode"), 1) != 0);
    const auto font = form.Read<toolkit::FontAttributes>(QStringLiteral("Font"), {});
    QWidget::setFont(font.ToQFont());
    // The form's font is handed to each skinned control as its ambient font.
    toolkit::AmbientProperties ambient;
    ambient.Font = font;

    // Created in the form file's stacking order: the frame first (it goes to
    // the back at the end of the start-up anyway).
    const PropertyBag frameBag = BagOf(form, QStringLiteral("SkinForm1"));
    SkinForm1 = new frame::SkinForm(this);
    SkinForm1->setObjectName(QStringLiteral("SkinForm1"));
    AddControl(SkinForm1);
    SkinForm1->setAmbient(ambient);
    Place(SkinForm1, frameBag);
    SkinForm1->Load(frameBag);
    // The frame's Align comes from its bag, and is 1 when absent.
    toolkit::Extender(SkinForm1).setAlign(frameBag.Read<int>(QStringLiteral("Align"), 1));

    const PropertyBag previewBag = BagOf(form, QStringLiteral("Picture2"));
    Picture2 = new toolkit::PictureBox(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setBorderStyle(previewBag.Read<int>(QStringLiteral("BorderStyle"), 0));
    Place(Picture2, previewBag);
    Picture2->setOLEDropMode(previewBag.Read<int>(QStringLiteral("OLEDropMode"), 1) != 0);
    // Kept but not shown yet: StartUp lays it over the theme's light colour once that colour is
    // known.
    placeholder_ = previewBag.Read<toolkit::Picture>(QStringLiteral("Picture"), toolkit::Picture());

    // Captures form and ambient by reference; it is only called inside this function, so both
    // outlive every call.
    auto makeField = [&](const char* name) {
        const PropertyBag bag = BagOf(form, QString::fromLatin1(name));
        auto* f = new field::ctlText(this);
        f->setObjectName(QString::fromLatin1(name));
        AddControl(f);
        f->setAmbient(ambient);
        Place(f, bag);
        f->Load(bag);
        return f;
    };
    // Fields and buttons are created in the form file's stacking order, not in numeric order.
    ctlText2 = makeField("ctlText2");
    ctlText1 = makeField("ctlText1");
    ctlText3 = makeField("ctlText3");

    auto makeButton = [&](const char* name) {
        const PropertyBag bag = BagOf(form, QString::fromLatin1(name));
        auto* b = new button::ctlButton(this);
        b->setObjectName(QString::fromLatin1(name));
        AddControl(b);
        b->setAmbient(ambient);
        Place(b, bag);
        b->Load(bag);
        return b;
    };
    ctlButton2 = makeButton("ctlButton2");
    ctlButton3 = makeButton("ctlButton3");
    ctlButton1 = makeButton("ctlButton1");

    // Only ctlButton1 starts a wallpaper; ctlButton2 and ctlButton3 share the homepage action.
    connect(ctlButton1, &button::ctlButton::Click, this, &frmMain::CreateButtonTrigger);
    auto homepage = [this] {
        // A hook left empty makes the button do nothing.
        if (web_.openHomepage)
            web_.openHomepage();
    };
    connect(ctlButton2, &button::ctlButton::Click, this, homepage);
    connect(ctlButton3, &button::ctlButton::Click, this, homepage);
    // Changing the format re-evaluates whether the quality field applies.
    connect(ctlText1, &field::ctlText::ValueChange, this, &frmMain::FormatChanged);
    // A drop on the window is handled exactly like a drop on the preview.
    connect(this, &toolkit::Form::OLEDragDrop, this,
            [this](const toolkit::DroppedData& data, QPoint) { DropTrigger(data); });
    connect(Picture2, &toolkit::PictureBox::OLEDragDrop, this,
            [this](const toolkit::DroppedData& data, QPoint) { DropTrigger(data); });
}

void frmMain::StartUp() {
    // 1. The output folder.
    saveFolder_ = EnsureBackslash(GetProgarmPath(nullptr, QString::number(kPicturesFolder)));
    // 2., 3. The settings base and the version.
    RegSettingBase = modRegistry::RegSettingBase();
    std::int32_t root = modRegistry::HKEY_CURRENT_USER;
    // The version goes under the Settings subkey, while the choices and theme below are read from
    // the base key itself.
    modRegistry::RegWriteString(
        root, RegSettingBase + QStringLiteral("\\Settings"), QStringLiteral("Version"),
        modRegistry::VersionText(Application::Major(), Application::Minor()));
    // Reads a value under the current user's base key, with a fallback given per value.
    auto read = [this](const char* name, const QString& fallback) {
        return modRegistry::RegReadString(modRegistry::HKEY_CURRENT_USER, RegSettingBase,
                                          QString::fromLatin1(name), fallback);
    };
    // 4.-9. The theme and its palette.
    const QString styleText = read("DefaultThemeStyle", kDefaultThemeStyleText);
    const QString colorText = read("DefaultThemeColor", kDefaultThemeColorText);
    // The theme is derived once here, and every colour applied below comes from it.
    theme_ = ThemeFromSettings(styleText, colorText);
    // 10. The web panel, when there is a connection.
    if (web_.checkInternet && web_.startWebPanel && web_.checkInternet())
        web_.startWebPanel(*this);
    // 11. Window and preview colours, the placeholder, the preview's frame.
    QPalette palette = this->palette();
    const toolkit::Color light = theme_.lightColor;
    // Uses the same byte order as OnBackColor, with red in the low byte.
    palette.setColor(QPalette::Window,
                     QColor(light & 0xFF, (light >> 8) & 0xFF, (light >> 16) & 0xFF));
    setPalette(palette);
    // Without auto-fill, the palette's Window colour would not be painted behind the controls.
    setAutoFillBackground(true);
    Picture2->setBackColor(theme_.lightColor);
    // The placeholder is composed over the same light colour the preview uses as its back colour.
    Picture2->setPicture(OnBackColor(placeholder_, theme_.lightColor));
    // The outline is drawn at scale width and height minus one, so it sits on the last visible row
    // and column.
    Picture2->DrawOutline(0, 0, Picture2->ScaleWidth() - 1, Picture2->ScaleHeight() - 1,
                          theme_.borderColor);
    // 12. The buttons.
    for (button::ctlButton* b : {ctlButton1, ctlButton2, ctlButton3}) {
        b->setstyle(theme_.style);
        b->setForeColor(theme_.foreColor);
        b->setBackColor(theme_.color);
        // Every button except ctlButton3 shows the corner.
        b->setShowCorner(b != ctlButton3);
    }
    // 13. The fields.
    struct FieldSetup {
        field::ctlText* field;
        const char* key;
        QString fallback, title, items;
    };
    // Each entry holds a settings key, the text used when nothing is stored, a title and the
    // drop-down items; for example, with no stored ImageSize the size field shows 240x320.
    const FieldSetup fields[] = {
        {ctlText1, "ImageFormat", QStringLiteral("jpg"), QStringLiteral("保存格式"),
         QStringLiteral("bmp|jpg|png")},
        {ctlText2, "ImageSize", QStringLiteral("240x320"), QStringLiteral("图片尺寸"), kSizeList},
        {ctlText3, "ImageQuality", QStringLiteral("100"), QStringLiteral("JPEG质量"),
         QStringLiteral("50|55|60|65|70|75|80|85|90|95|100")},
    };
    for (const FieldSetup& s : fields) {
        s.field->setstyle(theme_.style);
        s.field->setModeStyle(1);
        s.field->setForeColor(theme_.foreColor);
        s.field->setBackColor(theme_.color);
        s.field->setProgressColor(theme_.progressColor);
        s.field->setShowBorder(true);
        s.field->setShowDropDownSymbol(6);
        s.field->setAlignment(2);
        s.field->setText(read(s.key, s.fallback));
        s.field->settitletext(s.title);
        s.field->setComboBoxItems(s.items);
    }
    // 14. Quality only for JPEG.
    FormatChanged();
    // 15. The web panel above everything.
    if (WebBrowser1)
        WebBrowser1->raise();
    // 16. The title bar, then to the back.
    SkinForm1->setCaption(QStringLiteral("Tavix 手机墙纸快速切割 %1.%2")
                              .arg(Application::Major())
                              .arg(Application::Minor()));
    SkinForm1->setBorderStyle(0);
    SkinForm1->setMinButton(true);
    SkinForm1->setstyle(2);
    SkinForm1->setForeColor(theme_.foreColor);
    SkinForm1->setBackColor(theme_.color);
    // Sent to the back so the fields, buttons and preview stay above the frame it paints.
    SkinForm1->lower();
    // The window's own caption copies the frame's, so the window system shows the same title.
    setCaption(SkinForm1->Caption());
}

void frmMain::showEvent(QShowEvent* event) {
    toolkit::Form::showEvent(event);
    // The frame's first paint, made before the window system has exposed the
    // window, can leave parts of the side and bottom edges unpainted on a
    // real display: repaint the frame once the window is first exposed.
    if (windowHandle() && !exposeWatched_) {
        // The flag makes the filter install at most once, even when the window is shown again.
        exposeWatched_ = true;
        windowHandle()->installEventFilter(this);
    }
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose &&
        windowHandle()->isExposed()) {
        // The filter is removed on the first exposure, so the frame is repainted only once.
        windowHandle()->removeEventFilter(this);
        // Queued so that the refresh runs after the expose event itself has been handled.
        QMetaObject::invokeMethod(
            this, [this] { SkinForm1->Refresh(); }, Qt::QueuedConnection);
    }
    // The event still goes on to the base class; this filter only watches.
    return toolkit::Form::eventFilter(watched, event);
}

void frmMain::FormatChanged() {
    // Case-sensitive: the quality is read only for exactly "jpg".
    ctlText3->setEnabled(ctlText1->Text() == QStringLiteral("jpg"));
}

void frmMain::OnUnload(bool& cancel) {
    // The close is never cancelled here.
    Q_UNUSED(cancel);
    // A drop in progress stops after its current file.
    closing_ = true;
    // The field texts are saved on every close, including one during a drop.
    StoreChoices();
}

void frmMain::StoreChoices() {
    // Written to the base key, where StartUp reads them back into the fields on the next start.
    std::int32_t root = modRegistry::HKEY_CURRENT_USER;
    modRegistry::RegWriteString(root, RegSettingBase, QStringLiteral("ImageFormat"),
                                ctlText1->Text());
    modRegistry::RegWriteString(root, RegSettingBase, QStringLiteral("ImageSize"),
                                ctlText2->Text());
    modRegistry::RegWriteString(root, RegSettingBase, QStringLiteral("ImageQuality"),
                                ctlText3->Text());
}

// saveFolder_ is fixed at start-up, so every file of a run goes to the same folder.
WallpaperRequest frmMain::RequestFor(const QString& sourcePath) const {
    // The options as the fields hold them when this file starts.
    return WallpaperRequest{sourcePath, ctlText1->Text(), ctlText2->Text(), ctlText3->Text(),
                            saveFolder_};
}

void frmMain::ResetPreview() {
    // Clears the previous wallpaper so the preview stays blank while the next one is made; Refresh
    // then paints that at once.
    Picture2->setPicture(toolkit::Picture());
    Picture2->Cls();
    Picture2->DrawOutline(0, 0, Picture2->ScaleWidth() - 1, Picture2->ScaleHeight() - 1,
                          theme_.borderColor);
    Picture2->Refresh();
}

WallpaperResult frmMain::MakeOne(const QString& sourcePath) {
    // The request is taken before the loop starts, so field edits made during the job do not
    // change it.
    const WallpaperRequest request = RequestFor(sourcePath);
    ResetPreview();
    // Created on this thread and passed into the job, which reports through it.
    WindowFeedback feedback(this);
    WallpaperResult result;
    QEventLoop wait;
    // The window keeps painting and handling input while the job runs; the
    // job touches no widget (its feedback comes back to this thread).
    std::thread worker([&] {
        // result, request and feedback are captured by reference; the join below keeps them alive
        // until the worker is done.
        result = CreateWallpaper(request, feedback, &imaging::QtImageIo());
        // Queued to the loop's thread: if the job ends before exec starts, the quit waits in the
        // queue and still ends the loop, so it cannot hang.
        QMetaObject::invokeMethod(&wait, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // Handles events, including new clicks and drops, until the worker posts quit.
    wait.exec();
    // Joined after the loop, so result is complete before the preview reads it.
    worker.join();
    ShowPreview(result);
    return result;
}

void frmMain::ShowPreview(const WallpaperResult& result) {
    const int width = Picture2->ScaleWidth();
    const int height = Picture2->ScaleHeight();
    // Only a file this run wrote: a failed save must not show the file an
    // earlier run left under the same name.
    if (result.written) {
        std::int32_t w = width, h = height;
        // Loads the written file resized to the preview's scale size, using the preview's back
        // colour.
        const toolkit::Picture picture = modGDIPlusResize::LoadResizedPicture(
            result.outputPath, w, h, Picture2->BackColor(), -1, -1, 100);
        Picture2->setPicture(picture);
    }
    // Drawn after the picture so the frame lies on top of it; it is also drawn when nothing was
    // written, over the blank preview that ResetPreview left.
    Picture2->DrawOutline(0, 0, width - 1, height - 1, theme_.borderColor);
    Picture2->Refresh();
}

void frmMain::CreateButtonTrigger() {
    // Made on first use and kept, so later opens reuse the same dialog object.
    if (!commonDialog_)
        commonDialog_ = std::make_unique<GCommonDialog>();
    QString fileName, fileTitle, filter = kOpenPictureFilter;
    VbBoolean readOnly = kVbFalse;
    // Filter index 1 is the only entry in kOpenPictureFilter.
    std::int32_t filterIndex = 1, flags = 0;
    const VbBoolean chosen = commonDialog_->VBGetOpenFileName(
        fileName, fileTitle, kVbTrue, kVbFalse, readOnly, kVbFalse, filter, filterIndex, QString(),
        QStringLiteral("打开文件"), QStringLiteral("jpg"), dialog_owner::WindowHandle(this), flags);
    // A cancelled dialog returns before working_ changes, and nothing is asked.
    if (!chosen)
        return;
    // A count, not a flag: MakeOne's event loop lets a drop or another create start inside this
    // one, and IsWorking stays true until the outermost run finishes.
    ++working_;
    RunOutcome outcome;
    const WallpaperResult result = MakeOne(fileName);
    // With one file, the outcome is either made == 1 or failed holding just the chosen path.
    if (result.written)
        ++outcome.made;
    else
        outcome.failed << fileName;
    --working_;
    AskQuestion(outcome);
}

void frmMain::DropTrigger(const toolkit::DroppedData& data) {
    // Only file lists are handled; anything else dropped is ignored without a question.
    if (!data.GetFormat(toolkit::DroppedData::kFileListFormat))
        return;
    const QStringList paths = data.Files();
    ++working_;
    RunOutcome outcome;
    QSet<QString> madeHere;  // output files this drop wrote
    // Progress is shown only for several files: with 3 paths, the size field's bar gets max 3,
    // steps through 1, 2 and 3, and then returns to 0.
    const bool showProgress = paths.size() > 1;
    if (showProgress) {
        ctlText2->setMax(static_cast<int>(paths.size()));
        ctlText2->setValue(0);
    }
    // closing_ is checked before each file, so a close stops the drop after its current file.
    for (qsizetype i = 0; i < paths.size() && !closing_; ++i) {
        const QString& path = paths[i];
        // Folders, paths ending in a separator and missing files are skipped.
        const QFileInfo info(path);
        // Skipped entries count as neither made nor failed; for example, a single dropped folder
        // gives an outcome with nothing made and nothing failed.
        if (!path.endsWith(QDir::separator()) && !path.endsWith(u'/') && info.isFile()) {
            const WallpaperRequest request = RequestFor(path);
            // Normalised with ComparablePath so that two spellings of one output path match in the
            // set.
            const QString output = ComparablePath(
                OutputPathFor(path, request.outputFolder, request.sizeText, request.formatText));
            // Two dropped files with one output name: the later one would
            // replace what this drop just made.
            if (madeHere.contains(output)) {
                // The duplicate is not made, so the first file's output survives, and the
                // duplicate is reported as failed.
                outcome.failed << path;
            } else if (MakeOne(path).written) {
                ++outcome.made;
                // Only outputs that were actually written are remembered.
                madeHere.insert(output);
            } else {
                outcome.failed << path;
            }
        }
        if (showProgress)
            ctlText2->setValue(static_cast<int>(i + 1));
        // Lets painting and input through between files, even when only one file was dropped.
        Application::DoEvents();
    }
    if (showProgress)
        ctlText2->setValue(0);
    --working_;
    // After a close, no question is asked.
    if (!closing_)
        AskQuestion(outcome);
}

void frmMain::AskQuestion(const RunOutcome& done) {
    // Copied because folderHasFiles is filled in here rather than by the triggers.
    RunOutcome outcome = done;
    const QDir folder(saveFolder_);
    // True when the folder exists and holds any entry other than . and ..; QuestionFor uses it to
    // decide whether a run that made nothing still offers to open the folder.
    outcome.folderHasFiles =
        folder.exists() && !folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty();
    const WallpaperQuestion q = QuestionFor(outcome, saveFolder_);
    toolkit::MessageBoxRequest request;
    request.owner = this;
    request.text = q.text;
    request.title = Application::Title();
    request.buttons = q.buttons;
    request.icon = q.icon;
    request.defaultButton = q.defaultButton;
    // The folder opens only on OK, and only when the question offered it.
    if (Application::MsgBox(request) == toolkit::MessageBoxResult::Ok && q.offersFolder)
        toolkit::DefaultShell().OpenFolder(saveFolder_);
}
