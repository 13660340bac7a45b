#pragma once

#include <QChar>
#include <vector>

namespace toolkit {

// Our drawing of the two symbol-font glyphs the controls use. Every glyph sits
// in a square cell of cellHeight x cellHeight pixels.
//   "6" (down triangle): r = max(1, cellHeight * 2 / 7) rows (4 at 14 px); row j
//       spans 2 * (r - j) - 1 pixels, centred; the block of rows is centred
//       vertically ((cellHeight - r) / 2 from the top).
//   "g" (separator dot): a filled square of side max(1, cellHeight / 4),
//       centred in the cell ((cellHeight - side) / 2 from left and top).
// Other characters draw nothing. Divisions are whole-number.
struct GlyphSpan {
    int y = 0;      // row inside the cell
    int left = 0;   // first pixel
    int width = 0;  // pixels set
    friend bool operator==(const GlyphSpan&, const GlyphSpan&) = default;
};

std::vector<GlyphSpan> SymbolGlyphSpans(QChar symbol, int cellHeight);

}  // namespace toolkit
