#pragma once

#include "data/row.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// What the product cards and the product list of the selling screens write
// for one product row.
namespace counter {

struct ShopState;

// A name followed directly by the unit in brackets; a unit that is empty or
// one blank is added as it is.
QString withUnit(const QString& name, const QString& unit);
// A card's name: its name with its unit (a null unit counts as empty).
QString cardName(const Row& product);

// The price a card or a list row shows under the client's price mode and
// the screen's level: mode 0 takes the level's price (`product_price2` at
// level 2, `product_price3` at level 3, else `product_price`); modes 1 and
// 2 that price; any other mode `product_price3`. A client of mode 4 (last
// price) thus sees `product_price3` here, while the line added takes the
// client's last price. None when the column holds no price.
std::optional<double> shownPrice(const Row& product, int priceMode, int priceLevel);

// The price of a panel card and of a list row: money text with thousands
// separators at the shop's decimal places; empty without a price.
QString panelPriceText(const ShopState& state, const Row& product);
// The price of a favourite card: exactly the decimal places, without
// thousands separators.
QString favouritePriceText(const ShopState& state, const Row& product);

// How a chip of a category strip reads the entry's `classname`.
enum class ChipStrip {
    Panel,      // null reads "غير مصنف"; an empty text shows as it is
    Favourites, // null and an empty text read "غير مصنف"
};
QString chipLabel(const QVariant& classname, ChipStrip strip);

// A strip's chips over `categoryRows`, and the one of `selectedClass`
// highlighted (-1 for none).
struct Chips {
    QStringList labels;
    int highlighted = -1;
};
Chips categoryChips(const ShopState& state, ChipStrip strip);

} // namespace counter
