// snipora-bench-dc-scans WxH PROGRESSIVE.jpg...
// How close the picture read from a progressive JPEG's DC scans alone is to
// the full decode, per colour channel (R, G, B), SSIM:
//   eighth  the 1/8 picture (DecodeDcScans) against the full decode averaged
//           over each 8 x 8 block (what a DC coefficient stands for), and
//           libjpeg-turbo's own 1/8 decode against the same, for scale;
//   cover   the W x H wallpaper MakeJpegCover makes (from the DC scans when
//           the scale is 1/8) against the float reference wallpaper of the
//           full decode (see quality.cpp).

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>
#include <vips/vips8>

#include "bench/reference.h"
#include "imaging/jpeg/dc_scan_decoder.h"
#include "imaging/jpeg/jpeg_cover.h"
#include "imaging/jpeg/jpeg_region_decoder.h"

using vips::VImage;

namespace {

VImage ToFloat(const imaging::RgbImage& image) {
    return VImage::new_from_memory(const_cast<std::uint8_t*>(image.rgb.data()), image.rgb.size(),
                                   image.width, image.height, 3, VIPS_FORMAT_UCHAR)
        .cast(VIPS_FORMAT_FLOAT)
        .copy_memory();
}

void PrintBands(const char* what, const VImage& x, const VImage& y) {
    std::printf("  %-28s R %.5f  G %.5f  B %.5f\n", what, bench::BandSsim(x[0], y[0]),
                bench::BandSsim(x[1], y[1]), bench::BandSsim(x[2], y[2]));
}

}  // namespace

int main(int argc, char** argv) {
    if (VIPS_INIT(argv[0]) || argc < 3) {
        std::fprintf(stderr, "usage: %s WxH PROGRESSIVE.jpg...\n", argv[0]);
        return 2;
    }
    int W = 0, H = 0;
    std::sscanf(argv[1], "%dx%d", &W, &H);
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        std::printf("%s\n", argv[i]);
        const auto dc = imaging::DecodeDcScans(bytes);
        if (!dc) {
            std::printf("  not read from its DC scans\n");
            continue;
        }
        // The stored picture (no turn) averaged per block; edges repeat, as
        // the encoder pads partial blocks.
        VImage full = VImage::new_from_file(argv[i]).colourspace(VIPS_INTERPRETATION_sRGB);
        full = full.extract_band(0, VImage::option()->set("n", 3)).cast(VIPS_FORMAT_FLOAT);
        full = full.embed(0, 0, dc->width * 8, dc->height * 8,
                          VImage::option()->set("extend", VIPS_EXTEND_COPY));
        const VImage blocks = full.shrink(8, 8).copy_memory();
        PrintBands("eighth, DC scans", ToFloat(*dc), blocks);
        imaging::JpegRegionDecoder decoder(bytes.data(), bytes.size());
        imaging::RgbImage libjpeg;
        if (decoder.ReadHeader() == imaging::JpegRegionDecoder::Result::Ok &&
            decoder.DecodeRegion(1, 0, 0, dc->width, dc->height, libjpeg) ==
                imaging::JpegRegionDecoder::Result::Ok)
            PrintBands("eighth, libjpeg 1/8", ToFloat(libjpeg), blocks);
        const auto cover = imaging::MakeJpegCover(std::span(bytes.data(), bytes.size()), W, H);
        if (cover)
            PrintBands("cover, against reference", ToFloat(*cover),
                       bench::Reference(argv[i], W, H).copy_memory());
    }
    return 0;
}
