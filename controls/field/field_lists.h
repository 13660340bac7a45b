#pragma once

// The field's list of choices as texts: what FillList puts in the list for
// a ComboBoxItems text (a "|" list, one item, a built-in list name or a
// number range), SortList, and ListIndex / ListCount, which look at the
// ComboBoxItems text itself, not at the filled list.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace field {

// The most items a number range adds: a range typed as #1-2000000000# would
// otherwise fill memory and freeze the window.
inline constexpr int kMaxRangeItems = 100000;

// The screen fonts in the order the system lists them (FillList's "#Font#").
using FontLister = std::function<QStringList()>;

// The items of a built-in list name (exact, case-sensitive), or nothing when
// `name` is none of them.
std::optional<QStringList> BuiltInList(const QString& name, const FontLister& fonts);

// #start-end-step#: every "#" removed, split at "-", pieces rounded to whole
// numbers (missing or not a number: 0), step 0 becomes 1; start, start +
// step, ... while not past the end; at most kMaxRangeItems items.
QStringList NumberRange(const QString& text);

// Ascending by character code (upper case before lower case), by the
// exchange sort FillList uses: from the last position down to the second,
// every earlier item greater than the one at p is swapped with it.
QStringList SortList(QStringList items);

// What FillList does with `comboBoxItems`: nothing (the list keeps what it
// holds) for an empty text, otherwise the new items.
std::optional<QStringList> ListItemsFor(const QString& comboBoxItems, const FontLister& fonts);

// ListIndex as read: 0 when there is no list (empty items or no drop-down
// symbol), else the position of the first "|" piece equal to `text`, or -1.
int ListIndexOf(const QString& comboBoxItems, int dropDownSymbol, const QString& text);

// ListCount as read: empty without a list, else the number of "|" pieces.
QString ListCountOf(const QString& comboBoxItems, int dropDownSymbol);

}  // namespace field
