/*
 * Searches the deleted-products table and moves its rows back into the catalogue or out of the
 * database. A typed text is first turned into a query, which then picks one of three paged reads.
 * Restoring one product or all of them goes through the same row routine, which picks a barcode,
 * inserts a new product and moves the old barcode rows to its id; the basket rows are deleted
 * after that. Each change runs in one transaction, because products2, Barcode and deletedprod must
 * agree.
 */
#include "domain/stock/basket.h"

#include "base/money.h"
#include "data/likepattern.h"
#include "data/sqldb.h"
#include "domain/catalogue/productrecord.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace stock {
namespace {

// Selects the rowid under its own name because callers pass it back as the start of the next page.
// The trailing space lets a WHERE clause follow directly.
const QString basketSelect = QStringLiteral("SELECT rowid AS basket_rowid, * FROM deletedprod ");

Failure basketRowGone(qint64 productId)
{
    return Failure::ofKey(QStringLiteral("productNotFound"), QStringLiteral("basket product %1").arg(productId));
}

// The product id a number search lists: the basket's product number, or
// else the product of the first barcode row that carries the number.
Result<std::optional<qint64>> numberTarget(SqlDb& db, qint64 number)
{
    // The basket's own numbers come first, so a number that is both a basket product number and
    // another product's barcode finds the basket product.
    auto own = db.readData(QStringLiteral("SELECT 1 AS found FROM deletedprod WHERE product_id = ? LIMIT 1"), {number});
    if (!own)
        return own.failure();
    if (!own.value().isEmpty())
        return std::optional<qint64>(number);
    return catalogue::productIdByBarcode(db, number, catalogue::BarcodeSource::BarcodeRows);
}

// The barcode a basket row keeps as a number; none for a text that is no
// whole number, which no scanner can find.
std::optional<qint64> storedCode(const QVariant& value)
{
    // Integers are taken as they are; anything else must read as a whole number once trimmed, so "
    // 123 " gives 123, while "12a" and null give none.
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
        return value.toLongLong();
    bool ok = false;
    const qint64 code = value.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(code) : std::nullopt;
}

// The codes of the moment one run hands out: each later one starts after
// the last, so a run that changes many codes tests each code once.
struct CodeClock {
    QDateTime now;
    // The lowest code still to be tried in this run; 0 leaves the first start to the generated
    // code.
    qint64 next = 0;
};

// The barcode the restored product takes. Rows of `Barcode` that still
// carry the product's old number are its own and do not count.
qint64 freeCode(SqlDb& db, const Row& row, qint64 oldId, CodeClock& clock)
{
    const std::optional<qint64> kept = storedCode(row.value(QStringLiteral("product_brc")));
    // Passing the old id keeps the product's own Barcode rows from counting as a clash, which
    // would otherwise cost it its code.
    if (kept && !catalogue::barcodeInUse(db, *kept, oldId).value())
        return *kept;
    // Suppose the generated code is 500, and 500 and 501 are in use: the loop stops at 502 and
    // next becomes 503. The next row that needs a code starts at max(500, 503) = 503.
    qint64 code = std::max(catalogue::generatedBarcode(clock.now), clock.next);
    while (catalogue::barcodeInUse(db, code, oldId).value())
        ++code;
    clock.next = code + 1;
    return code;
}

QVariant numberOr(const Row& row, const QString& column, double fallback)
{
    return money::safeDouble(row.value(column), fallback);
}

// The order of steps matters. The code is chosen and clashing Barcode rows are deleted before the
// insert into products2; after it, the restored product's own code would match the products2 test
// and its row would be deleted too. IS NOT in that test also counts rows with a null product_id as
// belonging to someone else.
qint64 restoreRow(SqlDb& db, const Row& row, CodeClock& clock)
{
    const qint64 oldId = row.integer(QStringLiteral("product_id"));
    const qint64 code = freeCode(db, row, oldId, clock);

    // Old codes another product holds meanwhile stay with that product.
    db.deleteData(QStringLiteral("DELETE FROM Barcode WHERE product_id = ?1 AND ("
                                 "EXISTS (SELECT 1 FROM products2 p WHERE p.product_brc = Barcode.barcode) OR "
                                 "EXISTS (SELECT 1 FROM Barcode b WHERE b.barcode = Barcode.barcode "
                                 "AND b.product_id IS NOT ?1))"),
                  {oldId})
        .value();

    const QVariant unit = row.isNull(QStringLiteral("price_unit")) ? QVariant(catalogue::noUnit)
                                                                   : row.value(QStringLiteral("price_unit"));
    const QVariant expiry = row.isNull(QStringLiteral("Date_lim")) ? QVariant(catalogue::noExpiry)
                                                                   : row.value(QStringLiteral("Date_lim"));
    // Columns not named here take the table's defaults. The 14 values follow the order of the
    // column names, and price_unitval alone falls back to 1 instead of 0.
    const qint64 newId =
        db.insertData(QStringLiteral("INSERT INTO products2 (product_brc, product_name, product_price, price_cost, "
                                     "product_quantity, product_price2, product_price3, price_unit, price_unitval, "
                                     "price_superunit, classname, product_qnlim, TAX, Date_lim) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {code, row.text(QStringLiteral("product_name")), numberOr(row, QStringLiteral("product_price"), 0),
                       numberOr(row, QStringLiteral("price_cost"), 0),
                       numberOr(row, QStringLiteral("product_quantity"), 0),
                       numberOr(row, QStringLiteral("product_price2"), 0),
                       numberOr(row, QStringLiteral("product_price3"), 0), unit,
                       numberOr(row, QStringLiteral("price_unitval"), 1),
                       money::safeInt(row.value(QStringLiteral("price_superunit"))), row.value(QStringLiteral("classname")),
                       numberOr(row, QStringLiteral("product_qnlim"), 0), money::safeInt(row.value(QStringLiteral("TAX"))),
                       expiry})
            .value();
    // This function returns a bare id, so it reports failure by throwing. Going on would attach
    // the old barcode rows to a product that does not exist.
    if (newId <= 0)
        throw FailureError(Failure::technical(QStringLiteral("products2 insert gave no id")));

    // Moving the rows first lets the insert below see them. If old id 7 had code 123 and the new
    // id is 40, the row is now (40, 123) and nothing is added; a newly generated code does get a
    // row.
    db.updateData(QStringLiteral("UPDATE Barcode SET product_id = ? WHERE product_id = ?"), {newId, oldId}).value();
    db.insertData(QStringLiteral("INSERT INTO Barcode (product_id, barcode) SELECT ?1, ?2 "
                                 "WHERE NOT EXISTS (SELECT 1 FROM Barcode WHERE product_id = ?1 AND barcode = ?2)"),
                  {newId, code})
        .value();
    return newId;
}

} // namespace

BasketQuery basketQuery(const QString& typed)
{
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    if (typed.isEmpty())
        return {};
    if (wholeNumber.match(typed).hasMatch()) {
        bool ok = false;
        const qint64 number = typed.toLongLong(&ok);
        // Digits too long for 64 bits fail the conversion and are searched as a name. Zero goes
        // the same way, because number 0 means no number search.
        if (ok && number != 0)
            return {number, QString()};
    }
    return {0, typed};
}

Result<Rows> findBasketRows(SqlDb& db, const BasketQuery& query, qint64 afterRowid, int limit)
{
    if (query.number != 0) {
        auto target = numberTarget(db, query.number);
        if (!target)
            return target.failure();
        // No product has this number, so the result is an empty page and not a failure.
        if (!target.value())
            return Rows();
        // The target may come from a barcode whose product is not in the basket; the read then
        // simply gives no rows.
        return db.readData(basketSelect + QStringLiteral("WHERE product_id = ? AND rowid > ? ORDER BY rowid LIMIT ?"),
                           {*target.value(), afterRowid, limit});
    }
    if (!query.text.isEmpty()) {
        // The bound values follow the placeholders: rowid, name pattern, limit.
        return db.readData(basketSelect + QStringLiteral("WHERE rowid > ? AND ") + likepattern::contains(QStringLiteral("product_name"))
                               + QStringLiteral(" ORDER BY rowid LIMIT ?"),
                           {afterRowid, likepattern::anywhere(query.text), limit});
    }
    return db.readData(basketSelect + QStringLiteral("WHERE rowid > ? ORDER BY rowid LIMIT ?"), {afterRowid, limit});
}

Result<qint64> restoreFromBasket(SqlDb& db, qint64 productId, const QDateTime& now)
{
    return db.transaction([&](Tx& tx) -> Result<qint64> {
        const Rows rows = tx.db()
                              .readData(QStringLiteral("SELECT * FROM deletedprod WHERE product_id = ? ORDER BY rowid "
                                                       "LIMIT 1"),
                                        {productId})
                              .value();
        if (rows.isEmpty())
            return basketRowGone(productId);
        CodeClock clock{now};
        const qint64 newId = restoreRow(tx.db(), rows.first(), clock);
        // Runs after restoreRow, so the basket entry goes only once the product is back in the
        // catalogue.
        tx.db().deleteData(QStringLiteral("DELETE FROM deletedprod WHERE product_id = ?"), {productId}).value();
        return newId;
    });
}

Result<int> restoreAllFromBasket(SqlDb& db, const QDateTime& now)
{
    return db.transaction([&](Tx& tx) -> Result<int> {
        const Rows rows = tx.db().readData(QStringLiteral("SELECT * FROM deletedprod ORDER BY rowid")).value();
        // One clock for the whole run, so rows that need new codes do not each search again from
        // the same start.
        CodeClock clock{now};
        for (const Row& row : rows)
            restoreRow(tx.db(), row, clock);
        // Clearing the table once after the loop is enough, since the rows were read in this same
        // transaction and each has been restored.
        tx.db().deleteData(QStringLiteral("DELETE FROM deletedprod")).value();
        return int(rows.size());
    });
}

Status deleteForGood(SqlDb& db, qint64 productId)
{
    return db.transaction([&](Tx& tx) -> Status {
        const int removed =
            tx.db().deleteData(QStringLiteral("DELETE FROM deletedprod WHERE product_id = ?"), {productId}).value();
        // Stops before the Barcode delete. Otherwise the number of a product that is not in the
        // basket would lose its barcode rows.
        if (removed == 0)
            return basketRowGone(productId);
        tx.db().deleteData(QStringLiteral("DELETE FROM Barcode WHERE product_id = ?"), {productId}).value();
        return {};
    });
}

Result<int> deleteAllForGood(SqlDb& db)
{
    return db.transaction([&](Tx& tx) -> Result<int> {
        // Must come before the basket is emptied: the subquery reads the product numbers from
        // deletedprod and would find none afterwards, leaving the barcode rows behind.
        tx.db()
            .deleteData(QStringLiteral("DELETE FROM Barcode WHERE product_id IN (SELECT product_id FROM deletedprod)"))
            .value();
        return tx.db().deleteData(QStringLiteral("DELETE FROM deletedprod")).value();
    });
}

} // namespace stock
