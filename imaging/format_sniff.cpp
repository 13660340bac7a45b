#include "imaging/format_sniff.h"

namespace imaging {

bool NeedsFormatModule(const QByteArray& head) {
    // ISO base media files (HEIF, AVIF) open with a "ftyp" box; JPEG XL is a
    // bare codestream (FF 0A) or a container with a "JXL " box.
    return head.mid(4, 4) == "ftyp" || head.startsWith("\xFF\x0A") ||
           head.startsWith(QByteArray("\x00\x00\x00\x0CJXL ", 8));
}

}  // namespace imaging
