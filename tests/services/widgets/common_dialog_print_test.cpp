// GCommonDialog's print and page setup dialogs, through the scripted driver.

#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <stdexcept>

#include "services/GCommonDialog.h"
#include "toolkit/dialogs.h"

namespace {

// A printer object that records what it is given and refuses "Orientation".
class RecordingPrinter : public PrinterObject {
  public:
    // Throwing for Orientation lets the test check that one refused property does not stop the
    // later ones from being set.
    void SetProperty(const QString& name, std::int16_t value) override {
        if (name == "Orientation")
            throw std::runtime_error("read-only here");
        given << QString("%1=%2").arg(name).arg(value);
    }
    QStringList given;
};

class CommonDialogPrint : public testing::Test {
  protected:
    toolkit::ScriptedDialogDriver driver;
    toolkit::ScopedDialogDriver installed{driver};
    GCommonDialog dialog;
};

TEST_F(CommonDialogPrint, RequestFlagsAndPages) {
    std::int32_t hdc = 0, range = 1, from = 70000, to = -1;
    // Owner 33 and flags 0x1000 | 0x200000 are passed. No answer is queued, so the dialog cancels.
    dialog.VBPrintDlg(hdc, range, kVbFalse, from, to, kVbTrue, 0, kVbFalse, kVbTrue, kVbFalse,
                      kVbTrue, kVbFalse, 33, nullptr, 0x1000 | 0x200000);
    ASSERT_EQ(driver.printDialogs.size(), 1);
    const toolkit::PrintDialogRequest& r = driver.printDialogs[0];
    // Of the flags passed in, 0x200000 survives and 0x1000 does not; the other bits are added by
    // the call.
    EXPECT_EQ(r.flags, 0x200000u | 0x40000u | 0x100u | 0x100000u | 0x80000u | 0x4u | 0x10u | 0x2u);
    EXPECT_EQ(r.range, toolkit::PrintRange::Pages);
    EXPECT_EQ(r.fromPage, 4464);  // 70000 as a 16-bit value
    EXPECT_EQ(r.toPage, -1);
    EXPECT_EQ(r.minPage, 1);
    // The allowed page span is 1 to 0xFFFF.
    EXPECT_EQ(r.maxPage, 0xFFFF);
    EXPECT_EQ(r.ownerHandle, 33);
    EXPECT_TRUE(r.collate);
    EXPECT_TRUE(r.disableSelection);
    EXPECT_FALSE(r.showPrintToFile);
    // Cancelled: everything as it was.
    EXPECT_EQ(range, 1);
    EXPECT_EQ(from, 70000);
    EXPECT_EQ(dialog.APIReturn(), 0);
}

TEST_F(CommonDialogPrint, ConfirmedSettingsReachTheCallerAndThePrinter) {
    toolkit::PrintDialogResponse answer;
    answer.accepted = true;
    answer.printerName = "Office";
    // 0x1 marks a selection, which is reported back as range 2, and 0x20 turns print-to-file on.
    answer.flags = 0x40000 | 0x100 | 0x1 | 0x20;
    answer.fromPage = 2;
    answer.toPage = 65535;  // read as signed 16-bit
    answer.copies = 3;
    answer.collate = true;
    answer.orientation = 2;
    answer.paperSize = 9;
    answer.printQuality = 600;
    driver.printAnswers.push_back(answer);

    RecordingPrinter printer;
    std::int32_t hdc = 5, range = 0, from = 1, to = 1;
    std::int16_t copies = 0;
    VbBoolean toFile = kVbFalse, collate = kVbFalse;
    EXPECT_EQ(dialog.VBPrintDlg(hdc, range, kVbFalse, from, to, kVbFalse, copies, kVbFalse, kVbTrue,
                                toFile, collate, kVbFalse, 0, &printer),
              kVbTrue);
    EXPECT_EQ(range, 2);  // selection
    EXPECT_EQ(from, 2);
    EXPECT_EQ(to, -1);
    EXPECT_EQ(toFile, kVbTrue);
    EXPECT_EQ(collate, kVbTrue);  // from the settings
    EXPECT_EQ(copies, 3);
    // The device context comes back as 0 even though 5 was passed in.
    EXPECT_EQ(hdc, 0);
    EXPECT_EQ(dialog.APIReturn(), 1);
    // LastPrintSettings keeps the answer's printer name, orientation and collate flag (stored as
    // 1) for later reading.
    EXPECT_EQ(dialog.LastPrintSettings().printerName, "Office");
    EXPECT_EQ(dialog.LastPrintSettings().orientation, 2);
    EXPECT_EQ(dialog.LastPrintSettings().collate, 1);
    // The refused orientation is skipped; the rest still arrive.
    EXPECT_EQ(printer.given, (QStringList{"Copies=3", "PaperSize=9", "PrintQuality=600"}));

    // PD_COLLATE in the returned flags: collated whatever the settings say.
    answer.flags = 0x10;
    answer.collate = false;
    driver.printAnswers.push_back(answer);
    collate = kVbFalse;
    dialog.VBPrintDlg(hdc, range, kVbFalse, from, to, kVbFalse, copies, kVbFalse, kVbTrue, toFile,
                      collate);
    EXPECT_EQ(collate, kVbTrue);
    // Without 0x1 in the flags the range returns to 0, and without 0x20 print-to-file is False.
    EXPECT_EQ(range, 0);
    EXPECT_EQ(toFile, kVbFalse);
}

TEST_F(CommonDialogPrint, QtPrinterObjectTakesTheSettings) {
    QPrinter printer;
    // QtPrinterObject applies each property to the QPrinter immediately: orientation 2 is
    // landscape and paper size 9 is A4. Values out of range, such as copies 0, orientation 3 or
    // quality -1, and the unknown name Duplex all throw std::invalid_argument.
    QtPrinterObject object(printer);
    object.SetProperty("Copies", 2);
    object.SetProperty("Orientation", 2);
    object.SetProperty("PaperSize", 9);
    EXPECT_EQ(printer.copyCount(), 2);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_THROW(object.SetProperty("Copies", 0), std::invalid_argument);
    EXPECT_THROW(object.SetProperty("Orientation", 3), std::invalid_argument);
    EXPECT_THROW(object.SetProperty("PrintQuality", -1), std::invalid_argument);
    EXPECT_THROW(object.SetProperty("Duplex", 1), std::invalid_argument);
}

TEST_F(CommonDialogPrint, PageSetupInMillimetres) {
    toolkit::PageSetupResponse answer;
    answer.accepted = true;
    // The margins are in millimetres and, as the checks below read them, ordered left, top, right,
    // bottom.
    answer.margins = {25.4, 10.0, 12.5, 2.5};
    // The minimum margin of 3.176 mm comes back as 3.18, rounded to hundredths.
    answer.minMargins = {3.176, 0, 0, 0};
    answer.paperSize = 9;
    answer.orientation = 2;
    answer.printQuality = 300;
    driver.pageSetupAnswers.push_back(answer);
    // The answer is queued twice, once for each page setup call in this test.
    driver.pageSetupAnswers.push_back(answer);

    float left = 1.25f, minLeft = 0, right = 0, minRight = 0, top = 0, minTop = 0, bottom = 0,
          minBottom = 0;
    std::int32_t paper = 1, orientation = 1, quality = -1;
    // The arguments are owner 7 and a left margin of 1.25; the request shows millimetre units.
    EXPECT_EQ(dialog.VBPageSetupDlg2(7, kVbFalse, kVbTrue, kVbFalse, kVbFalse, left, minLeft, right,
                                     minRight, top, minTop, bottom, minBottom, paper, orientation,
                                     quality, 1),
              kVbTrue);
    const toolkit::PageSetupRequest& r = driver.pageSetups[0];
    EXPECT_EQ(r.flags, 0x8u | 0x100u);
    EXPECT_EQ(r.units, toolkit::MarginUnits::Millimetres);
    EXPECT_FALSE(r.useMargins);
    // The left margin of 1.25 mm goes in as 125 hundredths of a millimetre, while useMargins stays
    // false.
    EXPECT_EQ(r.marginRect, (std::array<int, 4>{125, 0, 0, 0}));
    EXPECT_EQ(r.ownerHandle, 7);
    EXPECT_FLOAT_EQ(left, 25.4f);
    EXPECT_FLOAT_EQ(top, 10.0f);
    EXPECT_FLOAT_EQ(right, 12.5f);
    EXPECT_FLOAT_EQ(bottom, 2.5f);
    EXPECT_FLOAT_EQ(minLeft, 3.18f);  // hundredths of a millimetre
    EXPECT_EQ(paper, 9);
    EXPECT_EQ(orientation, 2);
    EXPECT_EQ(quality, 300);
    EXPECT_EQ(dialog.APIReturn(), 1);

    std::int32_t l = 0, ml = 0, rt = 0, mr = 0, t = 0, mt = 0, b = 0, mb = 0;
    EXPECT_EQ(dialog.VBPageSetupDlg(0, kVbFalse, kVbFalse, kVbFalse, kVbFalse, l, ml, rt, mr, t, mt,
                                    b, mb, paper, orientation, quality, 1),
              kVbTrue);
    // 25.4 rounds to 25, and the 3.18 minimum rounds to 3.
    EXPECT_EQ(l, 25);
    EXPECT_EQ(rt, 12);  // 12.5 to the even 12
    EXPECT_EQ(b, 2);    // 2.5 to the even 2
    EXPECT_EQ(ml, 3);
    // The whole-number form starts the dialog at its own margins too.
    EXPECT_EQ(driver.pageSetups[1].marginRect, (std::array<int, 4>{0, 0, 0, 0}));
}

TEST_F(CommonDialogPrint, PageSetupInInchesAndCancel) {
    float left = 0.5f;
    std::int32_t paper = 1;
    EXPECT_EQ(dialog.VBPageSetupDlg2(0, kVbTrue, kVbFalse, kVbTrue, kVbTrue, left, 0.0f, 0.0f, 0.0f,
                                     0.0f, 0.0f, 0.0f, 0.0f, paper),
              kVbFalse);
    const toolkit::PageSetupRequest& r = driver.pageSetups[0];
    EXPECT_EQ(r.flags, 0x4u | 0x10u | 0x200u | 0x20u);
    EXPECT_EQ(r.units, toolkit::MarginUnits::Inches);
    // 0.5 inch is sent as 500, in thousandths of an inch.
    EXPECT_EQ(r.marginRect[0], 500);
    // After the cancel, the float margin and the paper size stay as passed.
    EXPECT_EQ(left, 0.5f);
    EXPECT_EQ(paper, 1);
    EXPECT_EQ(dialog.APIReturn(), 0);

    // Cancelled, the whole-number margins stay as they were.
    std::int32_t l = 3, ml = 1;
    EXPECT_EQ(dialog.VBPageSetupDlg(0, kVbFalse, kVbFalse, kVbFalse, kVbFalse, l, ml), kVbFalse);
    EXPECT_EQ(l, 3);
    EXPECT_EQ(ml, 1);
}

}  // namespace
