/*
 * Implements the picture surface. All drawing goes into canvas_, which SizedCanvas re-fits to the
 * inner area before each use, and paintEvent copies canvas_ inside the optional sunken border.
 * setPicture, setBackColor and Cls rebuild the canvas from the back colour plus the picture at (0,
 * 0), so earlier drawings are lost. PaintPicture rounds its fractional arguments through
 * PlacePicture and draws through DrawPictureAt. Drops become an OLEDragDrop signal, with the
 * position made relative to the inner area.
 */
#include "toolkit/picture_box.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QPainter>

#include "toolkit/round_half_even.h"
#include "toolkit/screen.h"

namespace toolkit {

namespace {

// Halves round to even, so 2.5 gives 2 and 3.5 gives 4.
int Nearest(double value) {
    return static_cast<int>(RoundHalfEven(value));
}

}  // namespace

// The corner and the size are rounded separately and then added. For example, x1 = 0.5 and width1
// = 2.5 give left 0 and left plus width 2, not the 3 that rounding 0.5 + 2.5 would give.
PicturePlacement PlacePicture(double x1, double y1, double width1, double height1, double x2,
                              double y2, double width2, double height2) {
    const int left = Nearest(x1), top = Nearest(y1);
    const int sourceLeft = Nearest(x2), sourceTop = Nearest(y2);
    return {{left, top, left + Nearest(width1), top + Nearest(height1)},
            {sourceLeft, sourceTop, sourceLeft + Nearest(width2), sourceTop + Nearest(height2)}};
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    // Fits the canvas to the current inner area and fills it with the default back colour, so
    // Image() and canvas() hold a painted surface before any picture is set.
    SizedCanvas().Clear(backColor_);
}

Canvas& PictureBox::SizedCanvas() const {
    // Growing keeps what the image holds and fills the new part.
    canvas_.Resize(ScaleWidth(), ScaleHeight(), backColor_);
    return canvas_;
}

void PictureBox::setPicture(const toolkit::Picture& picture) {
    picture_ = picture;
    // FitToPicture runs first, so Cls rebuilds the canvas at the box's new size.
    FitToPicture();
    Cls();
}

toolkit::Picture PictureBox::Image() const {
    // Copies out the canvas at the current inner size as a plain bitmap picture.
    return toolkit::Picture(SizedCanvas().image(), toolkit::Picture::Kind::Bitmap);
}

void PictureBox::setAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    FitToPicture();
}

void PictureBox::FitToPicture() {
    // The outer size is the picture plus the border on each side: a 100×80 picture with the
    // 2-pixel border gives 104×84. Without AutoSize, or with no picture, the size is left alone.
    if (autoSize_ && !picture_.isNull())
        resize(picture_.width() + 2 * BorderWidth(), picture_.height() + 2 * BorderWidth());
}

void PictureBox::setBackColor(Color color) {
    backColor_ = color;
    Cls();
}

void PictureBox::Cls() {
    SizedCanvas().Clear(backColor_);
    if (!picture_.isNull())
        DrawPictureAt(picture_, {{0, 0, picture_.width(), picture_.height()},
                                 {0, 0, picture_.width(), picture_.height()}});
    update();
}

void PictureBox::setBorderStyle(int style) {
    // Any value other than kBorderFixedSingle becomes no border.
    border_ = style == kBorderFixedSingle ? kBorderFixedSingle : kBorderNone;
    FitToPicture();
    // The inner area changes with the border even when the outer size does not, so the canvas is
    // re-fitted before the repaint.
    SizedCanvas();
    update();
}

int PictureBox::Width() const {
    return PixelsToTwips(width());
}

int PictureBox::Height() const {
    return PixelsToTwips(height());
}

void PictureBox::setWidth(int twips) {
    resize(TwipsToPixels(twips), height());
}

void PictureBox::setHeight(int twips) {
    resize(width(), TwipsToPixels(twips));
}

void PictureBox::PaintPicture(const toolkit::Picture& picture, double x1, double y1) {
    PaintPicture(picture, x1, y1, picture.width(), picture.height());
}

void PictureBox::PaintPicture(const toolkit::Picture& picture, double x1, double y1, double width1,
                              double height1) {
    PaintPicture(picture, x1, y1, width1, height1, 0, 0, picture.width(), picture.height());
}

void PictureBox::PaintPicture(const toolkit::Picture& picture, double x1, double y1, double width1,
                              double height1, double x2, double y2, double width2, double height2) {
    // A null picture draws nothing and schedules no repaint.
    if (picture.isNull())
        return;
    DrawPictureAt(picture, PlacePicture(x1, y1, width1, height1, x2, y2, width2, height2));
    update();
}

void PictureBox::DrawPictureAt(const toolkit::Picture& picture, const PicturePlacement& place) {
    const Rect& t = place.target;
    const Rect& s = place.source;
    // A target or source that rounds to no area, such as width1 = 0.4, leaves the canvas
    // untouched.
    if (t.isEmpty() || s.isEmpty())
        return;
    // Called only for its effect: canvas_ must match the inner size before it is drawn on
    // directly.
    SizedCanvas();
    if (picture.hasMask()) {
        // Through the mask; same-size integer rectangles copy exactly.
        canvas_.DrawImage(QRectF(t.left, t.top, t.width(), t.height()), picture.ToArgb32(),
                          QRectF(s.left, s.top, s.width(), s.height()));
        return;
    }
    // Without a mask the colour pixels are copied as they are, stretched by nearest pixel when the
    // two sizes differ.
    canvas_.StretchBlt(t.left, t.top, t.width(), t.height(), picture.image(), s.left, s.top,
                       s.width(), s.height(), StretchMode::Nearest);
}

void PictureBox::DrawOutline(double x1, double y1, double x2, double y2, Color color) {
    // Each corner is rounded on its own, and both are passed as corners, not as a corner and a
    // size.
    SizedCanvas().DrawRectangle(Nearest(x1), Nearest(y1), Nearest(x2), Nearest(y2), color);
    update();
}

void PictureBox::Refresh() {
    repaint();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int border = BorderWidth();
    // The border is a full-size frame image with a sunken edge; the canvas is then painted over
    // its inside at (border, border).
    if (border > 0) {
        Canvas frame(width(), height(), backColor_);
        frame.DrawEdge({0, 0, width(), height()}, EdgeKind::Sunken);
        painter.drawImage(0, 0, frame.image());
    }
    painter.drawImage(border, border, SizedCanvas().image());
}

void PictureBox::resizeEvent(QResizeEvent*) {
    // Keeps canvas_ at the new inner size; growing keeps the existing pixels.
    SizedCanvas();
}

void PictureBox::dragEnterEvent(QDragEnterEvent* event) {
    // Every proposed action is accepted; setOLEDropMode alone decides whether drags reach the box.
    event->acceptProposedAction();
}

void PictureBox::dragMoveEvent(QDragMoveEvent* event) {
    event->acceptProposedAction();
}

void PictureBox::dropEvent(QDropEvent* event) {
    event->acceptProposedAction();
    // Subtracts the border so the position is in canvas pixels: a drop at (10, 10) with the
    // 2-pixel border gives (8, 8).
    const QPoint pos = event->position().toPoint() - QPoint(BorderWidth(), BorderWidth());
    Q_EMIT OLEDragDrop(DroppedData(event->mimeData()), pos);
}

}  // namespace toolkit
