// The command-line tool as scripts see it: its output lines and exit codes.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include "tests/support/fixtures.h"
#include "tests/support/fresh_home.h"

using namespace testing_support;
using vips::VImage;

// Readable failure messages for QString and QStringList.
void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// One run of the tool: its exit code (-1 for a crash or a kill), its standard output split into
// non-empty lines, and its standard error as one text.
struct CliRun {
    int exitCode = -1;
    QStringList out;
    QString err;
};

// Runs the tool; a run that has not ended after `seconds` is killed and
// counts as exit code -1, like one that crashed.
CliRun RunProgram(const QString& program, const QStringList& arguments, int seconds = 60) {
    QProcess process;
    process.setWorkingDirectory(TestHome());
    process.start(program, arguments);
    // waitForFinished returns false on a timeout. The kill and the second wait make sure the
    // process has ended before its output is read.
    if (!process.waitForFinished(seconds * 1000)) {
        process.kill();
        process.waitForFinished();
    }
    CliRun run;
    // After a crash or a kill the exit status is CrashExit and the exit code means nothing, so it
    // is mapped to -1.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // Empty lines are dropped, so a run that prints nothing gives an empty list.
    run.out =
        QString::fromLocal8Bit(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

CliRun RunCli(const QStringList& arguments, int seconds = 60) {
    return RunProgram(SNIPORA_CLI, arguments, seconds);
}

}  // namespace

// Each input gets one output. Its name is the input's base name with the size appended, and it
// goes into the --out folder.
TEST(SniporaCli, WritesEveryFileAndPrintsItsPath) {
    const QString a = WritePicture(ColumnCoded(100, 80), "a.png");
    const QString b = WritePicture(RowCoded(80, 100), "b.jpg");
    const CliRun run = RunCli({"--size", "30x40", "--format", "png", "--out", InHome("out"), a, b});
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
    // Compared as sets, so this test does not depend on the order of the lines.
    EXPECT_EQ(QSet<QString>(run.out.begin(), run.out.end()),
              QSet<QString>({InHome("out/a_30x40.png"), InHome("out/b_30x40.png")}));
    // The 80x100 input still comes out 40 high, so the size asked for is taken.
    EXPECT_EQ(ReadRgb(InHome("out/b_30x40.png")).height(), 40);
    // QProcess reads standard error through a pipe, which is not a terminal.
    EXPECT_TRUE(run.err.isEmpty()) << "no progress bar when stderr is not a terminal";
}

TEST(SniporaCli, ReadsFormatsThatNeedALibvipsModule) {
    // HEIF and JPEG XL come from modules the tool loads only when needed.
    const QString heic = WritePicture(ColumnCoded(64, 48), "a.heic");
    const QString jxl = WritePicture(ColumnCoded(64, 48), "b.jxl");
    // No --format is given, so each input is written as the default JPEG.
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
        // The loader's log goes to standard error, mixed with the tool's own messages, and the
        // lambda searches it for the two library file names.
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
    const QString gif = WritePicture(ColumnCoded(100, 80), "photo.gif");
    const QString tiff = WritePicture(ColumnCoded(100, 80), "photo.tif");
    QImage bitmap(100, 80, QImage::Format_RGB32);
    bitmap.fill(Qt::darkCyan);
    // The BMP input is saved through QImage, not through WritePicture.
    bitmap.save(InHome("photo.bmp"));
    struct Case {
        QStringList arguments;
        bool libvips, qtGui;
        const char* why;
    };
    const Case cases[] = {
        {{jpeg}, false, false, "JPEG to JPEG is made directly"},
        {{"--format", "png", jpeg}, true, false, "PNG is written by libvips"},
        {{png}, false, false, "PNG to JPEG is made directly"},
        {{gif}, false, false, "GIF to JPEG is made directly"},
        {{tiff}, true, false, "TIFF is read by libvips"},
        {{InHome("photo.bmp")}, true, true, "BMP is read by Qt"},
        {{"--format", "bmp", png}, true, true, "BMP is written by Qt"},
    };
    for (const Case& c : cases) {
        // Every case writes into the same out folder. Only which libraries were mapped is checked,
        // not the files written.
        const auto [libvips, qtGui] = loaded(QStringList{"--out", InHome("out")} + c.arguments);
        EXPECT_EQ(libvips, c.libvips) << c.why;
        EXPECT_EQ(qtGui, c.qtGui) << c.why;
    }
}

TEST(SniporaCli, DefaultsWriteA240x320JpegIntoThePicturesFolder) {
    const QString a = WritePicture(ColumnCoded(100, 80), "a.png");
    // The test home starts without a Pictures folder, so the tool itself must create the default
    // output folder.
    ASSERT_FALSE(QFileInfo::exists(InHome("Pictures")));
    const CliRun run = RunCli({a});
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
    // The default size 240x320 and the default JPEG format give the suffix _240x320.jpg.
    EXPECT_EQ(run.out, QStringList({InHome("Pictures/a_240x320.jpg")}));
    EXPECT_EQ(ReadRgb(InHome("Pictures/a_240x320.jpg")).width(), 240);
}

TEST(SniporaCli, TakesTheWindowsRememberedChoicesAndNeverWritesThem) {
    const QString a = WritePicture(ColumnCoded(100, 80), "a.png");
    // The tool reads this settings file of the window. Its bytes are compared after the run to
    // show it was not written.
    const QString conf = InHome(".config/Marivane/Tavix Snipora.conf");
    const QByteArray settings = "[General]\nImageSize=30x40\nImageFormat=png\n";
    QDir().mkpath(InHome(".config/Marivane"));
    WriteBytes(settings, ".config/Marivane/Tavix Snipora.conf");
    const CliRun run = RunCli({"--out", InHome("out"), a});
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
    // The stored 30x40 and png replace the built-in defaults.
    EXPECT_EQ(run.out, QStringList({InHome("out/a_30x40.png")}));
    QFile file(conf);
    file.open(QIODevice::ReadOnly);
    // Compared byte for byte, so any rewrite that changes the text fails the test.
    EXPECT_EQ(file.readAll(), settings);
}

TEST(SniporaCli, AFailedFileIsReportedAndTheOthersStillWritten) {
    const QString good = WritePicture(ColumnCoded(100, 80), "good.png");
    const QString bad = WriteBytes("not a picture", "bad.png");
    const CliRun run = RunCli({"--out", InHome("out"), "--jobs", "1", bad, good});
    // Exit code 1 marks a batch in which some files failed, unlike 2 for a usage error.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, QStringList({InHome("out/good_240x320.jpg")}));
    // Each failure is one line: the program name, the input path, then the reason.
    EXPECT_TRUE(run.err.startsWith("snipora-cli: " + bad + ": ")) << qPrintable(run.err);
    // Exactly one error line for the one bad file.
    EXPECT_EQ(run.err.count('\n'), 1);
}

TEST(SniporaCli, CutShortFilesAmongGoodOnesMakeNoWallpaperAndTheGoodOnesAreMade) {
    // A BMP (Qt's reader fills missing rows with black) and a JPEG on the
    // direct path, each cut short, between whole pictures of both paths.
    const QString goodPng = WritePicture(ColumnCoded(100, 80), "one.png");
    const QString cutBmp = CutShort(WritePicture(ColumnCoded(100, 80), "two.bmp"), 60);
    const QString goodJpg = WritePicture(RowCoded(80, 100), "three.jpg");
    const QString cutJpg = CutShort(WritePicture(RowCoded(300, 200), "four.jpg"), 60);
    const CliRun run = RunCli({"--out", InHome("out"), "--size", "40x30", "--jobs", "2", goodPng,
                               cutBmp, goodJpg, cutJpg});
    EXPECT_EQ(run.exitCode, 1);
    // Only the whole pictures are listed, in input order, even with two jobs.
    EXPECT_EQ(run.out, QStringList({InHome("out/one_40x30.jpg"), InHome("out/three_40x30.jpg")}));
    // The folder is checked as well, so a cut-short input must leave no output file behind.
    EXPECT_EQ(QDir(InHome("out")).entryList(QDir::Files),
              QStringList({"one_40x30.jpg", "three_40x30.jpg"}));
    EXPECT_TRUE(run.err.contains(cutBmp + ": ")) << qPrintable(run.err);
    EXPECT_TRUE(run.err.contains(cutJpg + ": ")) << qPrintable(run.err);
}

TEST(SniporaCli, UsageErrorsExitWithTwoAndWriteNothing) {
    const QString a = WritePicture(ColumnCoded(10, 10), "a.png");
    for (const QStringList& arguments :
         {QStringList{}, QStringList{"--format", "webp", a}, QStringList{"--quality", "500", a}}) {
        // Each of these command lines must be refused before any file is read.
        const CliRun run = RunCli(arguments);
        EXPECT_EQ(run.exitCode, 2) << qPrintable(arguments.join(' '));
        EXPECT_TRUE(run.err.startsWith("snipora-cli: "));
    }
    // The default output folder was never created, so none of these runs wrote anything.
    EXPECT_FALSE(QFileInfo::exists(InHome("Pictures")));
}

TEST(SniporaCli, HelpExitsWithZeroAndTellsHowToNameADashedFile) {
    const CliRun run = RunCli({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.join('\n').contains("--size"));
    // The spaces around -- make it match the option as a word, not the dashes inside --size.
    EXPECT_TRUE(run.out.join('\n').contains(" -- ")) << "the end of the options";
    WritePicture(ColumnCoded(40, 30), "-dash.png");
    // After --, -dash.png is taken as a file, and the output keeps the dash in its name.
    const CliRun dashed = RunCli({"--size", "30x40", "--out", InHome("out"), "--", "-dash.png"});
    EXPECT_EQ(dashed.exitCode, 0) << qPrintable(dashed.err);
    EXPECT_EQ(dashed.out, QStringList({InHome("out/-dash_30x40.jpg")}));
}

// a.jpg and a.png both map to a_30x40.jpg, and red is also given twice. Of the three inputs that
// share that name, only the first one may make it.
TEST(SniporaCli, InputsThatMakeTheSameNameAreMadeOnceFromTheFirst) {
    const QString red = WritePicture(Solid(60, 80, {255, 0, 0}), "a.jpg");
    const QString blue = WritePicture(Solid(60, 80, {0, 0, 255}), "a.png");
    const QString green = WritePicture(Solid(60, 80, {0, 255, 0}), "b.png");
    const QString made = InHome("out/a_30x40.jpg");
    for (int round = 0; round < 3; ++round) {  // the outcome must not depend on timing
        QDir(InHome("out")).removeRecursively();
        const CliRun run = RunCli(
            {"--size", "30x40", "--jobs", "4", "--out", InHome("out"), red, blue, green, red});
        // The clashes are failures, so the run exits with 1 though two files are made.
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, QStringList({made, InHome("out/b_30x40.jpg")}));
        const QStringList errors = run.err.split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(errors.size(), 2) << qPrintable(run.err);
        // Errors follow input order, whatever finishes first with four jobs: blue, the second
        // input, and then the repeated red, the fourth.
        EXPECT_TRUE(errors[0].startsWith("snipora-cli: " + blue + ": ")) << qPrintable(errors[0]);
        EXPECT_TRUE(errors[1].startsWith("snipora-cli: " + red + ": ")) << qPrintable(errors[1]);
        for (const QString& error : errors)
            EXPECT_TRUE(error.contains("would replace " + made)) << qPrintable(error);
        // (15, 20) is the middle of the 30x40 output. A red channel above 200 shows the red
        // picture made it, not the blue one.
        EXPECT_GT(PixelAt(ReadRgb(made), 15, 20)[0], 200) << "made from the first input";
    }
}

TEST(SniporaCli, ResultLinesFollowTheOrderOfTheInputs) {
    // The first picture takes longest: the small ones finish before it.
    QStringList files = {WritePicture(ColumnCoded(3000, 2000), "big.png")};
    QStringList expected = {InHome("out/big_30x40.png")};
    for (int i = 0; i < 6; ++i) {
        files << WritePicture(ColumnCoded(40, 30), QString("small%1.png").arg(i));
        expected << InHome(QString("out/small%1_30x40.png").arg(i));
    }
    const CliRun run = RunCli(
        QStringList{"--size", "30x40", "--format", "png", "--jobs", "4", "--out", InHome("out")} +
        files);
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
    // Lines follow input order, so the big picture's line comes first even though it finishes
    // last.
    EXPECT_EQ(run.out, expected);
}

TEST(SniporaCli, NamesWithControlCharactersArePrintedQuotedOnOneLine) {
    const QString twoLines = WritePicture(ColumnCoded(40, 30), "two\nlines.png");
    const QString tabbed = WriteBytes("not a picture", "tab\there.png");
    const CliRun run = RunCli({"--size", "30x40", "--out", InHome("out"), twoLines, tabbed});
    EXPECT_EQ(run.exitCode, 1);
    // The output name holds a newline, so the whole line is quoted and the newline is printed as
    // \n.
    EXPECT_EQ(run.out, QStringList({"\"" + InHome("out/two\\nlines_30x40.jpg") + "\""}));
    // Error lines quote the input name the same way, with its tab escaped.
    EXPECT_TRUE(run.err.startsWith("snipora-cli: \"" + InHome("tab\\there.png") + "\": "))
        << qPrintable(run.err);
    EXPECT_EQ(run.err.count('\n'), 1) << qPrintable(run.err);
}

TEST(SniporaCli, AnOutputAboveThePixelLimitIsRefusedBeforeAnyWork) {
    const QString a = WritePicture(ColumnCoded(100, 80), "a.jpg");
    const CliRun run = RunCli({"--size", "65500x65500", "--out", InHome("out"), a});
    EXPECT_EQ(run.exitCode, 2) << qPrintable(run.err);
    // 65500 x 65500 is about 4290 megapixels, far above the 300 megapixel limit named in the
    // message.
    EXPECT_TRUE(run.err.contains("300 megapixels")) << qPrintable(run.err);
    EXPECT_FALSE(QFileInfo::exists(InHome("out/a_65500x65500.jpg")));
    // Remembered by the window, it is unusable like any wrong remembered size.
    QDir().mkpath(InHome(".config/Marivane"));
    WriteBytes("[General]\nImageSize=65500x65500\n", ".config/Marivane/Tavix Snipora.conf");
    const CliRun remembered = RunCli({"--out", InHome("out"), a});
    // A remembered size that is too large is replaced by 240x320 without an error, unlike the same
    // size on the command line.
    EXPECT_EQ(remembered.exitCode, 0) << qPrintable(remembered.err);
    EXPECT_EQ(remembered.out, QStringList({InHome("out/a_240x320.jpg")}));
}

TEST(SniporaCli, OnlyRegularFilesAreReadAndTheRestOfTheBatchGoesOn) {
    const QString jpeg = WritePicture(ColumnCoded(100, 80), "a.jpg");
    const QString png = WritePicture(ColumnCoded(100, 80), "b.png");
    const QString fifo = InHome("pipe.jpg");  // nobody ever writes into it
    // mkfifo returns 0 on success. Opening a pipe for reading blocks until a writer opens it, and
    // none ever will.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = InHome("folder.png");
    QDir().mkpath(folder);
    // A pipe, an endless device and a folder whose name ends in .png must each be reported as not
    // a file.
    const QStringList special = {fifo, "/dev/zero", folder};
    const CliRun run = RunCli(
        QStringList{"--size", "30x40", "--out", InHome("out"), jpeg} + special + QStringList{png},
        30);
    EXPECT_EQ(run.exitCode, 1) << qPrintable(run.err);
    EXPECT_EQ(run.out, QStringList({InHome("out/a_30x40.jpg"), InHome("out/b_30x40.jpg")}));
    for (const QString& file : special)
        EXPECT_TRUE(run.err.contains("snipora-cli: " + file + ": not a file\n"))
            << qPrintable(run.err);
}

TEST(SniporaCli, ASizeThatWouldLeaveTheOutputFolderIsRefused) {
    const QString a = WritePicture(ColumnCoded(100, 80), "a.jpg");
    const QString out = InHome("deep/er/out");
    QDir().mkpath(out);
    // The slashes and .. in this size text would end up in the output name, so it is refused as a
    // usage error.
    const CliRun run = RunCli({"--size", "240x320x/../../escaped", "--out", out, a});
    EXPECT_EQ(run.exitCode, 2) << qPrintable(run.err);
    EXPECT_TRUE(run.err.contains("--size")) << qPrintable(run.err);
    // Remembered by the window, it is unusable like any wrong remembered size.
    QDir().mkpath(InHome(".config/Marivane"));
    WriteBytes("[General]\nImageSize=240x320x/../../escaped\n",
               ".config/Marivane/Tavix Snipora.conf");
    const CliRun remembered = RunCli({"--out", out, a});
    EXPECT_EQ(remembered.exitCode, 0) << qPrintable(remembered.err);
    // The remembered value falls back to 240x320, so the file is made inside the given folder.
    EXPECT_EQ(remembered.out, QStringList({out + "/a_240x320.jpg"}));
    EXPECT_FALSE(QFileInfo::exists(InHome("deep/escaped.jpg")));
}

TEST(SniporaCli, SaveFailuresAreToldInEnglishWithTheErrorNumber) {
    // A folder where the wallpaper should go: no file can replace it.
    const QString jpeg = WritePicture(ColumnCoded(100, 80), "a.jpg");
    const QString png = WritePicture(ColumnCoded(100, 80), "b.png");
    // A folder already stands under each exact output name, so saving fails for both the JPEG
    // input and the PNG input.
    QDir().mkpath(InHome("out/a_30x40.jpg"));
    QDir().mkpath(InHome("out/b_30x40.jpg"));
    const CliRun run = RunCli({"--size", "30x40", "--out", InHome("out"), jpeg, png});
    EXPECT_EQ(run.exitCode, 1);
    const QStringList errors = run.err.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(errors.size(), 2) << qPrintable(run.err);
    for (const QString& error : errors) {  // the direct JPEG path and the general one
        // Each reason must carry the error number and the English text shown, for both inputs.
        EXPECT_TRUE(error.contains(": cannot save (error 75, file access error): "))
            << qPrintable(error);
        // The translated wording must not appear in the message.
        EXPECT_FALSE(error.contains(QStringLiteral("错误"))) << qPrintable(error);
    }
}

TEST(SniporaCli, ANameThatIsNotUtf8IsReportedAsSuch) {
    // Created through the system call: Qt cannot spell this name.
    const QByteArray bad = QFile::encodeName(TestHome()) + "/bad\xFFname.png";
    const int fd = ::open(bad.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "x", 1), 1);
    ::close(fd);
    const QString good = WritePicture(ColumnCoded(100, 80), "good.png");
    // The tool is started through a shell so that the name reaches it as raw bytes. printf '\377'
    // emits the 0xFF byte, and $0, $1 and $2 are the tool, the test home and the good file.
    const CliRun run = RunProgram(
        "/bin/sh",
        {"-c",
         "exec \"$0\" --size 30x40 --out \"$1/out\" \"$1/bad$(printf '\\377')name.png\" \"$2\"",
         SNIPORA_CLI, TestHome(), good});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, QStringList({InHome("out/good_30x40.jpg")}));
    // The bad name gets exactly this reason, and the good file is still made.
    EXPECT_TRUE(run.err.contains(": the file name is not valid UTF-8\n")) << qPrintable(run.err);
    EXPECT_EQ(run.err.count('\n'), 1) << qPrintable(run.err);
    ::unlink(bad.constData());  // the test's home is removed through Qt
}
