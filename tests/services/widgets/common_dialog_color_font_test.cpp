// GCommonDialog's colour and font dialogs, through the scripted driver.

#include <gtest/gtest.h>

#include "services/GCommonDialog.h"
#include "toolkit/color.h"
#include "toolkit/dialogs.h"
#include "toolkit/std_font.h"

namespace {

// Members are built in declaration order, so the driver exists before ScopedDialogDriver installs
// it and before the GCommonDialog is created. They are destroyed in reverse order, so the driver
// is uninstalled before it goes away.
class CommonDialogColor : public testing::Test {
  protected:
    toolkit::ScriptedDialogDriver driver;
    toolkit::ScopedDialogDriver installed{driver};
    GCommonDialog dialog;
};

TEST_F(CommonDialogColor, CustomColorsStartAsSystemColoursAndIgnoreOtherIndexes) {
    EXPECT_EQ(dialog.CustomColor(5), toolkit::GetSysColor(5));
    EXPECT_EQ(dialog.CustomColor(0), toolkit::GetSysColor(0));
    EXPECT_EQ(dialog.CustomColor(15), toolkit::GetSysColor(15));
    // Only indexes 0 to 15 hold a colour. Indexes 16 and -1 read as -1, and the setters below
    // leave them that way.
    EXPECT_EQ(dialog.CustomColor(16), -1);
    EXPECT_EQ(dialog.CustomColor(-1), -1);
    dialog.setCustomColor(16, 0x123456);
    dialog.setCustomColor(-1, 0x123456);
    dialog.setCustomColor(3, 0x00FF00);
    EXPECT_EQ(dialog.CustomColor(16), -1);
    EXPECT_EQ(dialog.CustomColor(-1), -1);
    EXPECT_EQ(dialog.CustomColor(3), 0x00FF00);
    EXPECT_EQ(dialog.CustomColor(4), toolkit::GetSysColor(4));
}

TEST_F(CommonDialogColor, ConfirmedColourAndTheRequest) {
    dialog.setCustomColor(2, 0x0000FF);
    toolkit::ColorDialogResponse answer;
    answer.accepted = true;
    answer.color = 0x00FF00;
    // The answer first echoes all sixteen of the object's custom colours and then changes one, so
    // the test can see the object take the returned table back.
    for (int i = 0; i < 16; ++i)
        answer.customColors[i] = std::uint32_t(dialog.CustomColor(std::int16_t(i)));
    answer.customColors[7] = 0xABCDEF;  // the user defined a colour
    driver.colorAnswers.push_back(answer);

    toolkit::Color color = 0xFF0000;
    EXPECT_EQ(dialog.VBChooseColor(color), kVbTrue);
    EXPECT_EQ(color, 0x00FF00);
    EXPECT_EQ(dialog.APIReturn(), 1);
    EXPECT_EQ(dialog.CustomColor(7), 0xABCDEF);  // kept by the object

    ASSERT_EQ(driver.colorDialogs.size(), 1);
    const toolkit::ColorDialogRequest& r = driver.colorDialogs[0];
    // The request starts from the colour passed in; the answer replaces that colour only
    // afterwards.
    EXPECT_EQ(r.color, 0xFF0000u);
    EXPECT_EQ(r.flags, 0x101u);  // any colour, initial colour
    EXPECT_TRUE(r.anyColor);
    EXPECT_EQ(r.ownerHandle, 0);
    EXPECT_EQ(r.customColors[2], 0x0000FFu);
    EXPECT_EQ(r.customColors[5], std::uint32_t(toolkit::GetSysColor(5)));
}

TEST_F(CommonDialogColor, SolidColoursAndCancel) {
    toolkit::Color color = 0x808080;
    EXPECT_EQ(dialog.VBChooseColor(color, kVbFalse, kVbTrue, kVbTrue, 55, 0x10), kVbFalse);
    // No answer is queued, so the driver cancels: the colour is set to -1, APIReturn is 0 and
    // there is no extended error.
    EXPECT_EQ(color, -1);
    EXPECT_EQ(dialog.APIReturn(), 0);
    EXPECT_EQ(dialog.ExtendedError(), 0);
    const toolkit::ColorDialogRequest& r = driver.colorDialogs[0];
    EXPECT_EQ(r.flags, 0x80u | 0x1u | 0x2u | 0x4u);  // the hook bit of `flags` has no effect
    EXPECT_FALSE(r.anyColor);
    EXPECT_TRUE(r.fullOpen);
    EXPECT_TRUE(r.preventFullOpen);
    EXPECT_EQ(r.ownerHandle, 55);
}

class CommonDialogFont : public testing::Test {
  protected:
    toolkit::ScriptedDialogDriver driver;
    toolkit::ScopedDialogDriver installed{driver};
    GCommonDialog dialog;
};

TEST_F(CommonDialogFont, RequestFromTheFontAndChoiceBackIntoIt) {
    toolkit::FontAttributes start;
    start.Name = "Arial";
    start.Size = 9;
    start.Italic = true;
    toolkit::StdFont font(start);

    toolkit::FontDialogResponse answer;
    answer.accepted = true;
    answer.font.name = "DejaVu Sans";
    answer.font.size = 12.04;  // 120.4 tenths: 12
    answer.font.bold = true;
    answer.font.weight = 700;
    answer.font.underline = true;
    answer.color = 0x0000FF;
    answer.flags = 0x141;
    driver.fontAnswers.push_back(answer);

    // A nonzero context (-1) gives screen fonts (0x1) in the request. The next test passes dc 0
    // and gets printer fonts instead. In both tests the context reaches the driver as 0. None of
    // the passed bits 0x8, 0x10 and 0x200 appear in the request.
    std::int32_t dc = -1, flags = 0x8 | 0x10 | 0x200;
    toolkit::Color color = 0x00FF00;
    EXPECT_EQ(dialog.VBChooseFont(font, dc, -1, color, 0, 0, flags), kVbTrue);

    ASSERT_EQ(driver.fontDialogs.size(), 1);
    const toolkit::FontDialogRequest& r = driver.fontDialogs[0];
    EXPECT_EQ(r.flags, 0x1u | 0x40u | 0x100u);  // screen fonts, initial font, effects
    EXPECT_EQ(r.printerDC, 0);
    // Size 9 is sent twice: as a height of -12 and as 90 tenths of a point.
    EXPECT_EQ(r.logFontHeight, -12);
    EXPECT_EQ(r.pointSizeTenths, 90);
    EXPECT_EQ(r.font.name, "Arial");
    EXPECT_TRUE(r.font.italic);
    EXPECT_EQ(r.color, 0x00FF00u);
    EXPECT_TRUE(r.effects);
    EXPECT_FALSE(r.printerFonts);
    EXPECT_EQ(r.minSize, 0);

    // On acceptance the flags, the colour and every font attribute come back from the answer.
    // Italic is cleared because the answer leaves it false, and 12.04 is rounded to 12.
    EXPECT_EQ(flags, 0x141);
    EXPECT_EQ(color, 0x0000FF);
    EXPECT_EQ(font.Name(), "DejaVu Sans");
    EXPECT_EQ(font.Size(), 12.0);
    EXPECT_TRUE(font.Bold());
    EXPECT_EQ(font.Weight(), 700);
    EXPECT_FALSE(font.Italic());
    EXPECT_TRUE(font.Underline());
    EXPECT_FALSE(font.Strikethrough());
}

TEST_F(CommonDialogFont, PrinterContextZeroAddsPrinterFontsAndCancelKeepsTheAdjustments) {
    toolkit::StdFont font;
    std::int32_t dc = 0, flags = 0x8;
    toolkit::Color color = 0x123456;
    EXPECT_EQ(dialog.VBChooseFont(font, dc, -1, color, 8, 72, flags), kVbFalse);
    const toolkit::FontDialogRequest& r = driver.fontDialogs[0];
    EXPECT_EQ(r.printerDC, 0);  // a null context
    EXPECT_TRUE(r.printerFonts);
    EXPECT_FALSE(r.screenFonts);
    // Unlike the first test, 0x2000 is set here, where a minimum size of 8 and a maximum of 72 are
    // passed.
    EXPECT_EQ(r.flags, 0x2u | 0x40u | 0x100u | 0x2000u);
    EXPECT_EQ(r.minSize, 8);
    EXPECT_EQ(r.maxSize, 72);
    // Cancelled: the adjusted flags stay, nothing else changes.
    EXPECT_EQ(flags, std::int32_t(r.flags));
    EXPECT_EQ(dc, 0);
    EXPECT_EQ(color, 0x123456);
    // The font keeps its default attributes after a cancel.
    EXPECT_EQ(font.Attributes(), toolkit::FontAttributes());
}

TEST_F(CommonDialogFont, LongFaceNamesAreCutToTheField) {
    toolkit::FontAttributes start;
    start.Name = QString(40, u'F');
    toolkit::StdFont font(start);
    dialog.VBChooseFont(font);
    // The 40-character name reaches the request cut to its first 31 characters.
    EXPECT_EQ(driver.fontDialogs[0].font.name, QString(31, u'F'));
}

}  // namespace
