/*
 * Puts the pure button pieces on a widget. Every input handler packs its event into an Input and
 * calls Run, which stores the flags Transition returns and carries out its actions as drawing,
 * signals and focus moves. DrawState records VisualState and requests a redraw; OnRedraw then
 * gathers the properties into a ButtonLook and ButtonContent, calls DrawButton and applies any new
 * window outline. Property setters store a field, redraw and notify, the property bag methods read
 * and write the same keys with matching defaults, and HookWindows routes window activation and
 * mouse-leave messages back through Run.
 */
#include "controls/button/ctlButton.h"

#include <QCursor>
#include <QSignalBlocker>

#include "controls/button/button_accessible.h"
#include "controls/button/button_properties.h"
#include "toolkit/application.h"
#include "toolkit/form.h"
#include "toolkit/virtual_keys.h"

namespace button {

namespace {

// The font the button is designed with.
toolkit::FontAttributes DesignFont() {
    // The fallback for OnRedraw and OnWriteProperties when no font object is set, and the font
    // given at construction.
    toolkit::FontAttributes font;
    font.Name = QStringLiteral("Trebuchet MS");
    font.Size = 8.25;
    return font;
}

int Rint(double v) {
    // Rounds through toolkit::RoundHalfEven, then converts to int; SnapMouseTo uses it for the
    // centre point.
    return static_cast<int>(toolkit::RoundHalfEven(v));
}

}  // namespace

ctlButton::ctlButton(QWidget* parent) : UserControl(parent) {
    InstallButtonAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    // Enter and Escape go to this button when it is the host's default or
    // cancel button; while it has the focus the default is not shown as such.
    toolkit::Extender::setDefaultCancel(this, true);
    // A table for style 0 exists before the first drawing; DrawBorder rebuilds it for the current
    // look on each draw.
    BuildColorTable(colorTable_, 0, colors_);
    // The font object is created with this button as its parent, and setFont connects its change
    // signal to FontChanged.
    setFont(new toolkit::StdFont(DesignFont(), this));
}

ctlButton::~ctlButton() {
    Unload();
}

// ------------------------------------------------------------------ drawing

void ctlButton::DrawState(int state) {
    // While suspended, nothing is drawn and VisualState keeps its old value.
    if (suspended_)
        return;
    // While Value is True every drawing is the pressed one.
    flags_.VisualState = flags_.Value ? 4 : state;
    RequestRedraw();
    // What the window system would show at once: no nested event loop.
    if (isVisible() && IsSited())
        repaint();
}

void ctlButton::OnRedraw() {
    ButtonLook look;
    look.style = style_;
    look.colors = colors_;
    look.flatIdle = flatIdle_;
    look.value = flags_.Value;
    look.showBorder = showBorder_;
    look.showCorner = showCorner_;
    ButtonContent content;
    content.caption = caption_;
    content.font = font_ ? font_->ToQFont() : DesignFont().ToQFont();
    content.foreColor = foreColor_;
    content.enabled = isEnabled();
    content.icon = icon_;
    content.iconSize = iconSize_;
    content.showSeparator = showSeparator_;
    content.dropDownSymbol = dropDownSymbol_;
    content.showFocus = showFocus_;
    content.hasFocus = flags_.HasFocus;
    const DrawResult result =
        DrawButton(canvas(), flags_.VisualState, look, content, colorTable_, BackgroundBehind());
    // DrawButton reports the state it actually drew (4 while Value is True), and that becomes
    // VisualState.
    flags_.VisualState = result.state;
    // The mask changes only when DrawButton returns an outline; with ShowBorder 0 or the flat
    // normal state, the previous mask stays.
    if (result.outline)
        setMask(result.outline->toQRegion());
}

Background ctlButton::BackgroundBehind() {
    Background background;
    background.alpha = transparent_;
    // With alpha 0 the image stays null, so nothing is blended.
    if (transparent_ == 0)
        return background;
    // An explicit source container takes precedence, using the stored sourceLeft_ and sourceTop_
    // offset.
    if (sourceContainer_ != 0) {
        background.image = toolkit::ResolveBackground(sourceContainer_);
        background.x = sourceLeft_;
        background.y = sourceTop_;
        return background;
    }
    QWidget* container = Extender().Container();
    if (!container || container == this)
        return background;
    background.image = toolkit::PersistentImageOf(container);
    // For a container that holds the button, mapTo gives the button's corner in the container's
    // coordinates; otherwise the button's position in its own parent is used.
    const QPoint at = container->isAncestorOf(this) ? mapTo(container, QPoint()) : pos();
    background.x = at.x();
    background.y = at.y();
    return background;
}

// ------------------------------------------------------------------ properties

void ctlButton::setCaption(const QString& caption) {
    caption_ = caption;
    // The access keys follow the caption before the redraw, so "Sa&ve" registers "v".
    setAccessKeys(GetAccessKey(caption));
    Redraw();
    Notify("Caption");
}

void ctlButton::setBackColor(Color color) {
    colors_.BackColor = color;
    // Setting BackColor replaces the pressed, hover and hover-border colours with ones derived
    // from it, so custom values for those must be set afterwards. BackColorDisable is kept.
    colors_.BackColorPressed = toolkit::AdjustColor(color, -0.1f);
    colors_.BackColorHover = toolkit::AdjustColor(color, 0.01f);
    colors_.BorderColorHover = color;
    Notify("BackColor");
    Redraw();
}

void ctlButton::setBorderColorHover(Color color) {
    colors_.BorderColorHover = color;
    Notify("BorderColorHover");
    Redraw();
}

void ctlButton::setBackColorPressed(Color color) {
    colors_.BackColorPressed = color;
    Notify("BackColorPressed");
    Redraw();
}

void ctlButton::setBackColorHover(Color color) {
    colors_.BackColorHover = color;
    Notify("BackColorHover");
    Redraw();
}

void ctlButton::setBackColorDisable(Color color) {
    colors_.BackColorDisable = color;
    Notify("BackColorDisable");
    Redraw();
}

void ctlButton::setShowCorner(bool value) {
    showCorner_ = value;
    Redraw();
    Notify("ShowCorner");
}

void ctlButton::setIcon(const toolkit::Picture& picture) {
    icon_ = picture;
    Redraw();
    Notify("Icon");
}

void ctlButton::setIconSize(int size) {
    // Narrowed to short, the type the property bag reads and writes for IconSize.
    iconSize_ = static_cast<short>(size);
    Redraw();
    Notify("IconSize");
}

void ctlButton::setTransparent(std::uint8_t alpha) {
    transparent_ = alpha;
    Redraw();
    Notify("Transparent");
}

void ctlButton::setShowFocus(bool value) {
    showFocus_ = value;
    Redraw();
    Notify("ShowFocus");
}

void ctlButton::setShowBorder(int value) {
    showBorder_ = value;
    Redraw();
    Notify("ShowBorder");
}

void ctlButton::setstyle(int look) {
    style_ = look;
    // The preset starts from the current colours, fore colour and border, so presets that set only
    // some of them (style 5, unknown styles) keep the rest.
    StyleSettings settings{colors_, foreColor_, showBorder_};
    ApplyStylePreset(look, settings);
    colors_ = settings.colors;
    foreColor_ = settings.foreColor;
    showBorder_ = settings.showBorder;
    Redraw();
    Notify("Style");
}

void ctlButton::setEnabled(bool value) {
    // The flag is set before Run so Transition sees the new value, and suspended_ is cleared so
    // DrawState does not drop the EnabledSet drawing.
    flags_.Enabled = value;
    QWidget::setEnabled(value);
    suspended_ = false;
    Input input = In(InputKind::EnabledSet);
    input.enabled = value;
    Run(input);
    Notify("Enabled");
}

void ctlButton::setShowSeparator(int value) {
    showSeparator_ = value;
    Redraw();
    Notify("ShowSeparator");
}

void ctlButton::setShowDropDownSymbol(int value) {
    dropDownSymbol_ = value;
    Redraw();
    Notify("DropDownSymbol");
}

void ctlButton::setMode(int mode) {
    flags_.Mode = mode;
    // A push button resets the shown state to normal, dropping a pressed look left over from check
    // or option mode.
    if (mode == 0)
        flags_.VisualState = 1;
    Redraw();
    Notify("Value");
    Notify("Mode");
}

void ctlButton::setFlatIDLE(bool value) {
    flatIdle_ = value;
    Notify("FlatIDLE");
    Redraw();
}

void ctlButton::setValue(bool value) {
    if (flags_.Mode == 2) {
        // Only a True value can make a second chosen button. Clearing for
        // False too would recurse without end between two chosen buttons
        // (each clearing the other before storing its own False).
        if (value)
            ClearOptionGroup();
        flags_.Value = value;
        // A False value resets the shown state; a True one is drawn pressed anyway, since
        // DrawState shows 4 while Value is True.
        if (!value)
            flags_.VisualState = 1;
        Notify("Value");
    } else {
        flags_.VisualState = 1;
    }
    Redraw();
}

void ctlButton::setFont(toolkit::StdFont* font) {
    // A null font is ignored and the current one is kept.
    if (!font)
        return;
    // The previous font object's signals are disconnected so its changes no longer redraw this
    // button; that object is not deleted here.
    if (font_)
        disconnect(font_, nullptr, this, nullptr);
    font_ = font;
    connect(font, &toolkit::StdFont::FontChanged, this, &ctlButton::FontChanged);
    // Called once directly so the new font is drawn and notified at once.
    FontChanged();
}

void ctlButton::FontChanged() {
    Redraw();
    Notify("Font");
}

void ctlButton::setForeColor(Color color) {
    foreColor_ = color;
    Redraw();
    Notify("ForeColor");
}

void ctlButton::ClearOptionGroup() {
    QWidget* container = Extender().Container();
    // The group is every other ctlButton in the same top-level window whose extender reports the
    // same container.
    const QList<ctlButton*> buttons = window()->findChildren<ctlButton*>();
    for (ctlButton* other : buttons) {
        if (other == this || toolkit::Extender(other).Container() != container)
            continue;
        // Only buttons in a mode above 0 that hold True are cleared. setValue(false) never calls
        // ClearOptionGroup, so clearing stops after one pass.
        if (other->Mode() > 0 && other->Value())
            other->setValue(false);
    }
}

// ------------------------------------------------------------------ methods

void ctlButton::SnapMouseTo() {
    // Moves the pointer to the button's centre, in screen coordinates.
    QCursor::setPos(mapToGlobal(QPoint(Rint(width() / 2.0), Rint(height() / 2.0))));
}

void ctlButton::About() {
    toolkit::Application::MsgBox(
        QStringLiteral("Vitrelle - Command Button v1.10\n\nTavix Snipora developers"),
        static_cast<int>(toolkit::MessageBoxIcon::Information));
}

void ctlButton::zSubclass_Proc(bool bBefore, bool& bHandled, qintptr& lReturn, qintptr& lng_hWnd,
                               int& uMsg, qintptr& wParam, qintptr& lParam) {
    // Only watches: never handles a message nor changes its result.
    Q_UNUSED(bBefore);
    Q_UNUSED(bHandled);
    Q_UNUSED(lReturn);
    Q_UNUSED(lng_hWnd);
    Q_UNUSED(lParam);
    // For both activation messages, a nonzero wParam counts as the window becoming active.
    if (uMsg == toolkit::WM_ACTIVATE || uMsg == toolkit::WM_NCACTIVATE)
        Run(In(wParam != 0 ? InputKind::Activated : InputKind::Deactivated));
    else if (uMsg == toolkit::WM_MOUSELEAVE)
        Run(In(InputKind::MouseLeave));
}

void ctlButton::Press() {
    // A programmatic click: it changes Value as a left release would and raises Click, but skips
    // Transition, so there is no pressed drawing and no focus change.
    if (!isEnabled() || !IsSited())
        return;
    if (flags_.Mode == 1) {
        flags_.Value = !flags_.Value;
    } else if (flags_.Mode == 2) {
        ClearOptionGroup();
        flags_.Value = true;
    }
    Redraw();
    Q_EMIT Click();
}

// ------------------------------------------------------------------ input

void ctlButton::Run(const Input& input, const EventArgs& a) {
    // The flags are stored before any action runs, so signal handlers that read properties see the
    // new state.
    const Step step = Transition(flags_, input);
    flags_ = step.flags;
    // A handler may end the button (a host closing on Click).
    const QPointer<ctlButton> alive(this);
    for (const Action& action : step.actions) {
        // Checked before each action: once the button is gone, the remaining actions are dropped.
        if (!alive)
            return;
        switch (action.effect) {
            case Effect::Draw:
                DrawState(action.arg);
                break;
            case Effect::RepaintNow:
                if (isVisible())
                    repaint();
                break;
            case Effect::Click:
                Q_EMIT Click();
                break;
            case Effect::DblClick:
                Q_EMIT DblClick();
                break;
            case Effect::MouseDown:
                Q_EMIT MouseDown(a.button, a.shift, a.x, a.y);
                break;
            case Effect::MouseMove:
                Q_EMIT MouseMove(a.button, a.shift, a.x, a.y);
                break;
            case Effect::MouseUp:
                Q_EMIT MouseUp(a.button, a.shift, a.x, a.y);
                break;
            case Effect::KeyDown:
                Q_EMIT KeyDown(a.keyCode, a.shift);
                break;
            case Effect::FormActivate:
                Q_EMIT FormActivate(action.arg);
                break;
            case Effect::ToggleValue:
                break;  // the flags hold the new Value already
            case Effect::SelectOption:
                // The flags already hold this button's True Value; ClearOptionGroup skips this
                // button and clears the others.
                ClearOptionGroup();
                break;
            case Effect::FocusPrevious:
                focusNextPrevChild(false);
                break;
            case Effect::FocusNext:
                focusNextPrevChild(true);
                break;
        }
    }
}

void ctlButton::OnMouseDown(int button, int shift, float x, float y) {
    Input input = In(InputKind::MouseDown);
    input.button = button;
    Run(input, {button, shift, x, y});
}

void ctlButton::OnMouseMove(int button, int shift, float x, float y) {
    Input input = In(InputKind::MouseMove);
    // Only moves compute inside; a MouseUp relies on the IsOver left by the last move.
    input.inside = IsInside(x, y, float(width()), float(height()));
    Run(input, {button, shift, x, y});
}

void ctlButton::OnMouseUp(int button, int shift, float x, float y) {
    Input input = In(InputKind::MouseUp);
    input.button = button;
    Run(input, {button, shift, x, y});
}

void ctlButton::OnDblClick() {
    Run(In(InputKind::DblClick));
}

void ctlButton::OnKeyDown(int keyCode, int shift) {
    Input input = In(InputKind::KeyDown);
    input.keyCode = keyCode;
    EventArgs args;
    args.keyCode = keyCode;
    args.shift = shift;
    Run(input, args);
}

void ctlButton::OnKeyUp(int keyCode, int) {
    Input input = In(InputKind::KeyUp);
    input.keyCode = keyCode;
    // Key-up raises no event of its own, so no event arguments are passed.
    Run(input);
}

bool ctlButton::OnTakesKey(int keyCode) const {
    // Escape belongs to the host's cancel button; Enter is this button's Click.
    return keyCode != toolkit::kVkEscape;
}

void ctlButton::OnGotFocus() {
    Run(In(InputKind::GotFocus));
}

void ctlButton::OnLostFocus() {
    Run(In(InputKind::LostFocus));
}

// Only the flag is synced; nothing is redrawn here, unlike setEnabled.
void ctlButton::OnEnabledChanged() {
    // Enabled may also change through QWidget or a disabled container.
    flags_.Enabled = isEnabled();
}

// The key code is ignored: every access key press is the same AccessKey input.
void ctlButton::OnAccessKeyPress(int) {
    Run(In(InputKind::AccessKey));
}

void ctlButton::OnAmbientChanged(const QString& propertyName) {
    Input input = In(InputKind::AmbientChanged);
    // DisplayAsDefault is read on every ambient change; Transition redraws only when the name is
    // DisplayAsDefault.
    input.displayAsDefault = Ambient().DisplayAsDefault;
    input.name = propertyName;
    Run(input);
}

// ------------------------------------------------------------------ life cycle

void ctlButton::HookWindows() {
    // The hook is made once; later calls reuse it and add the same windows again.
    if (!hook_) {
        hook_ = new toolkit::MessageHook(this);
        connect(hook_, &toolkit::MessageHook::Message, this,
                [this](bool before, QWidget* window, int message, qintptr wParam, qintptr lParam) {
                    // handled and result are locals, so zSubclass_Proc cannot change how a message
                    // is processed.
                    bool handled = false;
                    qintptr result = 0;
                    qintptr handle = reinterpret_cast<qintptr>(window);
                    zSubclass_Proc(before, handled, result, handle, message, wParam, lParam);
                });
    }
    hook_->HookWindow(this);
    hook_->HookMessage(this, toolkit::WM_MOUSELEAVE, toolkit::HookTiming::After);
    parentWindow_ = window();
    // A button that is itself the top-level window hooks only itself.
    if (parentWindow_ && parentWindow_ != this) {
        const auto* form = qobject_cast<toolkit::Form*>(parentWindow_.data());
        // An MDI child form is watched through WM_NCACTIVATE and any other window through
        // WM_ACTIVATE; zSubclass_Proc treats both alike.
        const int message =
            form && form->MDIChild() ? toolkit::WM_NCACTIVATE : toolkit::WM_ACTIVATE;
        hook_->HookWindow(parentWindow_);
        hook_->HookMessage(parentWindow_, message, toolkit::HookTiming::After);
    }
}

void ctlButton::OnInitProperties() {
    QStringList captions;
    // The captions of the other buttons in the same top-level window decide which placement
    // caption is still free.
    const QList<ctlButton*> buttons = window()->findChildren<ctlButton*>();
    for (const ctlButton* other : buttons) {
        if (other != this)
            captions << other->Caption();
    }
    setCaption(PlacementCaption(captions, Extender().Name()));
    const Color face = toolkit::TranslateColor(toolkit::kSysButtonFace);
    transparent_ = 0;
    showFocus_ = false;
    icon_ = {};
    iconSize_ = 16;
    showCorner_ = true;
    showBorder_ = 0;
    // All five colours start as the translated system button face.
    colors_ = {face, face, face, face, face};
    foreColor_ = 0;
    style_ = 0;
    // setEnabled clears suspended_ and runs an EnabledSet input, which draws the normal state
    // unless it already shows.
    setEnabled(true);
    // A button made while the program runs watches its window as a loaded one.
    if (Ambient().UserMode)
        HookWindows();
}

void ctlButton::OnReadProperties(const toolkit::PropertyBag& bag) {
    using toolkit::FontAttributes;
    parentWindow_ = window();
    setCaption(bag.Read<QString>(QStringLiteral("Caption"), QStringLiteral("&OK")));
    setForeColor(bag.Read<Color>(QStringLiteral("ForeColor"), 0));
    {
        // Signals are blocked so setting the attributes does not run FontChanged (a redraw and a
        // Font notification) while properties are read; font_ is the object made in the
        // constructor.
        const QSignalBlocker quiet(font_.data());
        font_->setAttributes(bag.Read<FontAttributes>(QStringLiteral("Font"), Ambient().Font));
    }
    setEnabled(bag.Read<bool>(QStringLiteral("Enabled"), true));
    // Style and the fields below are assigned directly, so no preset is applied and nothing is
    // notified; stored colours survive reading a style.
    style_ = bag.Read<int>(QStringLiteral("Style"), 0);
    transparent_ = bag.Read<uchar>(QStringLiteral("Transparent"), uchar(0));
    showFocus_ = bag.Read<bool>(QStringLiteral("ShowFocus"), false);
    const QVariant icon = bag.ReadProperty(QStringLiteral("Icon"));
    icon_ =
        icon.canConvert<toolkit::Picture>() ? icon.value<toolkit::Picture>() : toolkit::Picture();
    iconSize_ = bag.Read<short>(QStringLiteral("IconSize"), short(16));
    colors_.BackColor = bag.Read<Color>(QStringLiteral("BackColor"), 0xFFFFFF);
    showCorner_ = bag.Read<bool>(QStringLiteral("ShowCorner"), true);
    showBorder_ = bag.Read<int>(QStringLiteral("ShowBorder"), 1);
    colors_.BackColorPressed = bag.Read<Color>(QStringLiteral("BackColorPressed"), 0);
    colors_.BackColorHover = bag.Read<Color>(QStringLiteral("BackColorHover"), 0x372013);
    colors_.BorderColorHover = bag.Read<Color>(QStringLiteral("BorderColorHover"), 0xC0C0C0);
    colors_.BackColorDisable = bag.Read<Color>(QStringLiteral("BackColorDisable"), 0xEAF4F5);
    flags_.Mode = bag.Read<int>(QStringLiteral("Mode"), 0);
    flags_.Value = bag.Read<bool>(QStringLiteral("Value"), false);
    flatIdle_ = bag.Read<bool>(QStringLiteral("FlatIDLE"), false);
    dropDownSymbol_ = bag.Read<int>(QStringLiteral("DropDownSymbol"), 0);
    showSeparator_ = bag.Read<int>(QStringLiteral("ShowSeparator"), 0);
    if (Ambient().UserMode)
        HookWindows();
    suspended_ = false;
    // With suspended_ cleared, one drawing of the current state shows every property just read.
    DrawState(flags_.VisualState);
}

void ctlButton::OnWriteProperties(toolkit::PropertyBag& bag) {
    // Each key uses the same default as OnReadProperties, and Transparent and IconSize keep the
    // uchar and short types they are read back as.
    const auto write = [&bag](const char* key, const QVariant& value, const QVariant& byDefault) {
        bag.WriteProperty(QString::fromLatin1(key), value, byDefault);
    };
    write("Caption", caption_, QStringLiteral("&OK"));
    write("Enabled", isEnabled(), true);
    write("ForeColor", foreColor_, 0);
    write("Font", QVariant::fromValue(font_ ? font_->Attributes() : DesignFont()),
          QVariant::fromValue(Ambient().Font));
    write("Style", style_, 0);
    write("Transparent", QVariant::fromValue(uchar(transparent_)), QVariant::fromValue(uchar(0)));
    write("ShowFocus", showFocus_, false);
    write("Icon", QVariant::fromValue(icon_), QVariant());
    write("IconSize", QVariant::fromValue(short(iconSize_)), QVariant::fromValue(short(16)));
    write("BackColor", colors_.BackColor, 0xFFFFFF);
    write("ShowCorner", showCorner_, true);
    write("ShowBorder", showBorder_, 1);
    write("BackColorPressed", colors_.BackColorPressed, 0);
    write("BackColorHover", colors_.BackColorHover, 0x372013);
    write("BackColorDisable", colors_.BackColorDisable, 0xEAF4F5);
    write("BorderColorHover", colors_.BorderColorHover, 0xC0C0C0);
    write("Mode", flags_.Mode, 0);
    write("Value", flags_.Value, false);
    write("FlatIDLE", flatIdle_, false);
    write("DropDownSymbol", dropDownSymbol_, 0);
    write("ShowSeparator", showSeparator_, 0);
}

void ctlButton::OnResize() {
    // A resize redraws the state currently shown, at the new size.
    if (!suspended_)
        DrawState(flags_.VisualState);
}

void ctlButton::OnTerminate() {
    // Removes the hooks that HookWindows added.
    if (hook_)
        hook_->UnhookAll();
}

}  // namespace button
