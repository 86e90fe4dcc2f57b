/*
 * Chooses the unit price of a product and keeps each cart line's price and tax together. The
 * client's price mode decides first and the screen's level counts only in mode 0; the chosen
 * column or last-price entry then goes through `priceValue`. A missing price travels as an empty
 * optional and a failed read as a failure, so callers test the two apart. Both ways of repricing
 * the cart share one loop, which writes a line only through `setLinePrice`.
 */
#include "domain/counter/pricing.h"

#include "base/money.h"
#include "data/sqldb.h"
#include "domain/counter/carttotals.h"
#include "domain/counter/counterstartup.h"
#include "domain/counter/shopstate.h"

#include <cmath>

namespace counter {
namespace {

const QString kProductPrice = QStringLiteral("product_price");

// Sets every line to the price `pick` gives it; a line without one keeps
// its price.
template <typename Pick>
Status repriceLines(SqlDb& db, ShopState& state, Pick pick)
{
    // A failure stops the loop where it stands: the lines before it already carry the new price
    // and tax, the rest keep the old ones.
    for (CartLine& line : state.cartLines) {
        auto price = pick(line);
        if (!price)
            return price.failure();
        if (!price.value())
            continue;
        if (Status set = setLinePrice(db, state, line, *price.value()); !set)
            return set;
    }
    return {};
}

} // namespace

QString levelColumn(int level)
{
    switch (level) {
    case 2: return QStringLiteral("product_price2");
    case 3: return QStringLiteral("product_price3");
    default: return kProductPrice;
    }
}

std::optional<double> priceValue(const QVariant& stored)
{
    // Tested before converting, so that an absent price never depends on how QVariant turns a null
    // into a number.
    if (stored.isNull())
        return std::nullopt;
    bool ok = false;
    const double value = stored.typeId() == QMetaType::QString ? stored.toString().trimmed().toDouble(&ok)
                                                                : stored.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> unitPrice(const Row& product, int priceMode, int priceLevel, const LastPrice& last)
{
    switch (priceMode) {
    case 0:
        return priceValue(product.value(levelColumn(priceLevel)));
    case 1:
    case 2:
    case 3:
        return priceValue(product.value(levelColumn(priceMode)));
    case 4:
        if (!last.found)
            return priceValue(product.value(kProductPrice));
        return priceValue(last.prix);
    // This 0 is a real price, not an absent one: `repriceLines` would write it to the line.
    // `priceLinesByClientMode` therefore turns such modes away first.
    default:
        return 0.0;
    }
}

double taxPerPiece(int places, double price, double ratePercent)
{
    // The inner cut can change the result: 10.529 at 19 % with 2 places is cut to 10.52, giving
    // 1.9988 and then 1.99, whereas the uncut price would give 2.00.
    return money::cutTowardZero(places, money::cutTowardZero(places, price) * (ratePercent / 100));
}

Result<double> getTaxValueById(SqlDb& db, ShopState& state, qint64 taxId)
{
    if (taxId == 0)
        return 0.0;
    // Repricing runs with lines in the cart, so it reuses the rates already read.
    if (!state.taxRowsRead || state.cartLines.isEmpty()) {
        if (Status read = getTax(db, state); !read)
            return read.failure();
    }
    return taxRate(state, taxId);
}

Result<LastPrice> lastPrice(SqlDb& db, qint64 clientId, qint64 productId)
{
    auto rows =
        db.readData(QStringLiteral("SELECT prix FROM latamilprix WHERE amil_id = ? AND prd_id = ?"), {clientId, productId});
    if (!rows)
        return rows.failure();
    // Kept apart from a row whose `prix` is null: without a row `unitPrice` falls back to
    // `product_price`, with a null `prix` it gives no price.
    if (rows.value().isEmpty())
        return LastPrice{};
    return LastPrice{true, rows.value().first().value(QStringLiteral("prix"))};
}

Result<std::optional<double>> priceFor(SqlDb& db, const ShopState& state, const Row& product)
{
    LastPrice last;
    if (state.priceMode == 4) {
        auto found = lastPrice(db, state.idamil, product.integer(QStringLiteral("product_id")));
        if (!found)
            return found.failure();
        last = found.value();
    }
    return unitPrice(product, state.priceMode, state.priceLevel, last);
}

Result<std::optional<double>> Prdpr(SqlDb& db, const ShopState& state, qint64 mainBarcode)
{
    const QString sql = state.priceMode == 4
                            ? QStringLiteral("SELECT * FROM products2 WHERE product_brc = ? OR product_name = ? "
                                             "ORDER BY product_id LIMIT 1")
                            : QStringLiteral("SELECT * FROM products2 WHERE product_brc = ? ORDER BY product_id LIMIT 1");
    // Must follow the same condition as the SQL above, which has two placeholders in mode 4 and
    // one otherwise.
    const QVariantList args = state.priceMode == 4 ? QVariantList{mainBarcode, QString::number(mainBarcode)}
                                                   : QVariantList{mainBarcode};
    auto rows = db.readData(sql, args);
    if (!rows)
        return rows.failure();
    if (rows.value().isEmpty())
        return std::optional<double>();
    auto price = priceFor(db, state, rows.value().first());
    if (!price)
        return price.failure();
    if (!price.value())
        return std::optional<double>();
    return std::optional<double>(money::cutTowardZero(state.decimalplaces, *price.value()));
}

Status setLinePrice(SqlDb& db, ShopState& state, CartLine& line, double ppp)
{
    // Read before the line is touched, so that a failure leaves the old price with its old tax.
    auto rate = getTaxValueById(db, state, line.taxId());
    if (!rate)
        return rate.failure();
    line.ppp = ppp;
    line.Tax = taxPerPiece(state.decimalplaces, ppp, rate.value());
    return {};
}

Status handlePriceSelection(SqlDb& db, ShopState& state, int level)
{
    if (state.priceMode != 0)
        return {};
    // Choosing level 2 while it is already 2 gives 0, which `levelColumn` maps to `product_price`.
    // The column must be taken after this step.
    state.priceLevel = level == state.priceLevel ? 0 : level;
    const QString column = levelColumn(state.priceLevel);
    return repriceLines(db, state, [&](const CartLine& line) -> Result<std::optional<double>> {
        return priceValue(line.product.value(column));
    });
}

Status priceLinesByClientMode(SqlDb& db, ShopState& state)
{
    // A mode outside 1 to 4 (0, or a value no client form writes) leaves
    // every line as it is.
    if (state.priceMode < 1 || state.priceMode > 4)
        return {};
    // In mode 4 each line costs a query for `idamil`, so the client and its mode must be in the
    // state before this call.
    return repriceLines(db, state, [&](const CartLine& line) { return priceFor(db, state, line.product); });
}

} // namespace counter
