/*
 * Lays out a titled grid of pictures and paints it into one RGB image. AddRow opens a row and
 * AddCell appends to the last one, creating an unlabelled row if none exists yet. Render then
 * measures everything with an 11-pixel font in a first pass and paints in a second. Each column is
 * as wide as its caption or its widest picture plus 2 pixels, and each row as tall as a text line
 * or its tallest picture plus 2, so every picture keeps a 1-pixel background border.
 */
#include "tools/gallery/contact_sheet.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace gallery {

namespace {
constexpr int kMargin = 12;
constexpr int kGap = 10;
const QColor kBackground(0xF4, 0xF4, 0xF4);
const QColor kInk(0x30, 0x30, 0x30);
}  // namespace

ContactSheet::ContactSheet(QString title, QStringList columnCaptions)
    : title_(std::move(title)), columns_(std::move(columnCaptions)) {}

void ContactSheet::AddRow(const QString& label) {
    rows_.push_back({label, {}});
}

void ContactSheet::AddCell(const QImage& picture) {
    if (rows_.empty())
        AddRow({});
    rows_.back().cells.push_back(picture);
}

QImage ContactSheet::Render() const {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    const QFontMetrics metrics(font);
    int labelWidth = 0;
    // A row with more cells than there are captions widens the grid; the extra columns have no
    // caption and start at width 0.
    int columns = int(columns_.size());
    for (const Row& row : rows_) {
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(row.label));
        columns = std::max(columns, int(row.cells.size()));
    }
    std::vector<int> columnWidth(std::size_t(columns), 0);
    for (int c = 0; c < int(columns_.size()); ++c)
        columnWidth[std::size_t(c)] = metrics.horizontalAdvance(columns_[c]);
    std::vector<int> rowHeight;
    for (const Row& row : rows_) {
        int height = metrics.height();
        for (std::size_t c = 0; c < row.cells.size(); ++c) {
            columnWidth[c] = std::max(columnWidth[c], row.cells[c].width() + 2);
            height = std::max(height, row.cells[c].height() + 2);
        }
        rowHeight.push_back(height);
    }
    const int line = metrics.height();
    int width = kMargin * 2 + labelWidth + kGap;
    for (int w : columnWidth)
        width += w + kGap;
    // The header is the margins, the title line, the caption line and a gap; with a 13-pixel line
    // that is 24 + 26 + 10 = 60 pixels before the first row's share.
    int height = kMargin * 2 + line * 2 + kGap;
    for (int h : rowHeight)
        height += h + kGap;

    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(kBackground);
    QPainter painter(&sheet);
    painter.setFont(font);
    painter.setPen(kInk);
    painter.drawText(kMargin, kMargin + metrics.ascent(), title_);
    int y = kMargin + line * 2;
    int x = kMargin + labelWidth + kGap;
    for (int c = 0; c < int(columns_.size()); ++c) {
        // Drawing the baseline one descent above y makes the captions end just above the rows.
        painter.drawText(x, y - metrics.descent(), columns_[c]);
        x += columnWidth[std::size_t(c)] + kGap;
    }
    y += kGap / 2;
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        // Centres the label's baseline in its row; for example, a 27-pixel row with a 10-pixel
        // ascent puts the baseline at y + 18.
        painter.drawText(kMargin, y + (rowHeight[r] + metrics.ascent()) / 2, rows_[r].label);
        x = kMargin + labelWidth + kGap;
        for (std::size_t c = 0; c < rows_[r].cells.size(); ++c) {
            // The +1 offset leaves the 1-pixel border that the +2 in the widths and heights
            // reserved.
            painter.drawImage(x + 1, y + 1, rows_[r].cells[c]);
            x += columnWidth[c] + kGap;
        }
        y += rowHeight[r] + kGap;
    }
    return sheet;
}

}  // namespace gallery
