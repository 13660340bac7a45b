#pragma once

// Form: the frameless top-level window that hosts the self-drawn controls.
// It offers what the controls use of their host window: caption, handle,
// size in twips, window state, the list of hosted controls and their
// containers, refresh, close with an Unload that may cancel, the frame
// settings, moving and resizing through the window system (with a manual
// fallback where there is no window manager) and the system menu.

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>

#include "toolkit/dropped_data.h"
#include "toolkit/system_menu.h"

class QMimeData;

namespace toolkit {

// One hosted control and the widget that contains it (the form itself or a
// container control on it).
struct HostedControl {
    QPointer<QWidget> control;
    QPointer<QWidget> container;
};

class Form : public QWidget {
    Q_OBJECT

  public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // The Form that hosts `widget` (its top-level window), or null.
    static Form* HostOf(const QWidget* widget);

    // --- caption and handle
    QString Caption() const;
    void setCaption(const QString& caption);
    WId hwnd();  // creates the native window on first use

    // --- position and size in twips (15 per pixel)
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void setLeft(int twips);
    void setTop(int twips);
    void setWidth(int twips);
    void setHeight(int twips);
    void Move(int leftTwips, int topTwips, int widthTwips, int heightTwips);
    // Inner size in pixels (the drawing units).
    int ScaleWidth() const { return width(); }
    int ScaleHeight() const { return height(); }

    // --- window state (0 normal, 1 minimised, 2 maximised)
    FormWindowState WindowState() const;
    using QWidget::setWindowState;
    void setWindowState(FormWindowState state);

    // --- frame settings (no effect on drawing: the frame control reads them)
    bool MDIChild() const { return mdiChild_; }
    void setMDIChild(bool value) { mdiChild_ = value; }
    bool ControlBox() const { return controlBox_; }
    void setControlBox(bool value) { controlBox_ = value; }
    bool MinButton() const { return minButton_; }
    void setMinButton(bool value) { minButton_ = value; }
    bool MaxButton() const { return maxButton_; }
    void setMaxButton(bool value) { maxButton_ = value; }
    bool Moveable() const { return moveable_; }
    void setMoveable(bool value) { moveable_ = value; }
    // Whether the system menu offers Size (a sizable border).
    bool Sizable() const { return sizable_; }
    void setSizable(bool value) { sizable_ = value; }

    // --- hosted controls
    // Registers `control` with its container (null: the form). Registering
    // again updates the container; a destroyed control leaves the list.
    void AddControl(QWidget* control, QWidget* container = nullptr);
    void RemoveControl(QWidget* control);
    QList<QWidget*> Controls() const;                    // in registration order
    QWidget* ContainerOf(const QWidget* control) const;  // null if unknown
    QList<QWidget*> ControlsIn(const QWidget* container) const;
    QWidget* ControlNamed(const QString& objectName) const;

    // --- default and cancel buttons (Extender::setDefault, setCancel)
    // The window's default or cancel control, or null.
    QWidget* DefaultControl() const;
    QWidget* CancelControl() const;
    // Tells every hosted control whether to show itself as the default
    // button: the default one while no other button has the focus. Runs by
    // itself on every focus change in the window.
    void RefreshDisplayAsDefault();

    // --- refresh and close
    // Repaints the form and its children now.
    void Refresh();
    // close() raises Unload first; a handler that sets cancel keeps the
    // window open and close() returns false.

    // --- drops
    // Accepts dropped data on the form and reports it as OLEDragDrop.
    bool OLEDropMode() const { return acceptDrops(); }
    void setOLEDropMode(bool accept) { setAcceptDrops(accept); }

    // --- moving and resizing through the window system
    // Moves the window with the pointer while the left button stays down
    // (what a press on a system caption does). `globalPos` is where the
    // pointer is now. Uses the window manager's move when it offers one,
    // otherwise follows the pointer itself until the button is released.
    // Returns false when the window is not moveable or not normal.
    bool StartSystemMove(QPoint globalPos);
    // The same for resizing from `edges` (Qt::RightEdge | Qt::BottomEdge for
    // the bottom-right corner).
    bool StartSystemResize(Qt::Edges edges, QPoint globalPos);
    // True while the manual fallback follows the pointer.
    bool IsManualDragActive() const { return drag_.active; }
    // Tests: pretend the window system has no move or resize of its own.
    void setSystemDragAvailable(bool available) { systemDragAvailable_ = available; }

    // --- system menu
    SystemMenuSettings SystemMenuState() const;
    // Shows the system menu at `globalPos` and returns the chosen command
    // (None when dismissed). It does not carry the command out.
    SystemCommand ShowSystemMenu(QPoint globalPos);
    // Carries out a system command; disabled commands and None do nothing.
    void PerformSystemCommand(SystemCommand command);
    // Tests: replaces the popup menu. The picker gets the entries and the
    // position and returns the chosen command.
    using SystemMenuPicker =
        std::function<SystemCommand(const QList<SystemMenuEntry>& entries, QPoint globalPos)>;
    void setSystemMenuPicker(SystemMenuPicker picker) { menuPicker_ = std::move(picker); }

  Q_SIGNALS:
    // Raised by close() before the window closes; set *cancel to keep it.
    void Unload(bool* cancel);
    // Data dropped on the form (when OLEDropMode is on).
    void OLEDragDrop(const toolkit::DroppedData& data, QPoint pos);
    void WindowStateChanged(toolkit::FormWindowState state);

  protected:
    // For subclasses: called after the Unload signal, may set cancel.
    virtual void OnUnload(bool& cancel);

    void closeEvent(QCloseEvent* event) override;
    // Enter and Escape that no focused widget took go to the default and
    // cancel control.
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct ManualDrag {
        bool active = false;
        Qt::Edges edges;  // empty: move
        QPoint startPointer;
        QRect startGeometry;
        bool followWithoutButton = false;  // started from the menu: a click ends it
    };

    bool StartDrag(Qt::Edges edges, QPoint globalPos, bool fromMenu);
    void EndManualDrag();
    void ForgetControl(QObject* control);

    QList<HostedControl> controls_;
    QMetaObject::Connection focusWatch_;
    bool mdiChild_ = false;
    bool controlBox_ = true;
    bool minButton_ = true;
    bool maxButton_ = true;
    bool moveable_ = true;
    bool sizable_ = true;
    bool systemDragAvailable_ = true;
    ManualDrag drag_;
    SystemMenuPicker menuPicker_;
};

}  // namespace toolkit
