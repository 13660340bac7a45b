#pragma once

// What the frame does with the pointer: the press, move and release rules and
// the drag arithmetic, as pure functions of the hit areas, the buttons and
// the frame's settings. The control only carries out the answer.

#include <optional>

#include "controls/frame/frame_layout.h"

namespace frame {

// Mouse buttons as the control reports them: 1 left, 2 right, 4 middle.
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;

// What the rules look at besides the pointer.
struct FrameSettings {
    bool minButton = true;
    bool maxButton = true;
    bool controlBox = true;
    bool moveable = true;
    int borderStyle = 1;  // 1 sizable, anything else fixed
    WindowState state = WindowState::Normal;
    bool shown = false;  // set once the control was shown in run mode
};

// The drags a press starts; all cleared by every release.
struct DragFlags {
    bool doubleClick = false;
    bool bottom = false;
    bool right = false;
    bool corner = false;
};

enum class PressAction {
    None,
    MinDown,     // paint the minimise button pressed
    MaxDown,     // paint the maximise button pressed
    CloseDown,   // paint the close button pressed
    MoveWindow,  // hand the window to the window system's move
    BottomDrag,  // set the bottom-drag flag
    RightDrag,
    CornerDrag,
};

// The first rule that matches decides. A press on a window button that is
// switched off does nothing at all (it does not fall through to the title
// bar); a press with another button or before the frame is shown does.
PressAction PressRule(const FrameHit& hit, int button, const FrameSettings& settings);

enum class MoveAction {
    Drag,      // a resize drag is in progress: see DraggedHeight/Width
    HoverMin,  // the others normal, minimise hover
    HoverMax,
    HoverClose,
    PointerNS,  // sizing pointers over the edges
    PointerWE,
    PointerNWSE,
    Leave,  // default pointer, every button normal
    None,   // over a switched-off button, or an edge of a fixed frame
};

// `buttons` are the buttons held, added up. Hover does not look at them:
// after a press on a window button the next move inside it shows hover again.
MoveAction MoveRule(const FrameHit& hit, int buttons, const FrameSettings& settings,
                    const DragFlags& drags);

enum class ReleaseAction {
    None,
    MinimizeToggle,  // minimise, or back to normal when minimised
    MaximizeToggle,  // maximise, or back to normal when maximised
    Close,
    SystemMenu,
};

// Only the release position decides: pressed on close and released over
// minimise minimises. The caller clears the drag flags afterwards in every case.
ReleaseAction ReleaseRule(const FrameHit& hit, int button, const FrameSettings& settings,
                          const DragFlags& drags);

// The state the maximise button and the title-bar double click lead to.
inline WindowState ToggledMaximized(WindowState state) {
    return state == WindowState::Maximized ? WindowState::Normal : WindowState::Maximized;
}

// The host's new height in twips for a bottom drag with the pointer at y in a
// control `h` pixels high: the pointer's distance below the top of the bottom
// edge, 15 twips per pixel, added to the host's height. Nothing when the
// result would be 525 twips (35 pixels) or less.
std::optional<int> DraggedHeight(int hostHeightTwips, float y, int h);

// The same for the right edge; the window stays wider than the caption's
// width (`captionWidthPx`) plus 1830 twips for the icon and the buttons.
std::optional<int> DraggedWidth(int hostWidthTwips, float x, int w, int captionWidthPx);

}  // namespace frame
