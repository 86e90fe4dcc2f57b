#pragma once

#include <QList>
#include <QVariantMap>

// Counting over a cart. A cart line is a map with at least `product_id`
// and `quantity` (and `Tax`, the tax of one piece); a saved invoice line has
// `product_id` and `product_quantity`. Missing or unreadable values count 0.
namespace getcount {

// Total `quantity` of the cart lines of one product (0 when none matches).
double getQuantityBy(qint64 productId, const QList<QVariantMap>& lines);
// Total `product_quantity` of the saved invoice lines of one product.
double oldgetQuantityBy(qint64 productId, const QList<QVariantMap>& savedLines);
// Sum of the lines' `Tax`, one piece each (the quantity is not applied).
double calculateTotalTax(const QList<QVariantMap>& lines);
// Number of distinct products: two lines of one product count once.
int getnumberproducts(const QList<QVariantMap>& lines);

} // namespace getcount

namespace doubleronded {
// Sum of every cart line's `quantity`, at the quantities' three decimals.
double calcu(const QList<QVariantMap>& lines);
} // namespace doubleronded
