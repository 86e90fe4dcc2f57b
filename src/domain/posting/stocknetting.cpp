/*
 * Compares an invoice's new lines with its saved ones and gives the stock differences. Each new
 * line claims the saved quantity of its product from a shrinking copy, and what is left at the end
 * becomes the unclaimed list.
 */
#include "domain/posting/stocknetting.h"

#include "base/money.h"

#include <algorithm>

namespace posting {
namespace {

double cut3(double x)
{
    return money::cutTowardZero(money::quantityPlaces, x);
}

// Takes every saved line of the product out of `saved` and gives their sum.
double claim(QList<StockLine>& saved, qint64 productId)
{
    double sum = 0;
    for (const StockLine& l : std::as_const(saved)) {
        if (l.productId == productId)
            sum += l.quantity;
    }
    saved.removeIf([productId](const StockLine& l) { return l.productId == productId; });
    return sum;
}

} // namespace

StockNetting netAgainstSaved(const QList<StockLine>& lines, const QList<StockLine>& saved)
{
    StockNetting out;
    // A working copy, because claim removes what it counts. With 5 and 3 saved and new lines of 4
    // and 6, the first line gives 4 - 8 = -4 and the second 6, together the true change of 2.
    QList<StockLine> left = saved;
    for (const StockLine& line : lines) {
        // Claimed before the service test, so a service line takes its saved lines out too.
        const double old = claim(left, line.productId);
        if (!line.service)
            out.perLine.append({line.productId, cut3(line.quantity - old)});
    }
    for (const StockLine& rest : std::as_const(left)) {
        if (rest.service)
            continue;
        auto it = std::find_if(out.unclaimed.begin(), out.unclaimed.end(),
                               [&](const StockQuantity& q) { return q.productId == rest.productId; });
        if (it == out.unclaimed.end())
            out.unclaimed.append({rest.productId, rest.quantity});
        else
            it->quantity += rest.quantity;
    }
    // Cut once after summing, so no line loses digits on its own.
    for (StockQuantity& q : out.unclaimed)
        q.quantity = cut3(q.quantity);
    return out;
}

} // namespace posting
