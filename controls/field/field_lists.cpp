/*
 * Turns a field's ComboBoxItems text into list items. A text holding "|" is split, a text without
 * "#" is one item, a built-in "#...#" name gives its fixed list, and any other "#" text holding
 * "-" becomes a number range. The same file sorts items, and it answers ListIndex and ListCount
 * straight from the raw text.
 */
#include "controls/field/field_lists.h"

#include <cmath>
#include <utility>

#include "toolkit/round_half_even.h"

namespace field {

namespace {

// The end is included when a step lands on it: Numbers(0, 100, 5) gives 0, 5, ..., 100, which is
// 21 items. Every call here passes a positive step.
QStringList Numbers(int from, int to, int step) {
    QStringList items;
    for (int n = from; n <= to; n += step)
        items << QString::number(n);
    return items;
}

// A range piece as a whole number; missing, not a number or beyond 32 bits: 0.
qint64 RangePiece(const QStringList& pieces, int i) {
    if (i >= pieces.size())
        return 0;
    bool ok = false;
    const double value = pieces[i].trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > 2147483647.0)
        return 0;
    // Rounds half to even, so " 2.5" gives 2 and "3.5" gives 4.
    return static_cast<qint64>(toolkit::RoundHalfEven(value));
}

}  // namespace

std::optional<QStringList> BuiltInList(const QString& name, const FontLister& fonts) {
    if (name == QLatin1String("#Font#"))
        return SortList(fonts ? fonts() : QStringList());
    if (name == QLatin1String("#FontSize#"))
        return QStringList{"6",  "7",  "8",  "9",  "10", "11", "12", "14", "16",
                           "18", "20", "22", "24", "26", "28", "36", "48", "72"};
    if (name == QLatin1String("#Percent100#"))
        return Numbers(0, 100, 1);
    if (name == QLatin1String("#Percent100A5#"))
        return Numbers(0, 100, 5);
    if (name == QLatin1String("#Percent100A10#"))
        return Numbers(0, 100, 10);
    if (name == QLatin1String("#Percent10#"))
        return Numbers(0, 10, 1);
    if (name == QLatin1String("#Boolean#"))
        return QStringList{"True", "False"};
    if (name == QLatin1String("#YesNo#"))
        return QStringList{"Yes", "No"};
    return std::nullopt;
}

QStringList NumberRange(const QString& text) {
    // "#1-10-3#" gives 1, 4, 7, 10. A written minus sign splits the text instead of signing a
    // number. For example, "#5--1#" reads as start 5, end 0 (from the empty piece) and step 1,
    // which gives an empty list.
    const QStringList pieces = QString(text).remove(QLatin1Char('#')).split(QLatin1Char('-'));
    const qint64 start = RangePiece(pieces, 0);
    const qint64 end = RangePiece(pieces, 1);
    qint64 step = RangePiece(pieces, 2);
    if (step == 0)
        step = 1;
    QStringList items;
    // 64-bit counting: the last step past a 32-bit end never wraps round.
    for (qint64 n = start; step > 0 ? n <= end : n >= end; n += step) {
        // The cap is tested before each append, so the list stops at exactly kMaxRangeItems items.
        if (items.size() >= kMaxRangeItems)
            break;
        items << QString::number(n);
    }
    return items;
}

QStringList SortList(QStringList items) {
    // Each pass leaves the greatest of items[0..p] at p. For ["b","a","C"], the pass with p = 2
    // swaps b and C, giving [C,a,b]. Nothing else moves, because 'C' (67) is less than 'a' (97).
    for (qsizetype p = items.size() - 1; p >= 1; --p) {
        for (qsizetype i = 0; i < p; ++i) {
            // Character codes, so "Z" comes before "a".
            if (QString::compare(items[i], items[p], Qt::CaseSensitive) > 0)
                std::swap(items[i], items[p]);
        }
    }
    return items;
}

std::optional<QStringList> ListItemsFor(const QString& comboBoxItems, const FontLister& fonts) {
    if (comboBoxItems.isEmpty())
        return std::nullopt;
    // The order of the tests matters: "|" wins over "#", so "#Font#|x" is two plain items and not
    // the font list.
    if (comboBoxItems.contains(QLatin1Char('|')))
        return comboBoxItems.split(QLatin1Char('|'));
    if (!comboBoxItems.contains(QLatin1Char('#')))
        return QStringList{comboBoxItems};
    if (auto builtIn = BuiltInList(comboBoxItems, fonts))
        return builtIn;
    if (comboBoxItems.contains(QLatin1Char('-')))
        return NumberRange(comboBoxItems);
    // A "#" text that is not a built-in name and holds no "-" gives an empty list. That empty list
    // replaces the items, whereas nullopt for an empty text leaves them as they are.
    return QStringList{};
}

int ListIndexOf(const QString& comboBoxItems, int dropDownSymbol, const QString& text) {
    if (comboBoxItems.isEmpty() || dropDownSymbol == 0)
        return 0;
    // The split is only at "|", so a built-in name or a range counts as one piece:
    // ListCountOf("#Percent10#", 1) is "1", not "11".
    return static_cast<int>(comboBoxItems.split(QLatin1Char('|')).indexOf(text));
}

QString ListCountOf(const QString& comboBoxItems, int dropDownSymbol) {
    if (comboBoxItems.isEmpty() || dropDownSymbol == 0)
        return QString();
    return QString::number(comboBoxItems.split(QLatin1Char('|')).size());
}

}  // namespace field
