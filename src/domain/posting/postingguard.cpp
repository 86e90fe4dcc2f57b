/*
 * Checks values and records before a posting writes them, turning each refusal into a keyed
 * failure with a console text. The value checks rest on the limits in money and touch no data. The
 * record checks share two helpers, one for a single client or supplier row and one that looks up a
 * whole list of products in a single statement. An empty Status means the check passed.
 */
#include "domain/posting/postingguard.h"

#include "base/money.h"
#include "data/sqldb.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <cmath>
#include <functional>

namespace posting {
namespace {

// Seventeen significant digits tell any two doubles apart, so the console shows the exact value
// refused: 0.1 prints as 0.10000000000000001.
QString valueText(double x)
{
    return QString::number(x, 'g', 17);
}

// A row not found in `table` is "damaged" when the table is not whole.
Status checkRowExists(SqlDb& db, const QString& table, const QString& sql, qint64 id, const QString& key,
                      const QString& kind)
{
    // Id 0 stands for no party and passes without a read.
    if (id == 0)
        return {};
    auto rows = db.readData(sql, {id});
    if (!rows)
        return rows.failure();
    // notFoundIn gets the table as well as the failure, because a missing row may come from a
    // damaged table and not from a deletion.
    if (rows.value().isEmpty())
        return db.notFoundIn({table}, Failure::ofKey(key, QStringLiteral("%1 %2 no longer exists").arg(kind).arg(id)));
    return {};
}

// Reads the products with `sql`, one statement for them all (its one
// argument the ids as a JSON array, its rows naming product_id), and hands
// each one's row to `found`, once a product; "productGone", naming the
// first product with no row.
Status eachLiveProduct(SqlDb& db, const QString& sql, const QList<ProductRef>& products,
                       const std::function<void(qint64 id, const Row& row)>& found)
{
    // Nothing to check, so the file is not read.
    if (products.isEmpty())
        return {};
    QStringList ids;
    ids.reserve(products.size());
    for (const ProductRef& product : products)
        ids << QString::number(product.id);
    // Ids 3 and 7 are bound as the one text [3,7], which json_each expands, so the statement keeps
    // a single parameter however many products there are.
    auto rows = db.readData(sql, {QLatin1Char('[') + ids.join(QLatin1Char(',')) + QLatin1Char(']')});
    if (!rows)
        return rows.failure();
    // The index points into the rows just read, so it is good only while rows lives.
    QHash<qint64, const Row*> byId;
    for (const Row& row : rows.value())
        byId.insert(row.integer(QStringLiteral("product_id")), &row);
    // A product on several lines is handled once: ids 5, 5, 8 call found for 5 and 8. The walk
    // follows the caller's list, not the row order, which is what makes the first missing product
    // the one reported.
    QSet<qint64> seen;
    for (const ProductRef& product : products) {
        if (seen.contains(product.id))
            continue;
        seen.insert(product.id);
        const Row* row = byId.value(product.id);
        if (!row)
            return db.notFoundIn({QStringLiteral("products2")},
                                 Failure::ofKeyAbout(QStringLiteral("productGone"), product.name,
                                                     QStringLiteral("product %1 no longer exists").arg(product.id)));
        // Products ahead of a missing one have already been handed over, so a caller must drop
        // what it gathered when the result is a failure.
        found(product.id, *row);
    }
    return {};
}

} // namespace

Status checkAmount(int places, double amount, const QString& what)
{
    if (money::storableAmount(places, amount))
        return {};
    return Failure::ofKey(QStringLiteral("amountTooLarge"),
                          QStringLiteral("%1 = %2 cannot be kept at %3 decimals").arg(what, valueText(amount)).arg(places));
}

Result<double> postedAmount(double amount, int places, const QString& what)
{
    const Failure invalid =
        Failure::ofKey(QStringLiteral("InvalidAmountEntered"), QStringLiteral("%1 %2").arg(what, valueText(amount)));
    // Written as a negated comparison, the test also refuses NaN, which compares false with
    // everything; isfinite adds infinity.
    if (!std::isfinite(amount) || !(amount > 0))
        return invalid;
    // The size limit is tested on the amount as given, before it is brought to the shop's
    // decimals.
    if (Status ok = checkAmount(places, amount, what); !ok)
        return ok.failure();
    const double atPlaces = money::typedAmount(places, amount);
    // Tested again because a small positive amount can vanish at the shop's decimals: 0.004 at 2
    // places becomes 0 and is refused.
    if (!(atPlaces > 0))
        return invalid;
    return atPlaces;
}

Status checkQuantity(double quantity, const QString& what)
{
    if (money::storableQuantity(quantity))
        return {};
    return Failure::ofKey(QStringLiteral("quantityTooLarge"),
                          QStringLiteral("%1 = %2 cannot be kept at 3 decimals").arg(what, valueText(quantity)));
}

Status checkPrice(int places, double price, const QString& productName)
{
    // A price of 0 passes; only a negative or unstorable one is refused.
    if (money::storableAmount(places, price) && price >= 0)
        return {};
    return Failure::ofKeyAbout(QStringLiteral("priceInvalid"), productName,
                               QStringLiteral("price %1 of %2").arg(valueText(price), productName));
}

Status checkProductsLive(SqlDb& db, const QList<ProductRef>& products)
{
    // Only the presence of the rows matters here, so the callback does nothing.
    return eachLiveProduct(db,
                           QStringLiteral("SELECT product_id FROM products2 "
                                          "WHERE product_id IN (SELECT value FROM json_each(?))"),
                           products,
                           [](qint64, const Row&) {});
}

Result<QHash<qint64, QVariant>> liveProductNames(SqlDb& db, const QList<ProductRef>& products)
{
    QHash<qint64, QVariant> names;
    Status live = eachLiveProduct(db,
                                  QStringLiteral("SELECT product_id, product_name FROM products2 "
                                                 "WHERE product_id IN (SELECT value FROM json_each(?))"),
                                  products, [&](qint64 id, const Row& row) {
                                      // The value is kept as a QVariant so that a NULL name stays
                                      // distinct from an empty one.
                                      names.insert(id, row.value(QStringLiteral("product_name")));
                                  });
    if (!live)
        return live.failure();
    return names;
}

Status checkClientExists(SqlDb& db, qint64 clientId)
{
    return checkRowExists(db, QStringLiteral("amil"), QStringLiteral("SELECT 1 AS live FROM amil WHERE amil_num = ?"), clientId,
                          QStringLiteral("clientNotFound"), QStringLiteral("client"));
}

Status checkSupplierExists(SqlDb& db, qint64 supplierId)
{
    return checkRowExists(db, QStringLiteral("resc"), QStringLiteral("SELECT 1 AS live FROM resc WHERE resc_num = ?"), supplierId,
                          QStringLiteral("supplierNotFound"), QStringLiteral("supplier"));
}

} // namespace posting
