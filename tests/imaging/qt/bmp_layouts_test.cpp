// BMP files of every layout Qt's reader decodes, made byte by byte: each is
// read whole, the right way up, and refused once cut short.

#include <gtest/gtest.h>

#include <QImage>
#include <functional>

#include "imaging/imaging_error.h"
#include "imaging/qt/modGDIPlusResize.h"
#include "imaging/qt/qt_image_io.h"
#include "imaging/vips/source_picture.h"
#include "tests/support/fixtures.h"

using namespace testing_support;

namespace {

// The values of the BMP header's compression field: uncompressed, 8-bit run-length, and 4-bit
// run-length.
constexpr int kRgb = 0;
constexpr int kRle8 = 1;
constexpr int kRle4 = 2;

QRgb Colour(int x, int y) {
    // For x below 16 and y below 12 every channel stays within 0..255. For example, Colour(3, 2)
    // is red 45, green 40, blue 105.
    return qRgb(x * 15, y * 20, 100 + x + y);
}

// Entry i holds Colour(i % 16, i / 16 % 12), so in the 8-bit picture index x + 16y shows Colour(x,
// y). The mask drops the alpha byte that qRgb sets.
std::vector<std::uint32_t> Palette(int entries) {
    std::vector<std::uint32_t> palette;
    for (int i = 0; i < entries; ++i)
        palette.push_back(Colour(i % 16, i / 16 % 12) & 0xFFFFFF);
    return palette;
}

// A picture's rows in the order a BMP stores them: bottom row first, unless
// the height is negative (top-down). `row(y)` gives the bytes of image row y.
QByteArray StoredRows(int height, const std::function<QByteArray(int)>& row) {
    QByteArray bytes;
    // A negative height marks a top-down file, so only its size counts here and the sign chooses
    // the row order.
    const int rows = std::abs(height);
    for (int i = 0; i < rows; ++i) {
        QByteArray r = row(height < 0 ? i : rows - 1 - i);
        // Pads each row to a multiple of four bytes. For example, 13 pixels at 3 bytes give 39
        // bytes plus 1 pad, while 16 pixels at 4 bytes need none.
        r.append((4 - r.size() % 4) % 4, '\0');
        bytes += r;
    }
    return bytes;
}

// One test picture: its encoded bytes, and the colour each pixel must have, counted from the top
// row.
struct Layout {
    const char* what;
    int width;
    int height;  // as stored: negative for top-down
    QByteArray file;
    std::function<QRgb(int, int)> expected;
};

std::vector<Layout> Layouts() {
    std::vector<Layout> layouts;
    // Each uncompressed depth is built twice: once bottom-up and once top-down.
    for (const int height : {12, -12}) {
        const bool topDown = height < 0;
        layouts.push_back({topDown ? "32-bit, top-down" : "32-bit, bottom-up", 16, height,
                           BmpBytes(16, height, 32, kRgb, {},
                                    StoredRows(height,
                                               [](int y) {
                                                   QByteArray r;
                                                   for (int x = 0; x < 16; ++x) {
                                                       const QRgb c = Colour(x, y);
                                                       r += char(qBlue(c));
                                                       r += char(qGreen(c));
                                                       r += char(qRed(c));
                                                       // Pixels are stored blue, green, red, and then an
                                                       // unused fourth byte set to zero.
                                                       r += char(0);
                                                   }
                                                   return r;
                                               })),
                           Colour});
        // A width of 13 makes 39-byte rows, so the pad byte is exercised.
        layouts.push_back(
            {topDown ? "24-bit, top-down, padded rows" : "24-bit, bottom-up, padded rows", 13,
             height,
             BmpBytes(13, height, 24, kRgb, {},
                      StoredRows(height,
                                 [](int y) {
                                     QByteArray r;
                                     for (int x = 0; x < 13; ++x) {
                                         const QRgb c = Colour(x, y);
                                         r += char(qBlue(c));
                                         r += char(qGreen(c));
                                         r += char(qRed(c));
                                     }
                                     return r;
                                 })),
             Colour});
        layouts.push_back({topDown ? "8-bit paletted, top-down" : "8-bit paletted, bottom-up", 16,
                           height,
                           BmpBytes(16, height, 8, kRgb, Palette(256),
                                    StoredRows(height,
                                               [](int y) {
                                                   QByteArray r;
                                                   for (int x = 0; x < 16; ++x)
                                                       r += char(x + 16 * y);
                                                   return r;
                                               })),
                           Colour});
    }
    layouts.push_back(
        {"1-bit", 16, 12,
         BmpBytes(16, 12, 1, kRgb, {0x000000, 0xFFFFFF},
                  StoredRows(12,
                             [](int y) {
                                 // Bits from the left: 0101... on even rows, 1010... on odd.
                                 const char bits = y % 2 ? char(0xAA) : char(0x55);
                                 // 16 one-bit pixels fit in 2 bytes per row, and StoredRows pads
                                 // that to 4. Pixel 0 is the high bit, so 0x55 makes x = 0 black
                                 // on even rows, matching (x + y) % 2.
                                 return QByteArray(2, bits);
                             })),
         [](int x, int y) { return (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0); }});
    // Pushed with an empty file because the run-length stream is built in the block below and
    // stored into layouts.back().
    layouts.push_back({"RLE8: literal runs and repeats", 16, 12, {}, Colour});
    {
        QByteArray rle;
        for (int i = 0; i < 12; ++i) {
            const int y = 11 - i;  // RLE is stored bottom-up
            rle += char(0);
            // An escape byte of 0 followed by a count of 3 or more starts absolute mode. The 8
            // indices are an even number of bytes, so no alignment byte follows.
            rle += char(8);  // 8 literal pixels
            for (int x = 0; x < 8; ++x)
                rle += char(x + 16 * y);
            for (int x = 8; x < 16; ++x) {  // runs of one pixel each
                // Encoded mode: a count of 1, then the index to repeat, so each of these pixels is
                // its own run.
                rle += char(1);
                rle += char(x + 16 * y);
            }
            // The escape pair 0, 0 ends the line. The pair 0, 1 after the loop ends the bitmap.
            rle += QByteArray("\0\0", 2);
        }
        rle += QByteArray("\0\1", 2);
        layouts.back().file = BmpBytes(16, 12, 8, kRle8, Palette(256), rle);
    }
    {
        QByteArray rle;
        for (int i = 0; i < 12; ++i) {
            rle += char(16);  // 16 pixels alternating between two indices
            // A 4-bit run alternates the high and low nibbles: 0x01 gives indices 0,1,0,1 and so
            // on, and 0x11 gives all 1s.
            rle += char(0x01 + (i % 2 ? 0x10 : 0x00));
            rle += QByteArray("\0\0", 2);
        }
        rle += QByteArray("\0\1", 2);
        layouts.push_back({"RLE4: repeats", 16, 12, BmpBytes(16, 12, 4, kRle4, Palette(16), rle),
                           [](int x, int y) {
                               // Stored row i = 11 - y alternates 0,1 (even i) or 1,1 (odd i).
                               const int index = (11 - y) % 2 ? 1 : x % 2;
                               // With 16 palette entries, entry index holds Colour(index, 0).
                               return Colour(index % 16, 0);
                           }});
    }
    return layouts;
}

}  // namespace

TEST(BmpLayouts, EveryLayoutQtReadsIsReadWholeAndUpright) {
    for (const Layout& layout : Layouts()) {
        // Written to a file because both readers below take a path.
        const QString path = WriteBytes(layout.file, "layout.bmp");
        // The yardstick: Qt's own reader decodes the bytes as meant.
        const QImage qt = QImage::fromData(layout.file, "bmp");
        ASSERT_FALSE(qt.isNull()) << layout.what;
        const int rows = std::abs(layout.height);
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < layout.width; ++x)
                ASSERT_EQ(qt.pixel(x, y), layout.expected(x, y))
                    << layout.what << " at " << x << "," << y << " (the table is wrong)";

        try {
            // Open throws ImagingError when it fails, and the catch records the message so the
            // loop still tries the remaining layouts.
            const auto source = imaging::SourcePicture::Open(path, &imaging::QtImageIo());
            EXPECT_EQ(source.width(), layout.width) << layout.what;
            EXPECT_EQ(source.height(), rows) << layout.what;
        } catch (const imaging::ImagingError& e) {
            ADD_FAILURE() << layout.what << ": " << qPrintable(e.message());
        }
        std::int32_t width = -1, height = -1;
        // Passing -1 for both sizes asks for the natural size, which LoadResizedPicture writes
        // back into width and height.
        const auto picture =
            modGDIPlusResize::LoadResizedPicture(path, width, height, 0xFFFFFF, 0, -1, 100);
        ASSERT_FALSE(picture.isNull()) << layout.what;
        EXPECT_EQ(width, layout.width);
        EXPECT_EQ(height, rows);
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < layout.width; ++x)
                EXPECT_EQ(picture.image().pixel(x, y), layout.expected(x, y))
                    << layout.what << " at " << x << "," << y;
    }
}

TEST(BmpLayouts, EveryLayoutCutShortIsRefused) {
    for (const Layout& layout : Layouts()) {
        // At 60%, and a few bytes into the last pixels (an RLE stream whose
        // rows are all done lacks only its end marker: nothing is missing).
        for (const qsizetype size : {layout.file.size() * 6 / 10, layout.file.size() - 6}) {
            const QString path = WriteBytes(layout.file.left(size), "cut.bmp");
            std::int32_t width = -1, height = -1;
            EXPECT_TRUE(
                modGDIPlusResize::LoadResizedPicture(path, width, height, 0xFFFFFF, 0, -1, 100)
                    .isNull())
                << layout.what << " cut to " << size << " bytes";
            // MissingBitmapData must give a non-empty description for each cut file and an empty
            // string for the whole file.
            const QString missing = toolkit::MissingBitmapData(layout.file.left(size));
            EXPECT_FALSE(missing.isEmpty()) << layout.what << " cut to " << size << " bytes";
        }
        EXPECT_EQ(toolkit::MissingBitmapData(layout.file), QString()) << layout.what;
    }
}
