#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace imaging {

// The ICC profile a JPEG carries in its APP2 markers ("ICC_PROFILE\0",
// sequence number, count, data), joined in sequence order. The payloads are
// the APP2 markers' bytes after the length, in file order; other APP2 markers
// are ignored. Empty when there is no profile; std::nullopt when the chunks do
// not fit together (numbers missing, repeated or out of range).
std::optional<std::vector<std::uint8_t>> JoinIccChunks(
    const std::vector<std::span<const std::uint8_t>>& app2Payloads);

// Whether an ICC profile is an RGB profile whose description names sRGB.
// Cameras and editors embed sRGB under many names ("sRGB IEC61966-2.1",
// "sRGB built-in", ...); the name is what they have in common. Malformed
// profiles are not sRGB.
bool IsSrgbProfile(std::span<const std::uint8_t> profile);

}  // namespace imaging
