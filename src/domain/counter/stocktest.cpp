#include "domain/counter/stocktest.h"

#include "base/getcount.h"
#include "domain/catalogue/productrecord.h"
#include "domain/counter/shopstate.h"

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

} // namespace counter
