#pragma once

#include "base/result.h"
#include "documents/common/reporttemplate.h"
#include "domain/reports/categorygroups.h"
#include "domain/reports/salesreports.h"

#include <QString>

#include <functional>

// The sales reports' layouts and their tax reports, each on the report
// centre's frame; each writes "1.pdf" in the documents folder and gives
// its path, and the *Document twin gives the document for a caller that
// keeps it. Money prints as money text at the head's places, quantities as
// plain number text.
namespace shoppdf {

using reports::DocumentHead;

// Names a payment type (`fact_type`) in the interface language.
using TypeText = std::function<QString(int)>;

// The sales of the period: shop heading; one row per line with its
// discount and its amount after it; the quantity, the period's amount less
// the discounts in figures and words, then the discounts, the lines' tax
// and the amount less the discounts. The currency words are first read
// from the settings into `unit` and `subunit`.
Result<QString> pdfshop1(const reportdata::PeriodSales& sales, const DocumentHead& head, arabicwords::Unit& unit,
                         arabicwords::Unit& subunit);
doc::Document pdfshop1Document(const reportdata::PeriodSales& sales, const DocumentHead& head,
                               const reports::CurrencyWords& words);

// The sales by category: shop heading; a row per category, the sums.
Result<QString> pdfshop3(const reportdata::CategoryGroups& groups, const DocumentHead& head);
doc::Document pdfshop3Document(const reportdata::CategoryGroups& groups, const DocumentHead& head);

// The invoices of one payment type (cash pdfshop4, credit pdfshop4_, card
// pdfshop6, cheque pdfshop5): shop heading, number, date, client, total.
// `type` is the type's code (sales::codes).
Result<QString> pdfshop4(int type, const reportdata::SaleInvoices& invoices, const DocumentHead& head);
doc::Document pdfshop4Document(int type, const reportdata::SaleInvoices& invoices, const DocumentHead& head);

// Every live invoice with its type, paid and remaining amounts.
Result<QString> pdfshop7(const reportdata::SaleInvoices& invoices, const DocumentHead& head, const TypeText& typeText);
doc::Document pdfshop7Document(const reportdata::SaleInvoices& invoices, const DocumentHead& head,
                               const TypeText& typeText);

// The sales by client, with each client's returns of the period.
Result<QString> pdfshop8(const reportdata::SalesByCustomer& sales, const DocumentHead& head);
doc::Document pdfshop8Document(const reportdata::SalesByCustomer& sales, const DocumentHead& head);

// The invoices one user saved: brand heading, the user's line under the
// title, no row numbers, the three sums on light green.
Result<QString> factsbyusers(const QString& userName, const reportdata::SaleInvoices& invoices, const DocumentHead& head);
doc::Document factsbyusersDocument(const QString& userName, const reportdata::SaleInvoices& invoices,
                                   const DocumentHead& head);

// The taxes by product: brand heading.
Result<QString> taxpdf(const reportdata::ProductTaxes& taxes, const DocumentHead& head);
doc::Document taxpdfDocument(const reportdata::ProductTaxes& taxes, const DocumentHead& head);

// The taxes by client: shop heading, each client's returns of the period.
Result<QString> gettaxamilpdf(const reportdata::CustomerTaxes& taxes, const DocumentHead& head);
doc::Document gettaxamilpdfDocument(const reportdata::CustomerTaxes& taxes, const DocumentHead& head);

// The re-posted invoices: brand heading, no period line.
Result<QString> editedfacrpdf(const QList<reportdata::EditedInvoice>& rows, const DocumentHead& head);
doc::Document editedfacrpdfDocument(const QList<reportdata::EditedInvoice>& rows, const DocumentHead& head);

} // namespace shoppdf
