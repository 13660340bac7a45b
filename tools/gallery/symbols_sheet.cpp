// The symbol glyphs the controls draw (drop-down, window buttons, arrows,
// separator dot), at the sizes the controls use.

#include "toolkit/canvas.h"
#include "tools/gallery/contact_sheet.h"
#include "tools/gallery/sheets.h"

namespace {

QImage Glyph(QChar symbol, int cell) {
    toolkit::Canvas canvas(cell + 4, cell + 4, 0xFFFFFF);
    canvas.DrawSymbols(QString(symbol), {2, 2, cell + 2, cell + 2}, cell, 0x000000,
                       toolkit::kTextSingleLine | toolkit::kTextCenter | toolkit::kTextVCenter);
    return canvas.image().scaled((cell + 4) * 4, (cell + 4) * 4);  // 4x: pixels stay visible
}

QImage SymbolsSheet() {
    const QString symbols = QStringLiteral("0123456789g");
    QStringList captions;
    for (const QChar s : symbols)
        captions << QStringLiteral("\"%1\"").arg(s);
    gallery::ContactSheet sheet(QStringLiteral("Symbol glyphs (4x), cell height at the left"),
                                captions);
    for (const int cell : {11, 14, 16}) {
        sheet.AddRow(QStringLiteral("%1 px").arg(cell));
        for (const QChar s : symbols)
            sheet.AddCell(Glyph(s, cell));
    }
    return sheet.Render();
}

const gallery::SheetRegistration kRegistered("symbols.png", &SymbolsSheet);

}  // namespace
