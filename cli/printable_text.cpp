/*
 * Keeps each name or error on one output line by turning control characters into C-style escapes.
 * PrintableName adds quotes, and escapes quotes and backslashes, only when a name holds a control
 * character or already starts with a quote.
 */
#include "cli/printable_text.h"

#include <algorithm>

namespace {

// Other_Control covers C0, DEL and C1; the line and paragraph separators are added because they
// end a line as well.
bool IsControl(QChar c) {
    const auto category = c.category();
    return category == QChar::Other_Control || category == QChar::Separator_Line ||
           category == QChar::Separator_Paragraph;
}

QString Escape(QChar c) {
    switch (c.unicode()) {
        case '\a':
            return QStringLiteral("\\a");
        case '\b':
            return QStringLiteral("\\b");
        case '\t':
            return QStringLiteral("\\t");
        case '\n':
            return QStringLiteral("\\n");
        case '\v':
            return QStringLiteral("\\v");
        case '\f':
            return QStringLiteral("\\f");
        case '\r':
            return QStringLiteral("\\r");
        default:
            return c.unicode() < 0x80
                       ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'))
                       : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
}

// With quoted set, quotes and backslashes get a backslash too, so an escaped character cannot end
// the quoted name early.
QString Escaped(const QString& text, bool quoted) {
    QString out;
    out.reserve(text.size() + 2);
    for (const QChar c : text) {
        if (IsControl(c))
            out += Escape(c);
        else if (quoted && (c == '"' || c == '\\'))
            out += QLatin1Char('\\') + c;
        else
            out += c;
    }
    return out;
}

}  // namespace

QString EscapedControls(const QString& text) {
    return Escaped(text, false);
}

QString PrintableName(const QString& name) {
    const bool quote = name.startsWith('"') || std::any_of(name.begin(), name.end(), IsControl);
    return quote ? '"' + Escaped(name, true) + '"' : name;
}
