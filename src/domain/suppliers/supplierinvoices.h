#pragma once

#include "base/result.h"
#include "data/row.h"

#include <QList>
#include <QString>

class SqlDb;

// What the settlement screen of one supplier reads: its open credit
// purchase invoices, what it is owed, and the rows of its two reports. Each
// is read when it is asked for, so a figure or a report never shows the
// invoices as they stood before a payment.
namespace suppliers {

// The screen's rows and figures, read together at each refresh.
struct Settlement {
    // The open credit invoices (`rest` above 0) whose number contains the
    // search digits, in ascending number: `factb_id`, `time`, `date`,
    // `total`, `paye`, `rest`.
    Rows invoices;
    // `_tasdidmoardState.getTotalDin`: the sum of `rest` over the live
    // credit invoices, zero and negative rests included.
    double totalDin = 0;
    // What a pay-all can spread: the sum of `rest` over the open ones,
    // whatever the search.
    double openDebt = 0;
};

// `search` is the typed invoice number, or a part of it (Arabic-Indic
// digits read as 0 to 9, blanks around ignored); empty lists every open
// invoice.
Result<Settlement> settlement(SqlDb& db, qint64 supplierId, const QString& search = {});

// The summary report's rows (`_tasdidmoardState.f`): the open credit
// invoices as `settlement` lists them unsearched, and the sums of their
// `total`, `paye` and `rest`.
struct InvoiceSummary {
    Rows invoices;
    double total = 0;
    double paye = 0;
    double rest = 0;
};
Result<InvoiceSummary> invoiceSummary(SqlDb& db, qint64 supplierId);

// The detailed report's rows (`_tasdidmoardState.ff`): for each open credit
// invoice with at least one line, in ascending number, its `buyprod` rows
// and, at the same position, its totals map (`idf`, `tq` the sum of the
// lines' quantities, `tf`, `tr`, `tp`, `rms`, `tax`). One read for all the
// lines.
struct InvoiceDetails {
    QList<Rows> lineLists;
    Rows totals;
};
Result<InvoiceDetails> invoiceDetails(SqlDb& db, qint64 supplierId);

} // namespace suppliers
