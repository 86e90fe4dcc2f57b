/*
 * Turns typed text into barcodes, finds products by code or id, and adds a product to `products2`
 * or moves it out. A lookup hands a failed read on as a failure and reports no match as an empty
 * optional or false, so callers can tell the two apart. createProduct and moveToDeletedBasket test
 * and write through the `tx.db()` of one transaction, with the test first, so a refusal comes
 * before any row changes. A main barcode is held twice, in `product_brc` and as a `Barcode` row,
 * which is why barcodeInUse searches both.
 */
#include "domain/catalogue/productrecord.h"

#include "base/helpers.h"
#include "data/sqldb.h"
#include "domain/catalogue/stockchange.h"

namespace catalogue {
namespace {

// The columns a product keeps in the basket, in the basket's order.
const QString basketColumns = QStringLiteral(
    "product_id, product_name, product_price, product_price2, product_price3, state, product_brc, price_cost, "
    "product_quantity, price_unit, price_unitval, price_superunit, Bayn, classname, TAX, product_qnlim, Date_lim");

// Blanks around the number are dropped, but the rest must be entirely a base 10 integer that fits
// 64 bits: " 0042 " gives 42, while "12.5", an empty text or an overflowing one gives none. With
// ZeroCode::Unreadable, "000" gives none too.
std::optional<qint64> readWholeNumber(const QString& text, ZeroCode zero)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok, 10);
    if (!ok || (value == 0 && zero == ZeroCode::Unreadable))
        return std::nullopt;
    return value;
}

// The statement must name its result column `found`, since the answer is read by that name.
Result<bool> exists(SqlDb& db, const QString& sql, const QVariantList& args)
{
    auto rows = db.readData(sql, args);
    if (!rows)
        return rows.failure();
    return !rows.value().isEmpty() && rows.value().first().integer(QStringLiteral("found")) != 0;
}

} // namespace

// The match is exact, case included. where::inStockOrService spells out the same two units in SQL,
// so a change here has to be made there as well.
bool isService(const QString& priceUnit)
{
    return priceUnit == QStringLiteral("خدمة") || priceUnit == QStringLiteral("Service");
}

// The counterpart in code of where::inStockOrService; the two must agree, or a list read by SQL
// and a product tested here would differ.
bool passesStockFilter(double quantity, const QString& priceUnit)
{
    return quantity > 0 || isService(priceUnit);
}

QString displayName(const QString& productName, const QString& priceUnit)
{
    if (priceUnit == noUnit)
        return productName;
    return productName + QStringLiteral(" [") + priceUnit + QLatin1Char(']');
}

qint64 generatedBarcode(const QDateTime& at)
{
    // The time 14:07:09 gives a number ending in 140709. Two calls within one second give the same
    // number, and createProduct then refuses the second product.
    return at.toString(QStringLiteral("yyMMddHHmmss")).toLongLong();
}

std::optional<qint64> readBarcode(const QString& text, ZeroCode zero)
{
    // The text as typed is tried first, so plain digits are never remapped. The same zero rule
    // holds for both attempts.
    if (auto code = readWholeNumber(text, zero))
        return code;
    return readWholeNumber(sddd::convertArabicLayoutToDigits(text), zero);
}

Result<std::optional<qint64>> productIdByBarcode(SqlDb& db, qint64 code, BarcodeSource source)
{
    // When several rows carry the code, the lowest rowid wins, so repeated scans give the same
    // product. A hit here also takes precedence over any `product_brc` match below.
    auto rows = db.readData(QStringLiteral("SELECT product_id FROM Barcode WHERE barcode = ? ORDER BY rowid LIMIT 1"),
                            {code});
    if (!rows)
        return rows.failure();
    if (!rows.value().isEmpty())
        return std::optional<qint64>(rows.value().first().integer(QStringLiteral("product_id")));
    if (source == BarcodeSource::BarcodeRows)
        return std::optional<qint64>();

    rows = db.readData(
        QStringLiteral("SELECT product_id FROM products2 WHERE product_brc = ? ORDER BY product_id LIMIT 1"), {code});
    if (!rows)
        return rows.failure();
    if (rows.value().isEmpty())
        return std::optional<qint64>();
    return std::optional<qint64>(rows.value().first().integer(QStringLiteral("product_id")));
}

Result<std::optional<Row>> productById(SqlDb& db, qint64 productId)
{
    auto rows = db.readData(QStringLiteral("SELECT * FROM products2 WHERE product_id = ?"), {productId});
    if (!rows)
        return rows.failure();
    if (rows.value().isEmpty())
        return std::optional<Row>();
    return std::optional<Row>(rows.value().first());
}

Result<bool> barcodeInUse(SqlDb& db, qint64 code, std::optional<qint64> exceptProductId)
{
    // Without an exception this binds NULL, and `product_id IS NOT NULL` holds for every row that
    // has an id, so all of them count. With `!=` a NULL would match nothing and each code would
    // look free. Given 7, rows of product 7 are passed over and one of product 8 still counts.
    const QVariant except = exceptProductId ? QVariant(*exceptProductId) : QVariant();
    return exists(db,
                  QStringLiteral("SELECT EXISTS (SELECT 1 FROM products2 WHERE product_brc = ? AND product_id IS NOT ?) "
                                 "OR EXISTS (SELECT 1 FROM Barcode WHERE barcode = ? AND product_id IS NOT ?) AS found"),
                  {code, except, code, except});
}

// A product without a unit is found by passing noUnit, the value NewProduct starts with.
// createProduct does not make this test, so a form that wants the pair unique has to ask first.
Result<bool> nameWithUnitExists(SqlDb& db, const QString& productName, const QString& priceUnit)
{
    return exists(db,
                  QStringLiteral("SELECT EXISTS (SELECT 1 FROM products2 WHERE product_name = ? AND price_unit = ?) "
                                 "AS found"),
                  {productName, priceUnit});
}

Result<qint64> createProduct(SqlDb& db, const NewProduct& p)
{
    return db.transaction([&](Tx& tx) -> Result<qint64> {
        // Read inside the unit of work: another workstation may have taken
        // the number since the form tested it.
        if (barcodeInUse(tx.db(), p.product_brc).value())
            return Failure::ofKey(barcodeInUseKey);

        // A service entered with quantity 5 is stored with 0, and the journal test below then sees
        // 0 and writes nothing.
        const double quantity = isService(p.price_unit) ? 0.0 : p.product_quantity;
        QString columns = QStringLiteral(
            "product_brc, product_name, product_price, price_cost, product_quantity, product_price2, "
            "product_price3, price_unit, price_unitval, price_superunit, classname, product_qnlim, TAX, Date_lim, "
            "visibl");
        // Columns, marks and arguments are matched by position alone: a column added to one list
        // must be added at the same place in the other two.
        QString marks = QStringLiteral("?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?");
        QVariantList args = {p.product_brc,   p.product_name,    p.product_price, p.price_cost,
                             quantity,        p.product_price2,  p.product_price3, p.price_unit,
                             p.price_unitval, p.price_superunit, p.classname,      p.product_qnlim,
                             p.TAX,           p.Date_lim,        p.visibl ? 1 : 0};
        // The column is named only when a value was given; otherwise the row takes the table's own
        // default.
        if (p.wsf) {
            columns += QStringLiteral(", wsf");
            marks += QStringLiteral(", ?");
            args << *p.wsf;
        }
        const qint64 id = tx.db()
                              .insertData(QStringLiteral("INSERT INTO products2 (") + columns
                                              + QStringLiteral(") VALUES (") + marks + QLatin1Char(')'),
                                          args)
                              .value();
        if (id <= 0)
            return Failure::technical(QStringLiteral("products2 insert gave no id"));

        // Without this row a search limited to BarcodeSource::BarcodeRows would not find the new
        // product by its main barcode.
        tx.db()
            .insertData(QStringLiteral("INSERT INTO Barcode (product_id, barcode) VALUES (?, ?)"), {id, p.product_brc})
            .value();

        if (p.journal == OpeningJournal::Write && quantity != 0) {
            const QDate day = p.day.isValid() ? p.day : QDate::currentDate();
            journalStockChange(tx.db(), id, quantity, StockChange::Opening, day).value();
        }
        return id;
    });
}

Status moveToDeletedBasket(SqlDb& db, qint64 productId)
{
    return db.transaction([&](Tx& tx) -> Status {
        // Tested inside the unit of work, so no sale of the product can be
        // posted from another workstation between the test and the move.
        const bool hasLines =
            exists(tx.db(),
                   QStringLiteral("SELECT EXISTS (SELECT 1 FROM saledprod WHERE product_id = ?) "
                                  "OR EXISTS (SELECT 1 FROM buyprod WHERE product_id = ?) "
                                  "OR EXISTS (SELECT 1 FROM bonlist2 WHERE product_id = ?) "
                                  "OR EXISTS (SELECT 1 FROM bonlist WHERE product_id = ?) "
                                  "OR EXISTS (SELECT 1 FROM retprod WHERE product_id = ?) "
                                  "OR EXISTS (SELECT 1 FROM magazaoutprod WHERE product_id = ?) AS found"),
                   {productId, productId, productId, productId, productId, productId})
                .value();
        if (hasLines)
            return Failure::ofKey(productHasLinesKey);

        // One column list serves both sides of the copy, so values cannot land in the wrong
        // column; columns outside it, such as `visibl`, are not carried over. OR REPLACE lets the
        // copy take the place of a basket row with the same unique key.
        const qint64 copied = tx.db()
                                  .insertData(QStringLiteral("INSERT OR REPLACE INTO deletedprod (") + basketColumns
                                                  + QStringLiteral(") SELECT ") + basketColumns
                                                  + QStringLiteral(" FROM products2 WHERE product_id = ?"),
                                              {productId})
                                  .value();
        if (copied == 0)
            return tx.db().notFoundIn({QStringLiteral("products2")},
                Failure::ofKey(QStringLiteral("productNotFound"), QStringLiteral("product %1").arg(productId)));
        // Deleting comes last because the copy above reads its values from this row.
        tx.db().deleteData(QStringLiteral("DELETE FROM products2 WHERE product_id = ?"), {productId}).value();
        return {};
    });
}

} // namespace catalogue
