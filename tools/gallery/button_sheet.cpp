// Every look of ctlButton in every state, at the main window's size (115 x 25)
// and at 200 x 23, with caption, picture, separator, drop-down symbols and
// the focus rectangle, drawn by the functions the button paints with.

#include <QPainter>

#include "controls/button/button_look.h"
#include "controls/button/button_properties.h"
#include "tools/gallery/contact_sheet.h"
#include "tools/gallery/sheets.h"

namespace {

constexpr int kLooks[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 99};

// A small picture: a blue disc on white (white is left out when drawn).
toolkit::Picture Disc() {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setBrush(QColor(40, 90, 200));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(2, 2, 12, 12);
    return toolkit::Picture(image);
}

// A look as a new button gets it when its style is set.
button::ButtonLook LookOf(int style, button::Color* foreColor) {
    const button::Color face = toolkit::TranslateColor(toolkit::kSysButtonFace);
    button::StyleSettings settings{{face, face, face, face, face}, 0, 0};
    button::ApplyStylePreset(style, settings);
    button::ButtonLook look;
    look.style = style;
    look.colors = settings.colors;
    look.showBorder = settings.showBorder;
    *foreColor = settings.foreColor;
    return look;
}

QImage Cell(int w, int h, int state, const button::ButtonLook& look,
            const button::ButtonContent& content) {
    toolkit::Canvas canvas(w, h);
    button::ColorTable table{};
    button::ButtonContent c = content;
    c.enabled = state != 0;
    const button::DrawResult result = button::DrawButton(canvas, state, look, c, table);
    QImage image = canvas.image().convertToFormat(QImage::Format_ARGB32);
    // Show the window outline: pixels outside it are cut from the window.
    if (result.outline) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (!result.outline->contains(x, y))
                    image.setPixel(x, y, qRgb(0xF4, 0xF4, 0xF4));
    }
    return image;
}

QImage ButtonSheet() {
    gallery::ContactSheet sheet(
        QStringLiteral("ctlButton: looks (style) by state; 115 x 25 with caption and focus "
                       "rectangle, 200 x 23 with upright separator and drop-down symbol"),
        {QStringLiteral("0 disabled"), QStringLiteral("1 normal"), QStringLiteral("2 focused"),
         QStringLiteral("3 hot"), QStringLiteral("4 pressed")});
    QFont font(QStringLiteral("Trebuchet MS"));
    font.setPointSizeF(8.25);
    const toolkit::Picture disc = Disc();
    for (const int style : kLooks) {
        button::Color fore = 0;
        const button::ButtonLook look = LookOf(style, &fore);
        button::ButtonContent small;
        small.caption = QStringLiteral("&OK");
        small.font = font;
        small.foreColor = fore;
        small.showFocus = true;
        small.hasFocus = true;
        sheet.AddRow(QStringLiteral("style %1, 115 x 25").arg(style));
        for (int state = 0; state <= 4; ++state)
            sheet.AddCell(Cell(115, 25, state, look, small));

        button::ButtonContent wide;
        wide.caption = QStringLiteral("Save &As");
        wide.font = font;
        wide.foreColor = fore;
        wide.showSeparator = 2;
        wide.dropDownSymbol = 6;
        sheet.AddRow(QStringLiteral("style %1, 200 x 23").arg(style));
        for (int state = 0; state <= 4; ++state)
            sheet.AddCell(Cell(200, 23, state, look, wide));
    }
    // A picture alone and with its caption at the bottom, look 1.
    button::Color pictureFore = 0;
    const button::ButtonLook pictureLook = LookOf(1, &pictureFore);
    sheet.AddRow(QStringLiteral("picture, style 1, 115 x 25"));
    for (int state = 0; state <= 4; ++state) {
        button::ButtonContent content;
        content.icon = disc;
        content.font = font;
        sheet.AddCell(Cell(115, 25, state, pictureLook, content));
    }
    sheet.AddRow(QStringLiteral("picture and caption, 115 x 40"));
    for (int state = 0; state <= 4; ++state) {
        button::ButtonContent content;
        content.icon = disc;
        content.font = font;
        content.caption = QStringLiteral("&Open");
        sheet.AddCell(Cell(115, 40, state, pictureLook, content));
    }
    // The drop-down symbols 0 to 6 and the horizontal separator, look 10.
    button::Color fore = 0;
    const button::ButtonLook look = LookOf(10, &fore);
    sheet.AddRow(QStringLiteral("symbols 0-6, style 10"));
    for (int symbol = 0; symbol <= 6; ++symbol) {
        button::ButtonContent content;
        content.caption = QStringLiteral("Symbol %1").arg(symbol);
        content.font = font;
        content.dropDownSymbol = symbol == 0 ? 0 : symbol;
        content.showSeparator = symbol == 0 ? 1 : 0;
        if (symbol == 0)
            content.caption = QStringLiteral("separator");
        sheet.AddCell(Cell(115, 25, 1, look, content));
    }
    return sheet.Render();
}

const gallery::SheetRegistration kRegistered("button.png", &ButtonSheet);

}  // namespace
