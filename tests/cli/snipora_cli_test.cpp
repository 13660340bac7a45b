// The command-line tool as scripts see it: its output lines and exit codes.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include "tests/support/fixtures.h"
#include "tests/support/fresh_home.h"

using namespace testing_support;

namespace {

struct CliRun {
    int exitCode = -1;
    QStringList out;
    QString err;
};

CliRun RunCli(const QStringList& arguments) {
    QProcess process;
    process.start(SNIPORA_CLI, arguments);
    process.waitForFinished(60000);
    CliRun run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out =
        QString::fromLocal8Bit(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

}  // namespace

TEST(SniporaCli, WritesEveryFileAndPrintsItsPath) {
    const QString a = WritePicture(ColumnCoded(100, 80), "a.png");
    const QString b = WritePicture(RowCoded(80, 100), "b.jpg");
    const CliRun run = RunCli({"--size", "30x40", "--format", "png", "--out", InHome("out"), a, b});
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
    EXPECT_EQ(QSet<QString>(run.out.begin(), run.out.end()),
              QSet<QString>({InHome("out/a_30x40.png"), InHome("out/b_30x40.png")}));
    EXPECT_EQ(ReadRgb(InHome("out/b_30x40.png")).height(), 40);
    EXPECT_TRUE(run.err.isEmpty()) << "no progress bar when stderr is not a terminal";
}

TEST(SniporaCli, ReadsFormatsThatNeedALibvipsModule) {
    // HEIF and JPEG XL come from modules the tool loads only when needed.
    const QString heic = WritePicture(ColumnCoded(64, 48), "a.heic");
    const QString jxl = WritePicture(ColumnCoded(64, 48), "b.jxl");
    const CliRun run = RunCli({"--size", "16x16", "--out", InHome("out"), heic, jxl});
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
    EXPECT_EQ(run.out.size(), 2);
    EXPECT_TRUE(run.err.isEmpty()) << "no libvips warnings on stderr: " << qPrintable(run.err);
}

TEST(SniporaCli, LoadsLibvipsAndQtGuiOnlyForPicturesThatNeedThem) {
    // The dynamic loader names every library it maps when LD_DEBUG=files.
    auto loaded = [](const QStringList& arguments) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LD_DEBUG", "files");
        process.setProcessEnvironment(env);
        process.start(SNIPORA_CLI, arguments);
        process.waitForFinished(60000);
        EXPECT_EQ(process.exitCode(), 0) << qPrintable(arguments.join(' '));
        const QString log = QString::fromLocal8Bit(process.readAllStandardError());
        return std::pair{log.contains("libvips.so"), log.contains("libQt6Gui.so")};
    };
    const QString jpeg = WritePicture(ColumnCoded(100, 80), "photo.jpg");
    const QString png = WritePicture(ColumnCoded(100, 80), "photo.png");
    QImage bitmap(100, 80, QImage::Format_RGB32);
    bitmap.fill(Qt::darkCyan);
    bitmap.save(InHome("photo.bmp"));
    struct Case {
        QStringList arguments;
        bool libvips, qtGui;
        const char* why;
    };
    const Case cases[] = {
        {{jpeg}, false, false, "JPEG to JPEG is made directly"},
        {{"--format", "png", jpeg}, true, false, "PNG is written by libvips"},
        {{png}, true, false, "PNG is read by libvips"},
        {{InHome("photo.bmp")}, true, true, "BMP is read by Qt"},
        {{"--format", "bmp", png}, true, true, "BMP is written by Qt"},
    };
    for (const Case& c : cases) {
        const auto [libvips, qtGui] = loaded(QStringList{"--out", InHome("out")} + c.arguments);
        EXPECT_EQ(libvips, c.libvips) << c.why;
        EXPECT_EQ(qtGui, c.qtGui) << c.why;
    }
}

TEST(SniporaCli, DefaultsWriteA240x320JpegIntoThePicturesFolder) {
    const QString a = WritePicture(ColumnCoded(100, 80), "a.png");
    ASSERT_FALSE(QFileInfo::exists(InHome("Pictures")));
    const CliRun run = RunCli({a});
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
    EXPECT_EQ(run.out, QStringList({InHome("Pictures/a_240x320.jpg")}));
    EXPECT_EQ(ReadRgb(InHome("Pictures/a_240x320.jpg")).width(), 240);
}

TEST(SniporaCli, TakesTheWindowsRememberedChoicesAndNeverWritesThem) {
    const QString a = WritePicture(ColumnCoded(100, 80), "a.png");
    const QString conf = InHome(".config/Marivane/Tavix Snipora.conf");
    const QByteArray settings = "[General]\nImageSize=30x40\nImageFormat=png\n";
    QDir().mkpath(InHome(".config/Marivane"));
    WriteBytes(settings, ".config/Marivane/Tavix Snipora.conf");
    const CliRun run = RunCli({"--out", InHome("out"), a});
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
    EXPECT_EQ(run.out, QStringList({InHome("out/a_30x40.png")}));
    QFile file(conf);
    file.open(QIODevice::ReadOnly);
    EXPECT_EQ(file.readAll(), settings);
}

TEST(SniporaCli, AFailedFileIsReportedAndTheOthersStillWritten) {
    const QString good = WritePicture(ColumnCoded(100, 80), "good.png");
    const QString bad = WriteBytes("not a picture", "bad.png");
    const CliRun run = RunCli({"--out", InHome("out"), "--jobs", "1", bad, good});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, QStringList({InHome("out/good_240x320.jpg")}));
    EXPECT_TRUE(run.err.startsWith("snipora-cli: " + bad + ": ")) << qPrintable(run.err);
    EXPECT_EQ(run.err.count('\n'), 1);
}

TEST(SniporaCli, UsageErrorsExitWithTwoAndWriteNothing) {
    const QString a = WritePicture(ColumnCoded(10, 10), "a.png");
    for (const QStringList& arguments :
         {QStringList{}, QStringList{"--format", "webp", a}, QStringList{"--quality", "500", a}}) {
        const CliRun run = RunCli(arguments);
        EXPECT_EQ(run.exitCode, 2) << qPrintable(arguments.join(' '));
        EXPECT_TRUE(run.err.startsWith("snipora-cli: "));
    }
    EXPECT_FALSE(QFileInfo::exists(InHome("Pictures")));
}

TEST(SniporaCli, HelpExitsWithZero) {
    const CliRun run = RunCli({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.join('\n').contains("--size"));
}
