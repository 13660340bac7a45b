#pragma once

// PictureBox: a picture surface. It holds a picture object, keeps what is
// drawn on it (a persistent Canvas: the picture with the drawings over it),
// works in pixels, and hands out its composed image as a picture.

#include <QPoint>
#include <QWidget>
#include <algorithm>

#include "toolkit/canvas.h"
#include "toolkit/color.h"
#include "toolkit/dropped_data.h"
#include "toolkit/picture.h"
#include "toolkit/rect.h"

namespace toolkit {

// Where PaintPicture draws: each fractional coordinate and size rounded to
// the nearest pixel (halves to even), each on its own.
struct PicturePlacement {
    Rect target;
    Rect source;
    friend bool operator==(const PicturePlacement&, const PicturePlacement&) = default;
};
PicturePlacement PlacePicture(double x1, double y1, double width1, double height1, double x2,
                              double y2, double width2, double height2);

class PictureBox : public QWidget {
    Q_OBJECT

  public:
    // Border styles: none, or a 2-pixel sunken 3-D edge around the inside.
    enum Border { kBorderNone = 0, kBorderFixedSingle = 1 };

    explicit PictureBox(QWidget* parent = nullptr);

    // --- the picture
    const toolkit::Picture& Picture() const { return picture_; }
    // Assigning a picture starts the persistent image afresh: the back colour
    // with the picture at (0, 0); drawings made before are gone. A null
    // picture removes it. With AutoSize the box takes the picture's size.
    void setPicture(const toolkit::Picture& picture);
    // The composed image: picture plus drawings, as a bitmap picture.
    toolkit::Picture Image() const;

    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool autoSize);

    // --- colours and clearing
    Color BackColor() const { return backColor_; }
    // A new back colour clears the drawings, as Cls does.
    void setBackColor(Color color);
    // Clears the drawings: back colour, then the picture again at (0, 0).
    void Cls();

    // --- sizes
    int BorderStyle() const { return border_; }
    void setBorderStyle(int style);
    // Inner size in pixels: the drawing area, inside the border.
    int ScaleWidth() const { return std::max(0, width() - 2 * BorderWidth()); }
    int ScaleHeight() const { return std::max(0, height() - 2 * BorderWidth()); }
    // Outer size in twips, border included (15 twips per pixel).
    int Width() const;
    int Height() const;
    void setWidth(int twips);
    void setHeight(int twips);

    // --- drawing (pixels; everything off the surface is clipped)
    // Draws the (x2, y2, width2, height2) part of `picture` into (x1, y1,
    // width1, height1), scaled when the sizes differ (nearest pixel). Omitted
    // sizes are the picture's; an omitted source starts at (0, 0). An icon is
    // drawn through its mask. Sizes that round to 0 or below draw nothing.
    void PaintPicture(const toolkit::Picture& picture, double x1, double y1);
    void PaintPicture(const toolkit::Picture& picture, double x1, double y1, double width1,
                      double height1);
    void PaintPicture(const toolkit::Picture& picture, double x1, double y1, double width1,
                      double height1, double x2, double y2, double width2, double height2);
    // A 1-pixel rectangle outline with both corners set.
    void DrawOutline(double x1, double y1, double x2, double y2, Color color);
    // The persistent image itself, for any other drawing; call update() or
    // Refresh() afterwards to show it.
    Canvas& canvas() { return SizedCanvas(); }
    const Canvas& canvas() const { return SizedCanvas(); }
    // Shows the persistent image now.
    void Refresh();

    // --- drops
    bool OLEDropMode() const { return acceptDrops(); }
    void setOLEDropMode(bool accept) { setAcceptDrops(accept); }

  Q_SIGNALS:
    // Data dropped on the box (when OLEDropMode is on); `pos` in pixels.
    void OLEDragDrop(const toolkit::DroppedData& data, QPoint pos);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    int BorderWidth() const { return border_ == kBorderFixedSingle ? 2 : 0; }
    void DrawPictureAt(const toolkit::Picture& picture, const PicturePlacement& place);
    void FitToPicture();
    // The persistent image at the inner size (a hidden widget gets its resize
    // events only when shown, so the size is checked on every use).
    Canvas& SizedCanvas() const;

    toolkit::Picture picture_;
    mutable Canvas canvas_;
    Color backColor_ = kSysButtonFace;
    bool autoSize_ = false;
    int border_ = kBorderNone;
};

}  // namespace toolkit
