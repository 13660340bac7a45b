#pragma once

// UserControl: the base of the self-drawn controls a Form hosts. It gives a
// control its life cycle, its persisted properties, the host's ambient
// properties, the extender, its own persistent drawing surface shown as the
// widget, access keys, a mouse pointer and child editors made on demand.
//
// Life cycle (each step runs once, in this order):
//   new instance:    InitNew()  -> OnInitialize, OnInitProperties, OnResize [, OnShow]
//   stored instance: Load(bag)  -> OnInitialize, OnReadProperties, OnResize [, OnShow]
//   then:            OnResize on every size change, OnShow each time it is
//                    shown, OnAmbientChanged(name) when the host changes an
//                    ambient property, OnWriteProperties on Save(bag)
//   end:             Unload() or deleteLater() -> OnTerminate
// OnShow comes when the widget is shown, or right after the properties when
// it is visible already. A control class that can be deleted directly (by
// `delete` or with its parent) calls Unload() in its own destructor, where
// its OnTerminate can still run.
//
// Input, mapped once here from Qt's events, reaches a sited control only:
//   mouse:  OnMouseDown, OnMouseMove, OnMouseUp (button, shift, x, y), then
//           OnClick after the OnMouseUp of a left press and release inside;
//           the second press of a double click is OnDblClick instead of
//           OnMouseDown, and its release gives no OnClick
//   keys:   OnKeyDown (virtual-key code, shift), OnKeyPress (the character,
//           for keys that type one, Enter, Escape and Backspace), OnKeyUp
//   focus:  OnGotFocus, OnLostFocus; OnEnabledChanged when Enabled changes
//   access: OnAccessKeyPress (Alt + one of AccessKeys)
// Every step's name starts with "On": a control's events are Qt signals
// named Click, Resize, KeyDown..., and a signal with a step's name and
// signature would silently override the step.

#include <QString>
#include <QWidget>

#include "toolkit/ambient.h"
#include "toolkit/canvas.h"
#include "toolkit/color.h"
#include "toolkit/extender.h"
#include "toolkit/property_bag.h"
#include "toolkit/screen.h"

class QLineEdit;
class QShortcut;

namespace toolkit {

class DropDownList;

class UserControl : public QWidget {
    Q_OBJECT

  public:
    explicit UserControl(QWidget* parent = nullptr);
    ~UserControl() override;

    // --- life cycle, driven by the host; false when the step does not apply
    // (already sited, or ended)
    bool InitNew();
    bool Load(const PropertyBag& bag);
    bool Save(PropertyBag& bag);
    void Unload();
    // Properties initialised or read, and not yet ended.
    bool IsSited() const { return phase_ == Phase::Sited; }

    // --- the host's side
    AmbientProperties Ambient() const;
    // Takes the host's ambient properties; once sited, AmbientChanged runs
    // for each one that changed. The name comes from the extender instead.
    void setAmbient(const AmbientProperties& ambient);
    toolkit::Extender Extender() { return toolkit::Extender(this); }

    // --- redrawing: RequestRedraw() runs OnRedraw() and shows the result,
    // only while the control is sited (before its properties exist there is
    // nothing to draw, and after its end nothing to show).
    void RequestRedraw();

    // --- the control's own surface (pixels)
    int ScaleWidth() const { return width(); }
    int ScaleHeight() const { return height(); }
    Color BackColor() const { return backColor_; }
    void setBackColor(Color color) { backColor_ = color; }
    // The persistent image shown as the widget; call update() after drawing.
    Canvas& canvas() { return SizedCanvas(); }
    // Clears the image to BackColor.
    void Cls();
    bool Enabled() const { return isEnabled(); }

    // The access keys (characters, "o" for "&OK"): the platform's access-key
    // press (Alt + key) anywhere in the control's window reaches
    // AccessKeyPress while the control is enabled. Empty text: none.
    QString AccessKeys() const { return accessKeys_; }
    void setAccessKeys(const QString& keys);

    // The host delivers an access-key press (its default or cancel control
    // gets Enter as 13, Escape as 27): OnAccessKeyPress runs while the control
    // is sited and enabled.
    void PressAccessKey(int keyAscii);

    toolkit::MousePointer MousePointer() const { return mousePointer_; }
    void setMousePointer(toolkit::MousePointer pointer);

    // --- child editors, made on demand and owned by the control (hidden,
    // in front of the control's own drawing)
    // A borderless single-line text box.
    QLineEdit* AddTextBox(const QString& name);
    // A list of choices whose drop-down opens below the place it is given.
    DropDownList* AddDropDownList(const QString& name);

  Q_SIGNALS:
    // The control tells its host that a persisted property changed, by key,
    // so the host knows to save the properties.
    void PropertyChanged(const QString& key);

  protected:
    // --- life cycle
    virtual void OnInitialize() {}
    virtual void OnInitProperties() {}
    virtual void OnReadProperties(const PropertyBag& bag) { Q_UNUSED(bag); }
    virtual void OnWriteProperties(PropertyBag& bag) { Q_UNUSED(bag); }
    virtual void OnResize() {}
    virtual void OnShow() {}
    virtual void OnTerminate() {}
    virtual void OnAmbientChanged(const QString& propertyName) { Q_UNUSED(propertyName); }
    // `keyAscii` is the access key's character code as given in AccessKeys.
    virtual void OnAccessKeyPress(int keyAscii) { Q_UNUSED(keyAscii); }
    // Draws the whole control on canvas(); called through RequestRedraw().
    virtual void OnRedraw() {}

    // --- input (see the top of this file). `button`: 1 left, 2 right, 4
    // middle (for OnMouseMove the buttons held, added up); `shift`: 1 Shift,
    // 2 Ctrl, 4 Alt, added up; x, y in pixels from the top-left corner.
    virtual void OnMouseDown(int button, int shift, float x, float y);
    virtual void OnMouseMove(int button, int shift, float x, float y);
    virtual void OnMouseUp(int button, int shift, float x, float y);
    virtual void OnClick() {}
    virtual void OnDblClick() {}
    // `keyCode`: the platform's virtual-key number (VirtualKeyOf).
    virtual void OnKeyDown(int keyCode, int shift);
    virtual void OnKeyUp(int keyCode, int shift);
    virtual void OnKeyPress(int keyAscii) { Q_UNUSED(keyAscii); }
    // Whether the control takes a key itself after its OnKeyDown; a key it
    // does not take goes on to its host (Escape to the cancel button).
    virtual bool OnTakesKey(int keyCode) const {
        Q_UNUSED(keyCode);
        return true;
    }
    virtual void OnGotFocus() {}
    virtual void OnLostFocus() {}
    virtual void OnEnabledChanged() {}

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    enum class Phase { Created, Sited, Ended };

    bool Site(const PropertyBag* bag);
    Canvas& SizedCanvas();

    Phase phase_ = Phase::Created;
    QSize resizedTo_;  // the size the control last heard of in OnResize
    // A left press that may still become OnClick (false after a double click).
    bool clickPending_ = false;
    AmbientProperties ambient_;
    Canvas canvas_;
    Color backColor_ = kSysButtonFace;
    QString accessKeys_;
    QList<QShortcut*> shortcuts_;
    toolkit::MousePointer mousePointer_ = toolkit::MousePointer::Default;
};

}  // namespace toolkit
