#pragma once

#include <QChar>
#include <vector>

namespace toolkit {

// Our drawing of the symbol-font glyphs the controls use. Every glyph sits in
// a square cell of cellHeight x cellHeight pixels. With r = max(1,
// cellHeight * 2 / 7) (4 at 14 px) and the base b = 2r - 1 (7 at 14 px), all
// shapes share one weight and centre:
//   "6" (down triangle): r rows; row j spans 2 * (r - j) - 1 pixels, centred;
//       the block of rows is centred vertically ((cellHeight - r) / 2 from
//       the top).
//   "5" (up triangle): "6" upside down, in the same rows.
//   "3" (left triangle), "4" (right triangle): "5" turned a quarter: r
//       columns over b rows, the point towards the side it names; the block
//       centred in the cell.
//   "0" (minimise): a bar b wide and t = max(1, cellHeight / 7) high (2 at
//       14 px), its bottom on the bottom row of a b x b square centred in
//       the cell.
//   "1" (maximise): the outline of that b x b square, its top edge t high,
//       the other edges 1 pixel.
//   "2" (restore): two outline squares of side b - 2 with top edges t high,
//       the back one at the square's top right, the front one at its bottom
//       left drawn whole over it.
//   "g" (separator dot): a filled square of side max(1, cellHeight / 4),
//       centred in the cell ((cellHeight - side) / 2 from left and top).
// Other characters ("7" to "9" among them) draw nothing. Divisions are
// whole-number. Spans come row by row from the top; a row may hold several.
struct GlyphSpan {
    int y = 0;      // row inside the cell
    int left = 0;   // first pixel
    int width = 0;  // pixels set
    friend bool operator==(const GlyphSpan&, const GlyphSpan&) = default;
};

std::vector<GlyphSpan> SymbolGlyphSpans(QChar symbol, int cellHeight);

}  // namespace toolkit
