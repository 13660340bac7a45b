// The direct path's CMYK conversion with libvips' fallback profile, each way
// lcms can evaluate it: what building the transform costs, what a pixel
// costs, and how far it lands from libvips' own conversion (the general
// path), over every mix of the four inks (17 levels each) and over a CMYK
// JPEG's pixels at 1/8 when one is given.
//   snipora-bench-colour [CMYK.jpg]

#include <vips/vips8>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "imaging/colour/srgb_transform.h"
#include "imaging/colour/vips_profiles.h"

using imaging::PixelLayout;
using imaging::SrgbTransform;
using vips::VImage;

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Every mix of the four inks, 17 levels each (289 x 289), as libvips holds
// CMYK (0 = no ink).
VImage InkMixes() {
    const VImage xy = VImage::xyz(289, 289);
    const auto level = [](const VImage& i) { return (i % 17) * 255 / 16; };
    return level(xy[0])
        .bandjoin(level(xy[0] / 17))
        .bandjoin(level(xy[1]))
        .bandjoin(level(xy[1] / 17))
        .cast(VIPS_FORMAT_UCHAR)
        .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_CMYK));
}

struct Difference {
    int max = 0;
    double mean = 0;
};

// `cmyk` converted by the transform (given inverted, as a JPEG stores it)
// against libvips' colourspace of the same numbers.
Difference AgainstLibvips(const SrgbTransform& transform, const VImage& cmyk) {
    const VImage in = cmyk.copy_memory();
    const VImage theirs =
        in.colourspace(VIPS_INTERPRETATION_sRGB).cast(VIPS_FORMAT_UCHAR).copy_memory();
    const std::size_t pixels = std::size_t(in.width()) * in.height();
    const auto* numbers = static_cast<const std::uint8_t*>(in.data());
    std::vector<std::uint8_t> inverted(numbers, numbers + pixels * 4), ours(pixels * 3);
    for (auto& v : inverted)
        v = std::uint8_t(255 - v);
    transform.Convert(inverted.data(), ours.data(), pixels);
    const auto* reference = static_cast<const std::uint8_t*>(theirs.data());
    Difference d;
    double sum = 0;
    for (std::size_t i = 0; i < ours.size(); ++i) {
        const int diff = std::abs(int(ours[i]) - int(reference[i]));
        d.max = std::max(d.max, diff);
        sum += diff;
    }
    d.mean = sum / double(ours.size());
    return d;
}

}  // namespace

int main(int argc, char** argv) {
    if (VIPS_INIT(argv[0]) != 0 || argc > 2) {
        std::fprintf(stderr, "usage: snipora-bench-colour [CMYK.jpg]\n");
        return 2;
    }
    const VImage mixes = InkMixes().copy_memory();
    std::optional<VImage> photo;
    if (argc == 2)
        photo = VImage::new_from_file(argv[1], VImage::option()->set("shrink", 8)).copy_memory();
    const auto profile = imaging::VipsCmykProfile();
    std::vector<std::uint8_t> pixels(4 << 20);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = std::uint8_t((i * 2654435761u) >> 24);
    std::vector<std::uint8_t> rgb(3 << 20);

    struct Way {
        const char* name;
        SrgbTransform::Evaluation evaluation;
        int gridPoints;
    };
    const Way ways[] = {
        {"per pixel", SrgbTransform::Evaluation::PerPixel, 0},
        {"table 9", SrgbTransform::Evaluation::Table, 9},
        {"table 13", SrgbTransform::Evaluation::Table, 13},
        {"table 17 (lcms' own)", SrgbTransform::Evaluation::Table, 0},
        {"table 23", SrgbTransform::Evaluation::Table, 23},
    };
    std::printf("%-22s %10s %10s %22s %22s\n", "lcms", "build ms", "ns/pixel", "ink mixes max/mean",
                "photo max/mean");
    for (const Way& way : ways) {
        std::vector<double> builds;
        std::optional<SrgbTransform> transform;
        for (int round = 0; round < 5; ++round) {
            const auto start = Clock::now();
            transform = SrgbTransform::Create(profile, PixelLayout::Cmyk8Inverted, 0,
                                              way.evaluation, way.gridPoints);
            builds.push_back(Milliseconds(Clock::now() - start));
        }
        std::sort(builds.begin(), builds.end());
        const std::size_t count =
            way.evaluation == SrgbTransform::Evaluation::PerPixel ? 1 << 18 : 1 << 20;
        const auto start = Clock::now();
        transform->Convert(pixels.data(), rgb.data(), count);
        const double perPixel = Milliseconds(Clock::now() - start) * 1e6 / double(count);
        const Difference inks = AgainstLibvips(*transform, mixes);
        std::printf("%-22s %10.1f %10.0f %15d / %.3f", way.name, builds[2], perPixel, inks.max,
                    inks.mean);
        if (photo) {
            const Difference seen = AgainstLibvips(*transform, *photo);
            std::printf(" %15d / %.3f", seen.max, seen.mean);
        }
        std::printf("\n");
    }
    return 0;
}
