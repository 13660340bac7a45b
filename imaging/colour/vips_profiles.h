#pragma once

#include <cstdint>
#include <span>

namespace imaging {

// The colour profiles libvips carries inside itself, copied from libvips at
// build time (embed_vips_profiles.cpp), so that both paths convert with the
// same bytes.
//
// VipsSrgbProfile: "sRGB", the profile icc_transform("srgb") converts to
// (no copyright: "use freely"). VipsCmykProfile: "Chemical proof" by Graeme
// W. Gill, released into the public domain, the profile libvips reads a CMYK
// picture without a profile of its own through.
std::span<const std::uint8_t> VipsSrgbProfile();
std::span<const std::uint8_t> VipsCmykProfile();

}  // namespace imaging
