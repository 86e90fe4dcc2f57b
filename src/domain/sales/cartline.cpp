/*
 * Turns a cart line into one flat map and back, the product's columns and the counter's five
 * values sharing one set of keys that isLineKey splits again on reading.
 */
#include "domain/sales/cartline.h"

#include "domain/catalogue/productrecord.h"

namespace {

const QString kProprix = QStringLiteral("proprix");
const QString kRimis = QStringLiteral("rimis");
// Map keys are case-sensitive, so this one stays apart from the product's TAX column.
const QString kTax = QStringLiteral("Tax");
const QString kPpp = QStringLiteral("ppp");
const QString kQuantity = QStringLiteral("quantity");

bool isLineKey(const QString& key)
{
    return key == kProprix || key == kRimis || key == kTax || key == kPpp || key == kQuantity;
}

} // namespace

bool CartLine::isService() const
{
    return catalogue::isService(unit());
}

QVariantMap CartLine::toMap() const
{
    QVariantMap m = product.toMap();
    // Inserted after the row's columns, so on an equal name the line's own value wins.
    m.insert(kProprix, proprix);
    m.insert(kRimis, rimis);
    m.insert(kTax, Tax);
    m.insert(kPpp, ppp);
    m.insert(kQuantity, quantity);
    return m;
}

CartLine CartLine::fromMap(const QVariantMap& map)
{
    CartLine line;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (!isLineKey(it.key()))
            line.product.set(it.key(), it.value());
    }
    line.proprix = map.value(kProprix).toDouble();
    line.rimis = map.value(kRimis).toDouble();
    line.Tax = map.value(kTax).toDouble();
    line.ppp = map.value(kPpp).toDouble();
    // A map without this key counts as one piece; the four amounts above fall back to 0.
    line.quantity = map.value(kQuantity, 1.0).toDouble();
    return line;
}
