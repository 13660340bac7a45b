/*
 * Reassembles an ICC profile from JPEG APP2 chunks and tests whether it names sRGB. JoinIccChunks
 * places each chunk by its 1-based sequence number in a vector sized by the declared count, then
 * concatenates them; IsSrgbProfile scans the tag table after the 128-byte header for 'desc' and
 * passes that tag to DescriptionText. All reads are big-endian and bounds-checked through U32 and
 * HasSignature.
 */
#include "imaging/jpeg/icc_profile.h"

#include <cstring>
#include <string>

namespace imaging {

namespace {

constexpr char kIccMarker[] = "ICC_PROFILE";  // with its terminating zero: 12 bytes
constexpr std::size_t kIccMarkerSize = sizeof(kIccMarker);
constexpr std::size_t kHeaderSize = 128;
constexpr std::size_t kTagEntrySize = 12;

// Big-endian reads that fail rather than run past the end.
bool U32(std::span<const std::uint8_t> data, std::size_t at, std::uint32_t& value) {
    if (at > data.size() || data.size() - at < 4)
        return false;
    const std::uint8_t* p = data.data() + at;
    value = std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
    return true;
}

bool HasSignature(std::span<const std::uint8_t> data, std::size_t at, const char* four) {
    return at <= data.size() && data.size() - at >= 4 &&
           std::memcmp(data.data() + at, four, 4) == 0;
}

// The text of a 'desc' tag, ICC v2 (textDescriptionType, ASCII) or v4
// (multiLocalizedUnicodeType, UTF-16BE: every record, ASCII letters kept).
std::string DescriptionText(std::span<const std::uint8_t> tag) {
    std::uint32_t count = 0;
    if (HasSignature(tag, 0, "desc")) {
        // U32 succeeding first means the tag has at least 12 bytes, so size - 12 cannot wrap; the
        // ASCII text starts at byte 12.
        if (!U32(tag, 8, count) || count > tag.size() - 12)
            return {};
        return std::string(reinterpret_cast<const char*>(tag.data()) + 12, count);
    }
    std::uint32_t recordSize = 0;
    if (!HasSignature(tag, 0, "mluc") || !U32(tag, 8, count) || !U32(tag, 12, recordSize) ||
        recordSize < 12)
        return {};
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        // Records follow the 16-byte header at the declared record size, each with its string's
        // length at +4 and offset from the tag start at +8.
        const std::size_t record = 16 + i * std::size_t(recordSize);
        std::uint32_t length = 0, offset = 0;
        if (!U32(tag, record + 4, length) || !U32(tag, record + 8, offset) || offset > tag.size() ||
            length > tag.size() - offset)
            break;
        for (std::size_t k = offset; k + 1 < std::size_t(offset) + length; k += 2)
            text += tag[k] == 0 ? char(tag[k + 1]) : '?';
        text += '\n';
    }
    return text;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> JoinIccChunks(
    const std::vector<std::span<const std::uint8_t>>& app2Payloads) {
    std::vector<std::span<const std::uint8_t>> chunks;
    std::size_t expected = 0;
    for (const auto payload : app2Payloads) {
        if (payload.size() < kIccMarkerSize + 2 ||
            std::memcmp(payload.data(), kIccMarker, kIccMarkerSize) != 0)
            continue;
        const std::size_t number = payload[kIccMarkerSize];
        const std::size_t count = payload[kIccMarkerSize + 1];
        // Every chunk must agree on the count, so a marker saying 2 after one saying 3 rejects the
        // profile.
        if (count == 0 || number == 0 || number > count || (expected != 0 && count != expected))
            return std::nullopt;
        expected = count;
        // Same size after the first chunk, so slots already filled are kept.
        chunks.resize(count);
        if (!chunks[number - 1].empty())
            return std::nullopt;
        chunks[number - 1] = payload.subspan(kIccMarkerSize + 2);
        // A chunk with no data would look like an unfilled slot, so it is rejected here.
        if (chunks[number - 1].empty())
            return std::nullopt;
    }
    // With no ICC chunk at all, chunks is empty and an empty profile comes back rather than
    // nullopt.
    std::vector<std::uint8_t> profile;
    for (const auto chunk : chunks) {
        if (chunk.empty())
            return std::nullopt;
        profile.insert(profile.end(), chunk.begin(), chunk.end());
    }
    return profile;
}

bool IsSrgbProfile(std::span<const std::uint8_t> profile) {
    std::uint32_t tags = 0;
    if (profile.size() < kHeaderSize + 4 || !HasSignature(profile, 16, "RGB ") ||
        !U32(profile, kHeaderSize, tags))
        return false;
    for (std::size_t i = 0; i < tags; ++i) {
        const std::size_t entry = kHeaderSize + 4 + i * kTagEntrySize;
        std::uint32_t offset = 0, size = 0;
        if (!U32(profile, entry + 4, offset) || !U32(profile, entry + 8, size))
            return false;
        if (!HasSignature(profile, entry, "desc"))
            continue;
        if (offset > profile.size() || size > profile.size() - offset)
            return false;
        // Only the first 'desc' entry counts; each 12-byte entry holds signature, offset and size.
        return DescriptionText(profile.subspan(offset, size)).find("sRGB") != std::string::npos;
    }
    return false;
}

}  // namespace imaging
