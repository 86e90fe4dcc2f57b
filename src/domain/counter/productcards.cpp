/*
 * Turns product rows and category entries already in memory into the texts of cards, list rows and
 * chips, without reading the database. Both price texts start from `shownPrice`, so a product
 * without a price shows nothing instead of a zero.
 */
#include "domain/counter/productcards.h"

#include "base/money.h"
#include "base/texts/s.h"
#include "domain/catalogue/productrecord.h"
#include "domain/counter/pricing.h"
#include "domain/counter/shopstate.h"

namespace counter {
namespace {

// Uncategorised products.
QString noCategoryText()
{
    return S::counterNoCategory();
}

// Unlike `levelColumn`, this sends mode 4 to `product_price3`. The level is ignored outside mode
// 0: mode 2 at level 3 still reads `product_price2`.
QString priceColumn(int priceMode, int priceLevel)
{
    if (priceMode == 0) {
        switch (priceLevel) {
        case 2: return QStringLiteral("product_price2");
        case 3: return QStringLiteral("product_price3");
        default: return QStringLiteral("product_price");
        }
    }
    switch (priceMode) {
    case 1: return QStringLiteral("product_price");
    case 2: return QStringLiteral("product_price2");
    default: return QStringLiteral("product_price3");
    }
}

} // namespace

QString withUnit(const QString& name, const QString& unit)
{
    // "Tea" with the unit "kg" becomes "Tea[kg]"; an empty unit or `noUnit` gets no brackets.
    if (unit.isEmpty() || unit == catalogue::noUnit)
        return name + unit;
    return name + QStringLiteral("[") + unit + QStringLiteral("]");
}

QString cardName(const Row& product)
{
    return withUnit(product.text(QStringLiteral("product_name")), product.text(QStringLiteral("price_unit")));
}

std::optional<double> shownPrice(const Row& product, int priceMode, int priceLevel)
{
    return priceValue(product.value(priceColumn(priceMode, priceLevel)));
}

QString panelPriceText(const ShopState& state, const Row& product)
{
    const auto price = shownPrice(product, state.priceMode, state.priceLevel);
    return price ? formatdrhm::textformat(state.decimalplaces, *price) : QString();
}

QString favouritePriceText(const ShopState& state, const Row& product)
{
    const auto price = shownPrice(product, state.priceMode, state.priceLevel);
    if (!price)
        return QString();
    // The symbols are fixed here so that removing the comma can only strip thousands separators:
    // 1234.5 at 2 places goes from "1,234.50" to "1234.50".
    return money::moneyText(state.decimalplaces, *price, texts::NumberSymbols{QLatin1Char('.'), QLatin1Char(',')})
        .remove(QLatin1Char(','));
}

QString chipLabel(const QVariant& classname, ChipStrip strip)
{
    // Must come before `toString`, which turns a null into an empty text that the panel strip
    // would show as a blank chip.
    if (classname.isNull())
        return noCategoryText();
    const QString name = classname.toString();
    return strip == ChipStrip::Favourites && name.isEmpty() ? noCategoryText() : name;
}

Chips categoryChips(const ShopState& state, ChipStrip strip)
{
    Chips chips;
    for (int i = 0; i < state.categoryRows.size(); ++i) {
        const QVariant classname = state.categoryRows.at(i).value(QStringLiteral("classname"));
        chips.labels << chipLabel(classname, strip);
        // Compares categories, not labels: a null entry and an empty text can both read as
        // uncategorised on the favourites strip, yet they are different categories here. The index
        // matches the entry's place in `categoryRows`.
        if (state.selectedClass && Category::ofEntry(classname) == *state.selectedClass)
            chips.highlighted = i;
    }
    return chips;
}

} // namespace counter
