#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <span>
#include <vips/vips8>

// What the tests of the direct decoders share: the general path's wallpaper
// of a file, the difference of two pictures, a file's bytes.
namespace direct_testing {

// The wallpaper as the general (libvips) path makes it, W x H.
vips::VImage GeneralPath(const QString& path, int W, int H);

struct Difference {
    double mean = 0;
    double max = 0;
};

// The absolute difference of two pictures of the same size, leaving out
// `border` pixels along each edge.
Difference Compare(const vips::VImage& a, const vips::VImage& b, int border = 0);

QByteArray ReadAll(const QString& path);

inline std::span<const std::uint8_t> Span(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())};
}

// Red counts columns, green counts rows (both from 0, up to 255), blue is
// flat: any shift, turn or mirror of the geometry shows.
vips::VImage Grid(int w, int h);

}  // namespace direct_testing
