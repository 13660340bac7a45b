/*
 * Implements the self-drawn frame control: each property setter stores its value, asks for a
 * repaint and emits PropertyChanged once per affected key. The life-cycle hooks load, save or
 * default the properties and attach to the host Form. Painting builds the frame images for the
 * current style, lays the frame out from the control's size, paints it and cuts control and host
 * to their window regions. Pointer and keyboard input are hit-tested against layout_ and passed to
 * the free rule functions, whose answers are carried out on the host. The state shared across
 * these paths is state_, drags_ and layout_; changingHost_ is raised around the control's own host
 * changes so that the host's resulting events are not handled a second time.
 */
#include "controls/frame/SkinForm.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QKeySequence>
#include <QPainter>
#include <QShortcut>

#include "controls/frame/frame_regions.h"
#include "controls/frame/skin_images.h"
#include "toolkit/form.h"
#include "toolkit/screen.h"

namespace frame {

using toolkit::Color;
using toolkit::Form;
using toolkit::FormWindowState;

namespace {

// In design mode OnResize snaps the control to this height, converted by TwipsToPixels, so that
// only the title strip is shown on the form being designed.
constexpr int kDesignHeightTwips = 420;  // 28 pixels: the title bar alone

// The keyboard's way to a painted window button: a focusable, named button
// that paints only its focus mark and lets the pointer through to the frame.
class WindowButtonStandIn : public QAbstractButton {
  public:
    // Mouse events pass through to the frame, whose own handlers do the hit testing; TabFocus
    // makes the button reachable only by Tab, and Space then emits clicked.
    explicit WindowButtonStandIn(QWidget* parent) : QAbstractButton(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::TabFocus);
    }

  protected:
    // Nothing is drawn without focus, so the frame's painted button image shows through; with
    // focus, a dotted rectangle is drawn one pixel inside the button's edge.
    void paintEvent(QPaintEvent*) override {
        if (!hasFocus())
            return;
        QPainter painter(this);
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
};

// The Max name follows the recorded state, so a maximised window reads "Restore"; Close and any
// value outside the enum reach the final return.
QString ButtonName(WindowButton which, bool maximized) {
    switch (which) {
        case WindowButton::Min:
            return QCoreApplication::translate("SkinForm", "Minimize");
        case WindowButton::Max:
            return maximized ? QCoreApplication::translate("SkinForm", "Restore")
                             : QCoreApplication::translate("SkinForm", "Maximize");
        case WindowButton::Close:
            break;
    }
    return QCoreApplication::translate("SkinForm", "Close");
}

}  // namespace

// The qualified call sets only the base widget's surface colour: backColor_ keeps its default, and
// no BackColor change is reported.
SkinForm::SkinForm(QWidget* parent) : UserControl(parent) {
    // The surface is the frame's own grey, not the BackColor property.
    UserControl::setBackColor(kSurfaceColor);
    // Creation: the built-in look, since no property has been read yet.
    images_ = RenderFrameImages(0, backColor_);
    // The loop index doubles as the WindowButton value, so Min, Max and Close must be 0, 1 and 2,
    // in the same order as accessibleButtons_ and the arrays in UpdateAccessibleButtons.
    for (int i = 0; i < 3; ++i) {
        auto* button = new WindowButtonStandIn(this);
        const auto which = WindowButton(i);
        connect(button, &QAbstractButton::clicked, this, [this, which] {
            // The keyboard acts as a release over the button would.
            const toolkit::Rect& r = which == WindowButton::Min   ? layout_.minButton
                                     : which == WindowButton::Max ? layout_.maxButton
                                                                  : layout_.closeButton;
            // The rectangle is read from layout_ at click time, because layouts change with every
            // resize; the point one pixel inside its top-left corner is hit-tested as a pointer
            // release with no drag flags would be, and the system menu, if chosen, opens below the
            // button's left edge.
            const FrameHit hit = HitTest(layout_, r.left + 1, r.top + 1);
            CarryOutRelease(ReleaseRule(hit, kLeftButton, Settings(), {}),
                            mapToGlobal(QPoint(r.left, r.bottom)));
        });
        accessibleButtons_[i] = button;
    }
    setAccessibleDescription(QCoreApplication::translate("SkinForm", "Title bar"));
    // Alt+Space opens the system menu, as on a system frame.
    auto* menuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
    // With a window context the shortcut fires whichever widget in the host window has focus, not
    // only this control.
    menuKey->setContext(Qt::WindowShortcut);
    connect(menuKey, &QShortcut::activated, this, [this] {
        // The menu needs a sited control and ControlBox on; it opens at the left border just under
        // the title bar.
        if (IsSited() && controlBox_)
            OpenSystemMenu(mapToGlobal(QPoint(kBorder, kTitleHeight)));
    });
}

SkinForm::~SkinForm() {
    Unload();
}

// Callers handle both a null result (not yet placed on a Form) and the control itself being
// returned, checking for each before touching the host.
toolkit::Form* SkinForm::Host() const {
    return Form::HostOf(this);
}

// ---------------------------------------------------------------- properties

void SkinForm::Report(std::initializer_list<const char*> keys) {
    // One signal per key, in the order the caller lists them.
    for (const char* key : keys)
        Q_EMIT PropertyChanged(QString::fromLatin1(key));
}

void SkinForm::setBackColor(Color color) {
    backColor_ = color;
    RepaintForChange();
    Report({"BackColor"});
}

void SkinForm::setBorderStyle(int value) {
    borderStyle_ = value;
    // BorderStyle 0 turns both buttons off and any other value turns both on, so three keys change
    // at once and all three are reported.
    minButton_ = value != 0;
    maxButton_ = value != 0;
    RepaintForChange();
    Report({"MinButton", "MaxButton", "BorderStyle"});
}

void SkinForm::setCaption(const QString& caption) {
    caption_ = caption;
    setAccessibleName(caption);
    RepaintForChange();
    // The host's caption is set only when the host is a distinct Form, never on the control
    // itself.
    if (Form* host = Host(); host && host != static_cast<QWidget*>(this))
        host->setCaption(caption);
    Report({"Caption"});
}

void SkinForm::setControlBox(bool value) {
    controlBox_ = value;
    RepaintForChange();
    Report({"ControlBox"});
}

void SkinForm::setFont(const toolkit::FontAttributes& font) {
    font_ = font;
    RepaintForChange();
    Report({"Font"});
}

void SkinForm::setForeColor(Color color) {
    foreColor_ = color;
    RepaintForChange();
    Report({"ForeColor"});
}

void SkinForm::setIcon(const toolkit::Picture& icon) {
    icon_ = icon;
    RepaintForChange();
    Report({"Icon"});
}

void SkinForm::setMaxButton(bool value) {
    maxButton_ = value;
    RepaintForChange();
    Report({"BorderStyle", "MaxButton"});
}

void SkinForm::setMinButton(bool value) {
    minButton_ = value;
    RepaintForChange();
    Report({"BorderStyle", "MinButton"});
}

void SkinForm::setstyle(int value) {
    style_ = value;
    // Style 0 resets the fore colour to black without reporting ForeColor; OnReadProperties does
    // not apply this rule.
    if (value == 0)
        foreColor_ = 0;
    RepaintForChange();
    Report({"Style"});
}

void SkinForm::setMoveable(bool value) {
    // No repaint: Moveable only matters through Settings() at the next pointer press.
    moveable_ = value;
    Report({"Moveable"});
}

void SkinForm::setWinState(int value) {
    // WinState is neither painted nor applied to the host; the live state is state_.
    winState_ = value;
    Report({"WinState"});
}

void SkinForm::Refresh() {
    // repaint() draws at once rather than queuing, and the host is refreshed afterwards.
    repaint();
    if (Form* host = Host())
        host->Refresh();
}

// ---------------------------------------------------------------- life cycle

void SkinForm::OnInitProperties() {
    // A new instance: ControlBox and the button and move flags come from the host Form if there is
    // one, otherwise the member defaults stay.
    const toolkit::AmbientProperties ambient = Ambient();
    backColor_ = 0xD0B498;
    borderStyle_ = 1;
    caption_ = objectName();
    if (const Form* host = Host()) {
        controlBox_ = host->ControlBox();
        maxButton_ = host->MaxButton();
        mdiChild_ = host->MDIChild();
        minButton_ = host->MinButton();
        moveable_ = host->Moveable();
    }
    font_ = ambient.Font;
    foreColor_ = ambient.ForeColor;
    icon_ = {};
    winState_ = 0;
    style_ = 0;
    // Only set here, for new instances, so OnShow docks the control to the top edge only once,
    // when it is first placed.
    newInstance_ = true;
    setAccessibleName(caption_);
    WatchHost();
}

void SkinForm::OnReadProperties(const toolkit::PropertyBag& bag) {
    const toolkit::AmbientProperties ambient = Ambient();
    // The stored values as they are: BorderStyle does not touch the buttons
    // here, nor style the fore colour.
    backColor_ = bag.Read<Color>(QStringLiteral("BackColor"), 0xD0B498);
    // The defaults match those OnWriteProperties passes, so a value written and then read back
    // comes out the same.
    borderStyle_ = bag.Read<int>(QStringLiteral("BorderStyle"), 1);
    caption_ = bag.Read<QString>(QStringLiteral("Caption"), objectName());
    controlBox_ = bag.Read<bool>(QStringLiteral("ControlBox"), true);
    font_ = bag.Read<toolkit::FontAttributes>(QStringLiteral("Font"), ambient.Font);
    foreColor_ = bag.Read<Color>(QStringLiteral("ForeColor"), ambient.ForeColor);
    icon_ = bag.Read<toolkit::Picture>(QStringLiteral("Icon"), toolkit::Picture());
    maxButton_ = bag.Read<bool>(QStringLiteral("MaxButton"), true);
    mdiChild_ = bag.Read<bool>(QStringLiteral("MDIChild"), false);
    minButton_ = bag.Read<bool>(QStringLiteral("MinButton"), true);
    moveable_ = bag.Read<bool>(QStringLiteral("Moveable"), true);
    winState_ = bag.Read<int>(QStringLiteral("WinState"), 0);
    style_ = bag.Read<int>(QStringLiteral("Style"), 0);
    setAccessibleName(caption_);
    if (Form* host = Host(); host && host != static_cast<QWidget*>(this))
        host->setCaption(caption_);
    // Also called from OnInitProperties; WatchHost ignores a host it already watches.
    WatchHost();
    // The repaint comes once the control is sited (the OnResize that
    // follows): before, there is nothing to draw on.
    repaintWhenSited_ = true;
}

void SkinForm::OnWriteProperties(toolkit::PropertyBag& bag) {
    const toolkit::AmbientProperties ambient = Ambient();
    // Each default here mirrors the fallback OnReadProperties uses for the same key.
    bag.WriteProperty(QStringLiteral("BackColor"), backColor_, Color(0xD0B498));
    bag.WriteProperty(QStringLiteral("BorderStyle"), borderStyle_, 1);
    bag.WriteProperty(QStringLiteral("Caption"), caption_, objectName());
    bag.WriteProperty(QStringLiteral("ControlBox"), controlBox_, true);
    bag.WriteProperty(QStringLiteral("Font"), QVariant::fromValue(font_),
                      QVariant::fromValue(ambient.Font));
    bag.WriteProperty(QStringLiteral("ForeColor"), foreColor_, ambient.ForeColor);
    bag.WriteProperty(QStringLiteral("Icon"), QVariant::fromValue(icon_),
                      QVariant::fromValue(toolkit::Picture()));
    bag.WriteProperty(QStringLiteral("MaxButton"), maxButton_, true);
    bag.WriteProperty(QStringLiteral("MDIChild"), mdiChild_, false);
    bag.WriteProperty(QStringLiteral("MinButton"), minButton_, true);
    bag.WriteProperty(QStringLiteral("Moveable"), moveable_, true);
    bag.WriteProperty(QStringLiteral("WinState"), winState_, 0);
    bag.WriteProperty(QStringLiteral("Style"), style_, 0);
}

void SkinForm::OnShow() {
    // shown_ gates the host-state and host-resize tracking, so nothing follows the host until the
    // control has been shown in run mode.
    if (RunMode()) {
        shown_ = true;
        FullRepaint(true);
    } else if (newInstance_) {
        Extender().setAlign(1);  // docked to the top edge
    }
}

void SkinForm::OnResize() {
    // The repaint deferred by OnReadProperties happens on the first resize; in design mode the
    // normal layout below still runs.
    if (repaintWhenSited_) {
        repaintWhenSited_ = false;
        RepaintForChange();
        if (RunMode())
            return;  // the full repaint laid the frame out
    }
    // While minimised the control has height 0; a resize then means the host may have come back,
    // so its state is read: still minimised changes nothing, otherwise the state is adopted (the
    // int cast relies on both enums sharing numbering) and the images are rebuilt.
    if (state_ == WindowState::Minimized) {
        // Back from minimised: the host says to what.
        const Form* host = Host();
        const FormWindowState now = host ? host->WindowState() : FormWindowState::Normal;
        if (now == FormWindowState::Minimized)
            return;
        state_ = WindowState(int(now));
        FullRepaint(true);
        return;
    }
    layout_ = LayoutFrame(width(), height());
    UpdateAccessibleButtons();
    if (!RunMode()) {
        const int designHeight = toolkit::TwipsToPixels(kDesignHeightTwips);
        // resize() causes another OnResize; that call finds the design height already in place and
        // does not resize again.
        if (height() != designHeight)
            resize(width(), designHeight);
        RequestRedraw();
    }
}

// ---------------------------------------------------------------- painting

FrameSettings SkinForm::Settings() const {
    // A snapshot of the properties and state for the rule functions, taken fresh on each event so
    // they always see current values.
    FrameSettings s;
    s.minButton = minButton_;
    s.maxButton = maxButton_;
    s.controlBox = controlBox_;
    s.moveable = moveable_;
    s.borderStyle = borderStyle_;
    s.state = state_;
    s.shown = shown_;
    return s;
}

ButtonState SkinForm::Buttons() const {
    // Like Settings() but for button painting, which has no use for Moveable.
    ButtonState s;
    s.controlBox = controlBox_;
    s.minButton = minButton_;
    s.maxButton = maxButton_;
    s.borderStyle = borderStyle_;
    s.state = state_;
    s.shown = shown_;
    return s;
}

QImage SkinForm::IconImage() const {
    // A null image tells the painters there is no icon, so the caption is placed without the icon
    // offset.
    return icon_.isNull() ? QImage() : icon_.ToArgb32();
}

QStringList SkinForm::SkinSearchPath() const {
    // A path set explicitly wins, even when empty; otherwise candidates are recomputed from the
    // program's folder on each call.
    if (skinSearchPathSet_)
        return skinSearchPath_;
    return SkinFolderCandidates(QCoreApplication::applicationDirPath());
}

void SkinForm::setSkinSearchPath(const QStringList& folders) {
    skinSearchPath_ = folders;
    skinSearchPathSet_ = true;
}

void SkinForm::BuildImages() {
    switch (style_) {
        case 0:
        case 2:
            images_ = RenderFrameImages(style_, backColor_);
            break;
        case 1: {
            // A missing or damaged bitmap shows the built-in look of its slot.
            skinFailures_.clear();
            const FrameImages builtIn = RenderFrameImages(0, backColor_);
            const QString folder = FindSkinFolder(SkinSearchPath());
            // With no skin folder every slot gets the built-in look and every skin file name is
            // listed as failed.
            if (folder.isEmpty()) {
                images_ = builtIn;
                skinFailures_ = SkinFileNames();
            } else {
                images_ = LoadSkinImages(folder, builtIn, &skinFailures_);
            }
            break;
        }
        default:
            break;  // the images of the last look built stay
    }
}

void SkinForm::RepaintForChange() {
    // Before siting there is no surface; OnReadProperties instead sets repaintWhenSited_ so the
    // repaint is not lost.
    if (!IsSited())
        return;
    if (RunMode())
        FullRepaint(true);
    else
        RequestRedraw();
}

void SkinForm::FullRepaint(bool rebuild) {
    if (!IsSited())
        return;
    // Design mode never resizes the control or sets regions; it only asks for a redraw.
    if (!RunMode()) {
        RequestRedraw();
        return;
    }
    // Drags and host resizes pass false, since the look is unchanged and only size and layout must
    // follow.
    if (rebuild)
        BuildImages();
    // The control covers its host: the whole window, or nothing of it while
    // minimised.
    if (QWidget* host = window(); host != this) {
        // Geometry is set before the layout, which reads width() and height(), and the regions are
        // applied after it; a minimised host gets a zero-height control.
        const int h = state_ == WindowState::Minimized ? 0 : host->height();
        setGeometry(0, 0, host->width(), h);
    }
    layout_ = LayoutFrame(width(), height());
    UpdateAccessibleButtons();
    RequestRedraw();
    ApplyRegions();
    Refresh();
}

void SkinForm::OnRedraw() {
    toolkit::Canvas& surface = canvas();
    const QImage icon = IconImage();
    if (RunMode()) {
        // Run mode paints the image pieces scaled to the current size and state; design mode
        // clears to the grey surface and draws the icon at 8,8 at its own size.
        PaintFramePieces(surface, images_, width(), height(), state_, icon);
    } else {
        // Light repaint: no pieces, no resizing, no regions.
        surface.Clear(kSurfaceColor);
        if (!icon.isNull())
            surface.DrawImage(QRectF(8, 8, icon.width(), icon.height()), icon,
                              QRectF(0, 0, icon.width(), icon.height()));
    }
    // Caption and buttons are painted in both modes, over whichever background was drawn.
    PaintCaption(surface, caption_, CaptionFont(), foreColor_, !icon.isNull());
    PaintWindowButtons(surface, images_, layout_, Buttons());
}

void SkinForm::ApplyRegions() {
    // No region means the whole rectangle shows, so any earlier mask is removed rather than left
    // in place.
    if (const auto region = ControlRegion(width(), height(), state_))
        setMask(region->toQRegion());
    else
        clearMask();
    Form* host = Host();
    // The host is only masked when it is a distinct Form.
    if (!host || host == static_cast<QWidget*>(this))
        return;
    if (const auto region = HostRegion(host->width(), host->height(), state_))
        host->setMask(region->toQRegion());
    else
        host->clearMask();
}

void SkinForm::PaintButton(WindowButton which, Look look) {
    // update() is requested only when PaintWindowButton reports that it painted something.
    if (PaintWindowButton(canvas(), images_, layout_, Buttons(), which, look))
        update();
}

// ---------------------------------------------------------------- pointer

void SkinForm::OnMouseDown(int button, int, float x, float y) {
    // Press only starts things: buttons show Down, a move goes to the host, and resize edges set
    // drag flags that OnMouseMove reads and OnMouseUp clears.
    switch (PressRule(HitTest(layout_, x, y), button, Settings())) {
        case PressAction::MinDown:
            PaintButton(WindowButton::Min, Look::Down);
            break;
        case PressAction::MaxDown:
            PaintButton(WindowButton::Max, Look::Down);
            break;
        case PressAction::CloseDown:
            PaintButton(WindowButton::Close, Look::Down);
            break;
        case PressAction::MoveWindow:
            // The window manager moves the window (snapping, tiling); where
            // it cannot, the Form follows the pointer itself.
            if (Form* host = Host())
                host->StartSystemMove(mapToGlobal(QPointF(x, y)).toPoint());
            break;
        case PressAction::BottomDrag:
            drags_.bottom = true;
            break;
        case PressAction::RightDrag:
            drags_.right = true;
            break;
        case PressAction::CornerDrag:
            drags_.corner = true;
            break;
        case PressAction::None:
            break;
    }
}

void SkinForm::OnMouseMove(int button, int, float x, float y) {
    switch (MoveRule(HitTest(layout_, x, y), button, Settings(), drags_)) {
        case MoveAction::Drag: {
            Form* host = Host();
            if (!host)
                return;
            // Raised around the host's size changes so that eventFilter ignores the resulting
            // Resize events; the frame then follows with FullRepaint(false) without rebuilding
            // images.
            changingHost_ = true;
            if (drags_.bottom || drags_.corner) {
                if (const auto h = DraggedHeight(host->Height(), y, height()))
                    host->setHeight(*h);
            }
            if (drags_.right || drags_.corner) {
                const int captionWidth =
                    toolkit::Canvas::MeasureText(caption_, CaptionFont()).width();
                if (const auto w = DraggedWidth(host->Width(), x, width(), captionWidth))
                    host->setWidth(*w);
            }
            changingHost_ = false;
            FullRepaint(false);
            return;
        }
        case MoveAction::HoverMin:
            // A hovered button is lit and the other visible ones reset to Normal; Close has no
            // property and is always painted.
            if (maxButton_)
                PaintButton(WindowButton::Max, Look::Normal);
            PaintButton(WindowButton::Close, Look::Normal);
            PaintButton(WindowButton::Min, Look::Hover);
            return;
        case MoveAction::HoverMax:
            if (minButton_)
                PaintButton(WindowButton::Min, Look::Normal);
            PaintButton(WindowButton::Close, Look::Normal);
            PaintButton(WindowButton::Max, Look::Hover);
            return;
        case MoveAction::HoverClose:
            if (minButton_)
                PaintButton(WindowButton::Min, Look::Normal);
            if (maxButton_)
                PaintButton(WindowButton::Max, Look::Normal);
            PaintButton(WindowButton::Close, Look::Hover);
            return;
        case MoveAction::PointerNS:
            setMousePointer(toolkit::MousePointer::SizeNS);
            return;
        case MoveAction::PointerWE:
            setMousePointer(toolkit::MousePointer::SizeWE);
            return;
        case MoveAction::PointerNWSE:
            setMousePointer(toolkit::MousePointer::SizeNWSE);
            return;
        case MoveAction::Leave:
            // On leaving, the pointer shape returns to default and every visible button returns to
            // Normal.
            setMousePointer(toolkit::MousePointer::Default);
            if (minButton_)
                PaintButton(WindowButton::Min, Look::Normal);
            if (maxButton_)
                PaintButton(WindowButton::Max, Look::Normal);
            PaintButton(WindowButton::Close, Look::Normal);
            return;
        case MoveAction::None:
            return;
    }
}

void SkinForm::OnDblClick() {
    // Only a flag: the mouse up that follows passes it to ReleaseRule, which decides what the
    // double click does.
    drags_.doubleClick = true;
}

void SkinForm::OnMouseUp(int button, int, float x, float y) {
    // The action is decided with the current drag flags; they are cleared before carrying it out,
    // so a close or menu that re-enters this control sees none left over.
    const ReleaseAction action = ReleaseRule(HitTest(layout_, x, y), button, Settings(), drags_);
    drags_ = {};
    CarryOutRelease(action, mapToGlobal(QPointF(x, y)).toPoint());
}

void SkinForm::CarryOutRelease(ReleaseAction action, QPoint globalPos) {
    switch (action) {
        case ReleaseAction::MinimizeToggle:
            ToggleMinimized();
            break;
        case ReleaseAction::MaximizeToggle:
            ToggleMaximized();
            break;
        case ReleaseAction::Close: {
            // Closing the host may destroy this control, so the guard is checked before the Close
            // button is repainted.
            const QPointer<SkinForm> self(this);
            if (Form* host = Host())
                host->close();
            if (self && IsSited())
                PaintButton(WindowButton::Close, Look::Normal);
            break;
        }
        case ReleaseAction::SystemMenu:
            OpenSystemMenu(globalPos);
            break;
        case ReleaseAction::None:
            break;
    }
}

void SkinForm::ToggleMinimized() {
    Form* host = Host();
    if (!host)
        return;
    // The flag hides the host's state change from OnHostStateChanged; restoring rebuilds and
    // repaints, while minimising only records the state, since the control is cut to nothing.
    changingHost_ = true;
    if (state_ == WindowState::Minimized) {
        host->setWindowState(FormWindowState::Normal);
        state_ = WindowState::Normal;
        changingHost_ = false;
        FullRepaint(true);
    } else {
        host->setWindowState(FormWindowState::Minimized);
        state_ = WindowState::Minimized;
        changingHost_ = false;
    }
}

void SkinForm::ToggleMaximized() {
    Form* host = Host();
    if (!host)
        return;
    // The int cast relies on WindowState and FormWindowState sharing numbering.
    const WindowState next = ToggledMaximized(state_);
    changingHost_ = true;
    host->setWindowState(FormWindowState(int(next)));
    state_ = next;
    changingHost_ = false;
    FullRepaint(true);
}

void SkinForm::OpenSystemMenu(QPoint globalPos) {
    // The host may go away while its system menu is open, so it is checked again before the chosen
    // command is run.
    const QPointer<Form> host = Host();
    if (!host)
        return;
    const toolkit::SystemCommand command = host->ShowSystemMenu(globalPos);
    if (host)
        host->PerformSystemCommand(command);
}

// ---------------------------------------------------------------- the host

void SkinForm::WatchHost() {
    Form* host = Host();
    // Called from both property hooks; skipping an already-watched host keeps a single filter and
    // connection, and the control is never made to watch itself.
    if (!host || host == watchedHost_ || host == static_cast<QWidget*>(this))
        return;
    watchedHost_ = host;
    host->installEventFilter(this);
    connect(host, &Form::WindowStateChanged, this, &SkinForm::OnHostStateChanged);
}

void SkinForm::OnHostStateChanged() {
    // Ignored for the control's own changes, in design mode, before the first run-mode show, and
    // when the state is already recorded.
    if (changingHost_ || !IsSited() || !RunMode() || !shown_)
        return;
    const auto now = WindowState(int(Host()->WindowState()));
    if (now == state_)
        return;
    // Back from minimised (the task bar), or changed through the system
    // menu: the frame follows, so its shape and buttons fit the window.
    state_ = now;
    FullRepaint(true);
}

bool SkinForm::eventFilter(QObject* watched, QEvent* event) {
    // The window resized by the window manager or the system menu: the frame
    // follows its size (its own drags repaint themselves).
    if (watched == watchedHost_ && event->type() == QEvent::Resize && !changingHost_ && IsSited() &&
        RunMode() && shown_ && state_ != WindowState::Minimized && size() != watchedHost_->size())
        FullRepaint(false);
    return UserControl::eventFilter(watched, event);
}

// ---------------------------------------------------------------- keyboard

QAbstractButton* SkinForm::AccessibleButton(WindowButton which) const {
    // Indexed by the enum value, so Min, Max and Close must be 0, 1 and 2.
    return accessibleButtons_[static_cast<int>(which)];
}

void SkinForm::UpdateAccessibleButtons() {
    const toolkit::Rect* rects[3] = {&layout_.minButton, &layout_.maxButton, &layout_.closeButton};
    // Close has no property and is always enabled; Min and Max follow their properties.
    const bool enabled[3] = {minButton_, maxButton_, true};
    for (int i = 0; i < 3; ++i) {
        QAbstractButton* button = accessibleButtons_[i];
        const toolkit::Rect& r = *rects[i];
        button->setGeometry(r.left, r.top, r.width(), r.height());
        button->setAccessibleName(ButtonName(WindowButton(i), state_ == WindowState::Maximized));
        button->setEnabled(enabled[i]);
        // Shown only with ControlBox on and a control at least a title bar tall, so a minimised,
        // zero-height frame exposes no buttons to the keyboard.
        button->setVisible(controlBox_ && height() >= kTitleHeight);
    }
}

}  // namespace frame
