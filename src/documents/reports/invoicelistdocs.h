#pragma once

#include "base/result.h"
#include "documents/common/reporttemplate.h"
#include "domain/reports/invoicelists.h"

#include <QList>
#include <QString>

// The invoice-list documents: one part per invoice on the report frame's
// page sets, each from a new page with the frame's head, a line of the
// party and the invoice number, the line table numbered from 1, and as the
// member asks the totals row of its lines and the five amounts of the
// invoice. No invoice: the frame's one page with the head and the table's
// heading row.
namespace shoppdf {

// What a member of the family makes of the common layout.
struct InvoiceListMember {
    QString title;
    bool totalsRow = true;       // the line total and quantity sums under the table
    bool amounts = true;         // discount, paid, rest, tax and total under it
    bool fixedNumberWidth = true; // the "#" heading 20 points wide
    bool fixedCells = true;      // the data cells as wide as their heading box
};

// The deferred invoices (false) or the quotations (true).
InvoiceListMember deferredMember(bool quotations);
// The sales invoices of the invoice list.
InvoiceListMember salesInvoicesMember();

// The document of a member; `head` has no period.
Result<doc::Document> invoiceListDocument(const QList<reportdata::InvoiceSheet>& sheets,
                                          const reports::DocumentHead& head, const InvoiceListMember& member);

// The deferred invoices or the quotations (`quotations`), written as "1.pdf".
Result<QString> allfactajlpdf(const QList<reportdata::InvoiceSheet>& sheets, const QString& date, const QString& time,
                              const QString& logo, bool quotations);
// The sales invoices of the invoice list, written as "1.pdf".
Result<QString> allfact(const QList<reportdata::InvoiceSheet>& sheets, const QString& date, const QString& time,
                        const QString& logo);

} // namespace shoppdf
