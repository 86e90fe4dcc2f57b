#pragma once

#include "base/result.h"
#include "data/row.h"
#include "documents/common/numbertext.h"
#include "documents/engine/document.h"
#include "documents/parties/partyframe.h"

#include <QList>

// The two documents of one party's open credit invoices that the client
// and supplier settlement screens offer. The client documents print the
// logo and sales invoices (`fact`, `saledprod`); the supplier twins print
// no logo and purchase invoices (`factb`, `buyprod`). Every amount is plain
// number text, rounded at the shop's places; quantities are printed as
// stored.
namespace partydocs {

struct InvoiceSums {
    double total = 0;
    double rest = 0;
    double paid = 0;
};

// The summary: one row per invoice (`fact_id` or `factb_id`, `date`,
// `total`, `paye`, `rest`) under the title and the party line, then the
// caller's sums.
Result<doc::Document> invoiceSummary(Party party, const Rows& invoices, const DocumentHead& head,
                                     const QString& partyName, const InvoiceSums& sums);

// The detailed invoices: one page flow per list of lines (`product_id`,
// `product_name`, the price `product_price` or cost `product_cost`,
// `product_quantity`, the line total `price_total` or `cost_total`, and
// the invoice number in `fact_id` or `factb_id` of the first line), with
// the totals map at the same position (`idf`, `tf`, `tq`, `rms`, `tp`,
// `tr`, `tax`). The lists and the maps must pair up, and `tf` must be a
// number; otherwise the document fails. The total is said in `words`.
Result<doc::Document> invoiceDetails(Party party, const QList<Rows>& lineLists, const Rows& totals,
                                     const DocumentHead& head, const QString& partyName, const reports::CurrencyWords& words);

} // namespace partydocs
