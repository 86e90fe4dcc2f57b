#pragma once

#include "base/result.h"
#include "documents/sales/saledocument.h"

#include <QString>

// What the invoice and the ticket compute alike from a sale before they
// lay it out. How each of them shows the figures differs and stays in its
// own layout.
namespace salesdocs {

// The running sums over the lines: a count, the pieces, the tax charged
// (the tax of one unit times the quantity, rounded per line to `places`, as
// the invoice stores it) and the line discounts (`rimis` x quantity).
struct LineSums {
    int count = 0;
    double pieces = 0.0;
    double tax = 0.0;
    double lineDiscounts = 0.0;
};
LineSums lineSums(const QList<SaleLine>& lines, int places);

// The amounts a sale document prints: the stored invoice row for payment
// types 2 to 5, the counter's totals (and nothing paid) for anything else.
// The tax is the one the invoice stored, so that an invoice of an older
// file, whose lines would sum to another tax, still adds up with its stored
// total; only where nothing is stored (a quote, a NULL column) does it come
// from the lines (LineSums::tax).
struct PrintedAmounts {
    double total = 0.0;
    double paid = 0.0;
    double rest = 0.0;
    double discount = 0.0; // stored: with the line discounts; quote: the typed discount
    double returned = 0.0;
    double tax = 0.0;
    bool fromStoredRow = false;
};

// Fails when a posted sale comes without its invoice row, or a sale with a
// client id without the client row: nothing may be printed then.
Result<PrintedAmounts> printedAmounts(const SaleDocument& sale);

// A stored text that holds no value: "null" or the empty text.
bool isBlank(const QString& s);
// The text, or the empty text for "null".
QString orEmpty(const QString& s);

// The invoice number for its barcode: padded on the left with "0" to 12
// characters; a longer number is left whole.
QString barcodeText(qint64 number);

} // namespace salesdocs
