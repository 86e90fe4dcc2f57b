#include "domain/counter/scan.h"

#include "data/sqldb.h"
#include "domain/catalogue/productrecord.h"
#include "domain/counter/cart.h"
#include "domain/counter/packopening.h"
#include "domain/counter/productpages.h"
#include "domain/counter/shopstate.h"
#include "domain/counter/stocktest.h"

namespace counter {
namespace {

// A product among the active, visible ones; with the filter, only one in
// stock or a service.
Result<std::optional<Row>> offeredProduct(SqlDb& db, qint64 productId, StockFilter filter)
{
    QString sql = QStringLiteral("SELECT * FROM products2 WHERE product_id = ? AND ") + catalogue::where::sellable;
    if (filter == StockFilter::InStockOrService)
        sql += QStringLiteral(" AND ") + catalogue::where::inStockOrService;
    auto rows = db.readData(sql, {productId});
    if (!rows)
        return rows.failure();
    if (rows.value().isEmpty())
        return std::optional<Row>();
    return std::optional<Row>(rows.value().first());
}

} // namespace

Result<ScanOutcome> addPiece(SqlDb& db, ShopState& state, const Row& product)
{
    auto added = addProductRow(db, state, product);
    if (!added)
        return added.failure();
    if (!added.value())
        return ScanOutcome::Ignored;
    if (auto id = PrdID2(db, state, product.integer(QStringLiteral("product_brc"))); !id)
        return id.failure();
    return ScanOutcome::Added;
}

Result<ScanResult> handleBarcodeScan(SqlDb& db, ShopState& state, const QString& code)
{
    const qint64 barcode = catalogue::readBarcode(code, catalogue::ZeroCode::Unreadable).value_or(0);
    auto productId = catalogue::productIdByBarcode(db, barcode, catalogue::BarcodeSource::BarcodeRows);
    if (!productId)
        return productId.failure();
    if (!productId.value())
        return ScanResult{};
    auto found = offeredProduct(db, *productId.value(),
                                state.inStockOnly ? StockFilter::InStockOrService : StockFilter::Any);
    if (!found)
        return found.failure();
    if (!found.value())
        return ScanResult{};

    ScanResult result;
    result.product = *found.value();
    const Row& product = result.product;
    const qint64 id = product.integer(QStringLiteral("product_id"));

    if (stockTestApplies(state, product.text(QStringLiteral("price_unit")))) {
        const double stock = product.real(QStringLiteral("product_quantity"));
        if (!piecesAvailable(stock, savedQuantity(state, id), getProductById(id, state.cartLines))) {
            const qint64 packId = product.integer(QStringLiteral("price_superunit"));
            if (packId == 0) {
                result.outcome = ScanOutcome::Short;
                return result;
            }
            auto pack = offeredProduct(db, packId, StockFilter::Any);
            if (!pack)
                return pack.failure();
            // A pack product that is frozen or hidden ends the scan quietly.
            if (!pack.value())
                return ScanResult{};
            const Row& packRow = *pack.value();
            state.stockQuantity = packRow.value(QStringLiteral("product_quantity"));
            result.packId = packId;
            result.packsInCart = getProductById(packId, state.cartLines);
            if (!packCanOpen(packRow.real(QStringLiteral("product_quantity")), result.packsInCart,
                             packRow.real(QStringLiteral("price_unitval")))) {
                result.outcome = ScanOutcome::Short;
                return result;
            }
            result.packUnit = packRow.text(QStringLiteral("price_unit"));
            result.outcome = ScanOutcome::AskPack;
            return result;
        }
    }

    auto added = addPiece(db, state, product);
    if (!added)
        return added.failure();
    result.outcome = added.value();
    return result;
}

Status openPackAndAdd(SqlDb& db, ShopState& state, const ScanResult& asked, PackRows rows)
{
    PackOpening opening;
    opening.productId = asked.product.integer(QStringLiteral("product_id"));
    opening.packId = asked.packId;
    opening.packsInCart = asked.packsInCart;
    opening.rows = rows;
    if (auto opened = openPacks(db, opening); !opened)
        return opened.failure();

    // The line carries the product as it stands now, with the pieces opened.
    auto product = catalogue::productById(db, opening.productId);
    if (!product)
        return product.failure();
    if (!product.value())
        return Failure::ofKey(QStringLiteral("productNotFound"), QStringLiteral("product %1").arg(opening.productId));
    auto added = addPiece(db, state, *product.value());
    if (!added)
        return added.failure();
    return {};
}

} // namespace counter
