// ctlText's properties: a new field's plain stores, the setters' rules and
// notifications, loading and saving, resizing, and the Refresh switch.

#include <gtest/gtest.h>

#include <functional>

#include "controls/field/ctlText.h"
#include "tests/controls/field/field_test_host.h"
#include "tests/support/qt_printers.h"
#include "toolkit/drop_down_list.h"

using field::ctlText;
using field_testing::Count;
using field_testing::EventCounts;
using field_testing::Host;
using toolkit::Color;

TEST(FieldProperties, ANewFieldHasThePlainInitialValues) {
    // A field made directly and set up with InitNew, without the test host.
    ctlText f;
    EventCounts n;
    Count(&f, n);
    ASSERT_TRUE(f.InitNew());
    // At 15 twips a pixel, 5370 / 15 = 358 and 480 / 15 = 32.
    EXPECT_EQ(f.size(), QSize(358, 32)) << "5370 x 480 twips";
    EXPECT_EQ(f.BorderColorFocus(), 0) << "black, although the load default differs";
    EXPECT_EQ(f.BackColor(), 0xFFFFFF);
    EXPECT_EQ(f.ProgressColor(), 0) << "a plain store: style 0's colour is not applied";
    EXPECT_EQ(f.BorderColor(), 0xBA9EA0) << "not derived from the back colour";
    EXPECT_EQ(f.Max(), 100);
    EXPECT_EQ(f.Min(), 0);
    EXPECT_EQ(f.TitleWidth(), 64);
    EXPECT_EQ(f.FileFilter(), "*.*|*.*");
    EXPECT_TRUE(f.Refresh());
    EXPECT_TRUE(f.ShowBorder());
    EXPECT_TRUE(f.Editable());
    EXPECT_TRUE(f.Enabled());
    EXPECT_EQ(f.Font().Name, "Trebuchet MS");
    EXPECT_DOUBLE_EQ(f.Font().Size, 8.25);
    // The grip spans W - H + 1 = 327 to W - 1 = 357 across and 1 to H - 1 = 31 down.
    EXPECT_EQ(f.GripSquare(), (field::Grip{358 - 32 + 1, 1, 357, 31}));
    // InitNew stores values directly, so PropertyChanged never fires.
    EXPECT_TRUE(n.properties.isEmpty()) << "no setter ran";
    EXPECT_EQ(n.resize, 1) << "the resize step raises Resize";
}

TEST(FieldProperties, ClampingRunsThroughValue) {
    ctlText f;
    f.InitNew();
    // 150 is above the default Max 100 and -3 below Min 0, so both are clamped.
    f.setValue(150);
    EXPECT_EQ(f.Value(), 100);
    f.setValue(-3);
    EXPECT_EQ(f.Value(), 0);
    f.setValue(80);
    // Value 80 is then above the new Max 50.
    f.setMax(50);
    EXPECT_EQ(f.Max(), 50);
    EXPECT_EQ(f.Value(), 50) << "a lowered Max pulls Value down";
    f.setMin(100);
    // Min 100 is not below Max 50, so it becomes 49.
    EXPECT_EQ(f.Min(), 49) << "not below Max becomes Max - 1";
    EXPECT_EQ(f.Value(), 50);
    f.setMax(5);
    // Max 5 is not above Min 49, so it becomes 49 + 1 = 50.
    EXPECT_EQ(f.Max(), 50) << "not above Min 49 becomes 50";
    f.setMin(-5);
    // Min -5 lets Max come down, but Max 0 becomes 1, and Value 50 is clamped to that 1.
    f.setMax(0);
    EXPECT_EQ(f.Max(), 1);
    EXPECT_EQ(f.Value(), 1);
}

TEST(FieldProperties, StyleAndBackColourSetTheDerivedColours) {
    ctlText f;
    f.InitNew();
    f.setBackColor(0x123456);
    f.setstyle(4);
    EXPECT_EQ(f.BackColor(), 0x123456) << "style 4 keeps the back colour";
    EXPECT_EQ(f.ProgressColor(), 0x82502D);
    // Style 8 replaces the back, progress and border colours.
    f.setstyle(8);
    EXPECT_EQ(f.BackColor(), 0xFFFFFF);
    EXPECT_EQ(f.ProgressColor(), 0);
    EXPECT_EQ(f.BorderColor(), 0xE5E5E5);
    f.setstyle(5);
    EXPECT_EQ(f.ProgressColor(), 0x625E5A);
    // setBackColor derives the border colour: 0x2B2B2B gives 0x111111.
    f.setBackColor(0x2B2B2B);
    EXPECT_EQ(f.BorderColor(), 0x111111);
}

TEST(FieldProperties, ModeStylePreparesTheValueOfThreeModes) {
    ctlText f;
    f.InitNew();
    EventCounts n;
    Count(&f, n);
    f.setText("abc");
    // Modes 0 and 3 leave the value; modes 2 and 5 replace it with a starting value.
    f.setModeStyle(0);
    f.setModeStyle(3);
    EXPECT_EQ(f.Text(), "abc") << "text and file modes leave the value";
    f.setModeStyle(2);
    EXPECT_EQ(f.Text(), "FFFFFF");
    f.setModeStyle(5);
    EXPECT_TRUE(f.Text().startsWith("Trebuchet MS, 8")) << f.Text().toStdString();
    // The font value has eight comma-separated parts, starting from the field's own font name and
    // size.
    EXPECT_EQ(f.Text().split(", ").size(), 8);
    EXPECT_EQ(n.properties, QStringList{"Text"}) << "ModeStyle notifies nothing";
    EXPECT_EQ(n.valueChange + n.change + n.click, 0) << "a program's Text raises no event";
}

TEST(FieldProperties, SettersNotifyTheirKeys) {
    struct Case {
        std::function<void(ctlText&)> set;
        QStringList keys;
    };
    // The notified key may differ from the setter's name, as with BorderColorOver and
    // DropDownSymbol; setRefresh and an out-of-range Transparent of 300 notify nothing.
    const Case cases[] = {
        {[](ctlText& f) { f.settitletext("Size"); }, {"TitleText"}},
        {[](ctlText& f) { f.setShowDropDownSymbol(6); }, {"DropDownSymbol"}},
        {[](ctlText& f) { f.setBorderColorFocus(1); }, {"BorderColorOver"}},
        {[](ctlText& f) { f.setmaxLength(5); }, {"MaxLength"}},
        {[](ctlText& f) { f.setstyle(1); }, {"Style"}},
        {[](ctlText& f) { f.setRefresh(false); }, {}},
        {[](ctlText& f) { f.setComboBoxItems("a|b"); }, {"ComboBoxItems"}},
        {[](ctlText& f) { f.setEnabled(false); }, {"Enabled"}},
        {[](ctlText& f) { f.setTransparent(300); }, {}},
        {[](ctlText& f) { f.setTransparent(128); }, {"Transparent"}},
        {[](ctlText& f) { f.FontObject().setBold(true); }, {"Font"}},
    };
    // Each case gets its own fresh field after InitNew, so only the one setter's notifications are
    // caught.
    for (const Case& c : cases) {
        ctlText f;
        f.InitNew();
        QStringList keys;
        QObject::connect(&f, &ctlText::PropertyChanged, [&](const QString& k) { keys << k; });
        c.set(f);
        EXPECT_EQ(keys, c.keys);
    }
}

TEST(FieldProperties, SavedAndLoadedInTheDocumentedKeys) {
    ctlText a;
    a.InitNew();
    a.settitletext("Size");
    a.setText("240x320");
    a.setstyle(1);
    a.setMax(200);
    a.setValue(40);
    a.setShowDropDownSymbol(6);
    a.setComboBoxItems("bmp|jpg");
    a.setModeStyle(1);
    a.setLocked(true);
    a.setBorderColorFocus(0x010203);
    a.setTransparent(9);
    a.setFileClear(true);
    toolkit::PropertyBag bag;
    ASSERT_TRUE(a.Save(bag));
    // Locked is written even though the saved field never applied it.
    EXPECT_TRUE(bag.Contains("Locked")) << "always written";
    EXPECT_EQ(bag.ReadProperty("BorderColorOver").toInt(), 0x010203);
    EXPECT_EQ(bag.ReadProperty("DropDownSymbol").toInt(), 6);
    EXPECT_EQ(bag.ReadProperty("BackColor").toInt(), 0xDAE2E2)
        << "the field's BackColor is the second write of the key and stays";

    ctlText b;
    // b is never given InitNew; Load alone sets it up.
    ASSERT_TRUE(b.Load(bag));
    EXPECT_EQ(b.titletext(), "Size");
    EXPECT_EQ(b.Text(), "240x320");
    EXPECT_EQ(b.style(), 1);
    EXPECT_EQ(b.BackColor(), 0xDAE2E2);
    EXPECT_EQ(b.Max(), 200);
    EXPECT_EQ(b.Value(), 40);
    EXPECT_EQ(b.ModeStyle(), 1);
    EXPECT_EQ(b.BorderColorFocus(), 0x010203);
    EXPECT_EQ(b.Transparent(), 9);
    EXPECT_TRUE(b.FileClear());
    EXPECT_TRUE(b.Locked()) << "the edit box takes Locked at load";
    EXPECT_FALSE(a.Locked()) << "and otherwise only on a click";
    toolkit::PropertyBag again;
    b.Save(again);
    // Saving the loaded field again gives an identical bag, key for key.
    EXPECT_EQ(again, bag) << "a loaded field saves what it loaded";
    // Loading does not fill the list.
    EXPECT_EQ(b.List()->count(), 0);
    // Setting ComboBoxItems to its own value fills the list, two items from "bmp|jpg".
    b.setComboBoxItems(b.ComboBoxItems());
    EXPECT_EQ(b.List()->count(), 2);
}

TEST(FieldProperties, AnEmptyStoreGivesTheLoadDefaults) {
    ctlText f;
    ASSERT_TRUE(f.Load(toolkit::PropertyBag()));
    // This differs from the 0 a new field gets from InitNew.
    EXPECT_EQ(f.BorderColorFocus(), 0x7C635A) << "the load default of BorderColorOver";
    EXPECT_FALSE(f.Locked());
    EXPECT_EQ(f.ForeColor(), toolkit::kSysWindowText);
}

TEST(FieldProperties, ListIndexAndListCountThroughTheField) {
    ctlText f;
    f.InitNew();
    f.setComboBoxItems("bmp|jpg|png");
    f.setShowDropDownSymbol(6);
    f.setText("jpg");
    // With the drop-down symbol 6, ListIndex finds the value's row, "jpg" at 1, and ListCount
    // gives the item count as a string.
    EXPECT_EQ(f.ListIndex(), 1);
    EXPECT_EQ(f.ListCount(), "3");
    f.setText("JPG");
    // The match is case-sensitive, so "JPG" is not found.
    EXPECT_EQ(f.ListIndex(), -1);
    f.setShowDropDownSymbol(0);
    // Without the symbol the list is not consulted: ListIndex reads 0 and ListCount is empty.
    EXPECT_EQ(f.ListIndex(), 0);
    EXPECT_EQ(f.ListCount(), "");

    f.setShowDropDownSymbol(6);
    EventCounts n;
    Count(&f, n);
    // Row 2 is "png".
    f.setListIndex(2);
    EXPECT_EQ(f.Text(), "png");
    f.setListIndex(7);
    EXPECT_EQ(f.Text(), "png") << "outside the list: the value stays";
    EXPECT_EQ(n.valueChange, 0) << "setting ListIndex raises no event";

    f.setComboBoxItems("");
    // An empty string is ignored rather than clearing the items.
    EXPECT_EQ(f.List()->count(), 3) << "empty items leave the list as it was";
}

TEST(FieldProperties, RefreshFalseKeepsTheSurfaceAndShowsTheFocusOutlineAlone) {
    Host h;
    ctlText* f = h.field;
    const QImage before = f->canvas().image();
    // With Refresh off no setter repaints.
    f->setRefresh(false);
    f->settitletext("changed");
    f->setValue(50);
    EXPECT_EQ(f->canvas().image(), before) << "nothing is painted while Refresh is False";

    f->setEnabled(true);  // outline &HB99D7F on a cleared surface
    // (0, 0) and (199, 22) are the field's outer corners, and the middle shows the cleared button
    // face.
    EXPECT_EQ(f->canvas().GetPixel(0, 0), 0xB99D7F);
    EXPECT_EQ(f->canvas().GetPixel(199, 22), 0xB99D7F);
    EXPECT_EQ(f->canvas().GetPixel(100, 11), toolkit::TranslateColor(toolkit::kSysButtonFace));

    f->setRefresh(true);
    // With Refresh back on, setEnabled redraws the whole field.
    f->setEnabled(true);
    EXPECT_EQ(f->canvas().GetPixel(0, 0), f->BorderColor()) << "Redraw paints over the outline";
}

TEST(FieldProperties, ResizeSetsTheGripThenRepaintsAndRaisesResize) {
    Host h;
    h.field->resize(300, 40);
    EXPECT_EQ(h.n.resize, 1);
    // 300 - 40 + 1 = 261 to 299 across, 1 to 39 down, and the canvas follows the new size.
    EXPECT_EQ(h.field->GripSquare(), (field::Grip{261, 1, 299, 39}));
    EXPECT_EQ(h.field->canvas().size(), QSize(300, 40));
}

TEST(FieldProperties, ShowCornerClipsTheWindow) {
    Host h;
    h.field->setShowCorner(true);
    // Rounded corners cut the top-left pixel out of the mask while the middle of the top edge
    // stays in.
    EXPECT_FALSE(h.field->mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(h.field->mask().contains(QPoint(100, 0)));
    h.field->setShowCorner(false);
    EXPECT_TRUE(h.field->mask().isEmpty()) << "square corners: no clip";
}

TEST(FieldProperties, SwapValuesExchangesAnyType) {
    int a = 1, b = 2;
    // SwapValues is a template, so it works for ints and QStrings alike.
    ctlText::SwapValues(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    QString s = "x", t = "y";
    ctlText::SwapValues(s, t);
    EXPECT_EQ(s, "y");
}

TEST(FieldProperties, ADisabledFieldSavesItsRealForeColour) {
    // While disabled the edit box shows the grey text colour; saving that
    // instead of the field's own colour would lose the colour for good.
    ctlText a;
    a.InitNew();
    a.setForeColor(0x123456);
    a.setEnabled(false);
    EXPECT_EQ(a.ForeColor(), 0x92A1A1) << "reading gives the edit box's colour";
    toolkit::PropertyBag bag;
    a.Save(bag);
    ctlText b;
    b.Load(bag);
    // Enabling the loaded field shows it kept the real colour, both as the property and in the
    // look it draws with.
    b.setEnabled(true);
    EXPECT_EQ(b.ForeColor(), 0x123456);
    EXPECT_EQ(b.CurrentLook().foreColor, 0x123456);
}

TEST(FieldProperties, AStoredMaxOfZeroReadsAsOne) {
    toolkit::PropertyBag bag;
    bag.WriteProperty("Max", 0);
    // Value 5 is stored too, but only Max is checked.
    bag.WriteProperty("Value", 5);
    ctlText f;
    ASSERT_TRUE(f.Load(bag));
    EXPECT_EQ(f.Max(), 1) << "the progress fraction divides by Max";
}
