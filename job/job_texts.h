#pragma once

#include <QString>
#include <optional>

// The wallpaper job's option texts, read the way the product always read them.

struct OutputSize {
    int width = 0;
    int height = 0;
    bool operator==(const OutputSize&) const = default;
};

// The largest side of a wallpaper (the JPEG format's limit, with room).
inline constexpr int kMaxOutputSide = 65500;

// A number text to the nearest whole number (halves to even): surrounding
// blanks allowed, a fraction allowed. Empty for anything else.
std::optional<long long> WholeNumberOf(const QString& text);

// "240x320": split at every "x"; the first piece is the width, the second
// the height, later pieces ignored. Empty unless both are 1..kMaxOutputSide.
std::optional<OutputSize> ParseSizeText(const QString& sizeText);

// The JPEG quality of a quality text: a whole number 0..255. Empty otherwise.
std::optional<int> ParseQualityText(const QString& qualityText);

// folder (with its separator ensured) + base name + "_" + size text + "." + format text.
QString OutputPathFor(const QString& sourcePath, const QString& outputFolder,
                      const QString& sizeText, const QString& formatText);
