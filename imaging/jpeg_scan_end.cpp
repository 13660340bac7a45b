/*
 * Looks for the first 0xFF in entropy-coded bytes that is followed by something other than a
 * stuffed 00, a restart code D0..D7 or more FF fill.
 */
#include "imaging/jpeg_scan_end.h"

#include <cstring>

namespace imaging {

bool ScanReachesMarker(const std::uint8_t* data, std::size_t size) {
    const std::uint8_t* p = data;
    const std::uint8_t* const end = data + size;
    while (p < end) {
        p = static_cast<const std::uint8_t*>(std::memchr(p, 0xFF, std::size_t(end - p)));
        if (p == nullptr)
            return false;
        // A run of FF bytes that reaches the end of the data counts as cut short, not as a marker.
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

}  // namespace imaging
