// The pure rules behind the common dialogs: filter text, flag words, font and
// margin units, file titles, by-reference arguments.

#include <gtest/gtest.h>

#include "services/by_ref.h"
#include "services/dialog_filters.h"
#include "services/dialog_flags.h"
#include "services/file_title.h"
#include "services/font_request.h"
#include "services/page_margins.h"

namespace {

const QChar N(u'\0');

QString Nul(std::initializer_list<QString> pieces) {
    QStringList list(pieces);
    return list.join(N);
}

TEST(DialogFilters, ConversionTurnsBarsAndColonsIntoNuls) {
    using dialog_filters::ConvertFilter;
    // The default filter keeps the space before its pattern.
    EXPECT_EQ(ConvertFilter(dialog_filters::kDefaultFilter), Nul({"All (*.*)", " *.*", "", ""}));
    EXPECT_EQ(ConvertFilter("图像文件|*.jpg;*.jpeg;*.gif;*.bmp;*.wmf;*.emf;*.png;*.dib"),
              Nul({"图像文件", "*.jpg;*.jpeg;*.gif;*.bmp;*.wmf;*.emf;*.png;*.dib", "", ""}));
    // A colon cuts a description in two, shifting the pairs after it.
    EXPECT_EQ(ConvertFilter("Pictures: all|*.*"), Nul({"Pictures", " all", "*.*", "", ""}));
    EXPECT_EQ(ConvertFilter(""), Nul({"", "", ""}));  // two NULs
}

TEST(DialogFilters, PairsAreReadUpToTheFirstEmptyDescription) {
    using dialog_filters::ConvertFilter;
    using dialog_filters::FilterPairs;
    const auto pairs = FilterPairs(ConvertFilter("Images|*.jpg;*.png|All|*.*"));
    ASSERT_EQ(pairs.size(), 2);
    EXPECT_EQ(pairs[0].description, "Images");
    EXPECT_EQ(pairs[0].patterns, "*.jpg;*.png");
    EXPECT_EQ(pairs[1].description, "All");
    EXPECT_EQ(pairs[1].patterns, "*.*");

    const auto colon = FilterPairs(ConvertFilter("Pictures: all|*.*"));
    ASSERT_EQ(colon.size(), 2);
    EXPECT_EQ(colon[0].patterns, " all");
    EXPECT_EQ(colon[1].description, "*.*");
    EXPECT_EQ(colon[1].patterns, "");
    EXPECT_TRUE(FilterPairs(ConvertFilter("")).isEmpty());
}

TEST(DialogFilters, ChosenPairFollowsTheSearch) {
    using dialog_filters::ChosenFilterPair;
    using dialog_filters::ConvertFilter;
    const QString one = ConvertFilter(dialog_filters::kDefaultFilter);
    const QString two = ConvertFilter("Images|*.jpg|All|*.*");
    struct Case {
        QString text;
        int index;
        QString expected;
    };
    const Case cases[] = {
        {one, 1, Nul({"All (*.*)", " *.*"})},
        // Past the last pair: the closing NUL, then the search starts over.
        {one, 2, QString(N)},
        {one, 3, Nul({"All (*.*)", " *.*"})},
        {two, 1, Nul({"Images", "*.jpg"})},
        {two, 2, Nul({"All", "*.*"})},
        {two, 3, QString(N)},
        {two, 4, Nul({"Images", "*.jpg"})},
        {two, 0, ""},
        {two, -1, ""},
        {"", 1, ""},
        {"no separator", 1, ""},
        // Without the closing NULs the last piece runs to the end, then the
        // search starts over; a text that runs out of NULs gives nothing more.
        {Nul({"a", "b", "c", "d"}), 2, Nul({"c", "d"})},
        {Nul({"a", "b", "c", "d"}), 3, Nul({"a", "b"})},
        {Nul({"a", "b", "c"}), 2, ""},
        {Nul({"a", "b", "c"}), 3, ""},
        {QString("a") + N, 1, QString("a") + N},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChosenFilterPair(c.text, c.index), c.expected)
            << c.text.toStdString() << " #" << c.index;
}

TEST(DialogFilters, DefaultExtensionNeverLeadsOutOfTheFolder) {
    using dialog_filters::SafeDefaultExtension;
    EXPECT_EQ(SafeDefaultExtension("jpg"), "jpg");
    EXPECT_EQ(SafeDefaultExtension(".png"), "png");
    EXPECT_EQ(SafeDefaultExtension("tar.gz"), "tar.gz");
    EXPECT_EQ(SafeDefaultExtension(""), "");
    for (const QString& bad : {QString("x/../../evil"), QString("..\\x"), QString("a:b"),
                               QString(".."), QString("..."), QString("a") + N + "b"})
        EXPECT_EQ(SafeDefaultExtension(bad), "") << bad.toStdString();
    EXPECT_EQ(dialog_filters::UpToFirstNul(QString("/a/b") + N + "c"), "/a/b");
    EXPECT_EQ(dialog_filters::UpToFirstNul("/a/b"), "/a/b");
}

TEST(DialogFlags, FileDialogFlags) {
    using namespace dialog_flags;
    EXPECT_EQ(OpenFileFlags(true, false, false, false, 0), 0x1000u);
    EXPECT_EQ(OpenFileFlags(false, true, true, true, 0), 0x200u | 0x1u | 0x4u);
    // Hook and template bits of the caller's flags are cleared, the rest kept.
    EXPECT_EQ(OpenFileFlags(false, false, false, false, 0x80000 | 0x20 | 0x40 | 0x8), 0x80008u);
    EXPECT_EQ(SaveFileFlags(true, 0), 0x2u | 0x4u);
    EXPECT_EQ(SaveFileFlags(false, 0x60), 0x4u);
    EXPECT_EQ(OwnerHandle(-1), 0);
    EXPECT_EQ(OwnerHandle(0), 0);
    EXPECT_EQ(OwnerHandle(4711), 4711);
}

TEST(DialogFlags, ColorPrintAndPageSetupFlags) {
    using namespace dialog_flags;
    EXPECT_EQ(ColorFlags(true, false, false), 0x101u);
    EXPECT_EQ(ColorFlags(false, true, true), 0x80u | 0x1u | 0x2u | 0x4u);

    const std::uint32_t base = 0x40000 | 0x100;  // copies in the settings, return a DC
    // Defaults: print to file hidden and disabled.
    EXPECT_EQ(PrintFlags(0, 0, false, false, false, true, false, false, false),
              base | 0x100000u | 0x80000u);
    EXPECT_EQ(PrintFlags(0, 1, true, true, true, false, true, true, true),
              base | 0x2u | 0x8u | 0x4u | 0x20u | 0x10u | 0x80u);
    EXPECT_EQ(PrintFlags(0xF000 | 0x200000, 2, false, false, true, false, false, false, false),
              base | 0x200000u | 0x1u);
    EXPECT_EQ(PrintRangeOf(0x2 | 0x1), 1);
    EXPECT_EQ(PrintRangeOf(0x1), 2);
    EXPECT_EQ(PrintRangeOf(0x40000), 0);

    EXPECT_EQ(PageSetupFlags(false, false, false, false, 0), 0x4u);
    EXPECT_EQ(PageSetupFlags(true, true, true, true, 1), 0x8u | 0x10u | 0x100u | 0x200u | 0x20u);
    EXPECT_EQ(PageSetupFlags(false, false, false, false, -7), 0x8u);
    EXPECT_EQ(MarginFactor(0), 1000);
    EXPECT_EQ(MarginFactor(2), 100);
}

TEST(DialogFlags, FontDialogPrinterContextAndFlags) {
    using dialog_flags::FontFlags;
    struct Case {
        std::int32_t dc;
        std::uint32_t flags;
        std::int32_t color, minSize, maxSize;
        std::int32_t expectedDc;
        std::uint32_t expectedFlags;
    };
    const Case cases[] = {
        // No printer: screen fonts, initial font set.
        {-1, 0, 0, 0, 0, 0, 0x41},
        // Printer fonts asked for: the default printer's context.
        {-1, 0x2, 0, 0, 0, 77, 0x42},
        // A context other than -1 (even 0) asks for printer fonts.
        {0, 0, 0, 0, 0, 0, 0x42},
        {5, 0, 0, 0, 0, 5, 0x42},
        // Colour: effects; limits: limit size; hook, template, apply cleared.
        {-1, 0x218, 0xFF, 8, 0, 0, 0x41 | 0x100 | 0x2000},
        {-1, 0, 0, 0, 72, 0, 0x41 | 0x2000},
    };
    for (const Case& c : cases) {
        const auto setup = FontFlags(c.dc, c.flags, c.color, c.minSize, c.maxSize, 77);
        EXPECT_EQ(setup.printerDC, c.expectedDc) << c.dc << " " << c.flags;
        EXPECT_EQ(setup.flags, c.expectedFlags) << c.dc << " " << c.flags;
    }
}

TEST(FontRequest, HeightSizeAndFaceName) {
    using namespace font_request;
    EXPECT_EQ(LogFontHeight(9), -12);
    EXPECT_EQ(LogFontHeight(8.25), -11);
    EXPECT_EQ(LogFontHeight(7.875), -10);  // 10.5 goes to the even 10
    EXPECT_EQ(LogFontHeight(8.625), -12);  // 11.5 goes to the even 12
    EXPECT_EQ(PointSizeTenths(8.25), 82);  // 82.5 goes to 82
    EXPECT_EQ(PointSizeTenths(12), 120);

    EXPECT_EQ(FaceNameField("Arial"), "Arial");
    const QString longName(40, u'x');
    EXPECT_EQ(FaceNameField(longName), QString(31, u'x'));
    // Ten three-byte characters fill 30 bytes; the eleventh does not fit.
    const QString chinese = QString(11, QChar(0x5B8B));
    EXPECT_EQ(FaceNameField(chinese), QString(10, QChar(0x5B8B)));
    EXPECT_EQ(FaceNameField(QString(30, u'x') + QChar(0x5B8B)), QString(30, u'x'));
}

TEST(PageMargins, DialogUnitsAndWholeMargins) {
    using namespace page_margins;
    EXPECT_EQ(ToDialogUnits(25.4f, 100), 2540);
    EXPECT_EQ(ToDialogUnits(1.0f, 1000), 1000);
    EXPECT_EQ(ToDialogUnits(0.125f, 100), 12);  // 12.5 to the even 12
    EXPECT_EQ(ToDialogUnits(0.375f, 100), 38);  // 37.5 to the even 38
    EXPECT_FLOAT_EQ(FromDialogUnits(2540, 100), 25.4f);
    EXPECT_FLOAT_EQ(FromDialogUnits(750, 1000), 0.75f);
    EXPECT_EQ(WholeMargin(25.4f), 25);
    EXPECT_EQ(WholeMargin(2.5f), 2);
    EXPECT_EQ(WholeMargin(3.5f), 4);
}

TEST(FileTitle, NameWithoutFolder) {
    EXPECT_EQ(FileTitleOf("/home/u/pics/sea.jpg"), "sea.jpg");
    EXPECT_EQ(FileTitleOf("sea.jpg"), "sea.jpg");
    EXPECT_EQ(FileTitleOf(".hidden"), ".hidden");
    EXPECT_EQ(FileTitleOf("/home/u/pics/"), "");
    EXPECT_EQ(FileTitleOf(""), "");
    EXPECT_EQ(FileTitleOf("/a/.."), "");
    EXPECT_EQ(FileTitleOf(QString("/a/b") + N + "c"), "");
    EXPECT_EQ(FileTitleOf("/a/" + QString(259, u'n')), QString(259, u'n'));
    EXPECT_EQ(FileTitleOf("/a/" + QString(260, u'n')), "");  // needs a bigger buffer
}

int Twice(services::ByRef<int> value = 21) {
    *value *= 2;
    return *value;
}

TEST(ByRefArgument, WritesBackIntoVariablesOnly) {
    int variable = 5;
    EXPECT_EQ(Twice(variable), 10);
    EXPECT_EQ(variable, 10);
    EXPECT_EQ(Twice(7), 14);  // a value: a private copy
    EXPECT_EQ(Twice(), 42);   // the default
    const int fixed = 3;
    EXPECT_EQ(Twice(fixed), 6);
    EXPECT_EQ(fixed, 3);
}

}  // namespace
