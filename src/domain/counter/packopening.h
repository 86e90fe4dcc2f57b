#pragma once

#include "base/result.h"

class SqlDb;
struct CartLine;

// Opening packs at the counter: the pieces of the packs go into the
// product's stock and the packs leave the pack product's stock, together.
namespace counter {

struct ShopState;

// Which pack rows may be opened: the scanner opens only an active, visible
// pack product; the product panel's cards any.
enum class PackRows { ActiveOnly, Any };

struct PackOpening {
    qint64 productId = 0; // the piece
    qint64 packId = 0;    // its `price_superunit`
    qint64 packs = 1;
    // Packs of the pack product already in the cart: they stay unopened.
    double packsInCart = 0;
    PackRows rows = PackRows::ActiveOnly;
};

struct OpenedPacks {
    double productStock = 0;
    double packStock = 0;
};

// Opens the packs in one unit of work. Both stocks are read inside it, so
// what another workstation sold meanwhile is kept: the product gets the
// pieces of the packs (`price_unitval` each) and the pack product loses the
// packs, each by a relative update that stores its sum cut to 3 decimals
// without binary noise. Refused with `LessQunt`, writing nothing, when the
// pack product no longer has the packs beyond those in the cart or holds no
// pieces; a product or pack that no longer exists is a failure as well.
Result<OpenedPacks> openPacks(SqlDb& db, const PackOpening& opening);

// The pack a line's product is sold from, as stored now: the pieces one
// pack holds and the pieces of every pack in stock; both 0 for a product
// not sold from a pack, or whose pack product no longer exists. The pack's
// stock is kept in the state's `stockQuantity`.
struct PackFigures {
    double unitsPerPack = 0;
    double packUnits = 0;
};
Result<PackFigures> readPackFigures(SqlDb& db, ShopState& state, const CartLine& line);

} // namespace counter
