/*
 * Builds a basket line from a catalogue row or a saved purchase row and gives typed access to it.
 * Both factories fill one Row keyed by column name, and the getters and setters work on that same
 * Row. A saved row is reshaped on the way: some columns move to other keys, blanks get defaults
 * chosen by column name, and a fixed set of keys is written last.
 */
#include "domain/purchases/basketline.h"

#include "base/money.h"
#include "domain/catalogue/productrecord.h"

namespace purchases {

namespace {

bool isEmptyValue(const QVariant& v)
{
    return v.isNull() || !v.isValid() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

bool holdsAny(const QString& name, std::initializer_list<const char*> parts)
{
    for (const char* part : parts) {
        if (name.contains(QLatin1String(part)))
            return true;
    }
    return false;
}

// A saved column as the loaded line keeps it.
QVariant loadedValue(const QString& name, const QVariant& v)
{
    // The order of these tests matters: `price_unit` matches "price" before "unit" is tried, so it
    // comes out as a number, and fromSavedLine has to set it again as text.
    if (holdsAny(name, {"price", "quantity", "cost", "total"}))
        return money::safeDouble(v, 0.0);
    if (!isEmptyValue(v))
        return v;
    if (holdsAny(name, {"id", "num"}))
        return qint64(0);
    if (holdsAny(name, {"name", "unit", "text"}))
        return QString();
    // A blank in a column that matches no fragment, such as `Date_lim`, passes through unchanged.
    return v;
}

QString textOf(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

BasketLine BasketLine::fromProduct(const Row& product)
{
    BasketLine line;
    line.m_values.set(key::quantity, 1.0);
    const QStringList& names = product.names();
    for (int i = 0; i < names.size(); ++i)
        line.m_values.set(names.at(i), product.values().at(i));
    return line;
}

BasketLine BasketLine::fromSavedLine(const Row& saved)
{
    BasketLine line;
    // The saved `product_quantity` is the amount bought, so it becomes the line's quantity: a row
    // with 4 gives quantity() 4, while stock() ends at 0 through the later write to
    // `product_quantity`.
    line.m_values.set(key::quantity, money::safeDouble(saved.value(key::productQuantity), 1.0));
    line.m_values.set(key::priceCost, money::safeDouble(saved.value(QStringLiteral("product_cost")), 0.0));
    const QStringList& names = saved.names();
    for (int i = 0; i < names.size(); ++i) {
        const QString& name = names.at(i);
        // Skipped so that saved columns of these names can't overwrite the two values derived
        // above.
        if (name == key::quantity || name == key::priceCost)
            continue;
        const QVariant& v = saved.values().at(i);
        line.m_values.set(name, name == key::productId ? QVariant(money::safeInt(v)) : loadedValue(name, v));
    }
    // These writes follow the loop so that they win over its copies, and they give the line these
    // keys even when the saved row lacks the columns.
    line.m_values.set(key::productId, money::safeInt(saved.value(key::productId)));
    line.m_values.set(key::productName, textOf(saved.value(key::productName)));
    line.m_values.set(key::productQuantity, 0.0);
    for (int level = 1; level <= 3; ++level)
        line.m_values.set(priceKey(level), money::safeDouble(saved.value(priceKey(level)), 0.0));
    line.m_values.set(key::priceUnit, textOf(saved.value(key::priceUnit)));
    return line;
}

const QString& BasketLine::priceKey(int level)
{
    switch (level) {
    case 2:
        return key::productPrice2;
    case 3:
        return key::productPrice3;
    // Any level other than 2 or 3 falls to the first price, so setPrice(0, x) would overwrite
    // price 1.
    default:
        return key::productPrice;
    }
}

qint64 BasketLine::productId() const
{
    return m_values.integer(key::productId);
}

QString BasketLine::productName() const
{
    return m_values.text(key::productName);
}

double BasketLine::quantity() const
{
    return m_values.real(key::quantity);
}

double BasketLine::cost() const
{
    return m_values.real(key::priceCost);
}

double BasketLine::price(int level) const
{
    return m_values.real(priceKey(level));
}

QString BasketLine::unit() const
{
    return m_values.text(key::priceUnit);
}

double BasketLine::stock() const
{
    return m_values.real(key::productQuantity);
}

QString BasketLine::expiry() const
{
    return m_values.text(key::dateLim);
}

qint64 BasketLine::barcode() const
{
    return m_values.integer(key::productBrc);
}

bool BasketLine::isService() const
{
    return catalogue::isService(unit());
}

void BasketLine::setQuantity(double quantity)
{
    m_values.set(key::quantity, quantity);
}

void BasketLine::setCost(double cost)
{
    m_values.set(key::priceCost, cost);
}

void BasketLine::setPrice(int level, double price)
{
    m_values.set(priceKey(level), price);
}

void BasketLine::setName(const QString& name)
{
    m_values.set(key::productName, name);
}

void BasketLine::setExpiry(const QString& date)
{
    m_values.set(key::dateLim, date);
}

} // namespace purchases
