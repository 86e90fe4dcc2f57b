#include "domain/purchases/orderimport.h"

#include "data/sqldb.h"
#include "domain/purchases/basket.h"
#include "domain/purchases/records.h"
#include "domain/purchases/state.h"

namespace purchases {
namespace {

// The line the one add just gave the product: the top one when every add
// makes a new line, else the product's first line.
BasketLine* receivingLine(NewBuyScreenState& state, qint64 productId)
{
    if (state.newLinePerAdd)
        return state.basket.isEmpty() ? nullptr : &state.basket.first();
    for (BasketLine& line : state.basket) {
        if (line.productId() == productId)
            return &line;
    }
    return nullptr;
}

} // namespace

Result<bool> importOrder(SqlDb& db, NewBuyScreenState& state, qint64 orderId)
{
    auto lines = orderLines(db, orderId);
    if (!lines)
        return lines.failure();
    if (lines.value().isEmpty())
        return false;
    state.basketProductIds.clear();
    for (const OrderLine& order : lines.value()) {
        auto added = readData(db, state, order.productId);
        if (!added)
            return added.failure();
        if (!added.value())
            continue;
        if (BasketLine* line = receivingLine(state, order.productId))
            line->setQuantity(order.quantity);
        state.basketProductIds.append(order.productId);
    }
    return true;
}

} // namespace purchases
