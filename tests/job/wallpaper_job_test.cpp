/*
 * Runs CreateWallpaper end to end with the Qt image reader and checks the files it leaves in the
 * test home's out folder. Job holds the three option texts with defaults and runs one request,
 * while RecordingFeedback keeps each save report's text. ReferenceCrop builds the expected pixels
 * by asking the loader for the scaled picture directly and cropping it by hand, so the crop tests
 * can demand an exact match. Other tests cover transparency, formats, quality, name checks, the
 * pixel limit, output folders and sources that are not regular files.
 */
#include "job/wallpaper_job.h"
#include "imaging/qt/qt_image_io.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>

#include "imaging/qt/modGDIPlusResize.h"
#include "tests/support/fixtures.h"
#include "tests/support/fresh_home.h"

using namespace testing_support;
using vips::VImage;

namespace {

class RecordingFeedback : public imaging::SaveFeedback {
  public:
    void ShowError(const QString&, const QString& text) override { errors << text; }
    QStringList errors;
};

// Aggregate defaults let a test override the leading fields in order: Job{"png", "480x272"} keeps
// the quality "90".
struct Job {
    QString format = "png";
    QString size = "240x320";
    QString quality = "90";

    WallpaperResult Run(const QString& source, RecordingFeedback& feedback) const {
        // The out folder is made before each run, so these runs never need the folder-making step.
        // AMissingOutputFolderIsMade calls CreateWallpaper directly to cover that step.
        QDir().mkpath(InHome("out"));
        return CreateWallpaper({source, format, size, quality, InHome("out")}, feedback,
                               &imaging::QtImageIo());
    }
    WallpaperResult Run(const QString& source) const {
        RecordingFeedback feedback;
        return Run(source, feedback);
    }
};

// The scaled picture as the loader makes it on its own, cropped by hand.
VImage ReferenceCrop(const QString& source, int sw, int sh, int left, int top, int w, int h) {
    std::int32_t width = sw, height = sh;
    const auto scaled =
        modGDIPlusResize::LoadResizedPicture(source, width, height, 0xFFFFFF, 0, -1, 100);
    // The crop is converted to 8-bit RGB and passed through a PNG file and ReadRgb, the same
    // reader the wallpaper is checked with.
    const QImage cut = scaled.image().copy(left, top, w, h).convertToFormat(QImage::Format_RGB888);
    const QString path = InHome("reference.png");
    cut.save(path);
    return ReadRgb(path);
}

}  // namespace

// The crop tests hold the general path to the loader's own scale, exactly:
// their sources are TIFF, which no direct decoder takes (a PNG's wallpaper is
// resampled by the direct path, held to the general one in
// tests/imaging/direct/).
TEST(CreateWallpaper, WideSourceKeepsTheMiddleColumnsOfItsScale) {
    // The scale is the larger of 240 / 1000 = 0.24 and 320 / 500 = 0.64. The height therefore
    // fits, and the width is cut by (640 − 240) / 2 = 200 columns on each side.
    const QString source = WritePicture(ColumnCoded(1000, 500), "sea.tif");
    const auto result = Job{}.Run(source);
    ASSERT_TRUE(result.written) << qPrintable(result.error);
    EXPECT_EQ(result.outputPath, InHome("out/sea_240x320.png"));
    const VImage out = ReadRgb(result.outputPath);
    ASSERT_EQ(out.width(), 240);
    ASSERT_EQ(out.height(), 320);
    // 1000 x 500 scales to 640 x 320; columns 200..439 are the wallpaper.
    EXPECT_EQ(MaxDifference(out, ReferenceCrop(source, 640, 320, 200, 0, 240, 320)), 0);
    // Those are source columns 313..687: the coded column comes back.
    const double first = PixelAt(out, 0, 160)[0] + 256 * PixelAt(out, 0, 160)[1];
    const double last = PixelAt(out, 239, 160)[0] + 256 * PixelAt(out, 239, 160)[1];
    // Output column x maps back to source column (x + 0.5) / scale − 0.5, pixel centre to pixel
    // centre. For x = 200 that is about 312.8, within one of the coded value.
    EXPECT_NEAR(first, (200 + 0.5) / 0.64 - 0.5, 1.0);
    EXPECT_NEAR(last, (439 + 0.5) / 0.64 - 0.5, 1.0);
}

TEST(CreateWallpaper, TallSourceKeepsTheMiddleRowsOfItsScale) {
    // The scale is the larger of 480 / 500 = 0.96 and 272 / 1000 = 0.272, and the rows cut off
    // above are (960 − 272) / 2 = 344.
    const QString source = WritePicture(RowCoded(500, 1000), "tower.tif");
    const auto result = Job{"png", "480x272"}.Run(source);
    ASSERT_TRUE(result.written) << qPrintable(result.error);
    const VImage out = ReadRgb(result.outputPath);
    // 500 x 1000 scales to 480 x 960; rows 344..615 are the wallpaper.
    EXPECT_EQ(MaxDifference(out, ReferenceCrop(source, 480, 960, 0, 344, 480, 272)), 0);
    const double first = PixelAt(out, 240, 0)[0] + 256 * PixelAt(out, 240, 0)[1];
    const double last = PixelAt(out, 240, 271)[0] + 256 * PixelAt(out, 240, 271)[1];
    EXPECT_NEAR(first, (344 + 0.5) / 0.96 - 0.5, 1.0);
    EXPECT_NEAR(last, (615 + 0.5) / 0.96 - 0.5, 1.0);
}

TEST(CreateWallpaper, SameProportionsKeepTheWholePicture) {
    // 480 × 640 has the same 3:4 proportions as 240 × 320, so it is halved with nothing cropped.
    const QString source = WritePicture(ColumnCoded(480, 640), "same.tif");
    const auto result = Job{}.Run(source);
    ASSERT_TRUE(result.written);
    EXPECT_EQ(
        MaxDifference(ReadRgb(result.outputPath), ReferenceCrop(source, 240, 320, 0, 0, 240, 320)),
        0);
}

TEST(CreateWallpaper, TransparencyBecomesWhite) {
    // The pixels are red with zero alpha. White in the output shows the picture is laid over white
    // rather than having its alpha simply dropped.
    const QString source = WritePicture(Solid(100, 100, {255, 0, 0, 0}), "clear.png");
    const auto result = Job{"png", "20x20"}.Run(source);
    ASSERT_TRUE(result.written);
    EXPECT_EQ(PixelAt(ReadRgb(result.outputPath), 10, 10), (std::vector<double>{255, 255, 255}));
}

TEST(CreateWallpaper, QualityIsReadOnlyForJpg) {
    const QString source = WritePicture(ColumnCoded(400, 400), "q.png");
    const auto high = Job{"jpg", "200x200", "100"}.Run(source);
    const QString highPath = InHome("high.jpg");
    // Both runs write q_200x200.jpg, so the first file is moved aside before the second run
    // replaces it.
    QFile::rename(high.outputPath, highPath);
    const auto low = Job{"jpg", "200x200", "20"}.Run(source);
    ASSERT_TRUE(high.written && low.written);
    EXPECT_GT(QFileInfo(highPath).size(), 2 * QFileInfo(low.outputPath).size());
    // Other formats never read the quality text, so any text will do.
    EXPECT_TRUE(Job({"png", "20x20", "not a number"}).Run(source).written);
    EXPECT_FALSE(Job({"jpg", "20x20", "not a number"}).Run(source).written);
    EXPECT_FALSE(Job({"jpg", "20x20", "300"}).Run(source).written);
}

TEST(CreateWallpaper, GifAndTiffAreWrittenInTheirFormat) {
    const QString source = WritePicture(Solid(50, 50, {10, 200, 30}), "g.png");
    // The extension is the format text as given, so tiff stays ".tiff". The tolerance of 3 allows
    // for small changes from encoding the solid colour.
    for (const char* format : {"gif", "tiff", "bmp", "jpg", "png"}) {
        const auto result = Job{format, "16x16"}.Run(source);
        ASSERT_TRUE(result.written) << format;
        EXPECT_TRUE(result.outputPath.endsWith(QString("g_16x16.") + format));
        EXPECT_LE(MaxDifference(ReadRgb(result.outputPath), Solid(16, 16, {10, 200, 30})), 3)
            << format;
    }
}

TEST(CreateWallpaper, UnknownFormatEndsInTheSaveReport) {
    const QString source = WritePicture(Solid(50, 50, {1, 2, 3}), "f.png");
    RecordingFeedback feedback;
    // Format names match by case, so "JPG" is unknown: it produces one save report and no file.
    const auto result = Job{"JPG", "16x16"}.Run(source, feedback);
    EXPECT_FALSE(result.written);
    ASSERT_EQ(feedback.errors.size(), 1);
    EXPECT_TRUE(feedback.errors[0].contains("错误号:  5"));
    EXPECT_FALSE(QFileInfo::exists(result.outputPath));
}

TEST(CreateWallpaper, ReplacesAnEarlierWallpaper) {
    const QString source = WritePicture(Solid(50, 50, {1, 2, 3}), "again.png");
    QDir().mkpath(InHome("out"));
    // A file of other bytes already has the output name. The run must replace it, and the 16-pixel
    // width read back shows the new picture is there.
    WriteBytes("old", "out/again_16x16.png");
    ASSERT_TRUE(Job({"png", "16x16"}).Run(source).written);
    EXPECT_EQ(ReadRgb(InHome("out/again_16x16.png")).width(), 16);
}

TEST(CreateWallpaper, NameWithoutDotIsUsedWhole) {
    const QString source = WritePicture(Solid(50, 50, {1, 2, 3}), "photo.png");
    // With the extension gone, the whole name is the base, and the picture is still decoded from
    // its content.
    QFile::rename(source, InHome("photo"));
    const auto result = Job{"jpg"}.Run(InHome("photo"));
    ASSERT_TRUE(result.written) << qPrintable(result.error);
    EXPECT_EQ(result.outputPath, InHome("out/photo_240x320.jpg"));
}

TEST(CreateWallpaper, NothingIsWrittenForWhatCannotBeDecoded) {
    RecordingFeedback feedback;
    // Five text bytes named .jpg fail to decode. The result carries an error, but nothing is
    // written to the out folder.
    const auto result = Job{}.Run(WriteBytes("hello", "letter.jpg"), feedback);
    EXPECT_FALSE(result.written);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_TRUE(feedback.errors.isEmpty()) << "a decode error is no save error";
    EXPECT_TRUE(QDir(InHome("out")).isEmpty());
}

TEST(CreateWallpaper, BadSizeTextWritesNothing) {
    const QString source = WritePicture(Solid(50, 50, {1, 2, 3}), "s.png");
    for (const char* size : {"240", "240x", "ax320", "0x0"}) {
        const auto result = Job{"png", size}.Run(source);
        EXPECT_FALSE(result.written) << size;
        EXPECT_TRUE(result.error.contains("size")) << qPrintable(result.error);
    }
    EXPECT_TRUE(QDir(InHome("out")).isEmpty());
}

TEST(CreateWallpaper, AMissingOutputFolderIsMade) {
    // A fresh account may have no pictures folder yet.
    const QString source = WritePicture(Solid(50, 50, {1, 2, 3}), "m.png");
    RecordingFeedback feedback;
    for (const char* format : {"png", "jpg"}) {  // the general path and the direct one
        // Each format gets its own three missing folder levels, so each run must make the whole
        // chain rather than find it left by the other run.
        const QString folder = InHome(QString("fresh/%1/Pictures").arg(format));
        const auto result = CreateWallpaper({source, format, "16x16", "90", folder}, feedback,
                                            &imaging::QtImageIo());
        EXPECT_TRUE(result.written) << qPrintable(result.error);
        EXPECT_TRUE(QFileInfo(result.outputPath).isFile()) << qPrintable(result.outputPath);
    }
    EXPECT_TRUE(feedback.errors.isEmpty());
}

TEST(CreateWallpaper, AnOutputFolderThatCannotBeMadeIsReported) {
    const QString source = WritePicture(Solid(50, 50, {1, 2, 3}), "m.png");
    // A plain file named taken stops the folder taken/Pictures from being made. The error names
    // that folder and one save report is shown.
    WriteBytes("a file, not a folder", "taken");
    RecordingFeedback feedback;
    const auto result = CreateWallpaper({source, "png", "16x16", "90", InHome("taken/Pictures")},
                                        feedback, &imaging::QtImageIo());
    EXPECT_FALSE(result.written);
    EXPECT_TRUE(result.error.contains(InHome("taken/Pictures"))) << qPrintable(result.error);
    ASSERT_EQ(feedback.errors.size(), 1);
    EXPECT_TRUE(feedback.errors[0].contains("错误号:  76")) << qPrintable(feedback.errors[0]);
}

TEST(CreateWallpaper, TextsThatWouldPutAFolderIntoTheNameWriteNothing) {
    const QString source = WritePicture(Solid(50, 50, {1, 2, 3}), "s.jpg");
    // With this folder present, out/s_240x320x/../../escaped.jpg would resolve to the home folder
    // itself, so only the name check keeps the file from landing there.
    QDir().mkpath(InHome("out/s_240x320x"));  // so that the path would resolve
    struct Case {
        const char* format;
        QString size;
        const char* why;
    };
    const Case cases[] = {
        {"jpg", "240x320x/../../escaped", "a separator in the size text"},
        {"png", "240x320x/../../escaped", "the same on the general path"},
        {"jpg/../../escaped", "240x320", "a separator in the format text"},
        {"jpg", QString("240x320x") + QChar(0) + "z", "a NUL cuts the name short"},
    };
    for (const Case& c : cases) {
        RecordingFeedback feedback;
        const auto result = Job{c.format, c.size}.Run(source, feedback);
        EXPECT_FALSE(result.written) << c.why;
        EXPECT_TRUE(result.error.contains("file name"))
            << c.why << ": " << qPrintable(result.error);
        EXPECT_TRUE(feedback.errors.isEmpty()) << c.why << ": no save report, no picture read";
    }
    EXPECT_FALSE(QFileInfo::exists(InHome("escaped.jpg")));
    EXPECT_FALSE(QFileInfo::exists(InHome("escaped.png")));
    // Afterwards out holds only the folder made above: no case wrote anything, inside the folder
    // or outside it.
    EXPECT_EQ(QDir(InHome("out")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList({"s_240x320x"}));
}

TEST(CreateWallpaper, AnOutputAboveThePixelLimitIsRefusedBeforeAnyWork) {
    const QString source = WritePicture(Solid(50, 50, {1, 2, 3}), "big.jpg");
    // 65500 × 65500 is about 4.29 billion pixels, and 30000 × 10001 = 300,030,000 is just over the
    // 300,000,000 limit. Both are refused on either path.
    for (const char* size : {"65500x65500", "30000x10001"}) {
        for (const char* format : {"jpg", "png"}) {
            const auto result = Job{format, size}.Run(source);
            EXPECT_FALSE(result.written) << size;
            EXPECT_TRUE(result.error.contains("300 megapixels")) << qPrintable(result.error);
        }
    }
    EXPECT_TRUE(QDir(InHome("out")).isEmpty());
}

TEST(CreateWallpaper, OnlyRegularFilesAreRead) {
    const QString fifo = InHome("pipe.jpg");  // nobody ever writes into it
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QDir().mkpath(InHome("folder.jpg"));
    // The sources are a pipe nobody writes to, the endless /dev/zero, and a folder with a
    // picture's name. Reading them would block, never end or fail, so each must be refused as "not
    // a file" first.
    for (const QString& source : {fifo, QString("/dev/zero"), InHome("folder.jpg")}) {
        for (const char* format : {"jpg", "png"}) {
            const auto result = Job{format, "16x16"}.Run(source);
            EXPECT_FALSE(result.written) << qPrintable(source);
            EXPECT_EQ(result.error, QString("not a file")) << qPrintable(source);
        }
    }
    EXPECT_TRUE(QDir(InHome("out")).isEmpty());
}

TEST(CreateWallpaper, EnlargingKeepsThePictureCentred) {
    // A picture symmetric left to right and top to bottom (a bright cross on
    // dark) must stay symmetric when enlarged: a grid off by half a pixel
    // would push it to one side.
    const VImage xy = VImage::xyz(9, 5);
    // xyz gives each pixel its x in band 0 and its y in band 1, so this marks column 4 and row 2,
    // the middle lines of a 9 × 5 picture.
    const VImage onCross = (xy[0] == 4) | (xy[1] == 2);
    const VImage cross =
        onCross.ifthenelse(Solid(9, 5, {230, 230, 230}), Solid(9, 5, {20, 20, 20}));
    const QString source = WritePicture(cross, "cross.png");
    // 27 × 15 is exactly three times 9 × 5, so the picture is enlarged with nothing cropped.
    const auto result = Job{"png", "27x15"}.Run(source);
    ASSERT_TRUE(result.written) << qPrintable(result.error);
    const VImage out = ReadRgb(result.outputPath);
    const VImage mirrored = out.fliphor().flipver();
    EXPECT_LE(MaxDifference(out, mirrored), 1);
    // And the middle of the wallpaper is the middle of the cross.
    EXPECT_GT(PixelAt(out, 13, 7)[0], 200);
}
