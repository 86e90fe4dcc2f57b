/*
 * Sends the vouchers the screens print to a test's own printer while the object lives, and turns a
 * model's rows into lines to compare.
 */
#include "support/voucherprinter.h"

#include "platform/printing/printerapp.h"
#include "ui/parties/voucherprint.h"

#include <QAbstractItemModel>

namespace support {

VoucherPrinter::VoucherPrinter()
{
    printerapp::invoicePrinter = record();
    // setSender gives back the sender it replaces, which the destructor sets again.
    m_before = voucherprint::setSender(sender());
}

VoucherPrinter::~VoucherPrinter()
{
    voucherprint::setSender(m_before);
    printerapp::invoicePrinter.reset();
}

QStringList rowTexts(const QAbstractItemModel* model, int columns)
{
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << model->index(r, c).data().toString();
        out << cells.join(QLatin1Char(' '));
    }
    return out;
}

} // namespace support
