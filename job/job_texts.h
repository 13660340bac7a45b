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
[[nodiscard]] std::optional<long long> WholeNumberOf(const QString& text);

// "240x320": split at every "x"; the first piece is the width, the second
// the height, later pieces ignored. Empty unless both are 1..kMaxOutputSide.
[[nodiscard]] std::optional<OutputSize> ParseSizeText(const QString& sizeText);

// Why a size text cannot make a wallpaper, in words for the user; empty when
// it can. Beyond ParseSizeText: the whole text goes into the file name, so it
// must not carry a folder separator or NUL (NameTextProblem), and the
// wallpaper must stay within imaging::kMaxPixels, like a source picture,
// since it is held whole on the way to the encoder.
[[nodiscard]] QString SizeTextProblem(const QString& sizeText);

// Why `text` (the size or format text, named by `what`) cannot be part of a
// file name: a folder separator would move the file elsewhere, a NUL would
// cut the name short. Empty when it can.
[[nodiscard]] QString NameTextProblem(const QString& what, const QString& text);

// The JPEG quality of a quality text: a whole number 0..255. Empty otherwise.
[[nodiscard]] std::optional<int> ParseQualityText(const QString& qualityText);

// folder (with its separator ensured) + base name + "_" + size text + "." + format text.
[[nodiscard]] QString OutputPathFor(const QString& sourcePath, const QString& outputFolder,
                                    const QString& sizeText, const QString& formatText);

// Whether `outputPath` names a file right inside `outputFolder`, once both
// are made absolute and cleaned the way the file system reads them ("..",
// ".", doubled separators): the last defence against a name that leaves it.
[[nodiscard]] bool IsRightInside(const QString& outputPath, const QString& outputFolder);

// The same output file, for the file system: the same absolute, clean path.
[[nodiscard]] QString ComparablePath(const QString& path);
