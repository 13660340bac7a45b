// snipora-cli: the wallpaper job without a window, for scripts and batches.

#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <cstdio>

#include "cli/batch.h"
#include "cli/cli_options.h"
#include "cli/libvips_engine.h"
#include "cli/printable_text.h"
#include "cli/progress_bar.h"
#include "imaging/format_sniff.h"
#include "imaging/lanczos_resampler.h"
#include "job/make_wallpaper.h"
#include "job/path_functions.h"
#include "job/source_file.h"

namespace {

constexpr int kUsageError = 2;
const char* const kCsidlMyPictures = "39";

void PrintLine(FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("snipora-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2.0"));

    const CliOptions defaults = RememberedDefaults(QThread::idealThreadCount());
    const CliParse parse = ParseCliArguments(QCoreApplication::arguments(), defaults);
    if (parse.outcome == CliParse::Outcome::Help) {
        std::fputs(parse.message.toLocal8Bit().constData(), stdout);
        if (!parse.message.endsWith('\n'))
            std::fputc('\n', stdout);
        return 0;
    }
    if (parse.outcome == CliParse::Outcome::UsageError) {
        PrintLine(stderr, "snipora-cli: " + parse.message);
        PrintLine(stderr, QStringLiteral("Try 'snipora-cli --help'."));
        return kUsageError;
    }
    const CliOptions& options = parse.options;

    QString folder = options.outputFolder;
    if (folder.isEmpty())
        folder = GetProgarmPath(nullptr, kCsidlMyPictures);
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        PrintLine(stderr, "snipora-cli: cannot create the output folder \"" +
                              EscapedControls(folder) + "\"");
        return 1;
    }

    WallpaperRequest request;
    request.formatText = options.formatText;
    request.sizeText = options.sizeText;
    request.qualityText = QString::number(options.quality);
    request.outputFolder = folder;

    // Refusals decided before any work: names Qt cannot spell, what is no
    // regular file (so that nothing blocks on a FIFO), and later files
    // making a name an earlier one makes.
    QList<QByteArray> rawArguments;
    for (int i = 1; i < argc; ++i)
        rawArguments << QByteArray(argv[i]);
    const QSet<QString> unspellable = UnspellableArguments(rawArguments);
    QStringList refusals;
    for (const QString& file : options.files)
        refusals << (unspellable.contains(file) ? kNotUtf8Name : SourceFileProblem(file));
    refusals = RefuseRepeatedOutputs(options.files, request, refusals);

    const int total = int(options.files.size());
    const bool showProgress = total > 1 && isatty(fileno(stderr));
    int done = 0;
    BatchReport report;
    report.finished = [&](const QString& file, const WallpaperResult& result) {
        ++done;
        if (showProgress)
            std::fputs("\r\033[K", stderr);
        if (result.written)
            PrintLine(stdout, PrintableName(result.outputPath));
        else
            PrintLine(stderr,
                      "snipora-cli: " + PrintableName(file) + ": " + EscapedControls(result.error));
        if (showProgress) {
            std::fputs(ProgressLine(done, total).toLocal8Bit().constData(), stderr);
            if (done == total)
                std::fputc('\n', stderr);
            std::fflush(stderr);
        }
    };
    // The general path runs in a module loaded on first need: the one without
    // Qt Gui unless BMP or ICO is involved, libvips with no format modules
    // unless an input needs them, and the cores shared out (libvips' threads
    // and the direct path's resampling alike): one file at a time gets them
    // all, a full batch one thread per picture. Only the head
    // of regular files is read (ReadFileHead never blocks).
    const QString here = QCoreApplication::applicationDirPath();
    // Installed, the engines and libvips' module folders live in
    // <prefix>/lib/snipora; in the build tree the engines sit beside the
    // program and the module folders one level up.
    const QString installed = here + "/../lib/snipora";
    const bool isInstalled = QFile::exists(installed + "/" + SNIPORA_VIPS_ENGINE_FILE);
    const QString engines = isInstalled ? installed : here;
    const QString vipsHomes = isInstalled ? installed : here + "/..";
    QList<QByteArray> heads;  // each input's first bytes, read once
    for (qsizetype i = 0; i < options.files.size(); ++i)
        heads << (refusals[i].isEmpty() ? ReadFileHead(options.files[i], 16) : QByteArray());
    auto anyInput = [&](auto test) {
        return std::any_of(heads.cbegin(), heads.cend(),
                           [&](const QByteArray& head) { return !head.isEmpty() && test(head); });
    };
    const bool modules = anyInput(imaging::NeedsFormatModule);
    const bool qtFormats = options.formatText == "bmp" || anyInput(imaging::IsQtImageFormat);
    const int workers = BatchWorkers(options.jobs, total);
    const int threadsPerPicture = std::max(1, QThread::idealThreadCount() / workers);
    imaging::SetResampleThreads(threadsPerPicture);
    LibvipsEngine libvips(
        engines + "/" + (qtFormats ? SNIPORA_ENGINE_FILE : SNIPORA_VIPS_ENGINE_FILE),
        vipsHomes + (modules ? "/vips-home" : "/vips-home-core"), threadsPerPicture);
    const WallpaperMaker make = [&libvips](const WallpaperRequest& one,
                                           imaging::SaveFeedback& feedback) {
        return MakeWallpaper(one, libvips, feedback);
    };
    const int failed = RunBatch(options.files, refusals, request, options.jobs, make, report);
    return failed == 0 ? 0 : 1;
}
