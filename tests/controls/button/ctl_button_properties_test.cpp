// ctlButton's properties: the placement captions, the BackColor cascade, the
// style presets, the option group, the Enabled and Mode rules, the access
// key, and loading and saving with their own defaults.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "controls/button/button_properties.h"
#include "tests/controls/button/button_fixture.h"
#include "tests/support/qt_printers.h"
#include "toolkit/dialogs.h"

using button::ctlButton;
using button_test::Host;
using toolkit::PropertyBag;

namespace {
// Collects the key, the first argument, of each PropertyChanged emission the spy recorded, in the
// order raised, so a test can compare the whole notification sequence at once.
QStringList Notified(const QSignalSpy& spy) {
    QStringList keys;
    for (const QList<QVariant>& call : spy)
        keys << call.at(0).toString();
    return keys;
}
}  // namespace

// Captions go to the first of "&OK", "&Cancel" and "&Apply" that no button on the host holds yet;
// once all three are taken a new button is captioned with its own name.
TEST(CtlButtonProperties, NewButtonsAreCaptionedOkCancelApplyThenByName) {
    Host host;
    ctlButton* one = host.Add("ctlButton1");
    ctlButton* two = host.Add("ctlButton2");
    ctlButton* three = host.Add("ctlButton3");
    ctlButton* four = host.Add("ctlButton4");
    EXPECT_EQ(one->Caption(), "&OK");
    EXPECT_EQ(two->Caption(), "&Cancel");
    EXPECT_EQ(three->Caption(), "&Apply");
    EXPECT_EQ(four->Caption(), "ctlButton4");
    // Deleting the second button frees "&Cancel", so the next button added takes it rather than
    // its name "ctlButton5".
    delete two;
    EXPECT_EQ(host.Add("ctlButton5")->Caption(), "&Cancel") << "the free caption comes back";
    EXPECT_EQ(one->ShowBorder(), 0) << "a new button has no border";
    EXPECT_EQ(one->BackColor(), toolkit::TranslateColor(toolkit::kSysButtonFace));
    // VisualState 1 is the idle look of an enabled button; the tests below show 0 for disabled and
    // 4 for pressed.
    EXPECT_EQ(one->VisualState(), 1);
}

TEST(CtlButtonProperties, BackColorSetsTheDerivedColours) {
    Host host;
    ctlButton* b = host.Add("b");
    QSignalSpy spy(b, &ctlButton::PropertyChanged);
    // 0xC8C8C8 is 200 in each channel, which keeps the derived channels easy to trace.
    b->setBackColor(0xC8C8C8);
    EXPECT_EQ(b->BackColorPressed(), 0xAEAEAE) << "200 - 0.1 x 255 in single precision is 174";
    // Hover lightens by 0.01: 200 + 0.01 x 255 = 202.55, which comes out as 203, 0xCB, in every
    // channel; BorderColorHover just copies the back colour.
    EXPECT_EQ(b->BackColorHover(), 0xCBCBCB);
    EXPECT_EQ(b->BorderColorHover(), 0xC8C8C8);
    // Only setBackColor notifies; the three colours it derives are stored without a
    // PropertyChanged of their own.
    EXPECT_EQ(Notified(spy), QStringList{"BackColor"}) << "the derived colours are plain stores";
}

TEST(CtlButtonProperties, StylePresets) {
    const toolkit::Color face = toolkit::TranslateColor(toolkit::kSysButtonFace);
    Host host;
    ctlButton* b = host.Add("b");
    // Distinct values set beforehand show which properties each preset overwrites and which it
    // leaves.
    b->setBackColor(0x123456);
    b->setForeColor(0x00FF00);
    b->setShowBorder(3);

    b->setstyle(4);
    EXPECT_EQ(b->ShowBorder(), 1) << "style 4: only ShowBorder";
    EXPECT_EQ(b->BackColor(), 0x123456);
    EXPECT_EQ(b->ForeColor(), 0x00FF00);

    // ShowBorder goes back to 3 so that style 5 can be seen to leave it alone.
    b->setShowBorder(3);
    b->setstyle(5);
    EXPECT_EQ(b->ForeColor(), 0xFFFFFF) << "style 5: only ForeColor";
    EXPECT_EQ(b->ShowBorder(), 3);
    EXPECT_EQ(b->BackColor(), 0x123456);

    // Style 99 sets the full set checked below: the back colour, its pressed and hover colours
    // derived with the same factors setBackColor uses, a fixed disabled colour, ForeColor 0 and
    // ShowBorder 1.
    b->setstyle(99);
    EXPECT_EQ(b->BackColor(), 0xE6E6E6);
    EXPECT_EQ(b->BackColorPressed(), toolkit::AdjustColor(0xE6E6E6, -0.1f));
    EXPECT_EQ(b->BackColorHover(), toolkit::AdjustColor(0xE6E6E6, 0.01f));
    EXPECT_EQ(b->BackColorDisable(), 0xEAF4F5);
    EXPECT_EQ(b->BorderColorHover(), 0xE6E6E6);
    EXPECT_EQ(b->ForeColor(), 0);
    EXPECT_EQ(b->ShowBorder(), 1);

    // The spy starts here so only style 0's own notifications are counted.
    QSignalSpy spy(b, &ctlButton::PropertyChanged);
    b->setstyle(0);
    EXPECT_EQ(b->ShowBorder(), 0);
    EXPECT_EQ(b->BackColor(), face);
    EXPECT_EQ(b->BackColorDisable(), face);
    EXPECT_EQ(b->BorderColorHover(), 0xE6E6E6) << "style 0 leaves BorderColorHover";
    // The preset's stores raise nothing; the one notification is the Style key itself.
    EXPECT_EQ(Notified(spy), QStringList{"Style"});
}

TEST(CtlButtonProperties, AccessKeys) {
    const struct {
        const char* caption;
        const char* key;
        const char* why;
    } cases[] = {
        {"&OK", "o", "the letter after the ampersand, lower case"},
        {"Save &As", "a", "anywhere in the caption"},
        {"A&&B", "", "a pair stands for a literal ampersand"},
        {"&&&a", "", "after the pair the scan stops short of the last letter"},
        {"x&&y&Z", "z", "a single ampersand after a pair"},
        {"ab&", "", "an ampersand at the end marks nothing"},
        {"", "", "no caption"},
    };
    // Each case is checked on its own and reports its reason on failure; the key comes back
    // lower-cased, and an empty string means the caption marks no key.
    for (const auto& c : cases)
        EXPECT_EQ(button::GetAccessKey(QString::fromLatin1(c.caption)), QString::fromLatin1(c.key))
            << c.why;
    // Single ampersands are dropped and each doubled one is reduced to one literal ampersand.
    EXPECT_EQ(button::CaptionWithoutAccessMarks("&Save && Go"), "Save & Go");
}

TEST(CtlButtonProperties, OptionButtonsClearTheirGroupOnly) {
    Host host;
    // The panel is a second container inside the form, so a button placed on it belongs to a
    // separate option group.
    auto* panel = new QWidget(&host.form);
    ctlButton* a = host.Add("a");
    ctlButton* b = host.Add("b");
    ctlButton* c = host.Add("c");
    ctlButton* check = host.Add("check");
    ctlButton* elsewhere = host.Add("elsewhere", {10, 10, 80, 25}, nullptr, panel);
    // Mode 2 makes option buttons and mode 1 a check button, as the Value rules below show.
    for (ctlButton* option : {a, b, c, elsewhere})
        option->setMode(2);
    check->setMode(1);
    // Setting elsewhere first shows that choosing a in the form's group does not reach the panel.
    elsewhere->setValue(true);
    a->setValue(true);
    EXPECT_TRUE(a->Value());
    EXPECT_TRUE(elsewhere->Value()) << "another container is another group";

    // A check button ignores a Value from a program (but a click sets it).
    check->setValue(true);
    EXPECT_FALSE(check->Value());

    // Choosing b clears the other option buttons in its own container, a and c, but not the one on
    // the panel.
    b->setValue(true);
    EXPECT_FALSE(a->Value());
    EXPECT_TRUE(b->Value());
    EXPECT_FALSE(c->Value());
    EXPECT_TRUE(elsewhere->Value());
}

TEST(CtlButtonProperties, EnabledModeAndValueRedraw) {
    Host host;
    ctlButton* b = host.Add("b");
    QSignalSpy spy(b, &ctlButton::PropertyChanged);
    b->setEnabled(false);
    EXPECT_EQ(b->VisualState(), 0);
    b->setEnabled(true);
    EXPECT_EQ(b->VisualState(), 1);
    // Each setEnabled call notifies, so toggling back raises a second "Enabled".
    EXPECT_EQ(Notified(spy), (QStringList{"Enabled", "Enabled"}));

    spy.clear();
    // The expected list below traces as: setMode(2) raises Value then Mode, setValue(true) raises
    // Value, and setMode(0) again raises Value then Mode, so each Mode change also reports Value.
    b->setMode(2);
    b->setValue(true);
    EXPECT_EQ(b->VisualState(), 4) << "Value True draws pressed";
    b->setMode(0);
    EXPECT_EQ(b->VisualState(), 4) << "Value stays True in push mode";
    EXPECT_EQ(Notified(spy), (QStringList{"Value", "Mode", "Value", "Value", "Mode"}));
    b->setEnabled(false);
    // Value wins over Enabled when the visual state is chosen, so 4 rather than 0.
    EXPECT_EQ(b->VisualState(), 4) << "even a disabled button draws pressed while Value is True";

    spy.clear();
    // The setter's key is "DropDownSymbol", not the property's own name; saving uses the same key.
    b->setShowDropDownSymbol(6);
    EXPECT_EQ(Notified(spy), QStringList{"DropDownSymbol"});
}

TEST(CtlButtonProperties, LoadingUsesTheStoredDefaultsNotThoseOfANewButton) {
    Host host;
    const PropertyBag empty;
    // An empty bag means every property is read with its stored default, which differs from a new
    // button's, e.g. BackColor white and ShowBorder 1 instead of button face and 0.
    ctlButton* b = host.Add("b", {10, 10, 80, 25}, &empty);
    EXPECT_EQ(b->Caption(), "&OK");
    EXPECT_EQ(b->BackColor(), 0xFFFFFF);
    EXPECT_EQ(b->ShowBorder(), 1);
    EXPECT_EQ(b->BackColorPressed(), 0);
    EXPECT_EQ(b->BackColorHover(), 0x372013);
    EXPECT_EQ(b->BorderColorHover(), 0xC0C0C0);
    EXPECT_EQ(b->BackColorDisable(), 0xEAF4F5);
    EXPECT_EQ(b->IconSize(), 16);
    EXPECT_TRUE(b->ShowCorner());
    EXPECT_TRUE(b->Enabled());
    EXPECT_TRUE(b->Icon().isNull());
    // The font is taken from the host's ambient properties rather than from a fixed name.
    EXPECT_EQ(b->Font()->Name(), b->Ambient().Font.Name) << "the host's ambient font";
}

TEST(CtlButtonProperties, SavingAndLoadingKeepsEveryProperty) {
    Host host;
    ctlButton* b = host.Add("b");
    // Every property is set away from its default, so the copy's values can only have come through
    // the bag.
    b->setCaption("Go &on");
    b->setstyle(13);
    b->setBackColorHover(0x010203);
    b->setBackColorDisable(0x040506);
    b->setShowDropDownSymbol(6);
    b->setShowSeparator(2);
    b->setTransparent(77);
    b->setIconSize(24);
    b->setFlatIDLE(true);
    b->setMode(1);
    b->Font()->setBold(true);
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    b->setIcon(toolkit::Picture(image));
    PropertyBag bag;
    ASSERT_TRUE(b->Save(bag));
    EXPECT_TRUE(bag.Contains("DropDownSymbol"));
    EXPECT_FALSE(bag.Contains("ShowDropDownSymbol"));

    // The copy loads from the saved bag instead of taking a new button's values.
    ctlButton* copy = host.Add("copy", {10, 40, 80, 25}, &bag);
    EXPECT_EQ(copy->Caption(), "Go &on");
    EXPECT_EQ(copy->style(), 13);
    EXPECT_EQ(copy->BackColorHover(), 0x010203);
    EXPECT_EQ(copy->BackColorDisable(), 0x040506) << "each colour has its own key";
    EXPECT_EQ(copy->BackColor(), b->BackColor());
    EXPECT_EQ(copy->ShowDropDownSymbol(), 6);
    EXPECT_EQ(copy->ShowSeparator(), 2);
    EXPECT_EQ(copy->Transparent(), 77);
    EXPECT_EQ(copy->IconSize(), 24);
    EXPECT_TRUE(copy->FlatIDLE());
    EXPECT_EQ(copy->Mode(), 1);
    EXPECT_TRUE(copy->Font()->Bold());
    EXPECT_EQ(copy->Icon(), b->Icon());
    // AccessKeys is derived again after loading: "Go &on" marks the o.
    EXPECT_EQ(copy->AccessKeys(), "o");
}

TEST(CtlButtonProperties, TwoChosenOptionButtonsCanBeClearedWithoutEndlessRecursion) {
    // Loaded from a form file, two option buttons of one group may both be
    // chosen; clearing one must not bounce between them for ever.
    Host host;
    // One bag loaded into both buttons gives them Mode 2 and Value True together, a state setValue
    // alone would not leave.
    PropertyBag bag;
    bag.WriteProperty("Mode", 2, 0);
    bag.WriteProperty("Value", true, false);
    ctlButton* a = host.Add("a", {10, 10, 80, 25}, &bag);
    ctlButton* b = host.Add("b", {10, 40, 80, 25}, &bag);
    ASSERT_TRUE(a->Value() && b->Value());
    // Turning Value off clears no other button, so b stays chosen and nothing bounces back.
    a->setValue(false);
    EXPECT_FALSE(a->Value());
    EXPECT_TRUE(b->Value());
    // Choosing a then clears b, as in any option group.
    a->setValue(true);
    EXPECT_FALSE(b->Value());
}

TEST(CtlButtonProperties, AboutNamesTheControlAndItsAuthors) {
    // The scripted driver records each message box instead of showing it, and the scoped object
    // installs it for the rest of the test.
    toolkit::ScriptedDialogDriver dialogs;
    const toolkit::ScopedDialogDriver scoped(dialogs);
    Host host;
    host.Add("b")->About();
    // About shows exactly one message box, whose text and information icon are checked below.
    ASSERT_EQ(dialogs.messageBoxes.size(), 1);
    EXPECT_EQ(dialogs.messageBoxes[0].text,
              "Vitrelle - Command Button v1.10\n\nTavix Snipora developers");
    EXPECT_EQ(dialogs.messageBoxes[0].icon, toolkit::MessageBoxIcon::Information);
}
