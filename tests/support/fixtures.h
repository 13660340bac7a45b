#pragma once

#include <QString>
#include <vips/vips8>

// Small pictures made on the spot, so the repository ships no binary fixtures.
namespace testing_support {

// A w x h picture whose every column x is a distinct colour (red = x mod
// 256, green = x / 256, blue = 200), so a column can be found again.
vips::VImage ColumnCoded(int w, int h);

// The same with rows coded instead of columns.
vips::VImage RowCoded(int w, int h);

// A solid w x h picture of one colour; bands as given (alpha when 4).
vips::VImage Solid(int w, int h, std::vector<double> pixel);

// Writes the picture into the test's home under `name` (format by suffix,
// with optional libvips save options such as "[Q=90]") and returns the path.
QString WritePicture(const vips::VImage& picture, const QString& name,
                     const QString& saveOptions = {});

// Writes raw bytes into the test's home and returns the path.
QString WriteBytes(const QByteArray& bytes, const QString& name);

// The first `percent` per cent of a file's bytes, as a file cut short in
// transfer would hold them; written beside it with "cut-" before its name.
QString CutShort(const QString& path, int percent);

// A BMP file made by hand: the 14-byte file header, a 40-byte info header
// (`height` negative for rows stored top-down), the palette (0x00RRGGBB
// entries), then `pixels` as stored (rows padded to 4 bytes, or an RLE
// stream). The pixel data offset and the file size are filled in.
QByteArray BmpBytes(int width, int height, int bitsPerPixel, int compression,
                    const std::vector<std::uint32_t>& palette, const QByteArray& pixels);

// Reads any picture back as 3-band 8-bit sRGB, fully decoded.
vips::VImage ReadRgb(const QString& path);

// The largest absolute difference between two pictures of the same size.
double MaxDifference(const vips::VImage& a, const vips::VImage& b);

// One pixel, as a vector of band values.
std::vector<double> PixelAt(const vips::VImage& picture, int x, int y);

}  // namespace testing_support
