#include "domain/counter/scan.h"

#include "data/sqldb.h"
#include "domain/catalogue/productrecord.h"
#include "domain/counter/cart.h"
#include "domain/counter/packopening.h"
#include "domain/counter/pricing.h"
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

// What the one statement of a scan reads: the product (with stock, or a
// service, under the filter) of the code's first barcode row, the id of
// the first product carrying its main barcode, and in the last-price mode
// the client's last price of it.
struct Scanned {
    Row product;
    std::optional<qint64> mainId;
    LastPrice last;
};

// The statement of a scan in one of its four forms (with the client's last
// price, with the in-stock filter), its text made once, and the product's
// column names, made at its first row and again only when the product
// table's columns change.
struct ScanStatement {
    QString sql;
    QSharedPointer<const QStringList> productNames;
    QByteArray lastName{}; // of productNames, UTF-8
};

ScanStatement makeScanStatement(bool lastPrices, bool inStockOnly)
{
    QString sql = QStringLiteral(
        "SELECT p.*, (SELECT q.product_id FROM products2 q WHERE q.product_brc = p.product_brc "
        "ORDER BY q.product_id LIMIT 1)");
    if (lastPrices)
        sql += QStringLiteral(", l.prd_id IS NOT NULL, l.prix");
    sql += QStringLiteral(" FROM products2 p ");
    if (lastPrices)
        sql += QStringLiteral("LEFT JOIN latamilprix l ON l.amil_id = ?2 AND l.prd_id = p.product_id ");
    // The code's first barcode row alone decides the product: looked up as
    // a value, not a table of one row made for each scan.
    sql += QStringLiteral("WHERE p.product_id = (SELECT product_id FROM Barcode WHERE barcode = ?1 ORDER BY rowid LIMIT 1) AND ")
           + catalogue::where::sellable;
    if (inStockOnly)
        sql += QStringLiteral(" AND ") + catalogue::where::inStockOrService;
    return ScanStatement{sql, {}};
}

ScanStatement& scanStatement(bool lastPrices, bool inStockOnly)
{
    static ScanStatement forms[2][2] = {{makeScanStatement(false, false), makeScanStatement(false, true)},
                                        {makeScanStatement(true, false), makeScanStatement(true, true)}};
    return forms[lastPrices ? 1 : 0][inStockOnly ? 1 : 0];
}

Result<std::optional<Scanned>> scannedProduct(SqlDb& db, const ShopState& state, qint64 code)
{
    const bool lastPrices = state.priceMode == 4;
    ScanStatement& statement = scanStatement(lastPrices, state.inStockOnly);
    const QVariantList args = lastPrices ? QVariantList{code, state.idamil} : QVariantList{code};

    std::optional<Scanned> out;
    Status read = db.streamData(statement.sql, args, [&](const sqliteraw::Cells& c) {
        const int columns = c.count() - (lastPrices ? 3 : 1);
        QSharedPointer<const QStringList>& productNames = statement.productNames;
        if (!productNames || productNames->size() != columns || statement.lastName != c.nameUtf8(columns - 1)) {
            QStringList names;
            names.reserve(columns);
            for (int i = 0; i < columns; ++i)
                names << c.name(i);
            productNames = QSharedPointer<const QStringList>::create(std::move(names));
            statement.lastName = c.nameUtf8(columns - 1);
        }
        QVariantList values;
        values.reserve(columns);
        for (int i = 0; i < columns; ++i)
            values << c.value(i);
        Scanned s;
        s.product = Row(productNames, std::move(values));
        if (!c.isNull(columns))
            s.mainId = c.integer(columns);
        if (lastPrices && c.integer(columns + 1) != 0)
            s.last = LastPrice{true, c.value(columns + 2)};
        out = std::move(s);
        return false;
    });
    if (!read)
        return read.failure();
    return out;
}

// Adds one piece of the scanned product without reading it again: its price
// by the mode and level (the last price read with it), the tax of one piece
// from the cart's rates.
Result<ScanOutcome> addScanned(SqlDb& db, ShopState& state, const Scanned& scanned)
{
    const std::optional<double> price = unitPrice(scanned.product, state.priceMode, state.priceLevel, scanned.last);
    auto added = addPricedRow(db, state, scanned.product, price);
    if (!added)
        return added.failure();
    if (!added.value())
        return ScanOutcome::Ignored;
    if (!scanned.mainId)
        return Failure::ofKey(QStringLiteral("productNotFound"),
                              QStringLiteral("barcode %1").arg(scanned.product.integer(QStringLiteral("product_brc"))));
    noteCartProduct(state, *scanned.mainId);
    return ScanOutcome::Added;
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

namespace {

Result<ScanResult> scanCode(SqlDb& db, ShopState& state, const QString& code)
{
    const qint64 barcode = catalogue::readBarcode(code, catalogue::ZeroCode::Unreadable).value_or(0);
    auto found = scannedProduct(db, state, barcode);
    if (!found)
        return found.failure();
    if (!found.value())
        return ScanResult{};
    const Scanned& scanned = *found.value();

    ScanResult result;
    result.found = true;
    result.product = scanned.product;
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
                return ScanResult{.found = true};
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

    auto added = addScanned(db, state, scanned);
    if (!added)
        return added.failure();
    result.outcome = added.value();
    return result;
}

} // namespace

Result<ScanResult> handleBarcodeScan(SqlDb& db, ShopState& state, const QString& code)
{
    // The scan's reads under one shared lock: each read on its own would
    // take the file's lock and check the file for changes again.
    return db.readSnapshot([&] { return scanCode(db, state, code); });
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
