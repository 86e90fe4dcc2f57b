#include "domain/counter/productsearch.h"

#include "base/money.h"
#include "data/likepattern.h"
#include "data/sqldb.h"
#include "domain/catalogue/productrecord.h"
#include "domain/counter/cart.h"
#include "domain/counter/productcards.h"
#include "domain/counter/productlists.h"
#include "domain/counter/salenames.h"
#include "domain/counter/scan.h"
#include "domain/counter/shopstate.h"
#include "domain/counter/stocktest.h"

#include <QHash>

namespace counter {

namespace {

// Three letters or more are looked up in the trigram index of the names,
// which is fast however many products there are; the index is read first
// (CROSS JOIN keeps that order) and each hit is then checked.
Result<Rows> searchByIndex(SqlDb& db, StockFilter stock, const QString& text, int offset)
{
    QString sql = QStringLiteral("SELECT products2.* FROM products2_search CROSS JOIN products2 "
                                 "ON products2.product_id = products2_search.rowid "
                                 "WHERE products2_search MATCH ? AND ")
        + catalogue::where::sellable;
    if (stock == StockFilter::InStockOrService)
        sql += QStringLiteral(" AND ") + catalogue::where::inStockOrService;
    sql += QStringLiteral(" LIMIT ? OFFSET ?");
    // The text as one quoted phrase: the index reads it literally.
    QString phrase = text;
    phrase.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return db.readData(sql, {QLatin1Char('"') + phrase + QLatin1Char('"'), searchLimit, offset});
}

Result<Rows> searchByScan(SqlDb& db, StockFilter stock, const QString& text, int offset)
{
    // The state and name conditions come first: the search index holds those
    // columns, so the name is matched on the index before a row is read.
    QString sql = QStringLiteral("SELECT * FROM products2 WHERE ") + catalogue::where::sellable
        + QStringLiteral(" AND ") + likepattern::contains(QStringLiteral("product_name"));
    if (stock == StockFilter::InStockOrService)
        sql += QStringLiteral(" AND ") + catalogue::where::inStockOrService;
    sql += QStringLiteral(" LIMIT ? OFFSET ?");
    return db.readData(sql, {likepattern::anywhere(text), searchLimit, offset});
}

// One or two letters are looked up among the names in memory, in name
// order; the rows of the names found are read by id, a batch at a time,
// with the conditions checked again on the file, until a screen is full;
// the first `offset` rows that pass are skipped.
Result<Rows> searchInMemory(SqlDb& db, StockFilter stock, const QString& text, int offset)
{
    // The ids lead, so that each row is sought by its id: left to itself
    // the planner may walk every product on sale in the name index.
    QString sql = QStringLiteral("SELECT products2.* FROM json_each(?) ids CROSS JOIN products2 "
                                 "ON products2.product_id = ids.value WHERE ")
        + catalogue::where::sellable;
    if (stock == StockFilter::InStockOrService)
        sql += QStringLiteral(" AND ") + catalogue::where::inStockOrService;

    Rows out;
    int skipped = 0;
    QList<qint64> pending;
    Status failed;
    // Reads the pending names' rows; false once the screen is full or a
    // read failed.
    const auto readPending = [&]() {
        QString json = QStringLiteral("[");
        for (qint64 id : std::as_const(pending)) {
            if (json.size() > 1)
                json += QLatin1Char(',');
            json += QString::number(id);
        }
        json += QLatin1Char(']');
        auto rows = db.readData(sql, {json});
        if (!rows) {
            failed = rows.failure();
            return false;
        }
        QHash<qint64, qsizetype> at;
        for (qsizetype i = 0; i < rows.value().size(); ++i)
            at.insert(rows.value()[i].integer(QStringLiteral("product_id")), i);
        for (qint64 id : std::as_const(pending)) {
            const auto found = at.constFind(id);
            if (found == at.constEnd() || out.size() >= searchLimit)
                continue;
            if (skipped < offset)
                ++skipped;
            else
                out.append(rows.value()[found.value()]);
        }
        pending.clear();
        return out.size() < searchLimit;
    };
    qsizetype batch = searchLimit;
    Status listed = salenames::find(db, text, [&](qint64 id) {
        pending.append(id);
        if (pending.size() < batch)
            return true;
        // Each batch larger than the last: a stock filter that keeps few.
        batch *= 4;
        return readPending();
    });
    if (!listed)
        return listed.failure();
    if (failed.ok() && !pending.isEmpty())
        readPending();
    if (!failed)
        return failed.failure();
    return out;
}

} // namespace

Result<Rows> getprouducttable(SqlDb& db, StockFilter stock, const QString& text, int offset)
{
    if (text.isEmpty())
        return Rows();
    // A file whose index or names counter could not be made is searched the
    // slow way.
    auto found = text.size() >= 3 ? searchByIndex(db, stock, text, offset) : searchInMemory(db, stock, text, offset);
    if (found)
        return found;
    return searchByScan(db, stock, text, offset);
}

Result<Rows> getprouducttable(SqlDb& db, const ShopState& state, const QString& text)
{
    return getprouducttable(db, offeredStock(state), text);
}

SearchRowTexts searchRowTexts(const Row& product, int places)
{
    SearchRowTexts texts;
    const QString name = product.isNull(QStringLiteral("product_name")) ? QStringLiteral("Unknown")
                                                                        : product.text(QStringLiteral("product_name"));
    texts.name = withUnit(name, product.text(QStringLiteral("price_unit")));
    texts.quantity = money::quantityText(product.real(QStringLiteral("product_quantity")));
    texts.price = money::moneyText(places, money::safeDouble(product.value(QStringLiteral("product_price")), 0.0));
    return texts;
}

Row searchResultRow(const QVariant& entry)
{
    const QVariantMap columns = entry.toMap();
    return Row(QSharedPointer<const QStringList>::create(columns.keys()), columns.values());
}

Result<ScanResult> shortStock(SqlDb& db, ShopState& state, const Row& product)
{
    ScanResult result;
    result.product = product;
    result.outcome = ScanOutcome::Short;
    const qint64 packId = product.integer(QStringLiteral("price_superunit"));
    if (packId == 0)
        return result;
    auto pack = catalogue::productById(db, packId);
    if (!pack)
        return pack.failure();
    // A pack product that no longer exists: nothing to open.
    if (!pack.value())
        return result;
    const Row& packRow = *pack.value();
    state.stockQuantity = packRow.value(QStringLiteral("product_quantity"));
    result.packId = packId;
    result.packsInCart = getProductById(packId, state.cartLines);
    if (packCanOpen(packRow.real(QStringLiteral("product_quantity")), result.packsInCart,
                    packRow.real(QStringLiteral("price_unitval")))) {
        result.packUnit = packRow.text(QStringLiteral("price_unit"));
        result.outcome = ScanOutcome::AskPack;
    }
    return result;
}

Result<ScanResult> addCurrentPiece(SqlDb& db, ShopState& state, const Row& product)
{
    const qint64 id = product.integer(QStringLiteral("product_id"));
    auto current = catalogue::productById(db, id);
    if (!current)
        return current.failure();
    if (!current.value())
        return Failure::ofKey(QStringLiteral("productNotFound"), QStringLiteral("product %1").arg(id));
    auto added = addPiece(db, state, *current.value());
    if (!added)
        return added.failure();
    ScanResult result;
    result.product = product;
    result.outcome = added.value();
    return result;
}

Result<ScanResult> addSearchResult(SqlDb& db, ShopState& state, const Row& product)
{
    const qint64 id = product.integer(QStringLiteral("product_id"));
    if (stockTestApplies(state, product.text(QStringLiteral("price_unit")))) {
        const double stock = product.real(QStringLiteral("product_quantity"));
        if (!piecesAvailable(stock, savedQuantity(state, id), getProductById(id, state.cartLines)))
            return shortStock(db, state, product);
    }
    return addCurrentPiece(db, state, product);
}

} // namespace counter
