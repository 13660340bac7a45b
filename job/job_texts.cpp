/*
 * Reads and vets the job's option texts and builds the output path from them. Numbers go through
 * WholeNumberOf, which parses with the C locale and rounds halves to even; ParseSizeText and
 * ParseQualityText bound the results, SizeTextProblem and NameTextProblem word the refusals, and
 * IsRightInside compares cleaned absolute paths so the output file stays directly in its folder.
 */
#include "job/job_texts.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>
#include <cmath>

#include "imaging/picture_limits.h"
#include "job/path_functions.h"
#include "toolkit/round_half_even.h"

std::optional<long long> WholeNumberOf(const QString& text) {
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    // The 9e15 cap keeps the value below the range where a double stops holding every whole number
    // exactly, before it is rounded; infinities and NaN are refused.
    if (!ok || !std::isfinite(value) || std::fabs(value) > 9e15)
        return std::nullopt;
    // Halves go to the even neighbour: "240.5" gives 240 and "241.5" gives 242.
    return toolkit::RoundHalfEvenToInt(value);
}

std::optional<OutputSize> ParseSizeText(const QString& sizeText) {
    // Splits on lowercase "x" only: "240X320" stays one piece and fails, while "240x320x5" keeps
    // 240 and 320.
    const QStringList pieces = sizeText.split(QLatin1Char('x'));
    if (pieces.size() < 2)
        return std::nullopt;
    const auto width = WholeNumberOf(pieces[0]);
    const auto height = WholeNumberOf(pieces[1]);
    if (!width || !height)
        return std::nullopt;
    if (*width < 1 || *height < 1 || *width > kMaxOutputSide || *height > kMaxOutputSide)
        return std::nullopt;
    return OutputSize{int(*width), int(*height)};
}

QString NameTextProblem(const QString& what, const QString& text) {
    for (const QChar separator : {QChar('/'), QDir::separator()})
        if (text.contains(separator))
            return QStringLiteral("the %1 \"%2\" would put \"%3\" into the file name")
                .arg(what, text, separator);
    if (text.contains(QChar(0)))
        return QStringLiteral("the %1 \"%2\" would put a NUL character into the file name")
            .arg(what, QString(text).replace(QChar(0), QStringLiteral("\\0")));
    return {};
}

QString SizeTextProblem(const QString& sizeText) {
    if (QString problem = NameTextProblem(QStringLiteral("size"), sizeText); !problem.isEmpty())
        return problem;
    const auto size = ParseSizeText(sizeText);
    if (!size)
        return QStringLiteral("the size \"%1\" is not WIDTHxHEIGHT with sides of 1 to %2 pixels")
            .arg(sizeText)
            .arg(kMaxOutputSide);
    // Both sides can be in range while their product is over the limit; qint64 is needed because a
    // product such as 65500 x 65500 does not fit in an int.
    if (!imaging::WithinPixelLimit(size->width, size->height))
        return QStringLiteral("the size %1x%2 is too large: %3 pixels (the limit is %4 megapixels)")
            .arg(size->width)
            .arg(size->height)
            .arg(qint64(size->width) * size->height)
            .arg(imaging::kMaxPixels / 1'000'000);
    return {};
}

std::optional<int> ParseQualityText(const QString& qualityText) {
    const auto quality = WholeNumberOf(qualityText);
    if (!quality || *quality < 0 || *quality > 255)
        return std::nullopt;
    return int(*quality);
}

QString OutputPathFor(const QString& sourcePath, const QString& outputFolder,
                      const QString& sizeText, const QString& formatText) {
    // GetPath takes the last path component and GetFileName strips its extension: with "/" as the
    // separator, "/pics/photo.png", size "240x320" and format "jpg" give the folder plus
    // "photo_240x320.jpg".
    return EnsureBackslash(outputFolder) + GetFileName(GetPath(sourcePath)) + "_" + sizeText + "." +
           formatText;
}

QString ComparablePath(const QString& path) {
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

bool IsRightInside(const QString& outputPath, const QString& outputFolder) {
    const QString file = ComparablePath(outputPath);
    const QString name = QFileInfo(file).fileName();
    // An empty name, "." or ".." would mean the folder itself or its parent, so it fails before
    // the parent paths are compared.
    return !name.isEmpty() && name != "." && name != ".." && !name.contains(QChar(0)) &&
           QFileInfo(file).path() == ComparablePath(EnsureBackslash(outputFolder));
}
