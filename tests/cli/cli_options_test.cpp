/*
 * Checks the command-line parsing of the tool. ParseCliArguments takes the whole argument list and
 * a set of defaults, and returns a CliParse whose outcome is Run, Help or UsageError, together
 * with the chosen options or a message to print. RememberedDefaults builds those defaults from the
 * choices stored through modRegistry, and falls back to the built-in value for any stored choice
 * that the command line would refuse. UnspellableArguments picks out the raw arguments that are
 * not valid UTF-8.
 */
#include "cli/cli_options.h"

#include <gtest/gtest.h>

#include <QFile>

#include "services/modRegistry.h"

namespace {

// The program name is prepended because the parser reads the whole argv, first element included.
// The default jobs value of 2 differs from the 3 that the tests pass, so a given --jobs is seen to
// be taken.
CliParse Parse(QStringList arguments) {
    arguments.prepend("snipora-cli");
    CliOptions defaults;
    defaults.jobs = 2;
    return ParseCliArguments(arguments, defaults);
}

}  // namespace

TEST(CliOptions, DefaultsApplyToWhatIsNotGiven) {
    // Defaults unlike the built-in ones, so that each one is seen to be taken.
    CliOptions defaults;
    defaults.sizeText = "800x600";
    defaults.formatText = "png";
    defaults.quality = 85;
    defaults.outputFolder = "/remembered";
    defaults.jobs = 3;
    // Everything after -- counts as a file even when it starts with a dash, so -b.png is not read
    // as an option.
    const CliParse parse = ParseCliArguments({"snipora-cli", "a.jpg", "--", "-b.png"}, defaults);
    ASSERT_EQ(parse.outcome, CliParse::Outcome::Run) << qPrintable(parse.message);
    EXPECT_EQ(parse.options.sizeText, QString("800x600"));
    EXPECT_EQ(parse.options.formatText, QString("png"));
    EXPECT_EQ(parse.options.quality, 85);
    EXPECT_EQ(parse.options.jobs, 3);
    EXPECT_EQ(parse.options.outputFolder, QString("/remembered"));
    EXPECT_EQ(parse.options.files, QStringList({"a.jpg", "-b.png"})) << "-- ends the options";
}

TEST(CliOptions, GivenOptionsAreTaken) {
    const CliParse parse = Parse({"--size", "1080x2400", "--format=tiff", "--quality", "0", "--out",
                                  "/o", "--jobs", "3", "x"});
    ASSERT_EQ(parse.outcome, CliParse::Outcome::Run) << qPrintable(parse.message);
    EXPECT_EQ(parse.options.sizeText, QString("1080x2400"));
    EXPECT_EQ(parse.options.formatText, QString("tiff"));
    EXPECT_EQ(parse.options.quality, 0);
    EXPECT_EQ(parse.options.outputFolder, QString("/o"));
    EXPECT_EQ(parse.options.jobs, 3);
}

TEST(CliOptions, WrongCommandLinesAreUsageErrors) {
    // Each entry must be refused. In order they are: no file at all, a size that is not WxH, a
    // zero side, an upper-case format, an unknown format, a quality above 100, a quality that is
    // not a number, zero jobs, an unknown option, a size over the pixel limit, and a size with a
    // path after it.
    const QStringList wrong[] = {
        {},
        {"--size", "240", "a"},
        {"--size", "0x10", "a"},
        {"--format", "JPG", "a"},
        {"--format", "webp", "a"},
        {"--quality", "101", "a"},
        {"--quality", "high", "a"},
        {"--jobs", "0", "a"},
        {"--colour", "a"},
        {"--size", "65500x65500", "a"},             // above the pixel limit
        {"--size", "240x320x/../../escaped", "a"},  // a path in the name
    };
    for (const QStringList& arguments : wrong) {
        const CliParse parse = Parse(arguments);
        EXPECT_EQ(parse.outcome, CliParse::Outcome::UsageError) << qPrintable(arguments.join(' '));
        // A usage error always carries a message to print.
        EXPECT_FALSE(parse.message.isEmpty());
    }
}

TEST(CliOptions, HelpExplainsEveryOption) {
    const CliParse parse = Parse({"--help"});
    ASSERT_EQ(parse.outcome, CliParse::Outcome::Help);
    // Besides every option, the help text must also describe the exit status.
    for (const char* option : {"--size", "--format", "--quality", "--out", "--jobs", "Exit status"})
        EXPECT_TRUE(parse.message.contains(option)) << option;
}

TEST(CliOptions, DefaultsComeFromTheRememberedChoices) {
    using namespace modRegistry;
    // With nothing stored, the built-in values are 240x320, jpg and quality 100. Jobs is not
    // stored and comes from the argument.
    const CliOptions clean = RememberedDefaults(3);
    EXPECT_EQ(clean.sizeText, QString("240x320"));
    EXPECT_EQ(clean.formatText, QString("jpg"));
    EXPECT_EQ(clean.quality, 100);
    EXPECT_EQ(clean.jobs, 3);

    // The choices are written as strings under the user root, the way they are stored for the
    // window.
    std::int32_t root = HKEY_CURRENT_USER;
    RegWriteString(root, RegSettingBase(), "ImageSize", "800x600");
    RegWriteString(root, RegSettingBase(), "ImageFormat", "png");
    RegWriteString(root, RegSettingBase(), "ImageQuality", "85");
    const CliOptions remembered = RememberedDefaults(1);
    EXPECT_EQ(remembered.sizeText, QString("800x600"));
    EXPECT_EQ(remembered.formatText, QString("png"));
    EXPECT_EQ(remembered.quality, 85);

    // What would make a wrong command line falls back to the built-in value.
    RegWriteString(root, RegSettingBase(), "ImageSize", "big");
    RegWriteString(root, RegSettingBase(), "ImageFormat", "JPG");
    // An empty stored quality is as unusable as one that is not a number.
    RegWriteString(root, RegSettingBase(), "ImageQuality", "");
    const CliOptions unusable = RememberedDefaults(1);
    EXPECT_EQ(unusable.sizeText, QString("240x320"));
    EXPECT_EQ(unusable.formatText, QString("jpg"));
    EXPECT_EQ(unusable.quality, 100);
}

TEST(CliOptions, ArgumentsThatAreNoUtf8AreFound) {
    const QByteArray good = "photo.jpg";
    // Multibyte UTF-8 is accepted. Only the 0xFF byte, which never occurs in valid UTF-8, makes an
    // argument unspellable.
    const QByteArray chinese = "\xE5\xA3\x81\xE7\xBA\xB8.jpg";  // valid UTF-8
    const QByteArray bad = "bad\xFFname.jpg";
    const QSet<QString> found = UnspellableArguments({good, chinese, bad});
    // The result holds names as Qt decodes them from the file system, so the expected value is
    // decoded the same way.
    EXPECT_EQ(found, QSet<QString>({QFile::decodeName(bad)}));
}
