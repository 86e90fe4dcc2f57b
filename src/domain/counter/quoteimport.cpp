/*
 * Copies the lines of a stored quote into the cart in two passes. The first reads the quote and
 * looks up every product without touching the cart, so a missing product or a failed read ends the
 * import with nothing to undo. The second adds the lines one by one through addQuoteLine, and a
 * failure there puts back the cart lines and ids saved before it.
 */
#include "domain/counter/quoteimport.h"

#include "data/sqldb.h"
#include "domain/catalogue/productrecord.h"
#include "domain/counter/cart.h"
#include "domain/counter/pricing.h"
#include "domain/counter/shopstate.h"

#include <algorithm>

namespace counter {
namespace {

const QString kProductId = QStringLiteral("product_id");

// The line a quote line goes to: the new top line, or the first line of the
// product; none before a product is in the cart.
CartLine* lineOf(ShopState& state, qint64 productId)
{
    if (state.duplicateLines)
        return state.cartLines.isEmpty() ? nullptr : &state.cartLines.first();
    const auto found = std::find_if(state.cartLines.begin(), state.cartLines.end(),
                                    [productId](const CartLine& line) { return line.productId() == productId; });
    return found == state.cartLines.end() ? nullptr : &*found;
}

Status addQuoteLine(SqlDb& db, ShopState& state, const Row& quoteLine, const Row& product)
{
    const qint64 id = product.integer(kProductId);
    // What the line held before this add: the quote's quantity adds to it.
    const CartLine* held = state.duplicateLines ? nullptr : lineOf(state, id);
    // Copied as a number because the add below may move the list's elements, which would leave
    // `held` dangling.
    const double before = held ? held->quantity : 0.0;

    auto added = addProductRow(db, state, product);
    if (!added)
        return added.failure();
    // A product without a price under the client's mode still takes the
    // quote's price.
    if (!added.value()) {
        CartLine line;
        line.product = product;
        putLine(state.cartLines, line, state.duplicateLines);
    }

    // A line exists by now, from addProductRow or from putLine, so the result is not null. It is
    // looked up again because the add may have changed the list.
    CartLine& line = *lineOf(state, id);
    if (Status priced = setLinePrice(db, state, line, quoteLine.real(QStringLiteral("product_cost")));
        !priced)
        return priced;
    // Set from the count before the add, so the add's own quantity does not count. A line holding
    // 2 that takes a quote line of 3 ends at 5.
    line.quantity = before + quoteLine.real(QStringLiteral("product_quantity"));
    // With duplicateLines the id is added once per line, so it may repeat; otherwise it is added
    // only when absent.
    if (state.duplicateLines || !state.cartProductIds.contains(id))
        state.cartProductIds.append(id);
    return {};
}

} // namespace

Result<QuoteImport> importQuote(SqlDb& db, ShopState& state, qint64 quoteId)
{
    auto quoted = db.readData(QStringLiteral("SELECT product_id, product_name, product_cost, product_quantity "
                                             "FROM bonlist WHERE bon_id = ? ORDER BY rowid"),
                              {quoteId});
    if (!quoted)
        return quoted.failure();

    QuoteImport out;
    QList<Row> products;
    for (const Row& q : quoted.value()) {
        auto product = catalogue::productById(db, q.integer(kProductId));
        if (!product)
            return product.failure();
        if (!product.value())
            out.goneProducts.append(q.text(QStringLiteral("product_name")));
        else
            products.append(*product.value());
    }
    if (!out.goneProducts.isEmpty())
        return out;

    // QList shares its data until one copy changes, so these snapshots cost little.
    const QList<CartLine> linesBefore = state.cartLines;
    const QList<qint64> idsBefore = state.cartProductIds;
    for (qsizetype i = 0; i < products.size(); ++i) {
        if (Status added = addQuoteLine(db, state, quoted.value().at(i), products.at(i)); !added) {
            state.cartLines = linesBefore;
            state.cartProductIds = idsBefore;
            return added.failure();
        }
        ++out.lines;
    }
    return out;
}

} // namespace counter
