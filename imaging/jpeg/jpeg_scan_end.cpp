#include "imaging/jpeg/jpeg_scan_end.h"

#include <cstring>

namespace imaging {

bool ScanReachesMarker(const std::uint8_t* data, std::size_t size) {
    const std::uint8_t* p = data;
    const std::uint8_t* const end = data + size;
    while (p < end) {
        p = static_cast<const std::uint8_t*>(std::memchr(p, 0xFF, std::size_t(end - p)));
        if (p == nullptr)
            return false;
        while (p < end && *p == 0xFF)
            ++p;
        if (p == end)
            return false;
        const std::uint8_t code = *p++;
        if (code != 0x00 && (code < 0xD0 || code > 0xD7))
            return true;
    }
    return false;
}

bool JpegFileReachesEnd(const std::uint8_t* file, std::size_t size) {
    // Entropy-coded data never holds FF DA (an FF there is followed by 00 or
    // a restart code), so the last FF DA starts the last scan's header.
    for (std::size_t at = size; at >= 4; --at) {
        const std::size_t marker = at - 4;  // FF DA and the two length bytes fit before `at`
        if (file[marker] == 0xFF && file[marker + 1] == 0xDA) {
            const std::size_t header = std::size_t(file[marker + 2]) << 8 | file[marker + 3];
            const std::size_t data = marker + 2 + header;
            return data <= size && ScanReachesMarker(file + data, size - data);
        }
    }
    return false;
}

}  // namespace imaging
