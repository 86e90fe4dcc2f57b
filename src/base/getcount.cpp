/*
 * Adds up one field over cart or invoice lines, for a single product or for all of them, through
 * the shared sumOf; distinct products are counted with a set.
 */
#include "base/getcount.h"

#include "base/money.h"

#include <QSet>

#include <optional>

namespace {

double sumOf(const QList<QVariantMap>& lines, const QString& key, std::optional<qint64> productId = {})
{
    double sum = 0;
    for (const QVariantMap& line : lines) {
        // Without a productId no line is skipped; an id of 0 is still a filter, because the
        // optional is tested and not its value.
        if (productId && money::safeInt(line.value(QStringLiteral("product_id"))) != *productId)
            continue;
        sum += money::safeDouble(line.value(key), 0);
    }
    return sum;
}

} // namespace

namespace getcount {

double getQuantityBy(qint64 productId, const QList<QVariantMap>& lines)
{
    return sumOf(lines, QStringLiteral("quantity"), productId);
}

double oldgetQuantityBy(qint64 productId, const QList<QVariantMap>& savedLines)
{
    return sumOf(savedLines, QStringLiteral("product_quantity"), productId);
}

double calculateTotalTax(const QList<QVariantMap>& lines)
{
    return sumOf(lines, QStringLiteral("Tax"));
}

int getnumberproducts(const QList<QVariantMap>& lines)
{
    // Products 7, 7 and 9 count as 2.
    QSet<qint64> seen;
    for (const QVariantMap& line : lines)
        seen.insert(money::safeInt(line.value(QStringLiteral("product_id"))));
    return int(seen.size());
}

} // namespace getcount

namespace doubleronded {

double calcu(const QList<QVariantMap>& lines)
{
    // Lines are added as they are; quantitySum is applied once, to the total.
    return money::quantitySum(sumOf(lines, QStringLiteral("quantity")));
}

} // namespace doubleronded
