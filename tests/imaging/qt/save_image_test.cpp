/*
 * Checks SaveImage end to end. Each lower-case extension must write its format, identified by its
 * leading bytes and by reading the file back. JPEG quality and the TIFF depth and compression
 * options must take effect. An unknown extension, a missing folder or an out-of-range option must
 * fail with the message-box texts and error numbers 5 or 76. Replacing a file must leave only the
 * finished file, with the older one untouched when a write fails partway. RecordingFeedback logs
 * the calls SaveImage makes on its SaveFeedback, so the tests can check the order of wait, default
 * and error.
 */
#include "imaging/qt/modSavePic.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>

#include "imaging/vips/vips_runtime.h"
#include "tests/support/fixtures.h"
#include "tests/support/fresh_home.h"

using modSavePic::SaveImage;
using namespace testing_support;

namespace {

// Records what the user would have seen, in order.
class RecordingFeedback : public imaging::SaveFeedback {
  public:
    void BeginWait() override { events << "wait"; }
    // Recorded as "default" because ending the wait puts the pointer back to its default.
    void EndWait() override { events << "default"; }
    void ShowError(const QString& caption, const QString& text) override {
        events << "error";
        this->caption = caption;
        this->text = text;
    }
    QStringList events;
    QString caption;
    QString text;
};

toolkit::Picture Noise(int w, int h) {
    // Vips is set up before the first VImage call.
    imaging::EnsureVips();
    // Three noise bands, the first with sigma 60, are cast to 8 bits and copied into a QImage
    // pixel by pixel. Noise resists compression, so file size follows JPEG quality.
    const auto noise = vips::VImage::gaussnoise(w, h, vips::VImage::option()->set("sigma", 60))
                           .bandjoin(vips::VImage::gaussnoise(w, h))
                           .bandjoin(vips::VImage::gaussnoise(w, h))
                           .cast(VIPS_FORMAT_UCHAR);
    QImage image(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto p = const_cast<vips::VImage&>(noise).getpoint(x, y);
            image.setPixel(x, y, qRgb(int(p[0]), int(p[1]), int(p[2])));
        }
    return toolkit::Picture(image);
}

toolkit::Picture Flat(int w, int h, QRgb colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return toolkit::Picture(image);
}

QStringList FilesIn(const QString& folder) {
    // QDir::Files lists only files, so the check sees any file left beside the saved one.
    return QDir(folder).entryList(QDir::Files);
}

}  // namespace

TEST(SaveImage, EachExtensionWritesItsFormat) {
    struct Case {
        const char* extension;
        double tolerance;
    };
    const Case cases[] = {
        {".jpg", 4}, {".png", 0}, {".gif", 0}, {".tiff", 0}, {".bmp", 0},
    };
    const auto picture = Flat(32, 24, qRgb(200, 40, 90));
    for (const Case& c : cases) {
        RecordingFeedback feedback;
        const QString path = InHome(QString("out") + c.extension);
        // The last four arguments are quality 90, depth 24, compression 6, and the feedback.
        ASSERT_TRUE(SaveImage(picture, path, c.extension, 90, 24, 6, feedback)) << c.extension;
        EXPECT_EQ(feedback.events, QStringList({"wait", "default"}));
        const auto back = ReadRgb(path);
        EXPECT_EQ(back.width(), 32);
        EXPECT_LE(MaxDifference(back, Solid(32, 24, {200, 40, 90})), c.tolerance) << c.extension;
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QByteArray head = file.read(4);
        // The expected signatures are FF D8 for JPEG, 89 "PNG", "GIF8", "II*" for little-endian
        // TIFF, and "BM". A big-endian TIFF would fail this check.
        const bool right = (c.extension == QString(".jpg") && head.startsWith("\xFF\xD8")) ||
                           (c.extension == QString(".png") && head.startsWith("\x89PNG")) ||
                           (c.extension == QString(".gif") && head.startsWith("GIF8")) ||
                           (c.extension == QString(".tiff") && head.startsWith("II*")) ||
                           (c.extension == QString(".bmp") && head.startsWith("BM"));
        EXPECT_TRUE(right) << c.extension << " wrote " << head.toHex().constData();
    }
}

TEST(SaveImage, JpegQualityChangesTheFile) {
    const auto picture = Noise(64, 64);
    RecordingFeedback feedback;
    ASSERT_TRUE(SaveImage(picture, InHome("q50.jpg"), ".jpg", 50, 24, 6, feedback));
    ASSERT_TRUE(SaveImage(picture, InHome("q100.jpg"), ".jpg", 100, 24, 6, feedback));
    // Noise at quality 100 keeps far more detail than at 50.
    EXPECT_GT(QFileInfo(InHome("q100.jpg")).size(), 2 * QFileInfo(InHome("q50.jpg")).size());
}

TEST(SaveImage, TiffWithDepth24AndCompression6IsUncompressedRgb) {
    RecordingFeedback feedback;
    ASSERT_TRUE(
        SaveImage(Flat(40, 30, qRgb(1, 2, 3)), InHome("t.tiff"), ".tiff", 0, 24, 6, feedback));
    // Uncompressed: at least three bytes a pixel even for one flat colour.
    EXPECT_GE(QFileInfo(InHome("t.tiff")).size(), 40 * 30 * 3);
    const auto back = vips::VImage::new_from_file(qPrintable(InHome("t.tiff")));
    // Read back through vips: three 8-bit bands, so no alpha band was added.
    EXPECT_EQ(back.bands(), 3);
    EXPECT_EQ(back.format(), VIPS_FORMAT_UCHAR);
}

TEST(SaveImage, UnknownExtensionIsReportedWithTheMessageBoxTexts) {
    RecordingFeedback feedback;
    // Upper-case ".JPG" is not accepted as an extension here, so the save must fail.
    EXPECT_FALSE(SaveImage(Flat(4, 4, 0), InHome("x.JPG"), ".JPG", 90, 24, 6, feedback));
    // The pointer is back to default before the message shows.
    EXPECT_EQ(feedback.events, QStringList({"wait", "default", "error"}));
    EXPECT_EQ(feedback.caption, QString("错误"));
    EXPECT_TRUE(
        feedback.text.startsWith("在保存图片的过程中发生错误:\r\n\r\n错误号:  5\r\n错误描述:  "))
        << qPrintable(feedback.text);
    EXPECT_FALSE(QFileInfo::exists(InHome("x.JPG")));
}

TEST(SaveImage, MissingFolderIsReportedForEveryFormat) {
    for (const char* extension : {".jpg", ".png", ".gif", ".tiff", ".bmp"}) {
        RecordingFeedback feedback;
        // Several folders that do not exist, so the failure is reported as error 76 whatever the
        // format.
        const QString path = InHome("no/such/folder/x") + extension;
        EXPECT_FALSE(SaveImage(Flat(4, 4, 0), path, extension, 90, 24, 6, feedback));
        EXPECT_TRUE(feedback.text.contains("错误号:  76")) << qPrintable(feedback.text);
    }
}

TEST(SaveImage, OutOfRangeOptionsAreReportedNotIgnored) {
    struct Case {
        const char* extension;
        int quality, depth, compression;
    };
    const Case cases[] = {
        {".jpg", 101, 24, 6}, {".jpg", -1, 24, 6}, {".tiff", 90, 16, 6}, {".tiff", 90, 24, 3}};
    for (const Case& c : cases) {
        RecordingFeedback feedback;
        // The path has no extension, so the extension argument alone picks the format.
        EXPECT_FALSE(SaveImage(Flat(4, 4, 0), InHome("x"), c.extension, c.quality, c.depth,
                               c.compression, feedback));
        EXPECT_TRUE(feedback.text.contains("错误号:  5")) << qPrintable(feedback.text);
    }
}

TEST(SaveImage, ReplacesAnOlderFileOfTheSameName) {
    const QString path = WriteBytes("old contents", "wall.png");
    RecordingFeedback feedback;
    ASSERT_TRUE(SaveImage(Flat(8, 8, qRgb(9, 9, 9)), path, ".png", 0, 24, 6, feedback));
    EXPECT_EQ(ReadRgb(path).width(), 8);
    // The old file is replaced in place, and nothing else is left in the folder.
    EXPECT_EQ(FilesIn(TestHome()), QStringList({"wall.png"})) << "no temporary file is left";
}

TEST(SaveImage, AWriteThatFailsHalfwayKeepsTheOlderFileWhole) {
    const QString path = WriteBytes("old contents", "wall.bmp");
    // Files may grow to 1 kB only: the 30 kB bitmap fails in the middle.
    struct rlimit old {};
    // The current limits are saved so they can be restored right after the save.
    getrlimit(RLIMIT_FSIZE, &old);
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the test
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // 1024 bytes is far below the roughly 30,000 bytes of a 100 by 100 bitmap at three bytes a
    // pixel.
    small.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    RecordingFeedback feedback;
    const bool saved = SaveImage(Noise(100, 100), path, ".bmp", 0, 24, 6, feedback);
    // Restored before any assertion, so later writes in the test run are not cut short.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(feedback.events, QStringList({"wait", "default", "error"}));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The older contents are still whole after the failed save.
    EXPECT_EQ(file.readAll(), QByteArray("old contents"));
    EXPECT_EQ(FilesIn(TestHome()), QStringList({"wall.bmp"})) << "no partial file is left";
}

TEST(SaveImage, NullPictureIsReported) {
    RecordingFeedback feedback;
    // A default-constructed Picture is null, and saving it must fail with a message and write no
    // file.
    EXPECT_FALSE(SaveImage(toolkit::Picture(), InHome("x.png"), ".png", 0, 24, 6, feedback));
    EXPECT_FALSE(feedback.text.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(InHome("x.png")));
}
