#pragma once

// ctlText: the self-drawn input field. It shows an optional title, a value
// and an optional drop-down symbol; what a click does depends on ModeStyle
// (edit in place, drop a list, pick a colour, file, folder or font, or move
// its window as a status bar). It can show a progress bar behind the value.
//
// The look is PaintField (field_look.h) on the control's own surface; the
// value rules are field_values.h and field_lists.h. This class keeps the
// properties, persists them, and wires the two child editors (a real line
// edit "MyTxt" and the drop-down list "cmbCombo") and the dialogs to them.
//
// Events are the signals below, in their order of declaration. Arguments a
// host may change are references: connect directly to change them.

#include <QImage>
#include <QPointer>
#include <QString>

#include <utility>

#include "controls/field/field_look.h"
#include "controls/field/field_values.h"
#include "toolkit/dialogs.h"
#include "toolkit/dropped_data.h"
#include "toolkit/std_font.h"
#include "toolkit/user_control.h"

class QLineEdit;

namespace toolkit {
class DropDownList;
}

namespace field {

// The result of a colour pick.
struct ColorPick {
    toolkit::Color color = 0;
    bool cancelled = true;
};

// The result of a font pick (cancelled: nothing else is set).
struct FontPick {
    bool cancelled = true;
    FontRecord font;
    toolkit::Color color = 0;
};

class ctlText : public toolkit::UserControl {
    Q_OBJECT

  public:
    explicit ctlText(QWidget* parent = nullptr);
    ~ctlText() override;

    // The design font of a newly placed field.
    static toolkit::FontAttributes DesignFont();
    // The all-files filter, "*.*|*.*".
    static QString AllFilesFilter() { return QStringLiteral("*.*|*.*"); }

    // --- properties (getter with the host's name, setter set + name)
    QString Text() const { return text_; }
    void setText(const QString& value);
    QString ComboBoxItems() const { return comboBoxItems_; }
    void setComboBoxItems(const QString& value);
    int ModeStyle() const { return modeStyle_; }
    void setModeStyle(int value);
    QString titletext() const { return titleText_; }
    void settitletext(const QString& value);
    int TitleWidth() const { return titleWidth_; }
    void setTitleWidth(int value);
    int ShowDropDownSymbol() const { return dropDownSymbol_; }
    void setShowDropDownSymbol(int value);
    int ListIndex() const;
    void setListIndex(int index);
    QString ListCount() const;
    bool Editable() const { return editable_; }
    void setEditable(bool value);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool value);
    // Reading returns the edit box's setting (taken at load and on a click).
    bool Locked() const;
    void setLocked(bool value);
    int Alignment() const { return alignment_; }
    void setAlignment(int value);
    int Value() const { return value_; }
    void setValue(int value);
    int Max() const { return max_; }
    void setMax(int value);
    int Min() const { return min_; }
    void setMin(int value);
    // `style` hides QWidget::style() for callers that hold a ctlText.
    int style() const { return style_; }
    void setstyle(int value);
    toolkit::Color BackColor() const { return backColor_; }
    void setBackColor(toolkit::Color value);
    toolkit::Color ProgressColor() const { return progressColor_; }
    void setProgressColor(toolkit::Color value);
    // Reading returns the edit box's text colour.
    toolkit::Color ForeColor() const { return editForeColor_; }
    void setForeColor(toolkit::Color value);
    toolkit::Color BorderColor() const { return borderColor_; }
    void setBorderColor(toolkit::Color value);
    toolkit::Color BorderColorFocus() const { return borderColorFocus_; }
    void setBorderColorFocus(toolkit::Color value);
    bool ShowBorder() const { return showBorder_; }
    void setShowBorder(bool value);
    bool ShowCorner() const { return showCorner_; }
    void setShowCorner(bool value);
    bool StatusBarResize() const { return statusBarResize_; }
    void setStatusBarResize(bool value);
    bool FileClear() const { return fileClear_; }
    void setFileClear(bool value);
    QString FileFilter() const { return fileFilter_; }
    void setFileFilter(const QString& value);
    bool Refresh() const { return refresh_; }
    void setRefresh(bool value);
    int Transparent() const { return transparent_; }
    void setTransparent(int value);
    // Where the picture behind the field comes from for Transparent: a
    // toolkit background handle (toolkit/background_source.h; 0: the host
    // container's persistent image), and the point in it behind the field's
    // top-left corner.
    void setSourceContainer(qint64 value) { sourceContainer_ = value; }
    void setSourceLeft(int value) { sourceLeft_ = value; }
    void setSourceTop(int value) { sourceTop_ = value; }
    // The font: reading returns the edit box's; setting replaces the field's
    // font object's attributes. FontObject() is the object itself: changing
    // one of its properties repaints the field.
    toolkit::FontAttributes Font() const;
    void setFont(const toolkit::FontAttributes& font);
    using QWidget::setFont;
    toolkit::StdFont& FontObject() { return *font_; }
    int maxLength() const { return maxLength_; }
    void setmaxLength(int value);
    QString PasswordChar() const { return passwordChar_; }
    void setPasswordChar(const QString& value);
    int SelStart() const;
    void setSelStart(int value);
    int SelLength() const;
    void setSelLength(int value);
    QString SelText() const;
    void setSelText(const QString& value);
    QString ToolTipText() const;
    void setToolTipText(const QString& value);

    // The size grip (pixels), set by the resize step.
    Grip GripSquare() const { return grip_; }

    // --- the public method
    template <typename T>
    static void SwapValues(T& firstValue, T& secondValue) {
        std::swap(firstValue, secondValue);
    }

    // --- the field's own dialogs (through toolkit::Dialogs())
    ColorPick PickColor(QWidget* owner, toolkit::Color initial);
    FontPick PickFont(const toolkit::FontAttributes& font, toolkit::Color color);
    // The colour dialog's custom colours as the field keeps them.
    const toolkit::CustomColors& CustomColors() const { return customColors_; }
    ColorPick LastColor() const { return lastColor_; }

    // The look as the field would paint it now (tests, accessibility).
    FieldLook CurrentLook() const;
    // The in-place editor and the list (tests, accessibility).
    QLineEdit* EditBox() const { return editBox_; }
    toolkit::DropDownList* List() const { return list_; }

  Q_SIGNALS:
    void Click();
    void DblClick();
    void Change();
    void KeyPress(int& KeyAscii);
    void KeyDown(int& KeyCode, int& Shift);
    void MouseMove(int& Button, int& Shift, float& X, float& Y);
    void MouseUp(int& Button, int& Shift, float& X, float& Y);
    void OLEDragDrop(toolkit::DroppedData& Data, int Effect, int Button, int Shift, float X,
                     float Y);
    void Resize();
    void ValueChange();

  protected:
    void OnInitProperties() override;
    void OnReadProperties(const toolkit::PropertyBag& bag) override;
    void OnWriteProperties(toolkit::PropertyBag& bag) override;
    void OnResize() override;
    void OnShow() override;
    void OnTerminate() override;
    void OnRedraw() override;
    void OnClick() override;
    void OnMouseMove(int button, int shift, float x, float y) override;
    void OnMouseUp(int button, int shift, float x, float y) override;
    void OnKeyDown(int keyCode, int shift) override;
    void OnLostFocus() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;

  private:
    void Redraw() { RequestRedraw(); }
    void Notify(const char* key) { Q_EMIT PropertyChanged(QString::fromLatin1(key)); }
    void FillList();
    void mFont_FontChanged(const QString& propertyName);
    void DrawFocusOutline(toolkit::Color color);
    void ApplyFontToChildren();
    void ApplyEditBoxColors();
    // The edit box takes `text` without counting as the user's change.
    void SetEditBoxText(const QString& text);
    void PrepareEditBox();
    void PrepareList();
    void HideEditBox();
    void OnEditBoxTextChanged(const QString& text);
    bool OnEditBoxKeyPress(QKeyEvent* event);
    void OnListChoice();
    void PickColorByClick();
    void PickFileByClick();
    void PickFolderByClick();
    void PickFontByClick();
    void StartWindowDrag(bool resize, float x, float y);
    // The picture behind the field for the transparency blend (null when
    // there is none to copy).
    QImage BackgroundBehind();
    // Tells screen readers the value changed.
    void AnnounceValue();
    // Whether `widget` is the field or one of its children (popups included).
    bool IsOwnWidget(const QWidget* widget) const;

    QLineEdit* editBox_ = nullptr;
    toolkit::DropDownList* list_ = nullptr;
    toolkit::StdFont* font_ = nullptr;
    bool syncingEditBox_ = false;

    QString text_;
    QString comboBoxItems_;
    int modeStyle_ = 0;
    QString titleText_;
    int titleWidth_ = 0;
    int dropDownSymbol_ = 0;
    bool editable_ = false;
    bool enabled_ = true;
    bool locked_ = false;
    int alignment_ = 0;
    int value_ = 0;
    int max_ = 0;
    int min_ = 0;
    int style_ = 0;
    toolkit::Color backColor_ = 0;
    toolkit::Color progressColor_ = 0;
    toolkit::Color foreColor_ = 0;  // the field's copy (F)
    toolkit::Color borderColor_ = 0;
    toolkit::Color borderColorFocus_ = 0;
    bool showBorder_ = false;
    bool showCorner_ = false;
    bool statusBarResize_ = false;
    bool fileClear_ = false;
    QString fileFilter_;
    bool refresh_ = false;
    int transparent_ = 0;
    qint64 sourceContainer_ = 0;
    int sourceLeft_ = 0;
    int sourceTop_ = 0;
    int maxLength_ = 0;
    QString passwordChar_;
    // The edit box's colours as the host reads and saves them.
    toolkit::Color editForeColor_ = toolkit::kSysWindowText;
    toolkit::Color editBackColor_ = toolkit::kSysWindow;
    Grip grip_;

    toolkit::CustomColors customColors_{};
    bool customColorsFilled_ = false;
    ColorPick lastColor_;
};

}  // namespace field
