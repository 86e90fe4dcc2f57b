/*
 * Works out the figures and texts the counter shows for its cart. Amounts take one path: taxRate
 * feeds lineAmounts, which gives lineTotal and calctotal the same inputs for the shared money
 * routines, so a line and the cart are reckoned from the same data. Of these functions only
 * calctotal writes to the state, so cartTotal is stale after a cart change until it runs again.
 */
#include "domain/counter/carttotals.h"

#include "base/arabicwords.h"
#include "base/getcount.h"
#include "base/texts/s.h"
#include "domain/counter/shopstate.h"

namespace counter {

double taxRate(const ShopState& state, qint64 taxId)
{
    double rate = 0;
    // The loop runs to the end without a break, which is what lets a later entry override an
    // earlier one with the same id.
    for (const TaxRow& tax : state.taxRows) {
        if (tax.id == taxId)
            rate = tax.val;
    }
    return rate;
}

money::LineAmounts lineAmounts(const ShopState& state, const CartLine& line)
{
    money::LineAmounts amounts;
    amounts.price = line.ppp;
    amounts.quantity = line.quantity;
    amounts.discount = line.rimis;
    amounts.ratePercent = taxRate(state, line.taxId());
    return amounts;
}

double lineTotal(const ShopState& state, const CartLine& line)
{
    return money::lineTotal(state.decimalplaces, lineAmounts(state, line));
}

double calctotal(ShopState& state)
{
    QList<money::LineAmounts> lines;
    lines.reserve(state.cartLines.size());
    for (const CartLine& line : state.cartLines)
        lines.append(lineAmounts(state, line));
    state.cartTotal = money::cartTotal(state.decimalplaces, lines);
    return state.cartTotal;
}

CartCounts cartCounts(const QList<CartLine>& lines)
{
    QList<QVariantMap> maps;
    maps.reserve(lines.size());
    // The shared counting helpers take maps, so the key names must stay as they are. Lines of 2
    // and 3 pieces of one product give 1 product and 5 pieces.
    for (const CartLine& line : lines)
        maps.append({{QStringLiteral("product_id"), line.productId()}, {QStringLiteral("quantity"), line.quantity}});
    return {getcount::getnumberproducts(maps), doubleronded::calcu(maps)};
}

QString totalInWords(const ShopState& state, double total)
{
    return arabicwords::amountInWords(total, state.decimalplaces, state.currencyUnit, state.currencySubunit);
}

QString titleText(const ShopState& state)
{
    const QString blank = QStringLiteral(" ");
    if (state.returnMode)
        return S::Facre();
    // A client's price mode goes before the screen's level; mode 0 follows
    // the level.
    if (state.priceMode == 4)
        return S::sales() + QStringLiteral("  ") + S::Lastsellingprice();
    // With price mode 2 and screen level 3 the title shows 2; the level is reached only when no
    // client mode from 1 to 4 is set.
    if (state.priceMode >= 1 && state.priceMode <= 3)
        return blank + S::sales() + blank + S::Salepri() + blank + QString::number(state.priceMode);
    if (state.priceLevel == 0)
        return S::sales();
    return blank + S::sales() + blank + S::Salepri() + blank + QString::number(state.priceLevel);
}

} // namespace counter
