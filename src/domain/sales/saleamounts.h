#pragma once

#include "base/result.h"
#include "domain/sales/cartline.h"
#include "domain/sales/saleinput.h"

#include <QList>

namespace sales {

// The line discounts of a cart: the sum of discount per piece times quantity
// (`Shop.calrimis`). 2 x 3 and 0.5 x 4 give 8.
double calrimis(const QList<CartLine>& lines);

// The amounts an invoice stores, all from the cart with the counter's rules.
struct SaleAmounts {
    double total = 0;    // the cart total, as the counter shows it
    double tax = 0;      // the tax charged: per line R(tax per piece x quantity)
    double discount = 0; // `fact.rimis`: the header discount plus the line discounts
    double rest = 0;     // still owed: total - header discount - paid, cut to the decimals
    // On an invoice posted again: what reached it from elsewhere (vouchers,
    // other invoices' surplus). It stays on the invoice and counts as paid:
    // `rest` is net of it, the header's paid amount holds it too.
    double paidElsewhere = 0;

    // The paid amount the header stores: paid at the counter and elsewhere.
    double headerPaid(const SaleInput& input) const;
};

SaleAmounts saleAmounts(const SaleInput& input);

// `amounts` of an invoice posted again to which `paidElsewhere` came from
// elsewhere: what stays owed is net of it.
SaleAmounts withPaidElsewhere(const SaleInput& input, SaleAmounts amounts, double paidElsewhere);

// What stays owed: total - discount - paid, cut toward zero to `places`
// once the binary noise of the difference is rounded away, so that 10 paid
// 9.99 owes a cent (the difference is 0.009999999999999787) and 19.99 paid
// 9.99 owes 10.00. A remainder of 0 carries no sign.
double restOwed(int places, double total, double discount, double paid);

// The checks that need no data: a cart with lines, each of a quantity above
// 0 (at 3 decimals) and a price of at least 0 before and after its line
// discount; a paid amount and a header discount not below 0, the discount no
// larger than the total. Every value the invoice and its lines would store
// must also keep its last decimal (posting::checkAmount, checkQuantity and
// checkPrice), so that no sum of them drifts.
Status checkInput(const SaleInput& input, const SaleAmounts& amounts);

} // namespace sales
