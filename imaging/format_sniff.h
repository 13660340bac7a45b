#pragma once

#include <QByteArray>

namespace imaging {

// Whether a file that starts with `head` (its first 16 bytes or more) needs
// one of libvips' format modules: HEIF, AVIF or JPEG XL.
bool NeedsFormatModule(const QByteArray& head);

// Whether a file that starts with `head` (4 bytes or more) is BMP, ICO or
// CUR: the formats Qt reads for us (see qt_image_formats.h).
bool IsQtImageFormat(const QByteArray& head);

// Whether a file that starts with `head` (12 bytes or more) is JPEG 2000: a
// JP2 or JPX file (its signature box) or a bare codestream (SOC, SIZ).
bool IsJpeg2000(const QByteArray& head);

}  // namespace imaging
