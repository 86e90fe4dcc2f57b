#pragma once

#include "base/result.h"
#include "data/row.h"
#include "domain/sales/cartline.h"

#include <QVariant>

#include <optional>

class SqlDb;

// The price a product takes in the cart and the tax of one piece at that
// price.
namespace counter {

struct ShopState;

// What `latamilprix` holds for a client and a product: whether a row exists
// and its `prix` as stored.
struct LastPrice {
    bool found = false;
    QVariant prix;
};

// The column of a sale price level: `product_price2` for 2,
// `product_price3` for 3, `product_price` for any other.
QString levelColumn(int level);

// A stored price as a number; none when it holds no value or a text that
// spells no number.
std::optional<double> priceValue(const QVariant& stored);

// The unit price of a product by the client's price mode and, for mode 0,
// the screen's level: mode 0 takes `product_price2` at level 2,
// `product_price3` at level 3 and `product_price` otherwise; modes 1 to 3
// take that price; mode 4 the client's last price (`product_price` when the
// client has no row); any other mode 0. None when the chosen price is
// absent (also a last-price row without a price): such a product is not
// added.
std::optional<double> unitPrice(const Row& product, int priceMode, int priceLevel, const LastPrice& last);

// The tax of one piece: the price cut to `places`, times the rate divided
// by 100, cut again. 10.999 at 19 % with 2 places gives 2.08.
double taxPerPiece(int places, double price, double ratePercent);

// `taxval` of the rate with that id; 0 when there is none (tax id 0). The
// rates are read once a cart: when its first line is priced (or when the
// state has none yet) they are read again into `taxRows`, which the cart's
// totals read as well.
Result<double> getTaxValueById(SqlDb& db, ShopState& state, qint64 taxId);

// The `latamilprix` entry of a client for a product.
Result<LastPrice> lastPrice(SqlDb& db, qint64 clientId, qint64 productId);

// The unit price of a product row under the state's price mode and level
// (the last price of `idamil` in mode 4).
Result<std::optional<double>> priceFor(SqlDb& db, const ShopState& state, const Row& product);

// The unit price of the product with this main barcode under the current
// mode and level, cut to the state's decimal places; none when no product
// has that barcode (or its price is absent). In mode 4 the product is also
// found by a name equal to the barcode's text.
Result<std::optional<double>> Prdpr(SqlDb& db, const ShopState& state, qint64 mainBarcode);

// Sets a line's price and works out its tax of one piece again at that
// price (at the state's decimal places), so that the tax always belongs to
// the price charged.
Status setLinePrice(SqlDb& db, ShopState& state, CartLine& line, double ppp);

// The price-level selector: a level (1 to 3) while no client price mode
// holds. The level already chosen is chosen off (level 0 and every line
// back to `product_price`); another sets every line to that level's price.
// A line whose product has no price at that level keeps its price. Nothing
// changes while the client's price mode is not 0.
Status handlePriceSelection(SqlDb& db, ShopState& state, int level);

// Prices every line by the client's price mode once a client is chosen
// (modes 1 to 4; mode 0 or any other leaves the lines as they are). A line whose price is
// absent under the mode keeps its price.
Status priceLinesByClientMode(SqlDb& db, ShopState& state);

} // namespace counter
