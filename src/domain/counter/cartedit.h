#pragma once

#include "base/result.h"

#include <QString>

#include <optional>

class SqlDb;

// The direct changes of the cart from its table: delete a line, clear the
// cart, the quick quantity and price edits of one line, and dropping the
// client of the sale.
namespace counter {

struct ShopState;

// The stock of a product as stored now; 0 when there is no such product or
// the read fails.
double getProductQuantity(SqlDb& db, qint64 productId);

// The delete button of a row. With `duplicateLines` only that line goes;
// otherwise every line of its product.
void deleteLine(ShopState& state, int index);

// Takes out of the cart every line whose product no longer exists (deleted
// on another workstation while it was in the cart, which a posting refuses
// with "productGone"), read now. Gives how many lines went.
Result<int> removeGoneProducts(SqlDb& db, ShopState& state);

// The clear button of the cart: no lines, no client for the sale, neither a
// return nor an invoice under edit, and the next invoice number. The client
// chosen at the counter, its price mode and the parked-cart slot stay.
Status clearCart(SqlDb& db, ShopState& state);

// What the quantity dialog works with, taken when it opens.
struct QuantityEdit {
    int index = 0;
    double oldQuantity = 0;   // the product's quantity on the invoice under edit
    double cartQuantity = 0;  // the product's quantity over the whole cart
    double unitsPerPack = 0;  // pieces in one pack (0 without a pack)
    double packUnits = 0;     // the pieces of every pack in stock
    QString fieldText;        // the line's quantity as the field shows it
};
Result<QuantityEdit> openQuantityEdit(SqlDb& db, ShopState& state, int index);

enum class QuantityOutcome {
    Invalid,  // no number, or not above 0: nothing changes
    TooLarge, // more digits than a quantity keeps (money::storableQuantity)
    Set,      // the line has its new quantity
    AskPacks, // enough pieces only by opening `packs` packs: ask first
    Short,    // more than the stock allows: the stock alert
};
struct QuantityDecision {
    QuantityOutcome outcome = QuantityOutcome::Invalid;
    double quantity = 0;  // the typed quantity, cut to 3 decimals
    qint64 packs = 0;
};
// The save of the quantity dialog: sets the quantity unless packs must be
// opened first or the stock refuses it.
Result<QuantityDecision> saveQuantity(SqlDb& db, ShopState& state, const QuantityEdit& edit, const QString& typed);

// The OK of the question: opens the packs in one unit of work and sets the
// quantity. A pack sold out meanwhile refuses with `LessQunt`.
Status openPacksForQuantity(SqlDb& db, ShopState& state, const QuantityEdit& edit, const QuantityDecision& decision);

// Whether the user may change a sale price: nobody logged in, an
// administrator, or the price right; the login lock plays no part.
bool pricePermitted();

// The price after the line discount, as the price dialog shows it.
QString priceFieldText(const ShopState& state, int index);

enum class PriceOutcome {
    Unchanged,    // prices may not be changed at this shop
    NotPermitted, // the user lacks the price right
    Invalid,      // no number, or below 0 (it would pay money out)
    TooLarge,     // more digits than an amount keeps (money::storableAmount)
    BelowCost,    // below the cost while that is refused
    Set,
};
// The save of the price dialog: the typed figure is the price after the
// line's discount, which stays; the tax of one piece follows the price.
Result<PriceOutcome> savePrice(SqlDb& db, ShopState& state, int index, const QString& typed, bool permitted);

// The long press of the customers button: no client, and every line back
// at the first sale price (its tax following).
Status clearClient(SqlDb& db, ShopState& state);

} // namespace counter
