#pragma once

#include "base/arabicwords.h"
#include "base/result.h"
#include "documents/common/numbertext.h"
#include "documents/engine/document.h"
#include "documents/sales/saledocument.h"

// The invoice of a counter sale or price quote on an A4 or an A5 page,
// printed directly on the invoice printer.
namespace salesdocs {

// `words` puts the total into Arabic words (whole units with the shop's
// currency unit, hundredths with its fraction unit). Fails like
// printedAmounts() when a row the sale needs is missing.
Result<doc::Document> saleInvoiceA4(const SaleDocument& sale, const InvoiceTexts& texts, const arabicwords::AmountWords& words);
Result<doc::Document> saleInvoiceA5(const SaleDocument& sale, const InvoiceTexts& texts, const arabicwords::AmountWords& words);

} // namespace salesdocs
