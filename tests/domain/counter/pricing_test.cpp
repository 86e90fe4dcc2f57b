// Lines of the counter's cart on a real data file: the price each client
// mode and screen level takes, the tax of one piece, merge against a new
// line, and the price-level selector with the tax following the price.
#include "domain/counter/cart.h"
#include "domain/counter/pricing.h"
#include "domain/counter/shopstate.h"

#include "data/sqldb.h"
#include "support/builders.h"
#include "support/datafile.h"

#include <gtest/gtest.h>

namespace {

using counter::ShopState;
using support::Product;

// Cart, mode, level and decimal places sit together in m_state. GoogleTest builds a new fixture
// object for every test, so each test begins with a default state and an empty cart. A test that
// needs a second, unrelated cart makes its own ShopState next to this one.
class CounterPricingTest : public support::CounterFileTest {
protected:
    // A barcode of 0 stands for "give me a free one": product({}) called twice makes products with
    // barcodes 1001 and 1002. Tests that look a product up by its barcode set their own (555,
    // 4242), which must stay clear of the numbers counted up from 1001.
    qint64 product(Product p)
    {
        if (p.barcode == 0)
            p.barcode = ++m_nextBarcode;
        return support::newProduct(p);
    }

    // True only when the call succeeded and the product really went into the cart. readDataaa can
    // also succeed with false, so both are joined here. The failure is reported with EXPECT
    // because ASSERT macros need a function returning void; callers wrap the result in ASSERT_TRUE
    // before they index the cart.
    bool add(qint64 id)
    {
        auto added = counter::readDataaa(m_db, m_state, id);
        EXPECT_TRUE(added.ok()) << (added.ok() ? "" : added.failure().detail.toStdString());
        return added.ok() && added.value();
    }

    ShopState m_state;
    qint64 m_nextBarcode = 1000;
};

TEST_F(CounterPricingTest, PriceFollowsTheClientModeThenTheScreenLevel)
{
    // The first price is not a column here: the rows expecting 10.0 rest on the price that
    // support::Product has by default.
    struct Case {
        const char* name;
        int mode;
        int level;
        QVariant price2;
        QVariant price3;
        std::optional<QVariant> lastPrix; // none: the client never bought it
        std::optional<double> ppp;        // none: the product is not added
    };
    // A null value, which is not the same as {} in the lastPrix column. {} leaves the optional
    // empty, so no last price is stored at all; none fills it with a null, so one is stored
    // without a value.
    const QVariant none;
    // A client mode other than 0 decides alone, and the level counts only in mode 0. Mode 4
    // without a last price falls back to the first price, not to the level: with level 2 it gives
    // 10.0 and not 12.0. A last price that exists but is null does not fall back; the product is
    // refused, as it is when the second or third price asked for is null or unreadable text.
    const std::vector<Case> cases = {
        {"walk-in, no level", 0, 0, 12.0, 14.0, {}, 10.0},
        {"walk-in, level 1", 0, 1, 12.0, 14.0, {}, 10.0},
        {"walk-in, level 2", 0, 2, 12.0, 14.0, {}, 12.0},
        {"walk-in, level 3", 0, 3, 12.0, 14.0, {}, 14.0},
        {"mode 1 wins over level 3", 1, 3, 12.0, 14.0, {}, 10.0},
        {"mode 2", 2, 0, 12.0, 14.0, {}, 12.0},
        {"mode 3", 3, 1, 12.0, 14.0, {}, 14.0},
        {"mode 4, last price", 4, 0, 12.0, 14.0, QVariant(9.5), 9.5},
        {"mode 4, never bought", 4, 2, 12.0, 14.0, {}, 10.0},
        {"mode 4, last price without value", 4, 0, 12.0, 14.0, none, {}},
        {"unknown mode sells at 0", 7, 0, 12.0, 14.0, {}, 0.0},
        {"level 2 without a second price", 0, 2, none, 14.0, {}, {}},
        {"mode 3 without a third price", 3, 0, 12.0, none, {}, {}},
        // An old edit form wrote the text 'null' into a price column.
        {"second price stored as text", 2, 0, QStringLiteral("null"), 14.0, {}, {}},
        {"second price stored as a number text", 2, 0, QStringLiteral(" 11.5 "), 14.0, {}, 11.5},
    };
    const qint64 client = 7;
    // Every pass makes a new product and a new state, so neither a last price nor a cart line of
    // an earlier case can reach a later one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Product p;
        p.price2 = c.price2;
        p.price3 = c.price3;
        const qint64 id = product(p);
        // The test is on the optional and not on the value in it, so a null last price is still
        // written.
        if (c.lastPrix)
            support::setLastPrice(client, id, *c.lastPrix);
        // Another client's last price never counts.
        support::setLastPrice(client + 1, id, 1.25);

        // The mode, level and client must be in place before readDataaa, which prices the line
        // while adding it.
        ShopState state;
        state.priceMode = c.mode;
        state.priceLevel = c.level;
        state.idamil = client;
        auto added = counter::readDataaa(m_db, state, id);
        ASSERT_TRUE(added.ok());
        // A missing price is not a failure: the call is ok and its value says whether a line was
        // added.
        EXPECT_EQ(added.value(), c.ppp.has_value());
        if (!c.ppp) {
            EXPECT_TRUE(state.cartLines.isEmpty());
            continue;
        }
        // ASSERT leaves the test here if the cart is empty, since first() may not be called on an
        // empty list.
        ASSERT_EQ(state.cartLines.size(), 1);
        const CartLine& line = state.cartLines.first();
        EXPECT_DOUBLE_EQ(line.ppp, *c.ppp);
        EXPECT_DOUBLE_EQ(line.quantity, 1.0);
        EXPECT_DOUBLE_EQ(line.rimis, 0.0);
        EXPECT_DOUBLE_EQ(line.proprix, 0.0);
        EXPECT_EQ(line.productId(), id);
    }
}

// The price is cut to the shop's places, multiplied by the rate, and the result is cut again. With
// three places, 12.5 x 0.075 = 0.9375 becomes 0.937, where rounding would give 0.938.
TEST_F(CounterPricingTest, TaxOfOnePieceIsCutTwice)
{
    // An empty rate makes the product carry taxId as it is: 0 for no tax, 999 for an id that has
    // no row. Both must give a tax of 0 and still let the product into the cart.
    struct Case {
        const char* name;
        int places;
        double price;
        std::optional<double> rate; // none: the product's tax id has no row
        qint64 taxId;               // used when rate is none
        double tax;
        double ppp;
    };
    const std::vector<Case> cases = {
        // 10.99 x 0.19 = 2.0881: the product is cut, not rounded.
        {"product cut", 2, 10.999, 19.0, 0, 2.08, 10.999},
        // 1.33 x 0.75 = 0.9975, where 1.339 x 0.75 would give 1.00.
        {"price cut before the rate", 2, 1.339, 75.0, 0, 0.99, 1.339},
        // 9 x 0.10 = 0.9, cut to 0 places
        {"no decimals", 0, 9.99, 10.0, 0, 0.0, 9.99},
        {"three decimals", 3, 12.5, 7.5, 0, 0.937, 12.5},
        {"no tax", 2, 10.0, {}, 0, 0.0, 10.0},
        {"tax id without a rate row", 2, 10.0, {}, 999, 0.0, 10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Product p;
        p.price = c.price;
        // The product stores the id of a tax row, not the percentage, so the rate has to be added
        // before the product.
        p.tax = c.rate ? support::addTaxRate(*c.rate) : c.taxId;
        const qint64 id = product(p);
        ShopState state;
        state.decimalplaces = c.places;
        ASSERT_TRUE(counter::readDataaa(m_db, state, id).ok());
        ASSERT_EQ(state.cartLines.size(), 1);
        EXPECT_DOUBLE_EQ(state.cartLines.first().Tax, c.tax);
        // The price on the line is the stored one, not cut.
        EXPECT_DOUBLE_EQ(state.cartLines.first().ppp, c.ppp);
    }
}

// The merging half runs on m_state with duplicateLines at its default; the other half has its own
// state, so the merged lines do not mix with the duplicated ones.
TEST_F(CounterPricingTest, RepeatedProductRaisesItsLineOrGetsNewLinesOnTop)
{
    const qint64 a = product({});
    const qint64 b = product({});

    // Merge: one line per product, in the order first added.
    for (qint64 id : {a, b, a, a})
        ASSERT_TRUE(add(id));
    // From the adds a, b, a, a: a has 3 pieces, b has 1, and a stays first although it was also
    // added last.
    ASSERT_EQ(m_state.cartLines.size(), 2);
    EXPECT_EQ(m_state.cartLines.at(0).productId(), a);
    EXPECT_DOUBLE_EQ(m_state.cartLines.at(0).quantity, 3.0);
    EXPECT_EQ(m_state.cartLines.at(1).productId(), b);
    EXPECT_DOUBLE_EQ(m_state.cartLines.at(1).quantity, 1.0);

    // An edited quantity goes on from where it stands; price, tax and
    // discount of the line stay.
    m_state.cartLines[1].quantity = 2.5;
    m_state.cartLines[1].ppp = 7.0;
    m_state.cartLines[1].rimis = 0.5;
    // The line of b is found again and only its quantity moves: 2.5 + 1 = 3.5. The edited price of
    // 7.0 would be lost if the add priced the line anew.
    ASSERT_TRUE(add(b));
    EXPECT_DOUBLE_EQ(m_state.cartLines.at(1).quantity, 3.5);
    EXPECT_DOUBLE_EQ(m_state.cartLines.at(1).ppp, 7.0);
    EXPECT_DOUBLE_EQ(m_state.cartLines.at(1).rimis, 0.5);

    // Duplicated lines: every add is a new line of 1 at the top.
    ShopState dup;
    dup.duplicateLines = true;
    for (qint64 id : {a, b, a}) {
        ASSERT_TRUE(counter::readDataaa(m_db, dup, id).ok());
    }
    ASSERT_EQ(dup.cartLines.size(), 3);
    EXPECT_EQ(dup.cartLines.at(0).productId(), a);
    EXPECT_EQ(dup.cartLines.at(1).productId(), b);
    EXPECT_EQ(dup.cartLines.at(2).productId(), a);
    for (const CartLine& line : dup.cartLines)
        EXPECT_DOUBLE_EQ(line.quantity, 1.0);
    // Product a stands on two lines of 1 piece, which gives 2.0 together. The id in the next check
    // is larger than both ids in the cart, so no line has it and the answer is 0.
    EXPECT_DOUBLE_EQ(counter::getProductById(a, dup.cartLines), 2.0);
    EXPECT_DOUBLE_EQ(counter::getProductById(a + b + 100, dup.cartLines), 0.0);
}

// PrdID2 does two things: it finds the product id for a barcode and notes that id in the state's
// cartProductIds. Whether a repeated id is noted again depends on duplicateLines.
TEST_F(CounterPricingTest, ProductIdsOfTheCartAreKeptOnceUnlessLinesAreDuplicated)
{
    const qint64 brc = 4242;
    Product p;
    p.barcode = brc;
    const qint64 id = product(p);

    // The second round must still return the id, although it adds nothing to the list.
    for (int i = 0; i < 2; ++i) {
        auto got = counter::PrdID2(m_db, m_state, brc);
        ASSERT_TRUE(got.ok());
        EXPECT_EQ(got.value(), id);
    }
    EXPECT_EQ(m_state.cartProductIds, QList<qint64>({id}));

    // Switching the setting does not clear the list. The one id from before stays and the next
    // call appends to it, hence two entries and not one.
    m_state.duplicateLines = true;
    ASSERT_TRUE(counter::PrdID2(m_db, m_state, brc).ok());
    EXPECT_EQ(m_state.cartProductIds, QList<qint64>({id, id}));

    // An unknown barcode or product id is a failure, unlike a product without a price, where
    // readDataaa is ok with false.
    EXPECT_FALSE(counter::PrdID2(m_db, m_state, 999999).ok());
    EXPECT_FALSE(counter::readDataaa(m_db, m_state, 999999).ok());
}

TEST_F(CounterPricingTest, LevelButtonsSetEveryLineAndTheTaxFollowsThePrice)
{
    // At 10 percent the prices 10, 20 and 30 give taxes of 1, 2 and 3, so a tax left over from the
    // previous price shows at once.
    const qint64 rate = support::addTaxRate(10);
    Product taxed;
    taxed.price = 10.0;
    taxed.price2 = 20.0;
    taxed.price3 = 30.0;
    taxed.tax = rate;
    Product noThird;
    noThird.price = 4.0;
    noThird.price2 = 5.0;
    // Cleared on purpose: a product from the builder has a third price of its own.
    noThird.price3 = QVariant();
    const qint64 a = product(taxed);
    const qint64 b = product(noThird);
    ASSERT_TRUE(add(a));
    ASSERT_TRUE(add(b));
    EXPECT_DOUBLE_EQ(m_state.cartLines.at(0).Tax, 1.0);

    ASSERT_TRUE(counter::handlePriceSelection(m_db, m_state, 2).ok());
    EXPECT_EQ(m_state.priceLevel, 2);
    EXPECT_DOUBLE_EQ(m_state.cartLines.at(0).ppp, 20.0);
    EXPECT_DOUBLE_EQ(m_state.cartLines.at(0).Tax, 2.0);
    EXPECT_DOUBLE_EQ(m_state.cartLines.at(1).ppp, 5.0);

    // A product without a third price keeps the price it has.
    ASSERT_TRUE(counter::handlePriceSelection(m_db, m_state, 3).ok());
    EXPECT_DOUBLE_EQ(m_state.cartLines.at(0).ppp, 30.0);
    EXPECT_DOUBLE_EQ(m_state.cartLines.at(0).Tax, 3.0);
    // 5.0 is the price left by level 2. The line neither drops to 0 nor returns to its first price
    // of 4.0.
    EXPECT_DOUBLE_EQ(m_state.cartLines.at(1).ppp, 5.0);

    // The chosen level again: no level, every line back to its first price.
    ASSERT_TRUE(counter::handlePriceSelection(m_db, m_state, 3).ok());
    // Level 3 was active, so choosing 3 again switches it off. The second line goes from 5.0 to
    // 4.0, which shows that the lines are priced from the stored products again.
    EXPECT_EQ(m_state.priceLevel, 0);
    EXPECT_DOUBLE_EQ(m_state.cartLines.at(0).ppp, 10.0);
    EXPECT_DOUBLE_EQ(m_state.cartLines.at(0).Tax, 1.0);
    EXPECT_DOUBLE_EQ(m_state.cartLines.at(1).ppp, 4.0);

    // A client's price mode wins: the buttons change nothing.
    m_state.priceMode = 2;
    ASSERT_TRUE(counter::handlePriceSelection(m_db, m_state, 3).ok());
    EXPECT_EQ(m_state.priceLevel, 0);
    EXPECT_DOUBLE_EQ(m_state.cartLines.at(0).ppp, 10.0);
    // ... and new lines take the client's price.
    ASSERT_TRUE(add(a));
    // This add only raises the quantity of the existing line, whose price stays. The client's
    // price can therefore be seen only in a cart where the product is new, which is what the fresh
    // state is for.
    EXPECT_DOUBLE_EQ(m_state.cartLines.at(0).quantity, 2.0);
    ShopState fresh;
    fresh.priceMode = 2;
    ASSERT_TRUE(counter::readDataaa(m_db, fresh, a).ok());
    EXPECT_DOUBLE_EQ(fresh.cartLines.at(0).ppp, 20.0);
}

// Setting priceMode alone does not touch lines already in the cart; priceLinesByClientMode has to
// be called after it.
TEST_F(CounterPricingTest, ChosenClientPricesTheLinesByItsMode)
{
    const qint64 rate = support::addTaxRate(20);
    Product p;
    p.price = 10.0;
    p.tax = rate;
    const qint64 bought = product(p);
    const qint64 other = product({});
    const qint64 client = 3;
    // Only one of the two products has a last price for this client, so mode 4 takes 8.0 for the
    // first line and falls back to the first price, 10.0, for the second.
    support::setLastPrice(client, bought, 8.0);
    ASSERT_TRUE(add(bought));
    ASSERT_TRUE(add(other));

    // Mode 0 leaves the lines as they are.
    ASSERT_TRUE(counter::priceLinesByClientMode(m_db, m_state).ok());
    EXPECT_DOUBLE_EQ(m_state.cartLines.at(0).ppp, 10.0);

    // Mode 4 looks last prices up by client, so idamil is set before the lines are priced.
    m_state.idamil = client;
    m_state.priceMode = 4;
    ASSERT_TRUE(counter::priceLinesByClientMode(m_db, m_state).ok());
    EXPECT_DOUBLE_EQ(m_state.cartLines.at(0).ppp, 8.0);
    EXPECT_DOUBLE_EQ(m_state.cartLines.at(0).Tax, 1.6);
    EXPECT_DOUBLE_EQ(m_state.cartLines.at(1).ppp, 10.0);

    // Modes may follow one another on the same cart: the third price replaces the last price, and
    // the tax moves with it, 14.0 x 0.20 = 2.8.
    m_state.priceMode = 3;
    ASSERT_TRUE(counter::priceLinesByClientMode(m_db, m_state).ok());
    EXPECT_DOUBLE_EQ(m_state.cartLines.at(0).ppp, 14.0);
    EXPECT_DOUBLE_EQ(m_state.cartLines.at(0).Tax, 2.8);
}

// Prdpr follows the same mode and level as the cart but cuts the price itself: 10.999 is read as
// 10.99, while a cart line keeps 10.999.
TEST_F(CounterPricingTest, PriceByMainBarcodeIsCutToTheShopPlaces)
{
    Product p;
    p.barcode = 555;
    p.price = 10.999;
    p.price2 = 12.345;
    const qint64 id = product(p);

    auto price = counter::Prdpr(m_db, m_state, 555);
    ASSERT_TRUE(price.ok());
    EXPECT_EQ(price.value(), std::optional<double>(10.99));

    m_state.priceLevel = 2;
    // The optionals are compared exactly, without the tolerance of EXPECT_DOUBLE_EQ, so the cut
    // must yield the same double as the literal.
    EXPECT_EQ(counter::Prdpr(m_db, m_state, 555).value(), std::optional<double>(12.34));

    // Level 2 is still set here, so 7.77 also shows that the client's mode wins over it.
    m_state.priceMode = 4;
    m_state.idamil = 2;
    support::setLastPrice(2, id, 7.777);
    EXPECT_EQ(counter::Prdpr(m_db, m_state, 555).value(), std::optional<double>(7.77));

    // An unknown barcode gives an empty price in a successful result, where PrdID2 fails for one.
    EXPECT_EQ(counter::Prdpr(m_db, m_state, 556).value(), std::optional<double>());
}

} // namespace
