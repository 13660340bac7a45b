#pragma once

#include <QString>
#include <cstdint>

class QPrinter;

// A printer object a caller hands to the print and page setup dialogs: it
// receives the chosen settings as the integer properties "Copies",
// "Orientation" (1 portrait, 2 landscape), "PaperSize" (the platform's paper
// numbers: 1 Letter, 9 A4, ...) and "PrintQuality" (dots per inch). A setter
// may refuse a value by throwing; the dialogs then go on with the next one.
class PrinterObject {
  public:
    virtual ~PrinterObject();
    virtual void SetProperty(const QString& name, std::int16_t value) = 0;
};

// The settings applied to a Qt printer. Unknown names, paper numbers Qt does
// not know and values out of range are refused.
class QtPrinterObject : public PrinterObject {
  public:
    explicit QtPrinterObject(QPrinter& printer) : printer_(printer) {}
    void SetProperty(const QString& name, std::int16_t value) override;

  private:
    QPrinter& printer_;
};
