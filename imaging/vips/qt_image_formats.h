#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <vips/vips8>

namespace imaging {

// BMP and ICO: libvips handles them only through ImageMagick, which we keep
// out of the process; Qt's image plugins read and write them instead. The
// libvips side takes them as this interface, so that a program without Qt
// Gui (the command-line tool's engine for everything else) passes none and
// never loads Qt Gui. QtImageIo() (qt_image_io.h) is the real one;
// IsQtImageFormat (format_sniff.h) tells the files it is for.
class QtImageFormats {
  public:
    virtual ~QtImageFormats() = default;

    // The size of the picture in `path`; throws ImagingError when it has none.
    virtual QSize ReadSize(const QString& path) const = 0;

    // The picture in `path` as 8-bit sRGB (alpha kept); throws ImagingError.
    virtual vips::VImage Read(const QString& path) const = 0;

    // A BMP file of `opaqueSrgb` (three 8-bit bands). Throws ImagingError when
    // the pixels cannot be computed, modSavePic::SaveFailure when Qt cannot
    // write them.
    virtual QByteArray WriteBmp(const vips::VImage& opaqueSrgb) const = 0;
};

}  // namespace imaging
