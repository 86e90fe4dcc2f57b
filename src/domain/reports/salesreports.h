#pragma once

#include "base/result.h"
#include "base/sheet.h"
#include "domain/reports/categorygroups.h"
#include "domain/reports/reportperiod.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class SqlDb;

// The sales reports of a period and their tax reports: each one read of the
// live sales invoices (`state` 0) dated in the period, or of their lines
// joined to them, with the groups and sums made by the data file. Amounts
// and quantities that are no number count 0. A line's tax is its tax per
// piece times its quantity, rounded at the shop's places as the counter
// charged it. A client whose row is gone prints "غير معروف" unless a report
// says otherwise. A failed read fails the report.
namespace reportdata {

// --- the sales of the period ----------------------------------------------

// A line of a product that still exists, its amounts as the counter
// rounded them into its invoice's total.
struct PeriodSaleLine {
    QString date;    // of its invoice
    QString name;    // as stored on the line
    double prix = 0; // unit price
    double qunt = 0;
    double total = 0;    // price times quantity, before discount and tax
    double rimis = 0;    // discount per piece
    double tax = 0;      // the line's tax
    double discount = 0; // the line's discount: per piece times quantity
    // What the line comes to after its own discount, before its tax.
    double net() const { return total - discount; }
};

} // namespace reportdata

// Moved as its bytes are when a long list grows: its members are.
Q_DECLARE_TYPEINFO(reportdata::PeriodSaleLine, Q_RELOCATABLE_TYPE);

namespace reportdata {

// The sums of the lines, each rounded at the shop's places: what the
// lines' invoices charged is the lines less their discounts plus their
// tax, the invoices' stored `total` that every sales report sums. An
// invoice's discount typed at the payment is not in that total (its
// `rest` is): it is given beside it, and what the invoices asked for once
// it is taken off.
struct PeriodSales {
    QList<PeriodSaleLine> lines; // invoice by invoice, each in stored order
    double total = 0;            // the lines before discount and tax
    double quantity = 0;
    double tax = 0;              // the lines' tax
    double discount = 0;         // the lines' discounts
    double paymentDiscount = 0;  // the invoices' discounts at the payment, every line's own left out
    double charged() const { return total - discount + tax; }
    double asked() const { return charged() - paymentDiscount; }
};

// Lines of products that are gone are left out. `places`: the shop's
// decimals, at which the counter rounded each line's amounts.
Result<PeriodSales> periodSales(SqlDb& db, const Period& period, int places);

// --- by category -----------------------------------------------------------

// What the report prints for the products without a category.
inline const QString noCategoryName = QStringLiteral("غير مصنف");

// The sold lines summed by their product's category in the order each is
// first met: products without one (none, the empty text, the catalogue's
// "no category") and products that are gone under noCategoryName, so the
// categories add up to the period's lines.
Result<CategoryGroups> salesByCategory(SqlDb& db, const Period& period);

// --- invoice by invoice ----------------------------------------------------

struct SaleInvoice {
    qint64 factid = 0;
    int type = 0;      // `fact_type`
    QString date;
    QString time;      // Western digits
    QString mord;      // the client; empty without one
    qint64 userid = 0;
    double total = 0;
    double paye = 0; // what reached the invoice (reportsql::salePaid)
    double rest = 0; // what it still owes (reportsql::saleOwed)
    double tax = 0;
};

} // namespace reportdata

// Moved as its bytes are when a long list grows: its members are.
Q_DECLARE_TYPEINFO(reportdata::SaleInvoice, Q_RELOCATABLE_TYPE);

namespace reportdata {

struct SaleInvoices {
    QList<SaleInvoice> rows; // in invoice number
    double total = 0;
    double paye = 0;
    double rest = 0;
};

// The live invoices of one payment type (sales::codes), or of every type.
Result<SaleInvoices> salesOfType(SqlDb& db, const Period& period, std::optional<int> type);

// The live invoices the user saved (`userid`; 0 for nobody logged in).
Result<SaleInvoices> salesOfUser(SqlDb& db, const Period& period, qint64 userId);

// --- by customer -----------------------------------------------------------

struct CustomerSales {
    qint64 amil_id = 0; // 0 gathers the sales without a client
    QString mord;       // empty for 0
    QString phone;      // empty for 0, for a client that is gone or has none
    double sumTotal = 0;
    double sumTotalReturn = 0; // the client's live sales returns of the period, shown beside, not subtracted
};

} // namespace reportdata

// Moved as its bytes are when a long list grows: its members are.
Q_DECLARE_TYPEINFO(reportdata::CustomerSales, Q_RELOCATABLE_TYPE);

namespace reportdata {

struct SalesByCustomer {
    QList<CustomerSales> rows; // by client id, in the order of each client's first invoice
    double total = 0;
};

Result<SalesByCustomer> salesByCustomer(SqlDb& db, const Period& period);

// --- taxes -----------------------------------------------------------------

struct ProductTax {
    qint64 id = 0;
    QString name;   // the first line's name with its product's unit; the stored name when the product is gone
    QVariant brc;   // the product number; none when the product is gone
    double Tax = 0;
    double qunt = 0;
};

} // namespace reportdata

// Moved as its bytes are when a long list grows: its members are.
Q_DECLARE_TYPEINFO(reportdata::ProductTax, Q_RELOCATABLE_TYPE);

namespace reportdata {

struct ProductTaxes {
    QList<ProductTax> rows; // by product, in the order of each product's first line
    double tax = 0;
    double quantity = 0;
};

Result<ProductTaxes> taxByProduct(SqlDb& db, const Period& period, int places);

struct CustomerTax {
    qint64 amil_id = 0;
    QString name;      // empty for 0 and for a client that is gone
    QString ph;
    double Tax = 0;
    double returns = 0; // the client's live sales returns of the period, not subtracted
};

} // namespace reportdata

// Moved as its bytes are when a long list grows: its members are.
Q_DECLARE_TYPEINFO(reportdata::CustomerTax, Q_RELOCATABLE_TYPE);

namespace reportdata {

struct CustomerTaxes {
    QList<CustomerTax> rows; // by client id, in the order of each client's first line
    double tax = 0;
};

// A client whose invoices of the period have no lines has no row.
Result<CustomerTaxes> taxByCustomer(SqlDb& db, const Period& period, int places);

// --- re-posted invoices ----------------------------------------------------

struct EditedInvoice {
    qint64 factid = 0;
    QString dayedit;
    QString timeedit;     // Western digits
    double totalafter = 0; // the total before the re-posting, as the log names it
    double totalbefor = 0; // the total after it
    int typeafter = 0;
    int typebefor = 0;
};

} // namespace reportdata

// Moved as its bytes are when a long list grows: its members are.
Q_DECLARE_TYPEINFO(reportdata::EditedInvoice, Q_RELOCATABLE_TYPE);

namespace reportdata {

// The re-postings logged with a date (`dayedit`) in the period, in the
// order they were logged. A log row without its totals or types fails.
Result<QList<EditedInvoice>> editedInvoices(SqlDb& db, const Period& period);

// --- the spreadsheet -------------------------------------------------------

// The workbook of the period's live invoices: one sheet "Sheet1", the
// heading row, then one row per invoice (number, date, time, payment
// kind, client, tax, total), each cell of its value's kind. `typeText`
// names a payment type in the interface language.
spreadsheet::Sheet salesSheet(const SaleInvoices& invoices, const std::function<QString(int)>& typeText);

// The workbook's file name: "allbi3_" + print date + "_" + print time +
// ".xlsx" with every ":" taken out.
QString salesSheetFileName(const QString& printDate, const QString& printTime);

} // namespace reportdata
