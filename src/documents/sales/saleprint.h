#pragma once

#include "base/arabicwords.h"
#include "base/result.h"
#include "documents/common/numbertext.h"
#include "documents/engine/document.h"
#include "documents/sales/saledocument.h"

// The layout of a sale print chosen by the paper type of the workstation.
namespace salesdocs {

// Paper type `papertype`: 1 the A4 invoice, 4 the A5 invoice, anything
// else (the 80 mm and the 58 mm roll) the 80 mm ticket.
Result<doc::Document> saleDocumentForPaper(int paperType, const SaleDocument& sale, const InvoiceTexts& invoiceTexts,
    const TicketCaptions& ticketCaptions, const arabicwords::AmountWords& words);

} // namespace salesdocs
