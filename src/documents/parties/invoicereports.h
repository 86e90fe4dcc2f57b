#pragma once

#include "base/result.h"
#include "data/row.h"
#include "documents/common/reporttemplate.h"
#include "documents/engine/document.h"
#include "documents/parties/partyframe.h"
#include "documents/parties/partyinvoices.h"

#include <QList>

// The invoice reports of one party over the head's period: the list of its
// invoices with totals, and each invoice (or sales return) on pages of its
// own. Client sales invoices and supplier purchase invoices are one layout;
// the client's widths differ a little, as each report has always printed.
namespace partydocs {

// One row per invoice (`date`, `nf`, `type`, `paye`, `rest`, `total`, the
// amounts in money text) under the party line, with the caller's sums.
Result<doc::Document> invoiceList(Party party, const Rows& invoices, const DocumentHead& head, const PartyName& who,
                                  const InvoiceSums& sums);

enum class InvoicePaper {
    Invoices, // headers of `date`, `nf`, `nftype`, `rimis`, `paye`, `rest`, `tax`, `total`, `qtotal`;
              // lines of `name`, `prix`, `qunt` and the stored line total `total`
    Returns,  // sales returns: `freturn` headers (`date`, `fr_id`, `total`, `momname`, `momid`) and
              // `retprod2` lines (`product_name`, `product_cost`, `product_quantity`, `cost_total`)
};

// Each invoice from a new page: the head, the party line, the invoice line,
// its lines numbered on from the invoice before, a totals row with its
// total in figures and in `words`, and for invoices the five amounts of its
// header. `lineLists` pairs with `headers` by position. A return names the
// client of the first return on every page (`who` unused).
Result<doc::Document> invoicePages(Party party, InvoicePaper paper, const QList<Rows>& lineLists, const Rows& headers,
                                   const DocumentHead& head, const PartyName& who, const reports::CurrencyWords& words);

} // namespace partydocs
