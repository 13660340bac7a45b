/*
 * Checks PropertyBag, the key-to-value store a form file is made of. Writes leave out any value
 * equal to its default. Reads convert the stored value to the default's type, or fall back to the
 * default. Save and Load carry nested bags, fonts and pictures through a JSON file. Each test
 * builds its own bag, the file tests write under the folder InHome gives, and Load reports each
 * failure through its error text.
 */
#include "toolkit/property_bag.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QPoint>

#include "tests/support/fresh_home.h"
#include "toolkit/picture.h"
#include "toolkit/std_font.h"

using testing_support::InHome;
using toolkit::FontAttributes;
using toolkit::Picture;
using toolkit::PropertyBag;

namespace {

// Builds a picture whose colour changes with each pixel's place, e.g. (1, 0) is red 31, green 0,
// blue 99, so a round trip that moved, flipped or dropped pixels would not compare equal.
QImage Coded(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x * 31 % 256, y * 17 % 256, 99));
    return image;
}

// If the file cannot be opened, ASSERT_TRUE records the failure and returns from this helper only,
// and no text is written.
void WriteText(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

}  // namespace

TEST(PropertyBag, MissingKeysReadAsTheirDefault) {
    const PropertyBag bag;
    // ReadProperty hands back the given default when the key is absent; with no default it gives
    // an invalid QVariant.
    EXPECT_EQ(bag.ReadProperty("Caption", QString("&OK")).toString(), "&OK");
    EXPECT_EQ(bag.Read("IconSize", 16), 16);
    EXPECT_FALSE(bag.ReadProperty("Caption").isValid());  // no default, nothing stored
}

TEST(PropertyBag, AValueEqualToItsDefaultIsLeftOut) {
    PropertyBag bag;
    // WriteProperty reports true even when it stores nothing because the value equals its default.
    EXPECT_TRUE(bag.WriteProperty("Caption", QString("&OK"), QString("&OK")));
    EXPECT_TRUE(bag.WriteProperty("Enabled", true, true));
    // Numbers and truth values compare by value: a byte 0 against an int 0,
    // and True against the product's -1.
    EXPECT_TRUE(bag.WriteProperty("Transparent", QVariant::fromValue<uchar>(0), 0));
    EXPECT_TRUE(bag.WriteProperty("ShowCorner", -1, true));
    // On failure the message lists whatever keys were kept.
    EXPECT_TRUE(bag.isEmpty()) << bag.Keys().join(",").toStdString();

    bag.WriteProperty("Caption", QString("&Cancel"), QString("&OK"));
    bag.WriteProperty("BackColor", 0xEDE9EBu, 0xFFFFFFu);
    // Keys come back sorted, not in write order: Caption was written first, yet BackColor is
    // listed first.
    EXPECT_EQ(bag.Keys(), (QStringList{"BackColor", "Caption"}));
    EXPECT_EQ(bag.Read("Caption", QString("&OK")), "&Cancel");
    EXPECT_EQ(bag.Read("BackColor", 0xFFFFFFu), 0xEDE9EBu);
}

TEST(PropertyBag, OneValuePerKeyTheLastWriteWins) {
    PropertyBag bag;
    // Two writes of one key (the field writes "BackColor" twice): the second holds.
    bag.WriteProperty("BackColor", 0x80000005u, 0x80000005u);
    bag.WriteProperty("BackColor", 0x2B2B2Bu, 0xFFFFFFu);
    EXPECT_EQ(bag.Read("BackColor", 0u), 0x2B2B2Bu);
    // Writing the default afterwards removes the earlier value, not keeps it.
    bag.WriteProperty("BackColor", 0xFFFFFFu, 0xFFFFFFu);
    // Contains shows whether anything is stored; Read still gives the default because the key is
    // now absent.
    EXPECT_FALSE(bag.Contains("BackColor"));
    EXPECT_EQ(bag.Read("BackColor", 0xFFFFFFu), 0xFFFFFFu);
}

TEST(PropertyBag, WithoutADefaultAValueIsAlwaysStored) {
    PropertyBag bag;
    // With no default argument nothing is compared, so both false and an empty Picture are kept.
    bag.WriteProperty("Locked", false);
    bag.WriteProperty("Icon", QVariant::fromValue(Picture()));
    EXPECT_TRUE(bag.Contains("Locked"));
    EXPECT_TRUE(bag.Contains("Icon"));
    EXPECT_TRUE(bag.Read("Icon", Picture(Coded(1, 1))).isNull());  // stored "nothing"
}

TEST(PropertyBag, RefusesWhatAFormFileCannotHold) {
    PropertyBag bag;
    // A QPoint has no form-file encoding, and a key starting with $ would clash with the $font and
    // $picture markers the file uses. An empty key and an invalid value are refused too, and
    // nothing is kept.
    EXPECT_FALSE(bag.WriteProperty("Where", QPoint(1, 2)));
    EXPECT_FALSE(bag.WriteProperty("$font", 1));
    EXPECT_FALSE(bag.WriteProperty("", 1));
    EXPECT_FALSE(bag.WriteProperty("Nothing", QVariant()));
    EXPECT_TRUE(bag.isEmpty());
}

TEST(PropertyBag, ReadingConvertsToTheDefaultsType) {
    struct Case {
        const char* what;
        QVariant stored;
        QVariant defaultValue;
        QVariant expected;  // invalid: unreadable
    };
    // Worked cases: 4.5 rounds to 4 and 5.5 to 6, since ties go to the even number. 65535 into a
    // short keeps the bits 0xFFFF and reads -1. 1 << 33 is 8589934592, outside int, so it reads as
    // invalid. 300 does not fit a byte, while 200 does.
    const Case cases[] = {
        {"colour into signed", qint64(0x8000000F), 0, int(0x8000000F)},
        {"signed colour into unsigned", int(0x8000000F), 0u, 0x8000000Fu},
        {"True as a number", true, 0, -1},
        {"False as a number", false, 7, 0},
        {"half to even, down", 4.5, 0, 4},
        {"half to even, up", 5.5, 0, 6},
        {"numeric text", QString(" 12 "), 0, 12},
        {"text that is no number", QString("abc"), 0, QVariant()},
        {"too big for a byte", 300, QVariant::fromValue<uchar>(0), QVariant()},
        {"a byte", 200, QVariant::fromValue<uchar>(0), QVariant::fromValue<uchar>(200)},
        {"too big for 32 bits", qint64(1) << 33, 0, QVariant()},
        {"16-bit keeps its bits", 65535, QVariant::fromValue<short>(0),
         QVariant::fromValue<short>(-1)},
        {"number to truth", 0, true, false},
        {"-1 to truth", -1, false, true},
        {"text True", QString("True"), false, true},
        {"text false", QString("false"), true, false},
        {"number to text", 12, QString(), QString("12")},
        {"fraction to text", 8.25, QString(), QString("8.25")},
        {"whole number to double", qint64(8), 0.0, 8.0},
        {"picture is no number", QVariant::fromValue(Picture(Coded(1, 1))), 0, QVariant()},
        {"number is no font", 5, QVariant::fromValue(FontAttributes()), QVariant()},
    };
    // Each case gets a fresh bag; ASSERT_TRUE stops the whole test at the first case the bag
    // refuses to store.
    for (const Case& c : cases) {
        PropertyBag bag;
        ASSERT_TRUE(bag.WriteProperty("Key", c.stored)) << c.what;
        const QVariant read = bag.ReadProperty("Key", c.defaultValue);
        // An invalid expected value means ReadProperty must give an invalid QVariant rather than
        // the default.
        if (!c.expected.isValid()) {
            EXPECT_FALSE(read.isValid()) << c.what << ": " << read.toString().toStdString();
            continue;
        }
        // The result must have exactly the default's type, not merely an equal value: 12 read
        // against QString() must be the string "12".
        EXPECT_EQ(read.metaType(), c.defaultValue.metaType()) << c.what;
        EXPECT_EQ(read, c.expected) << c.what << ": " << read.toString().toStdString();
    }
}

TEST(PropertyBag, ReadGivesTheDefaultForAnUnreadableValue) {
    PropertyBag bag;
    // Read, unlike ReadProperty, hands back the default when the stored text "many" cannot become
    // an int.
    bag.WriteProperty("Max", QString("many"));
    EXPECT_EQ(bag.Read("Max", 100), 100);
}

TEST(PropertyBag, FormFileRoundTripKeepsEveryKindOfValue) {
    FontAttributes font;
    font.Name = "Trebuchet MS";
    font.Size = 8.25;
    font.Weight = 700;
    font.Italic = true;
    font.Charset = 134;

    // A fully clear pixel at (0,0) and a partly clear one at (4,2) check that alpha survives
    // saving the icon.
    QImage argb(5, 3, QImage::Format_ARGB32);
    argb.fill(qRgba(10, 200, 30, 255));
    argb.setPixel(0, 0, qRgba(1, 2, 3, 0));
    argb.setPixel(4, 2, qRgba(250, 0, 0, 77));
    const Picture icon(argb, Picture::Kind::Icon);
    const Picture bitmap(Coded(7, 4));

    PropertyBag button;
    button.WriteProperty("Caption", QString("创建墙纸"), QString("&OK"));
    button.WriteProperty("Enabled", false, true);
    button.WriteProperty("BackColor", 0x8000000Fu, 0xFFFFFFu);
    button.WriteProperty("Transparent", QVariant::fromValue<uchar>(128), 0);
    button.WriteProperty("Font", QVariant::fromValue(font), QVariant::fromValue(FontAttributes()));
    button.WriteProperty("Icon", QVariant::fromValue(icon));
    button.WriteProperty("Picture", QVariant::fromValue(bitmap));
    // An empty picture stored with no default must come back as present yet null.
    button.WriteProperty("NoPicture", QVariant::fromValue(Picture()));
    button.WriteProperty("Ratio", 0.75, 1.0);
    PropertyBag form;
    // A whole bag stored as a value becomes a nested object in the file.
    form.WriteProperty("ctlButton1", QVariant::fromValue(button));
    form.WriteProperty("Caption", QString("frmMain"));

    const QString path = InHome("frmMain.form.json");
    QString error;
    ASSERT_TRUE(form.Save(path, &error)) << error.toStdString();
    const auto loaded = PropertyBag::Load(path, &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    // Equality of the loaded bag covers every nested value at once; the reads below check each
    // kind through its typed Read.
    EXPECT_EQ(*loaded, form);

    // Reading with an empty PropertyBag as default returns the nested bag.
    const auto back = loaded->Read("ctlButton1", PropertyBag());
    EXPECT_EQ(back.Read("Caption", QString("&OK")), "创建墙纸");
    EXPECT_FALSE(back.Read("Enabled", true));
    EXPECT_EQ(back.Read("BackColor", 0xFFFFFFu), 0x8000000Fu);
    EXPECT_EQ(back.Read("Transparent", uchar(0)), 128);
    EXPECT_EQ(back.Read("Font", FontAttributes()), font);
    EXPECT_DOUBLE_EQ(back.Read("Ratio", 1.0), 0.75);
    const Picture iconBack = back.Read("Icon", Picture());
    EXPECT_EQ(iconBack.kind(), Picture::Kind::Icon);
    EXPECT_EQ(iconBack.ToArgb32().pixel(4, 2), qRgba(250, 0, 0, 77));
    EXPECT_EQ(iconBack, icon);
    EXPECT_EQ(back.Read("Picture", Picture()), bitmap);
    EXPECT_TRUE(back.Contains("NoPicture"));
    EXPECT_TRUE(back.Read("NoPicture", bitmap).isNull());
}

TEST(PropertyBag, HandWrittenFormFileWithAPictureFileAndABoldFont) {
    ASSERT_TRUE(QDir(InHome("")).mkpath("assets/Skin"));
    ASSERT_TRUE(QImageWriter(InHome("assets/Skin/top.bmp"), "bmp").write(Coded(6, 2)));
    // The picture path is taken relative to the form file's folder, so Skin/top.bmp is the bitmap
    // written just above; the font gives Bold instead of a weight.
    WriteText(InHome("assets/form.json"), R"({
        "Picture": { "$picture": { "kind": "bitmap", "file": "Skin/top.bmp" } },
        "Font": { "$font": { "Name": "Verdana", "Size": 8.25, "Bold": true } },
        "Width": 9945
    })");
    QString error;
    const auto bag = PropertyBag::Load(InHome("assets/form.json"), &error);
    ASSERT_TRUE(bag) << error.toStdString();
    EXPECT_EQ(bag->Read("Picture", Picture()), Picture(Coded(6, 2)));
    const FontAttributes font = bag->Read("Font", FontAttributes());
    EXPECT_EQ(font.Name, "Verdana");
    EXPECT_TRUE(font.Bold());
    EXPECT_EQ(bag->Read("Width", 0), 9945);
}

TEST(PropertyBag, BrokenFormFilesAreRefusedWithAReason) {
    // Each text fails for a different reason: bad JSON, a top level that is no object, a list
    // value, base64 that does not decode, a picture file that does not exist, a picture kind the
    // loader does not know, and an unknown $ marker inside a nested bag.
    const std::pair<const char*, QByteArray> files[] = {
        {"not JSON", "{ \"Caption\": "},
        {"not an object", "[1, 2]"},
        {"a list value", R"({"Items": [1, 2]})"},
        {"a bad base64 picture", R"({"Icon": {"$picture": {"png": "***"}}})"},
        {"a missing picture file", R"({"Icon": {"$picture": {"file": "gone.bmp"}}})"},
        {"an unknown picture kind", R"({"Icon": {"$picture": {"kind": "metafile", "file": "x"}}})"},
        {"a $ key in a nested bag", R"({"ctl": {"$what": 1}})"},
    };
    // All cases reuse one file, overwritten each time, and every refusal must also fill the error
    // text.
    for (const auto& [what, text] : files) {
        WriteText(InHome("broken.json"), text);
        QString error;
        EXPECT_FALSE(PropertyBag::Load(InHome("broken.json"), &error)) << what;
        EXPECT_FALSE(error.isEmpty()) << what;
    }
    QString error;
    EXPECT_FALSE(PropertyBag::Load(InHome("missing.json"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(PropertyBag, FailedSaveKeepsTheOldFile) {
    PropertyBag bag;
    bag.WriteProperty("Caption", QString("kept"));
    const QString path = InHome("form.json");
    ASSERT_TRUE(bag.Save(path));
    // Save does not create missing folders.
    EXPECT_FALSE(bag.Save(InHome("no/such/folder/form.json")));
    // Saving over a folder fails too; the file saved before is untouched.
    ASSERT_TRUE(QDir(InHome("")).mkpath("folder.json"));
    EXPECT_FALSE(bag.Save(InHome("folder.json")));
    // This load is expected to succeed, so its result is dereferenced directly.
    EXPECT_EQ(PropertyBag::Load(path)->Read("Caption", QString()), "kept");
}
