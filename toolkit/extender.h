#pragma once

// The extender: what the host adds to a control it holds — its instance
// name, its place and size in the host's units (twips, 15 per pixel), its
// container and the host window. A light view over the control's widget.

#include <QString>
#include <QWidget>

namespace toolkit {

class Form;

class Extender {
  public:
    explicit Extender(QWidget* control) : control_(control) {}

    // The instance name ("ctlButton1"), kept as the widget's object name.
    QString Name() const { return control_->objectName(); }
    void setName(const QString& name) { control_->setObjectName(name); }

    // Position inside the container and outer size, in twips. Setting rounds
    // to the nearest pixel (halves to even).
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void setLeft(int twips);
    void setTop(int twips);
    void setWidth(int twips);
    void setHeight(int twips);
    void Move(int leftTwips, int topTwips, int widthTwips, int heightTwips);

    bool Visible() const { return control_->isVisibleTo(control_->parentWidget()); }
    void setVisible(bool visible) { control_->setVisible(visible); }

    // Docking to a side of the container: 0 none, 1 top, 2 bottom, 3 left,
    // 4 right. A docked control spans the container's side and follows its
    // size; its other dimension stays its own.
    int Align() const;
    void setAlign(int align);

    // The container the host registered the control with, else its parent
    // widget (the form itself when the control sits directly on it).
    QWidget* Container() const;
    // The host window, when it is a Form.
    Form* Parent() const;

    // The default button (Enter) and the cancel button (Escape) of the host
    // window: at most one control of a window is each; setting one clears the
    // flag on the window's other controls. The form delivers the key to the
    // control as an access-key press (13 or 27) when the focused widget does
    // not take the key itself, and shows the default button as such (ambient
    // DisplayAsDefault) while no other button has the focus.
    bool Default() const;
    void setDefault(bool value);
    bool Cancel() const;
    void setCancel(bool value);

    // Whether the control is a button to its host: while one has the focus,
    // the default button is not shown as default.
    static bool DefaultCancel(const QWidget* control);
    static void setDefaultCancel(QWidget* control, bool value);

  private:
    QWidget* control_;
};

}  // namespace toolkit
