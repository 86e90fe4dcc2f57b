#pragma once

#include "base/result.h"
#include "domain/reports/reportperiod.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class SqlDb;

// The products sold on the live sales invoices of a period: one row per
// product (its id, its name as the lines stored it and its code), and the
// same per product and client. Line discounts do not enter the amounts.
namespace reportdata {

struct ProductSale {
    qint64 product_id = 0;
    QString product_name;
    QVariant product_brc;      // the product's code; none when the product is gone
    qint64 sales_count = 0;    // lines
    double total_quantity = 0; // sum of the quantities
    double total_amount = 0;   // sum of price x quantity
    double avg_price = 0;      // mean of the line prices, not weighted
    QString first_sale_date;
    QString last_sale_date;
};

} // namespace reportdata

// Moved as bytes when a list grows: their members are.
Q_DECLARE_TYPEINFO(reportdata::ProductSale, Q_RELOCATABLE_TYPE);

namespace reportdata {

struct ClientProductSale {
    std::optional<QString> amil_name; // none for a sale without a client, or a client since deleted
    qint64 amil_id = 0;
    ProductSale sale;
};

} // namespace reportdata

Q_DECLARE_TYPEINFO(reportdata::ClientProductSale, Q_RELOCATABLE_TYPE);

namespace reportdata {

// Largest amount first. A search text that is not empty keeps the lines
// whose stored product name holds it (the file's LIKE; blanks count).
Result<QList<ProductSale>> getSalesProducts(SqlDb& db, const Period& period, const QString& search);
Result<QList<ClientProductSale>> getallbyamil(SqlDb& db, const Period& period, const QString& search);

} // namespace reportdata
