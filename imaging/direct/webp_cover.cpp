#include "imaging/direct/webp_cover.h"

#include <webp/decode.h>
#include <webp/demux.h>

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "imaging/cover_crop.h"
#include "imaging/cover_from_picture.h"
#include "imaging/imaging_error.h"
#include "imaging/jpeg/exif_orientation.h"
#include "imaging/jpeg/icc_profile.h"
#include "imaging/lanczos_resampler.h"
#include "imaging/orientation_axes.h"
#include "imaging/picture_limits.h"

namespace imaging {

namespace {

using Bytes = std::span<const std::uint8_t>;

bool LooksLikeWebp(Bytes bytes) {
    return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
           std::memcmp(bytes.data() + 8, "WEBP", 4) == 0;
}

// Whether the RIFF container's size fits in the bytes, as libwebp checks
// before decoding a whole file: told before the pixels are allocated, so a
// small file claiming a large picture costs nothing.
bool RiffFits(Bytes bytes) {
    const std::uint64_t riffSize = std::uint64_t(bytes[4]) | std::uint64_t(bytes[5]) << 8 |
                                   std::uint64_t(bytes[6]) << 16 | std::uint64_t(bytes[7]) << 24;
    return riffSize + 8 <= bytes.size();
}

[[noreturn]] void ThrowDamaged(VP8StatusCode status) {
    // libwebp's own allocations failing are the job's "not enough memory".
    if (status == VP8_STATUS_OUT_OF_MEMORY)
        throw std::bad_alloc();
    throw ImagingError(status == VP8_STATUS_NOT_ENOUGH_DATA
                           ? QStringLiteral("the picture is damaged (its data is cut short)")
                           : QStringLiteral("the picture is damaged (its WebP data is invalid)"));
}

// What the extended format's chunks say about showing the picture.
struct Metadata {
    int orientation = 1;
    bool srgb = true;  // no profile, or one that names sRGB
};

struct DemuxDeleter {
    void operator()(WebPDemuxer* demux) const { WebPDemuxDelete(demux); }
};

// The chunk `fourcc` when the format flags announce it (as libvips reads
// them), else empty.
Bytes Chunk(WebPDemuxer* demux, std::uint32_t flags, std::uint32_t flag, const char* fourcc) {
    if (!(flags & flag))
        return {};
    WebPChunkIterator chunk;
    if (!WebPDemuxGetChunk(demux, fourcc, 1, &chunk))
        return {};
    const Bytes bytes(chunk.chunk.bytes, chunk.chunk.size);
    WebPDemuxReleaseChunkIterator(&chunk);  // the bytes stay in the file's memory
    return bytes;
}

// The EXIF orientation and whether the colours are sRGB. A simple file (no
// VP8X header) has neither chunk. Throws when the chunks are damaged.
Metadata ReadMetadata(Bytes bytes) {
    Metadata metadata;
    if (bytes.size() < 16 || std::memcmp(bytes.data() + 12, "VP8X", 4) != 0)
        return metadata;
    const WebPData data{bytes.data(), bytes.size()};
    const std::unique_ptr<WebPDemuxer, DemuxDeleter> demux(WebPDemux(&data));
    if (!demux)
        throw ImagingError(QStringLiteral("the picture's header is damaged (WebP chunks)"));
    const std::uint32_t flags = WebPDemuxGetI(demux.get(), WEBP_FF_FORMAT_FLAGS);
    const Bytes profile = Chunk(demux.get(), flags, ICCP_FLAG, "ICCP");
    metadata.srgb = profile.empty() || IsSrgbProfile(profile);
    // The EXIF chunk holds the TIFF data, by some writers (libvips among
    // them) preceded by "Exif\0\0" as in a JPEG's APP1 marker; libvips reads both.
    const Bytes exif = Chunk(demux.get(), flags, EXIF_FLAG, "EXIF");
    if (!exif.empty()) {
        static constexpr std::uint8_t kExifHeader[6] = {'E', 'x', 'i', 'f', 0, 0};
        std::vector<std::uint8_t> payload;
        if (exif.size() < 6 || std::memcmp(exif.data(), kExifHeader, 6) != 0)
            payload.assign(kExifHeader, kExifHeader + 6);
        payload.insert(payload.end(), exif.begin(), exif.end());
        metadata.orientation = ExifOrientation(payload.data(), payload.size());
    }
    return metadata;
}

// One upright axis: the run of picture pixels libwebp decodes (cropped to
// what the taps read, with an even start as libwebp needs), the size it
// averages that run down to, and the taps of the wallpaper's pixels on it.
struct Axis {
    int storedFirst = 0;  // the run's first pixel along the stored axis
    int runSize = 0;
    int decodedSize = 0;
    AxisTaps taps;  // upright order, on the decoded run
};

// `size` picture pixels along the axis stretched to `scaledSize`, of which
// the wallpaper keeps outCount from outFirst; `flipped` when the upright
// axis runs against the stored one.
Axis PlanAxis(int size, int scaledSize, int outFirst, int outCount, bool flipped) {
    const double scale = double(size) / scaledSize;  // picture pixels per output pixel
    // The Lanczos-3 kernel's reach, one output pixel more for libwebp's
    // averaging (its cells never exceed one output pixel), and two for
    // rounding: no tap then falls outside the run unless the picture ends.
    const double reach = 3.0 * std::max(scale, 1.0) + scale + 2.0;
    int low = std::clamp(int(std::floor((outFirst + 0.5) * scale - 0.5 - reach)), 0, size - 1);
    int high =
        std::clamp(int(std::ceil((outFirst + outCount - 0.5) * scale - 0.5 + reach)), 0, size - 1);
    Axis axis;
    axis.storedFirst = flipped ? size - 1 - high : low;
    if (axis.storedFirst % 2 != 0) {
        // One pixel more at the run's stored start: its upright end when flipped.
        --axis.storedFirst;
        if (flipped)
            ++high;
        else
            --low;
    }
    axis.runSize = high - low + 1;
    // Shrinking by more than the headroom, libwebp averages the run down to
    // kWebpHeadroom times the scaled size: far less to hold and to resample.
    const double average = scale / kWebpHeadroom;
    axis.decodedSize =
        average > 1.0 ? std::max(1, int(std::lround(axis.runSize / average))) : axis.runSize;
    // Decoded pixel j covers picture pixels low + [j, j + 1) * cell.
    const double cell = double(axis.runSize) / axis.decodedSize;
    axis.taps = PlanLanczosAxis(outFirst, outCount, scale / cell, -low / cell, axis.decodedSize);
    return axis;
}

// libwebp's decode of the stored rectangle the axes ask for, averaged down to
// their decoded sizes, opaque: premultiplied alpha flattened on white (the
// same as the general path's resampling premultiplied then flattening).
RgbImage Decode(Bytes bytes, const WebPBitstreamFeatures& features, const Axis& storedX,
                const Axis& storedY) {
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config))
        throw ImagingError(QStringLiteral("the WebP decoder does not match its headers"));
    config.options.use_cropping = 1;
    config.options.crop_left = storedX.storedFirst;
    config.options.crop_top = storedY.storedFirst;
    config.options.crop_width = storedX.runSize;
    config.options.crop_height = storedY.runSize;
    if (storedX.decodedSize != storedX.runSize || storedY.decodedSize != storedY.runSize) {
        config.options.use_scaling = 1;
        config.options.scaled_width = storedX.decodedSize;
        config.options.scaled_height = storedY.decodedSize;
    }
    // A lossy picture is filtered on a second thread while it is decoded.
    config.options.use_threads = ResampleThreads() > 1;

    RgbImage image;
    image.width = storedX.decodedSize;
    image.height = storedY.decodedSize;
    const bool alpha = features.has_alpha != 0;
    const int channels = alpha ? 4 : 3;
    image.rgb.resize(std::size_t(image.width) * image.height * channels);
    config.output.colorspace = alpha ? MODE_rgbA : MODE_RGB;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = image.rgb.data();
    config.output.u.RGBA.stride = image.width * channels;
    config.output.u.RGBA.size = image.rgb.size();
    const VP8StatusCode status = WebPDecode(bytes.data(), bytes.size(), &config);
    WebPFreeDecBuffer(&config.output);  // nothing of ours; frees what libwebp kept
    if (status != VP8_STATUS_OK)
        ThrowDamaged(status);
    if (alpha) {
        // In place: every write lands at or before the pixel it reads.
        const std::size_t pixels = std::size_t(image.width) * image.height;
        std::uint8_t* p = image.rgb.data();
        for (std::size_t i = 0; i < pixels; ++i) {
            const int background = 255 - p[i * 4 + 3];
            p[i * 3 + 0] = std::uint8_t(std::min(255, p[i * 4 + 0] + background));
            p[i * 3 + 1] = std::uint8_t(std::min(255, p[i * 4 + 1] + background));
            p[i * 3 + 2] = std::uint8_t(std::min(255, p[i * 4 + 2] + background));
        }
        image.rgb.resize(pixels * 3);
    }
    return image;
}

}  // namespace

std::optional<RgbImage> MakeWebpCover(Bytes bytes, int width, int height) {
    if (!LooksLikeWebp(bytes))
        return std::nullopt;
    WebPBitstreamFeatures features;
    const VP8StatusCode status = WebPGetFeatures(bytes.data(), bytes.size(), &features);
    if (status == VP8_STATUS_UNSUPPORTED_FEATURE)
        return std::nullopt;
    if (status != VP8_STATUS_OK)
        ThrowDamaged(status);
    // An animation's first frame is composed on its canvas: the general path's work.
    if (features.has_animation)
        return std::nullopt;
    CheckPixelCount(features.width, features.height);
    const Metadata metadata = ReadMetadata(bytes);
    if (!metadata.srgb)
        return std::nullopt;

    const OrientationAxes axes = AxesOf(metadata.orientation);
    const int uprightWidth = axes.swap ? features.height : features.width;
    const int uprightHeight = axes.swap ? features.width : features.height;
    const auto plan = PlanCoverCrop(uprightWidth, uprightHeight, width, height);
    if (!plan)
        return std::nullopt;
    const Axis x =
        PlanAxis(uprightWidth, plan->scaledWidth, plan->left, width, UprightXFlipped(axes));
    const Axis y =
        PlanAxis(uprightHeight, plan->scaledHeight, plan->top, height, UprightYFlipped(axes));
    const Axis& storedX = axes.swap ? y : x;
    const Axis& storedY = axes.swap ? x : y;
    if (!RiffFits(bytes))
        ThrowDamaged(VP8_STATUS_NOT_ENOUGH_DATA);
    const RgbImage stored = Decode(bytes, features, storedX, storedY);

    // Resampled as stored, then turned: only the small result is turned.
    AxisTaps storedXTaps = storedX.taps;
    AxisTaps storedYTaps = storedY.taps;
    if (axes.flipStoredX)
        storedXTaps = MirrorTaps(storedXTaps, stored.width);
    if (axes.flipStoredY)
        storedYTaps = MirrorTaps(storedYTaps, stored.height);
    return ToUpright(ResampleLanczos(stored, storedXTaps, storedYTaps, CoverThreads(width, height)),
                     metadata.orientation);
}

}  // namespace imaging
