#pragma once

#include "base/result.h"
#include "domain/reports/reportperiod.h"

#include <QList>
#include <QString>

#include <optional>

class SqlDb;

// The profit reports of a period: sales of live invoices less their cost of
// goods sold (costofgoods.h), each report at its own grain. Each is one
// read of the period's sale lines as their invoices' date index gives
// them, gathered and put in order here rather than sorted by SQLite, one
// read of the purchase lines that cost them, one of the products they
// name and, where a report prints them, a few sums; amounts and
// quantities that are no number count 0. A failed read fails the report.
namespace reportdata {

// What the reports print for the products without a category.
inline const QString unclassified = QStringLiteral("غير مصنف");

// A product of the profit by product report or of one category's.
struct ProductProfit {
    qint64 id = 0;
    QString name;      // the first line's name with the product's unit
    double prix = 0;   // the first line's unit price
    double qunt = 0;   // summed quantity
    double totalcost = 0;
    double total = 0;  // summed line totals
    QString date;      // of the first line's invoice
    QString time;
    QString calss;     // the category (one category's report)
    double arbah = 0;  // total - totalcost
};

} // namespace reportdata

// Moved as its bytes are when a long list grows: its members are.
Q_DECLARE_TYPEINFO(reportdata::ProductProfit, Q_RELOCATABLE_TYPE);

namespace reportdata {

struct ProductProfits {
    QList<ProductProfit> rows; // in the order of each product's first sale
    double profit = 0;         // the sum of the rows' profits
    double discount = 0;
    double returns = 0;        // the profit the period's basket returns took back (reportsql::basketReturnsMargin)
    double net() const { return profit - discount - returns; }
};

// Every product sold in the period, costed once on its summed quantity
// with the period's end as cut-off; the discounts of the invoices listed.
// A line of a product that is gone counts under its own name, costed on
// the purchase lines still kept for it. A line with no product number
// fails the report.
Result<ProductProfits> profitByProduct(SqlDb& db, const Period& period);

// The products of one category: the text, or none for the products
// without one (none, the empty text or catalogue::noCategory). Each costed
// once on its summed quantity at the date of its first invoice of the
// period (by invoice number). The discount is the category's share: its
// lines' own discounts and, of each invoice's header discount, the part
// of its lines' amounts. Products that are gone have no category.
Result<ProductProfits> profitOfCategory(SqlDb& db, const Period& period, const std::optional<QString>& category);

// The categories of the products, as the category picker offers them:
// each text once, and one none for all the products without one, in the
// order of each one's first product.
Result<QList<std::optional<QString>>> productCategories(SqlDb& db);

// A category of the profit by category report.
struct CategoryProfit {
    QString name; // the product's category now; "غير مصنف" for none
    double totalcost = 0;
    double total = 0;
    double arbah = 0;
    double qunt = 0;
};

} // namespace reportdata

// Moved as its bytes are when a long list grows: its members are.
Q_DECLARE_TYPEINFO(reportdata::CategoryProfit, Q_RELOCATABLE_TYPE);

namespace reportdata {

// Each sale line costed at its own invoice's date, summed by its product's
// category in the order each is first met (invoice number, then line);
// lines of products that are gone count nowhere.
Result<QList<CategoryProfit>> profitByCategory(SqlDb& db, const Period& period);

// The one-page summary of the period.
struct SalesAndProfit {
    double cost = 0;
    double sales = 0;
    double quantity = 0;
    double profit = 0;
    double expenses = 0; // every expense of the period, whatever its kind
    double discount = 0; // of every live invoice of the period
    double returns = 0;  // the profit the period's basket returns took back (reportsql::basketReturnsMargin)
    double net() const { return profit - expenses - discount - returns; }
};

// Each product that still exists costed once on its summed quantity at
// the date of its first invoice of the period (by invoice number).
Result<SalesAndProfit> salesAndProfit(SqlDb& db, const Period& period);

// A live invoice of the period.
struct InvoiceProfit {
    qint64 id = 0;
    QString name;       // the client's name; empty without a client
    qint64 amil_id = 0; // 0: no client
    QString amil_number;
    double arbah = 0;
    double cost = 0;
    double total = 0;
    double qunt = 0;
    QString date;
    QString time;
};

} // namespace reportdata

// Moved as its bytes are when a long list grows: its members are.
Q_DECLARE_TYPEINFO(reportdata::InvoiceProfit, Q_RELOCATABLE_TYPE);

namespace reportdata {

// Every live invoice of the period by number, those without lines too;
// each line costed at its invoice's date. Discounts, taxes and returns are
// not read: the profit is before them.
Result<QList<InvoiceProfit>> profitByInvoice(SqlDb& db, const Period& period);

// A client of the period's live invoices.
struct CustomerProfit {
    qint64 amil_id = 0; // 0 gathers the sales without a client
    QString amil_name;  // empty for 0 and for a client that is gone
    QString amil_number;
    double sum_arbah = 0;
    double sum_cost = 0;
    double sum_total = 0;
    double returns = 0; // the client's live sales returns of the period, not subtracted
};

} // namespace reportdata

// Moved as its bytes are when a long list grows: its members are.
Q_DECLARE_TYPEINFO(reportdata::CustomerProfit, Q_RELOCATABLE_TYPE);

namespace reportdata {

// The invoices above summed by client, in the order of each client's
// first invoice.
Result<QList<CustomerProfit>> profitByCustomer(SqlDb& db, const Period& period);

} // namespace reportdata
