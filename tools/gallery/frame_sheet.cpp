// The window frame (SkinForm) in its three looks: the built-in palette, the
// shipped skin bitmaps and the shades of a base colour; a small window
// normal and maximised, then every window button in every look.

#include <QDir>

#include "controls/frame/frame_images.h"
#include "controls/frame/frame_paint.h"
#include "controls/frame/skin_images.h"
#include "toolkit/canvas.h"
#include "tools/gallery/contact_sheet.h"
#include "tools/gallery/sheets.h"

namespace {

using frame::FrameImages;
using frame::Look;
using frame::WindowButton;
using frame::WindowState;

// One row of the sheet: its label and the complete image set it is drawn from.
struct Style {
    const char* label;
    FrameImages images;
};

// Paints in layers on the frame's surface colour. The frame pieces for the given state come first,
// then the caption in black, then the window buttons placed by LayoutFrame for the same 240 x 90
// size. Painting the pieces last would cover the caption and the buttons.
QImage Window(const FrameImages& images, WindowState state) {
    const int w = 240;
    const int h = 90;
    toolkit::Canvas canvas(w, h, frame::kSurfaceColor);
    frame::PaintFramePieces(canvas, images, w, h, state, {});
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(8.25);
    frame::PaintCaption(canvas, QStringLiteral("Tavix Snipora"), font, 0x000000, false);
    frame::ButtonState buttons;
    buttons.state = state;
    frame::PaintWindowButtons(canvas, images, frame::LayoutFrame(w, h), buttons);
    return canvas.image();
}

QImage Scaled(const QImage& image) {
    return image.scaled(image.size() * 3);  // 3x: the pixels stay visible
}

QImage FrameSheet() {
    // The skin bitmaps are read from assets/Skin under the folder that the SNIPORA_SOURCE_DIR
    // macro names at build time.
    const QString skin =
        QDir(QStringLiteral(SNIPORA_SOURCE_DIR)).filePath(QStringLiteral("assets/Skin"));
    // The built-in images serve as style 0 and are also handed to LoadSkinImages.
    const FrameImages builtIn = frame::RenderFrameImages(0, 0xD0B498);
    const std::vector<Style> styles = {
        {"style 0", builtIn},
        {"style 1 (assets/Skin)", frame::LoadSkinImages(skin, builtIn)},
        {"style 2, &H2B2B2B", frame::RenderFrameImages(2, 0x2B2B2B)},
        {"style 2, &HD0B498", frame::RenderFrameImages(2, 0xD0B498)},
    };
    // Two window columns plus four looks for each of the four buttons make 18 captions.
    QStringList captions{"normal", "maximised"};
    for (const char* button : {"min", "max", "restore", "close"})
        for (const char* look : {"normal", "hover", "down", "disabled"})
            captions << QStringLiteral("%1 %2").arg(QLatin1String(button), QLatin1String(look));
    gallery::ContactSheet sheet(QStringLiteral("Window frame: windows 1x, buttons 3x"), captions);
    for (const Style& style : styles) {
        sheet.AddRow(QLatin1String(style.label));
        sheet.AddCell(Window(style.images, WindowState::Normal));
        sheet.AddCell(Window(style.images, WindowState::Maximized));
        // Each group's images go in as they are stored, so they line up with the captions only
        // when a group holds its four looks in caption order.
        for (const auto& group : {style.images.min, style.images.maxGlyph,
                                  style.images.restoreGlyph, style.images.close})
            for (const QImage& image : group)
                sheet.AddCell(Scaled(image));
    }
    return sheet.Render();
}

const gallery::SheetRegistration kRegistered("frame.png", &FrameSheet);

}  // namespace
