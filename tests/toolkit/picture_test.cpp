/*
 * Checks Picture: BMP saving and loading, overwriting, failed saves, refusal of files that are not
 * BMP or are cut short, icons that keep their transparency as a mask over opaque RGB32 colour, and
 * ICO loading. Every file goes to a path built by InHome. The test images come from Coded, so any
 * shifted or flipped copy fails the comparison. Icons carry their alpha separately, and ToArgb32
 * puts it back together with the colour.
 */
#include "toolkit/picture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImageWriter>
#include <string_view>

#include "tests/support/fresh_home.h"

using testing_support::InHome;
using toolkit::Picture;

namespace {

// A picture whose every pixel differs from its neighbours, so a shifted,
// flipped or re-coloured copy cannot pass for the original.
QImage Coded(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 11 % 256, (x + y) % 256));
    return image;
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as an empty array, so comparisons against it fail.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST(PictureBmp, RoundTripKeepsEveryPixel) {
    // 13 wide: a 24-bit row of 39 bytes needs padding, the usual place to slip.
    const Picture original(Coded(13, 5));
    const QString path = InHome("coded.bmp");
    QString error;
    ASSERT_TRUE(original.SaveBmp(path, &error)) << error.toStdString();
    // "BM" is the signature every BMP file begins with.
    EXPECT_TRUE(ReadAll(path).startsWith("BM"));

    const Picture loaded = Picture::LoadBmp(path, &error);
    ASSERT_FALSE(loaded.isNull()) << error.toStdString();
    EXPECT_EQ(loaded.kind(), Picture::Kind::Bitmap);
    EXPECT_EQ(loaded.image().format(), QImage::Format_RGB32);
    EXPECT_EQ(loaded, original);
}

TEST(PictureBmp, SavingReplacesAnOldFile) {
    const QString path = InHome("old.bmp");
    ASSERT_TRUE(Picture(Coded(4, 4)).SaveBmp(path));
    // The second save to the same path must replace the first, so the file loads as 2 x 3.
    ASSERT_TRUE(Picture(Coded(2, 3)).SaveBmp(path));
    const Picture loaded = Picture::LoadBmp(path);
    EXPECT_EQ(loaded.width(), 2);
    EXPECT_EQ(loaded.height(), 3);
}

TEST(PictureBmp, FailedSaveLeavesNothingBehindAndKeepsTheOldFile) {
    QString error;
    // The parent folders do not exist, so the save must fail, give a message and create no file.
    EXPECT_FALSE(Picture(Coded(2, 2)).SaveBmp(InHome("no/such/folder/x.bmp"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(InHome("no/such/folder/x.bmp")));

    const QString path = InHome("keep.bmp");
    ASSERT_TRUE(Picture(Coded(3, 3)).SaveBmp(path));
    const QByteArray before = ReadAll(path);
    // A default-constructed Picture is null; saving it fails and the earlier file keeps its exact
    // bytes.
    EXPECT_FALSE(Picture().SaveBmp(path, &error));  // nothing to write
    EXPECT_EQ(ReadAll(path), before);
}

TEST(PictureBmp, LoadingRefusesWhatIsNotABmp) {
    // A PNG under a .bmp name is not taken for a bitmap.
    const QString png = InHome("really-a.png.bmp");
    // An explicit "png" format makes QImageWriter write PNG data despite the .bmp suffix.
    ASSERT_TRUE(QImageWriter(png, "png").write(Coded(3, 3)));
    QString error;
    EXPECT_TRUE(Picture::LoadBmp(png, &error).isNull());
    EXPECT_FALSE(error.isEmpty());

    EXPECT_TRUE(Picture::LoadBmp(InHome("missing.bmp")).isNull());

    QFile truncated(InHome("truncated.bmp"));
    ASSERT_TRUE(truncated.open(QIODevice::WriteOnly));
    // Four bytes: the signature plus half of a size field, far short of a full header.
    truncated.write("BM\x10\x00");
    truncated.close();
    EXPECT_TRUE(Picture::LoadBmp(truncated.fileName()).isNull());
}

TEST(PictureIcon, KeepsItsTransparencyAsAMask) {
    QImage argb(4, 2, QImage::Format_ARGB32);
    argb.fill(qRgba(255, 0, 0, 255));
    // One fully transparent pixel and one half-transparent blue pixel; every other pixel stays
    // opaque red.
    argb.setPixel(1, 0, qRgba(0, 0, 0, 0));
    argb.setPixel(2, 1, qRgba(0, 0, 255, 128));
    const Picture icon(argb, Picture::Kind::Icon);

    // The colour image is kept opaque as RGB32, and its alpha is held in the mask that ToArgb32
    // applies.
    EXPECT_EQ(icon.image().format(), QImage::Format_RGB32);  // colour stays opaque
    ASSERT_TRUE(icon.hasMask());
    const QImage drawn = icon.ToArgb32();
    EXPECT_EQ(qAlpha(drawn.pixel(0, 0)), 255);
    EXPECT_EQ(qAlpha(drawn.pixel(1, 0)), 0);
    EXPECT_EQ(qAlpha(drawn.pixel(2, 1)), 128);
    EXPECT_EQ(qBlue(drawn.pixel(2, 1)), 255);

    // A bitmap made from the same image drops the transparency: no mask.
    EXPECT_FALSE(Picture(argb).hasMask());
    // The default bitmap kind discards alpha, so the transparent pixel comes back opaque.
    EXPECT_EQ(qAlpha(Picture(argb).ToArgb32().pixel(1, 0)), 255);
    // An icon with no transparent pixel needs no mask either.
    argb.fill(qRgba(1, 2, 3, 255));
    // An icon whose pixels are all opaque gets no mask.
    EXPECT_FALSE(Picture(argb, Picture::Kind::Icon).hasMask());
}

TEST(PictureIcon, LoadsAnIcoFile) {
    QImage argb(16, 16, QImage::Format_ARGB32);
    argb.fill(qRgba(0, 128, 0, 255));
    argb.setPixel(0, 0, qRgba(0, 0, 0, 0));
    const QString path = InHome("app.ico");
    ASSERT_TRUE(QImageWriter(path, "ico").write(argb));

    const Picture icon = Picture::LoadIcon(path);
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.kind(), Picture::Kind::Icon);
    EXPECT_EQ(icon.width(), 16);
    EXPECT_EQ(qAlpha(icon.ToArgb32().pixel(0, 0)), 0);
    // image() returns the colour without alpha, so the pixel compares equal to a plain qRgb.
    EXPECT_EQ(icon.image().pixel(5, 5), qRgb(0, 128, 0));

    EXPECT_TRUE(Picture::LoadIcon(InHome("missing.ico")).isNull());
}

TEST(PictureBmp, AFileCutShortGivesNoPictureAndSaysWhy) {
    // Qt's reader fills the rows a cut file lacks with black and calls the
    // bitmap good; the loader must not hand out such a half-black bitmap.
    struct Case {
        const char* what;
        QImage image;
        const char* format;
    };
    const Case cases[] = {
        {"24-bit bitmap", Coded(13, 40), "bmp"},
        {"8-bit paletted bitmap", Coded(13, 40).convertToFormat(QImage::Format_Indexed8), "bmp"},
        {"32-bit icon", Coded(32, 32).convertToFormat(QImage::Format_ARGB32), "ico"},
    };
    for (const Case& c : cases) {
        const QString path = InHome(QString("whole.") + c.format);
        ASSERT_TRUE(QImageWriter(path, c.format).write(c.image)) << c.what;
        const QByteArray whole = ReadAll(path);
        // Each file is cut twice: to 60% of its size and to one byte short.
        for (const qsizetype size : {whole.size() * 6 / 10, whole.size() - 1}) {
            const QString cut = InHome(QString("cut.") + c.format);
            QFile file(cut);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(whole.left(size));
            file.close();
            QString error;
            // The loader is chosen by format, so BMP files go through LoadBmp and icons through
            // LoadIcon.
            const Picture loaded = std::string_view(c.format) == "bmp"
                                       ? Picture::LoadBmp(cut, &error)
                                       : Picture::LoadIcon(cut, &error);
            EXPECT_TRUE(loaded.isNull()) << c.what << " cut to " << size << " bytes";
            EXPECT_FALSE(error.isEmpty()) << c.what;
        }
    }
}
