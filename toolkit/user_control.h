#pragma once

// UserControl: the base of the self-drawn controls a Form hosts. It gives a
// control its life cycle, its persisted properties, the host's ambient
// properties, the extender, its own persistent drawing surface shown as the
// widget, access keys, a mouse pointer and child editors made on demand.
//
// Life cycle (each step runs once, in this order):
//   new instance:    InitNew()  -> Initialize, InitProperties, Resize [, Show]
//   stored instance: Load(bag)  -> Initialize, ReadProperties, Resize [, Show]
//   then:            Resize on every size change, Show each time it is shown,
//                    AmbientChanged(name) when the host changes an ambient
//                    property, WriteProperties on Save(bag)
//   end:             Unload() or deleteLater() -> Terminate
// Show comes when the widget is shown, or right after the properties when it
// is visible already. A control class that can be deleted directly (by
// `delete` or with its parent) calls Unload() in its own destructor, where
// its Terminate can still run.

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
    virtual void Initialize() {}
    virtual void InitProperties() {}
    virtual void ReadProperties(const PropertyBag& bag) { Q_UNUSED(bag); }
    virtual void WriteProperties(PropertyBag& bag) { Q_UNUSED(bag); }
    virtual void Resize() {}
    virtual void Show() {}
    virtual void Terminate() {}
    virtual void AmbientChanged(const QString& propertyName) { Q_UNUSED(propertyName); }
    // `keyAscii` is the access key's character code as given in AccessKeys.
    virtual void AccessKeyPress(int keyAscii) { Q_UNUSED(keyAscii); }

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    enum class Phase { Created, Sited, Ended };

    bool Site(const PropertyBag* bag);
    Canvas& SizedCanvas();

    Phase phase_ = Phase::Created;
    QSize resizedTo_;  // the size the control last heard of in Resize
    AmbientProperties ambient_;
    Canvas canvas_;
    Color backColor_ = kSysButtonFace;
    QString accessKeys_;
    QList<QShortcut*> shortcuts_;
    toolkit::MousePointer mousePointer_ = toolkit::MousePointer::Default;
};

}  // namespace toolkit
