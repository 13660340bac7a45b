// Whatever a user drops on the tool: every picture format we read, and the
// awkward variants of them (rotated, CMYK, 16-bit, grey, several pages).

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QImageWriter>

#include "imaging/qt/qt_image_io.h"
#include "job/wallpaper_job.h"
#include "tests/support/fixtures.h"
#include "tests/support/fresh_home.h"

using namespace testing_support;
using vips::VImage;

namespace {

// The source colour used throughout; outputs are compared with a solid 16 x 12 picture of it,
// matching MakeWallpaper's default size.
const std::vector<double> kColour = {200, 60, 30};

// Runs the whole job into InHome("out"), which it creates first, writing PNG at quality "90". The
// feedback is local, so it is copied into `seen` when a caller asks for it, letting a test check
// it after the job has finished.
WallpaperResult MakeWallpaper(const QString& source, const QString& size = "16x12",
                              imaging::CollectingFeedback* seen = nullptr) {
    QDir().mkpath(InHome("out"));
    imaging::CollectingFeedback feedback;
    const auto result = CreateWallpaper({source, "png", size, "90", InHome("out")}, feedback,
                                        &imaging::QtImageIo());
    if (seen != nullptr)
        *seen = feedback;
    return result;
}

// BMP and ICO are written through Qt's own writer instead of WritePicture; the 64 x 48 size and
// the colour match kColour's solid source.
QString WriteWithQt(const char* format, const QString& name) {
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(qRgb(200, 60, 30));
    const QString path = InHome(name);
    QImageWriter writer(path, format);
    EXPECT_TRUE(writer.write(image)) << qPrintable(writer.errorString());
    return path;
}

}  // namespace

// Tolerances follow the encoding: 0 for lossless formats, 6 to 8 for lossy ones, and 1 for SVG,
// whose edges are rasterised.
TEST(InputFormats, EveryFormatWeReadMakesAWallpaper) {
    const VImage flat = Solid(64, 48, kColour);
    struct Case {
        QString path;
        double tolerance;
    };
    const Case cases[] = {
        {WritePicture(flat, "a.jpg"), 6},
        {WritePicture(flat, "a.png"), 0},
        {WritePicture(flat, "a.gif"), 0},
        {WritePicture(flat, "a.tif"), 0},
        {WritePicture(flat, "a.webp"), 6},
        {WritePicture(flat, "a.heic"), 8},
        {WritePicture(flat, "a.avif", "[compression=av1]"), 8},
        {WritePicture(flat, "a.jxl"), 6},
        {WritePicture(flat, "a.ppm"), 0},
        {WriteWithQt("bmp", "a.bmp"), 0},
        {WriteWithQt("ico", "a.ico"), 0},
        {WriteBytes("<svg xmlns='http://www.w3.org/2000/svg' width='64' height='48'>"
                    "<rect width='64' height='48' fill='rgb(200,60,30)'/></svg>",
                    "a.svg"),
         1},
    };
    // Each 64 x 48 source is shrunk to 16 x 12; ASSERT stops at the first format that wrote
    // nothing, and the reason is shown with it.
    for (const Case& c : cases) {
        const auto result = MakeWallpaper(c.path);
        ASSERT_TRUE(result.written) << qPrintable(c.path) << ": " << qPrintable(result.error);
        EXPECT_LE(MaxDifference(ReadRgb(result.outputPath), Solid(16, 12, kColour)), c.tolerance)
            << qPrintable(c.path);
    }
}

TEST(InputFormats, OrientationIsAppliedBeforeScaling) {
    // Stored 40 x 20, left half red and right half blue, tagged "rotate 90
    // degrees clockwise": upright it is 20 x 40 with red on top.
    VImage stored =
        Solid(20, 20, {255, 0, 0}).join(Solid(20, 20, {0, 0, 255}), VIPS_DIRECTION_HORIZONTAL);
    stored = stored.copy();
    stored.set("orientation", 6);
    for (const char* name : {"turned.jpg", "turned.webp"}) {
        // A 10 x 20 target is the upright 20 x 40 at half size, so pixel (5, 2) lies in the red
        // top half and (5, 17) in the blue bottom half; the threshold of 200 leaves room for JPEG
        // loss.
        const auto result = MakeWallpaper(WritePicture(stored, name, "[Q=100]"), "10x20");
        ASSERT_TRUE(result.written) << name;
        const VImage out = ReadRgb(result.outputPath);
        EXPECT_GT(PixelAt(out, 5, 2)[0], 200) << name << ": red on top";
        EXPECT_GT(PixelAt(out, 5, 17)[2], 200) << name << ": blue below";
    }
}

TEST(InputFormats, ColoursComeOutInSrgbWithoutTheSourcesMetadata) {
    const VImage flat = Solid(64, 48, kColour);
    const QString cmyk =
        WritePicture(flat.colourspace(VIPS_INTERPRETATION_CMYK), "cmyk.jpg", "[Q=100]");
    // Tagged with an sRGB profile and an orientation, so the file carries a colour profile and
    // camera data that must not reach the output.
    VImage tagged = flat.icc_transform("srgb").copy();
    tagged.set("orientation", 1);
    const QString profiled = WritePicture(tagged, "profiled.jpg", "[Q=100]");
    for (const QString& source : {cmyk, profiled}) {
        const auto result = MakeWallpaper(source);
        ASSERT_TRUE(result.written) << qPrintable(result.error);
        const VImage out = VImage::new_from_file(qPrintable(result.outputPath));
        EXPECT_EQ(out.bands(), 3);
        // A get_typeof of 0 means the output has no such metadata field at all.
        EXPECT_EQ(out.get_typeof("icc-profile-data"), 0) << "no colour profile copied";
        EXPECT_EQ(out.get_typeof("exif-data"), 0) << "no camera data copied";
        // The colour as a colour-managed reader sees the source (CMYK cannot
        // hold this orange exactly, so the original is no fair yardstick).
        const auto seen = PixelAt(ReadRgb(source), 32, 24);
        EXPECT_LE(MaxDifference(ReadRgb(result.outputPath), Solid(16, 12, seen)), 3)
            << qPrintable(source);
    }
}

TEST(InputFormats, DeepAndGreySourcesGiveEightBitRgb) {
    // Multiplying by 257 spreads 0..255 over 0..65535, so 200 becomes 51400; the second cast keeps
    // the product 16-bit, and the output must bring it back to exactly 200.
    const VImage deep =
        (Solid(64, 48, kColour).cast(VIPS_FORMAT_USHORT) * 257)
            .cast(VIPS_FORMAT_USHORT)
            .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_RGB16));
    const VImage grey = Solid(64, 48, {90});
    for (const QString& source : {WritePicture(deep, "deep.png"), WritePicture(grey, "grey.png")}) {
        const auto result = MakeWallpaper(source);
        ASSERT_TRUE(result.written) << qPrintable(result.error);
        const VImage out = VImage::new_from_file(qPrintable(result.outputPath));
        EXPECT_EQ(out.bands(), 3) << qPrintable(source);
        EXPECT_EQ(out.format(), VIPS_FORMAT_UCHAR) << qPrintable(source);
    }
    // Output names are the source's base name followed by the requested size, so the two earlier
    // results can be found here.
    EXPECT_EQ(PixelAt(ReadRgb(InHome("out/deep_16x12.png")), 8, 6), kColour);
    EXPECT_EQ(PixelAt(ReadRgb(InHome("out/grey_16x12.png")), 8, 6),
              (std::vector<double>{90, 90, 90}));
}

TEST(InputFormats, SeveralPagesOrFramesGiveTheFirst) {
    // Two pages, red then blue, stacked the way libvips writes multi-page files.
    VImage pages =
        Solid(32, 24, {255, 0, 0}).join(Solid(32, 24, {0, 0, 255}), VIPS_DIRECTION_VERTICAL);
    pages = pages.copy();
    // page-height 24 marks where each of the two stacked pages begins; delay gives each frame its
    // timing for GIF and WebP. A result that used the wrong page, or a mix of both, would not be
    // pure red at (8, 6).
    pages.set("page-height", 24);
    pages.set("delay", std::vector<int>{100, 100});
    for (const auto& [name, options] :
         {std::pair{"pages.tif", ""}, {"frames.gif", ""}, {"frames.webp", "[lossless]"}}) {
        const auto result = MakeWallpaper(WritePicture(pages, name, options));
        ASSERT_TRUE(result.written) << name << ": " << qPrintable(result.error);
        const VImage out = ReadRgb(result.outputPath);
        EXPECT_EQ(PixelAt(out, 8, 6), (std::vector<double>{255, 0, 0})) << name;
    }
}

TEST(InputFormats, BrokenFilesGiveAnErrorAndNoFile) {
    const QString whole = WritePicture(ColumnCoded(300, 200), "whole.jpg");
    QFile file(whole);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    // A PNG cut in its pixel data: the header reads, decoding fails midway.
    QFile pngFile(WritePicture(ColumnCoded(300, 200), "whole.png"));
    pngFile.open(QIODevice::ReadOnly);
    const QByteArray png = pngFile.readAll();
    QFile webpFile(WritePicture(ColumnCoded(300, 200), "whole.webp"));
    webpFile.open(QIODevice::ReadOnly);
    const QByteArray webp = webpFile.readAll();
    // Cut JPEG, PNG and WebP files, a JPEG with only its head, a bare GIF header, and zeros under
    // a PNG name: each must fail and report an error.
    for (const QString& source :
         {WriteBytes(bytes.left(bytes.size() / 2), "half.jpg"),
          WriteBytes(png.left(png.size() / 2), "half.png"),
          WriteBytes(webp.left(webp.size() * 9 / 10), "cut.webp"),
          WriteBytes(bytes.left(40), "head.jpg"), WriteBytes("GIF89a", "stub.gif"),
          WriteBytes(QByteArray(1000, '\0'), "zeros.png")}) {
        imaging::CollectingFeedback feedback;
        const auto result = MakeWallpaper(source, "16x12", &feedback);
        EXPECT_FALSE(result.written) << qPrintable(source);
        EXPECT_FALSE(result.error.isEmpty());
        // A picture that cannot be decoded is no save error: no message box.
        EXPECT_FALSE(feedback.failed()) << qPrintable(feedback.description());
    }
    // MakeWallpaper created this directory, so an empty one shows that no broken source left any
    // file behind, whole or partial.
    EXPECT_TRUE(QDir(InHome("out")).isEmpty());
}
