// Fuzz target for the code that reads untrusted JPEG bytes outside libvips:
// the EXIF orientation, the ICC chunks and profile (and lcms reading it for
// the colour conversion), the scan-end check, the region decoder (CMYK too;
// whole and streamed into the resampler), the DC-scan decoder and the direct
// JPEG cover. Built for libFuzzer
// (run-libfuzzer.sh) and, with corpus_main.cpp, as a plain program the
// sanitizer build runs over the corpus and the regression files.
//
// Every parser must return (or throw ImagingError) for any input: a crash, a
// sanitizer report, a leak or any other exception is a fault.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "imaging/colour/srgb_transform.h"
#include "imaging/colour/vips_profiles.h"
#include "imaging/imaging_error.h"
#include "imaging/jpeg/dc_scan_decoder.h"
#include "imaging/jpeg/dct_scale.h"
#include "imaging/jpeg/exif_orientation.h"
#include "imaging/jpeg/icc_profile.h"
#include "imaging/jpeg/jpeg_cover.h"
#include "imaging/jpeg/jpeg_region_decoder.h"
#include "imaging/jpeg/jpeg_scan_end.h"
#include "imaging/lanczos_resampler.h"
#include "imaging/lanczos_stream.h"

namespace {

using Bytes = std::span<const std::uint8_t>;

// Pictures above this many pixels are only read up to their header: decoding
// them costs seconds and hundreds of megabytes per input, and the pixel limit
// that guards the product is tested on its own.
constexpr std::int64_t kMaxDecodedPixels = std::int64_t(1) << 22;

// The choices the input makes besides its bytes (scale, region, wallpaper
// size): a hash of all of it, so every byte steers them and a file always
// makes the same ones.
std::uint64_t Hash(Bytes bytes) {
    std::uint64_t h = 0xcbf29ce484222325u;  // FNV-1a
    for (const std::uint8_t b : bytes)
        h = (h ^ b) * 0x100000001b3u;
    return h;
}

// The input cut into APP2-like payloads: a new one starts at every
// "ICC_PROFILE" in it (the bytes before the first one are a payload too).
std::vector<Bytes> IccLikeChunks(Bytes bytes) {
    static constexpr char kMarker[] = "ICC_PROFILE";
    const auto* const marker = reinterpret_cast<const std::uint8_t*>(kMarker);
    std::vector<Bytes> chunks;
    std::size_t start = 0;
    for (std::size_t from = 1; from < bytes.size();) {
        const auto found = std::search(bytes.begin() + std::ptrdiff_t(from), bytes.end(), marker,
                                       marker + sizeof(kMarker) - 1);
        if (found == bytes.end())
            break;
        const std::size_t next = std::size_t(found - bytes.begin());
        chunks.push_back(bytes.subspan(start, next - start));
        start = next;
        from = next + 1;
    }
    chunks.push_back(bytes.subspan(start));
    return chunks;
}

// The bytes as a colour profile, read by lcms for one pixel layout (chosen by
// the hash) and a few pixels converted through it.
void ConvertThrough(Bytes profile, std::uint64_t hash) {
    const auto layout = imaging::PixelLayout(hash % 6);
    const auto transform = imaging::SrgbTransform::Create(profile, layout, 16);
    if (!transform)
        return;
    std::uint16_t pixels[16 * 4];
    for (std::size_t i = 0; i < std::size(pixels); ++i)
        pixels[i] = std::uint16_t((hash >> (i % 48)) * 2654435761u);
    std::uint8_t rgb[16 * 3];
    transform->Convert(pixels, rgb, 16);
}

void CheckProfile(const std::vector<Bytes>& payloads, std::uint64_t hash) {
    if (const auto profile = imaging::JoinIccChunks(payloads)) {
        imaging::IsSrgbProfile(*profile);
        ConvertThrough(*profile, hash);
    }
}

void DecodeSomeRegion(Bytes bytes, std::uint64_t hash) {
    imaging::JpegRegionDecoder decoder(bytes.data(), bytes.size());
    if (decoder.ReadHeader() != imaging::JpegRegionDecoder::Result::Ok)
        return;
    for (const auto payload : decoder.appMarkers(1))
        imaging::ExifOrientation(payload.data(), payload.size());
    CheckProfile(decoder.appMarkers(2), hash);
    if (std::int64_t(decoder.width()) * decoder.height() > kMaxDecodedPixels)
        return;
    const int m = 1 + int(hash % 8);
    const int w = imaging::DctScaledSize(decoder.width(), m);
    const int h = imaging::DctScaledSize(decoder.height(), m);
    if (w < 1 || h < 1)
        return;
    // A rectangle inside the decoded picture, from one pixel to all of it.
    const int x = int((hash >> 8) % std::uint64_t(w));
    const int y = int((hash >> 24) % std::uint64_t(h));
    const int rw = 1 + int((hash >> 40) % std::uint64_t(w - x));
    const int rh = 1 + int((hash >> 52) % std::uint64_t(h - y));
    imaging::RgbImage out;
    // CMYK through libvips' fallback profile, as the direct cover reads it.
    std::optional<imaging::SrgbTransform> cmyk;
    if (decoder.cmykColours())
        cmyk = imaging::SrgbTransform::Create(imaging::VipsCmykProfile(),
                                              imaging::PixelLayout::Cmyk8Inverted,
                                              std::size_t(rw) * std::size_t(rh));
    const imaging::SrgbTransform* toSrgb = cmyk ? &*cmyk : nullptr;
    const auto whole = decoder.DecodeRegion(m, x, y, rw, rh, out, toSrgb);

    // The same rectangle streamed into a resampler on a worker thread, as
    // MakeJpegCover does for large wallpapers: a failure midway must leave
    // the worker to end, a success must match the rectangle resampled whole.
    imaging::JpegRegionDecoder again(bytes.data(), bytes.size());
    if (again.ReadHeader() != imaging::JpegRegionDecoder::Result::Ok)
        __builtin_trap();
    const int outWidth = std::max(1, rw / 3), outHeight = std::max(1, rh / 3);
    const imaging::AxisTaps tx =
        imaging::PlanLanczosAxis(0, outWidth, double(rw) / outWidth, 0, rw);
    imaging::AxisTaps ty = imaging::PlanLanczosAxis(0, outHeight, double(rh) / outHeight, 0, rh);
    if (hash & 1)
        ty = imaging::MirrorTaps(ty, rh);
    imaging::StreamedLanczos stream(rw, rh, tx, ty, 2);
    const auto streamed = again.DecodeRegion(m, x, y, rw, rh, stream, toSrgb);
    if (streamed != whole)
        __builtin_trap();
    if (streamed == imaging::JpegRegionDecoder::Result::Ok &&
        stream.Finish().rgb != imaging::ResampleLanczos(out, tx, ty).rgb)
        __builtin_trap();
}

// The DC scans read on their own (with and without the refinement scan),
// whatever libjpeg makes of the file; its output must be the 1/8 size.
void DecodeDcScans(Bytes bytes, std::uint64_t hash) {
    imaging::JpegRegionDecoder header(bytes.data(), bytes.size());
    if (header.ReadHeader() == imaging::JpegRegionDecoder::Result::Ok &&
        std::int64_t(header.width()) * header.height() > kMaxDecodedPixels)
        return;
    if (const auto picture = imaging::DecodeDcScans(bytes, (hash >> 61) & 1)) {
        if (picture->rgb.size() != std::size_t(picture->width) * picture->height * 3)
            __builtin_trap();
    }
}

void MakeCover(Bytes bytes, std::uint64_t hash) {
    imaging::JpegRegionDecoder header(bytes.data(), bytes.size());
    if (header.ReadHeader() == imaging::JpegRegionDecoder::Result::Ok &&
        std::int64_t(header.width()) * header.height() > kMaxDecodedPixels)
        return;
    const int width = 1 + int((hash >> 3) % 96);
    const int height = 1 + int((hash >> 17) % 96);
    try {
        imaging::MakeJpegCover(bytes, width, height);
    } catch (const imaging::ImagingError&) {
        // Damaged or too large: the answer the product expects.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Bytes bytes(data, size);
    const std::uint64_t hash = Hash(bytes);

    imaging::ExifOrientation(data, size);
    CheckProfile(IccLikeChunks(bytes), hash);
    imaging::IsSrgbProfile(bytes);
    ConvertThrough(bytes, hash >> 3);
    imaging::ScanReachesMarker(data, size);
    imaging::JpegFileReachesEnd(data, size);
    DecodeSomeRegion(bytes, hash);
    DecodeDcScans(bytes, hash);
    MakeCover(bytes, hash);
    return 0;
}
