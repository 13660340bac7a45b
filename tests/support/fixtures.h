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

// Reads any picture back as 3-band 8-bit sRGB, fully decoded.
vips::VImage ReadRgb(const QString& path);

// The largest absolute difference between two pictures of the same size.
double MaxDifference(const vips::VImage& a, const vips::VImage& b);

// One pixel, as a vector of band values.
std::vector<double> PixelAt(const vips::VImage& picture, int x, int y);

}  // namespace testing_support
