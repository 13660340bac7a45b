// The input field's looks: every style, and per style the field plain, with
// a title, with the drop-down symbol, with progress at 0, 50 and 100 per
// cent, disabled, in colour mode, with a password and as a status bar with
// its size grip. Drawn by PaintField, the field's own painter.

#include "controls/field/field_look.h"
#include "controls/field/field_values.h"
#include "toolkit/canvas.h"
#include "tools/gallery/contact_sheet.h"
#include "tools/gallery/sheets.h"

namespace {

// Every field cell is drawn at 200 x 23 and then doubled to 400 x 46.
constexpr int kWidth = 200;
constexpr int kHeight = 23;

// Starts from FieldLook's own back colour and lets ColorsOfStyle pick the style's back and
// progress colours from it. The border is derived from the chosen back colour, so it follows the
// background.
field::FieldLook StyleLook(int style) {
    field::FieldLook look;
    look.style = style;
    const field::StyleColors colors = field::ColorsOfStyle(style, look.backColor);
    look.backColor = colors.back;
    look.progressColor = colors.progress;
    look.borderColor = field::BorderColorFor(colors.back);
    look.font = QFont(QStringLiteral("Trebuchet MS"));
    look.font.setPointSizeF(8.25);
    look.text = QStringLiteral("240x320");
    return look;
}

// Takes the look by value because it fills in the size grip for this canvas size before painting;
// scaled() with its default transformation keeps hard pixel edges.
QImage Draw(field::FieldLook look) {
    toolkit::Canvas canvas(kWidth, kHeight);
    look.grip = field::GripOf(kWidth, kHeight);
    field::PaintField(canvas, look);
    return canvas.image().scaled(kWidth * 2, kHeight * 2);  // 2x: pixels stay visible
}

QImage FieldSheet() {
    const QStringList columns = {"value", "title",    "symbol", "0 %",      "50 %",
                                 "100 %", "disabled", "colour", "password", "status bar"};
    gallery::ContactSheet sheet(QStringLiteral("Input field (2x), one row per style"), columns);
    for (const int style : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 99, 14}) {
        sheet.AddRow(style == 14 ? QStringLiteral("14 (none)") : QString::number(style));
        // The cells must be added in the order of the ten captions. Each variant copies an earlier
        // one, so changes stack: symbol also has the title, and disabled has both the title and
        // the symbol.
        const field::FieldLook plain = StyleLook(style);
        sheet.AddCell(Draw(plain));

        field::FieldLook titled = plain;
        titled.titleText = QStringLiteral("Size");
        sheet.AddCell(Draw(titled));

        field::FieldLook symbol = titled;
        symbol.dropDownSymbol = 6;
        sheet.AddCell(Draw(symbol));

        // The progress cells start from plain, not titled, and replace the text with the
        // percentage; for example, value 50 shows "50 %".
        for (const int value : {0, 50, 100}) {
            field::FieldLook progress = plain;
            progress.value = value;
            progress.text = QStringLiteral("%1 %").arg(value);
            sheet.AddCell(Draw(progress));
        }

        field::FieldLook disabled = symbol;
        disabled.enabled = false;
        sheet.AddCell(Draw(disabled));

        field::FieldLook colour = titled;
        colour.modeStyle = field::ModeColor;
        colour.text = QStringLiteral("30B6FF");
        sheet.AddCell(Draw(colour));

        field::FieldLook password = titled;
        password.passwordChar = QStringLiteral("*");
        password.text = QStringLiteral("secret");
        sheet.AddCell(Draw(password));

        // The status bar drops the border and turns on the resize grip whose place Draw computes
        // from the cell size.
        field::FieldLook statusBar = plain;
        statusBar.modeStyle = field::ModeStatusBar;
        statusBar.showBorder = false;
        statusBar.statusBarResize = true;
        statusBar.text = QStringLiteral("Ready");
        sheet.AddCell(Draw(statusBar));
    }
    return sheet.Render();
}

const gallery::SheetRegistration kRegistered("field.png", &FieldSheet);

}  // namespace
