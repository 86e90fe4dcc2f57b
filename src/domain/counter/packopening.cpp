/*
 * Turns packs in stock into loose pieces, and reads the figures of the pack behind a cart line.
 * openPacks does its reads, its test and both stock moves in one transaction, with every refusal
 * placed before the first move. readPackFigures writes nothing to the database but leaves the
 * pack's stock in the shared ShopState.
 */
#include "domain/counter/packopening.h"

#include "base/money.h"
#include "data/sqldb.h"
#include "domain/catalogue/productrecord.h"
#include "domain/counter/shopstate.h"
#include "domain/counter/stocktest.h"
#include "domain/posting/stockdoor.h"
#include "domain/sales/cartline.h"

namespace counter {

Result<OpenedPacks> openPacks(SqlDb& db, const PackOpening& opening)
{
    // A negative count would run the moves backwards: -1 would take pieces from the product and
    // add a pack.
    if (opening.packs <= 0)
        return Failure::technical(QStringLiteral("no pack to open"));

    auto opened = db.transaction([&](Tx& tx) -> Result<OpenedPacks> {
        // The sellable condition is glued on after AND, so it has to stay a bare condition.
        const QString packSql =
            opening.rows == PackRows::ActiveOnly
                ? QStringLiteral("SELECT product_quantity, price_unitval FROM products2 WHERE product_id = ? AND ")
                      + catalogue::where::sellable
                : QStringLiteral("SELECT product_quantity, price_unitval FROM products2 WHERE product_id = ?");
        const Rows pack = tx.db().readData(packSql, {opening.packId}).value();
        const Rows product =
            tx.db()
                .readData(QStringLiteral("SELECT product_quantity FROM products2 WHERE product_id = ?"),
                          {opening.productId})
                .value();
        // Under ActiveOnly a pack that exists but is not sellable ends here too.
        if (pack.isEmpty() || product.isEmpty())
            return Failure::ofKey(QStringLiteral("productNotFound"),
                                  QStringLiteral("pack %1 of product %2").arg(opening.packId).arg(opening.productId));

        const double packStock = pack.first().real(QStringLiteral("product_quantity"));
        // With 2 packs in the cart and 3 to open, the test below gets 2 + 2 = 4: the packs already
        // spoken for when the third is opened.
        const double pieces = pack.first().real(QStringLiteral("price_unitval"));
        // Every pack opened must be one beyond those the cart holds.
        if (!packCanOpen(packStock, opening.packsInCart + double(opening.packs - 1), pieces))
            return Failure::ofKey(QStringLiteral("LessQunt"), QStringLiteral("pack %1 is short").arg(opening.packId));

        // Both stocks change by relative updates; an unset one counts as 0.
        const auto unset = posting::UnsetStock::CountsAsZero;
        // Two packs of 12 add 24 pieces here and take 2 packs below.
        posting::moveStock(tx.db(), opening.productId, pieces * double(opening.packs), unset).value();
        posting::moveStock(tx.db(), opening.packId, -double(opening.packs), unset).value();
        // The new stocks are read back, not computed, because the stored sums are cut.
        const QString read = QStringLiteral("SELECT product_quantity FROM products2 WHERE product_id = ?");
        OpenedPacks out;
        const auto stockOf = [&](qint64 id) {
            return tx.db().readData(read, {id}).value().value(0).real(QStringLiteral("product_quantity"));
        };
        out.productStock = stockOf(opening.productId);
        out.packStock = stockOf(opening.packId);
        return out;
    });
    return opened;
}

Result<PackFigures> readPackFigures(SqlDb& db, ShopState& state, const CartLine& line)
{
    PackFigures out;
    const qint64 packId = line.product.integer(QStringLiteral("price_superunit"));
    if (packId == 0)
        return out;
    auto pack = catalogue::productById(db, packId);
    if (!pack)
        return pack.failure();
    // A pack that is gone is no failure: the figures stay 0 and stockQuantity keeps what it held,
    // as it does for a product without a pack.
    if (pack.value()) {
        const Row& packRow = *pack.value();
        state.stockQuantity = packRow.value(QStringLiteral("product_quantity"));
        out.unitsPerPack = packRow.real(QStringLiteral("price_unitval"));
        out.packUnits = packRow.real(QStringLiteral("product_quantity")) * out.unitsPerPack;
    }
    return out;
}

} // namespace counter
