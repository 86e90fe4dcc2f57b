/*
 * Turns a scanned code, a search row or a main barcode into a basket line, and fills the two lists
 * products are picked from. Each pick settles on a product id first, and that id joins
 * `basketProductIds` only once the reads have succeeded, so a failed read leaves the list alone.
 * The toolbar search reads in steps and keeps its position in NameSearch between calls, while the
 * all-products list is held in the screen state.
 */
#include "domain/purchases/picks.h"

#include "base/money.h"
#include "data/sqldb.h"
#include "domain/catalogue/productrecord.h"
#include "domain/counter/productpages.h"
#include "domain/counter/productsearch.h"
#include "domain/purchases/basket.h"
#include "domain/purchases/state.h"

namespace purchases {

namespace {

// Records a product picked from a list: once, or each time with
// `newLinePerAdd`.
void recordPick(NewBuyScreenState& state, qint64 productId)
{
    if (state.newLinePerAdd || !state.basketProductIds.contains(productId))
        state.basketProductIds.append(productId);
}

} // namespace

// Both lookups finish before the state is touched, so a failure or an unknown code changes neither
// the id list nor the basket. The id skips the check in recordPick: product 7 scanned twice stands
// twice in the list whatever `newLinePerAdd` says.
Result<bool> handleBarcodeScan(SqlDb& db, NewBuyScreenState& state, const QString& code)
{
    const qint64 number = catalogue::readBarcode(code, catalogue::ZeroCode::Accepted).value_or(0);
    auto found = catalogue::productIdByBarcode(db, number, catalogue::BarcodeSource::BarcodeRowsThenMainBarcode);
    if (!found)
        return found.failure();
    if (!found.value())
        return false;
    auto product = catalogue::productById(db, *found.value());
    if (!product)
        return product.failure();
    // A barcode left behind by a product no longer kept adds nothing.
    if (!product.value())
        return false;
    state.basketProductIds.append(*found.value());
    putLine(state, BasketLine::fromProduct(*product.value()));
    return true;
}

Result<NameSearch> getprouducttable(SqlDb& db, const QString& text)
{
    NameSearch search;
    search.text = text;
    // Set before the read, so that for an empty text moreSearchResults returns at once.
    search.complete = text.isEmpty();
    if (Status read = moreSearchResults(db, search); !read)
        return read.failure();
    return search;
}

Status moreSearchResults(SqlDb& db, NameSearch& search)
{
    if (search.complete)
        return {};
    // The count of rows held is where the next read starts; a failed read leaves it as it was, so
    // the call can be repeated.
    auto rows = counter::getprouducttable(db, counter::StockFilter::Any, search.text, int(search.rows.size()));
    if (!rows)
        return rows.failure();
    search.rows += rows.value();
    // A short read is the end of the list.
    search.complete = rows.value().size() < counter::searchLimit;
    return {};
}

SearchRowTexts searchRowTexts(const Row& product, int places)
{
    SearchRowTexts texts;
    // Only a null name becomes "Unknown"; an empty one stays empty. Name Milk with unit kg gives
    // Milk[kg].
    texts.name = product.isNull(QStringLiteral("product_name")) ? QStringLiteral("Unknown")
                                                                : product.text(QStringLiteral("product_name"));
    const QString unit = product.text(QStringLiteral("price_unit"));
    if (!unit.isEmpty() && unit != catalogue::noUnit)
        texts.name += QLatin1Char('[') + unit + QLatin1Char(']');
    texts.quantity = money::quantityText(product.real(QStringLiteral("product_quantity")));
    texts.cost = money::moneyText(places, product.real(QStringLiteral("price_cost")));
    return texts;
}

Result<bool> addSearchResult(SqlDb& db, NewBuyScreenState& state, qint64 productId)
{
    auto added = readData(db, state, productId);
    if (!added)
        return added.failure();
    if (added.value())
        recordPick(state, productId);
    return added.value();
}

Status listprod(SqlDb& db, NewBuyScreenState& state, const QString& text)
{
    // Emptied first, so a failed open does not leave the rows of the earlier text.
    state.allProducts = counter::ProductPages();
    counter::ProductQuery query;
    query.text = text;
    query.stock = counter::StockFilter::Any;
    auto pages = counter::ProductPages::open(db, query);
    if (!pages)
        return pages.failure();
    state.allProducts = std::move(pages.value());
    return {};
}

Result<std::optional<qint64>> PrdID(SqlDb& db, NewBuyScreenState& state, qint64 mainBarcode)
{
    // Where several sellable products carry the barcode, the lowest product_id wins, so the choice
    // is stable.
    auto rows = db.readData(QStringLiteral("SELECT product_id FROM products2 WHERE product_brc = ? AND ")
                                + catalogue::where::sellable + QStringLiteral(" ORDER BY product_id LIMIT 1"),
                            {mainBarcode});
    if (!rows)
        return rows.failure();
    if (rows.value().isEmpty())
        return std::optional<qint64>();
    const qint64 id = rows.value().first().integer(QStringLiteral("product_id"));
    auto added = readData(db, state, id);
    if (!added)
        return added.failure();
    recordPick(state, id);
    return std::optional<qint64>(id);
}

} // namespace purchases
