#pragma once

#include "base/result.h"
#include "domain/sales/cartline.h"

#include <QList>
#include <QString>
#include <QVariantList>

class SqlDb;

// The line step of a sale: the cart lines become rows of `saledprod`, the
// stock of each sold product goes down, the price charged to the client is
// remembered per product, and an invoice posted again is netted against its
// saved lines. Quantities are cut toward zero to 3 decimals; prices never.
namespace sales {

// A saved line of an invoice that is posted again, with its product's unit.
struct StoredLine {
    qint64 productId = 0;
    double quantity = 0;   // `product_quantity`; a value that is no number counts 0
    bool service = false;  // the product keeps no stock
};

// The saved lines of an invoice in the order they were written.
Result<QList<StoredLine>> storedLines(SqlDb& db, qint64 factId);

struct LineJob {
    qint64 factId = 0;
    qint64 clientId = 0;  // 0 = no client: no last price is written
    QString date;         // sale date
    QString time;         // the posting's time text
    // The saved lines of the invoice posted again (empty for a new sale).
    QList<StoredLine> loadedLines;
    int places = 2; // decimal places of money, by which prices are checked
};

// What the step writes, built from the cart in cart order.
struct LineSets {
    struct Quantity {
        qint64 productId = 0;
        double quantity = 0;
    };
    // Per non-service line: the line's quantity less what the product's saved
    // lines held (below 0 when the new quantity is smaller, raising stock).
    QList<Quantity> stockChanges;
    // The nine values of each `saledprod` row, in column order `tab_id`,
    // `fact_id`, `product_id`, `product_name`, `product_price`, `price_total`,
    // `product_quantity`, `product_tax`, `rimis`.
    QList<QVariantList> lineRows;
    // (client, product, date, time, price per piece), only with a client.
    QList<QVariantList> lastPrices;
    // Saved products no cart line claimed, one per product with its summed
    // quantity; services take nothing back, as they gave nothing.
    QList<Quantity> giveBacks;
};

// The first cart line of a product claims the whole saved quantity of that
// product; later lines of the same product claim nothing.
LineSets buildLineSets(const QList<CartLine>& lines, const LineJob& job);

// Writes the sets of the job in one unit of work (joining the caller's):
// stock changes, lines, last prices, give-backs. All or nothing. Refused
// first, inside that unit: a product that no longer exists (deleted on
// another workstation while it was in the cart), and a quantity or price
// that cannot be stored (posting::checkProductsLive, checkQuantity,
// checkPrice).
Status writeLines(SqlDb& db, const QList<CartLine>& lines, const LineJob& job);

// The lines of price quote `quoteId` in `bonlist`, in one unit of work; a
// quote takes no stock and records no last price. An empty cart writes none.
// A product that no longer exists is refused as by writeLines.
Status writeQuoteLines(SqlDb& db, qint64 quoteId, const QList<CartLine>& lines);

} // namespace sales
