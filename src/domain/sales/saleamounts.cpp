#include "domain/sales/saleamounts.h"

#include "base/money.h"

#include <cmath>

namespace sales {
namespace {

QList<money::LineAmounts> lineAmounts(const SaleInput& input)
{
    QList<money::LineAmounts> out;
    out.reserve(input.lines.size());
    for (const CartLine& line : input.lines) {
        const qint64 taxId = line.product.integer(QStringLiteral("TAX"));
        out.append({line.ppp, line.quantity, input.taxRates.value(taxId, 0.0), line.rimis});
    }
    return out;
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
    a.tax = money::roundHalfAwayFromZero(input.places, tax);
    a.discount = input.headerDiscount + calrimis(input.lines);
    a.rest = restOwed(input.places, a.total, input.headerDiscount, input.paid);
    return a;
}

double restOwed(int places, double total, double discount, double paid)
{
    // Four places more than the money's keep every digit an amount can have
    // and drop the noise of amounts up to a thousand million. Adding 0 drops
    // the sign of a negative zero.
    const double difference = money::roundHalfAwayFromZero(places + 4, total - discount - paid);
    return money::cutTowardZero(places, difference) + 0.0;
}

Status checkInput(const SaleInput& input, const SaleAmounts& amounts)
{
    if (input.lines.isEmpty())
        return Failure::ofKey(QStringLiteral("Emptycart"));
    for (const CartLine& line : input.lines) {
        if (!(money::cutTowardZero(3, line.quantity) > 0) || !std::isfinite(line.ppp))
            return Failure::ofKey(QStringLiteral("saleQuantityInvalid"),
                                  QStringLiteral("product %1 quantity %2").arg(line.productId()).arg(line.quantity));
    }
    const bool paidOk = std::isfinite(input.paid) && input.paid >= 0;
    const bool discountOk = std::isfinite(input.headerDiscount) && input.headerDiscount >= 0
        && input.headerDiscount <= amounts.total;
    if (!paidOk || !discountOk)
        return Failure::ofKey(QStringLiteral("saleAmountInvalid"),
                              QStringLiteral("paid %1 discount %2 total %3")
                                  .arg(input.paid)
                                  .arg(input.headerDiscount)
                                  .arg(amounts.total));
    return {};
}

} // namespace sales
