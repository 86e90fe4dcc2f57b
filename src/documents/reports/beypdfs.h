#pragma once

#include "base/arabicwords.h"
#include "base/result.h"
#include "documents/common/reporttemplate.h"
#include "domain/purchases/records.h"
#include "domain/reports/invoicelists.h"
#include "domain/reports/purchasereports.h"

#include <QList>
#include <QString>

// The purchase reports' layouts. The reports of a period stand on the
// report centre's frame with the shop heading (the shop name beside date
// and time, cells at 16 points) and the period line; the per-entry
// documents (cancelled invoices, purchase orders, the invoices of the
// purchase list) are members of the invoice-list family. Each writes
// "1.pdf" in the documents folder and gives its path. Money prints as
// money text at the head's places, quantities as plain number text.
namespace beypdfs {

using reports::DocumentHead;

// The purchase movement: every line, the sums of cost and quantity with
// the cost in words, then the invoices' discount and tax and the total.
doc::Document pdfbey1Document(const reportdata::PurchaseMovement& report, const DocumentHead& head,
                              const reports::CurrencyWords& words);
// Reads the currency words of the settings row into `unit` and `subunit`
// first.
Result<QString> pdfbey1(arabicwords::Unit& unit, arabicwords::Unit& subunit, const reportdata::PurchaseMovement& report,
                        const DocumentHead& head);

// Purchases by product, and by category.
doc::Document pdfbey2Document(const reportdata::PurchasesByProduct& report, const DocumentHead& head);
Result<QString> pdfbey2(const reportdata::PurchasesByProduct& report, const DocumentHead& head);
doc::Document pdfbey3Document(const reportdata::CategoryGroups& report, const DocumentHead& head);
Result<QString> pdfbey3(const reportdata::CategoryGroups& report, const DocumentHead& head);

// The purchases of one payment type: the four members differ by title.
QString titleOfType(purchases::codes::PayType type);
doc::Document pdfbey4Document(const reportdata::PurchasesOfType& report, const DocumentHead& head,
                              purchases::codes::PayType type);
Result<QString> pdfbey4(const reportdata::PurchasesOfType& report, const DocumentHead& head,
                        purchases::codes::PayType type);

// Every payment method, with paid and rest; each invoice's type named in
// the language of the moment.
doc::Document pdfbey7Document(const reportdata::PurchasesAllMethods& report, const DocumentHead& head);
Result<QString> pdfbey7(const reportdata::PurchasesAllMethods& report, const DocumentHead& head);

// Purchases by supplier.
doc::Document pdfbey8Document(const reportdata::PurchasesBySupplier& report, const DocumentHead& head);
Result<QString> pdfbey8(const reportdata::PurchasesBySupplier& report, const DocumentHead& head);

// The per-entry documents, one part per entry, without a period line.
Result<doc::Document> allfactbcanceldDocument(const QList<reportdata::InvoiceSheet>& sheets, const DocumentHead& head);
Result<QString> allfactbcanceld(const QList<reportdata::InvoiceSheet>& sheets, const QString& date, const QString& time,
                                const QString& logo);
Result<doc::Document> dsplyprxDocument(const QList<reportdata::InvoiceSheet>& sheets, const DocumentHead& head);
Result<QString> dsplyprx(const QList<reportdata::InvoiceSheet>& sheets, const QString& date, const QString& time,
                         const QString& logo);
Result<doc::Document> allfactbDocument(const QList<reportdata::InvoiceSheet>& sheets, const DocumentHead& head);
Result<QString> allfactb(const QList<reportdata::InvoiceSheet>& sheets, const QString& date, const QString& time,
                         const QString& logo);

} // namespace beypdfs
