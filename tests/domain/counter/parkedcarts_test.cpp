// The four parked carts on a real data file and the workstation's
// preferences: a cart goes under its slot and comes back with its products
// read again, never at a quantity of 0 or below, and only on its own data
// file.
#include "domain/counter/parkedcarts.h"

#include "base/helpers.h"
#include "base/prefs.h"
#include "data/sqldb.h"
#include "domain/counter/cart.h"
#include "domain/counter/shopstate.h"
#include "support/builders.h"
#include "support/datafile.h"
#include "support/scopedprefs.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

using counter::ShopState;
using support::Product;

class ParkedCartsTest : public support::CounterFileTest {
protected:
    qint64 product(const QString& name, qint64 barcode, double stock, const QString& unit = QStringLiteral(" "))
    {
        Product p;
        p.name = name;
        p.barcode = barcode;
        p.stock = stock;
        p.unit = unit;
        return support::newProduct(p);
    }

    void add(ShopState& state, qint64 id, double quantity)
    {
        auto added = counter::readDataaa(m_db, state, id);
        ASSERT_TRUE(added.ok() && added.value());
        state.cartLines.last().quantity = quantity;
        state.cartProductIds.append(id);
    }

    static QList<double> quantities(const ShopState& state)
    {
        QList<double> out;
        for (const CartLine& line : state.cartLines)
            out << line.quantity;
        return out;
    }

    support::ScopedPreferences m_prefs;
};

TEST_F(ParkedCartsTest, SwitchingSlotsParksTheCartAndBringsTheOtherBack)
{
    const qint64 sugar = product(QStringLiteral("سكر"), 12, 50);
    const qint64 tea = product(QStringLiteral("شاي"), 34, 50);
    ShopState state;
    add(state, sugar, 2);
    add(state, tea, 1);
    state.cartLines[0].rimis = 0.5;

    // Slot 2 has never been used: an empty cart.
    auto taken = counter::takeParkedCart(m_db, state, 2);
    ASSERT_TRUE(taken.ok());
    EXPECT_TRUE(state.cartLines.isEmpty());
    EXPECT_TRUE(state.cartProductIds.isEmpty());
    EXPECT_EQ(state.basketSlot, 2);

    add(state, tea, 3);
    ASSERT_TRUE(counter::takeParkedCart(m_db, state, 1).ok());
    EXPECT_EQ(state.basketSlot, 1);
    ASSERT_EQ(state.cartLines.size(), 2);
    EXPECT_EQ(state.cartLines.at(0).productName(), QStringLiteral("سكر"));
    EXPECT_DOUBLE_EQ(state.cartLines.at(0).rimis, 0.5);
    EXPECT_EQ(quantities(state), (QList<double>{2, 1}));
    EXPECT_EQ(state.cartProductIds, (QList<qint64>{sugar, tea}));

    // Slot 2 kept what the counter had when slot 1 was taken.
    ASSERT_TRUE(counter::takeParkedCart(m_db, state, 2).ok());
    EXPECT_EQ(quantities(state), (QList<double>{3}));

    // Taking the slot in use stores the cart and reads it back unchanged.
    ASSERT_TRUE(counter::takeParkedCart(m_db, state, 2).ok());
    EXPECT_EQ(quantities(state), (QList<double>{3}));
}

TEST_F(ParkedCartsTest, LeavingStoresTheCartUnderItsSlot)
{
    const qint64 sugar = product(QStringLiteral("سكر"), 12, 50);
    ShopState leaving;
    leaving.basketSlot = 3;
    add(leaving, sugar, 4);
    ASSERT_TRUE(counter::saveallbaskets(leaving).ok());

    // A counter opened again starts on slot 1 and finds the cart in slot 3.
    ShopState reopened;
    ASSERT_TRUE(counter::takeParkedCart(m_db, reopened, 3).ok());
    EXPECT_EQ(quantities(reopened), (QList<double>{4}));
}

TEST_F(ParkedCartsTest, ACounterOpenedAgainNeverStoresItsCartOverOneLeftInTheSlot)
{
    const qint64 sugar = product(QStringLiteral("سكر"), 12, 50);
    const qint64 tea = product(QStringLiteral("شاي"), 34, 50);
    const qint64 salt = product(QStringLiteral("ملح"), 56, 50);
    const auto namesOf = [](const ShopState& state) {
        QStringList names;
        for (const CartLine& line : state.cartLines)
            names << line.productName();
        return names.join(QLatin1Char(','));
    };
    // Sugar left in slot 1 and tea in slot 2, as a counter leaves them.
    const auto leaveTwoCarts = [&] {
        ShopState wipe;
        ASSERT_TRUE(counter::clearSalesBaskets(wipe).ok());
        ShopState before;
        add(before, sugar, 2);
        ASSERT_TRUE(counter::takeParkedCart(m_db, before, 2).ok());
        add(before, tea, 1);
        ASSERT_TRUE(counter::saveallbaskets(before).ok());
    };

    struct Case {
        const char* name;
        std::function<void(ShopState&)> act; // on the counter opened again
        const char* cart;                    // what it shows at the end
        const char* slot1;                   // and what slots 1 and 3 then give back
        const char* slot3;
    };
    const auto take = [&](int slot) {
        return [&, slot](ShopState& s) { ASSERT_TRUE(counter::takeParkedCart(m_db, s, slot).ok()); };
    };
    const QList<Case> cases{
        {"press 1", take(1), "سكر", "سكر", ""},
        {"press 2 then 1",
         [&](ShopState& s) {
             take(2)(s);
             EXPECT_EQ(namesOf(s), QStringLiteral("شاي"));
             take(1)(s);
         },
         "سكر", "سكر", ""},
        {"press 1 then 2",
         [&](ShopState& s) {
             take(1)(s);
             take(2)(s);
         },
         "شاي", "سكر", ""},
        {"leave at once", [](ShopState& s) { ASSERT_TRUE(counter::saveallbaskets(s).ok()); }, "", "سكر", ""},
        // A new cart on a counter just opened is another customer's: it goes
        // into the first free slot, and the carts parked stay as they were.
        {"scan salt, press 2",
         [&](ShopState& s) {
             add(s, salt, 1);
             auto taken = counter::takeParkedCart(m_db, s, 2);
             ASSERT_TRUE(taken.ok());
             EXPECT_EQ(taken.value().parkedElsewhere, std::optional<int>(3));
         },
         "شاي", "سكر", "ملح"},
        {"scan salt, press 1",
         [&](ShopState& s) {
             add(s, salt, 1);
             take(1)(s);
         },
         "سكر", "سكر", "ملح"},
        {"scan salt, leave",
         [&](ShopState& s) {
             add(s, salt, 1);
             auto stored = counter::saveallbaskets(s);
             ASSERT_TRUE(stored.ok());
             EXPECT_EQ(stored.value(), std::optional<int>(3));
         },
         "ملح", "سكر", "ملح"},
        // Once taken, the slot holds what the counter holds, also when the
        // cashier has emptied it (or sold it).
        {"press 1, empty the cart, press 2",
         [&](ShopState& s) {
             take(1)(s);
             counter::clearCurrentList(s);
             take(2)(s);
         },
         "شاي", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        leaveTwoCarts();
        ShopState reopened;
        c.act(reopened);
        EXPECT_EQ(namesOf(reopened).toStdString(), c.cart);
        for (int slot : {1, 3}) {
            ShopState again;
            again.basketSlot = 4;
            again.basketTaken = true;
            ASSERT_TRUE(counter::takeParkedCart(m_db, again, slot).ok());
            EXPECT_EQ(namesOf(again).toStdString(), slot == 1 ? c.slot1 : c.slot3) << slot;
        }
    }
}

TEST_F(ParkedCartsTest, ACounterOpenedAgainWithEverySlotTakenKeepsItsCartAndSaysSo)
{
    const qint64 sugar = product(QStringLiteral("سكر"), 12, 50);
    const qint64 tea = product(QStringLiteral("شاي"), 34, 50);
    // Four customers' carts left in the four slots.
    ShopState before;
    for (int slot = 1; slot <= counter::parkedCartSlots; ++slot) {
        add(before, sugar, slot);
        ASSERT_TRUE(counter::takeParkedCart(m_db, before, slot % counter::parkedCartSlots + 1).ok());
    }
    ShopState reopened;
    add(reopened, tea, 1);
    auto taken = counter::takeParkedCart(m_db, reopened, 2);
    ASSERT_FALSE(taken.ok());
    EXPECT_EQ(taken.failure().key, QStringLiteral("parkedCartsFull"));
    EXPECT_EQ(reopened.basketSlot, 1);
    EXPECT_EQ(quantities(reopened), (QList<double>{1}));
    auto left = counter::saveallbaskets(reopened);
    ASSERT_FALSE(left.ok());
    EXPECT_EQ(left.failure().key, QStringLiteral("parkedCartsFull"));
    for (int slot = 1; slot <= counter::parkedCartSlots; ++slot) {
        auto parked = pos::loadList(counter::parkedCartKey(slot));
        ASSERT_TRUE(parked.ok());
        ASSERT_EQ(parked.value().size(), 1) << slot;
        EXPECT_DOUBLE_EQ(CartLine::fromMap(parked.value().first()).quantity, double(slot)) << slot;
    }
}

TEST_F(ParkedCartsTest, ComesBackWithTheProductsAsTheyAreNow)
{
    const qint64 kept = product(QStringLiteral("باق"), 11, 10);
    const qint64 gone = product(QStringLiteral("محذوف"), 12, 10);
    const qint64 recoded = product(QStringLiteral("آخر"), 13, 10);
    ShopState state;
    state.blockOutOfStock = false;
    add(state, kept, 2);
    add(state, gone, 2);
    add(state, recoded, 2);
    const double parkedPrice = state.cartLines.at(0).ppp;
    ASSERT_TRUE(counter::takeParkedCart(m_db, state, 2).ok());

    support::query(QStringLiteral("UPDATE products2 SET product_quantity = 7, product_price = 99 WHERE product_id = ?"), {kept});
    support::query(QStringLiteral("DELETE FROM products2 WHERE product_id = ?"), {gone});
    // The id now names a product with another barcode.
    support::query(QStringLiteral("UPDATE products2 SET product_brc = 999 WHERE product_id = ?"), {recoded});

    auto taken = counter::takeParkedCart(m_db, state, 1);
    ASSERT_TRUE(taken.ok());
    ASSERT_EQ(state.cartLines.size(), 1);
    const CartLine& line = state.cartLines.first();
    EXPECT_EQ(line.productId(), kept);
    EXPECT_DOUBLE_EQ(line.product.real(QStringLiteral("product_quantity")), 7.0);
    // The price stays as parked.
    EXPECT_DOUBLE_EQ(line.ppp, parkedPrice);
    EXPECT_EQ(taken.value().dropped, (QStringList{QStringLiteral("محذوف"), QStringLiteral("آخر")}));
    EXPECT_EQ(state.cartProductIds, (QList<qint64>{kept}));
}

TEST_F(ParkedCartsTest, UnderTheStockRuleNoLineComesBackAboveTheStockOrAtZero)
{
    struct Case {
        double parked;
        double stock;
        bool kept;
        double back;
    };
    const QList<Case> cases{
        {5, 3, true, 3},   // down to the stock left
        {2, 10, true, 2},  // enough stock: unchanged
        {5, 0, false, 0},  // no stock: left out, never a line of 0
        {5, -2, false, 0}, // below 0: left out, never a negative line
        {1.5, 0.5, true, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.parked << " parked, stock " << c.stock);
        support::query(QStringLiteral("DELETE FROM products2"));
        const qint64 id = product(QStringLiteral("منتج"), 12, c.stock);
        ShopState state;
        state.blockOutOfStock = true;
        // A counter at work on slot 4 (each case leaves its cart there).
        state.basketSlot = 4;
        state.basketTaken = true;
        add(state, id, c.parked);
        ASSERT_TRUE(counter::takeParkedCart(m_db, state, 2).ok());
        auto taken = counter::takeParkedCart(m_db, state, 4);
        ASSERT_TRUE(taken.ok());
        ASSERT_EQ(state.cartLines.size(), c.kept ? 1 : 0);
        if (c.kept) {
            EXPECT_DOUBLE_EQ(state.cartLines.first().quantity, c.back);
        }
        EXPECT_EQ(taken.value().dropped.size() + taken.value().reduced.size(), c.back == c.parked ? 0 : 1);
    }
}

TEST_F(ParkedCartsTest, LinesOfOneProductShareItsStock)
{
    // Every add on a line of its own: three lines of one product.
    const qint64 id = product(QStringLiteral("منتج"), 12, 10);
    ShopState state;
    state.blockOutOfStock = true;
    state.duplicateLines = true;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(counter::readDataaa(m_db, state, id).ok());
        state.cartLines.first().quantity = 3;
    }
    ASSERT_EQ(quantities(state), (QList<double>{3, 3, 3}));
    ASSERT_TRUE(counter::takeParkedCart(m_db, state, 2).ok());
    support::query(QStringLiteral("UPDATE products2 SET product_quantity = 4 WHERE product_id = ?"), {id});

    auto taken = counter::takeParkedCart(m_db, state, 1);
    ASSERT_TRUE(taken.ok());
    // 3 of the 4 left go to the first line, the last one to the second, and
    // the third line finds nothing left.
    EXPECT_EQ(quantities(state), (QList<double>{3, 1}));
    EXPECT_EQ(taken.value().reduced.size(), 1);
    EXPECT_EQ(taken.value().dropped.size(), 1);
    EXPECT_EQ(state.cartProductIds, (QList<qint64>{id}));
}

TEST_F(ParkedCartsTest, ServicesAndAnOpenReturnKeepTheirQuantity)
{
    const qint64 service = product(QStringLiteral("توصيل"), 12, 0, QStringLiteral("خدمة"));
    const qint64 goods = product(QStringLiteral("منتج"), 13, 1);
    ShopState state;
    state.blockOutOfStock = true;
    add(state, service, 2);
    ASSERT_TRUE(counter::takeParkedCart(m_db, state, 2).ok());
    ASSERT_TRUE(counter::takeParkedCart(m_db, state, 1).ok());
    EXPECT_EQ(quantities(state), (QList<double>{2}));

    // Goods taken back are no sale: the stock does not bound them.
    state.returnMode = true;
    state.cartLines.clear();
    add(state, goods, 5);
    ASSERT_TRUE(counter::takeParkedCart(m_db, state, 2).ok());
    ASSERT_TRUE(counter::takeParkedCart(m_db, state, 1).ok());
    EXPECT_EQ(quantities(state), (QList<double>{5}));
}

TEST_F(ParkedCartsTest, WithoutTheStockRuleLinesComeBackAsParked)
{
    const qint64 id = product(QStringLiteral("منتج"), 12, 1);
    ShopState state;
    add(state, id, 5);
    ASSERT_TRUE(counter::takeParkedCart(m_db, state, 2).ok());
    ASSERT_TRUE(counter::takeParkedCart(m_db, state, 1).ok());
    EXPECT_EQ(quantities(state), (QList<double>{5}));
}

TEST_F(ParkedCartsTest, AnUnreadableSlotKeepsTheCartAndTheSlot)
{
    const qint64 id = product(QStringLiteral("منتج"), 12, 10);
    ShopState state;
    add(state, id, 2);
    prefs::setText(counter::parkedCartKey(3), QStringLiteral("{not json"));
    auto taken = counter::takeParkedCart(m_db, state, 3);
    EXPECT_FALSE(taken.ok());
    EXPECT_EQ(state.basketSlot, 1);
    EXPECT_EQ(quantities(state), (QList<double>{2}));
}

TEST_F(ParkedCartsTest, ClearingTouchesTheCartOrEverySlot)
{
    const qint64 id = product(QStringLiteral("منتج"), 12, 10);
    ShopState state;
    add(state, id, 2);
    ASSERT_TRUE(counter::takeParkedCart(m_db, state, 2).ok());
    add(state, id, 1);

    // The current list only: the slot keeps what was stored.
    counter::clearCurrentList(state);
    EXPECT_TRUE(state.cartLines.isEmpty());
    EXPECT_TRUE(state.cartProductIds.isEmpty());
    EXPECT_EQ(state.basketSlot, 2);
    ASSERT_TRUE(counter::takeParkedCart(m_db, state, 1).ok());
    EXPECT_EQ(quantities(state), (QList<double>{2}));

    state.basketSlot = 3;
    ASSERT_TRUE(counter::clearSalesBaskets(state).ok());
    EXPECT_EQ(state.basketSlot, 1);
    EXPECT_TRUE(state.cartLines.isEmpty());
    for (int slot = 1; slot <= counter::parkedCartSlots; ++slot) {
        auto stored = pos::loadList(counter::parkedCartKey(slot));
        ASSERT_TRUE(stored.ok());
        EXPECT_TRUE(stored.value().isEmpty()) << slot;
    }
}

TEST_F(ParkedCartsTest, EachDataFileKeepsItsOwnSlots)
{
    const qint64 id = product(QStringLiteral("منتج"), 12, 10);
    ShopState state;
    add(state, id, 2);
    ASSERT_TRUE(counter::saveallbaskets(state).ok());

    EXPECT_NE(counter::parkedCartKey(1, QStringLiteral("/a/shop.BELVOQ")),
              counter::parkedCartKey(1, QStringLiteral("/b/shop.BELVOQ")));
    EXPECT_EQ(counter::parkedCartKey(1, QStringLiteral("/a/./shop.BELVOQ")),
              counter::parkedCartKey(1, QStringLiteral("/a/shop.BELVOQ")));

    // Another data file on this workstation finds slot 1 empty.
    QTemporaryDir other;
    support::freshDataFile(other, QStringLiteral("other.BELVOQ"));
    SqlDb otherDb;
    ShopState elsewhere;
    elsewhere.basketSlot = 2;
    ASSERT_TRUE(counter::takeParkedCart(otherDb, elsewhere, 1).ok());
    EXPECT_TRUE(elsewhere.cartLines.isEmpty());
}

} // namespace
