#pragma once

#include "base/result.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

class SqlDb;

// The refusals every posting shares: a sale, a return, an edited invoice, a
// purchase, a voucher or a cash-box movement refuses the same bad value, and
// the same record removed meanwhile, with the same message, whoever calls it.
//
// The value checks need no data: call them on every amount, price and
// quantity before it is written. The record checks read the file: call them
// inside the posting's unit of work, where what they find stays true until it
// commits (another workstation cannot remove the row in between).
//
// `what` names the value for the console only ("paid", "line 2 total").
namespace posting {

// An amount of money at `places` decimals: finite and within the bound at
// which it keeps its last decimal (money::storableAmount). "amountTooLarge".
Status checkAmount(int places, double amount, const QString& what);

// A typed amount of money as a posting writes it: cut to the shop's decimals
// (money::typedAmount), so that no caller writes a finer one. Refuses one that
// is not above 0 there, or not finite ("InvalidAmountEntered"), and one too
// large to keep its last decimal ("amountTooLarge").
Result<double> postedAmount(double amount, int places, const QString& what);

// A quantity at its 3 decimals, likewise (money::storableQuantity).
// "quantityTooLarge". Whether it must be above 0 is the posting's rule.
Status checkQuantity(double quantity, const QString& what);

// The price of one piece of `productName`: a storable amount of at least 0.
// "priceInvalid", naming the product.
Status checkPrice(int places, double price, const QString& productName);

// One product a posting writes a line for.
struct ProductRef {
    qint64 id = 0;
    QString name; // as the line shows it, for the message
};

// Every product still exists, read now: a product deleted by another
// workstation (moved to the deleted basket, which takes it out of
// `products2`) refuses with "productGone", naming the first one missing.
Status checkProductsLive(SqlDb& db, const QList<ProductRef>& products);

// As checkProductsLive, and gives each product's name as the file holds it
// now, by id (a null value when it has none), so that a posting writes a
// name only where it differs: writing it fires the triggers that rewrite
// the product's search entry and tell every workstation the names moved.
Result<QHash<qint64, QVariant>> liveProductNames(SqlDb& db, const QList<ProductRef>& products);

// The client row (`amil`) still exists, read now; client 0 (none) passes.
// "clientNotFound".
Status checkClientExists(SqlDb& db, qint64 clientId);

// The supplier row (`resc`) still exists, read now; supplier 0 passes.
// "supplierNotFound".
Status checkSupplierExists(SqlDb& db, qint64 supplierId);

} // namespace posting
