/*
 * Builds the settings snipora-cli runs with. RememberedDefaults reads the size, format and quality
 * stored under RegSettingBase() and keeps each one only when it passes the same check the command
 * line gets. main hands those defaults to ParseCliArguments, which shows them in the help text and
 * uses them for every option not given. UnspellableArguments works separately on the raw argv
 * bytes, so that names which do not survive decoding can be refused later.
 */
#include "cli/cli_options.h"

#include <QCommandLineParser>
#include <QFile>

#include "job/job_texts.h"
#include "services/modRegistry.h"

namespace {

// The opening description of the help text, shown by --help above the option list; nothing in this
// file acts on it.
const char* const kDescription =
    "Turns pictures into phone wallpapers: each FILE is scaled to cover the size,\n"
    "the overflow is cut evenly from both sides, and NAME_WxH.FORMAT is written\n"
    "into the output folder, replacing a file of that name. When several FILEs\n"
    "make the same name, the first makes it and the later ones fail.\n"
    "\n"
    "Prints the path of each written file on stdout and one line per failed file\n"
    "on stderr, in the order of the FILEs; a name holding control characters is\n"
    "printed in double quotes with escapes. Exit status: 0 when every file was\n"
    "written, 1 when any failed, 2 when the command line is wrong.\n"
    "\n"
    "Put -- before FILEs whose names start with a dash: snipora-cli -- -photo.jpg";

}  // namespace

CliOptions RememberedDefaults(int cores) {
    using namespace modRegistry;
    // Starts from the built-in values, with jobs set to the core count passed in.
    CliOptions defaults;
    defaults.jobs = cores;
    const QString base = RegSettingBase();
    // Each setting is read with the current value as the fallback and kept only when it passes the
    // check ParseCliArguments applies, so a bad remembered value never turns into a usage error.
    const QString size = RegReadString(HKEY_CURRENT_USER, base, "ImageSize", defaults.sizeText);
    if (SizeTextProblem(size).isEmpty())
        defaults.sizeText = size;
    const QString format =
        RegReadString(HKEY_CURRENT_USER, base, "ImageFormat", defaults.formatText);
    if (kCliFormats.contains(format))
        defaults.formatText = format;
    const auto quality = ParseQualityText(
        RegReadString(HKEY_CURRENT_USER, base, "ImageQuality", QString::number(defaults.quality)));
    // Kept only when ParseQualityText yields a value no higher than 100.
    if (quality && *quality <= 100)
        defaults.quality = *quality;
    return defaults;
}

QSet<QString> UnspellableArguments(const QList<QByteArray>& rawArguments) {
    QSet<QString> unspellable;
    // A name is unspellable when decoding and then encoding again does not give back the same
    // bytes; the decoded form is stored because that is the form options.files holds.
    for (const QByteArray& raw : rawArguments)
        if (QFile::encodeName(QFile::decodeName(raw)) != raw)
            unspellable.insert(QFile::decodeName(raw));
    return unspellable;
}

CliParse ParseCliArguments(const QStringList& arguments, const CliOptions& defaults) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(kDescription));
    // Help is an ordinary option here, so it is handled by hand after parsing.
    const QCommandLineOption help({"h", "help"}, "Show this help.");
    // Every option's default is the matching value from defaults, so parser.value() returns it
    // when the option is absent and the help text names it.
    const QCommandLineOption size("size", "Wallpaper size (default " + defaults.sizeText + ").",
                                  "WxH", defaults.sizeText);
    const QCommandLineOption format(
        "format",
        "Output format: " + kCliFormats.join('|') + " (default " + defaults.formatText + ").",
        "FORMAT", defaults.formatText);
    const QCommandLineOption quality(
        "quality", QStringLiteral("JPEG quality 0-100 (default %1).").arg(defaults.quality), "N",
        QString::number(defaults.quality));
    const QCommandLineOption out(
        "out", "Output folder, created when missing (default: your pictures folder).", "DIR",
        defaults.outputFolder);
    const QCommandLineOption jobs(
        "jobs",
        QStringLiteral("Pictures made at once (default %1, the number of cores).")
            .arg(defaults.jobs),
        "N", QString::number(defaults.jobs));
    parser.addOptions({help, size, format, quality, out, jobs});
    parser.addPositionalArgument("FILE", "Pictures to turn into wallpapers.", "FILE...");

    CliParse result;
    // An unknown option or a missing value leaves the outcome at its UsageError default, with Qt's
    // error text as the message.
    if (!parser.parse(arguments)) {
        result.message = parser.errorText();
        return result;
    }
    // Help wins over any invalid value, but not over a parse error, which has already returned
    // above.
    if (parser.isSet(help)) {
        result.outcome = CliParse::Outcome::Help;
        result.message = parser.helpText();
        return result;
    }

    CliOptions& options = result.options;
    options.sizeText = parser.value(size);
    options.formatText = parser.value(format);
    options.outputFolder = parser.value(out);
    options.files = parser.positionalArguments();
    bool qualityOk = false;
    // toInt reports failure through the flag, so text such as "abc" or "5x" is caught below
    // instead of being read as 0.
    options.quality = parser.value(quality).toInt(&qualityOk);
    bool jobsOk = false;
    options.jobs = parser.value(jobs).toInt(&jobsOk);

    // Only the first problem is reported, in this order: size, format, quality, jobs, files. For
    // example, --quality 101 gives a message quoting "101". The options stay filled even when the
    // outcome is an error.
    if (const QString problem = SizeTextProblem(options.sizeText); !problem.isEmpty())
        result.message = "--size: " + problem;
    else if (!kCliFormats.contains(options.formatText))
        result.message = "--format must be one of " + kCliFormats.join(", ") + ", not \"" +
                         options.formatText + "\"";
    else if (!qualityOk || options.quality < 0 || options.quality > 100)
        result.message =
            "--quality must be a whole number from 0 to 100, not \"" + parser.value(quality) + "\"";
    else if (!jobsOk || options.jobs < 1 || options.jobs > 256)
        result.message =
            "--jobs must be a whole number from 1 to 256, not \"" + parser.value(jobs) + "\"";
    else if (options.files.isEmpty())
        result.message = QStringLiteral("no FILE given");
    else
        result.outcome = CliParse::Outcome::Run;
    return result;
}
