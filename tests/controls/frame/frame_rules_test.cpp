// The frame's layout, hit test and pointer rules, without a widget.

#include <gtest/gtest.h>

#include "controls/frame/frame_layout.h"
#include "controls/frame/frame_rules.h"

namespace frame {
namespace {

// Rects are left, top, right, bottom, with right and bottom exclusive. The bottom edge stops at
// 392, where the 8 x 8 corner begins, and the right edge runs from row 8 to 284. That leaves rows
// 284..291 beside the corner in neither. The buttons are 28 x 16, one pixel apart: 305 + 28 = 333,
// the next starts at 334, and the last starts at 363.
TEST(FrameLayoutTest, PiecesAndButtonsForA400x300Control) {
    const FrameLayout l = LayoutFrame(400, 300);
    EXPECT_EQ(l.titleBar, (toolkit::Rect{0, 0, 400, 28}));
    EXPECT_EQ(l.bottomEdge, (toolkit::Rect{0, 292, 392, 300}));
    EXPECT_EQ(l.rightEdge, (toolkit::Rect{392, 8, 400, 284}));
    EXPECT_EQ(l.corner, (toolkit::Rect{392, 292, 400, 300}));
    EXPECT_EQ(l.minButton, (toolkit::Rect{305, 8, 333, 24}));
    EXPECT_EQ(l.maxButton, (toolkit::Rect{334, 8, 362, 24}));
    EXPECT_EQ(l.closeButton, (toolkit::Rect{363, 8, 391, 24}));
}

// A point on a rectangle's left or top line counts as outside it (title bar top 0, minimise left
// 305, corner top 292), while right and bottom stay exclusive. The flags are not exclusive: the
// buttons lie inside the title bar, and the right edge overlaps the title bar on rows 8..27.
TEST(FrameLayoutTest, HitTestIsStrictAndKnowsOverlaps) {
    const FrameLayout l = LayoutFrame(400, 300);
    struct Case {
        const char* why;
        float x, y;
        FrameHit hit;
    };
    // Float coordinates allow 333.5, which lies between minimise's right (333) and maximise's left
    // (334).
    const Case cases[] = {
        {"title bar middle", 200, 14, {.titleBar = true}},
        {"top border line is outside everything", 200, 0, {}},
        {"minimise button is inside the title bar", 320, 16, {.titleBar = true, .minButton = true}},
        {"the minimise button's left line is outside it", 305, 16, {.titleBar = true}},
        {"gap between minimise and maximise", 333.5f, 16, {.titleBar = true}},
        {"maximise", 340, 10, {.titleBar = true, .maxButton = true}},
        {"close", 390, 23, {.titleBar = true, .closeButton = true}},
        {"right edge beside the title bar belongs to both",
         396,
         20,
         {.titleBar = true, .rightEdge = true}},
        {"right edge", 396, 200, {.rightEdge = true}},
        {"last row of the right edge", 396, 283, {.rightEdge = true}},
        {"the dead 8 pixels between right edge and corner", 396, 288, {}},
        {"the corner's top line", 396, 292, {}},
        {"corner", 396, 296, {.corner = true}},
        {"bottom edge", 100, 296, {.bottomEdge = true}},
        {"bottom edge stops before the corner", 392, 296, {}},
        {"client area", 200, 150, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitTest(l, c.x, c.y), c.hit) << c.why;
}

// A FrameSettings with only the shown flag set; every other field keeps its default, which these
// cases treat as everything switched on.
FrameSettings Shown() {
    FrameSettings s;
    s.shown = true;
    return s;
}

// The cases show the order of PressRule. First, a left press on a window button of a shown frame
// gives that button's Down action, or None when the button is off. Next, the title bar moves the
// window unless the window is maximised or not moveable, and the shown flag is not needed for
// this. Last come the edges, which need the shown flag. Button 2 is the right button.
TEST(FramePressTest, FirstMatchingRuleDecides) {
    const FrameHit min{.titleBar = true, .minButton = true};
    const FrameHit max{.titleBar = true, .maxButton = true};
    const FrameHit close{.titleBar = true, .closeButton = true};
    const FrameHit title{.titleBar = true};
    const FrameHit titleAndRight{.titleBar = true, .rightEdge = true};
    FrameSettings noMin = Shown();
    noMin.minButton = false;
    FrameSettings noMax = Shown();
    noMax.maxButton = false;
    FrameSettings noBox = Shown();
    noBox.controlBox = false;
    FrameSettings maximized = Shown();
    maximized.state = WindowState::Maximized;
    FrameSettings fixedInPlace = Shown();
    fixedInPlace.moveable = false;
    FrameSettings hidden;  // not shown yet
    struct Case {
        const char* why;
        FrameHit hit;
        int button;
        FrameSettings settings;
        PressAction action;
    };
    const Case cases[] = {
        {"minimise pressed", min, 1, Shown(), PressAction::MinDown},
        {"maximise pressed", max, 1, Shown(), PressAction::MaxDown},
        {"close pressed", close, 1, Shown(), PressAction::CloseDown},
        {"a switched-off button swallows the press", min, 1, noMin, PressAction::None},
        {"also maximise", max, 1, noMax, PressAction::None},
        {"close without control box", close, 1, noBox, PressAction::None},
        {"right button on a window button falls to the title bar", min, 2, Shown(),
         PressAction::None},
        {"before shown a button press moves the window", close, 1, hidden, PressAction::MoveWindow},
        {"title bar moves", title, 1, Shown(), PressAction::MoveWindow},
        {"title bar moves without the shown flag", title, 1, hidden, PressAction::MoveWindow},
        {"not when maximised", title, 1, maximized, PressAction::None},
        {"not when not moveable", title, 1, fixedInPlace, PressAction::None},
        {"right edge beside the title bar moves the window", titleAndRight, 1, Shown(),
         PressAction::MoveWindow},
        {"bottom edge with any button", {.bottomEdge = true}, 2, Shown(), PressAction::BottomDrag},
        {"right edge", {.rightEdge = true}, 1, Shown(), PressAction::RightDrag},
        {"corner", {.corner = true}, 1, Shown(), PressAction::CornerDrag},
        {"edges need the shown flag", {.corner = true}, 1, hidden, PressAction::None},
        {"client area", {}, 1, Shown(), PressAction::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PressRule(c.hit, c.button, c.settings), c.action) << c.why;
}

// MoveRule takes a mask of held buttons, where 3 is left plus right. An active drag gives Drag
// only when the left button alone is held and the frame is not fixed (BorderStyle 0). Otherwise
// the cases fall through to hover for switched-on buttons, whatever is held. After that come the
// sizing pointers, which a fixed frame does not get, and Leave anywhere else.
TEST(FrameMoveTest, DragsThenHoverThenPointers) {
    FrameSettings fixed = Shown();
    fixed.borderStyle = 0;
    FrameSettings noMax = Shown();
    noMax.maxButton = false;
    const DragFlags none;
    const DragFlags bottom{.bottom = true};
    struct Case {
        const char* why;
        FrameHit hit;
        int buttons;
        FrameSettings settings;
        DragFlags drags;
        MoveAction action;
    };
    const Case cases[] = {
        {"bottom drag with the left button", {}, 1, Shown(), bottom, MoveAction::Drag},
        {"a drag needs the left button alone", {}, 3, Shown(), bottom, MoveAction::Leave},
        {"no drag on a fixed frame", {}, 1, fixed, bottom, MoveAction::Leave},
        {"hover minimise",
         {.titleBar = true, .minButton = true},
         0,
         Shown(),
         none,
         MoveAction::HoverMin},
        {"hover ignores the buttons held",
         {.titleBar = true, .minButton = true},
         1,
         Shown(),
         none,
         MoveAction::HoverMin},
        {"hover close",
         {.titleBar = true, .closeButton = true},
         0,
         Shown(),
         none,
         MoveAction::HoverClose},
        {"no hover on a switched-off maximise",
         {.titleBar = true, .maxButton = true},
         0,
         noMax,
         none,
         MoveAction::None},
        {"BorderStyle 0 keeps maximise hover",
         {.titleBar = true, .maxButton = true},
         0,
         fixed,
         none,
         MoveAction::HoverMax},
        {"bottom edge pointer", {.bottomEdge = true}, 0, Shown(), none, MoveAction::PointerNS},
        {"right edge beside the title bar shows west-east",
         {.titleBar = true, .rightEdge = true},
         0,
         Shown(),
         none,
         MoveAction::PointerWE},
        {"corner pointer", {.corner = true}, 0, Shown(), none, MoveAction::PointerNWSE},
        {"a fixed frame shows no sizing pointer",
         {.corner = true},
         0,
         fixed,
         none,
         MoveAction::None},
        {"elsewhere: leave", {.titleBar = true}, 0, Shown(), none, MoveAction::Leave},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MoveRule(c.hit, c.buttons, c.settings, c.drags), c.action) << c.why;
}

// ReleaseRule sees only the hit at the release, not where the press was. Nothing happens before
// the frame is shown or without a control box. Next, a left release on a window button toggles or
// closes when that button is on. A double click on the title bar needs a sizable frame but ignores
// MaxButton. A right release anywhere on the title bar, buttons included, opens the system menu.
TEST(FrameReleaseTest, OnlyTheReleasePositionDecides) {
    const FrameHit min{.titleBar = true, .minButton = true};
    const FrameHit max{.titleBar = true, .maxButton = true};
    const FrameHit close{.titleBar = true, .closeButton = true};
    const FrameHit title{.titleBar = true};
    FrameSettings fixed = Shown();
    fixed.borderStyle = 0;
    FrameSettings noMax = Shown();
    noMax.maxButton = false;
    FrameSettings noMin = Shown();
    noMin.minButton = false;
    FrameSettings noBox = Shown();
    noBox.controlBox = false;
    const DragFlags none;
    const DragFlags dbl{.doubleClick = true};
    struct Case {
        const char* why;
        FrameHit hit;
        int button;
        FrameSettings settings;
        DragFlags drags;
        ReleaseAction action;
    };
    const Case cases[] = {
        {"minimise", min, 1, Shown(), none, ReleaseAction::MinimizeToggle},
        {"maximise", max, 1, Shown(), none, ReleaseAction::MaximizeToggle},
        {"close", close, 1, Shown(), none, ReleaseAction::Close},
        {"switched-off minimise does nothing", min, 1, noMin, none, ReleaseAction::None},
        {"switched-off maximise does nothing, even double-clicked", max, 1, noMax, dbl,
         ReleaseAction::None},
        {"BorderStyle 0 still maximises from the button", max, 1, fixed, none,
         ReleaseAction::MaximizeToggle},
        {"double click on the title bar", title, 1, Shown(), dbl, ReleaseAction::MaximizeToggle},
        {"double click ignores MaxButton", title, 1, noMax, dbl, ReleaseAction::MaximizeToggle},
        {"double click needs a sizable frame", title, 1, fixed, dbl, ReleaseAction::None},
        {"right button on the title bar opens the system menu", title, 2, Shown(), none,
         ReleaseAction::SystemMenu},
        {"right button on a window button opens it too", min, 2, Shown(), none,
         ReleaseAction::SystemMenu},
        {"ControlBox False: no button action", close, 1, noBox, none, ReleaseAction::None},
        {"ControlBox False: no double click", title, 1, noBox, dbl, ReleaseAction::None},
        {"ControlBox False: no system menu", title, 2, noBox, none, ReleaseAction::None},
        {"not shown: nothing", close, 1, FrameSettings{}, none, ReleaseAction::None},
        {"single click on the title bar", title, 1, Shown(), none, ReleaseAction::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReleaseRule(c.hit, c.button, c.settings, c.drags), c.action) << c.why;
}

// The new height is hostTwips + (y - (h - 8)) * 15, and it is taken only when above 525. For
// example, 4500 + (302 - 292) * 15 = 4650. For h 45 the edge top is 37: 675 + (27 - 37) * 15 = 525
// is refused, while y 28 gives 540.
TEST(FrameDragTest, HeightGrows15TwipsPerPixelAboveTheFloor) {
    struct Case {
        const char* why;
        int hostTwips;
        float y;
        int h;
        std::optional<int> result;
    };
    const Case cases[] = {
        {"10 pixels below the edge's top adds 150 twips", 4500, 302, 300, 4650},
        {"dragging up shrinks", 4500, 282, 300, 4350},
        {"525 twips exactly is refused", 675, 27, 45, std::nullopt},
        {"one pixel more is taken", 675, 28, 45, 540},
        {"far above the window is refused", 4500, -500, 300, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DraggedHeight(c.hostTwips, c.y, c.h), c.result) << c.why;
}

// The new width is hostTwips + (x - (w - 8)) * 15, and it is taken only when above captionPx * 15
// + 1830. For example, 2730 + (164 - 174) * 15 = 2580, which equals the minimum and is refused.
TEST(FrameDragTest, WidthStaysAboveTheCaptionPlus1830Twips) {
    struct Case {
        const char* why;
        int hostTwips;
        float x;
        int w;
        int captionPx;
        std::optional<int> result;
    };
    const Case cases[] = {
        {"10 pixels right adds 150 twips", 6000, 402, 400, 50, 6150},
        {"minimum is 50 * 15 + 1830 = 2580: equal is refused", 2730, 164, 182, 50, std::nullopt},
        {"one pixel wider is taken", 2730, 165, 182, 50, 2595},
        {"an empty caption still keeps 1830", 1995, 114, 133, 0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DraggedWidth(c.hostTwips, c.x, c.w, c.captionPx), c.result) << c.why;
}

}  // namespace
}  // namespace frame
