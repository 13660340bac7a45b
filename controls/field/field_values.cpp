/*
 * Converts between a field's stored texts and its values: colours as hex text, fonts as a ",
 * "-separated description and back, and font sizes as short numbers. It also clamps Max, Min and
 * Value and gives each style its default colours and a channel blend. Parsing is forgiving: a
 * piece that does not read is set to 0 or skipped instead of failing the whole text.
 */
#include "controls/field/field_values.h"

#include <QLocale>
#include <QStringList>
#include <cmath>
#include <optional>

#include "toolkit/round_half_even.h"

namespace field {

using toolkit::Color;

QString ColorToHex(Color color) {
    // There is no padding: 255 gives "FF" and 0x00FF00 gives "FF00". HexToColor pads them back to
    // six digits.
    return QString::number(static_cast<quint32>(color), 16).toUpper();
}

Color HexToColor(const QString& text) {
    // Only the last six digits count, padded with leading zeros. "FF" becomes "0000FF", so the
    // last pair (255) goes first to ComposeColor and the other two are 0.
    const QString digits = text.right(6).rightJustified(6, QLatin1Char('0'));
    // A pair that is not hexadecimal counts as 0, as a value text typed by
    // hand may hold anything.
    const auto pair = [&](int at) {
        bool ok = false;
        const int value = digits.mid(at, 2).toInt(&ok, 16);
        // toInt accepts a pair such as "-F" as -15, so negative results are refused here as well.
        return ok && value >= 0 ? value : 0;
    };
    return toolkit::ComposeColor(pair(4), pair(2), pair(0));
}

FontRecord RecordOf(const toolkit::FontAttributes& font) {
    FontRecord record;
    record.name = font.Name;
    record.size = font.Size;
    record.bold = font.Bold();
    record.italic = font.Italic;
    record.charset = font.Charset;
    record.strikethrough = font.Strikethrough;
    record.underline = font.Underline;
    record.weight = font.Weight;
    return record;
}

QString FontSizeText(double points) {
    // The size is rounded to four decimals and then loses its trailing zeros and a bare point:
    // 10.5 gives "10.5" and 12.0 gives "12". The point is then swapped for the user's decimal
    // separator.
    const double fixed = toolkit::RoundHalfEven(points * 10000.0) / 10000.0;
    QString text = QString::number(fixed, 'f', 4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

namespace {

QString TruthText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// "True"/"False" in any case, or a number (0 is False).
std::optional<bool> TruthOf(const QString& piece) {
    const QString t = piece.trimmed();
    // The test ignores case and spaces. "TRUE" and "2" read as true, "0.0" as false, and "yes" as
    // nothing.
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double number = t.toDouble(&ok);
    if (ok)
        return number != 0;
    return std::nullopt;
}

// A number in the user's notation or the C notation.
std::optional<double> NumberOf(const QString& piece) {
    const QString t = piece.trimmed();
    bool ok = false;
    // The user's notation is tried first and the C notation second, and the result must be finite.
    double value = QLocale().toDouble(t, &ok);
    if (!ok)
        value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> WholeOf(const QString& piece) {
    const auto number = NumberOf(piece);
    // Beyond the 32-bit range the conversion fails, as an overflow would.
    if (!number || std::fabs(*number) > 2147483647.0)
        return std::nullopt;
    return static_cast<int>(toolkit::RoundHalfEven(*number));
}

}  // namespace

QString FontDescription(const FontRecord& font) {
    const QString sep = QStringLiteral(", ");
    // Gives a text such as "Sans, 10.5, True, False, 0, False, False, 700", which is the order
    // FontFromDescription reads back.
    return font.name + sep + FontSizeText(font.size) + sep + TruthText(font.bold) + sep +
           TruthText(font.italic) + sep + QString::number(font.charset) + sep +
           TruthText(font.strikethrough) + sep + TruthText(font.underline) + sep +
           QString::number(font.weight);
}

toolkit::FontAttributes FontFromDescription(const QString& text) {
    // The font object does the refusing (sizes and weights out of range).
    toolkit::StdFont font;
    // The split is only at a comma followed by a space, so the pieces must be separated exactly as
    // FontDescription writes them.
    const QStringList pieces = text.split(QStringLiteral(", "));
    const auto piece = [&](int i) { return i < pieces.size() ? pieces[i] : QString(); };
    if (pieces.size() > 0 && !pieces[0].isEmpty())
        font.setName(pieces[0]);
    // Each setter runs only when its piece reads, so a missing or unreadable piece keeps the
    // StdFont's own value.
    if (const auto size = NumberOf(piece(1)))
        font.setSize(*size);
    if (const auto bold = TruthOf(piece(2)))
        font.setBold(*bold);
    if (const auto italic = TruthOf(piece(3)))
        font.setItalic(*italic);
    if (const auto charset = WholeOf(piece(4)))
        font.setCharset(*charset);
    if (const auto strike = TruthOf(piece(5)))
        font.setStrikethrough(*strike);
    if (const auto underline = TruthOf(piece(6)))
        font.setUnderline(*underline);
    if (const auto weight = WholeOf(piece(7)))
        font.setWeight(*weight);
    return font.Attributes();
}

int ClampMax(int requested, int min) {
    // ClampMax(0, 5) first becomes 1 and then 6, so Max stays at least 1 and always above Min.
    // ClampMax(50, 0) is 50.
    int max = requested <= 0 ? 1 : requested;
    if (max <= min)
        max = min + 1;
    return max;
}

int ClampMin(int requested, int max) {
    // ClampMin(100, 50) gives 49 and ClampMin(-3, 50) gives 0. With a max of 0, the min becomes 0
    // as well.
    int min = requested >= max ? max - 1 : requested;
    return min < 0 ? 0 : min;
}

int ClampValue(int requested, int min, int max) {
    // The max is applied before the min, so if min is above max the result is min.
    int value = requested > max ? max : requested;
    return value < min ? min : value;
}

StyleColors ColorsOfStyle(int style, Color currentBack) {
    // Style 4 keeps the current back colour. Styles 8 and 9 fall to the default: a white back and
    // progress colour 0.
    switch (style) {
        case 0:
            return {0xFFFFFF, 0x30B6FF};
        case 1:
            return {0xDAE2E2, 0x30B6FF};
        case 2:
            return {0xCEE4EC, 0x30B6FF};
        case 3:
            return {0xBDABAC, 0x30B6FF};
        case 4:
            return {currentBack, 0x82502D};
        case 5:
            return {0xC5BBB4, BlendColor(0xC5BBB4, 0, 0.5f)};
        case 6:
            return {0xD9C192, 0x82502D};
        case 7:
            return {0xC5BBB4, 0x6299FF};
        case 10:
            return {0xFFFFFF, 0xF1C0AD};
        case 11:
        case 12:
        case 13:
            return {0xE1D6D5, toolkit::AdjustColor(0xE1D6D5, -0.2f)};
        case 99:
            return {0xE6E6E6, 0xE4AD89};
        default:
            return {0xFFFFFF, 0};
    }
}

Color BorderColorFor(Color back) {
    // The border is the back colour adjusted by -0.1.
    return toolkit::AdjustColor(back, -0.1f);
}

Color BlendColor(Color a, Color b, float k) {
    // Channels as value mod 256, (value div 256) mod 256, ...: the raw number.
    const auto channel = [](Color c, int shift) {
        return static_cast<int>((static_cast<quint32>(c) >> shift) & 0xFF);
    };
    const auto mix = [&](int shift) {
        const double from = channel(a, shift);
        const double to = channel(b, shift);
        // Each channel is k of the way from a to b, rounded half to even. BlendColor(0xC5BBB4, 0,
        // 0.5) gives 180 to 90, 187 to 94 (from 93.5) and 197 to 98 (from 98.5).
        return static_cast<int>(
            toolkit::RoundHalfEven(static_cast<double>(k) * (to - from) + from));
    };
    return toolkit::ComposeColor(mix(0), mix(8), mix(16));
}

}  // namespace field
