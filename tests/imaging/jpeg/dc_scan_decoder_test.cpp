#include "imaging/jpeg/dc_scan_decoder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <cmath>
#include <cstdio>

#include "imaging/jpeg/jpeg_region_decoder.h"
#include "tests/support/fixtures.h"

using imaging::DecodeDcScans;
using imaging::JpegRegionDecoder;
using imaging::RgbImage;
using vips::VImage;
using namespace testing_support;

namespace {

// Busy in every channel and at every scale, so each block's DC differs
// from its neighbours' and any slip of a block, a bit or a channel shows.
VImage Busy(int w, int h) {
    const VImage xy = VImage::xyz(w, h);
    const VImage x = xy[0], y = xy[1];
    const VImage r = (x / 7).sin() * 100 * (y / 11).cos() + 128;
    const VImage g = ((x + y) / 5).sin() * 90 + 128;
    const VImage b = ((x * y) / 40).sin() * 120 + 128;
    return r.bandjoin(g)
        .bandjoin(b)
        .cast(VIPS_FORMAT_UCHAR)
        .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

std::vector<std::uint8_t> ReadAll(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    return {bytes.begin(), bytes.end()};
}

// libjpeg-turbo's own 1/8 decode of the whole picture.
RgbImage LibjpegEighth(const std::vector<std::uint8_t>& jpeg) {
    JpegRegionDecoder decoder(jpeg.data(), jpeg.size());
    RgbImage out;
    EXPECT_EQ(decoder.ReadHeader(), JpegRegionDecoder::Result::Ok);
    EXPECT_EQ(
        decoder.DecodeRegion(1, 0, 0, (decoder.width() + 7) / 8, (decoder.height() + 7) / 8, out),
        JpegRegionDecoder::Result::Ok);
    return out;
}

struct Difference {
    double mean = 0;
    int max = 0;
};

Difference Compare(const RgbImage& a, const RgbImage& b) {
    Difference d;
    for (std::size_t i = 0; i < a.rgb.size(); ++i) {
        const int e = std::abs(int(a.rgb[i]) - int(b.rgb[i]));
        d.mean += e;
        d.max = std::max(d.max, e);
    }
    d.mean /= double(std::max<std::size_t>(1, a.rgb.size()));
    return d;
}

}  // namespace

TEST(DcScanDecoder, MatchesLibjpegsEighthScaleDecode) {
    struct Case {
        const char* what;
        int w, h;
        const char* options;
        bool grey;
        bool refine;
        int maxDifference;  // the largest difference of a sample from libjpeg's
    };
    const Case cases[] = {
        // Every DC bit read: luma and unsubsampled chroma are libjpeg's exactly.
        {"4:4:4, refined", 203, 157, "[Q=90,subsample-mode=off,interlace]", false, true, 0},
        {"grey, refined", 203, 157, "[Q=90,interlace]", true, true, 0},
        // The DC scan's point transform drops one bit, filled in with its
        // mean: at most half a quantiser step (Q90: 3, Q50: 16) off in Y, Cb
        // and Cr, a sample's rounding flipped in each. Measured: mean 0.29.
        {"4:4:4, low bit missing", 203, 157, "[Q=90,subsample-mode=off,interlace]", false, false,
         3},
        {"grey, low bit missing, Q50", 120, 90, "[Q=50,interlace]", true, false, 3},
        {"restart every block", 77, 61, "[Q=90,subsample-mode=off,interlace,restart-interval=1]",
         false, true, 0},
        {"restart every 3 MCUs, grey", 77, 61, "[Q=90,interlace,restart-interval=3]", true, true,
         0},
        {"odd size, 1 x 1", 1, 1, "[Q=90,subsample-mode=off,interlace]", false, true, 0},
        {"odd size, 9 x 17", 9, 17, "[Q=90,subsample-mode=off,interlace]", false, true, 0},
        // libjpeg scales half-size chroma with a 2 x 2 inverse DCT that uses
        // three AC coefficients as well; here it is stretched from the DCs.
        // This picture's chroma changes within a block; measured 28 and 6
        // (photos: see bench/check_dc_scans.py).
        {"4:2:0", 203, 157, "[Q=90,subsample-mode=on,interlace]", false, true, 32},
        {"4:2:0, restarts, odd size", 77, 61,
         "[Q=90,subsample-mode=on,interlace,restart-interval=2]", false, true, 10},
    };
    for (const Case& c : cases) {
        VImage picture = Busy(c.w, c.h);
        if (c.grey)
            picture = picture.colourspace(VIPS_INTERPRETATION_B_W);
        const auto jpeg = ReadAll(WritePicture(picture, "progressive.jpg", c.options));
        const auto mine = DecodeDcScans(jpeg, c.refine);
        ASSERT_TRUE(mine) << c.what;
        const RgbImage theirs = LibjpegEighth(jpeg);
        ASSERT_EQ(mine->width, theirs.width) << c.what;
        ASSERT_EQ(mine->height, theirs.height) << c.what;
        const Difference d = Compare(*mine, theirs);
        std::printf("%-28s mean %.3f max %d\n", c.what, d.mean, d.max);
        EXPECT_LE(d.max, c.maxDifference) << c.what;
    }
}

TEST(DcScanDecoder, LeavesWhatItDoesNotReadToLibjpeg) {
    const VImage picture = Busy(64, 48);
    const auto progressive =
        ReadAll(WritePicture(picture, "p.jpg", "[Q=90,subsample-mode=off,interlace]"));
    auto at = [&](std::uint8_t code) {
        for (std::size_t i = 0; i + 1 < progressive.size(); ++i)
            if (progressive[i] == 0xFF && progressive[i + 1] == code)
                return std::ptrdiff_t(i);
        return std::ptrdiff_t(0);
    };
    std::vector<std::uint8_t> cutInScan(progressive.begin(), progressive.begin() + at(0xDA) + 30);
    std::vector<std::uint8_t> twelveBit = progressive;
    twelveBit[std::size_t(at(0xC2)) + 4] = 12;
    std::vector<std::uint8_t> arithmetic = progressive;
    arithmetic[std::size_t(at(0xC2)) + 1] = 0xCA;
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"baseline", ReadAll(WritePicture(picture, "b.jpg", "[Q=90]"))},
        {"CMYK", ReadAll(WritePicture(picture.colourspace(VIPS_INTERPRETATION_CMYK), "c.jpg",
                                      "[Q=90,interlace]"))},
        {"cut inside the first scan", cutInScan},
        {"12-bit samples claimed", twelveBit},
        {"arithmetic coding", arithmetic},
        {"nothing", {}},
        {"only SOI", {0xFF, 0xD8}},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(DecodeDcScans(c.bytes)) << c.what;
}

TEST(DcScanDecoder, HalfResolutionChromaFollowsTheLumasEdges) {
    // A red field on grey whose edge falls inside a chroma block (x = 60 of
    // 16-pixel blocks): each 1/8 pixel should be the mean of its 8 x 8
    // block. Chroma alone, stretched, smears the red over the neighbouring
    // grey pixels; fitted to the luma it stays on the red side.
    const VImage xy = VImage::xyz(128, 64);
    const VImage red = xy[0] >= 60;
    const VImage picture =
        red.ifthenelse(std::vector<double>{220, 30, 40}, std::vector<double>{128, 128, 128})
            .cast(VIPS_FORMAT_UCHAR)
            .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
    const QString path = WritePicture(picture, "edge.jpg", "[Q=95,subsample-mode=on,interlace]");
    const auto mine = DecodeDcScans(ReadAll(path), true);
    ASSERT_TRUE(mine);
    const VImage truth = ReadRgb(path).cast(VIPS_FORMAT_FLOAT).shrink(8, 8);
    double worst = 0;
    for (int x = 0; x < mine->width; ++x)
        for (int k = 0; k < 3; ++k)
            worst = std::max(worst, std::abs(mine->rgb[std::size_t(4 * mine->width + x) * 3 + k] -
                                             PixelAt(truth, x, 4)[std::size_t(k)]));
    // Measured: 6 fitted to the luma, 25 with the triangle filter alone.
    EXPECT_LE(worst, 12);
}
