// JPEG 2000 is refused before any decoder sees it: libvips 8.14's loader
// corrupts its heap on some small, valid files.

#include <gtest/gtest.h>

#include "imaging/format_sniff.h"
#include "imaging/imaging_error.h"
#include "imaging/qt/modGDIPlusResize.h"
#include "imaging/qt/qt_image_io.h"
#include "imaging/vips/source_picture.h"
#include "imaging/vips/vips_runtime.h"
#include "tests/support/fixtures.h"

using namespace testing_support;
using vips::VImage;

namespace {

// Returns the message of the ImagingError that Open throws, or an empty string when Open accepts
// the file; any other exception type passes through to the test, so an empty result always means
// the picture was accepted.
QString OpenError(const QString& path) {
    try {
        imaging::SourcePicture::Open(path, &imaging::QtImageIo());
    } catch (const imaging::ImagingError& e) {
        return e.message();
    }
    return {};
}

}  // namespace

// Every layout must be stopped twice: at SourcePicture::Open with this exact message, and by the
// legacy LoadResizedPicture entry point, which must return a null image. The layouts differ in
// bands, depth, tiling and compression, so none can slip past through a variant path.
TEST(Jpeg2000, EveryLayoutIsRefusedWithAClearMessage) {
    // Made with libvips' JPEG 2000 saver, which is not blocked: only
    // reading user files is dangerous.
    const VImage grey = Solid(24, 16, {90});
    const VImage rgb = ColumnCoded(24, 16);
    struct Case {
        const char* what;
        VImage picture;
        const char* options;
    };
    const Case cases[] = {
        {"grey", grey, ""},
        {"grey with alpha", grey.bandjoin_const({200}), ""},
        {"RGB with alpha", rgb.bandjoin_const({128}), ""},
        {"16-bit RGB",
         (rgb.cast(VIPS_FORMAT_USHORT) * 257)
             .cast(VIPS_FORMAT_USHORT)
             .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_RGB16)),
         ""},
        {"tiled, 8 x 8 tiles", rgb, "[tile_width=8,tile_height=8]"},
        {"lossless", rgb, "[lossless]"},
        {"4:2:0 chroma", rgb, "[subsample_mode=on]"},
    };
    // Each case writes to the same name, so every file replaces the one before it.
    for (const Case& c : cases) {
        const QString path = WritePicture(c.picture, "picture.jp2", c.options);
        EXPECT_EQ(OpenError(path), QString("JPEG 2000 pictures are not supported")) << c.what;
        std::int32_t width = -1, height = -1;
        EXPECT_TRUE(
            modGDIPlusResize::LoadResizedPicture(path, width, height, -1, 0, -1, 100).isNull())
            << c.what;
    }
}

// The three names cover the file, buffer and source forms of the JPEG 2000 loader.
TEST(Jpeg2000, NoLoaderOfItIsTrusted) {
    // Blocked in libvips too, so no other way in (a name, a sniff) reaches it.
    for (const char* loader :
         {"VipsForeignLoadJp2kFile", "VipsForeignLoadJp2kBuffer", "VipsForeignLoadJp2kSource"})
        EXPECT_FALSE(imaging::IsTrustedLoader(loader)) << loader;
    // A common loader still counts as trusted, so a check that refused every name could not pass.
    EXPECT_TRUE(imaging::IsTrustedLoader("VipsForeignLoadPngSource"));
}

// The first bytes alone decide, with no file name involved: the signature box and a bare
// codestream both count, other formats do not, and a box cut short or an empty head gives false
// rather than a guess.
TEST(Jpeg2000, IsToldByItsFirstBytes) {
    struct Case {
        QByteArray head;
        bool jpeg2000;
        const char* why;
    };
    const Case cases[] = {
        {QByteArray("\x00\x00\x00\x0CjP  \r\n\x87\n\x00\x00", 14), true, "JP2 signature box"},
        {QByteArray("\xFF\x4F\xFF\x51\x00\x2F", 6), true, "bare codestream: SOC, then SIZ"},
        {QByteArray("\xFF\xD8\xFF\xE0", 4), false, "JPEG"},
        {QByteArray("\x89PNG\r\n\x1a\n", 8), false, "PNG"},
        {QByteArray("\x00\x00\x00\x0CjP  ", 8), false, "the signature box cut short"},
        {QByteArray(), false, "empty file"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(imaging::IsJpeg2000(c.head), c.jpeg2000) << c.why;
}
