#pragma once

#include "base/result.h"
#include "data/row.h"

#include <QList>
#include <QString>

class SqlDb;

// The last purchase prices of the products a list has loaded: for each of
// them its ten newest purchase lines, oldest first, with the invoice's
// date and time, the invoice number, the supplier, the cost and the
// quantity, read in one statement for all of them.
namespace catalogue {

// The number of lines kept per product.
inline constexpr int lastPurchaseCount = 10;

// The heading of a product's group: `product_name` directly followed by
// "[" + `price_unit` + "]", or by nothing when the unit is " " or none.
QString purchaseProductName(const Row& product);

// One purchase line of a product's group.
struct PurchasePrice {
    QString pname;  // the group's heading (purchaseProductName)
    qint64 id = 0;  // the product
    QString date;   // Western digits, month and day of two digits: 2024-3-5 reads 2024-03-05
    QString time;   // Western digits
    QVariant fact;  // the purchase invoice, as stored
    QString moard;  // the supplier's name; empty when the invoice has none or the supplier is gone
    QVariant prix;  // `product_cost`, as stored
    QVariant qunt;  // `product_quantity`, as stored
};
using PurchasePrices = QList<PurchasePrice>;

} // namespace catalogue

// Moved as its bytes are.
Q_DECLARE_TYPEINFO(catalogue::PurchasePrice, Q_RELOCATABLE_TYPE);

namespace catalogue {

// One group per loaded product (`product_id`, `product_name`, `price_unit`)
// that has purchase lines, in the order of `loaded`. The lines are ordered
// by date and time, lines of one moment in table order, and the last ten
// of that order kept. Lines of every invoice state count; a line whose
// invoice is gone has no date and is left out.
Result<QList<PurchasePrices>> lastPurchasePrices(SqlDb& db, const Rows& loaded);

} // namespace catalogue
