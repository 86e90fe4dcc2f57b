#pragma once

#include "base/result.h"
#include "documents/engine/document.h"
#include "documents/sales/saledocument.h"

// The receipt of a counter sale or price quote on the 80 mm roll: one page
// exactly as long as its content, printed directly on the invoice printer.
namespace salesdocs {

// Fails like printedAmounts() when a row the sale needs is missing.
Result<doc::Document> saleTicket80mm(const SaleDocument& sale, const TicketCaptions& captions);

} // namespace salesdocs
