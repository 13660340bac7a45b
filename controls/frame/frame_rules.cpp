/*
 * Decides what the frame does with pointer events, from a FrameHit and FrameSettings, and turns
 * resize drags into host sizes in twips. PressRule, MoveRule and ReleaseRule each walk an ordered
 * list of checks and return on the first match. The press rule's edge actions lead the caller to
 * set the DragFlags that the move and release rules later read.
 */
#include "controls/frame/frame_rules.h"

#include "toolkit/round_half_even.h"

namespace frame {

namespace {
constexpr int kTwips = 15;
constexpr int kMinimumHeightTwips = 525;
constexpr int kMinimumWidthExtraTwips = 1830;

int Twips(double pixels) {
    // Pixels become twips at 15 each, rounded half to even: 4.5 pixels is 67.5 twips, which gives
    // 68.
    return static_cast<int>(toolkit::RoundHalfEven(pixels * kTwips));
}
}  // namespace

PressAction PressRule(const FrameHit& hit, int button, const FrameSettings& s) {
    // The window buttons react only to the left button once the frame is shown; any other press
    // goes on to the title-bar check.
    const bool leftShown = button == kLeftButton && s.shown;
    if (hit.minButton && leftShown)
        return s.minButton ? PressAction::MinDown : PressAction::None;
    if (hit.maxButton && leftShown)
        return s.maxButton ? PressAction::MaxDown : PressAction::None;
    if (hit.closeButton && leftShown)
        return s.controlBox ? PressAction::CloseDown : PressAction::None;
    // The title bar is tested before shown, so a move works before the frame is shown.
    if (hit.titleBar) {
        // A maximised window keeps its place.
        const bool move = button == kLeftButton && s.state != WindowState::Maximized && s.moveable;
        return move ? PressAction::MoveWindow : PressAction::None;
    }
    if (!s.shown)
        return PressAction::None;
    // The edge actions do not check the border style; MoveRule only treats the flags as a drag
    // when borderStyle is 1.
    if (hit.bottomEdge)
        return PressAction::BottomDrag;
    if (hit.rightEdge)
        return PressAction::RightDrag;
    if (hit.corner)
        return PressAction::CornerDrag;
    return PressAction::None;
}

MoveAction MoveRule(const FrameHit& hit, int buttons, const FrameSettings& s,
                    const DragFlags& drags) {
    // buttons must equal the left button alone: left and right held together (3) is not a drag.
    if (buttons == kLeftButton && s.borderStyle == 1 &&
        (drags.bottom || drags.right || drags.corner))
        return MoveAction::Drag;
    if (s.shown) {
        if (hit.minButton)
            return s.minButton ? MoveAction::HoverMin : MoveAction::None;
        if (hit.maxButton)
            return s.maxButton ? MoveAction::HoverMax : MoveAction::None;
        if (hit.closeButton)
            return s.controlBox ? MoveAction::HoverClose : MoveAction::None;
        const bool sizable = s.borderStyle == 1;
        if (hit.bottomEdge)
            return sizable ? MoveAction::PointerNS : MoveAction::None;
        if (hit.rightEdge)
            return sizable ? MoveAction::PointerWE : MoveAction::None;
        if (hit.corner)
            return sizable ? MoveAction::PointerNWSE : MoveAction::None;
    }
    // Before the frame is shown, every move that is not a drag ends here as Leave.
    return MoveAction::Leave;
}

ReleaseAction ReleaseRule(const FrameHit& hit, int button, const FrameSettings& s,
                          const DragFlags& drags) {
    // Every release action, including the title-bar double click and the system menu, needs both
    // the control box and shown.
    if (!s.controlBox || !s.shown)
        return ReleaseAction::None;
    const bool left = button == kLeftButton;
    if (left && hit.minButton)
        return s.minButton ? ReleaseAction::MinimizeToggle : ReleaseAction::None;
    if (left && hit.maxButton)
        return s.maxButton ? ReleaseAction::MaximizeToggle : ReleaseAction::None;
    if (left && hit.closeButton)
        return ReleaseAction::Close;
    if (hit.titleBar) {
        // The double click maximises a sizable frame whatever MaxButton says.
        if (left && drags.doubleClick && s.borderStyle == 1)
            return ReleaseAction::MaximizeToggle;
        if (button == kRightButton)
            return ReleaseAction::SystemMenu;
    }
    return ReleaseAction::None;
}

std::optional<int> DraggedHeight(int hostHeightTwips, float y, int h) {
    // d is negative above the bottom edge, so the height shrinks there. For example, h = 200 and y
    // = 196.5 give d = 4.5, which is 68 twips, so a host 3000 twips high becomes 3068.
    const double d = double(y) - (h - kBorder);
    const int height = hostHeightTwips + Twips(d);
    if (height > kMinimumHeightTwips)
        return height;
    return std::nullopt;
}

std::optional<int> DraggedWidth(int hostWidthTwips, float x, int w, int captionWidthPx) {
    const double d = double(x) - (w - kBorder);
    // A 100-pixel caption gives a minimum of 1500 + 1830 = 3330 twips, and the new width must
    // exceed it.
    const int minimum = captionWidthPx * kTwips + kMinimumWidthExtraTwips;
    const int width = hostWidthTwips + Twips(d);
    if (width > minimum)
        return width;
    return std::nullopt;
}

}  // namespace frame
