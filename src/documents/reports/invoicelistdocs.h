#pragma once

#include "base/result.h"
#include "documents/common/reporttemplate.h"
#include "domain/reports/invoicelists.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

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
    double numberWidth = 20.0;   // the "#" heading's width when it is fixed
    QString partyCaption = QStringLiteral("العميل  : ");
    bool dateCell = false;       // "تاريخها  : " date " -" time between party and number
    QString priceHeading = QStringLiteral("السعر");
    // In place of the five amounts: discount, tax and total (accent red).
    bool threeAmounts = false;
    // A totals row of the invoice's own total (red) under the line table,
    // in place of the sums of its lines.
    bool ownTotalRow = false;
    // The blanks after the invoice number of the party line.
    QString numberTrail = QStringLiteral("  ");
    // In place of the five amounts: the total alone.
    bool totalOnly = false;
    // The red of the total amount under the table, in place of the member's own.
    std::optional<QColor> totalColour{};
};

// The deferred invoices (false) or the quotations (true).
InvoiceListMember deferredMember(bool quotations);
// The sales invoices of the invoice list.
InvoiceListMember salesInvoicesMember();
// The returns: of sales (kind 0) or of purchases (kind 1).
InvoiceListMember returnedMember(int kind);
// The cancelled sales invoices.
InvoiceListMember cancelledMember();
// The purchase side: the cancelled purchase invoices, the purchase orders
// and the live purchase invoices of the purchase invoice list, each with
// its supplier.
InvoiceListMember cancelledPurchasesMember();
InvoiceListMember purchaseOrdersMember();
InvoiceListMember purchaseInvoicesMember();

// The document of a member; `head` has no period.
Result<doc::Document> invoiceListDocument(const QList<reportdata::InvoiceSheet>& sheets,
                                          const reports::DocumentHead& head, const InvoiceListMember& member);

// The deferred invoices or the quotations (`quotations`), written as "1.pdf".
Result<QString> allfactajlpdf(const QList<reportdata::InvoiceSheet>& sheets, const QString& date, const QString& time,
                              const QString& logo, bool quotations);
// The returned invoices of a period, written as "1.pdf": kind 0 the sales
// returns, kind 1 the purchase returns (supplier caption, cost heading).
// Each return prints its party, its date and time and its number, its
// lines, and the amount recorded on it (not the sum of its lines).
Result<QString> allfactreturnedpdf(int kind, const QList<reportdata::InvoiceSheet>& sheets, const QString& date,
                                   const QString& time, const QString& logo);
// The cancelled sales invoices of a period, written as "1.pdf": each with
// the lines it held, its discount, tax and total.
Result<QString> allfactcancelpdf(const QList<reportdata::InvoiceSheet>& sheets, const QString& date,
                                 const QString& time, const QString& logo);
// The sales invoices of the invoice list, written as "1.pdf".
Result<QString> allfact(const QList<reportdata::InvoiceSheet>& sheets, const QString& date, const QString& time,
                        const QString& logo);

} // namespace shoppdf
