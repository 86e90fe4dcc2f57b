#include "domain/counter/stocktest.h"

#include "base/getcount.h"
#include "domain/catalogue/productrecord.h"
#include "base/helpers.h"
#include "domain/counter/shopstate.h"

#include <algorithm>
#include <cmath>

namespace counter {

bool stockTestApplies(const ShopState& state, const QString& priceUnit)
{
    return state.blockOutOfStock && !state.returnMode && !catalogue::isService(priceUnit);
}

double savedQuantity(const ShopState& state, qint64 productId)
{
    return state.editMode ? getcount::oldgetQuantityBy(productId, state.loadedLines) : 0.0;
}

bool piecesAvailable(double stock, double saved, double inCart)
{
    // A stock of exactly 0 is not refused on its own: while an invoice is
    // edited, its own pieces are the customer's to keep.
    return stock + saved - inCart > 0;
}

bool packCanOpen(double packStock, double packsInCart, double piecesPerPack)
{
    // A pack that holds no pieces would only lose a pack when opened.
    return packStock != 0 && packStock - packsInCart > 0 && piecesPerPack > 0;
}

Result<qint64> packsToOpen(const LineQuantityChange& c)
{
    if (!(c.unitsPerPack > 0) || !(c.packUnits > 0))
        return qint64(0);
    const double wanted = c.otherLines() + c.typed;
    if (!(wanted > c.stock))
        return qint64(0);
    if (!(c.packUnits > std::abs(c.cartQuantity - c.typed) - c.stock))
        return qint64(0);
    const double units =
        std::max(std::abs(c.cartQuantity - c.typed) - (c.stock - c.cartQuantity), wanted - c.stock);
    // Opening every pack in stock would still leave the cart short.
    if (units > c.packUnits)
        return qint64(0);
    auto packs = pos::ceilDiv(units, c.unitsPerPack);
    if (!packs)
        return packs.failure();
    return std::max<qint64>(packs.value(), 0);
}

bool beyondStock(const LineQuantityChange& c, double saved)
{
    return c.otherLines() + c.typed > c.stock + saved;
}

} // namespace counter
