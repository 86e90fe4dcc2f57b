/*
 * Adds one piece of a listed product to the cart and turns a lack of stock into an outcome for the
 * screen. Cards go through addSearchResult with the row they hold, while addfromlist makes the
 * test itself on a fresh figure. openListPack is a second step, fed with the ScanResult of an add
 * that asked about a pack.
 */
#include "domain/counter/listadds.h"

#include "domain/counter/cart.h"
#include "domain/counter/cartedit.h"
#include "domain/counter/productsearch.h"
#include "domain/counter/shopstate.h"
#include "domain/counter/stocktest.h"

#include <algorithm>

namespace counter {

Result<ScanResult> addCardProduct(SqlDb& db, ShopState& state, const Row& card)
{
    // The drop-down's rows and the cards are both snapshots of the list.
    return addSearchResult(db, state, card);
}

Result<ScanResult> addFavourite(SqlDb& db, ShopState& state, const Row& card)
{
    auto added = addSearchResult(db, state, card);
    // A failed add carries no outcome to rewrite, so it is passed on untouched.
    if (added && added.value().outcome == ScanOutcome::AskPack)
        added.value().outcome = ScanOutcome::Short;
    return added;
}

Result<ScanResult> addfromlist(SqlDb& db, ShopState& state, const Row& row)
{
    const qint64 id = row.integer(QStringLiteral("product_id"));
    if (stockTestApplies(state, row.text(QStringLiteral("price_unit")))) {
        const double stock = getProductQuantity(db, id);
        if (!piecesAvailable(stock, savedQuantity(state, id), getProductById(id, state.cartLines)))
            return shortStock(db, state, row);
    }
    return addCurrentPiece(db, state, row);
}

Status openListPack(SqlDb& db, ShopState& state, const ScanResult& asked)
{
    // A failure returns here, before priceOverrides is touched.
    if (Status opened = openPackAndAdd(db, state, asked, PackRows::Any); !opened)
        return opened;
    const qint64 id = asked.product.integer(QStringLiteral("product_id"));
    const bool known = std::any_of(state.priceOverrides.cbegin(), state.priceOverrides.cend(),
                                   [id](const PriceOverride& entry) { return entry.id == id; });
    // An id already listed keeps its entry, whatever its second value has become.
    if (!known)
        state.priceOverrides.append({id, 0});
    return {};
}

} // namespace counter
