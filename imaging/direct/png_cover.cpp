#include "imaging/direct/png_cover.h"

#include <spng.h>

#include <cstring>
#include <memory>
#include <vector>

#include "imaging/colour/srgb_transform.h"
#include "imaging/cover_from_picture.h"
#include "imaging/direct/png_rows.h"
#include "imaging/direct/streamed_cover.h"
#include "imaging/jpeg/exif_orientation.h"
#include "imaging/jpeg/icc_profile.h"
#include "imaging/picture_limits.h"

namespace imaging {

namespace {

// Ancillary chunks a hostile file could inflate without end (a zTXt or iCCP
// holding gigabytes once decompressed) are bounded; pictures never need more.
constexpr std::size_t kChunkLimit = 16 * 1024 * 1024;
constexpr std::size_t kChunkCacheLimit = 64 * 1024 * 1024;

// This path holds the part of the decoded picture the wallpaper reads (3
// bytes a pixel); larger pictures go to the general path, which streams them
// through its shrink.
constexpr std::int64_t kMaxWholePixels = 32'000'000;

struct ContextFree {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using Context = std::unique_ptr<spng_ctx, ContextFree>;

// How the decoded colours reach sRGB: as they stand (no profile, or one
// that names sRGB), through the picture's own RGB profile (converted the way
// the general path's libvips converts it), or not on this path at all.
struct Colours {
    bool direct = false;
    std::optional<SrgbTransform> transform;  // empty: already sRGB
};

Colours ColoursOf(spng_ctx* ctx, const spng_ihdr& ihdr, bool alpha, std::size_t pixels) {
    spng_iccp iccp{};
    const int result = spng_get_iccp(ctx, &iccp);
    if (result == SPNG_ECHUNKAVAIL)
        return {true, std::nullopt};
    if (result != 0)
        return {};  // a malformed chunk: libvips reports or ignores it its own way
    const std::span profile(reinterpret_cast<const std::uint8_t*>(iccp.profile), iccp.profile_len);
    if (IsSrgbProfile(profile))
        return {true, std::nullopt};
    // A grey picture's profile is left to libvips (grey pictures are rare
    // with one, and libvips rounds 16-bit grey its own way).
    if (ihdr.color_type == SPNG_COLOR_TYPE_GRAYSCALE ||
        ihdr.color_type == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA)
        return {};
    // A profile lcms cannot use, or one for other colours than RGB, is left
    // to libvips too.
    auto transform =
        SrgbTransform::Create(profile, alpha ? PixelLayout::Rgba8 : PixelLayout::Rgb8, pixels);
    if (!transform)
        return {};
    return {true, std::move(transform)};
}

// The orientation of an eXIf chunk met before the picture data, the only
// place libvips 8.14 looks; 1 without one. The chunk holds the TIFF data
// that a JPEG's APP1 payload carries after "Exif\0\0".
int OrientationOf(spng_ctx* ctx) {
    spng_exif exif{};
    if (spng_get_exif(ctx, &exif) != 0 || exif.data == nullptr)
        return 1;
    std::vector<std::uint8_t> payload(6 + exif.length);
    std::memcpy(payload.data(), "Exif\0\0", 6);
    std::memcpy(payload.data() + 6, exif.data, exif.length);
    return ExifOrientation(payload.data(), payload.size());
}

// Whether the decoded pixels can carry transparency: an alpha channel, or a
// tRNS chunk naming a colour or palette entries.
bool HasTransparency(spng_ctx* ctx, const spng_ihdr& ihdr) {
    if (ihdr.color_type == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA ||
        ihdr.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA)
        return true;
    spng_trns trns{};
    return spng_get_trns(ctx, &trns) == 0;
}

// One pixel onto white, as FlattenRow below: `colour` and `rgb` may be the
// same place.
inline void FlattenPixel(const std::uint8_t* colour, unsigned alpha, std::uint8_t* rgb) {
    const unsigned white = 255u * (255u - alpha);
    for (int c = 0; c < 3; ++c)
        rgb[c] = std::uint8_t((colour[c] * alpha + white) / 255u);
}

// Eight 16-bit lanes: two RGBA pixels at a time (GCC and Clang vectors).
typedef std::uint16_t Lanes __attribute__((vector_size(16)));

// One RGBA row onto white as libvips flattens: the integer part of
// (colour * alpha + 255 * (255 - alpha)) / 255. Linear in the colour and the
// alpha, so flattening before resampling equals resampling premultiplied
// and flattening after (the general path's order). The mix stays within 16
// bits (at most 255 * 255), and (v + 1 + (v >> 8)) >> 8 is v / 255 for
// every such v.
void FlattenRow(const std::uint8_t* rgba, int width, std::uint8_t* rgb) {
    int x = 0;
    for (; x + 2 <= width; x += 2, rgba += 8, rgb += 6) {
        const Lanes in = {rgba[0], rgba[1], rgba[2], rgba[3], rgba[4], rgba[5], rgba[6], rgba[7]};
        const Lanes alpha = __builtin_shufflevector(in, in, 3, 3, 3, 3, 7, 7, 7, 7);
        const Lanes v = in * alpha + 255 * (255 - alpha);
        const Lanes out = (v + 1 + (v >> 8)) >> 8;
        rgb[0] = std::uint8_t(out[0]);
        rgb[1] = std::uint8_t(out[1]);
        rgb[2] = std::uint8_t(out[2]);
        rgb[3] = std::uint8_t(out[4]);
        rgb[4] = std::uint8_t(out[5]);
        rgb[5] = std::uint8_t(out[6]);
    }
    for (; x < width; ++x, rgba += 4, rgb += 3)
        FlattenPixel(rgba, rgba[3], rgb);
}

// How the rows are decoded and made opaque sRGB: 8-bit RGB as stored, or
// RGBA flattened on white; with a profile, the colours converted by lcms
// first (from their 8-bit values: libvips too brings 16-bit RGB to 8 bits
// before it converts).
struct Decoding {
    Decoding(bool alpha, const SrgbTransform* transform)
        : alpha(alpha),
          transform(transform),
          format(alpha ? SPNG_FMT_RGBA8 : SPNG_FMT_RGB8),
          flags(alpha ? SPNG_DECODE_TRNS : 0),
          pixelBytes(alpha ? 4 : 3) {}

    // `width` decoded pixels into opaque sRGB.
    void Opaque(const std::uint8_t* in, int width, std::uint8_t* rgb) const {
        if (transform == nullptr) {
            if (alpha)
                FlattenRow(in, width, rgb);
            else
                std::memcpy(rgb, in, std::size_t(width) * 3);
            return;
        }
        transform->Convert(in, rgb, std::size_t(width));
        if (alpha)
            for (int x = 0; x < width; ++x, in += 4, rgb += 3)
                FlattenPixel(rgb, in[3], rgb);
    }

    const bool alpha;
    const SrgbTransform* transform;
    const int format;
    const int flags;
    const std::size_t pixelBytes;
};

// An interlaced picture (its rows come in seven passes), decoded whole,
// then made opaque. False when libspng reports the data damaged or cut short.
bool DecodeWhole(spng_ctx* ctx, const spng_ihdr& ihdr, const Decoding& decoding, RgbImage& out) {
    out.width = int(ihdr.width);
    out.height = int(ihdr.height);
    out.rgb.resize(std::size_t(out.width) * out.height * 3);
    if (decoding.format == SPNG_FMT_RGB8 && decoding.transform == nullptr)
        return spng_decode_image(ctx, out.rgb.data(), out.rgb.size(), decoding.format,
                                 decoding.flags) == 0;
    const std::size_t rowBytes = std::size_t(out.width) * decoding.pixelBytes;
    std::vector<std::uint8_t> decoded(rowBytes * out.height);
    if (spng_decode_image(ctx, decoded.data(), decoded.size(), decoding.format, decoding.flags) !=
        0)
        return false;
    for (int y = 0; y < out.height; ++y)
        decoding.Opaque(decoded.data() + std::size_t(y) * rowBytes, out.width,
                        out.rgb.data() + std::size_t(y) * out.width * 3);
    return true;
}

// The rows in file order, each made opaque and its kept columns handed to
// `cover`, which resamples while the next rows inflate. False when the data
// is damaged or cut short (every row is decoded, so damage anywhere is
// noticed, as libvips notices it). 8-bit RGB and RGBA stored as they are
// decoded (the photographs) are read by ReadPngRows, the rest by libspng.
bool DecodeRows(spng_ctx* ctx, std::span<const std::uint8_t> bytes, const spng_ihdr& ihdr,
                const Decoding& decoding, StreamedCover& cover) {
    const std::size_t first = std::size_t(cover.firstColumn()) * decoding.pixelBytes;
    const bool asStored =
        ihdr.bit_depth == 8 && ((ihdr.color_type == SPNG_COLOR_TYPE_TRUECOLOR && !decoding.alpha) ||
                                ihdr.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA);
    if (asStored)
        return ReadPngRows(bytes, int(ihdr.width), int(ihdr.height), int(decoding.pixelBytes),
                           [&](int y, const std::uint8_t* pixels) {
                               std::uint8_t* kept = cover.Row(y);
                               if (kept == nullptr)
                                   return;
                               decoding.Opaque(pixels + first, cover.columns(), kept);
                               cover.Arrived(y);
                           });
    if (spng_decode_image(ctx, nullptr, 0, decoding.format,
                          decoding.flags | SPNG_DECODE_PROGRESSIVE) != 0)
        return false;
    std::vector<std::uint8_t> row(std::size_t(ihdr.width) * decoding.pixelBytes);
    const int height = int(ihdr.height);
    for (int y = 0; y < height; ++y) {
        const int result = spng_decode_row(ctx, row.data(), row.size());
        // SPNG_EOI comes with the last row.
        if (result != 0 && !(result == SPNG_EOI && y == height - 1))
            return false;
        std::uint8_t* kept = cover.Row(y);
        if (kept == nullptr)
            continue;
        decoding.Opaque(row.data() + first, cover.columns(), kept);
        cover.Arrived(y);
    }
    return true;
}

}  // namespace

std::optional<RgbImage> MakePngCover(std::span<const std::uint8_t> bytes, int width, int height) {
    if (bytes.size() < 8 || std::memcmp(bytes.data(), "\x89PNG\r\n\x1a\n", 8) != 0)
        return std::nullopt;
    const Context ctx(spng_ctx_new(0));
    if (!ctx || spng_set_chunk_limits(ctx.get(), kChunkLimit, kChunkCacheLimit) != 0 ||
        spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size()) != 0)
        return std::nullopt;
    spng_ihdr ihdr{};
    if (spng_get_ihdr(ctx.get(), &ihdr) != 0)
        return std::nullopt;
    CheckPixelCount(ihdr.width, ihdr.height);
    // libvips brings 16-bit grey to 8 bits with a rounding of its own (not
    // the high byte, as for RGB): left to it.
    if (ihdr.bit_depth == 16 && (ihdr.color_type == SPNG_COLOR_TYPE_GRAYSCALE ||
                                 ihdr.color_type == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA))
        return std::nullopt;
    if (std::int64_t(ihdr.width) * ihdr.height > kMaxWholePixels)
        return std::nullopt;

    const int orientation = OrientationOf(ctx.get());
    const auto plan = PlanCover(int(ihdr.width), int(ihdr.height), orientation, width, height);
    if (!plan)
        return std::nullopt;
    const std::size_t kept = std::size_t(plan->x.last - plan->x.first + 1) *
                             std::size_t(plan->y.last - plan->y.first + 1);
    const bool alpha = HasTransparency(ctx.get(), ihdr);
    const Colours colours = ColoursOf(ctx.get(), ihdr, alpha, kept);
    if (!colours.direct)
        return std::nullopt;
    const Decoding decoding(alpha, colours.transform ? &*colours.transform : nullptr);
    if (ihdr.interlace_method != SPNG_INTERLACE_NONE) {
        RgbImage whole;
        if (!DecodeWhole(ctx.get(), ihdr, decoding, whole))
            return std::nullopt;
        return CoverFromPicture(whole, orientation, width, height);
    }
    StreamedCover cover(*plan);
    if (!DecodeRows(ctx.get(), bytes, ihdr, decoding, cover))
        return std::nullopt;
    return cover.Finish();
}

}  // namespace imaging
