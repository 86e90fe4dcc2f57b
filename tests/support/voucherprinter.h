#pragma once

#include "support/pdfprinter.h"

class QAbstractItemModel;

// The invoice printer of a test: the vouchers the screens print go to a
// PdfPrinter, each job into a PDF file of its own; the printer and the
// sender that were there before come back when it goes.
namespace support {

class VoucherPrinter : public PdfPrinter {
public:
    VoucherPrinter();
    ~VoucherPrinter();
    VoucherPrinter(const VoucherPrinter&) = delete;
    VoucherPrinter& operator=(const VoucherPrinter&) = delete;

private:
    printjob::Sender m_before;
};

// The texts of the first `columns` cells of every row of `model`, one line
// a row, the cells joined by a blank.
QStringList rowTexts(const QAbstractItemModel* model, int columns);

} // namespace support
