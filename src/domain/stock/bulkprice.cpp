/*
 * Raises or lowers the stored prices of many products in one transaction. changePrices builds its
 * SELECT and UPDATE from a single column list, then reads the shop's decimal places, checks the
 * value and handles the products one after another: compute, round, check, write. A failure
 * returned at any product undoes the writes made before it. priceCategories and readPriceValue
 * supply the category names and the typed number such a change is built from.
 */
#include "domain/stock/bulkprice.h"

#include "base/helpers.h"
#include "base/money.h"
#include "data/sqldb.h"
#include "domain/catalogue/namelists.h"
#include "domain/posting/postingguard.h"

#include <QList>

namespace stock {
namespace {

// The price columns a change writes, in the order of the levels.
QStringList changedColumns(const PriceChange& c)
{
    // A purchase change ignores level2 and level3, even when they are set.
    if (c.kind == PriceKind::Purchase)
        return {QStringLiteral("price_cost")};
    QStringList columns{QStringLiteral("product_price")};
    if (c.level2)
        columns << QStringLiteral("product_price2");
    if (c.level3)
        columns << QStringLiteral("product_price3");
    return columns;
}

Status checkValue(const PriceChange& c, int places)
{
    if (Status v = posting::checkAmount(places, c.value, QStringLiteral("bulk change value")); !v)
        return v;
    if (c.value < 0)
        return Failure::ofKey(QStringLiteral("notANumber"), QStringLiteral("negative bulk change value"));
    // A rate of 0 would divide by zero on a decrease and turn prices into 0 on an increase. An
    // amount or percentage of 0 passes.
    if (c.method == PriceMethod::ExchangeRate && c.value == 0)
        return Failure::ofKey(QStringLiteral("bulkRateZero"));
    return {};
}

int shopPlaces(SqlDb& db)
{
    const Rows rows = db.readData(QStringLiteral("SELECT numpart FROM iadadat WHERE mas_id = 1")).value();
    return rows.isEmpty() ? 2 : int(rows.first().integer(QStringLiteral("numpart")));
}

} // namespace

// With price 200 and value 10, a decrease gives 190 as an amount, 180 as a percentage and 20 as a
// rate. A percentage decrease does not undo an equal increase: 100 goes to 110, then to 99.
double changedPrice(const PriceChange& c, double price)
{
    const bool up = c.direction == PriceDirection::Increase;
    switch (c.method) {
    case PriceMethod::Amount:
        return up ? price + c.value : price - c.value;
    case PriceMethod::Percentage:
        return up ? price + (price * c.value) / 100 : price - (price * c.value) / 100;
    case PriceMethod::ExchangeRate:
        return up ? price * c.value : price / c.value;
    }
    return price;
}

Result<int> changePrices(SqlDb& db, const PriceChange& c)
{
    const QStringList columns = changedColumns(c);
    const bool all = c.category == catalogue::allCategories;
    QString select = QStringLiteral("SELECT product_id, product_name, ") + columns.join(QStringLiteral(", "))
        + QStringLiteral(" FROM products2");
    QVariantList selectArgs;
    if (!all) {
        // Only the stored name is trimmed here, so the category must arrive already trimmed, as
        // priceCategories returns it.
        select += QStringLiteral(" WHERE TRIM(classname) = ?");
        selectArgs << c.category;
    }
    QStringList sets;
    for (const QString& column : columns)
        sets << column + QStringLiteral(" = ?");
    // The placeholders follow the order of the columns with the id last; the arguments below must
    // be appended in that same order.
    const QString update =
        QStringLiteral("UPDATE products2 SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE product_id = ?");

    return db.transaction([&](Tx& tx) -> Result<int> {
        // Read inside the transaction, so one setting serves the value check, the rounding and the
        // price check of the whole run.
        const int places = shopPlaces(tx.db());
        if (Status v = checkValue(c, places); !v)
            return v.failure();
        const Rows rows = tx.db().readData(select, selectArgs).value();
        for (const Row& row : rows) {
            const QString name = row.text(QStringLiteral("product_name"));
            QVariantList args;
            for (const QString& column : columns) {
                const QVariant stored = row.value(column);
                // An empty second or third price has nothing to change.
                if (stored.isNull() && column != QStringLiteral("product_price") && column != QStringLiteral("price_cost")) {
                    // The null still has to fill its placeholder; leaving it out would shift the
                    // later prices and the id by one.
                    args << QVariant();
                    continue;
                }
                // Sale price 1 and the purchase price are not excused when empty: such a product
                // stops the run here.
                if (stored.typeId() != QMetaType::Double && stored.typeId() != QMetaType::LongLong)
                    return Failure::ofKeyAbout(QStringLiteral("priceInvalid"), name,
                                               QStringLiteral("%1 of product %2 is no number")
                                                   .arg(column)
                                                   .arg(row.integer(QStringLiteral("product_id"))));
                const double price = money::roundOnDecimalText(places, changedPrice(c, stored.toDouble()));
                // Tested after rounding: at 2 places, 0.01 less 120 per cent is -0.002, which
                // rounds to 0 and is accepted.
                if (price < 0)
                    return Failure::ofKeyAbout(QStringLiteral("bulkPriceBelowZero"), name);
                if (Status p = posting::checkPrice(places, price, name); !p)
                    return p.failure();
                args << price;
            }
            args << row.integer(QStringLiteral("product_id"));
            tx.db().updateData(update, args).value();
        }
        // Counts the products matched, including those whose price came out the same.
        return int(rows.size());
    });
}

Result<QStringList> priceCategories(SqlDb& db)
{
    // Trimming before DISTINCT merges names that differ only in outer blanks. Products left out
    // here can only be reached by a change to all categories.
    auto rows = db.readData(QStringLiteral(
        "SELECT DISTINCT TRIM(classname) AS name FROM products2 "
        "WHERE classname IS NOT NULL AND TRIM(classname) NOT IN ('', 'null') ORDER BY name"));
    if (!rows)
        return rows.failure();
    QStringList names;
    for (const Row& row : rows.value())
        names << row.text(QStringLiteral("name"));
    return names;
}

std::optional<double> readPriceValue(const QString& text)
{
    return pos::typedNumber(pos::keepLeadingNumber(text));
}

} // namespace stock
