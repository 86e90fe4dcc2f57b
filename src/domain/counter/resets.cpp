/*
 * Puts the shared ShopState back to a starting point, to three depths. awa resets the payment
 * fields and returns to the counter's client but leaves the cart; awa_2 empties the cart alone;
 * awa2 clears client, pricing, cart and modes for a new sale.
 */
#include "domain/counter/resets.h"

#include "base/money.h"
#include "domain/counter/counterstartup.h"
#include "domain/counter/shopstate.h"

namespace counter {

void awa(ShopState& state)
{
    state.payType = int(sales::PayType::Cash);
    state.idamil = state.counterClientId;
    state.clientNameController.text = state.amilname;
    state.paidController.text.clear();
    state.discountController.text.clear();
    state.discountPercentController.text.clear();
    state.rest = 0;
    state.panelOpen = false;
}

Status awa_2(SqlDb& db, ShopState& state)
{
    state.cartLines = {};
    state.cartProductIds.clear();
    // The value itself is not used here, only its failure. The cart is already empty when that
    // failure is returned.
    auto number = getLastFactId(db, state);
    if (!number)
        return number.failure();
    return {};
}

Status awa2(SqlDb& db, ShopState& state)
{
    state.idamil = 0;
    state.amilname.clear();
    // The client chosen at the counter goes with the sale: the next walk-in
    // customer must not be posted to it or priced by its mode.
    state.counterClientId = 0;
    state.priceMode = 0;
    state.priceLevel = 0;
    state.clientSuggestionsOpen = false;
    // Unlike awa, which leaves this field empty, a zero is written at the shop's decimal places.
    state.paidController.text = money::cutTowardZeroText(state.decimalplaces, 0);
    state.rest = 0;
    state.panelOpen = false;
    state.searchOpen = false;
    state.cartLines.clear();
    state.cartProductIds.clear();
    state.priceOverrides.clear();
    state.editMode = false;
    state.returnMode = false;
    auto number = getLastFactId(db, state);
    if (!number)
        return number.failure();
    return {};
}

} // namespace counter
