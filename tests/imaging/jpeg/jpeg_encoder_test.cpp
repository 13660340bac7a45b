/*
 * Encodes synthetic RGB pictures with EncodeJpeg and checks the result by decoding it again. The
 * tests compare its loss with libvips' jpegsave at the same quality, and check quality clamping,
 * the chroma sampling chosen by quality, the absence of extra APPn markers, and empty output for
 * unusable input. Headers are parsed directly with libjpeg, while pixel comparisons go through the
 * fixtures' WriteBytes and ReadRgb.
 */
#include "imaging/jpeg/jpeg_encoder.h"

#include <gtest/gtest.h>

// jpeglib.h needs FILE and size_t declared first.
#include <cstdio>

#include <jpeglib.h>

#include "tests/support/fixtures.h"

using imaging::EncodeJpeg;
using imaging::RgbImage;
using vips::VImage;
using namespace testing_support;

namespace {

// A photo-like picture: smooth colour ramps with some fine detail.
RgbImage Picture(int w, int h) {
    RgbImage image{w, h, std::vector<std::uint8_t>(std::size_t(w) * h * 3)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = image.rgb.data() + (std::size_t(y) * w + x) * 3;
            p[0] = std::uint8_t(x * 255 / (w - 1));
            p[1] = std::uint8_t(y * 255 / (h - 1));
            // Blue alternates between 100 and 160 in 4 x 4 checks, giving sharp edges where DCT
            // loss shows.
            p[2] = std::uint8_t(((x / 4 + y / 4) % 2) * 60 + 100);
        }
    return image;
}

VImage Decoded(const QByteArray& jpeg, const QString& name) {
    return ReadRgb(WriteBytes(jpeg, name));
}

QByteArray WriteJpegBytes(const VImage& picture, int quality) {
    void* data = nullptr;
    std::size_t size = 0;
    picture.write_to_buffer(".jpg", &data, &size, VImage::option()->set("Q", quality));
    QByteArray bytes(static_cast<const char*>(data), qsizetype(size));
    // write_to_buffer hands back a glib allocation; the QByteArray has already copied it, so it is
    // freed here.
    g_free(data);
    return bytes;
}

double MeanDifference(const VImage& a, const VImage& b) {
    return (a.cast(VIPS_FORMAT_INT) - b.cast(VIPS_FORMAT_INT)).abs().avg();
}

struct Header {
    int width = 0, height = 0, components = 0;
    int lumaH = 0, lumaV = 0, chromaH = 0, chromaV = 0;
    bool metadata = false;  // any APPn marker beyond the JFIF header
};

Header ReadHeader(const QByteArray& jpeg) {
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(jpeg.constData()),
                 static_cast<unsigned long>(jpeg.size()));
    // APP1..APP15 are kept whole (up to 0xFFFF bytes) in marker_list; APP0, the JFIF header, is
    // not saved. So a non-null list means some other APPn was written.
    for (int n = 1; n < 16; ++n)
        jpeg_save_markers(&cinfo, JPEG_APP0 + n, 0xFFFF);
    jpeg_read_header(&cinfo, TRUE);
    Header h{int(cinfo.image_width),
             int(cinfo.image_height),
             cinfo.num_components,
             cinfo.comp_info[0].h_samp_factor,
             cinfo.comp_info[0].v_samp_factor,
             cinfo.comp_info[1].h_samp_factor,
             cinfo.comp_info[1].v_samp_factor,
             cinfo.marker_list != nullptr};
    jpeg_destroy_decompress(&cinfo);
    return h;
}

}  // namespace

TEST(JpegEncoder, LosesNoMoreThanTheGeneralPathsEncoder) {
    // Held against libvips' jpegsave at the same quality (the general path's
    // encoder, same chroma rule): each file is decoded from its own bytes, so
    // no loader cache can hand back an earlier quality's picture.
    const RgbImage picture = Picture(97, 61);  // not whole blocks either way
    const VImage original =
        VImage::new_from_memory(const_cast<std::uint8_t*>(picture.rgb.data()), picture.rgb.size(),
                                picture.width, picture.height, 3, VIPS_FORMAT_UCHAR);
    for (const int quality : {100, 90, 75}) {
        const VImage back =
            Decoded(EncodeJpeg(picture, quality), QStringLiteral("ours-q%1.jpg").arg(quality));
        ASSERT_EQ(back.width(), 97);
        ASSERT_EQ(back.height(), 61);
        const VImage vips =
            Decoded(WriteJpegBytes(original, quality), QStringLiteral("vips-q%1.jpg").arg(quality));
        const double ours = MeanDifference(back, original);
        const double theirs = MeanDifference(vips, original);
        // The tolerance lets ours be up to 5% plus 0.05 worse in mean, and 2 levels worse in
        // maximum.
        EXPECT_LE(ours, theirs * 1.05 + 0.05) << quality;
        EXPECT_LE(MaxDifference(back, original), MaxDifference(vips, original) + 2) << quality;
    }
}

TEST(JpegEncoder, QualityAndChromaSampling) {
    const RgbImage picture = Picture(128, 96);
    const QByteArray q100 = EncodeJpeg(picture, 100);
    const QByteArray q50 = EncodeJpeg(picture, 50);
    EXPECT_GT(q100.size(), q50.size() * 2);
    // Quality is clamped to 1..100: 0 encodes like 1, and 250 like 100.
    EXPECT_EQ(EncodeJpeg(picture, 0), EncodeJpeg(picture, 1));
    EXPECT_EQ(EncodeJpeg(picture, 250), q100);
    struct Case {
        int quality, lumaFactor;
    };
    // A luma factor of 2 with chroma at 1 is 4:2:0, used from 89 down; 90 and above keep 4:4:4.
    for (const Case c : {Case{100, 1}, Case{90, 1}, Case{89, 2}, Case{50, 2}, Case{0, 2}}) {
        const Header h = ReadHeader(EncodeJpeg(picture, c.quality));
        EXPECT_EQ(h.width, 128);
        EXPECT_EQ(h.height, 96);
        EXPECT_EQ(h.components, 3);
        EXPECT_EQ(h.lumaH, c.lumaFactor) << c.quality;
        EXPECT_EQ(h.lumaV, c.lumaFactor) << c.quality;
        EXPECT_EQ(h.chromaH, 1);
        EXPECT_EQ(h.chromaV, 1);
        EXPECT_FALSE(h.metadata) << c.quality;
    }
}

TEST(JpegEncoder, NothingToEncodeGivesNoBytes) {
    EXPECT_TRUE(EncodeJpeg(RgbImage{}, 90).isEmpty());
    // Ten bytes cannot hold the 4 x 4 x 3 = 48 values the size implies, so nothing is encoded. A
    // single 1 x 1 pixel still makes a valid file.
    EXPECT_TRUE(EncodeJpeg(RgbImage{4, 4, std::vector<std::uint8_t>(10)}, 90).isEmpty());
    const QByteArray one = EncodeJpeg(RgbImage{1, 1, {255, 0, 0}}, 90);
    EXPECT_EQ(ReadHeader(one).width, 1);
}
