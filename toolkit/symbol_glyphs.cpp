#include "toolkit/symbol_glyphs.h"

#include <algorithm>

namespace toolkit {

std::vector<GlyphSpan> SymbolGlyphSpans(QChar symbol, int cellHeight) {
    std::vector<GlyphSpan> spans;
    if (cellHeight <= 0)
        return spans;
    if (symbol == QLatin1Char('6')) {
        const int rows = std::max(1, cellHeight * 2 / 7);
        const int base = 2 * rows - 1;
        const int top = (cellHeight - rows) / 2;
        const int left = (cellHeight - base) / 2;
        for (int j = 0; j < rows; ++j)
            spans.push_back({top + j, left + j, base - 2 * j});
    } else if (symbol == QLatin1Char('g')) {
        const int side = std::max(1, cellHeight / 4);
        const int offset = (cellHeight - side) / 2;
        for (int j = 0; j < side; ++j)
            spans.push_back({offset + j, offset, side});
    }
    return spans;
}

}  // namespace toolkit
