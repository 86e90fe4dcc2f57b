// What the counter shows of its cart: line and cart totals with tax and
// line discounts, the total in words, the counts, and the screen's title.
#include "domain/counter/carttotals.h"
#include "domain/counter/shopstate.h"

#include "base/texts/language.h"
#include "base/texts/s.h"

#include <gtest/gtest.h>

namespace {

using counter::ShopState;

// Short form of a cart line for the case tables. tax is the id of a rate in taxRows, not a
// percentage, and rimis is the discount on one piece.
struct Line {
    double ppp;
    double quantity;
    double rimis;
    qint64 tax;
};

// The tax id goes into the product row under "TAX" and the line's own Tax field is not set, so the
// expected totals depend on the lookup in state.taxRows.
CartLine lineOf(const Line& l, qint64 productId)
{
    CartLine line;
    line.product = Row::of({{QStringLiteral("product_id"), productId}, {QStringLiteral("TAX"), l.tax}});
    line.ppp = l.ppp;
    line.quantity = l.quantity;
    line.rimis = l.rimis;
    return line;
}

struct CartCase {
    const char* name;
    int places;
    QList<Line> lines;
    double total;
    const char* words; // at the shop's currency words "دينار" and "سنتيم"
};

// GoogleTest finds this by its name and argument types and prints the case name instead of raw
// bytes.
void PrintTo(const CartCase& c, std::ostream* os) { *os << c.name; }

class CartTotalTest : public ::testing::TestWithParam<CartCase> {};

// calctotal comes first because it also stores its result in state.cartTotal, which the words are
// then made from.
TEST_P(CartTotalTest, TotalAndWordsOfTheCart)
{
    const CartCase& c = GetParam();
    ShopState state;
    state.decimalplaces = c.places;
    // Tax 1 is 19 %; tax 2 is given twice, the later rate holds.
    state.taxRows = {{19, 1}, {5, 2}, {10, 2}};
    // Each line gets its own product id, so no two lines count as the same product.
    qint64 id = 1;
    for (const Line& l : c.lines)
        state.cartLines.append(lineOf(l, id++));

    EXPECT_DOUBLE_EQ(counter::calctotal(state), c.total);
    EXPECT_DOUBLE_EQ(state.cartTotal, c.total);
    EXPECT_EQ(counter::totalInWords(state, state.cartTotal), QString::fromUtf8(c.words));
}

// Tax is rounded for one piece and then multiplied: 19 % of 10.99 is 2.0881, so 2.09 x 3 = 6.27.
// It is taken before the discount, which also counts per piece: 300 + 57 - 15 = 342. A discount
// above the price isn't stopped at zero: 1 - 1.25 = -0.25.
INSTANTIATE_TEST_SUITE_P(
    Carts, CartTotalTest,
    ::testing::Values(
        CartCase{"empty", 2, {}, 0, "صفر دينار"},
        // 32.97 + 6.27 - 1.5 is 37.739999999999995 in binary: the total must
        // still say 37.74, in figures and in words.
        CartCase{"taxAndDiscount", 2, {{10.99, 3, 0.5, 1}}, 37.74, "سبعة وثلاثون دينار و أربعة وسبعون سنتيم"},
        CartCase{"twoSmallLines", 2, {{0.70, 1, 0, 0}, {0.10, 1, 0, 0}}, 0.8, "ثمانون سنتيم"},
        CartCase{"unknownTaxCountsNothing", 2, {{10, 2, 0, 9}}, 20, "عشرون دينار"},
        CartCase{"laterRateWins", 2, {{100, 1, 0, 2}}, 110, "مائة وعشرة دينار"},
        CartCase{"quantityZero", 2, {{10, 0, 0, 1}, {5, 1, 0, 0}}, 5, "خمسة دينار"},
        CartCase{"noDecimalsRoundsHalfAway", 0, {{2.5, 1, 0, 0}}, 3, "ثلاثة دينار"},
        CartCase{"rowOfThePart", 2, {{100, 3, 5, 1}}, 342, "ثلاثمائة واثنان وأربعون دينار"},
        CartCase{"discountAboveThePrice", 2, {{1, 1, 1.25, 0}}, -0.25, "سالب خمسة وعشرون سنتيم"}));

// Two lines of product 7 count as one product, yet their pieces add up with those of 8: 2.5 + 1 +
// 0.5 = 4.
TEST(CartCountsTest, DistinctProductsAndSummedPieces)
{
    QList<CartLine> lines{lineOf({1, 2.5, 0, 0}, 7), lineOf({1, 1, 0, 0}, 7), lineOf({1, 0.5, 0, 0}, 8)};
    const counter::CartCounts counts = counter::cartCounts(lines);
    EXPECT_EQ(counts.products, 2);
    EXPECT_DOUBLE_EQ(counts.pieces, 4.0);
    EXPECT_EQ(counter::cartCounts({}).products, 0);
}

struct TitleCase {
    bool returnMode;
    int priceMode;
    int priceLevel;
    QString expected;
};

// The first rule that applies wins: a return hides any price, then a client's mode beats the
// screen's level, so mode 3 with level 2 shows 3. A 0 in either means there is nothing to show for
// it.
TEST(CounterTitleTest, ReturnThenClientModeThenScreenLevel)
{
    const QString level2 = QStringLiteral(" ") + S::sales() + QStringLiteral(" ") + S::Salepri() + QStringLiteral(" 2");
    const QString mode3 = QStringLiteral(" ") + S::sales() + QStringLiteral(" ") + S::Salepri() + QStringLiteral(" 3");
    const QList<TitleCase> cases{
        {true, 4, 2, S::Facre()},
        {false, 4, 2, S::sales() + QStringLiteral("  ") + S::Lastsellingprice()},
        {false, 3, 2, mode3},
        {false, 0, 0, S::sales()},
        {false, 0, 2, level2},
    };
    for (const TitleCase& c : cases) {
        ShopState state;
        state.returnMode = c.returnMode;
        state.priceMode = c.priceMode;
        state.priceLevel = c.priceLevel;
        // The mode and level are printed on a failure, since the loop alone wouldn't tell which
        // case broke.
        EXPECT_EQ(counter::titleText(state), c.expected) << c.priceMode << " " << c.priceLevel;
    }
}

} // namespace
