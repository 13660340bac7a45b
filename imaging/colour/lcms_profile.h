#pragma once

#include <lcms2.h>

#include <cstdint>
#include <memory>
#include <span>

// Inside imaging_colour only: lcms handles that close themselves.
namespace imaging {

struct CloseLcmsProfile {
    void operator()(void* profile) const { cmsCloseProfile(profile); }
};
using LcmsProfile = std::unique_ptr<void, CloseLcmsProfile>;

// Null when lcms cannot read the bytes as a profile.
LcmsProfile OpenLcmsProfile(std::span<const std::uint8_t> bytes);

}  // namespace imaging
