/*
 * Checks StdFont, a font whose setters report each real change by property name through
 * FontChanged, and its FontAttributes value form, including conversion to and from QFont. Recorder
 * collects those names so a test can compare the exact sequence.
 */
#include "toolkit/std_font.h"

#include <gtest/gtest.h>

#include <cmath>

using toolkit::FontAttributes;
using toolkit::StdFont;

namespace {

// The property names the font reported, in order.
class Recorder {
  public:
    // Appends each reported name; the recorder stays alive through every change the test makes.
    explicit Recorder(StdFont& font) {
        QObject::connect(&font, &StdFont::FontChanged,
                         [this](const QString& name) { names.append(name); });
    }
    QStringList names;
};

}  // namespace

TEST(StdFont, EachChangeIsReportedOnceByName) {
    StdFont font;
    Recorder recorder(font);
    font.setName("Verdana");
    font.setSize(9);
    font.setItalic(true);
    font.setUnderline(true);
    font.setStrikethrough(true);
    font.setWeight(300);
    font.setCharset(134);
    // setBold is reported as Bold, even though what it changes is the weight set just before.
    font.setBold(true);
    EXPECT_EQ(recorder.names, (QStringList{"Name", "Size", "Italic", "Underline", "Strikethrough",
                                           "Weight", "Charset", "Bold"}));

    // Setting what it already is reports nothing.
    recorder.names.clear();
    font.setName("Verdana");
    font.setSize(9);
    // Bold is already true here, so setBold(true) reports nothing.
    font.setBold(true);
    font.setItalic(true);
    font.setCharset(134);
    EXPECT_TRUE(recorder.names.isEmpty()) << recorder.names.join(",").toStdString();
}

TEST(StdFont, BoldIsAViewOfTheWeight) {
    StdFont font;
    EXPECT_EQ(font.Weight(), 400);
    EXPECT_FALSE(font.Bold());
    font.setBold(true);
    EXPECT_EQ(font.Weight(), 700);
    // 600 counts as bold and 550 does not, so the bold line lies between them.
    font.setWeight(600);
    EXPECT_TRUE(font.Bold());
    font.setWeight(550);
    EXPECT_FALSE(font.Bold());
    font.setBold(false);  // already not bold: the weight stays
    EXPECT_EQ(font.Weight(), 550);
}

TEST(StdFont, RefusesImpossibleSizesAndWeights) {
    StdFont font;
    Recorder recorder(font);
    // Zero, negative, NaN and infinite sizes and the weights -1 and 1001 are dropped silently,
    // leaving the defaults 8.25 and 400.
    for (double size : {0.0, -3.0, std::nan(""), HUGE_VAL})
        font.setSize(size);
    font.setWeight(-1);
    font.setWeight(1001);
    EXPECT_DOUBLE_EQ(font.Size(), 8.25);
    EXPECT_EQ(font.Weight(), 400);
    EXPECT_TRUE(recorder.names.isEmpty());
}

TEST(StdFont, TakingAttributesReportsOnlyWhatChanged) {
    StdFont font;
    Recorder recorder(font);
    FontAttributes attributes = font.Attributes();
    attributes.Name = "Trebuchet MS";
    attributes.Underline = true;
    // Only the two fields that differ are reported.
    font.setAttributes(attributes);
    EXPECT_EQ(recorder.names, (QStringList{"Name", "Underline"}));
    EXPECT_EQ(font.Attributes(), attributes);
}

TEST(StdFont, BecomesAQFontAndBack) {
    FontAttributes attributes;
    attributes.Name = "DejaVu Sans";
    attributes.Size = 8.25;
    attributes.Weight = 700;
    attributes.Italic = true;
    attributes.Strikethrough = true;
    const QFont font = StdFont(attributes).ToQFont();
    EXPECT_EQ(font.family(), "DejaVu Sans");
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 8.25);
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_TRUE(font.italic());
    EXPECT_FALSE(font.underline());
    EXPECT_TRUE(font.strikeOut());
    // Converting back yields attributes equal to the original, so no field is lost in the QFont
    // round trip.
    EXPECT_EQ(FontAttributes::FromQFont(font), attributes);

    attributes.Weight = 0;  // "any weight" draws normal
    EXPECT_EQ(attributes.ToQFont().weight(), QFont::Normal);
}
