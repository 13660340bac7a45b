#pragma once

// SkinForm: the self-drawn window frame. Placed on a frameless Form it covers
// the whole window, paints the title bar, the borders, the icon, the caption
// and the three window buttons, and does what a system frame does: move,
// resize from the bottom and right edges, minimise, maximise or restore,
// close, and the system menu. It is cut to a hollow frame by its window
// region, so the host's own controls show through its middle. It raises no
// events of its own.
//
// The rules live in free functions (frame_layout, frame_rules, frame_images,
// frame_paint, frame_regions, skin_images); this class keeps the properties
// and carries the answers out on the host window.

#include <QFont>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>

#include "controls/frame/frame_images.h"
#include "controls/frame/frame_layout.h"
#include "controls/frame/frame_paint.h"
#include "controls/frame/frame_rules.h"
#include "toolkit/picture.h"
#include "toolkit/std_font.h"
#include "toolkit/user_control.h"

class QAbstractButton;

namespace toolkit {
class Form;
}

namespace frame {

class SkinForm : public toolkit::UserControl {
    Q_OBJECT

  public:
    explicit SkinForm(QWidget* parent = nullptr);
    ~SkinForm() override;

    // --- properties (getter with the exposed name, setter "set" + name)
    // Base colour of the generated look (style 2).
    toolkit::Color BackColor() const { return backColor_; }
    void setBackColor(toolkit::Color color);
    // 1 sizable; any other value fixed. Also sets MinButton and MaxButton to
    // (value != 0).
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int value);
    // The title; also the host window's caption.
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    // False hides the window buttons and switches off their actions, the
    // title-bar double click and the system menu.
    bool ControlBox() const { return controlBox_; }
    void setControlBox(bool value);
    toolkit::FontAttributes Font() const { return font_; }
    void setFont(const toolkit::FontAttributes& font);
    toolkit::Color ForeColor() const { return foreColor_; }
    void setForeColor(toolkit::Color color);
    toolkit::Picture Icon() const { return icon_; }
    void setIcon(const toolkit::Picture& icon);
    bool MaxButton() const { return maxButton_; }
    void setMaxButton(bool value);
    bool MinButton() const { return minButton_; }
    void setMinButton(bool value);
    // Read-only: taken from the host window for a new instance, then kept.
    bool MDIChild() const { return mdiChild_; }
    // 0 built-in palette, 1 skin bitmaps, 2 shades of BackColor; any other
    // value keeps the images built last. 0 also sets ForeColor to black.
    int style() const { return style_; }
    void setstyle(int value);
    bool Moveable() const { return moveable_; }
    void setMoveable(bool value);
    // Stored and persisted only.
    int WinState() const { return winState_; }
    void setWinState(int value);

    // Repaints the control and then the host window, now.
    void Refresh();

    // --- what the frame knows (for the host and for tests)
    WindowState RecordedState() const { return state_; }
    bool IsShownInRunMode() const { return shown_; }
    const FrameLayout& Layout() const { return layout_; }
    const FrameImages& Images() const { return images_; }
    // Where the Skin folder is looked for (style 1); by default beside the
    // program, then the installed data folders.
    QStringList SkinSearchPath() const;
    void setSkinSearchPath(const QStringList& folders);
    // The skin bitmaps of the last style-1 build that were missing or
    // unreadable (their slots show the built-in look).
    QStringList SkinFailures() const { return skinFailures_; }
    // The keyboard stand-ins for the window buttons (focusable, named for
    // screen readers), by WindowButton.
    QAbstractButton* AccessibleButton(WindowButton which) const;

  protected:
    void OnInitProperties() override;
    void OnReadProperties(const toolkit::PropertyBag& bag) override;
    void OnWriteProperties(toolkit::PropertyBag& bag) override;
    void OnResize() override;
    void OnShow() override;
    void OnRedraw() override;
    void OnMouseDown(int button, int shift, float x, float y) override;
    void OnMouseMove(int button, int shift, float x, float y) override;
    void OnMouseUp(int button, int shift, float x, float y) override;
    void OnDblClick() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    toolkit::Form* Host() const;
    bool RunMode() const { return Ambient().UserMode; }
    FrameSettings Settings() const;
    ButtonState Buttons() const;
    QImage IconImage() const;
    QFont CaptionFont() const { return font_.ToQFont(); }

    // The repaint a property change asks for: full with rebuild in run mode,
    // light in design mode; nothing before the control is sited.
    void RepaintForChange();
    void BuildImages();
    // Sizes the control to its host, paints the whole frame, applies the
    // window regions and refreshes control and host.
    void FullRepaint(bool rebuild);
    void ApplyRegions();
    void PaintButton(WindowButton which, Look look);
    void Report(std::initializer_list<const char*> keys);

    void CarryOutRelease(ReleaseAction action, QPoint globalPos);
    void ToggleMaximized();
    void ToggleMinimized();
    void OpenSystemMenu(QPoint globalPos);
    void WatchHost();
    void OnHostStateChanged();
    void UpdateAccessibleButtons();

    // properties
    toolkit::Color backColor_ = 0xD0B498;
    int borderStyle_ = 1;
    QString caption_;
    bool controlBox_ = true;
    toolkit::FontAttributes font_;
    toolkit::Color foreColor_ = 0;
    toolkit::Picture icon_;
    bool maxButton_ = true;
    bool minButton_ = true;
    bool mdiChild_ = false;
    int style_ = 0;
    bool moveable_ = true;
    int winState_ = 0;

    // internal state
    WindowState state_ = WindowState::Normal;
    bool shown_ = false;
    bool newInstance_ = false;
    bool repaintWhenSited_ = false;  // properties loaded: repaint once sited
    DragFlags drags_;
    FrameLayout layout_;
    FrameImages images_;
    QStringList skinSearchPath_;
    bool skinSearchPathSet_ = false;
    QStringList skinFailures_;
    // A plain widget pointer: while the host is destroyed its events still
    // pass the filter, when it is no longer a Form.
    QPointer<QWidget> watchedHost_;
    bool changingHost_ = false;  // our own change of the host's size or state
    std::array<QAbstractButton*, 3> accessibleButtons_{};
};

}  // namespace frame
