/*
 * Fills the counter's product lists in the shared state, all under the same stock filter: the full
 * list is opened as pages whose rows are read later, while the short favourites list is read whole
 * and then narrowed by category in memory.
 */
#include "domain/counter/productlists.h"

#include "domain/counter/shopstate.h"

namespace counter {

StockFilter offeredStock(const ShopState& state)
{
    return state.inStockOnly ? StockFilter::InStockOrService : StockFilter::Any;
}

Status listprod(SqlDb& db, ShopState& state, const QString& text)
{
    ProductQuery query;
    query.text = text;
    query.stock = offeredStock(state);
    auto pages = ProductPages::open(db, query);
    if (!pages)
        return pages.failure();
    // Replaced only once the new list has opened, so a failure keeps the previous one.
    state.allProducts = std::move(pages.value());
    return {};
}

Result<Rows> favprodects(SqlDb& db, ShopState& state)
{
    state.favouriteProducts.clear();
    ProductQuery query;
    query.stock = offeredStock(state);
    query.favouritesOnly = true;
    auto rows = productRows(db, query);
    if (!rows)
        return rows.failure();
    state.favouriteProducts = rows.value();
    return rows;
}

Status filterProductsByCategory(SqlDb& db, ShopState& state, const std::optional<Category>& category)
{
    auto rows = favprodects(db, state);
    if (!rows)
        return rows.failure();
    // No chosen category becomes `all()`, whose `holds` accepts each row, null `classname`
    // included.
    const Category shown = category.value_or(Category::all());
    state.shownFavourites.clear();
    for (const Row& row : state.favouriteProducts) {
        if (shown.holds(row.value(QStringLiteral("classname"))))
            state.shownFavourites.append(row);
    }
    return {};
}

} // namespace counter
