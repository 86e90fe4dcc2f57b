/*
 * Hands the sale to one of three page builders by paper type: the two invoice layouts share the
 * invoice texts and amount words, the ticket takes its own captions instead.
 */
#include "documents/sales/saleprint.h"

#include "documents/sales/saleinvoice.h"
#include "documents/sales/saleticket.h"

namespace salesdocs {

Result<doc::Document> saleDocumentForPaper(int paperType, const SaleDocument& sale, const InvoiceTexts& invoiceTexts,
    const TicketCaptions& ticketCaptions, const arabicwords::AmountWords& words)
{
    switch (paperType) {
    case 1:
        return saleInvoiceA4(sale, invoiceTexts, words);
    case 4:
        return saleInvoiceA5(sale, invoiceTexts, words);
    default:
        return saleTicket80mm(sale, ticketCaptions);
    }
}

} // namespace salesdocs
