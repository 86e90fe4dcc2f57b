#pragma once

#include "base/result.h"

#include <QString>
#include <QStringList>

#include <optional>

class SqlDb;

// Raising or lowering, in one run, the sale prices or the purchase price of
// every product or of one category's products.
namespace stock {

enum class PriceDirection { Increase, Decrease };
enum class PriceKind { Sale, Purchase };
enum class PriceMethod { Amount, Percentage, ExchangeRate };

struct PriceChange {
    PriceDirection direction = PriceDirection::Decrease;
    PriceKind kind = PriceKind::Purchase;
    // Sale price 1 always changes with the sale price; 2 and 3 when ticked.
    bool level2 = false;
    bool level3 = false;
    // A category name as the list shows it, or catalogue::allCategories.
    QString category;
    PriceMethod method = PriceMethod::Percentage;
    double value = 0;
};

// The price after the change, before rounding: the amount added or taken
// away; the percentage P + (P x V) / 100 or P - (P x V) / 100; under an
// exchange rate the price times the rate (increase) or divided by it
// (decrease).
double changedPrice(const PriceChange& change, double price);

// Runs the change in one unit of work, all or nothing: the products of the
// category (names compared without their outer blanks, as the list shows
// them) or every product, frozen and hidden ones included; each changed
// price rounded half away from zero at the shop's decimal places. Only the
// prices that change are read; an empty sale price 2 or 3 stays empty.
// Refused, with nothing written: a value that cannot be kept, a rate of 0,
// a price that is not a number, and a run that would take any price below
// 0 or beyond what can be kept, naming the first such product. Gives the
// number of products changed (0 when none matched).
Result<int> changePrices(SqlDb& db, const PriceChange& change);

// The category names the products carry, each once, without their outer
// blanks, none empty or "null", in the order of their character codes.
Result<QStringList> priceCategories(SqlDb& db);

// The number typed into the value field; none for a text that is no number
// (empty, a lone point).
std::optional<double> readPriceValue(const QString& text);

} // namespace stock
