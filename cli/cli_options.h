#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// What snipora-cli was asked to do.
struct CliOptions {
    QString sizeText = QStringLiteral("240x320");
    QString formatText = QStringLiteral("jpg");
    int quality = 100;
    QString outputFolder;  // empty: the user's pictures folder
    int jobs = 1;
    QStringList files;
};

struct CliParse {
    enum class Outcome { Run, Help, UsageError };
    Outcome outcome = Outcome::UsageError;
    CliOptions options;
    QString message;  // the help text, or what is wrong with the command line
};

inline const QStringList kCliFormats = {"bmp", "jpg", "png", "gif", "tiff"};

// The defaults the window remembered (size, format and quality in the user's
// settings), where they make a valid command line; the built-in ones
// otherwise. Never writes the settings.
[[nodiscard]] CliOptions RememberedDefaults(int cores);

// Reads the command line (arguments[0] is the program). `defaults` supplies
// every option not given.
[[nodiscard]] CliParse ParseCliArguments(const QStringList& arguments, const CliOptions& defaults);

// The arguments (as the program sees them, decoded) whose bytes are no file
// name Qt can spell: not valid UTF-8, so that the decoded text names another
// file or none. Such a FILE is refused with kNotUtf8Name.
[[nodiscard]] QSet<QString> UnspellableArguments(const QList<QByteArray>& rawArguments);

inline const QString kNotUtf8Name = QStringLiteral("the file name is not valid UTF-8");
