#include "toolkit/symbol_glyphs.h"

#include <algorithm>

namespace toolkit {

namespace {

// The outline of a side x side square at (x, y) with a top edge `top` rows high.
void Box(std::vector<GlyphSpan>& spans, int x, int y, int side, int top) {
    for (int j = 0; j < side; ++j) {
        if (j < top || j == side - 1)
            spans.push_back({y + j, x, side});
        else if (side > 1)
            spans.insert(spans.end(), {{y + j, x, 1}, {y + j, x + side - 1, 1}});
        else
            spans.push_back({y + j, x, 1});
    }
}

// The rows of a restore glyph: the front box whole, the back box where it
// shows above and to the right of the front one.
void Restore(std::vector<GlyphSpan>& spans, int x, int y, int base, int top) {
    const int side = std::max(1, base - 2);
    const int shift = base - side;  // the back box sits this far up and right
    std::vector<GlyphSpan> back;
    Box(back, x + shift, y, side, top);
    std::vector<GlyphSpan> front;
    Box(front, x, y + shift, side, top);
    for (const GlyphSpan& span : back) {
        // Inside the front box's rows, only the part right of it shows.
        if (span.y < y + shift) {
            spans.push_back(span);
            continue;
        }
        const int frontRight = x + side;
        const int left = std::max(span.left, frontRight);
        if (span.left + span.width > left)
            spans.push_back({span.y, left, span.left + span.width - left});
    }
    spans.insert(spans.end(), front.begin(), front.end());
    std::stable_sort(spans.begin(), spans.end(),
                     [](const GlyphSpan& a, const GlyphSpan& b) { return a.y < b.y; });
}

}  // namespace

std::vector<GlyphSpan> SymbolGlyphSpans(QChar symbol, int cellHeight) {
    std::vector<GlyphSpan> spans;
    if (cellHeight <= 0)
        return spans;
    const int rows = std::max(1, cellHeight * 2 / 7);
    const int base = 2 * rows - 1;
    const int weight = std::max(1, cellHeight / 7);
    const int squareTop = (cellHeight - base) / 2;
    const int squareLeft = (cellHeight - base) / 2;
    switch (symbol.unicode()) {
        case '6':
        case '5': {
            const int top = (cellHeight - rows) / 2;
            for (int j = 0; j < rows; ++j) {
                const int widthIndex = symbol == QLatin1Char('6') ? j : rows - 1 - j;
                spans.push_back({top + j, squareLeft + widthIndex, base - 2 * widthIndex});
            }
            break;
        }
        case '3':
        case '4': {
            const int left = (cellHeight - rows) / 2;
            for (int i = 0; i < base; ++i) {
                const int fromMiddle = std::abs(i - (rows - 1));
                const int width = rows - fromMiddle;
                const int x = symbol == QLatin1Char('3') ? left + fromMiddle : left;
                spans.push_back({squareTop + i, x, width});
            }
            break;
        }
        case '0':
            for (int j = 0; j < weight; ++j)
                spans.push_back({squareTop + base - weight + j, squareLeft, base});
            break;
        case '1':
            Box(spans, squareLeft, squareTop, base, weight);
            break;
        case '2':
            Restore(spans, squareLeft, squareTop, base, weight);
            break;
        case 'g': {
            const int side = std::max(1, cellHeight / 4);
            const int offset = (cellHeight - side) / 2;
            for (int j = 0; j < side; ++j)
                spans.push_back({offset + j, offset, side});
            break;
        }
        default:
            break;
    }
    return spans;
}

}  // namespace toolkit
