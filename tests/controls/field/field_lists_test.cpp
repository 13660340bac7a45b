// FillList's items for a ComboBoxItems text, the built-in lists, number
// ranges, SortList, and ListIndex / ListCount as read.

#include <gtest/gtest.h>

#include "controls/field/field_lists.h"
#include "tests/support/qt_printers.h"

using namespace field;

namespace {
// Font source that yields no names, so that every list except #Font# comes out the same whatever
// fonts the machine has installed.
QStringList NoFonts() {
    return {};
}
}  // namespace

// A nullopt expectation means ListItemsFor gives no list at all, which is not the same as an empty
// list. Empty text gives nullopt, while "#font#" gives an empty list. Text wrapped in # is a
// built-in name or, if it holds a -, a number range. In "#2-10-4#" the range starts at 2 and steps
// by 4 while it stays within 10, giving 2, 6, 10. In "#1.5-4#", 1.5 rounds to 2.
TEST(FieldLists, ItemsForEachKindOfText) {
    struct Case {
        QString items;
        std::optional<QStringList> expected;
        const char* why;
    };
    const Case cases[] = {
        {"", std::nullopt, "empty: the list keeps what it holds"},
        {"bmp|jpg|png", QStringList{"bmp", "jpg", "png"}, "split at every |"},
        {"a||b|", QStringList{"a", "", "b", ""}, "empty pieces are empty items"},
        {"jpg", QStringList{"jpg"}, "no | and no #: one item"},
        {"#Boolean#", QStringList{"True", "False"}, "built-in name"},
        {"#YesNo#", QStringList{"Yes", "No"}, ""},
        {"#font#", QStringList{}, "names are case-sensitive, and no -: nothing"},
        {"#2-10-4#", QStringList{"2", "6", "10"}, "range with a step"},
        {"#5-5#", QStringList{"5"}, "start equal to end"},
        {"#5-1#", QStringList{}, "start beyond end adds nothing"},
        {"#1-3-0#", QStringList{"1", "2", "3"}, "step 0 becomes 1"},
        {"#a-b#", QStringList{"0"}, "pieces that are no numbers are 0"},
        {"#1.5-4#", QStringList{"2", "3", "4"}, "pieces round half to even"},
        {"a|#Boolean#", QStringList{"a", "#Boolean#"}, "a | list is never a name"},
    };
    // Each failure prints the items text and the case's reason, so a broken row can be found in
    // the table.
    for (const Case& c : cases)
        EXPECT_EQ(ListItemsFor(c.items, NoFonts), c.expected)
            << c.items.toStdString() << ": " << c.why;
}

// The built-in lists checked here: #FontSize# has 18 sizes from 6 to 72. #Percent100# runs 0 to
// 100 inclusive, so 101 items. The A5 and A10 forms step by 5 and 10 from 0, giving 21 and 11
// items.
TEST(FieldLists, BuiltInListsAndPercentRanges) {
    const QStringList sizes = *BuiltInList("#FontSize#", NoFonts);
    ASSERT_EQ(sizes.size(), 18);
    EXPECT_EQ(sizes.first(), "6");
    EXPECT_EQ(sizes.last(), "72");
    const QStringList p100 = *BuiltInList("#Percent100#", NoFonts);
    EXPECT_EQ(p100.size(), 101);
    EXPECT_EQ(p100.last(), "100");
    const QStringList p5 = *BuiltInList("#Percent100A5#", NoFonts);
    EXPECT_EQ(p5.size(), 21);
    EXPECT_EQ(p5[1], "5");
    EXPECT_EQ(p5.last(), "100");
    EXPECT_EQ(BuiltInList("#Percent100A10#", NoFonts)->size(), 11);
    EXPECT_EQ(*BuiltInList("#Percent10#", NoFonts),
              (QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    // The fonts come as the system lists them and leave sorted.
    const auto fonts = BuiltInList("#Font#", [] { return QStringList{"b", "Z", "a", "C"}; });
    // The font source's order is discarded. Upper-case names come first because 'C' (67) and 'Z'
    // (90) sort below 'a' (97).
    EXPECT_EQ(*fonts, (QStringList{"C", "Z", "a", "b"}));
}

// SortList compares character codes, not the locale. The empty string sorts first, and every
// capital comes before every lower-case letter. Empty and one-item lists come back unchanged.
TEST(FieldLists, SortIsByCharacterCode) {
    EXPECT_EQ(SortList({"banana", "Apple", "apple", "Banana", "cherry", ""}),
              (QStringList{"", "Apple", "Banana", "apple", "banana", "cherry"}));
    EXPECT_EQ(SortList({}), QStringList{});
    EXPECT_EQ(SortList({"x"}), QStringList{"x"});
}

// kMaxRangeItems caps how many items a range can produce. In the second range, 2147483600 + 40 =
// 2147483640, and one more step would pass 2147483647, so the range ends after two items.
TEST(FieldLists, HugeRangesStopAtTheItemLimit) {
    // One billion items would freeze the window and fill memory.
    const QStringList items = NumberRange("#1-1000000000#");
    EXPECT_EQ(items.size(), kMaxRangeItems);
    EXPECT_EQ(items.first(), "1");
    // Counting past the 32-bit end never wraps round into an endless loop.
    const QStringList top = NumberRange("#2147483600-2147483647-40#");
    EXPECT_EQ(top, (QStringList{"2147483600", "2147483640"}));
}

// A symbol of 0 turns the list off: the index is 0 and the count is empty, whatever the text.
// Otherwise the items text is split at | without expanding # names. The index is the first exact
// match, or -1 if there is none. The count is the number of pieces, given as text.
TEST(FieldLists, ListIndexAndListCountLookAtTheItemsText) {
    struct Case {
        QString items;
        int symbol;
        QString text;
        int index;
        QString count;
        const char* why;
    };
    const Case cases[] = {
        {"bmp|jpg|png", 6, "jpg", 1, "3", "found at 1 of 3"},
        {"bmp|jpg|png", 6, "JPG", -1, "3", "exact, case-sensitive"},
        {"bmp|jpg|png", 0, "jpg", 0, "", "no symbol: no list"},
        {"bmp|jpg|png", 0, "zzz", 0, "", "no symbol: 0 whatever the text"},
        {"", 6, "jpg", 0, "", "no items: no list"},
        {"#FontSize#", 6, "12", -1, "1", "a name is one piece, not the filled list"},
        {"#FontSize#", 6, "#FontSize#", 0, "1", "unless the text is the name"},
        {"a|b|a", 6, "a", 0, "3", "the first equal piece"},
        {"jpg", -1, "jpg", 0, "1", "any symbol other than 0 enables the list"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ListIndexOf(c.items, c.symbol, c.text), c.index) << c.why;
        EXPECT_EQ(ListCountOf(c.items, c.symbol), c.count) << c.why;
    }
}
