/*
 * Moves a product's stock outside sales and purchases. changeStock and restock both hand the
 * relative update to posting::moveStock, but only changeStock adds a journal row, through
 * journalStockChange, and reads the new stock back.
 */
#include "domain/catalogue/stockchange.h"

#include "base/money.h"
#include "data/sqldb.h"
#include "domain/catalogue/productrecord.h"
#include "domain/posting/stockdoor.h"

namespace catalogue {

Status journalStockChange(SqlDb& db, qint64 productId, double change, StockChange kind, const QDate& day)
{
    // The day is bound as "yyyy-MM-dd" text and the kind as its enum number, so a write-off is
    // stored as -1.
    auto inserted = db.insertData(QStringLiteral("INSERT INTO addtomagaza (product_id, product_quantity, DATE, state) "
                                                 "VALUES (?, ?, ?, ?)"),
                                  {productId, money::cutTowardZero(money::quantityPlaces, change),
                                   day.toString(QStringLiteral("yyyy-MM-dd")), int(kind)});
    if (!inserted)
        return inserted.failure();
    return {};
}

Result<double> changeStock(SqlDb& db, qint64 productId, double delta, StockChange kind, const QDate& day)
{
    return db.transaction([&](Tx& tx) -> Result<double> {
        const Rows rows =
            tx.db()
                .readData(QStringLiteral("SELECT product_quantity FROM products2 WHERE product_id = ?"), {productId})
                .value();
        // Tested before the move, so a product that is gone gets neither an update nor a journal
        // row.
        if (rows.isEmpty())
            return tx.db().notFoundIn({QStringLiteral("products2")},
                Failure::ofKey(QStringLiteral("productNotFound"), QStringLiteral("product %1").arg(productId)));

        // Relative, and stored at 3 decimals without noise in the same
        // statement: the stock another workstation changed meanwhile counts.
        const double journalled = money::cutTowardZero(3, delta);
        // The stock moves by the same cut figure that is journalled, so the two agree: -1.2345
        // moves and records -1.234. A delta of 0.0004 is cut to 0 and leaves no journal row.
        posting::moveStock(tx.db(), productId, journalled, posting::UnsetStock::CountsAsZero).value();
        if (journalled != 0)
            journalStockChange(tx.db(), productId, journalled, kind, day).value();
        // Read again inside the unit of work, so the caller gets the stock as stored, not a sum
        // worked out here.
        return tx.db()
            .readData(QStringLiteral("SELECT product_quantity FROM products2 WHERE product_id = ?"), {productId})
            .value()
            .value(0)
            .real(QStringLiteral("product_quantity"));
    });
}

Status restock(SqlDb& db, qint64 productId, double quantity)
{
    auto rows = db.readData(QStringLiteral("SELECT price_unit FROM products2 WHERE product_id = ?"), {productId});
    if (!rows)
        return rows.failure();
    // A service or a missing product is a success, not a failure, so a return of mixed lines is
    // not stopped by one of them.
    if (rows.value().isEmpty() || isService(rows.value().first().text(QStringLiteral("price_unit"))))
        return {};
    auto moved = posting::moveStock(db, productId, money::cutTowardZero(money::quantityPlaces, quantity),
                                    posting::UnsetStock::StaysUnset);
    if (!moved)
        return moved.failure();
    return {};
}

} // namespace catalogue
