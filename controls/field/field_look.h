#pragma once

// How a field looks: PaintField draws the whole field on a canvas from a
// plain description of its state, in fixed layers (background and progress,
// edit-box underlay, title, drop-down symbol, value, border or status-bar
// line, size grip, transparency). The areas a field is made of (title,
// value, symbol, grip, the edit box's place) are pure functions of the same
// description, so the control and its tests share them.

#include <QFont>
#include <QImage>
#include <QString>

#include "toolkit/canvas.h"
#include "toolkit/color.h"
#include "toolkit/rect.h"

namespace field {

// The size-grip square at the field's right end (the resize step's numbers).
struct Grip {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const Grip&, const Grip&) = default;
};
// left = W - H + 1, top = 1, right = W - 1, bottom = H - 1.
Grip GripOf(int width, int height);

struct FieldLook {
    int style = 0;
    toolkit::Color backColor = 0xFFFFFF;
    toolkit::Color progressColor = 0;
    toolkit::Color foreColor = 0;
    toolkit::Color borderColor = 0xBA9EA0;
    int value = 0;
    int max = 100;
    QString titleText;
    int titleWidth = 64;
    int dropDownSymbol = 0;
    bool showBorder = true;
    bool showCorner = false;
    bool enabled = true;
    int modeStyle = 0;
    bool statusBarResize = false;
    Grip grip;
    QString text;
    QString passwordChar;  // the edit box's; its first character masks the value
    int alignment = 0;     // 0 left, 1 right, 2 centre
    bool editBoxVisible = false;
    toolkit::Color editBoxBackColor = toolkit::kSysWindow;
    int transparent = 0;  // 0..255
    QFont font;
    // The picture behind the field (W x H from the field's top-left corner),
    // blended over it when `transparent` is above 0. Null: nothing to blend.
    QImage background;
};

// T: TitleWidth when there is a title, else 0.
int TitleLeft(const FieldLook& look);
// The areas, right and bottom excluded, for a field of width x height.
toolkit::Rect TitleArea(const FieldLook& look, int width, int height);
toolkit::Rect ValueArea(const FieldLook& look, int width, int height);
// The drop-down symbol's cell: the right 17 pixels (empty without a symbol).
toolkit::Rect SymbolArea(const FieldLook& look, int width, int height);
// Where the in-place editor sits (left, top, width, height).
struct EditBoxPlace {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const EditBoxPlace&, const EditBoxPlace&) = default;
};
EditBoxPlace EditBoxPlaceOf(const FieldLook& look, int width, int height);
// The pointer is over the size grip: X beyond GripLeft with the grip on.
bool OverGrip(bool statusBarResize, const Grip& grip, float x);

// The separator colour: grey when disabled; else L(B, -0.25) on a light back,
// L(B, 0.25) on a dark one.
toolkit::Color SeparatorColor(const FieldLook& look);
// The value as drawn: masked by the password character except in colour mode.
QString ShownValue(const FieldLook& look);
// The clip of the field's window: the rounded rectangle (0, 0, W + 1, H + 1)
// with 5-pixel corners when ShowCorner is on, the whole field otherwise.
int CornerSize(const FieldLook& look);

// Paints everything (Refresh is the caller's: it does not call this at all).
// The canvas is the field's surface, W x H.
void PaintField(toolkit::Canvas& canvas, const FieldLook& look);

// The background and progress layer alone (step 3), for a style number.
void PaintBackground(toolkit::Canvas& canvas, const FieldLook& look);

// The transparency layer: `background` over the whole canvas with constant
// opacity `alpha` (source over destination).
void BlendBackground(toolkit::Canvas& canvas, const QImage& background, int alpha);

}  // namespace field
