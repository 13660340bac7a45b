#pragma once

#include <QByteArray>

namespace imaging {

// Whether a file that starts with `head` (its first 16 bytes or more) needs
// one of libvips' format modules: HEIF, AVIF or JPEG XL.
bool NeedsFormatModule(const QByteArray& head);

}  // namespace imaging
