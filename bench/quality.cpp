// snipora-bench-quality SOURCE WxH OUTPUT...
// Prints the SSIM of each OUTPUT against a float reference wallpaper of
// SOURCE: full decode (no shrink-on-load), upright, sRGB, white under
// transparency, Lanczos-3 (in floating point when reducing), then the same
// even cover crop.

#include <cstdio>
#include <string>
#include <vips/vips8>

#include "bench/reference.h"

using vips::VImage;

using namespace bench;

int main(int argc, char** argv) {
    if (VIPS_INIT(argv[0]) || argc < 4) {
        std::fprintf(stderr, "usage: %s SOURCE WxH OUTPUT...\n", argv[0]);
        return 2;
    }
    int W = 0, H = 0;
    std::sscanf(argv[2], "%dx%d", &W, &H);
    const VImage reference = Reference(argv[1], W, H).copy_memory();
    for (int i = 3; i < argc; ++i) {
        try {
            const VImage out = LoadRgbFloat(argv[i]);
            if (out.width() != W || out.height() != H) {
                std::printf("%s nan (size %dx%d)\n", argv[i], out.width(), out.height());
                continue;
            }
            std::printf("%s %.5f\n", argv[i], Ssim(reference, out));
        } catch (const vips::VError& e) {
            std::printf("%s nan (%s)\n", argv[i], e.what());
        }
    }
    return 0;
}
