// The amounts an invoice stores, worked out from the cart with the
// counter's rules.
#include "domain/sales/saleamounts.h"

#include <gtest/gtest.h>

namespace {

// Runs a table of carts through sales::saleAmounts and compares the stored amounts with figures
// worked out by hand. cartLine builds each line without a data file: the product row holds just an
// id and a TAX number, and the rate behind that number comes from the map the test puts into the
// input. The cases concentrate on rounding to the cent and on the sign of the rest.
CartLine cartLine(double ppp, double quantity, double rimis = 0, qint64 tax = 0)
{
    CartLine l;
    l.product = Row::of({{QStringLiteral("product_id"), 1}, {QStringLiteral("TAX"), tax}});
    l.ppp = ppp;
    l.quantity = quantity;
    l.rimis = rimis;
    return l;
}

TEST(SaleAmounts, TotalTaxDiscountAndRestFollowTheCountersRules)
{
    struct Case {
        const char* name;
        QList<CartLine> lines;
        double headerDiscount;
        double paid;
        // total includes tax and is already reduced by line discounts, while the header discount
        // lowers only rest. In the third case 30 + 20 - 8 gives a total of 42, discount is 8 + 1.5
        // = 9.5 and rest is 42 - 1.5 = 40.5.
        double total, tax, discount, rest;
    };
    const QList<Case> cases{
        {"3 pieces at 100 taxed 19 %: the tax charged is 57, not the 19 of one piece", {cartLine(100, 3, 0, 1)}, 0, 357,
         357, 57, 0, 0},
        // 6.70 x 15 % is 1.005 a piece, which the shared rounding makes 1.00
        // (3.02 if the quantity came first).
        {"the tax of a piece is rounded before the quantity", {cartLine(6.70, 3, 0, 2)}, 0, 0, 23.1, 3, 0, 23.1},
        {"line discounts: 2 x 3 and 0.5 x 4 make 8, with the header discount on top",
         {cartLine(10, 3, 2), cartLine(5, 4, 0.5)}, 1.5, 0, 42, 0, 9.5, 40.5},
        {"19.99 - 9.99 leaves 10.00 owed, not 9.99", {cartLine(19.99, 1)}, 0, 9.99, 19.99, 0, 0, 10},
        // 10 - 9.99 is 0.009999999999999787 in binary: cut as it stands it
        // would owe nothing and pass as paid exactly.
        {"10 paid 9.99 still owes a cent", {cartLine(10, 1)}, 0, 9.99, 10, 0, 0, 0.01},
        {"paid 0.1 more than 0.3 after a discount of 0.2 is overpaid by 0.1", {cartLine(0.3, 1)}, 0.2, 0.2, 0.3, 0, 0.2,
         -0.1},
        {"overpaid: the rest is the surplus below 0", {cartLine(2.5, 40)}, 0, 120, 100, 0, 0, -20},
        {"a remainder below a cent is cut away", {cartLine(1.0 / 3, 1)}, 0, 0.33, 0.33, 0, 0, 0},
        {"binary noise below zero is no surplus", {cartLine(0.3, 1)}, 0.2, 0.1, 0.3, 0, 0.2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sales::SaleInput in;
        in.lines = c.lines;
        // TAX 0, the default of cartLine, has no entry here, and those lines are expected to carry
        // no tax.
        in.taxRates = {{1, 19.0}, {2, 15.0}};
        in.headerDiscount = c.headerDiscount;
        in.paid = c.paid;
        const sales::SaleAmounts a = sales::saleAmounts(in);
        EXPECT_DOUBLE_EQ(a.total, c.total);
        EXPECT_DOUBLE_EQ(a.tax, c.tax);
        EXPECT_DOUBLE_EQ(a.discount, c.discount);
        EXPECT_DOUBLE_EQ(a.rest, c.rest);
        // EXPECT_DOUBLE_EQ takes -0.0 and 0.0 as equal, so the sign needs its own check. 0.3 - 0.2
        // - 0.1 is slightly below zero in binary, and cutting that toward zero can leave -0.0.
        EXPECT_FALSE(std::signbit(a.rest) && a.rest == 0) << "a rest of 0 is stored without a sign";
    }
}

} // namespace
