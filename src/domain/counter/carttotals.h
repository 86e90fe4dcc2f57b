#pragma once

#include "base/money.h"
#include "domain/sales/cartline.h"

#include <QList>
#include <QString>

// What the counter shows about its cart: the line and cart totals with tax
// and line discounts, the counts of products and pieces, the total in words
// and the title of the screen.
namespace counter {

struct ShopState;

// The rate in per cent of a tax id among the rates read when the counter
// opened: the last entry with that id wins; 0 when none has it (tax id 0).
double taxRate(const ShopState& state, qint64 taxId);

// A line's price, quantity, discount of one piece and tax rate, for the
// shared money routines.
money::LineAmounts lineAmounts(const ShopState& state, const CartLine& line);

// The total of one line at the shop's decimal places: the amount, plus the
// tax rounded per piece, less the discount, each rounded half away from zero.
double lineTotal(const ShopState& state, const CartLine& line);

// Works the cart total out again from every line, stores it in `cartTotal`
// and gives it. The sum is rounded once more at the decimal places, so that
// the figures, the words and the Pay dialog show one and the same total.
double calctotal(ShopState& state);

struct CartCounts {
    int products = 0;   // distinct products: two lines of one product count once
    double pieces = 0;  // the sum of the line quantities
};
CartCounts cartCounts(const QList<CartLine>& lines);

// The total as the totals box says it in Arabic: the whole units with the
// currency word and the fraction digits with the sub-unit word.
QString totalInWords(const ShopState& state, double total);

// The title of the counter: a return, the client's price mode, or the
// screen's price level.
QString titleText(const ShopState& state);

} // namespace counter
