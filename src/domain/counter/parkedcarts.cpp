/*
 * Moves the counter's cart in and out of numbered slots in the preferences. Taking a cart first
 * runs saveallbaskets, then loads the wanted slot, checks its lines against the database and only
 * at the end replaces the state. basketTaken links the calls: taking or clearing sets it, and it
 * lets the next save overwrite the current slot without looking.
 */
#include "domain/counter/parkedcarts.h"

#include "base/helpers.h"
#include "base/money.h"
#include "data/sqldb.h"
#include "domain/catalogue/productrecord.h"
#include "domain/counter/shopstate.h"
#include "domain/counter/stocktest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace counter {
namespace {

QList<QVariantMap> storedForm(const QList<CartLine>& lines)
{
    QList<QVariantMap> maps;
    maps.reserve(lines.size());
    for (const CartLine& line : lines)
        maps.append(line.toMap());
    return maps;
}

// Lists each product once, in order of first appearance: lines of 7, 3, 7 give 7, 3. It reads
// cartLines, so those must be set first.
void fillProductIds(ShopState& state)
{
    state.cartProductIds.clear();
    for (const CartLine& line : state.cartLines) {
        if (!state.cartProductIds.contains(line.productId()))
            state.cartProductIds.append(line.productId());
    }
}

QString lineName(const CartLine& line)
{
    return catalogue::displayName(line.productName(), line.unit());
}

} // namespace

QString parkedCartKey(int slot, const QString& dataFilePath)
{
    // A relative and an absolute spelling of one path must give the same key.
    const QString path = QDir::cleanPath(QFileInfo(dataFilePath).absoluteFilePath());
    // The hash keeps the path's own slashes out of the key; changing how it is made would leave
    // carts already parked under keys nobody looks up.
    const QByteArray tag = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("parkedcarts-%1/%2").arg(QString::fromLatin1(tag)).arg(slot);
}

QString parkedCartKey(int slot)
{
    return parkedCartKey(slot, SqlDb::boundPath());
}

Result<std::optional<int>> saveallbaskets(const ShopState& state)
{
    const auto store = [&state](int slot) -> Result<std::optional<int>> {
        if (Status stored = pos::saveList(storedForm(state.cartLines), parkedCartKey(slot)); !stored)
            return stored.failure();
        return std::optional<int>(slot);
    };
    if (state.basketTaken)
        return store(state.basketSlot);
    // An unreadable slot stops the save, since it may hold a cart.
    auto own = pos::loadList(parkedCartKey(state.basketSlot));
    if (!own)
        return own.failure();
    if (own.value().isEmpty())
        return store(state.basketSlot);
    // Someone else's cart is parked in the slot: it stays as it was.
    if (state.cartLines.isEmpty())
        return std::optional<int>();
    for (int slot = 1; slot <= parkedCartSlots; ++slot) {
        if (slot == state.basketSlot)
            continue;
        auto parked = pos::loadList(parkedCartKey(slot));
        // A slot that cannot be read is not free: what it holds is kept.
        if (parked && parked.value().isEmpty())
            return store(slot);
    }
    return Failure::ofKey(QStringLiteral("parkedCartsFull"), QStringLiteral("no free parked-cart slot"));
}

Result<TakenCart> takeParkedCart(SqlDb& db, ShopState& state, int slot)
{
    // Checked before anything is stored.
    if (slot < 1 || slot > parkedCartSlots)
        return Failure::technical(QStringLiteral("no parked cart %1").arg(slot));
    // Storing comes before loading because both may concern one slot: taking the slot in use again
    // writes the cart, then reads it back and checks it anew.
    auto stored = saveallbaskets(state);
    if (!stored)
        return stored.failure();
    auto parked = pos::loadList(parkedCartKey(slot));
    if (!parked)
        return parked.failure();

    TakenCart taken;
    QList<CartLine> lines;
    // What the lines kept so far take of each product's stock: two lines of
    // one product (every add on a line of its own) share one stock.
    QHash<qint64, double> usedStock;
    // Lines gather in a local list, so a failed product read midway leaves the cart on screen
    // alone.
    for (const QVariantMap& map : parked.value()) {
        CartLine line = CartLine::fromMap(map);
        auto current = catalogue::productById(db, line.productId());
        if (!current)
            return current.failure();
        // A product that is gone, or whose id now names another product.
        if (!current.value()
            || current.value()->integer(QStringLiteral("product_brc")) != line.productBarcode()) {
            taken.dropped.append(lineName(line));
            continue;
        }
        line.product = *current.value();
        if (stockTestApplies(state, line.unit())) {
            // With 5 in stock and three lines of 3, the first keeps 3, the second comes down to 2
            // and the third is dropped. The cut stops binary noise from passing as stock left.
            const double left = money::cutTowardZero(
                3, line.product.real(QStringLiteral("product_quantity")) - usedStock.value(line.productId()));
            if (left <= 0) {
                taken.dropped.append(lineName(line));
                continue;
            }
            if (line.quantity > left) {
                line.quantity = left;
                taken.reduced.append(lineName(line));
            }
            usedStock[line.productId()] += line.quantity;
        }
        lines.append(line);
    }

    // When the cart went into the wanted slot, found empty, it has just been loaded back and is
    // not elsewhere. The test needs the old basketSlot, so it precedes the assignment below.
    if (stored.value() && *stored.value() != state.basketSlot && *stored.value() != slot)
        taken.parkedElsewhere = stored.value();
    state.cartLines = lines;
    fillProductIds(state);
    state.basketSlot = slot;
    state.basketTaken = true;
    return taken;
}

// basketSlot and basketTaken stay, so with the slot taken the next save stores the empty cart over
// it.
void clearCurrentList(ShopState& state)
{
    state.cartLines.clear();
    state.cartProductIds.clear();
}

Status clearSalesBaskets(ShopState& state)
{
    state.basketSlot = 1;
    state.basketTaken = true;
    clearCurrentList(state);
    Status result;
    // A failing slot does not stop the others, and the first failure is the one returned. The
    // numbers are written out, so they must be kept in step with parkedCartSlots.
    for (int slot : {1, 3, 2, 4}) {
        if (Status stored = pos::saveList({}, parkedCartKey(slot)); !stored && result)
            result = stored;
    }
    return result;
}

} // namespace counter
