#include "imaging/jpeg/jpeg_cover.h"

#include <algorithm>
#include <cstring>

#include "imaging/cover_crop.h"
#include "imaging/cover_from_picture.h"
#include "imaging/file_bytes.h"
#include "imaging/imaging_error.h"
#include "imaging/jpeg/dc_scan_decoder.h"
#include "imaging/jpeg/dct_scale.h"
#include "imaging/jpeg/exif_orientation.h"
#include "imaging/jpeg/icc_profile.h"
#include "imaging/jpeg/jpeg_colours.h"
#include "imaging/jpeg/jpeg_region_decoder.h"
#include "imaging/jpeg/jpeg_scan_end.h"
#include "imaging/lanczos_resampler.h"
#include "imaging/lanczos_stream.h"
#include "imaging/orientation_axes.h"
#include "imaging/picture_limits.h"

namespace imaging {

namespace {

bool LooksLikeJpeg(const FileBytes& bytes) {
    return bytes.size() >= 3 && std::memcmp(bytes.data(), "\xFF\xD8\xFF", 3) == 0;
}

int OrientationOf(const JpegRegionDecoder& decoder) {
    for (const auto payload : decoder.appMarkers(1)) {
        if (payload.size() >= 6 && std::memcmp(payload.data(), "Exif\0\0", 6) == 0)
            return ExifOrientation(payload.data(), payload.size());
    }
    return 1;
}

JpegColours ColoursOf(const JpegRegionDecoder& decoder) {
    if (decoder.cmykColours())
        return JpegColours::Cmyk;
    if (!decoder.plainColours())
        return JpegColours::Other;
    return decoder.greyColours() ? JpegColours::Grey : JpegColours::Rgb;
}

// The wallpaper's pixels, made from numbers in the profile's space, brought
// to sRGB in place. Grey comes out of the decoder with three equal channels.
void ConvertToSrgb(RgbImage& image, const SrgbTransform& transform) {
    const std::size_t pixels = std::size_t(image.width) * image.height;
    std::vector<std::uint8_t> in;
    if (transform.layout() == PixelLayout::Grey8) {
        in.resize(pixels);
        for (std::size_t i = 0; i < pixels; ++i)
            in[i] = image.rgb[3 * i];
    } else {
        in = image.rgb;
    }
    transform.Convert(in.data(), image.rgb.data(), pixels);
}

[[noreturn]] void ThrowDamaged(const JpegRegionDecoder& decoder, bool header) {
    const QString what = header ? QStringLiteral("the picture's header is damaged (%1)")
                                : QStringLiteral("the picture is damaged (%1)");
    throw ImagingError(what.arg(decoder.error()));
}

// One upright axis of the decoded picture: its size, its first source pixel,
// the taps of the wallpaper's pixels along it.
struct Axis {
    int decodedSize = 0;
    AxisTaps taps;
};

// `uprightSize` source pixels decoded at m/8 into `decodedSize` pixels, of
// which the wallpaper keeps outCount from outFirst of scaledSize.
Axis PlanAxis(int uprightSize, int decodedSize, int m, bool flipped, int scaledSize, int outFirst,
              int outCount) {
    const double decodedExact = double(uprightSize) * m / 8.0;
    // The decoded pixel j covers source pixels around (j + 0.5) * 8/m - 0.5.
    // Read mirrored, the partial block at the stored end comes first: shift
    // by the part of a pixel it overhangs.
    const double offset = flipped ? decodedSize - decodedExact : 0.0;
    Axis axis;
    axis.decodedSize = decodedSize;
    axis.taps = PlanLanczosAxis(outFirst, outCount, decodedExact / scaledSize, offset, decodedSize);
    return axis;
}

// At 1/8 scale a progressive file's first scans hold all the picture needs:
// the region from them alone, when DecodeDcScans reads the file and the
// file runs to its end (a file cut short is left to libjpeg, which reports
// it). False when the region must be decoded with libjpeg.
bool DecodeFromDcScans(std::span<const std::uint8_t> bytes, const JpegRegionDecoder& decoder, int m,
                       int storedWidth, int storedHeight, int x, int y, int w, int h,
                       RgbImage& out) {
    if (m != 1 || !decoder.progressive() || !JpegFileReachesEnd(bytes.data(), bytes.size()))
        return false;
    const auto whole = DecodeDcScans(bytes);
    if (!whole || whole->width != storedWidth || whole->height != storedHeight)
        return false;
    out.width = w;
    out.height = h;
    out.rgb.resize(std::size_t(w) * h * 3);
    for (int row = 0; row < h; ++row)
        std::memcpy(out.rgb.data() + std::size_t(row) * w * 3,
                    whole->rgb.data() + (std::size_t(y + row) * whole->width + x) * 3,
                    std::size_t(w) * 3);
    return true;
}

}  // namespace

std::optional<RgbImage> MakeJpegCover(const QString& path, int width, int height) {
    const FileBytes bytes(path);
    if (!LooksLikeJpeg(bytes))
        return std::nullopt;
    return MakeJpegCover(std::span(bytes.data(), bytes.size()), width, height);
}

std::optional<RgbImage> MakeJpegCover(std::span<const std::uint8_t> bytes, int width, int height) {
    // The start of every JPEG: anything else is left to the general path.
    if (bytes.size() < 3 || std::memcmp(bytes.data(), "\xFF\xD8\xFF", 3) != 0)
        return std::nullopt;

    JpegRegionDecoder decoder(bytes.data(), bytes.size());
    switch (decoder.ReadHeader()) {
        case JpegRegionDecoder::Result::Ok:
            break;
        case JpegRegionDecoder::Result::Unsupported:
            return std::nullopt;
        case JpegRegionDecoder::Result::Damaged:
            ThrowDamaged(decoder, true);
    }
    const auto colours = PlanJpegColours(ColoursOf(decoder), JoinIccChunks(decoder.appMarkers(2)));
    if (!colours)
        return std::nullopt;
    const bool cmyk = colours->when == JpegColourPlan::When::WhileDecoding;

    const int orientation = OrientationOf(decoder);
    const OrientationAxes axes = AxesOf(orientation);
    const int uprightWidth = axes.swap ? decoder.height() : decoder.width();
    const int uprightHeight = axes.swap ? decoder.width() : decoder.height();
    CheckPixelCount(uprightWidth, uprightHeight);
    const auto plan = PlanCoverCrop(uprightWidth, uprightHeight, width, height);
    if (!plan)
        return std::nullopt;

    int m = ChooseDctScale(uprightWidth, uprightHeight, plan->scaledWidth, plan->scaledHeight);
    // A progressive file's DC scans make a cleaner 1/8 picture than a DCT
    // scale does, at a tenth of the time of any libjpeg decode.
    if (m > 1 && decoder.progressive() &&
        ChooseDctScale(uprightWidth, uprightHeight, plan->scaledWidth, plan->scaledHeight,
                       kDcScanHeadroom) == 1)
        m = 1;
    // A larger scale where libjpeg-turbo's SIMD makes it no slower.
    m = PreferSimdDctScale(m);
    Axis x = PlanAxis(uprightWidth, DctScaledSize(uprightWidth, m), m, UprightXFlipped(axes),
                      plan->scaledWidth, plan->left, width);
    Axis y = PlanAxis(uprightHeight, DctScaledSize(uprightHeight, m), m, UprightYFlipped(axes),
                      plan->scaledHeight, plan->top, height);

    // The upright region the taps read, as a rectangle of the stored picture.
    int storedX0 = axes.swap ? y.taps.first : x.taps.first;
    int storedX1 = axes.swap ? y.taps.last : x.taps.last;
    int storedY0 = axes.swap ? x.taps.first : y.taps.first;
    int storedY1 = axes.swap ? x.taps.last : y.taps.last;
    const int storedWidth = axes.swap ? y.decodedSize : x.decodedSize;
    const int storedHeight = axes.swap ? x.decodedSize : y.decodedSize;
    if (axes.flipStoredX) {
        std::swap(storedX0, storedX1);
        storedX0 = storedWidth - 1 - storedX0;
        storedX1 = storedWidth - 1 - storedX1;
    }
    if (axes.flipStoredY) {
        std::swap(storedY0, storedY1);
        storedY0 = storedHeight - 1 - storedY0;
        storedY1 = storedHeight - 1 - storedY1;
    }

    const int regionWidth = storedX1 - storedX0 + 1, regionHeight = storedY1 - storedY0 + 1;
    // Made before decoding: a profile lcms cannot build a conversion from
    // costs no decode before the general path takes the file.
    std::optional<SrgbTransform> toSrgb;
    if (colours->when != JpegColourPlan::When::AsTheyAre) {
        toSrgb = SrgbTransform::Create(
            colours->profile, colours->layout,
            cmyk ? std::size_t(regionWidth) * regionHeight : std::size_t(width) * height);
        if (!toSrgb)
            return std::nullopt;
    }

    // Resampled as stored, then turned: the taps follow the stored axes, so
    // only the small result is turned, never the decoded region.
    ShiftTaps(x.taps, x.taps.first);
    ShiftTaps(y.taps, y.taps.first);
    AxisTaps storedXTaps = axes.swap ? y.taps : x.taps;
    AxisTaps storedYTaps = axes.swap ? x.taps : y.taps;
    if (axes.flipStoredX)
        storedXTaps = MirrorTaps(storedXTaps, regionWidth);
    if (axes.flipStoredY)
        storedYTaps = MirrorTaps(storedYTaps, regionHeight);
    const int threads = CoverThreads(width, height);
    // A profile converted after resampling works on the few wallpaper pixels.
    const auto finish = [&](RgbImage cover) {
        if (colours->when == JpegColourPlan::When::AfterResampling)
            ConvertToSrgb(cover, *toSrgb);
        return cover;
    };

    RgbImage stored;
    if (!cmyk && DecodeFromDcScans(bytes, decoder, m, storedWidth, storedHeight, storedX0, storedY0,
                                   regionWidth, regionHeight, stored))
        return finish(
            ToUpright(ResampleLanczos(stored, storedXTaps, storedYTaps, threads), orientation));

    // The region's rows are resampled as libjpeg decodes them, on the other
    // core when there is one, and put upright as they are made: the region
    // is never held whole, and the resampling hides behind the decode. CMYK
    // rows are brought to sRGB as they are decoded, before resampling.
    StreamedLanczos resampler(regionWidth, regionHeight, std::move(storedXTaps),
                              std::move(storedYTaps), threads, orientation);
    const auto result = decoder.DecodeRegion(m, storedX0, storedY0, regionWidth, regionHeight,
                                             resampler, cmyk ? &*toSrgb : nullptr);
    if (result == JpegRegionDecoder::Result::Unsupported)
        return std::nullopt;
    if (result == JpegRegionDecoder::Result::Damaged)
        ThrowDamaged(decoder, false);
    return finish(resampler.Finish());
}

}  // namespace imaging
