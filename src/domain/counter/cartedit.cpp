/*
 * Changes the cart in place from its table: removes lines, resets the sale, and edits one line's
 * quantity or price. A quantity edit runs in steps: openQuantityEdit takes the figures,
 * saveQuantity decides from them and the typed text, and openPacksForQuantity finishes only the
 * case where packs must be opened first. Lines are addressed by their index in cartLines, so an
 * index must be used before lines are added or removed; checkIndex tests its range, not that it
 * still means the same line. Price changes go through setLinePrice.
 */
#include "domain/counter/cartedit.h"

#include "base/getcount.h"
#include "base/helpers.h"
#include "base/money.h"
#include "base/pos.h"
#include "data/sqldb.h"
#include "domain/account/access.h"
#include "domain/catalogue/productrecord.h"
#include "domain/counter/cart.h"
#include "domain/counter/counterstartup.h"
#include "domain/counter/packopening.h"
#include "domain/counter/pricing.h"
#include "domain/counter/shopstate.h"
#include "domain/counter/stocktest.h"


namespace counter {
namespace {

Status checkIndex(const ShopState& state, int index)
{
    if (index < 0 || index >= state.cartLines.size())
        return Failure::technical(QStringLiteral("no cart line %1").arg(index));
    return {};
}

} // namespace

double getProductQuantity(SqlDb& db, qint64 productId)
{
    // A failed read and a missing product both end as 0, so a caller cannot tell them from a
    // product that is out of stock.
    auto rows = db.readData(QStringLiteral("SELECT product_quantity FROM products2 WHERE product_id = ?"), {productId});
    if (!rows || rows.value().isEmpty())
        return 0.0;
    return rows.value().first().real(QStringLiteral("product_quantity"));
}

void deleteLine(ShopState& state, int index)
{
    if (index < 0 || index >= state.cartLines.size())
        return;
    if (state.duplicateLines) {
        state.cartLines.removeAt(index);
        if (index < state.cartProductIds.size())
            state.cartProductIds.removeAt(index);
        return;
    }
    // The id is copied before anything is removed, because the line it comes from goes away in the
    // removal below.
    const qint64 id = state.cartLines.at(index).productId();
    state.cartProductIds.removeAll(id);
    state.cartLines.removeIf([id](const CartLine& line) { return line.productId() == id; });
}

Result<int> removeGoneProducts(SqlDb& db, ShopState& state)
{
    // Works in two passes: the ids of missing products are collected first and lines are removed
    // afterwards. A read that fails midway therefore leaves the cart as it was, and the list is
    // not changed while it is being walked.
    QList<qint64> gone;
    for (const CartLine& line : std::as_const(state.cartLines)) {
        const qint64 id = line.productId();
        if (gone.contains(id))
            continue;
        auto found = catalogue::productById(db, id);
        if (!found)
            return found.failure();
        if (!found.value())
            gone.append(id);
    }
    const qsizetype before = state.cartLines.size();
    for (qint64 id : std::as_const(gone)) {
        state.cartProductIds.removeAll(id);
        state.cartLines.removeIf([id](const CartLine& line) { return line.productId() == id; });
    }
    // Counts lines, not products: two lines of one missing product give 2.
    return int(before - state.cartLines.size());
}

Status clearCart(SqlDb& db, ShopState& state)
{
    state.cartProductIds.clear();
    state.cartLines.clear();
    state.idamil = 0;
    state.returnMode = false;
    // The next invoice number replaces the number of an invoice under edit,
    // so the edit ends with it.
    state.editMode = false;
    state.loadedLines.clear();
    state.editSnapshot = EditSnapshot();
    state.priceOverrides.clear();
    // The cart is already empty at this point, so a failure here reports a missing invoice number
    // and does not bring the lines back.
    auto next = getLastFactId(db, state);
    if (!next)
        return next.failure();
    return {};
}

Result<QuantityEdit> openQuantityEdit(SqlDb& db, ShopState& state, int index)
{
    if (Status valid = checkIndex(state, index); !valid)
        return valid.failure();
    const CartLine& line = state.cartLines.at(index);
    QuantityEdit edit;
    edit.index = index;
    // This is the quantity already saved for the product, handed to the stock test in saveQuantity
    // along with the new one.
    edit.oldQuantity = savedQuantity(state, line.productId());
    auto pack = readPackFigures(db, state, line);
    if (!pack)
        return pack.failure();
    edit.unitsPerPack = pack.value().unitsPerPack;
    edit.packUnits = pack.value().packUnits;
    edit.cartQuantity = getProductById(line.productId(), state.cartLines);
    edit.fieldText = money::editQuantityText(line.quantity);
    return edit;
}

Result<QuantityDecision> saveQuantity(SqlDb& db, ShopState& state, const QuantityEdit& edit, const QString& typed)
{
    if (Status valid = checkIndex(state, edit.index); !valid)
        return valid.failure();
    CartLine& line = state.cartLines[edit.index];
    // The decision starts as Invalid, so the early returns for unreadable text and for a quantity
    // not above 0 need no outcome of their own.
    QuantityDecision decision;
    const std::optional<double> number = pos::typedNumber(typed);
    if (!number)
        return decision;
    if (!money::storableQuantity(*number)) {
        decision.outcome = QuantityOutcome::TooLarge;
        return decision;
    }
    // The cut comes before the test against 0: 2.3456 becomes 2.345, while 0.0004 becomes 0 and is
    // refused as Invalid.
    decision.quantity = money::cutTowardZero(3, *number);
    // A quantity of 0 or below would sell nothing, or take goods back
    // without a return.
    if (decision.quantity <= 0)
        return decision;

    LineQuantityChange change;
    change.typed = decision.quantity;
    change.lineQuantity = line.quantity;
    change.cartQuantity = edit.cartQuantity;
    // Stock is read now, whereas the cart quantity and the pack figures date from the opening of
    // the dialog.
    change.stock = getProductQuantity(db, line.productId());
    // A product with no pack (price_superunit 0) keeps the default pack figures of the change,
    // whatever the edit holds.
    if (line.product.integer(QStringLiteral("price_superunit")) != 0) {
        change.unitsPerPack = edit.unitsPerPack;
        change.packUnits = edit.packUnits;
    }
    auto packs = packsToOpen(change);
    if (!packs)
        return packs.failure();
    // Packs are considered before the stock test, so a shortage that opening packs can cover
    // becomes a question and not a stock alert. The line keeps its old quantity until
    // openPacksForQuantity runs.
    if (packs.value() > 0) {
        decision.outcome = QuantityOutcome::AskPacks;
        decision.packs = packs.value();
        return decision;
    }
    // Being beyond the stock stops the save only where the stock test applies to this line's unit;
    // otherwise the quantity is set all the same.
    if (beyondStock(change, edit.oldQuantity) && stockTestApplies(state, line.unit())) {
        decision.outcome = QuantityOutcome::Short;
        return decision;
    }
    line.quantity = decision.quantity;
    decision.outcome = QuantityOutcome::Set;
    return decision;
}

Status openPacksForQuantity(SqlDb& db, ShopState& state, const QuantityEdit& edit, const QuantityDecision& decision)
{
    if (Status valid = checkIndex(state, edit.index); !valid)
        return valid;
    const CartLine& line = state.cartLines.at(edit.index);
    PackOpening opening;
    opening.productId = line.productId();
    opening.packId = line.product.integer(QStringLiteral("price_superunit"));
    opening.packs = decision.packs;
    // A pack is a product of its own, with price_superunit as its id, so packs may also stand in
    // the cart as lines; their number goes along with the request.
    opening.packsInCart = getProductById(opening.packId, state.cartLines);
    opening.rows = PackRows::Any;
    if (auto opened = openPacks(db, opening); !opened)
        return opened.failure();
    // Set only once the packs are open, so a refused opening leaves the line at its old quantity.
    state.cartLines[edit.index].quantity = decision.quantity;
    state.searchController.text.clear();
    return {};
}

bool pricePermitted()
{
    return account::allowed(pos::salison4, account::Guard::WithoutLock);
}

QString priceFieldText(const ShopState& state, int index)
{
    if (index < 0 || index >= state.cartLines.size())
        return {};
    const CartLine& line = state.cartLines.at(index);
    return money::cutTowardZeroText(state.decimalplaces, line.ppp - line.rimis);
}

Result<PriceOutcome> savePrice(SqlDb& db, ShopState& state, int index, const QString& typed, bool permitted)
{
    if (Status valid = checkIndex(state, index); !valid)
        return valid.failure();
    if (!state.allowPriceChange)
        return PriceOutcome::Unchanged;
    if (!permitted)
        return PriceOutcome::NotPermitted;
    const std::optional<double> number = pos::typedNumber(typed);
    if (!number)
        return PriceOutcome::Invalid;
    if (!money::storableAmount(state.decimalplaces, *number))
        return PriceOutcome::TooLarge;
    // The checks from here on use the cut figure: at 2 decimals -0.001 becomes 0 and passes the
    // test below, as a price of 0 does, while -0.01 is refused.
    const double p = money::cutTowardZero(state.decimalplaces, *number);
    if (p < 0)
        return PriceOutcome::Invalid;
    CartLine& line = state.cartLines[index];
    // The cost is compared with the price after the discount, the figure the user typed, not with
    // the higher price stored in the line.
    if (!state.allowBelowCost && p < line.product.real(QStringLiteral("price_cost")))
        return PriceOutcome::BelowCost;
    // The discount is added back because ppp holds the price before it: with a discount of 1,
    // typing 11.50 stores 12.50, and priceFieldText then shows 11.50 again.
    if (Status set = setLinePrice(db, state, line, p + line.rimis); !set)
        return set.failure();
    return PriceOutcome::Set;
}

Status clearClient(SqlDb& db, ShopState& state)
{
    state.clientPanelOpen = false;
    state.priceMode = 0;
    state.amilname.clear();
    state.idamil = 0;
    state.counterClientId = 0;
    for (CartLine& line : state.cartLines) {
        // The price comes from the product row kept in the line, not from a new read, and replaces
        // a price typed by hand too. A line whose row has no usable first price keeps the one it
        // has.
        const std::optional<double> first = priceValue(line.product.value(QStringLiteral("product_price")));
        if (!first)
            continue;
        // Stops at the first failure; by then the client is dropped and the earlier lines are
        // repriced.
        if (Status set = setLinePrice(db, state, line, *first); !set)
            return set;
    }
    return {};
}

} // namespace counter
