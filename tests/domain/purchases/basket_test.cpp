// The purchase basket on a real data file: the one add of a product, the
// footer's figures, the line deletes and the resets of the screen.
#include "domain/purchases/basket.h"
#include "domain/purchases/state.h"

#include "data/sqldb.h"
#include "support/builders.h"
#include "support/datafile.h"

#include <gtest/gtest.h>

namespace {

using purchases::BasketLine;
using purchases::NewBuyScreenState;
using support::Product;

// Drives the purchase basket through its state object, with products read from a real data file.
// The state holds the lines and, beside them, the list of product ids that were added; an add
// extends the id list first and then lets readData merge or append the line. The totals and counts
// are worked out from the lines, and the deletes must shrink both lists together. The last test
// follows what clearing and resetting the screen drop and what they keep.
class PurchaseBasketTest : public support::CounterFileTest {
protected:
    // The sale prices are left to the builder, so the 10, 12 and 14 expected further down are its
    // defaults and not values set here.
    qint64 product(qint64 barcode, double cost = 5.0, int state = 0)
    {
        Product p;
        p.name = QStringLiteral("منتج %1").arg(barcode);
        p.barcode = barcode;
        p.cost = cost;
        p.stock = 7;
        p.state = state;
        return support::newProduct(p);
    }

    // Repeats the two steps of an add: the id is appended, then readData brings the line. The
    // ASSERT leaves only this helper when it fails, so the calling test carries on and its own
    // size checks have to stop it.
    void add(NewBuyScreenState& state, qint64 id)
    {
        state.basketProductIds.append(id);
        auto added = purchases::readData(m_db, state, id);
        ASSERT_TRUE(added.ok());
        EXPECT_TRUE(added.value());
    }

    static QList<double> quantities(const NewBuyScreenState& state)
    {
        QList<double> q;
        for (const BasketLine& line : state.basket)
            q << line.quantity();
        return q;
    }
};

TEST_F(PurchaseBasketTest, AddsMergeOrStackByTheSetting)
{
    const qint64 a = product(11);
    const qint64 b = product(12);

    NewBuyScreenState merged;
    add(merged, a);
    add(merged, b);
    add(merged, a);
    ASSERT_EQ(merged.basket.size(), 2);
    EXPECT_EQ(merged.basket.at(0).productId(), a);
    EXPECT_EQ(merged.basket.at(1).productId(), b);
    // The second add of a raised its first line to 2 and kept its place, so the order is still
    // that of the first adds.
    EXPECT_EQ(quantities(merged), (QList<double>{2.0, 1.0}));

    NewBuyScreenState stacked;
    // Has to be set before the first add, since the setting decides at the time of each add
    // whether a line is merged or appended.
    stacked.newLinePerAdd = true;
    add(stacked, a);
    add(stacked, b);
    add(stacked, a);
    ASSERT_EQ(stacked.basket.size(), 3);
    EXPECT_EQ(stacked.basket.at(0).productId(), a);
    EXPECT_EQ(stacked.basket.at(1).productId(), b);
    EXPECT_EQ(quantities(stacked), (QList<double>{1.0, 1.0, 1.0}));
}

TEST_F(PurchaseBasketTest, AnAddedLineIsTheWholeProductRowWithOnePiece)
{
    const qint64 frozen = product(31, 4.25, 1);
    NewBuyScreenState state;
    add(state, frozen);
    const BasketLine& line = state.basket.first();
    // The quantity is put in front of the product's own columns, so code that walks the row by
    // position meets it first.
    EXPECT_EQ(line.values().names().first(), QStringLiteral("quantity"));
    EXPECT_DOUBLE_EQ(line.quantity(), 1.0);
    EXPECT_DOUBLE_EQ(line.cost(), 4.25);
    EXPECT_DOUBLE_EQ(line.price(1), 10.0);
    EXPECT_DOUBLE_EQ(line.price(2), 12.0);
    EXPECT_DOUBLE_EQ(line.price(3), 14.0);
    EXPECT_DOUBLE_EQ(line.stock(), 7.0);
    EXPECT_EQ(line.barcode(), 31);
    EXPECT_EQ(line.value(QStringLiteral("state")).toLongLong(), 1);
    // A product stored without an expiry gives the text null, not an empty string.
    EXPECT_EQ(line.expiry(), QStringLiteral("null"));

    // An id without a product adds nothing.
    auto missing = purchases::readData(m_db, state, frozen + 100);
    ASSERT_TRUE(missing.ok());
    // A missing product is an ok result holding false. A caller that looks only at ok() would take
    // it for an add.
    EXPECT_FALSE(missing.value());
    EXPECT_EQ(state.basket.size(), 1);
}

TEST_F(PurchaseBasketTest, TotalCutsEachLineButNotItsBinaryNoise)
{
    struct Case {
        const char* name;
        int places;
        QList<QPair<double, double>> lines; // cost, quantity
        double total;
    };
    // The cut is made per line: two lines of 0.125 become 0.12 each and sum to 0.24, where cutting
    // the sum would give 0.25. The cut must still forgive binary noise: 0.29 x 100 is
    // 28.999999999999996 as a double, and a bare truncation would turn it into 28.99 instead of
    // 29.
    const Case cases[] = {
        {"empty basket", 2, {}, 0.0},
        {"extra digits are cut", 2, {{10.999, 1}}, 10.99},
        {"each line is cut", 2, {{0.125, 1}, {0.125, 1}}, 0.24},
        {"0.29 x 100 is 29", 2, {{0.29, 100}}, 29.0},
        {"1.15 x 100 is 115", 2, {{1.15, 100}}, 115.0},
        {"0.70 x 3 is 2.10", 2, {{0.70, 3}}, 2.10},
        {"no decimals", 0, {{12.9, 1}}, 12.0},
        {"a sum keeps its cents", 2, {{10.99, 1}, {0.12, 1}, {0.12, 1}}, 11.23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewBuyScreenState state;
        for (const auto& [cost, quantity] : c.lines) {
            // The row carries nothing but a product id, because the total needs only the cost and
            // quantity set next. No product has to be stored for these cases.
            BasketLine line = BasketLine::fromProduct(Row::of({{QStringLiteral("product_id"), qint64(1)}}));
            line.setCost(cost);
            line.setQuantity(quantity);
            state.basket.append(line);
        }
        EXPECT_NEAR(purchases::calctotal(state, c.places), c.total, 1e-9);
        // The total is both returned and kept in the state, so the two are compared separately.
        // The tolerance of 1e-9 is far below a cent and cannot hide a wrong cut.
        EXPECT_NEAR(state.total, c.total, 1e-9);
    }
}

TEST_F(PurchaseBasketTest, CountsDistinctProductsAndPieces)
{
    const qint64 a = product(11);
    const qint64 b = product(12);
    NewBuyScreenState state;
    state.newLinePerAdd = true;
    EXPECT_EQ(purchases::productCount(state.basket), 0);
    EXPECT_DOUBLE_EQ(purchases::pieceCount(state.basket), 0.0);
    add(state, a);
    add(state, a);
    add(state, b);
    state.basket[0].setQuantity(2.5);
    EXPECT_EQ(purchases::productCount(state.basket), 2);
    // Two lines of a and one of b give 2 distinct products, while the pieces are 2.5 + 1 + 1 =
    // 4.5.
    EXPECT_DOUBLE_EQ(purchases::pieceCount(state.basket), 4.5);

    // Weighed lines: the sum is at three decimals, not its binary noise.
    const struct {
        double first, second, third, pieces;
    } weighed[] = {{0.7, 0.1, 0, 0.8}, {0.3, 0.6, 0, 0.9}, {0.1, 0.2, 0, 0.3}, {0.1, 0.2, 0.3, 0.6}};
    // The three lines from above are reused with new weights; a weight of 0 takes the third line
    // out of the sum.
    for (const auto& w : weighed) {
        state.basket[0].setQuantity(w.first);
        state.basket[1].setQuantity(w.second);
        state.basket[2].setQuantity(w.third);
        // Compared exactly on purpose. As doubles 0.1 + 0.2 is 0.30000000000000004 and 0.7 + 0.1
        // is 0.7999999999999999, so an untreated sum fails here, and so does a bare truncation,
        // which would make 0.799 of the second.
        EXPECT_EQ(purchases::pieceCount(state.basket), w.pieces) << w.first << " + " << w.second << " + " << w.third;
    }
}

TEST_F(PurchaseBasketTest, DeletesFollowTheSetting)
{
    const qint64 a = product(11);
    const qint64 b = product(12);

    // Stacked: the delete cell takes one line and one id.
    NewBuyScreenState stacked;
    stacked.newLinePerAdd = true;
    add(stacked, a);
    add(stacked, a);
    add(stacked, b);
    add(stacked, a);
    // From a, a, b, a this leaves three lines and three ids. Only one of the ids of a may go, as
    // two other lines of that product remain.
    purchases::deleteLineAt(stacked, 0);
    EXPECT_EQ(stacked.basket.size(), 3);
    EXPECT_EQ(stacked.basketProductIds.size(), 3);
    // The line dialog's delete takes every line of the product.
    purchases::deleteProduct(stacked, a);
    ASSERT_EQ(stacked.basket.size(), 1);
    EXPECT_EQ(stacked.basket.first().productId(), b);
    // The ids are compared as a whole list, since a leftover id of a would not show in the lines.
    EXPECT_EQ(stacked.basketProductIds, QList<qint64>{b});

    // Merged: scans appended the id twice; the cell takes every entry.
    NewBuyScreenState merged;
    add(merged, a);
    add(merged, b);
    add(merged, a);
    // The basket has two lines here but three ids, a, b, a. The position counts lines, so the one
    // line of a takes both of its ids with it.
    purchases::deleteLineAt(merged, 0);
    ASSERT_EQ(merged.basket.size(), 1);
    EXPECT_EQ(merged.basketProductIds, QList<qint64>{b});
    // A position past the end changes nothing.
    purchases::deleteLineAt(merged, 5);
    EXPECT_EQ(merged.basket.size(), 1);
}

TEST_F(PurchaseBasketTest, TypedQuantityIsCutToThreeDecimalsWhateverTheMoneyPlaces)
{
    struct Case {
        const char* text;
        double quantity;
    };
    // A shop of 0 decimals buys 2.5 kilos as 2.5, not 2.
    const Case cases[] = {
        {"2.5", 2.5}, {"1.2399", 1.239}, {"-2", -2.0}, {"0.0005", 0.0}, {"abc", 0.0}, {"", 0.0}, {"3", 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The text is the only argument, so the money places cannot reach the result. Digits are
        // cut and not rounded: 1.2399 gives 1.239 and 0.0005 gives 0. Text that is no number
        // counts as 0, and a minus sign is kept.
        EXPECT_DOUBLE_EQ(purchases::typedQuantity(QString::fromUtf8(c.text)), c.quantity);
    }
}

TEST_F(PurchaseBasketTest, NextNumberClearAndReset)
{
    NewBuyScreenState state;
    ASSERT_TRUE(purchases::getLastFactId(m_db, state).ok());
    // With no invoice stored the numbering starts at 1. The row 41 inserted next makes 42 the
    // following number.
    EXPECT_EQ(state.invoiceNumber, 1);
    support::query(QStringLiteral("INSERT INTO factb (factb_id, fact_type, total, paye, rest, state, date, time) "
                                  "VALUES (41, 5, 10, 10, 0, 0, '2026-01-02', '10:00:00')"));

    const qint64 a = product(11);
    add(state, a);
    state.editMode = true;
    // Sets up the screen as if invoice 41 were open for editing, with a supplier, return mode and
    // a date, so that what each reset keeps can be told from what it drops.
    state.invoiceNumber = 41;
    state.idmom = 3;
    state.supplierName = QStringLiteral("مورد");
    state.returnMode = true;
    state.purchaseDate = state.dateStr = QStringLiteral("2026-01-01");
    ASSERT_TRUE(purchases::clearList(m_db, state).ok());
    EXPECT_TRUE(state.basket.isEmpty());
    EXPECT_TRUE(state.basketProductIds.isEmpty());
    EXPECT_FALSE(state.editMode);
    // Clearing leaves the edited invoice: the number moves from 41 to the next free one, 42. The
    // supplier's id and the return mode stay, so the user can go on with a new basket for the same
    // supplier.
    EXPECT_EQ(state.invoiceNumber, 42);
    EXPECT_EQ(state.idmom, 3);
    EXPECT_TRUE(state.returnMode);

    add(state, a);
    state.total = 5;
    state.rest = 2;
    state.supplierController.text = QStringLiteral("مورد");
    // The wider reset also drops the supplier, the return mode and the money figures. The 2 is the
    // number of decimals, which shows in the paid field as 0.00.
    ASSERT_TRUE(purchases::awa(m_db, state, 2).ok());
    EXPECT_TRUE(state.basket.isEmpty());
    EXPECT_EQ(state.idmom, 0);
    EXPECT_TRUE(state.supplierName.isEmpty());
    EXPECT_FALSE(state.returnMode);
    EXPECT_DOUBLE_EQ(state.total, 0);
    EXPECT_DOUBLE_EQ(state.rest, 0);
    EXPECT_EQ(state.paidController.text, QStringLiteral("0.00"));
    EXPECT_TRUE(state.supplierController.text.isEmpty());
    // The purchase date is the one value set above that outlives both resets. The number is still
    // 42 because nothing was saved in between.
    EXPECT_EQ(state.purchaseDate, QStringLiteral("2026-01-01"));
    EXPECT_EQ(state.invoiceNumber, 42);
}

} // namespace
