/*
 * Keeps the purchase screen's basket: adding and deleting lines, the footer's figures, and the
 * resets that fetch the next invoice number. All of it works on the NewBuyScreenState passed in,
 * whose newLinePerAdd decides whether lines or products are the unit of adding and deleting. The
 * total is stored only when calctotal runs, so it has to be called again after the basket changes.
 */
#include "domain/purchases/basket.h"

#include "base/money.h"
#include "data/sqldb.h"
#include "domain/catalogue/productrecord.h"
#include "domain/purchases/state.h"

#include <QSet>

namespace purchases {

counter::PanelKeys purchasePanelKeys()
{
    return {QStringLiteral("bey_offset_dx"), QStringLiteral("bey_offset_dy"), QStringLiteral("bey_container_width"),
            QStringLiteral("bey_container_height"), QStringLiteral("bey_cross_axis_count")};
}

void putLine(NewBuyScreenState& state, const BasketLine& line)
{
    if (state.newLinePerAdd) {
        state.basket.prepend(line);
        return;
    }
    const qint64 id = line.productId();
    for (BasketLine& existing : state.basket) {
        if (existing.productId() == id) {
            // Adds exactly one piece, whatever quantity the new line carries; its other values are
            // dropped and the existing line keeps its own.
            existing.setQuantity(existing.quantity() + 1.0);
            return;
        }
    }
    state.basket.append(line);
}

Result<bool> readData(SqlDb& db, NewBuyScreenState& state, qint64 productId)
{
    auto product = catalogue::productById(db, productId);
    if (!product)
        return product.failure();
    // A successful read that found no product is reported as false, apart from a failed read.
    if (!product.value())
        return false;
    putLine(state, BasketLine::fromProduct(*product.value()));
    return true;
}

double calctotal(NewBuyScreenState& state, int places)
{
    double sum = 0;
    // Each line is cut before it is added, so the total matches the lines at the same decimals:
    // three lines of 0.335 at 2 places give 0.99, while cutting their sum would give 1.00.
    for (const BasketLine& line : state.basket)
        sum += money::cutTowardZero(places, line.cost() * line.quantity());
    state.total = sum;
    return sum;
}

int productCount(const QList<BasketLine>& basket)
{
    // A set, since one product can hold several lines when newLinePerAdd is on.
    QSet<qint64> ids;
    for (const BasketLine& line : basket)
        ids.insert(line.productId());
    return int(ids.size());
}

double pieceCount(const QList<BasketLine>& basket)
{
    double sum = 0;
    for (const BasketLine& line : basket)
        sum += line.quantity();
    return money::quantitySum(sum);
}

void deleteLineAt(NewBuyScreenState& state, int index)
{
    // An index outside the basket changes nothing.
    if (index < 0 || index >= state.basket.size())
        return;
    if (state.newLinePerAdd) {
        state.basket.removeAt(index);
        // The id list is kept by the caller and may be shorter than the basket, so its position is
        // checked separately.
        if (index < state.basketProductIds.size())
            state.basketProductIds.removeAt(index);
        return;
    }
    // The id is passed by value, so it outlives the line it was read from when that line is
    // removed.
    deleteProduct(state, state.basket.at(index).productId());
}

void deleteProduct(NewBuyScreenState& state, qint64 productId)
{
    state.basketProductIds.removeAll(productId);
    state.basket.removeIf([productId](const BasketLine& line) { return line.productId() == productId; });
}

double typedQuantity(const QString& text)
{
    return money::cutTowardZero(money::quantityPlaces, money::safeDouble(text, 0.0));
}

Result<qint64> getLastFactId(SqlDb& db, NewBuyScreenState& state)
{
    auto rows = db.readData(QStringLiteral("SELECT MAX(factb_id) AS last FROM factb"));
    if (!rows)
        return rows.failure();
    // MAX over an empty table still gives one row, holding NULL. The number is only read, not
    // reserved.
    const qint64 last = rows.value().isEmpty() ? 0 : rows.value().first().integer(QStringLiteral("last"));
    state.invoiceNumber = last + 1;
    return state.invoiceNumber;
}

Status clearList(SqlDb& db, NewBuyScreenState& state)
{
    // The basket is emptied before the number is read, so a failed read still leaves it cleared.
    // The stored total is not touched here.
    state.basket.clear();
    state.basketProductIds.clear();
    state.editMode = false;
    if (auto number = getLastFactId(db, state); !number)
        return number.failure();
    return {};
}

Status awa(SqlDb& db, NewBuyScreenState& state, int places)
{
    state.supplierName.clear();
    state.idmom = 0;
    state.basket.clear();
    state.basketProductIds.clear();
    state.returnMode = false;
    state.editMode = false;
    state.total = 0;
    state.rest = 0;
    // The zero is formatted at the shop's decimals so that the field looks like other amounts of
    // money.
    state.paidController.text = money::cutTowardZeroText(places, 0.0);
    state.supplierController.text.clear();
    // Read last, so the screen is already reset if the number cannot be read, and invoiceNumber
    // then keeps its old value.
    if (auto number = getLastFactId(db, state); !number)
        return number.failure();
    return {};
}

} // namespace purchases
