#include "app/theme.h"

#include <limits>

std::optional<qint64> SettingNumber(const QString& text, int bits) {
    QString t = text.trimmed();
    bool ok = false;
    if (t.startsWith(QStringLiteral("&H"), Qt::CaseInsensitive)) {
        t = t.mid(2);
        if (t.endsWith(u'&'))
            t.chop(1);
        // Hexadecimal digits only: toULongLong would also take a sign or blanks.
        if (t.isEmpty() || t.size() > bits / 4)
            return std::nullopt;
        for (QChar c : t)
            if (!c.isDigit() && !QStringLiteral("abcdefABCDEF").contains(c))
                return std::nullopt;
        const quint64 raw = t.toULongLong(&ok, 16);
        if (!ok)
            return std::nullopt;
        // "&HFFFF" is -1 as a 16-bit value, as the settings always read it.
        if (bits == 16)
            return static_cast<qint16>(raw);
        return static_cast<qint32>(raw);
    }
    const qint64 value = t.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    const qint64 low =
        bits == 16 ? std::numeric_limits<qint16>::min() : std::numeric_limits<qint32>::min();
    const qint64 high =
        bits == 16 ? std::numeric_limits<qint16>::max() : std::numeric_limits<qint32>::max();
    if (value < low || value > high)
        return std::nullopt;
    return value;
}

Theme ThemeFromSettings(const QString& styleText, const QString& colorText) {
    Theme theme;
    theme.style = static_cast<int>(SettingNumber(styleText, 16).value_or(99));
    theme.color = static_cast<toolkit::Color>(SettingNumber(colorText, 32).value_or(0x2B2B2B));
    // Both shades first; the test is on the whole value, not on a brightness.
    const toolkit::Color darker = toolkit::AdjustColor(theme.color, -0.6f);
    const toolkit::Color lighter = toolkit::AdjustColor(theme.color, 0.6f);
    theme.foreColor = theme.color > 8388608 ? darker : lighter;
    theme.lightColor = toolkit::AdjustColor(theme.color, 0.2f);
    // From the light colour: the frame is a shade of the preview's back colour.
    theme.borderColor = toolkit::AdjustColor(theme.lightColor, -0.1f);
    theme.progressColor = toolkit::AdjustColor(theme.color, -0.3f);
    return theme;
}
