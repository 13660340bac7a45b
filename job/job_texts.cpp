#include "job/job_texts.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

#include "job/path_functions.h"
#include "toolkit/round_half_even.h"

std::optional<long long> WholeNumberOf(const QString& text) {
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > 9e15)
        return std::nullopt;
    return toolkit::RoundHalfEvenToInt(value);
}

std::optional<OutputSize> ParseSizeText(const QString& sizeText) {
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

std::optional<int> ParseQualityText(const QString& qualityText) {
    const auto quality = WholeNumberOf(qualityText);
    if (!quality || *quality < 0 || *quality > 255)
        return std::nullopt;
    return int(*quality);
}

QString OutputPathFor(const QString& sourcePath, const QString& outputFolder,
                      const QString& sizeText, const QString& formatText) {
    return EnsureBackslash(outputFolder) + GetFileName(GetPath(sourcePath)) + "_" + sizeText + "." +
           formatText;
}
