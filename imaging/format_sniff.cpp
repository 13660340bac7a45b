#include "imaging/format_sniff.h"

namespace imaging {

bool NeedsFormatModule(const QByteArray& head) {
    // ISO base media files (HEIF, AVIF) open with a "ftyp" box; JPEG XL is a
    // bare codestream (FF 0A) or a container with a "JXL " box.
    return head.mid(4, 4) == "ftyp" || head.startsWith("\xFF\x0A") ||
           head.startsWith(QByteArray("\x00\x00\x00\x0CJXL ", 8));
}

bool IsQtImageFormat(const QByteArray& head) {
    // BMP opens with "BM"; ICO and CUR with 00 00, then 01 00 or 02 00.
    if (head.startsWith("BM"))
        return true;
    return head.size() >= 4 && head[0] == 0 && head[1] == 0 && (head[2] == 1 || head[2] == 2) &&
           head[3] == 0;
}

bool IsJpeg2000(const QByteArray& head) {
    return head.startsWith(QByteArray("\x00\x00\x00\x0CjP  \r\n\x87\n", 12)) ||
           head.startsWith("\xFF\x4F\xFF\x51");
}

}  // namespace imaging
