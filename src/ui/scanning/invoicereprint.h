#pragma once

#include "base/result.h"
#include "ui/scanning/invoicenumberdialog.h"

#include <functional>

class BarcodeScannerService;
class QWidget;

// The "reprint the bill" of the counter and of the purchase screen: a
// saved, live invoice printed again by its number, typed or scanned from
// its printed barcode.
namespace invoicereprint {

// Prints the invoice of `number` again: false when no live invoice has the
// number, a failure when it could not be read or the print did not go out.
using Print = std::function<Result<bool>(qint64 number)>;

// The number dialog's texts: "reprint the bill", the invoice number, save.
InvoiceNumberDialog::Look look();

// For a user with `right` (nothing for another): the number dialog over
// `context`. Enter on a text that spells no number does nothing; a number
// with no live invoice shows the not-found alert; a print that did not go
// out says why.
void ask(QWidget* context, const bool& right, BarcodeScannerService* reader, counter::TextField& numberField,
         const InvoiceNumberDialog::Look& look, const Print& print);

} // namespace invoicereprint
