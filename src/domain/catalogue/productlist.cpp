/*
 * Serves the product list screen: it reads pages, a scanned product, the footer count, filter
 * entries and settings, and writes what the row actions change. Name search, barcode lookup and
 * stock changes are delegated to other catalogue functions, to which this code adds the list's own
 * conditions. Writes of several statements run in one transaction, and the two flag writes share a
 * helper. The writes do not ask rowActionAllowed() themselves, so the caller has to ask it first.
 */
#include "domain/catalogue/productlist.h"

#include "base/pos.h"
#include "data/sqldb.h"
#include "domain/account/access.h"
#include "domain/catalogue/namelists.h"
#include "domain/catalogue/productnames.h"
#include "domain/catalogue/productrecord.h"
#include "domain/catalogue/stockchange.h"

namespace catalogue {

Result<Rows> listPage(SqlDb& db, const ListPage& page)
{
    NameSearch search;
    search.text = page.text;
    // The table name is needed because the search may join products2 with its index. It is put
    // before the first word only, so where::listed must begin with a column name.
    search.where = QStringLiteral("products2.") + where::listed;
    if (!page.category.isEmpty() && page.category != allCategories) {
        search.where += QStringLiteral(" AND products2.classname = ?");
        // Values must be added in the order of their placeholders in `where`; the search binds
        // them just before the limit.
        search.whereArgs << page.category;
    }
    // Pages continue from the last id, not from an offset, so a product deleted between two reads
    // shifts nothing. After a page ending at id 250, the next starts with the first match above
    // 250.
    search.afterId = page.afterId;
    search.limit = listPageSize;
    return productsNamed(db, search);
}

Result<std::optional<Rows>> listBarcodeLookup(SqlDb& db, const QString& text)
{
    using Out = std::optional<Rows>;
    const qint64 code = readBarcode(text, ZeroCode::Unreadable).value_or(0);
    auto id = productIdByBarcode(db, code, BarcodeSource::BarcodeRows);
    if (!id)
        return id.failure();
    if (!id.value())
        return Out();
    auto product = productById(db, *id.value());
    if (!product)
        return product.failure();
    return Out(product.value() ? Rows{*product.value()} : Rows());
}

Result<qint64> activeProductsCount(SqlDb& db)
{
    auto rows = db.readData(QStringLiteral("SELECT COUNT(*) AS n FROM products2 WHERE state = 0"));
    if (!rows)
        return rows.failure();
    // A COUNT without GROUP BY gives one row even when no product matches, so there is a row to
    // read.
    return rows.value().value(0).integer(QStringLiteral("n"));
}

Result<QStringList> listCategories(SqlDb& db)
{
    auto names = categoryNames(db);
    if (!names)
        return names.failure();
    QStringList entries = names.value();
    // A stored category may have the same text as the filter's own entry. Removing it first keeps
    // that entry single and on top.
    entries.removeAll(allCategories);
    entries.prepend(allCategories);
    return entries;
}

Result<ListSettings> listSettings(SqlDb& db)
{
    auto rows = db.readData(QStringLiteral(
        "SELECT numpart, ison32, omla, omlapart, Storename, store_image FROM iadadat WHERE mas_id = 1"));
    if (!rows)
        return rows.failure();
    // A missing settings row leaves all the defaults. In an existing row, the null tests keep the
    // defaults of `numpart`, `omlapart` and `store_image`, while the currency and shop name are
    // taken as they are.
    ListSettings s;
    if (!rows.value().isEmpty()) {
        const Row& r = rows.value().first();
        if (!r.isNull(QStringLiteral("numpart")))
            s.decimalPlaces = int(r.integer(QStringLiteral("numpart")));
        s.showCost = r.integer(QStringLiteral("ison32")) == 1;
        s.currency = r.text(QStringLiteral("omla"));
        if (!r.isNull(QStringLiteral("omlapart")))
            s.subunit = r.text(QStringLiteral("omlapart"));
        s.shopName = r.text(QStringLiteral("Storename"));
        if (!r.isNull(QStringLiteral("store_image")))
            s.logo = r.text(QStringLiteral("store_image"));
    }
    return s;
}

Status changeCategory(SqlDb& db, const QList<qint64>& productIds, const QString& category)
{
    return db.transaction([&](Tx& tx) {
        for (qint64 id : productIds) {
            // The number of changed rows is not tested, so an id without a product is passed over
            // and the others still move.
            tx.db()
                .updateData(QStringLiteral("UPDATE products2 SET classname = ? WHERE product_id = ?"), {category, id})
                .value();
        }
    });
}

Result<int> productState(SqlDb& db, qint64 productId)
{
    auto rows = db.readData(QStringLiteral("SELECT state FROM products2 WHERE product_id = ?"), {productId});
    if (!rows)
        return rows.failure();
    if (rows.value().isEmpty())
        return Failure::ofKey(QStringLiteral("productNotFound"), QStringLiteral("product %1").arg(productId));
    return int(rows.value().first().integer(QStringLiteral("state")));
}

namespace {

// `update` must take the flag as its first placeholder and the product id as its second. SQLite
// counts a matched row even when its value stays the same, so setting a flag twice succeeds and 0
// means that the product is gone.
Status setFlag(SqlDb& db, const QString& update, qint64 productId, bool on)
{
    auto changed = db.updateData(update, {on ? 1 : 0, productId});
    if (!changed)
        return changed.failure();
    if (changed.value() == 0)
        return Failure::ofKey(QStringLiteral("productNotFound"), QStringLiteral("product %1").arg(productId));
    return {};
}

} // namespace

Status setFavourite(SqlDb& db, qint64 productId, bool favourite)
{
    return setFlag(db, QStringLiteral("UPDATE products2 SET isfav = ? WHERE product_id = ?"), productId, favourite);
}

Status setFrozen(SqlDb& db, qint64 productId, bool frozen)
{
    return setFlag(db, QStringLiteral("UPDATE products2 SET state = ? WHERE product_id = ?"), productId, frozen);
}

Result<double> saveQuickChange(SqlDb& db, qint64 productId, double price, double added, const QDate& day)
{
    // The return type is spelled out because the lambda returns a Failure in one place and a stock
    // result in the other.
    return db.transaction([&](Tx& tx) -> Result<double> {
        const int changed = tx.db()
                                .updateData(QStringLiteral("UPDATE products2 SET product_price = ? WHERE product_id = ?"),
                                            {price, productId})
                                .value();
        // Tested before changeStock(), so a missing product ends the save before any stock or
        // journal work begins.
        if (changed == 0)
            return Failure::ofKey(QStringLiteral("productNotFound"), QStringLiteral("product %1").arg(productId));
        return changeStock(tx.db(), productId, added, StockChange::Manual, day);
    });
}

bool rowActionAllowed(RowAction action)
{
    using account::Guard;
    switch (action) {
    case RowAction::Favourite:
        return true;
    case RowAction::QuickSave:
    case RowAction::Barcodes:
    case RowAction::Edit:
        return account::allowed(pos::salison33, Guard::WithoutLock);
    case RowAction::Freeze:
    case RowAction::Delete:
        return account::allowed(pos::salison34, Guard::WithoutLock);
    }
    // An action added to the enumeration without a case above is refused, not allowed.
    return false;
}

} // namespace catalogue
