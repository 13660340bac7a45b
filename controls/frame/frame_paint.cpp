/*
 * Paints the frame onto a canvas from prebuilt FrameImages and a FrameLayout: the border pieces
 * and icon, the caption, and the window buttons. The buttons are drawn either all at rest or one
 * at a time in a given look. PaintFramePieces clears the surface first, so it has to run before
 * the caption and the buttons. Every image goes through Put, which blits at natural size or
 * stretches.
 */
#include "controls/frame/frame_paint.h"

#include "toolkit/round_half_even.h"

namespace frame {

using toolkit::Canvas;

namespace {

// Copies an image at its own size, or stretched to dw x dh.
void Put(Canvas& canvas, const QImage& image, int x, int y, int dw = -1, int dh = -1) {
    // A null image draws nothing, leaving whatever is already on the canvas.
    if (image.isNull())
        return;
    // -1 for either size means the image's own size; StretchBlt is used only when the size
    // actually changes.
    const int w = dw < 0 ? image.width() : dw;
    const int h = dh < 0 ? image.height() : dh;
    if (w == image.width() && h == image.height())
        canvas.BitBlt(x, y, w, h, image, 0, 0);
    else
        canvas.StretchBlt(x, y, w, h, image, 0, 0, image.width(), image.height());
}

const toolkit::Rect& ButtonRect(const FrameLayout& layout, WindowButton which) {
    switch (which) {
        case WindowButton::Min:
            return layout.minButton;
        case WindowButton::Max:
            return layout.maxButton;
        case WindowButton::Close:
            // Close, and any other value, falls through to the close button's rectangle.
            break;
    }
    return layout.closeButton;
}

}  // namespace

void PaintFramePieces(Canvas& canvas, const FrameImages& images, int sw, int sh, WindowState state,
                      const QImage& icon) {
    canvas.Clear(kSurfaceColor);
    if (state == WindowState::Minimized)
        return;
    // The sides start at row 30 and stretch over sh - 38 rows, ending at sh - 8 where the bottom
    // pieces begin: sh = 100 gives rows 30 to 92.
    if (sh > 38) {
        Put(canvas, images.piece(Piece::Left), 0, 30, images.piece(Piece::Left).width(), sh - 38);
        Put(canvas, images.piece(Piece::Right), sw - kBorder, 30,
            images.piece(Piece::Right).width(), sh - 38);
    }
    // The corners go on after the sides, so the 120-pixel-tall top corners cover the sides' upper
    // part.
    Put(canvas, images.piece(Piece::TopLeft), 0, 0);
    Put(canvas, images.piece(Piece::TopRight), sw - kBorder, 0);
    // The top and bottom pieces stretch across sw - 16 pixels between the 8-pixel corners.
    Put(canvas, images.piece(Piece::Top), kBorder, 0, sw - 2 * kBorder,
        images.piece(Piece::Top).height());
    Put(canvas, images.piece(Piece::BottomLeft), 0, sh - kBorder);
    Put(canvas, images.piece(Piece::BottomRight), sw - kBorder, sh - kBorder);
    Put(canvas, images.piece(Piece::Bottom), kBorder, sh - kBorder, sw - 2 * kBorder,
        images.piece(Piece::Bottom).height());
    // The icon is drawn last, over the top-left corner piece.
    if (!icon.isNull())
        canvas.DrawImage(QRectF(8, 8, icon.width(), icon.height()), icon,
                         QRectF(0, 0, icon.width(), icon.height()));
}

toolkit::Rect CaptionRect(int tw, int th, bool hasIcon) {
    const int dx = hasIcon ? 29 : 12;
    // With th = 16 and an icon, (28 - 16) / 2 + 3 = 9, so the rectangle starts at (28, 8).
    const int dy = static_cast<int>(toolkit::RoundHalfEven((kTitleHeight - th) / 2.0 + 3));
    return {dx - 1, dy - 1, dx + tw - 1, dy + th - 1};
}

void PaintCaption(Canvas& canvas, const QString& caption, const QFont& font, toolkit::Color color,
                  bool hasIcon) {
    if (caption.isEmpty())
        return;
    const QSize size = Canvas::MeasureText(caption, font);
    // The text rectangle is exactly the measured text size, placed by CaptionRect.
    const toolkit::Rect r = CaptionRect(size.width(), size.height(), hasIcon);
    canvas.DrawText(caption, r, font, color,
                    toolkit::kTextCenter | toolkit::kTextWordBreak | toolkit::kTextNoClip);
}

void PaintWindowButtons(Canvas& canvas, const FrameImages& images, const FrameLayout& layout,
                        const ButtonState& s) {
    if (!s.controlBox)
        return;
    const bool maximized = s.state == WindowState::Maximized;
    const Look minLook = s.minButton ? Look::Normal : Look::Disabled;
    // Unlike PaintWindowButton, this routine does not check shown.
    const Look maxLook = s.borderStyle == 1 && s.maxButton ? Look::Normal : Look::Disabled;
    Put(canvas, images.button(WindowButton::Min, minLook, maximized), layout.minButton.left,
        layout.minButton.top);
    Put(canvas, images.button(WindowButton::Max, maxLook, maximized), layout.maxButton.left,
        layout.maxButton.top);
    // The close button is always painted in its normal look.
    Put(canvas, images.button(WindowButton::Close, Look::Normal, maximized),
        layout.closeButton.left, layout.closeButton.top);
}

bool PaintWindowButton(Canvas& canvas, const FrameImages& images, const FrameLayout& layout,
                       const ButtonState& s, WindowButton which, Look look) {
    if (!s.controlBox || !s.shown)
        return false;
    const toolkit::Rect& r = ButtonRect(layout, which);
    Put(canvas, images.button(which, look, s.state == WindowState::Maximized), r.left, r.top);
    return true;
}

}  // namespace frame
