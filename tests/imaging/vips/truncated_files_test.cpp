// Files cut short in transfer: whatever the format, the decoder's entry
// points give an error, never a picture with a grey or black band.

#include <gtest/gtest.h>

#include <QImage>
#include <QImageWriter>
#include <QtEndian>
#include <functional>

#include "imaging/cover_crop.h"
#include "imaging/imaging_error.h"
#include "imaging/qt/modGDIPlusResize.h"
#include "imaging/qt/qt_image_io.h"
#include "imaging/vips/source_picture.h"
#include "tests/support/fixtures.h"
#include "tests/support/fresh_home.h"

using namespace testing_support;
using vips::VImage;

namespace {

constexpr int kWidth = 120;
constexpr int kHeight = 80;

// Every pixel differs from its neighbours, so no format compresses the
// picture to a few bytes and a cut lands inside the pixel data.
VImage Busy() {
    const VImage xy = VImage::xyz(kWidth, kHeight);
    const VImage x = xy[0];
    const VImage y = xy[1];
    return ((x * 37 + y * 11) % 256)
        .bandjoin((x * y * 7) % 256)
        .bandjoin((y * 53 + x * 3) % 256)
        .cast(VIPS_FORMAT_UCHAR)
        .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

QImage BusyQImage(QImage::Format format) {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            image.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y * 7) % 256, y * 53 % 256));
    return image.convertToFormat(format);
}

QString WriteWithQt(const QImage& image, const char* format, const QString& name) {
    const QString path = InHome(name);
    QImageWriter writer(path, format);
    EXPECT_TRUE(writer.write(image)) << qPrintable(writer.errorString());
    return path;
}

// An 8-bit RLE8 BMP, each row one literal run of distinct indices.
QString WriteRle8Bmp(const QString& name) {
    std::vector<std::uint32_t> palette;
    for (std::uint32_t i = 0; i < 256; ++i)
        palette.push_back(i << 16 | (255 - i) << 8 | (i * 3 & 255));
    QByteArray rle;
    for (int y = 0; y < kHeight; ++y) {
        for (int x0 = 0; x0 < kWidth; x0 += 60) {
            rle += char(0);
            rle += char(60);  // 60 literal pixels (even: no padding)
            for (int x = x0; x < x0 + 60; ++x)
                rle += char((x * 7 + y * 13) & 255);
        }
        rle += QByteArray("\0\0", 2);  // end of row
    }
    rle += QByteArray("\0\1", 2);  // end of bitmap
    return WriteBytes(BmpBytes(kWidth, kHeight, 8, 1, palette, rle), name);
}

// An uncompressed RGB TIFF with its directory first and its one strip after
// it (libvips writes the directory last, so cutting its files loses the
// directory; this one keeps it and loses pixel rows).
QString WriteTiffDirectoryFirst(const QString& name) {
    struct Entry {
        quint16 tag, type;
        quint32 count, value;
    };
    const quint32 stripBytes = kWidth * kHeight * 3;
    const int entries = 10;
    const quint32 bitsAt = 8 + 2 + entries * 12 + 4;
    const quint32 dataAt = bitsAt + 6;
    const Entry ifd[entries] = {
        {256, 4, 1, kWidth},     {257, 4, 1, kHeight}, {258, 3, 3, bitsAt}, {259, 3, 1, 1},
        {262, 3, 1, 2},          {273, 4, 1, dataAt},  {277, 3, 1, 3},      {278, 4, 1, kHeight},
        {279, 4, 1, stripBytes}, {284, 3, 1, 1},
    };
    QByteArray bytes("II*\0", 4);
    auto put32 = [&bytes](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        bytes.append(b, 4);
    };
    auto put16 = [&bytes](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        bytes.append(b, 2);
    };
    put32(8);
    put16(entries);
    for (const Entry& e : ifd) {
        put16(e.tag);
        put16(e.type);
        put32(e.count);
        // SHORT values sit in the first two bytes of the value field.
        if (e.type == 3 && e.count == 1) {
            put16(quint16(e.value));
            put16(0);
        } else {
            put32(e.value);
        }
    }
    put32(0);  // no next directory
    put16(8);
    put16(8);
    put16(8);
    for (quint32 i = 0; i < stripBytes; ++i)
        bytes += char(i * 31 % 251);
    return WriteBytes(bytes, name);
}

QString WriteSvg(const QString& name) {
    QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='120' height='80'>\n";
    for (int i = 0; i < 60; ++i)
        svg += QByteArray("<rect x='") + QByteArray::number(i * 2) +
               "' y='0' width='2' height='80' fill='rgb(" + QByteArray::number(i * 4) +
               ",90,30)'/>\n";
    svg += "</svg>\n";
    return WriteBytes(svg, name);
}

// What the general path does with the file: open it, plan the cover and
// compute the window. True when that gave a picture.
bool GeneralPathGivesAPicture(const QString& path, int W, int H) {
    try {
        const auto source = imaging::SourcePicture::Open(path, &imaging::QtImageIo());
        const auto plan = PlanCoverCrop(source.width(), source.height(), W, H);
        if (!plan)
            return false;
        return !imaging::ToPicture(source.Window(plan->scaledWidth, plan->scaledHeight, plan->left,
                                                 plan->top, W, H, {255, 255, 255}))
                    .isNull();
    } catch (const imaging::ImagingError&) {
        return false;
    }
}

struct Format {
    const char* what;
    std::function<QString()> write;  // writes the whole, good file
};

std::vector<Format> Formats() {
    return {
        {"BMP, 24-bit: Qt fills the missing rows with black",
         [] { return WriteWithQt(BusyQImage(QImage::Format_RGB32), "bmp", "p.bmp"); }},
        {"BMP, RLE8: Qt stops decoding where the stream runs out",
         [] { return WriteRle8Bmp("rle.bmp"); }},
        {"ICO, 32-bit",
         [] { return WriteWithQt(BusyQImage(QImage::Format_ARGB32), "ico", "p.ico"); }},
        {"GIF", [] { return WritePicture(Busy(), "p.gif"); }},
        {"TIFF as libvips writes it: the directory is last and is lost",
         [] { return WritePicture(Busy(), "p.tif"); }},
        {"TIFF with its directory first: strip rows are lost",
         [] { return WriteTiffDirectoryFirst("first.tif"); }},
        {"PNG", [] { return WritePicture(Busy(), "p.png"); }},
        {"PNG, interlaced", [] { return WritePicture(Busy(), "i.png", "[interlace]"); }},
        {"WebP, lossy", [] { return WritePicture(Busy(), "p.webp"); }},
        {"WebP, lossless", [] { return WritePicture(Busy(), "l.webp", "[lossless]"); }},
        {"JPEG, baseline", [] { return WritePicture(Busy(), "p.jpg"); }},
        {"JPEG, progressive", [] { return WritePicture(Busy(), "g.jpg", "[interlace]"); }},
        {"HEIC", [] { return WritePicture(Busy(), "p.heic"); }},
        {"AVIF", [] { return WritePicture(Busy(), "p.avif", "[compression=av1]"); }},
        {"JPEG XL", [] { return WritePicture(Busy(), "p.jxl"); }},
        {"SVG: the document is not closed", [] { return WriteSvg("p.svg"); }},
        {"PPM", [] { return WritePicture(Busy(), "p.ppm"); }},
    };
}

}  // namespace

TEST(TruncatedFiles, TheWholeFilesMakePictures) {
    // The yardstick for the table below: each good file does make one.
    for (const Format& format : Formats()) {
        const QString path = format.write();
        EXPECT_TRUE(GeneralPathGivesAPicture(path, 30, 20)) << format.what;
        std::int32_t width = -1, height = -1;
        EXPECT_FALSE(modGDIPlusResize::LoadResizedPicture(path, width, height, 0xFFFFFF, 0, -1, 100)
                         .isNull())
            << format.what;
    }
}

TEST(TruncatedFiles, AFileCutShortNeverBecomesAPicture) {
    for (const Format& format : Formats()) {
        for (const int percent : {60, 97}) {
            const QString cut = CutShort(format.write(), percent);
            // Shrunk (the usual wallpaper), enlarged (decoded whole), at its own size.
            EXPECT_FALSE(GeneralPathGivesAPicture(cut, 30, 20))
                << format.what << ", cut at " << percent << "%";
            EXPECT_FALSE(GeneralPathGivesAPicture(cut, 480, 320))
                << format.what << ", cut at " << percent << "%";
            std::int32_t width = -1, height = -1;
            EXPECT_TRUE(
                modGDIPlusResize::LoadResizedPicture(cut, width, height, 0xFFFFFF, 0, -1, 100)
                    .isNull())
                << format.what << ", cut at " << percent << "%";
            width = 60;
            height = 40;
            EXPECT_TRUE(
                modGDIPlusResize::LoadResizedPicture(cut, width, height, 0xFFFFFF, -1, -1, 100)
                    .isNull())
                << format.what << ", cut at " << percent << "%";
        }
    }
}
