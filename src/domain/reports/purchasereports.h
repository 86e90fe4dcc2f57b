#pragma once

#include "base/result.h"
#include "domain/purchases/records.h"
#include "domain/reports/categorygroups.h"
#include "domain/reports/invoicelists.h"
#include "domain/reports/reportperiod.h"
#include "base/sheet.h"

#include <QList>
#include <QString>
#include <QtGlobal>

class SqlDb;

// The purchase reports of a period. Each is one read of the purchase
// invoices dated in the period (`factb.date`, both ends included), joined
// to what the report prints of their lines, products and suppliers; what
// is grouped is grouped by the read, in the order each group is first
// met (invoice number, then line). Only live invoices count (`state` 0):
// a returned or cancelled invoice keeps its amounts on its header but is
// no purchase any more. A failed read fails the report; nothing is kept
// between two runs.
namespace reportdata {

// A purchase line of the movement report.
struct PurchaseLine {
    qint64 fid = 0;
    QString date;
    QString pname; // the name stored on the line
    double prix = 0;
    double qunt = 0;
    double total = 0;
};

struct PurchaseMovement {
    QList<PurchaseLine> rows; // invoice number, then line order
    double totalCost = 0;
    double totalQuantity = 0;
    // The discounts and taxes of the invoices listed (those with lines).
    double discount = 0;
    double tax = 0;
};

// Every line of every live purchase of the period. A line whose cost,
// quantity or total is no number fails the report.
Result<PurchaseMovement> purchaseMovement(SqlDb& db, const Period& period);

// A product of the purchases by product report: the lines of every
// product of one shown name (name and unit as the catalogue has them now).
struct ProductPurchase {
    QString name;
    qint64 brc = 0; // the barcode of the first product met
    double qunt = 0;
    double total = 0;
};

struct PurchasesByProduct {
    QList<ProductPurchase> rows;
    double totalCost = 0;
    double totalQuantity = 0;
};

// A line whose product is gone from the catalogue fails the report.
Result<PurchasesByProduct> purchasesByProduct(SqlDb& db, const Period& period);

// The purchase lines summed by their product's category now, as the sales
// by category: the products without one (none, the empty text or
// catalogue::noCategory) and those that are gone under "غير مصنف".
Result<CategoryGroups> purchasesByCategory(SqlDb& db, const Period& period);

// An invoice of the reports by payment type.
struct TypedPurchase {
    qint64 factid = 0;
    QString date;
    QString mord; // the supplier's name, empty without one
    double total = 0;
};

struct PurchasesOfType {
    QList<TypedPurchase> rows; // invoice order
    double total = 0;
};

// The live purchases of one payment type (cash, credit, card or cheque).
// An invoice whose supplier number names no supplier, or whose total is
// no number, fails the report.
Result<PurchasesOfType> purchasesOfType(SqlDb& db, const Period& period, purchases::codes::PayType type);

// An invoice of the report of every payment method.
struct MethodPurchase {
    qint64 factid = 0;
    int type = 0; // `fact_type`
    QString date;
    QString time; // Western digits
    double paye = 0;
    double rest = 0;
    double total = 0;
};

struct PurchasesAllMethods {
    QList<MethodPurchase> rows;
    double total = 0;
    double paye = 0;
    double rest = 0;
};

Result<PurchasesAllMethods> purchasesAllMethods(SqlDb& db, const Period& period);

// A supplier of the purchases by supplier report: the invoices of every
// supplier of one name, and those without a supplier (or of an empty
// name, or the name "NoName") together.
struct SupplierPurchase {
    QString mord;  // the name of the group's first invoice's supplier
    QString phone; // that supplier's `resc_number`
    double sumTotal = 0;
    double sumTotalReturn = 0; // always 0: the report reads no returns
};

struct PurchasesBySupplier {
    QList<SupplierPurchase> rows; // in the order each name is first met
    double total = 0;
};

Result<PurchasesBySupplier> purchasesBySupplier(SqlDb& db, const Period& period);

// A row of the purchase spreadsheet.
struct ExportedPurchase {
    qint64 fid = 0;
    QString date;
    QString time; // Western digits
    int type = 0; // `fact_type`
    QString mord;
    QVariant tax; // as stored: a number, or none
    double total = 0;
};

// The live purchases of the period, invoice order. An invoice whose
// supplier number names no supplier fails the export.
Result<QList<ExportedPurchase>> purchasesToExport(SqlDb& db, const Period& period);

// The name of a payment type in the language of the moment: cash, term,
// card, cheque; empty for any other `fact_type`.
QString purchaseTypeText(int factType);

// The export's one sheet "Sheet1": the head row "invoice_id" ... "Total",
// then a row per invoice; numbers in number cells, texts in text cells,
// no supplier, no type and a tax of none in an empty cell.
spreadsheet::Sheet purchaseSheet(const QList<ExportedPurchase>& rows);

// "allshop" + print date + print time + ".xlsx", every ":" taken out.
QString purchaseExportFileName(const QString& printDate, const QString& printTime);

// The purchase returns dated in the period (`state` 0, `fact_type` 1),
// whole invoices and baskets alike, each with its own lines, return
// order: `idf` the return's number, `tf` what it was worth, `day` and
// `time` its date and time, the lines "name[unit]". A return without
// lines is left out; a supplier whose row is gone prints "Unknown".
Result<QList<InvoiceSheet>> purchaseReturns(SqlDb& db, const Period& period);
// The cancelled purchase invoices dated in the period with the lines kept
// of them (names as stored), with their discount, tax, rest, paid and total.
Result<QList<InvoiceSheet>> cancelledPurchases(SqlDb& db, const Period& period);
// The purchase orders whose date (kept in `bonc2.time`) lies in the
// period, with their lines (names as stored) and total.
Result<QList<InvoiceSheet>> purchaseOrders(SqlDb& db, const Period& period);
// The live purchase invoices of the period with their lines, as the
// purchase invoice list prints them.
Result<QList<InvoiceSheet>> livePurchaseInvoices(SqlDb& db, const Period& period);

} // namespace reportdata
