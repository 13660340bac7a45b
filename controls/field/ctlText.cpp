/*
 * Implements a self-drawn field that paints its own surface (title, value, optional progress,
 * border and drop-down symbol) and, when clicked, opens the editor its ModeStyle selects: a child
 * line edit for text, a drop-down list, or a colour, file, folder or font dialog whose result
 * becomes the text. Properties live in members and are persisted by the OnReadProperties and
 * OnWriteProperties pair. Each setter stores the value, raises PropertyChanged through Notify and
 * repaints through Redraw, which ends in OnRedraw building a FieldLook snapshot with CurrentLook
 * and handing it to PaintField. The edit box mirrors text_ through SetEditBoxText, whose
 * syncingEditBox_ flag keeps changes made by the field from counting as the user's. An event
 * filter on the edit box turns its keys, focus and mouse input into the field's events.
 */
#include "controls/field/ctlText.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <utility>

#include "controls/field/field_accessible.h"
#include "controls/field/field_lists.h"
#include "controls/field/field_values.h"
#include "services/modBrowseDirectorys.h"
#include "services/modCommon.h"
#include "toolkit/background_source.h"
#include "toolkit/drop_down_list.h"
#include "toolkit/form.h"
#include "toolkit/region.h"
#include "toolkit/round_half_even.h"
#include "toolkit/screen.h"
#include "toolkit/virtual_keys.h"

namespace field {

using toolkit::Color;
using toolkit::PropertyBag;

namespace {

// A newly placed field: 5370 x 480 twips.
constexpr int kNewWidthTwips = 5370;
constexpr int kNewHeightTwips = 480;
// The edit box's colours for an enabled and a disabled field.
constexpr Color kEditBackEnabled = 0xFFFFFF;
constexpr Color kEditBackDisabled = 0xE4EBEB;
constexpr Color kEditForeDisabled = 0x92A1A1;
// The outline colours that setEnabled frames the field with through DrawFocusOutline.
constexpr Color kOutlineEnabled = 0xB99D7F;
constexpr Color kOutlineDisabled = 0x80A7BF;
// Every byte of the custom colours on the first pick: RGB(254, 254, 254).
constexpr std::uint32_t kFreshCustomColor = 0xFEFEFEFEu;
// The colour and font requests' flags.
constexpr std::uint32_t kColorFlags = 0x103;  // RGB init, full open, any colour
constexpr std::uint32_t kFontFlags =
    0x12143;  // screen + printer fonts, init, effects, limit, exist
constexpr std::uint32_t kOpenFileFlags = 0x80000;  // the explorer look only
// Buffer sizes for the open-file request; a chosen name is cut to kFileBuffer - 1 characters in
// PickFileByClick.
constexpr int kFileBuffer = 4096;
constexpr int kFileTitleBuffer = 1024;
// Pixels per inch for PickFont's point-to-pixel height.
constexpr int kScreenDpi = 96;  // 15 twips per pixel

// System colour values are resolved first by TranslateColor; the low byte is then red, the next
// green and the third blue, so a translated 0x123456 gives red 0x56, green 0x34, blue 0x12.
QColor ToQColor(Color c) {
    const Color real = toolkit::TranslateColor(c);
    return QColor(real & 0xFF, (real >> 8) & 0xFF, (real >> 16) & 0xFF);
}

// The stored Alignment number: 1 is right, 2 is centre, anything else (0 included) is left; every
// case is centred vertically.
Qt::Alignment QtAlignment(int alignment) {
    if (alignment == 1)
        return Qt::AlignRight | Qt::AlignVCenter;
    if (alignment == 2)
        return Qt::AlignHCenter | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// FileFilter "desc|pattern|desc|pattern" as the dialog's filter list.
QList<toolkit::FileFilter> FiltersOf(const QString& filter) {
    QList<toolkit::FileFilter> filters;
    const QStringList pieces = filter.split(QLatin1Char('|'));
    // Pieces are taken two at a time and an odd trailing piece is dropped, so "Text|*.txt|All"
    // yields one filter; an empty string splits into one piece and yields none.
    for (qsizetype i = 0; i + 1 < pieces.size(); i += 2)
        filters.append({pieces[i], pieces[i + 1]});
    return filters;
}

// Reads `key` into `target` when the store holds a readable value.
template <typename T>
void ReadInto(const PropertyBag& bag, const char* key, const T& defaultValue, T& target) {
    // The default travels with the request; when the returned variant is invalid, target keeps
    // what it held before, which lets a caller pre-load it, as the font read does.
    const QVariant value =
        bag.ReadProperty(QString::fromLatin1(key), QVariant::fromValue(defaultValue));
    if (value.isValid())
        target = value.value<T>();
}

}  // namespace

// Builds both children before any property exists, then wires the list's choice and closing and
// the application's focus changes so text_ and the outline stay current.
ctlText::ctlText(QWidget* parent) : toolkit::UserControl(parent) {
    InstallFieldAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    editBox_ = AddTextBox(QStringLiteral("MyTxt"));
    // Mouse tracking makes the editor deliver moves with no button held, so MouseMove is raised
    // for those too.
    editBox_->setMouseTracking(true);
    editBox_->installEventFilter(this);
    list_ = AddDropDownList(QStringLiteral("cmbCombo"));
    // The font object belongs to the field; its FontChanged runs mFont_FontChanged, which is why
    // loads below block its signals.
    font_ = new toolkit::StdFont(this);
    connect(font_, &toolkit::StdFont::FontChanged, this, &ctlText::mFont_FontChanged);
    connect(editBox_, &QLineEdit::textChanged, this, &ctlText::OnEditBoxTextChanged);
    connect(list_, &toolkit::DropDownList::Click, this, &ctlText::OnListChoice);
    // The list closing stands for the list losing the focus: its text
    // becomes the value, without an event.
    connect(list_, &toolkit::DropDownList::DropDownClosed, this, [this] {
        text_ = list_->currentText();
        Redraw();
    });
    // The drop-down closes when the program loses the focus to another one.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState st) {
        if (st != Qt::ApplicationActive)
            list_->ShowDropDown(false);
    });
    // Focus leaving the field and its children for a widget outside them puts the normal border
    // colour back; moving between the field and its own editor does not count.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (IsSited() && IsOwnWidget(old) && !IsOwnWidget(now))
            DrawFocusOutline(borderColor_);
    });
}

ctlText::~ctlText() {
    Unload();
    // The children go after this class is gone: their focus changes on the
    // way out must not reach it.
    disconnect(qApp, nullptr, this, nullptr);
}

// The font attributes a newly placed field starts with, applied in OnInitProperties.
toolkit::FontAttributes ctlText::DesignFont() {
    toolkit::FontAttributes font;
    font.Name = QStringLiteral("Trebuchet MS");
    font.Size = 8.25;
    return font;
}

// --------------------------------------------------------------- life cycle

void ctlText::OnInitProperties() {
    resize(toolkit::TwipsToPixels(kNewWidthTwips), toolkit::TwipsToPixels(kNewHeightTwips));
    {
        // Blocked so loading the design font does not run mFont_FontChanged, which would Notify
        // and redraw while the properties are still being set up; the children get the font
        // explicitly just after.
        const QSignalBlocker quiet(font_);
        font_->setAttributes(DesignFont());
    }
    SetEditBoxText(text_);
    ApplyFontToChildren();
    // Plain stores: none of the setters' side effects.
    transparent_ = 0;
    style_ = 0;
    min_ = 0;
    max_ = 100;
    value_ = 0;
    backColor_ = 0xFFFFFF;
    progressColor_ = 0;
    // The same default border colour that OnReadProperties and OnWriteProperties use.
    borderColor_ = 0xBA9EA0;
    showBorder_ = true;
    enabled_ = true;
    refresh_ = true;
    titleWidth_ = 64;
    modeStyle_ = 0;
    editable_ = true;
    fileFilter_ = AllFilesFilter();
    fileClear_ = false;
    showCorner_ = false;
    statusBarResize_ = false;
}

// The order matters: the font is read into a copy of the current attributes, the selection is
// applied only after the text, and Enabled, Locked, ForeColor and Text reach the edit box only
// after all four are read.
void ctlText::OnReadProperties(const PropertyBag& bag) {
    ReadInto(bag, "Alignment", 0, alignment_);
    editBox_->setAlignment(QtAlignment(alignment_));
    // The first of the two "BackColor" reads: the edit box's background.
    ReadInto(bag, "BackColor", toolkit::kSysWindow, editBackColor_);
    // Starting from the current attributes, an invalid read leaves the font as it was.
    toolkit::FontAttributes font = font_->Attributes();
    ReadInto(bag, "Font", Ambient().Font, font);
    {
        const QSignalBlocker quiet(font_);
        font_->setAttributes(font);
    }
    ApplyFontToChildren();
    ReadInto(bag, "Enabled", true, enabled_);
    ReadInto(bag, "ForeColor", toolkit::kSysWindowText, foreColor_);
    // "Locked" is always written; a missing key reads as False.
    const QVariant locked = bag.ReadProperty(QStringLiteral("Locked"));
    locked_ = locked.isValid() && locked.toBool();
    ReadInto(bag, "MaxLength", 0, maxLength_);
    // Zero or negative means no limit, given to the edit box as 32767.
    editBox_->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
    ReadInto(bag, "PasswordChar", QString(), passwordChar_);
    // Only emptiness matters here: any non-empty PasswordChar switches the editor to password
    // echo, and its first character masks the tooltip in PrepareEditBox.
    editBox_->setEchoMode(passwordChar_.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
    // Selection keys go into locals and are applied after the text is set, because SetEditBoxText
    // puts the caret back to the start.
    int selStart = 0, selLength = 0;
    QString selText;
    ReadInto(bag, "SelStart", 0, selStart);
    ReadInto(bag, "SelText", QString(), selText);
    ReadInto(bag, "SelLength", 0, selLength);
    QString toolTip;
    ReadInto(bag, "ToolTipText", QString(), toolTip);
    editBox_->setToolTip(toolTip);
    ReadInto(bag, "Text", QString(), text_);
    ReadInto(bag, "FileFilter", AllFilesFilter(), fileFilter_);
    ReadInto(bag, "TitleText", QString(), titleText_);
    ReadInto(bag, "BorderColor", Color(0xBA9EA0), borderColor_);
    ReadInto(bag, "BorderColorOver", Color(0x7C635A), borderColorFocus_);
    ReadInto(bag, "Transparent", 0, transparent_);
    // A stored value outside a byte is pulled into 0..255 here, whereas setTransparent refuses
    // such a value.
    transparent_ = std::clamp(transparent_, 0, 255);
    // The edit box takes Enabled, Locked, ForeColor and Text.
    QWidget::setEnabled(enabled_);
    editBox_->setReadOnly(locked_);
    editForeColor_ = foreColor_;
    ApplyEditBoxColors();
    SetEditBoxText(text_);
    // Applied only when a selection key held something; otherwise the caret stays at 0.
    if (!selText.isEmpty() || selStart > 0 || selLength > 0)
        editBox_->setSelection(selStart, selLength);
    ReadInto(bag, "Style", 0, style_);
    // The second "BackColor" read: the field's own.
    ReadInto(bag, "BackColor", Color(0xFFFFFF), backColor_);
    ReadInto(bag, "ProgressColor", Color(0), progressColor_);
    // Max, Min and Value are read as stored and are not clamped against one another here, unlike
    // setMax, setMin and setValue.
    ReadInto(bag, "Max", 100, max_);
    ReadInto(bag, "Min", 0, min_);
    ReadInto(bag, "Value", 0, value_);
    // A store edited by hand could hold Max 0: the progress fraction divides by it.
    if (max_ < 1)
        max_ = 1;
    ReadInto(bag, "ShowBorder", true, showBorder_);
    ReadInto(bag, "DropDownSymbol", 0, dropDownSymbol_);
    ReadInto(bag, "ComboBoxItems", QString(), comboBoxItems_);
    ReadInto(bag, "Refresh", true, refresh_);
    ReadInto(bag, "TitleWidth", 64, titleWidth_);
    ReadInto(bag, "ModeStyle", 0, modeStyle_);
    ReadInto(bag, "Editable", true, editable_);
    ReadInto(bag, "FileClear", false, fileClear_);
    ReadInto(bag, "ShowCorner", false, showCorner_);
    ReadInto(bag, "StatusBarResize", false, statusBarResize_);
}

// Writes the same keys OnReadProperties reads with the same defaults, so a property saved at its
// default reads back unchanged.
void ctlText::OnWriteProperties(PropertyBag& bag) {
    bag.WriteProperty("Alignment", alignment_, 0);
    // Two writes share the key "BackColor": the store keeps one value per
    // key, so the field's own BackColor (written second) is what both reads
    // see on the next load.
    bag.WriteProperty("BackColor", editBackColor_, toolkit::kSysWindow);
    bag.WriteProperty("Enabled", enabled_, true);
    bag.WriteProperty("Font", QVariant::fromValue(font_->Attributes()),
                      QVariant::fromValue(Ambient().Font));
    // The field's own copy: the edit box's colour is the disabled grey while
    // the field is disabled, and saving that would lose the real colour.
    bag.WriteProperty("ForeColor", foreColor_, toolkit::kSysWindowText);
    bag.WriteProperty("Locked", locked_);
    bag.WriteProperty("MaxLength", maxLength_, 0);
    bag.WriteProperty("PasswordChar", passwordChar_, QString());
    // The selection is taken live from the edit box, not from members, so it is whatever the
    // editor holds when saved.
    bag.WriteProperty("SelStart", SelStart(), 0);
    bag.WriteProperty("SelText", SelText(), QString());
    bag.WriteProperty("SelLength", SelLength(), 0);
    bag.WriteProperty("Text", text_, QString());
    bag.WriteProperty("FileFilter", fileFilter_, AllFilesFilter());
    bag.WriteProperty("TitleText", titleText_, QString());
    bag.WriteProperty("ToolTipText", ToolTipText(), QString());
    bag.WriteProperty("BorderColor", borderColor_, Color(0xBA9EA0));
    bag.WriteProperty("BorderColorOver", borderColorFocus_, Color(0x7C635A));
    bag.WriteProperty("Transparent", transparent_, 0);
    bag.WriteProperty("Style", style_, 0);
    bag.WriteProperty("BackColor", backColor_, Color(0xFFFFFF));
    bag.WriteProperty("ProgressColor", progressColor_, Color(0));
    bag.WriteProperty("Max", max_, 100);
    bag.WriteProperty("Min", min_, 0);
    bag.WriteProperty("Value", value_, 0);
    bag.WriteProperty("ShowBorder", showBorder_, true);
    bag.WriteProperty("DropDownSymbol", dropDownSymbol_, 0);
    bag.WriteProperty("ComboBoxItems", comboBoxItems_, QString());
    bag.WriteProperty("Refresh", refresh_, true);
    bag.WriteProperty("TitleWidth", titleWidth_, 64);
    bag.WriteProperty("ModeStyle", modeStyle_, 0);
    bag.WriteProperty("Editable", editable_, true);
    bag.WriteProperty("FileClear", fileClear_, false);
    bag.WriteProperty("ShowCorner", showCorner_, false);
    bag.WriteProperty("StatusBarResize", statusBarResize_, false);
}

void ctlText::OnResize() {
    // The grip is recomputed from the new size before painting, so the OverGrip test in
    // OnMouseMove uses the current corner.
    grip_ = GripOf(width(), height());
    Redraw();
    Q_EMIT Resize();
}

void ctlText::OnShow() {
    Redraw();
}

void ctlText::OnTerminate() {
    // Closes any open editor and drop-down when the control is terminated.
    editBox_->hide();
    list_->ShowDropDown(false);
}

// --------------------------------------------------------------- properties

void ctlText::setText(const QString& value) {
    // Stored first so AnnounceValue and the repaint read the new text; no ValueChange is raised
    // here, the callers that come from a user's choice emit it themselves.
    text_ = value;
    AnnounceValue();
    // An open editor shows the new value (without counting as the user's change).
    if (editBox_->isVisible())
        SetEditBoxText(value);
    Notify("Text");
    Redraw();
}

void ctlText::setComboBoxItems(const QString& value) {
    // FillList leaves the list as it is when ListItemsFor gives no items.
    comboBoxItems_ = value;
    FillList();
    Notify("ComboBoxItems");
    Redraw();
}

void ctlText::setModeStyle(int value) {
    // The list mode refills the list, the colour mode sets the value to the text FFFFFF, the font
    // mode describes the current font; other modes keep text_, and no Notify is raised.
    modeStyle_ = value;
    if (value == ModeList)
        FillList();
    else if (value == ModeColor)
        text_ = QStringLiteral("FFFFFF");
    else if (value == ModeFont)
        text_ = FontDescription(RecordOf(font_->Attributes()));
    Redraw();
}

void ctlText::settitletext(const QString& value) {
    titleText_ = value;
    Notify("TitleText");
    Redraw();
}

void ctlText::setTitleWidth(int value) {
    titleWidth_ = value;
    Notify("TitleWidth");
    Redraw();
}

void ctlText::setShowDropDownSymbol(int value) {
    dropDownSymbol_ = value;
    Notify("DropDownSymbol");
    Redraw();
}

int ctlText::ListIndex() const {
    // Computed from the items string and text_, not from the list widget.
    return ListIndexOf(comboBoxItems_, dropDownSymbol_, text_);
}

void ctlText::setListIndex(int index) {
    // Does nothing without items, with DropDownSymbol 0 or while the list is empty.
    if (comboBoxItems_.isEmpty() || dropDownSymbol_ == 0 || list_->count() == 0)
        return;
    // A position outside the list fails and is skipped: the value stays.
    if (index < 0 || index >= list_->count())
        return;
    // Sets text_ directly: no Notify, accessibility event or ValueChange, unlike setText.
    text_ = list_->itemText(index);
    Redraw();
}

QString ctlText::ListCount() const {
    return ListCountOf(comboBoxItems_, dropDownSymbol_);
}

void ctlText::setEditable(bool value) {
    editable_ = value;
    Notify("Editable");
    Redraw();
}

void ctlText::setEnabled(bool value) {
    // The member and the widget change together; the edit box colours are then set to fixed
    // values, so an edit back colour read from the store is replaced on any Enabled change.
    enabled_ = value;
    QWidget::setEnabled(value);
    // Enabled: white with the fore colour; disabled: the greyed pair.
    editBackColor_ = value ? kEditBackEnabled : kEditBackDisabled;
    editForeColor_ = value ? foreColor_ : kEditForeDisabled;
    ApplyEditBoxColors();
    DrawFocusOutline(value ? kOutlineEnabled : kOutlineDisabled);
    Notify("Enabled");
    Redraw();
}

bool ctlText::Locked() const {
    // Answers from the edit box, which is given locked_ at load and each time PrepareEditBox
    // readies it on a click.
    return editBox_->isReadOnly();
}

void ctlText::setLocked(bool value) {
    locked_ = value;
    Notify("Locked");
    Redraw();
}

void ctlText::setAlignment(int value) {
    alignment_ = value;
    Notify("Alignment");
    Redraw();
}

void ctlText::setValue(int value) {
    value_ = ClampValue(value, min_, max_);
    Notify("Value");
    Redraw();
}

void ctlText::setMax(int value) {
    max_ = ClampMax(value, min_);
    // A new Max below the current Value moves Value down through setValue, whose Notify comes
    // before Max's.
    if (value_ > max_)
        setValue(max_);
    Notify("Max");
    Redraw();
}

void ctlText::setMin(int value) {
    min_ = ClampMin(value, max_);
    // Likewise a new Min above the current Value raises Value to it.
    if (value_ < min_)
        setValue(min_);
    Notify("Min");
    Redraw();
}

void ctlText::setstyle(int value) {
    // Notify comes before the colours change; the style's colours take the current back colour as
    // input, and the border is then derived from the new back colour.
    style_ = value;
    Notify("Style");
    const StyleColors colors = ColorsOfStyle(value, backColor_);
    backColor_ = colors.back;
    progressColor_ = colors.progress;
    borderColor_ = BorderColorFor(backColor_);
    Redraw();
}

void ctlText::setBackColor(Color value) {
    backColor_ = value;
    // BackColor also replaces BorderColor with one derived from it, so a custom border must be set
    // afterwards.
    borderColor_ = BorderColorFor(value);
    Notify("BackColor");
    Redraw();
}

void ctlText::setProgressColor(Color value) {
    progressColor_ = value;
    Notify("ProgressColor");
    Redraw();
}

void ctlText::setForeColor(Color value) {
    // Both copies change: editForeColor_ is what the edit box shows, foreColor_ is what is painted
    // and saved.
    editForeColor_ = value;
    foreColor_ = value;
    ApplyEditBoxColors();
    Notify("ForeColor");
    Redraw();
}

void ctlText::setBorderColor(Color value) {
    borderColor_ = value;
    Notify("BorderColor");
    Redraw();
}

void ctlText::setBorderColorFocus(Color value) {
    borderColorFocus_ = value;
    // Raised under BorderColorOver, the key OnWriteProperties stores this colour under.
    Notify("BorderColorOver");
    Redraw();
}

void ctlText::setShowBorder(bool value) {
    showBorder_ = value;
    Redraw();
    Notify("ShowBorder");
}

void ctlText::setShowCorner(bool value) {
    showCorner_ = value;
    Notify("ShowCorner");
    Redraw();
}

void ctlText::setStatusBarResize(bool value) {
    statusBarResize_ = value;
    Notify("StatusBarResize");
    Redraw();
}

void ctlText::setFileClear(bool value) {
    fileClear_ = value;
    Notify("FileClear");
    Redraw();
}

void ctlText::setFileFilter(const QString& value) {
    fileFilter_ = value;
    Notify("FileFilter");
    Redraw();
}

void ctlText::setRefresh(bool value) {
    // No Notify: Refresh only gates painting, and setting it true repaints at once since OnRedraw
    // returns early while it is false.
    refresh_ = value;
    Redraw();
}

void ctlText::setTransparent(int value) {
    // A byte: what does not fit is refused, the property stays.
    if (value < 0 || value > 255)
        return;
    transparent_ = value;
    Notify("Transparent");
    Redraw();
}

toolkit::FontAttributes ctlText::Font() const {
    // The edit box holds the same font object's attributes.
    return font_->Attributes();
}

void ctlText::setFont(const toolkit::FontAttributes& font) {
    {
        // The change is made silently and the handler called once directly, so the children,
        // Notify and the repaint each happen once.
        const QSignalBlocker quiet(font_);
        font_->setAttributes(font);
    }
    mFont_FontChanged(QString());
}

void ctlText::setmaxLength(int value) {
    maxLength_ = value;
    // 0 means no limit, as the platform's text box has it.
    editBox_->setMaxLength(value > 0 ? value : 32767);
    Notify("MaxLength");
}

void ctlText::setPasswordChar(const QString& value) {
    passwordChar_ = value;
    editBox_->setEchoMode(value.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
    Notify("PasswordChar");
}

int ctlText::SelStart() const {
    // Without a selection the caret position stands in as the start.
    return editBox_->hasSelectedText() ? editBox_->selectionStart() : editBox_->cursorPosition();
}

void ctlText::setSelStart(int value) {
    editBox_->setCursorPosition(value);
    Notify("SelStart");
}

int ctlText::SelLength() const {
    // The count of selected characters, 0 without a selection.
    return editBox_->hasSelectedText() ? static_cast<int>(editBox_->selectedText().size()) : 0;
}

void ctlText::setSelLength(int value) {
    // Selects from the current start; a negative length selects backwards from there, as
    // QLineEdit::setSelection does.
    editBox_->setSelection(SelStart(), value);
    Notify("SelLength");
}

QString ctlText::SelText() const {
    return editBox_->selectedText();
}

void ctlText::setSelText(const QString& value) {
    // QLineEdit::insert replaces the selection or inserts at the caret and fires textChanged, so
    // this goes through the user-change path in OnEditBoxTextChanged.
    editBox_->insert(value);
    Notify("SelText");
}

QString ctlText::ToolTipText() const {
    return editBox_->toolTip();
}

void ctlText::setToolTipText(const QString& value) {
    editBox_->setToolTip(value);
    Notify("ToolTipText");
    Redraw();
}

// --------------------------------------------------------------- private steps

void ctlText::FillList() {
    // The family list is passed as a callback, so it is fetched only if ListItemsFor calls it.
    const auto items = ListItemsFor(comboBoxItems_, [] { return QFontDatabase::families(); });
    if (!items)
        return;
    // Items are shown in a non-bold copy of the list's font.
    QFont plain = list_->font();
    plain.setBold(false);
    list_->setFont(plain);
    list_->clear();
    list_->addItems(*items);
    // Restored after the clear so the list shows the current value.
    list_->setEditText(text_);
}

void ctlText::mFont_FontChanged(const QString& propertyName) {
    Q_UNUSED(propertyName);
    ApplyFontToChildren();
    Notify("Font");
    Redraw();
}

void ctlText::ApplyFontToChildren() {
    // The edit box, the list and its popup view all get the same QFont built from font_.
    const QFont qfont = font_->ToQFont();
    editBox_->setFont(qfont);
    list_->setFont(qfont);
    list_->view()->setFont(qfont);
}

void ctlText::ApplyEditBoxColors() {
    QPalette palette = editBox_->palette();
    palette.setColor(QPalette::Base, ToQColor(editBackColor_));
    palette.setColor(QPalette::Text, ToQColor(editForeColor_));
    editBox_->setPalette(palette);
}

void ctlText::DrawFocusOutline(Color color) {
    // Does nothing before the field is sited; otherwise the whole canvas is wiped to the
    // button-face colour, framed in the given colour and then repainted through Redraw.
    if (!IsSited())
        return;
    toolkit::Canvas& surface = canvas();
    surface.Clear(toolkit::kSysButtonFace);
    surface.DrawRectangle(0, 0, width() - 1, height() - 1, color);
    update();
    Redraw();
}

void ctlText::SetEditBoxText(const QString& text) {
    // The flag is raised around setText so OnEditBoxTextChanged, which runs synchronously from
    // textChanged, ignores this change.
    syncingEditBox_ = true;
    editBox_->setText(text);
    // As the platform's text box: a new text puts the caret at the start.
    editBox_->setCursorPosition(0);
    syncingEditBox_ = false;
}

FieldLook ctlText::CurrentLook() const {
    // A by-value snapshot of everything PaintField, EditBoxPlaceOf, TitleLeft, CornerSize and
    // ShownValue need; the font is the edit box's, which ApplyFontToChildren keeps equal to font_.
    FieldLook look;
    look.style = style_;
    look.backColor = backColor_;
    look.progressColor = progressColor_;
    look.foreColor = foreColor_;
    look.borderColor = borderColor_;
    look.value = value_;
    look.max = max_;
    look.titleText = titleText_;
    look.titleWidth = titleWidth_;
    look.dropDownSymbol = dropDownSymbol_;
    look.showBorder = showBorder_;
    look.showCorner = showCorner_;
    look.enabled = enabled_;
    look.modeStyle = modeStyle_;
    look.statusBarResize = statusBarResize_;
    look.grip = grip_;
    look.text = text_;
    look.passwordChar = passwordChar_;
    look.alignment = alignment_;
    look.editBoxVisible = editBox_->isVisible();
    look.editBoxBackColor = editBackColor_;
    look.transparent = transparent_;
    look.font = editBox_->font();
    return look;
}

void ctlText::OnRedraw() {
    // With Refresh off nothing is painted and the mask is left as it was.
    if (!refresh_)
        return;
    FieldLook look = CurrentLook();
    // The background is fetched only for a non-zero Transparent; otherwise look.background keeps
    // its default.
    if (transparent_ > 0)
        look.background = BackgroundBehind();
    PaintField(canvas(), look);
    // The rounded mask is set or cleared only while the border shows, so turning ShowBorder off
    // keeps the last mask.
    if (showBorder_) {
        const int r = CornerSize(look);
        if (r == 0)
            clearMask();
        else
            setMask(toolkit::Region::FromRoundRect({0, 0, width() + 1, height() + 1}, r, r)
                        .toQRegion());
    }
}

QImage ctlText::BackgroundBehind() {
    // What lies behind the field at its size: a registered source at
    // (SourceLeft, SourceTop), or the container's persistent image at the
    // field's place.
    QImage source;
    QPoint at;
    if (sourceContainer_ != 0) {
        source = toolkit::ResolveBackground(toolkit::BackgroundHandle(sourceContainer_));
        at = QPoint(sourceLeft_, sourceTop_);
    } else {
        QWidget* container = Extender().Container();
        // No container, or the field being its own container, gives an empty image.
        if (!container || container == this)
            return {};
        source = toolkit::PersistentImageOf(container);
        // The field's offset in the container: mapped through the parent chain when it is a
        // descendant, else its own position.
        at = container->isAncestorOf(this) ? mapTo(container, QPoint()) : pos();
    }
    if (source.isNull())
        return {};
    // Pre-filled white, so parts of the field outside the source image stay white.
    QImage behind(size(), QImage::Format_RGB32);
    behind.fill(Qt::white);
    QPainter painter(&behind);
    // Copies the field-sized rectangle at that offset from the source into the top-left.
    painter.drawImage(QPoint(), source, QRect(at, size()));
    return behind;
}

void ctlText::AnnounceValue() {
    // The event is built only while an accessibility client is active; the value announced is
    // ShownValue of a fresh snapshot.
    if (!QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent event(this, ShownValue(CurrentLook()));
    QAccessible::updateAccessibility(&event);
}

bool ctlText::IsOwnWidget(const QWidget* widget) const {
    // Walks up from the widget through its parents; a null widget gives false, which covers focus
    // moving to or from no widget.
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w == this)
            return true;
    return false;
}

// --------------------------------------------------------------- the click

void ctlText::PrepareEditBox() {
    const FieldLook look = CurrentLook();
    // The editor is placed where EditBoxPlaceOf puts it for the current look and size.
    const EditBoxPlace place = EditBoxPlaceOf(look, width(), height());
    editBox_->setGeometry(place.left, place.top, place.width, place.height);
    // For a password field the tooltip holds one PasswordChar per character: "abc" with "*"
    // becomes "***".
    editBox_->setToolTip(passwordChar_.isEmpty() ? text_
                                                 : QString(text_.size(), passwordChar_.at(0)));
    // Text, read-only state and alignment are reapplied on each click, so changes made through the
    // setters reach the editor here.
    SetEditBoxText(text_);
    editBox_->setReadOnly(locked_);
    editBox_->setAlignment(QtAlignment(alignment_));
}

void ctlText::PrepareList() {
    // The list runs from TitleLeft's x to the field's right edge and sits on the bottom at its own
    // preferred height.
    const int t = TitleLeft(CurrentLook());
    const int h = list_->sizeHint().height();
    list_->setGeometry(t, height() - h, width() - t, h);
    QPalette palette = list_->palette();
    palette.setColor(QPalette::Base, ToQColor(backColor_));
    palette.setColor(QPalette::Text, ToQColor(foreColor_));
    list_->setPalette(palette);
    list_->view()->setPalette(palette);
    // The highlight starts on the current value, so the keyboard moves from it.
    list_->setCurrentIndex(list_->findText(text_, Qt::MatchExactly | Qt::MatchCaseSensitive));
    list_->setEditText(text_);
    // Only an editable combo has a line edit; it is made read-only like the editor when Locked.
    if (list_->lineEdit())
        list_->lineEdit()->setReadOnly(locked_);
}

void ctlText::OnClick() {
    // Every click readies both children, then acts by ModeStyle; ModeStatusBar and unknown modes
    // do nothing here but still reach Click.
    if (!enabled_)
        return;
    // Taken before any picker runs: the dialogs are modal and the events raised from them can
    // delete this object, which QPointer then reports as null.
    const QPointer<ctlText> alive(this);
    PrepareEditBox();
    PrepareList();
    switch (modeStyle_) {
        case ModeText:
            editBox_->show();
            editBox_->setFocus(Qt::MouseFocusReason);
            Redraw();
            break;
        case ModeList:
            // The list mode toggles, so a second click closes an open drop-down.
            list_->ToggleDropDown();
            break;
        case ModeColor:
            PickColorByClick();
            break;
        case ModeFile:
            PickFileByClick();
            break;
        case ModeFolder:
            PickFolderByClick();
            break;
        case ModeFont:
            PickFontByClick();
            break;
        default:
            break;
    }
    // A host may close the field in its ValueChange.
    if (!alive || !IsSited())
        return;
    // Shows the result at once instead of letting waiting events run here.
    repaint();
    Q_EMIT Click();
}

ColorPick ctlText::PickColor(QWidget* owner, Color initial) {
    // The custom colours persist across this field's picks; the first pick fills every entry with
    // kFreshCustomColor.
    if (!customColorsFilled_) {
        customColors_.fill(kFreshCustomColor);
        customColorsFilled_ = true;
    }
    toolkit::ColorDialogRequest request;
    request.owner = owner;
    request.color = static_cast<std::uint32_t>(initial);
    request.customColors = customColors_;
    request.anyColor = true;
    request.fullOpen = true;
    request.flags = kColorFlags;
    const toolkit::ColorDialogResponse response = toolkit::Dialogs().ShowColorDialog(request);
    // Kept even when the dialog is cancelled.
    customColors_ = response.customColors;
    if (!response.accepted)
        return {0, true};
    // Only the low three bytes of the chosen colour are kept.
    return {static_cast<Color>(response.color & 0xFFFFFF), false};
}

FontPick ctlText::PickFont(const toolkit::FontAttributes& font, Color color) {
    // Turns the attributes into a font request limited to 8..72 points and the answer back into a
    // FontPick; a cancel returns the FontPick as default-constructed.
    toolkit::FontDialogRequest request;
    request.owner = window();
    request.font.name = font.Name;
    request.font.size = font.Size;
    request.font.bold = font.Bold();
    request.font.italic = font.Italic;
    request.font.underline = font.Underline;
    request.font.strikethrough = font.Strikethrough;
    request.font.weight = font.Weight;
    request.font.charset = font.Charset;
    request.color = static_cast<std::uint32_t>(color);
    request.effects = true;
    request.screenFonts = true;
    request.printerFonts = true;
    request.forceFontExist = true;
    request.minSize = 8;
    request.maxSize = 72;
    request.flags = kFontFlags;
    // Both sizes round half to even: 8.25 pt gives a height of 8.25 * 96 / 72 = 11 pixels and 82.5
    // tenths, which rounds to 82.
    request.logFontHeight = static_cast<int>(toolkit::RoundHalfEven(font.Size * kScreenDpi / 72.0));
    request.pointSizeTenths = static_cast<int>(toolkit::RoundHalfEven(font.Size * 10.0));
    const toolkit::FontDialogResponse response = toolkit::Dialogs().ShowFontDialog(request);
    FontPick pick;
    if (!response.accepted)
        return pick;
    pick.cancelled = false;
    pick.font.name = response.font.name;
    // The returned size is rounded half to even as well, so 10.5 becomes 10 and 11.5 becomes 12.
    pick.font.size = toolkit::RoundHalfEven(response.font.size);
    // Bold is judged from the weight alone: above 400 counts as bold.
    pick.font.bold = response.font.weight > 400;
    pick.font.italic = response.font.italic;
    pick.font.underline = response.font.underline;
    pick.font.strikethrough = response.font.strikethrough;
    pick.font.charset = response.font.charset;
    pick.font.weight = response.font.weight;
    pick.color = static_cast<Color>(response.color);
    return pick;
}

void ctlText::PickColorByClick() {
    // The current hex text is the starting colour; a cancel or an unchanged colour raises nothing.
    lastColor_ = PickColor(window(), HexToColor(text_));
    if (lastColor_.cancelled)
        return;
    const QString hex = ColorToHex(lastColor_.color);
    if (hex == text_)
        return;
    setText(hex);
    Q_EMIT ValueChange();
}

void ctlText::PickFileByClick() {
    // ValueChange is raised after any outcome, including a cancel with FileClear off.
    toolkit::FileDialogRequest request;
    request.kind = toolkit::FileDialogKind::Open;
    request.owner = window();
    request.filters = FiltersOf(fileFilter_);
    request.filterIndex = 1;
    // The platform's filter list: NUL between the parts and two at the end.
    request.filterText =
        QString(fileFilter_).replace(QLatin1Char('|'), QChar(0)) + QChar(0) + QChar(0);
    request.maxFile = kFileBuffer;
    request.maxFileTitle = kFileTitleBuffer;
    request.initialDir = modCommon::PathPart(text_, QStringLiteral("/"));
    request.flags = kOpenFileFlags;
    // Only the explorer flag: no must-exist check, the read-only box shown.
    request.fileMustExist = false;
    request.hideReadOnly = false;
    const toolkit::FileDialogResponse response = toolkit::Dialogs().ShowFileDialog(request);
    if (response.accepted)
        setText(response.fileName.left(kFileBuffer - 1));
    else if (fileClear_)
        setText(QString());
    Q_EMIT ValueChange();
    Redraw();
}

void ctlText::PickFolderByClick() {
    // An empty result keeps the value unless FileClear is set; ValueChange follows in every case,
    // after the repaint.
    const QString folder = modBrowseDirectorys::BrowseForFolder(window(), titleText_, text_);
    if (!folder.isEmpty())
        setText(folder);
    else if (fileClear_)
        setText(QString());
    Redraw();
    Q_EMIT ValueChange();
}

void ctlText::PickFontByClick() {
    // The current text is parsed back to attributes and colour 0 is passed, the returned colour
    // being unused; unlike the colour pick, an unchanged font still sets the text and raises
    // ValueChange.
    const FontPick pick = PickFont(FontFromDescription(text_), 0);
    if (pick.cancelled)
        return;
    setText(FontDescription(pick.font));
    Q_EMIT ValueChange();
}

// --------------------------------------------------------------- edit box and list

void ctlText::HideEditBox() {
    // A hidden editor is left alone, so repeated calls from the focus-out and lost-focus paths do
    // nothing.
    if (editBox_->isHidden())
        return;
    // The focus stays with the field rather than wandering to the next control.
    if (editBox_->hasFocus())
        UserControl::setFocus(Qt::OtherFocusReason);
    editBox_->hide();
}

void ctlText::OnEditBoxTextChanged(const QString& text) {
    // The field setting the editor's text is not the user's change.
    if (syncingEditBox_)
        return;
    // Change is raised before text_ is updated, so a handler reading the text during Change still
    // sees the old value.
    Q_EMIT Change();
    text_ = text;
    AnnounceValue();
    Notify("Text");
    Q_EMIT ValueChange();
}

bool ctlText::OnEditBoxKeyPress(QKeyEvent* event) {
    // Returns true when the key is consumed here; false lets the editor handle it normally.
    const int typed = toolkit::KeyAsciiOf(*event);
    // Keys without a character pass straight to the editor with no KeyPress event.
    if (typed == 0)
        return false;
    // The value is checked after the signal, so a handler that changes it through a reference
    // decides what follows.
    int keyAscii = typed;
    Q_EMIT KeyPress(keyAscii);
    if (keyAscii == 0)
        return true;  // the host swallowed the character
    // Enter closes the editor instead of being typed.
    if (keyAscii == 13) {
        HideEditBox();
        Redraw();
        return true;
    }
    if (keyAscii != typed) {
        // The host typed another character in its place.
        editBox_->insert(QString(QChar(keyAscii)));
        return true;
    }
    return false;
}

void ctlText::OnListChoice() {
    // Only a different choice changes the value and raises ValueChange.
    const QString chosen = list_->currentText();
    if (chosen == text_)
        return;
    setText(chosen);
    Q_EMIT ValueChange();
}

bool ctlText::eventFilter(QObject* watched, QEvent* event) {
    // Only the edit box's events, and only once sited, become field events; every event still
    // reaches the base filter except key presses, whose own result is returned.
    if (watched != editBox_ || !IsSited())
        return UserControl::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::KeyPress:
            return OnEditBoxKeyPress(static_cast<QKeyEvent*>(event));
        case QEvent::FocusIn:
            DrawFocusOutline(borderColorFocus_);
            break;
        case QEvent::FocusOut:
            // The editor's own context menu (cut, copy, paste) keeps it open.
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
                HideEditBox();
                Redraw();
            }
            break;
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Click is raised only for a left release inside the editor's rectangle, so a press
            // dragged outside before release raises none.
            if (mouse->button() == Qt::LeftButton &&
                editBox_->rect().contains(mouse->position().toPoint()))
                Q_EMIT Click();
            break;
        }
        case QEvent::MouseButtonDblClick:
            Q_EMIT DblClick();
            break;
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The coordinates are the editor's own, not the field's.
            int button = toolkit::MouseButtonsOf(mouse->buttons());
            int shift = toolkit::ShiftStateOf(mouse->modifiers());
            float x = static_cast<float>(mouse->position().x());
            float y = static_cast<float>(mouse->position().y());
            Q_EMIT MouseMove(button, shift, x, y);
            break;
        }
        default:
            break;
    }
    return UserControl::eventFilter(watched, event);
}

// --------------------------------------------------------------- surface input

void ctlText::StartWindowDrag(bool resize, float x, float y) {
    // Hands the pointer to the window system to move the top-level window, or resize it from its
    // bottom-right corner.
    const QPoint global = mapToGlobal(QPointF(x, y).toPoint());
    // A hosting Form does it itself; otherwise any widget holding the mouse grab releases it
    // before the window handle starts the move or resize.
    if (toolkit::Form* form = toolkit::Form::HostOf(this)) {
        if (resize)
            form->StartSystemResize(Qt::RightEdge | Qt::BottomEdge, global);
        else
            form->StartSystemMove(global);
        return;
    }
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    // Without a native window handle nothing happens.
    if (QWindow* handle = window()->windowHandle()) {
        if (resize)
            handle->startSystemResize(Qt::RightEdge | Qt::BottomEdge);
        else
            handle->startSystemMove();
    }
}

void ctlText::OnMouseMove(int button, int shift, float x, float y) {
    // In the status-bar mode a left-button move drags the window, or resizes it over the grip;
    // otherwise the pointer shows the diagonal resize shape over the grip. MouseMove is raised in
    // both cases.
    const bool overGrip = OverGrip(statusBarResize_, grip_, x);
    if (button == 1 && modeStyle_ == ModeStatusBar)
        StartWindowDrag(overGrip, x, y);
    else
        setMousePointer(overGrip ? toolkit::MousePointer::SizeNWSE
                                 : toolkit::MousePointer::Default);
    Q_EMIT MouseMove(button, shift, x, y);
}

void ctlText::OnMouseUp(int button, int shift, float x, float y) {
    Q_EMIT MouseUp(button, shift, x, y);
}

void ctlText::OnKeyDown(int keyCode, int shift) {
    Q_EMIT KeyDown(keyCode, shift);
}

void ctlText::OnLostFocus() {
    // Into its own editor is no loss: the click that opened it moved it there.
    if (QApplication::focusWidget() == editBox_)
        return;
    HideEditBox();
    Redraw();
}

void ctlText::dragEnterEvent(QDragEnterEvent* event) {
    // Only when the host turned drops on (acceptDrops) does a drop arrive.
    event->acceptProposedAction();
}

void ctlText::dropEvent(QDropEvent* event) {
    // Maps the Qt action to the effect numbers 1 copy, 2 move, 4 link and 0 otherwise, then raises
    // OLEDragDrop with the buttons, modifiers and drop point before accepting.
    toolkit::DroppedData data(event->mimeData());
    int effect = 0;
    switch (event->dropAction()) {
        case Qt::CopyAction:
            effect = 1;
            break;
        case Qt::MoveAction:
            effect = 2;
            break;
        case Qt::LinkAction:
            effect = 4;
            break;
        default:
            break;
    }
    const QPointF at = event->position();
    Q_EMIT OLEDragDrop(data, effect, toolkit::MouseButtonsOf(event->buttons()),
                       toolkit::ShiftStateOf(event->modifiers()), float(at.x()), float(at.y()));
    event->acceptProposedAction();
}

}  // namespace field
