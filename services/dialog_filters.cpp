/*
 * Turns caller filter text into the NUL-separated form and reads it back: ConvertFilter builds the
 * text that FilterPairs and ChosenFilterPair parse, UpToFirstNul trims a returned buffer, and
 * SafeDefaultExtension vets the extension added to a typed name.
 */
#include "services/dialog_filters.h"

namespace dialog_filters {

namespace {
const QChar kNul(u'\0');
}  // namespace

QString ConvertFilter(const QString& filter) {
    QString converted = filter;
    for (QChar& c : converted) {
        if (c == u'|' || c == u':')
            c = kNul;
    }
    // The two closing NULs leave the last two split pieces empty, and the empty description is
    // where FilterPairs stops reading.
    converted += kNul;
    converted += kNul;
    return converted;
}

QList<toolkit::FileFilter> FilterPairs(const QString& converted) {
    const QStringList pieces = converted.split(kNul);
    QList<toolkit::FileFilter> pairs;
    // Each step takes a description and the piece after it; a description with no piece after it
    // gets an empty pattern.
    for (qsizetype i = 0; i < pieces.size() && !pieces[i].isEmpty(); i += 2)
        pairs.append({pieces[i], i + 1 < pieces.size() ? pieces[i + 1] : QString()});
    return pairs;
}

QString ChosenFilterPair(const QString& converted, int index) {
    if (converted.isEmpty() || index < 1)
        return QString();
    // One round of the search from the start: the pieces it meets in order,
    // and whether it then runs out (no NUL left) or starts over.
    QList<QString> round;
    bool runsOut = false;
    qsizetype start = 0;
    for (;;) {
        const qsizetype first = converted.indexOf(kNul, start);
        if (first < 0) {
            runsOut = true;
            break;
        }
        const qsizetype second = converted.indexOf(kNul, first + 1);
        // With no second NUL the piece runs to the end of the text, and the next search would
        // begin again at position 0.
        round.append(second < 0 ? converted.mid(start) : converted.mid(start, second - start));
        if (second < 0)
            break;  // starts over at the beginning
        start = second + 1;
    }
    if (index <= round.size())
        return round[index - 1];
    if (runsOut || round.isEmpty())
        return QString();
    // For "A", NUL, "B", NUL, NUL the round is "A", NUL, "B" and then the lone NUL, so index 3
    // wraps round to the first pair again.
    return round[(index - 1) % round.size()];
}

QString UpToFirstNul(const QString& buffer) {
    const qsizetype nul = buffer.indexOf(kNul);
    return nul < 0 ? buffer : buffer.left(nul);
}

QString SafeDefaultExtension(const QString& extension) {
    QString ext = extension.startsWith(u'.') ? extension.mid(1) : extension;
    if (ext.contains(u'/') || ext.contains(u'\\') || ext.contains(kNul) || ext.contains(u':'))
        return QString();
    // A text made only of dots, such as "..", is refused; an empty one passes through as empty.
    if (!ext.isEmpty() && ext.count(u'.') == ext.size())
        return QString();
    return ext;
}

}  // namespace dialog_filters
