/*
 * Turns product rows into cart lines and places them in the cart. readDataaa fetches the row by
 * id, addProductRow finds its price, and addPricedRow builds the line and hands it to putLine; a
 * missing price ends that chain with false. Product ids are kept in a list apart from the lines,
 * filled by noteCartProduct, which PrdID2 calls and the adding functions here do not.
 */
#include "domain/counter/cart.h"

#include "data/sqldb.h"
#include "domain/catalogue/productrecord.h"
#include "domain/counter/pricing.h"
#include "domain/counter/shopstate.h"

namespace counter {

double getProductById(qint64 productId, const QList<CartLine>& lines)
{
    double sum = 0;
    for (const CartLine& line : lines) {
        if (line.productId() == productId)
            sum += line.quantity;
    }
    return sum;
}

void putLine(QList<CartLine>& lines, const CartLine& line, bool duplicateLines)
{
    if (duplicateLines) {
        lines.prepend(line);
        return;
    }
    const qint64 id = line.productId();
    for (CartLine& existing : lines) {
        if (existing.productId() == id) {
            // Adds exactly one, whatever line.quantity holds, and drops the new line with its
            // price: a product at quantity 3 and price 10 becomes 4 at 10, even if the new line
            // was priced at 12.
            existing.quantity += 1;
            return;
        }
    }
    lines.append(line);
}

void noteCartProduct(ShopState& state, qint64 productId)
{
    if (state.duplicateLines || !state.cartProductIds.contains(productId))
        state.cartProductIds.append(productId);
}

Result<qint64> PrdID2(SqlDb& db, ShopState& state, qint64 mainBarcode)
{
    std::optional<qint64> id;
    Status read = db.streamData(
        QStringLiteral("SELECT product_id FROM products2 WHERE product_brc = ? ORDER BY product_id LIMIT 1"), {mainBarcode},
        [&](const sqliteraw::Cells& c) {
            id = c.integer(0);
            return false;
        });
    if (!read)
        return read.failure();
    // This return comes before noteCartProduct, so an unknown barcode leaves no id behind.
    if (!id)
        return db.notFoundIn({QStringLiteral("products2")},
                             Failure::ofKey(QStringLiteral("productNotFound"), QStringLiteral("barcode %1").arg(mainBarcode)));
    noteCartProduct(state, *id);
    return *id;
}

Result<bool> addPricedRow(SqlDb& db, ShopState& state, const Row& product, std::optional<double> price)
{
    if (!price)
        return false;
    CartLine line;
    line.product = product;
    // Pricing precedes putLine, so a failure here keeps the unpriced line out of the cart.
    if (Status priced = setLinePrice(db, state, line, *price); !priced)
        return priced.failure();
    putLine(state.cartLines, line, state.duplicateLines);
    return true;
}

Result<bool> addProductRow(SqlDb& db, ShopState& state, const Row& product)
{
    auto price = priceFor(db, state, product);
    if (!price)
        return price.failure();
    return addPricedRow(db, state, product, price.value());
}

Result<bool> readDataaa(SqlDb& db, ShopState& state, qint64 productId)
{
    auto product = catalogue::productById(db, productId);
    if (!product)
        return product.failure();
    if (!product.value())
        return db.notFoundIn({QStringLiteral("products2")},
                             Failure::ofKey(QStringLiteral("productNotFound"), QStringLiteral("product %1").arg(productId)));
    return addProductRow(db, state, *product.value());
}

} // namespace counter
