#pragma once

// ctlButton: the self-drawn command button. A push, check or option button
// in one of sixteen looks, with an optional picture, separator, drop-down
// symbol and focus rectangle, that can blend what lies behind it over itself.
//
// The drawing is button_look (pure), the input state machine button_states
// (pure); this class keeps the properties, persists them, maps the widget's
// input to the state machine, watches its window's activation and the
// pointer leaving (MessageHook) and raises the events.

#include <QPointer>
#include <QString>

#include "controls/button/button_look.h"
#include "controls/button/button_states.h"
#include "toolkit/background_source.h"
#include "toolkit/message_hook.h"
#include "toolkit/picture.h"
#include "toolkit/std_font.h"
#include "toolkit/user_control.h"

namespace button {

// The arguments an input's events are raised with.
struct EventArgs {
    int button = 0, shift = 0;
    float x = 0, y = 0;
    int keyCode = 0;
};

class ctlButton : public toolkit::UserControl {
    Q_OBJECT

  public:
    explicit ctlButton(QWidget* parent = nullptr);
    ~ctlButton() override;

    // A handle unique to this button, for the host's comparisons (the button
    // is not made a native window for it).
    qintptr hwnd() const { return reinterpret_cast<qintptr>(this); }

    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    Color BackColor() const { return colors_.BackColor; }
    // Also sets BackColorPressed, BackColorHover and BorderColorHover from it.
    void setBackColor(Color color);
    Color BorderColorHover() const { return colors_.BorderColorHover; }
    void setBorderColorHover(Color color);
    Color BackColorPressed() const { return colors_.BackColorPressed; }
    void setBackColorPressed(Color color);
    Color BackColorHover() const { return colors_.BackColorHover; }
    void setBackColorHover(Color color);
    Color BackColorDisable() const { return colors_.BackColorDisable; }
    void setBackColorDisable(Color color);
    bool ShowCorner() const { return showCorner_; }
    void setShowCorner(bool value);
    toolkit::Picture Icon() const { return icon_; }
    void setIcon(const toolkit::Picture& picture);
    short IconSize() const { return static_cast<short>(iconSize_); }
    void setIconSize(int size);
    // Where Transparent takes the background from: a handle of
    // toolkit::RegisterBackground, 0 for the container (write-only).
    void setSourceContainer(toolkit::BackgroundHandle handle) { sourceContainer_ = handle; }
    void setSourceLeft(int x) { sourceLeft_ = x; }
    void setSourceTop(int y) { sourceTop_ = y; }
    std::uint8_t Transparent() const { return transparent_; }
    void setTransparent(std::uint8_t alpha);
    bool ShowFocus() const { return showFocus_; }
    void setShowFocus(bool value);
    int ShowBorder() const { return showBorder_; }
    void setShowBorder(int value);
    int style() const { return style_; }
    // Applies the style's preset colours, ForeColor and ShowBorder.
    void setstyle(int look);
    bool Enabled() const { return isEnabled(); }
    void setEnabled(bool value);
    int ShowSeparator() const { return showSeparator_; }
    void setShowSeparator(int value);
    int ShowDropDownSymbol() const { return dropDownSymbol_; }
    void setShowDropDownSymbol(int value);
    int Mode() const { return flags_.Mode; }
    void setMode(int mode);
    bool FlatIDLE() const { return flatIdle_; }
    void setFlatIDLE(bool value);
    bool Value() const { return flags_.Value; }
    // Stored only for option buttons (True after clearing the others of the
    // group).
    void setValue(bool value);
    toolkit::StdFont* Font() const { return font_; }
    void setFont(toolkit::StdFont* font);
    Color ForeColor() const { return foreColor_; }
    void setForeColor(Color color);

    // Moves the pointer to the middle of the button.
    void SnapMouseTo();
    // An information box naming the control and its authors.
    void About();
    // The window-message watch's callback (activation, pointer leaving).
    void zSubclass_Proc(bool bBefore, bool& bHandled, qintptr& lReturn, qintptr& lng_hWnd,
                        int& uMsg, qintptr& wParam, qintptr& lParam);

    // What a left click does, for keyboards and screen readers: a check
    // button toggles, an option button is chosen, then Click.
    void Press();

    // The state last drawn (0 disabled … 4 pressed) and the input flags.
    int VisualState() const { return flags_.VisualState; }
    const ButtonFlags& Flags() const { return flags_; }

  Q_SIGNALS:
    void Click();
    void DblClick();
    void KeyDown(int KeyCode, int Shift);
    void MouseDown(int Button, int Shift, float X, float Y);
    void MouseMove(int Button, int Shift, float X, float Y);
    void MouseUp(int Button, int Shift, float X, float Y);
    void FormActivate(int State);

  protected:
    void OnInitProperties() override;
    void OnReadProperties(const toolkit::PropertyBag& bag) override;
    void OnWriteProperties(toolkit::PropertyBag& bag) override;
    void OnResize() override;
    void OnTerminate() override;
    void OnAmbientChanged(const QString& propertyName) override;
    void OnAccessKeyPress(int keyAscii) override;
    void OnRedraw() override;
    void OnMouseDown(int button, int shift, float x, float y) override;
    void OnMouseMove(int button, int shift, float x, float y) override;
    void OnMouseUp(int button, int shift, float x, float y) override;
    void OnDblClick() override;
    void OnKeyDown(int keyCode, int shift) override;
    void OnKeyUp(int keyCode, int shift) override;
    bool OnTakesKey(int keyCode) const override;
    void OnGotFocus() override;
    void OnLostFocus() override;
    void OnEnabledChanged() override;

  private:
    void DrawState(int state);
    void Run(const Input& input, const EventArgs& args = EventArgs());
    void Notify(const char* key) { Q_EMIT PropertyChanged(QString::fromLatin1(key)); }
    void Redraw() { DrawState(flags_.VisualState); }
    void ClearOptionGroup();
    void HookWindows();
    void FontChanged();
    Background BackgroundBehind();

    QString caption_;
    ButtonColors colors_;
    bool showCorner_ = true;
    toolkit::Picture icon_;
    int iconSize_ = 16;
    toolkit::BackgroundHandle sourceContainer_ = 0;
    int sourceLeft_ = 0;
    int sourceTop_ = 0;
    std::uint8_t transparent_ = 0;
    bool showFocus_ = false;
    int showBorder_ = 0;
    int style_ = 0;
    int showSeparator_ = 0;
    int dropDownSymbol_ = 0;
    bool flatIdle_ = false;
    Color foreColor_ = 0;
    QPointer<toolkit::StdFont> font_;

    ButtonFlags flags_;
    bool suspended_ = true;  // no drawing until the properties exist
    ColorTable colorTable_{};
    toolkit::MessageHook* hook_ = nullptr;
    QPointer<QWidget> parentWindow_;
};

}  // namespace button
