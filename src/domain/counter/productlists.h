#pragma once

#include "base/result.h"
#include "data/row.h"
#include "domain/counter/productpages.h"

#include <optional>

class SqlDb;

// The counter's product lists: the all-products list, and the shop's
// favourite products (`isfav` 1), which the favourites button loads and the
// favourites panel shows by category.
namespace counter {

struct ShopState;

// Which products the counter's lists offer by stock: with `ison13` only
// those in stock and the services.
StockFilter offeredStock(const ShopState& state);

// The all-products list for a name (every name for an empty text), of every
// category, by the counter's stock filter, into `allProducts`.
Status listprod(SqlDb& db, ShopState& state, const QString& text);

// Reads the active, visible favourites (in stock or services under
// `ison13`) into `favouriteProducts` and gives them; a failed read leaves
// the list empty.
Result<Rows> favprodects(SqlDb& db, ShopState& state);

// Reads the favourites again, then shows those of `category` in
// `shownFavourites`; with no category chosen (its chip tapped off), all of
// them.
Status filterProductsByCategory(SqlDb& db, ShopState& state, const std::optional<Category>& category);

} // namespace counter
