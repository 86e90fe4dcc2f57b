/*
 * Turns the cart and the typed amounts into the figures an invoice stores, and refuses input that
 * breaks the rules for them. saleAmounts comes first, since checkInput needs its total to bound
 * the header discount and checks its results last. For an invoice posted again, withPaidElsewhere
 * recomputes the rest with the money that arrived from elsewhere. Both get the rest from restOwed,
 * and nothing here reads the database.
 */
#include "domain/sales/saleamounts.h"

#include "base/money.h"
#include "domain/posting/postingguard.h"

#include <cmath>
#include <utility>

namespace sales {
namespace {

QList<money::LineAmounts> lineAmounts(const SaleInput& input)
{
    QList<money::LineAmounts> out;
    out.reserve(input.lines.size());
    for (const CartLine& line : input.lines) {
        const qint64 taxId = line.product.integer(QStringLiteral("TAX"));
        // A product whose tax id is not in the map is charged at 0 percent rather than refused.
        out.append({line.ppp, line.quantity, input.taxRates.value(taxId, 0.0), line.rimis});
    }
    return out;
}

Status checkAmounts(int places, const SaleAmounts& amounts)
{
    for (const auto& [value, name] : {std::pair{amounts.total, "total"}, std::pair{amounts.tax, "tax"},
                                      std::pair{amounts.discount, "discount with the lines'"},
                                      std::pair{amounts.rest, "rest"}}) {
        if (Status ok = posting::checkAmount(places, value, QLatin1String(name)); !ok)
            return ok;
    }
    return {};
}

} // namespace

double calrimis(const QList<CartLine>& lines)
{
    double sum = 0;
    for (const CartLine& line : lines)
        sum += line.rimis * line.quantity;
    return sum;
}

SaleAmounts saleAmounts(const SaleInput& input)
{
    const QList<money::LineAmounts> lines = lineAmounts(input);
    SaleAmounts a;
    a.total = money::cartTotal(input.places, lines);
    double tax = 0;
    for (const money::LineAmounts& line : lines)
        tax += money::lineTax(input.places, line);
    // Adding amounts in binary leaves noise (0.1 + 0.2 gives 0.30000000000000004), so the sum is
    // rounded once more.
    a.tax = money::roundHalfAwayFromZero(input.places, tax);
    a.discount = input.headerDiscount + calrimis(input.lines);
    // Takes the header discount alone, not a.discount, which also holds the line discounts; those
    // went to cartTotal with each line.
    a.rest = restOwed(input.places, a.total, input.headerDiscount, input.paid);
    return a;
}

double SaleAmounts::headerPaid(const SaleInput& input) const
{
    if (paidElsewhere == 0)
        return input.paid;
    return money::roundHalfAwayFromZero(input.places, input.paid + paidElsewhere);
}

SaleAmounts withPaidElsewhere(const SaleInput& input, SaleAmounts amounts, double paidElsewhere)
{
    amounts.paidElsewhere = money::roundHalfAwayFromZero(input.places, paidElsewhere);
    // Starts again from the total instead of lowering the old rest, so a second call replaces the
    // first. A total of 100 with discount 10, paid 50 and 30 from elsewhere leaves 10.
    amounts.rest = restOwed(input.places, amounts.total, input.headerDiscount, input.paid + amounts.paidElsewhere);
    return amounts;
}

double restOwed(int places, double total, double discount, double paid)
{
    // Four places more than the money's keep every digit an amount can have
    // and drop the noise of amounts up to a thousand million. Adding 0 drops
    // the sign of a negative zero.
    const double difference = money::roundHalfAwayFromZero(places + 4, total - discount - paid);
    // The cut goes toward zero for a surplus too: a total of 10 paid with 12.345 gives -2.34 at
    // two places, not -2.35.
    return money::cutTowardZero(places, difference) + 0.0;
}

Status checkInput(const SaleInput& input, const SaleAmounts& amounts)
{
    const int places = input.places;
    if (input.lines.isEmpty())
        return Failure::ofKey(QStringLiteral("Emptycart"));
    for (int i = 0; i < input.lines.size(); ++i) {
        const CartLine& line = input.lines.at(i);
        const QString what = QStringLiteral("line %1 (product %2) ").arg(i + 1).arg(line.productId());
        if (Status ok = posting::checkQuantity(line.quantity, what + QStringLiteral("quantity")); !ok)
            return ok;
        // The cut value is tested, not the raw one: 0.0004 is above 0 but becomes 0 at three
        // decimals.
        if (!(money::cutTowardZero(money::quantityPlaces, line.quantity) > 0))
            return Failure::ofKey(QStringLiteral("saleQuantityInvalid"),
                                  what + QStringLiteral("quantity %1").arg(line.quantity));
        // Neither the price nor the price after the line's discount may pay
        // money out; the difference drops its binary noise first.
        const double net = money::roundHalfAwayFromZero(places + 4, line.ppp - line.rimis);
        for (double price : {line.ppp, net}) {
            if (Status ok = posting::checkPrice(places, price, line.productName()); !ok)
                return ok;
        }
        for (const auto& [value, name] : {std::pair{line.rimis, "discount"}, std::pair{line.Tax, "tax"},
                                          std::pair{line.ppp * line.quantity, "total"}}) {
            if (Status ok = posting::checkAmount(places, value, what + QLatin1String(name)); !ok)
                return ok;
        }
    }
    for (const auto& [value, name] : {std::pair{input.paid, "paid"}, std::pair{input.headerDiscount, "discount"}}) {
        if (Status ok = posting::checkAmount(places, value, QLatin1String(name)); !ok)
            return ok;
    }
    const bool paidOk = input.paid >= 0;
    // A discount of 120 on a total of 100 would leave a rest of -20, a surplus nobody paid in. A
    // NaN fails both comparisons and is refused too.
    const bool discountOk = input.headerDiscount >= 0 && input.headerDiscount <= amounts.total;
    if (!paidOk || !discountOk)
        return Failure::ofKey(QStringLiteral("saleAmountInvalid"),
                              QStringLiteral("paid %1 discount %2 total %3")
                                  .arg(input.paid)
                                  .arg(input.headerDiscount)
                                  .arg(amounts.total));
    // The derived amounts come last, once the line values and typed amounts behind them have
    // passed.
    return checkAmounts(places, amounts);
}

} // namespace sales
