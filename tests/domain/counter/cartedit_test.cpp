// The direct changes of the cart on a real data file: deleting a line,
// clearing the cart, the quick quantity edit with its pack opening and stock
// alert, the quick price edit with its right and cost floor, and dropping
// the client.
#include "domain/counter/cartedit.h"

#include "base/pos.h"
#include "data/sqldb.h"
#include "domain/counter/cart.h"
#include "domain/counter/shopstate.h"
#include "support/builders.h"
#include "support/datafile.h"
#include "support/users.h"

#include <utility>

#include <gtest/gtest.h>

namespace {

using counter::QuantityOutcome;
using counter::ShopState;
using support::Product;

// Fixture for changing a cart that is already filled. The helpers write products to the data file,
// add them to a ShopState and run a quantity edit, so a test can compare the cart in memory with
// the stock on file. The state belongs to each test, while the data file is reached through m_db.
class CartEditTest : public support::CounterFileTest {
protected:
    // Logins, rights and the shop lock live outside the ShopState, so they are reset after each
    // test; otherwise the user and right set in PriceRightIgnoresTheLoginLock could carry over
    // into a later test.
    void TearDown() override
    {
        support::resetLoginState();
        support::CounterFileTest::TearDown();
    }

    // Makes a product sold by the piece. The pack argument is the product id returned by box(),
    // not a number of pieces; 0 means the product has no box to open.
    qint64 product(qint64 barcode, double stock, qint64 pack = 0)
    {
        Product p;
        p.name = QStringLiteral("منتج %1").arg(barcode);
        p.barcode = barcode;
        p.stock = stock;
        p.superunit = pack;
        p.unit = QStringLiteral("قطعة");
        return support::newProduct(p);
    }

    // Makes the product that stands for the closed box. Its stock counts boxes and unitval the
    // pieces in one, so box(2, 6) holds 12 pieces. The barcode is fixed, so call this once per
    // test and keep 900 free of other products.
    qint64 box(double boxes, double pieces)
    {
        Product b;
        b.name = QStringLiteral("علبة");
        b.barcode = 900;
        b.unit = QStringLiteral("علبة");
        b.stock = boxes;
        b.unitval = pieces;
        return support::newProduct(b);
    }

    // Adds through the real readDataaa, then overwrites the quantity of the line just made. With
    // duplicateLines the new line is at the front, otherwise a product new to the cart is at the
    // end. A failed assertion here ends only this helper, not the calling test.
    void add(ShopState& state, qint64 id, double quantity)
    {
        auto added = counter::readDataaa(m_db, state, id);
        ASSERT_TRUE(added.ok() && added.value());
        if (state.duplicateLines)
            state.cartLines.first().quantity = quantity;
        else
            state.cartLines.last().quantity = quantity;
        // The id list is kept by hand, one entry per add, because deleteLine and clearCart are
        // expected to keep it in step with the lines.
        state.cartProductIds.append(id);
    }

    // Opens and saves an edit in one go, as if nothing happened between the two. It never opens
    // packs: on AskPacks the caller gets the question and the cart stays as it was. EXPECT is used
    // since ASSERT can't stand in a function that returns a value.
    counter::QuantityDecision typeQuantity(ShopState& state, int row, const QString& typed)
    {
        auto edit = counter::openQuantityEdit(m_db, state, row);
        EXPECT_TRUE(edit.ok());
        auto decision = counter::saveQuantity(m_db, state, edit.value(), typed);
        EXPECT_TRUE(decision.ok());
        return decision.ok() ? decision.value() : counter::QuantityDecision{};
    }

    // Reads the stock from the data file, so it shows what was really written and not a figure
    // cached in the state.
    static double stockOf(qint64 id)
    {
        return support::scalarReal(QStringLiteral("SELECT product_quantity FROM products2 WHERE product_id = ?"), {id});
    }
};

// The meaning of a row depends on duplicateLines: when set, only the chosen line goes; when
// merged, the product goes as a whole, with any further line it has.
TEST_F(CartEditTest, DeleteTakesTheRowOrEveryLineOfItsProduct)
{
    const qint64 a = product(1, 10);
    const qint64 b = product(2, 10);
    // Both passes share the products on file but start from a fresh state, so no line of the first
    // pass reaches the second.
    for (const bool duplicate : {true, false}) {
        SCOPED_TRACE(duplicate ? "a line per add" : "merged lines");
        ShopState state;
        state.duplicateLines = duplicate;
        add(state, a, 1);
        add(state, b, 1);
        add(state, a, 2);
        if (!duplicate) {
            // Merged: one line per product; make a second one by hand.
            state.cartLines.append(state.cartLines.first());
            // The three adds left a, b, a in the list, but a merged cart names each product once,
            // so it is set to match before the delete.
            state.cartProductIds = {a, b};
        }
        counter::deleteLine(state, 0);
        // The newest line comes first, so the rows are a, b, a. Deleting row 0 leaves b and the
        // older line of a, and the id list must shrink by one entry too, not lose both entries of
        // a.
        if (duplicate) {
            ASSERT_EQ(state.cartLines.size(), 2);
            EXPECT_EQ(state.cartProductIds.size(), 2);
        } else {
            ASSERT_EQ(state.cartLines.size(), 1);
            EXPECT_EQ(state.cartLines.first().productId(), b);
            EXPECT_EQ(state.cartProductIds, (QList<qint64>{b}));
        }
    }
}

// Clearing ends the work on the current invoice but not the setup of the counter: the chosen
// client, the price mode and the basket slot must outlive it.
TEST_F(CartEditTest, ClearingTheCartEndsAReturnAndAnEditButKeepsTheChosenClient)
{
    support::query(QStringLiteral("INSERT INTO fact (fact_type, total, state, date, time) "
                                  "VALUES (5, 10, 0, '2024-01-01', '10:00:00')"));
    const qint64 a = product(1, 10);
    ShopState state;
    add(state, a, 1);
    // The client is held in two fields. idamil falls to 0 with the cart, while counterClientId
    // keeps 4 for the next one; a change that treats them as one breaks this test.
    state.idamil = 4;
    state.counterClientId = 4;
    state.priceMode = 2;
    state.returnMode = true;
    state.editMode = true;
    state.factNumber = 1;
    state.loadedLines = {{{QStringLiteral("product_id"), a}, {QStringLiteral("product_quantity"), 1.0}}};
    state.priceOverrides = {{a, 0}};
    state.basketSlot = 3;

    ASSERT_TRUE(counter::clearCart(m_db, state).ok());
    EXPECT_TRUE(state.cartLines.isEmpty());
    EXPECT_TRUE(state.cartProductIds.isEmpty());
    EXPECT_EQ(state.idamil, 0);
    EXPECT_FALSE(state.returnMode);
    EXPECT_FALSE(state.editMode);
    EXPECT_TRUE(state.loadedLines.isEmpty());
    EXPECT_TRUE(state.priceOverrides.isEmpty());
    // One invoice is on file, so the number moves on from the edited invoice 1 to the next one, 2.
    EXPECT_EQ(state.factNumber, 2);
    EXPECT_EQ(state.counterClientId, 4);
    EXPECT_EQ(state.priceMode, 2);
    EXPECT_EQ(state.basketSlot, 3);
}

TEST_F(CartEditTest, QuantityWithinTheStockIsSetAndBeyondItRaisesTheAlert)
{
    const qint64 a = product(1, 5);
    ShopState state;
    state.blockOutOfStock = true;
    add(state, a, 1);

    auto edit = counter::openQuantityEdit(m_db, state, 0);
    ASSERT_TRUE(edit.ok());
    // The field shows a whole quantity without decimals, "1" and not "1.000".
    EXPECT_EQ(edit.value().fieldText, QStringLiteral("1"));

    EXPECT_EQ(typeQuantity(state, 0, QStringLiteral("5")).outcome, QuantityOutcome::Set);
    EXPECT_DOUBLE_EQ(state.cartLines.first().quantity, 5.0);
    // Quantities keep three decimals, so 5.001 is the smallest step beyond a stock of 5. The exact
    // stock still passes, and a refusal leaves the 5 set before.
    EXPECT_EQ(typeQuantity(state, 0, QStringLiteral("5.001")).outcome, QuantityOutcome::Short);
    EXPECT_DOUBLE_EQ(state.cartLines.first().quantity, 5.0);

    // The invoice under edit already holds 2 of them.
    state.editMode = true;
    state.loadedLines = {{{QStringLiteral("product_id"), a}, {QStringLiteral("product_quantity"), 2.0}}};
    // The loaded 2 count as available again: 5 in stock + 2 on the invoice = 7, just enough. The
    // figure is typed as an Arabic digit, which must parse like 7.
    EXPECT_EQ(typeQuantity(state, 0, QStringLiteral("٧")).outcome, QuantityOutcome::Set);
    EXPECT_DOUBLE_EQ(state.cartLines.first().quantity, 7.0);

    // Without the stock rule, or taking goods back, any quantity goes.
    state.editMode = false;
    state.blockOutOfStock = false;
    EXPECT_EQ(typeQuantity(state, 0, QStringLiteral("40")).outcome, QuantityOutcome::Set);
    state.blockOutOfStock = true;
    // The stock rule is on again here, so 41 passes against a stock of 5 only because goods are
    // coming back.
    state.returnMode = true;
    EXPECT_EQ(typeQuantity(state, 0, QStringLiteral("41")).outcome, QuantityOutcome::Set);
}

// The stock is shared by all lines of a product, so the check must add the typed figure to what
// the other lines hold, leaving out the old quantity of the edited line.
TEST_F(CartEditTest, QuantityCountsTheProductsOtherLines)
{
    // Each scan on its own line: 2 on another line, 5 in stock.
    const qint64 a = product(1, 5);
    ShopState state;
    state.blockOutOfStock = true;
    state.duplicateLines = true;
    add(state, a, 2);
    add(state, a, 1);
    // Row 0 is the newer line of 1; the other holds 2. Typing 4 needs 4 + 2 = 6 of 5 and is
    // refused, while 3 + 2 = 5 fits exactly.
    EXPECT_EQ(typeQuantity(state, 0, QStringLiteral("4")).outcome, QuantityOutcome::Short);
    EXPECT_DOUBLE_EQ(state.cartLines.first().quantity, 1.0);
    EXPECT_EQ(typeQuantity(state, 0, QStringLiteral("3")).outcome, QuantityOutcome::Set);

    // With boxes of 6, the packs asked for cover the other line too: 2 + 9
    // is 6 beyond the 5 pieces.
    const qint64 boxId = box(3, 6);
    const qint64 b = product(2, 5, boxId);
    ShopState boxed;
    boxed.duplicateLines = true;
    add(boxed, b, 2);
    add(boxed, b, 1);
    const counter::QuantityDecision decision = typeQuantity(boxed, 0, QStringLiteral("9"));
    EXPECT_EQ(decision.outcome, QuantityOutcome::AskPacks);
    EXPECT_EQ(decision.packs, 1);
    // The question before changed nothing, so the other line still counts 2: 2 + 10 = 12 is 7
    // beyond the 5 pieces. One box of 6 falls short, so the packs round up to 2, which the 3 boxes
    // cover.
    const counter::QuantityDecision more = typeQuantity(boxed, 0, QStringLiteral("10"));
    EXPECT_EQ(more.packs, 2);
}

TEST_F(CartEditTest, QuantityThatIsNoNumberNotAboveZeroOrTooLargeChangesNothing)
{
    const qint64 a = product(1, 5);
    ShopState state;
    add(state, a, 2);
    // "0.0004" is above zero as typed but is cut to 0.000, so the test for zero has to see the cut
    // figure. "inf" and "nan" are no usable numbers and count as Invalid, whereas 1e300 is a
    // finite number and counts as TooLarge.
    const std::pair<QString, QuantityOutcome> cases[] = {
        {QStringLiteral(""), QuantityOutcome::Invalid},
        {QStringLiteral("abc"), QuantityOutcome::Invalid},
        {QStringLiteral("inf"), QuantityOutcome::Invalid},
        {QStringLiteral("nan"), QuantityOutcome::Invalid},
        {QStringLiteral("0"), QuantityOutcome::Invalid},
        {QStringLiteral("-3"), QuantityOutcome::Invalid},
        {QStringLiteral("0.0004"), QuantityOutcome::Invalid},
        {QStringLiteral("1e300"), QuantityOutcome::TooLarge},
        {QStringLiteral("1000000000000"), QuantityOutcome::TooLarge},
    };
    for (const auto& [typed, outcome] : cases) {
        EXPECT_EQ(typeQuantity(state, 0, typed).outcome, outcome) << typed.toStdString();
        EXPECT_DOUBLE_EQ(state.cartLines.first().quantity, 2.0);
    }
    // Quantities keep three decimals, cut.
    EXPECT_EQ(typeQuantity(state, 0, QStringLiteral("1.23456")).outcome, QuantityOutcome::Set);
    // Rounding would give 1.235; cutting gives 1.234.
    EXPECT_DOUBLE_EQ(state.cartLines.first().quantity, 1.234);
}

// The whole way of a pack opening: open the edit, save and get the question, then answer yes. The
// same edit and decision are passed on to openPacksForQuantity.
TEST_F(CartEditTest, QuantityBeyondTheStockAsksToOpenEnoughPacks)
{
    // One line of 1, a stock of 3, packs of 6 with 2 packs in stock.
    const qint64 boxId = box(2, 6);
    const qint64 a = product(1, 3, boxId);
    ShopState state;
    state.blockOutOfStock = true;
    add(state, a, 1);

    auto edit = counter::openQuantityEdit(m_db, state, 0);
    ASSERT_TRUE(edit.ok());
    // 2 boxes of 6 give 12 pieces. The state's stockQuantity now holds the 2 boxes, not the 3
    // loose pieces of the product itself.
    EXPECT_DOUBLE_EQ(edit.value().packUnits, 12.0);
    EXPECT_DOUBLE_EQ(state.stockQuantity.toDouble(), 2.0);
    auto decision = counter::saveQuantity(m_db, state, edit.value(), QStringLiteral("10"));
    ASSERT_TRUE(decision.ok());
    EXPECT_EQ(decision.value().outcome, QuantityOutcome::AskPacks);
    // 10 wanted against 3 loose pieces leaves 7 missing, and 7 / 6 rounds up to 2 packs.
    EXPECT_EQ(decision.value().packs, 2);
    // Asking changes nothing yet.
    EXPECT_DOUBLE_EQ(state.cartLines.first().quantity, 1.0);

    ASSERT_TRUE(counter::openPacksForQuantity(m_db, state, edit.value(), decision.value()).ok());
    EXPECT_DOUBLE_EQ(state.cartLines.first().quantity, 10.0);
    // Opening moves 2 x 6 pieces over: 3 + 12 = 15. The 10 in the cart are not taken off, since a
    // quantity edit sells nothing yet.
    EXPECT_DOUBLE_EQ(stockOf(a), 15.0);
    EXPECT_DOUBLE_EQ(stockOf(boxId), 0.0);
}

// Even with its only box opened there would be 3 + 6 = 9 pieces for 10 wanted. The user then gets
// the alert instead of a question that can't help, and the box stays closed.
TEST_F(CartEditTest, TooFewPacksGoToTheStockAlert)
{
    const qint64 boxId = box(1, 6);
    const qint64 a = product(1, 3, boxId);
    ShopState state;
    state.blockOutOfStock = true;
    add(state, a, 1);
    EXPECT_EQ(typeQuantity(state, 0, QStringLiteral("10")).outcome, QuantityOutcome::Short);
    EXPECT_DOUBLE_EQ(stockOf(boxId), 1.0);
}

// The decision can be stale by the time the user answers, so openPacksForQuantity must check the
// boxes on file again and do all of the change or nothing.
TEST_F(CartEditTest, PacksSoldOutBeforeTheAnswerOpenNothing)
{
    const qint64 boxId = box(2, 6);
    const qint64 a = product(1, 3, boxId);
    ShopState state;
    add(state, a, 1);
    auto edit = counter::openQuantityEdit(m_db, state, 0);
    ASSERT_TRUE(edit.ok());
    auto decision = counter::saveQuantity(m_db, state, edit.value(), QStringLiteral("10"));
    ASSERT_TRUE(decision.ok());
    ASSERT_EQ(decision.value().outcome, QuantityOutcome::AskPacks);

    // Another workstation sold a pack meanwhile.
    support::query(QStringLiteral("UPDATE products2 SET product_quantity = 1 WHERE product_id = ?"), {boxId});
    // The decision still says 2 packs while the file now holds 1. A half-done opening would show
    // up as 9 pieces, 0 boxes or a line of 10.
    Status opened = counter::openPacksForQuantity(m_db, state, edit.value(), decision.value());
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.failure().key, QStringLiteral("LessQunt"));
    EXPECT_DOUBLE_EQ(state.cartLines.first().quantity, 1.0);
    EXPECT_DOUBLE_EQ(stockOf(a), 3.0);
    EXPECT_DOUBLE_EQ(stockOf(boxId), 1.0);
}

// Walks the checks in turn on one line with price 20, discount 2, cost 8 and a tax of 10 %. Each
// refusal must leave ppp alone, as the later steps build on it.
TEST_F(CartEditTest, PriceFollowsTheSettingTheRightAndTheCost)
{
    const qint64 tax = support::addTaxRate(10);
    Product p;
    p.barcode = 1;
    p.price = 20.0;
    p.cost = 8;
    p.tax = tax;
    const qint64 id = support::newProduct(p);
    ShopState state;
    add(state, id, 1);
    state.cartLines[0].rimis = 2;
    // The field shows the price after the discount, 20 - 2 = 18, with two decimals.
    EXPECT_EQ(counter::priceFieldText(state, 0), QStringLiteral("18.00"));

    using counter::PriceOutcome;
    // The right is handed in as a flag, so no login is needed here; pricePermitted has its own
    // test below.
    const auto save = [&](const QString& typed, bool permitted) {
        auto saved = counter::savePrice(m_db, state, 0, typed, permitted);
        EXPECT_TRUE(saved.ok());
        return saved.ok() ? saved.value() : PriceOutcome::Invalid;
    };
    // With the setting off the price stays as it is even for a user who holds the right.
    EXPECT_EQ(save(QStringLiteral("15"), true), PriceOutcome::Unchanged);
    state.allowPriceChange = true;
    EXPECT_EQ(save(QStringLiteral("15"), false), PriceOutcome::NotPermitted);
    EXPECT_EQ(save(QStringLiteral("x"), true), PriceOutcome::Invalid);
    // The floor applies to the price after the discount: 7.99 is below the cost of 8, although the
    // stored price would be 7.99 + 2 = 9.99. Exactly 8 passes next.
    EXPECT_EQ(save(QStringLiteral("7.99"), true), PriceOutcome::BelowCost);
    EXPECT_DOUBLE_EQ(state.cartLines[0].ppp, 20.0);

    // The typed figure is after the discount; the discount stays and the
    // tax of one piece follows the new price.
    EXPECT_EQ(save(QStringLiteral("8"), true), PriceOutcome::Set);
    // 8 typed + 2 discount = 10 stored, and 10 % of that 10 is the tax of 1, so the tax is taken
    // before the discount.
    EXPECT_DOUBLE_EQ(state.cartLines[0].ppp, 10.0);
    EXPECT_DOUBLE_EQ(state.cartLines[0].rimis, 2.0);
    EXPECT_DOUBLE_EQ(state.cartLines[0].Tax, 1.0);

    state.allowBelowCost = true;
    EXPECT_EQ(save(QStringLiteral("1.239"), true), PriceOutcome::Set);
    // 1.239 is cut to 1.23, then the discount of 2 is added; rounding would end at 3.24.
    EXPECT_DOUBLE_EQ(state.cartLines[0].ppp, 3.23);

    // Below cost is allowed, below 0 never: the line would pay money out.
    // A price of more digits than money keeps is refused as well.
    for (const auto& [typed, outcome] : {std::pair{QStringLiteral("-0.01"), PriceOutcome::Invalid},
                                         std::pair{QStringLiteral("-5"), PriceOutcome::Invalid},
                                         std::pair{QStringLiteral("1e17"), PriceOutcome::TooLarge},
                                         std::pair{QStringLiteral("inf"), PriceOutcome::Invalid}}) {
        EXPECT_EQ(save(typed, true), outcome) << typed.toStdString();
        EXPECT_DOUBLE_EQ(state.cartLines[0].ppp, 3.23);
    }
    EXPECT_EQ(save(QStringLiteral("0"), true), PriceOutcome::Set);
    // Zero is the lowest price that passes: 0 + 2 = 2 is stored and the customer pays nothing.
    EXPECT_DOUBLE_EQ(state.cartLines[0].ppp, 2.0);
}

// With the lock off, user 0 still needs salison4 to change a price, while user 1 passes even
// though that right was just taken away.
TEST_F(CartEditTest, PriceRightIgnoresTheLoginLock)
{
    support::resetLoginState();
    support::logInUser(0);
    support::setShopLock(false);
    EXPECT_FALSE(counter::pricePermitted());
    support::setRight(pos::salison4, true);
    EXPECT_TRUE(counter::pricePermitted());
    support::setRight(pos::salison4, false);
    support::logInUser(1);
    support::setShopLock(false);
    EXPECT_TRUE(counter::pricePermitted());
}

// Dropping the client also drops his price mode. The lines go back to the first price, 10, not to
// the 14 of the screen's level 3, and that level itself stays for the screen.
TEST_F(CartEditTest, DroppingTheClientPutsTheLinesBackOnTheFirstPrice)
{
    Product p;
    p.barcode = 1;
    p.price = 10.0;
    p.price3 = 14.0;
    const qint64 a = support::newProduct(p);
    p.barcode = 2;
    const qint64 b = support::newProduct(p);
    ShopState state;
    state.priceLevel = 3;
    add(state, a, 2);
    add(state, b, 1);
    state.cartLines[0].rimis = 1;
    state.idamil = 7;
    state.counterClientId = 7;
    state.amilname = QStringLiteral("زبون");
    state.priceMode = 3;
    state.clientPanelOpen = true;

    ASSERT_TRUE(counter::clearClient(m_db, state).ok());
    EXPECT_EQ(state.idamil, 0);
    EXPECT_EQ(state.counterClientId, 0);
    EXPECT_TRUE(state.amilname.isEmpty());
    EXPECT_EQ(state.priceMode, 0);
    EXPECT_FALSE(state.clientPanelOpen);
    EXPECT_EQ(state.priceLevel, 3);
    for (const CartLine& line : state.cartLines)
        EXPECT_DOUBLE_EQ(line.ppp, 10.0);
    // Only the prices are set anew; discount and quantity were entered by hand and must survive.
    EXPECT_DOUBLE_EQ(state.cartLines[0].rimis, 1.0);
    EXPECT_DOUBLE_EQ(state.cartLines[0].quantity, 2.0);
}

} // namespace
