// Adding from the counter's product lists on a real data file: a card of
// the floating panel tests the stock it was read with, a favourite card is
// refused without a pack question, a row of the all-products list tests the
// stock as it is now and may open a pack of any product; a pack opened from
// the list marks the product's price, once; services pass, both spellings.
#include "domain/counter/listadds.h"

#include "data/sqldb.h"
#include "domain/catalogue/productrecord.h"
#include "domain/counter/cart.h"
#include "domain/counter/shopstate.h"
#include "support/builders.h"
#include "support/datafile.h"

#include <gtest/gtest.h>

namespace {

using counter::ScanOutcome;
using support::Product;

enum class Path { Card, Favourite, List };

class ListAddsTest : public support::CounterFileTest {
protected:
    static double stockOf(qint64 id)
    {
        return support::scalarReal(QStringLiteral("SELECT product_quantity FROM products2 WHERE product_id = ?"), {id});
    }

    // The product's row as a list read it, with the stock it showed then.
    Row listed(qint64 id, double shownStock)
    {
        Row row = *catalogue::productById(m_db, id).value();
        row.set(QStringLiteral("product_quantity"), shownStock);
        return row;
    }

    Result<counter::ScanResult> add(Path path, const Row& row)
    {
        switch (path) {
        case Path::Card: return counter::addCardProduct(m_db, m_state, row);
        case Path::Favourite: return counter::addFavourite(m_db, m_state, row);
        case Path::List: return counter::addfromlist(m_db, m_state, row);
        }
        return Failure::technical(QStringLiteral("no path"));
    }

    // A box of 12 pieces with `boxes` in stock (state 1: frozen) and its
    // piece with `stock`.
    qint64 piece(double stock, double boxes, int boxState = 0, const QString& unit = QStringLiteral(" "))
    {
        Product box;
        box.barcode = 900 + ++m_made;
        box.unit = QStringLiteral("علبة");
        box.stock = boxes;
        box.unitval = 12.0;
        box.state = boxState;
        m_box = support::newProduct(box);
        Product p;
        p.barcode = 100 + m_made;
        p.stock = stock;
        p.unit = unit;
        p.superunit = boxes < 0 ? 0 : m_box;
        return support::newProduct(p);
    }

    counter::ShopState m_state;
    qint64 m_box = 0;
    int m_made = 0;
};

TEST_F(ListAddsTest, EachPathTestsTheStockItIsMeantTo)
{
    struct Case {
        const char* name;
        Path path;
        bool block;
        bool returning;
        QString unit;
        double shownStock;  // the stock on the card or row
        double fileStock;   // the stock in the file now
        double boxes;       // boxes in stock; below 0: no box at all
        int boxState;
        double inCart;      // pieces already in the cart
        double boxesInCart;
        double saved;       // pieces on the invoice under edit
        ScanOutcome outcome;
    };
    const QString blank = QStringLiteral(" ");
    const Case cases[] = {
        {"sales beyond stock allowed", Path::Card, false, false, blank, 0, 0, -1, 0, 0, 0, 0, ScanOutcome::Added},
        {"a return takes anything back", Path::List, true, true, blank, 0, 0, -1, 0, 0, 0, 0, ScanOutcome::Added},
        {"a service", Path::Card, true, false, QStringLiteral("خدمة"), 0, 0, -1, 0, 0, 0, 0, ScanOutcome::Added},
        {"a service spelt in English", Path::List, true, false, QStringLiteral("Service"), 0, 0, -1, 0, 0, 0, 0,
         ScanOutcome::Added},
        {"half a piece left", Path::Card, true, false, blank, 0.5, 0.5, -1, 0, 0, 0, 0, ScanOutcome::Added},
        {"the card's stock, not the file's", Path::Card, true, false, blank, 0, 5, -1, 0, 0, 0, 0, ScanOutcome::Short},
        {"the card's stock passes", Path::Card, true, false, blank, 5, 0, -1, 0, 0, 0, 0, ScanOutcome::Added},
        {"the list reads the file's stock", Path::List, true, false, blank, 0, 5, -1, 0, 0, 0, 0, ScanOutcome::Added},
        {"the list is refused by the file's stock", Path::List, true, false, blank, 5, 0, -1, 0, 0, 0, 0,
         ScanOutcome::Short},
        {"all in the cart already", Path::List, true, false, blank, 2, 2, -1, 0, 2, 0, 0, ScanOutcome::Short},
        {"the edited invoice's pieces count", Path::List, true, false, blank, 0, 0, -1, 0, 0, 0, 5, ScanOutcome::Added},
        {"a box to open", Path::Card, true, false, blank, 0, 0, 2, 0, 0, 0, 0, ScanOutcome::AskPack},
        {"the last box is in the cart", Path::Card, true, false, blank, 0, 0, 1, 0, 0, 1, 0, ScanOutcome::Short},
        {"one box left beyond the cart", Path::Card, true, false, blank, 0, 0, 2, 0, 0, 1, 0, ScanOutcome::AskPack},
        {"no box in stock", Path::Card, true, false, blank, 0, 0, 0, 0, 0, 0, 0, ScanOutcome::Short},
        {"a favourite never offers a box", Path::Favourite, true, false, blank, 0, 0, 2, 0, 0, 0, 0,
         ScanOutcome::Short},
        {"a favourite in stock", Path::Favourite, true, false, blank, 3, 3, -1, 0, 0, 0, 0, ScanOutcome::Added},
        {"the list opens a frozen box", Path::List, true, false, blank, 0, 0, 2, 1, 0, 0, 0, ScanOutcome::AskPack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_state = counter::ShopState();
        m_state.blockOutOfStock = c.block;
        m_state.returnMode = c.returning;
        const qint64 id = piece(c.fileStock, c.boxes, c.boxState, c.unit);
        if (c.inCart > 0) {
            ASSERT_TRUE(counter::readDataaa(m_db, m_state, id).ok());
            m_state.cartLines.last().quantity = c.inCart;
        }
        if (c.boxesInCart > 0) {
            ASSERT_TRUE(counter::readDataaa(m_db, m_state, m_box).ok());
            m_state.cartLines.last().quantity = c.boxesInCart;
        }
        if (c.saved > 0) {
            m_state.editMode = true;
            m_state.loadedLines = {{{QStringLiteral("product_id"), id}, {QStringLiteral("product_quantity"), c.saved}}};
        }
        const double before = counter::getProductById(id, m_state.cartLines);

        auto added = add(c.path, listed(id, c.shownStock));
        ASSERT_TRUE(added.ok()) << added.failure().detail.toStdString();
        EXPECT_EQ(added.value().outcome, c.outcome);
        const double after = counter::getProductById(id, m_state.cartLines);
        EXPECT_DOUBLE_EQ(after - before, c.outcome == ScanOutcome::Added ? 1.0 : 0.0);
        if (c.outcome == ScanOutcome::AskPack) {
            EXPECT_EQ(added.value().packId, m_box);
            EXPECT_EQ(added.value().packUnit, QStringLiteral("علبة"));
        }
        // Asking opens nothing.
        EXPECT_DOUBLE_EQ(stockOf(id), c.fileStock);
    }
}

TEST_F(ListAddsTest, ACardOpensOnePackPerConfirmationAndAsksAgainOnTheNextTap)
{
    m_state.blockOutOfStock = true;
    const qint64 id = piece(0, 3);
    // The card keeps the stock it was read with: 0.
    const Row card = listed(id, 0);

    for (int tap = 1; tap <= 2; ++tap) {
        SCOPED_TRACE(tap);
        auto asked = counter::addCardProduct(m_db, m_state, card);
        ASSERT_TRUE(asked.ok());
        ASSERT_EQ(asked.value().outcome, ScanOutcome::AskPack);
        ASSERT_TRUE(counter::openPackAndAdd(m_db, m_state, asked.value(), counter::PackRows::Any).ok());
        // Stock leaves at the posting: each opening adds the pieces of one box.
        EXPECT_DOUBLE_EQ(stockOf(id), 12.0 * tap);
        EXPECT_DOUBLE_EQ(stockOf(m_box), 3.0 - tap);
        ASSERT_EQ(m_state.cartLines.size(), 1);
        EXPECT_DOUBLE_EQ(m_state.cartLines.first().quantity, double(tap));
    }
    // A card never marks the price: only the list does.
    EXPECT_TRUE(m_state.priceOverrides.isEmpty());
}

TEST_F(ListAddsTest, AListOpeningMarksThePriceOnceAndABoxSoldMeanwhileIsRefused)
{
    m_state.blockOutOfStock = true;
    const qint64 id = piece(0, 2, 1);
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        // The stock is read again each time: the pieces of the first box
        // must be in the cart before a second box is asked for.
        if (time == 2)
            m_state.cartLines.first().quantity = 12;
        auto asked = counter::addfromlist(m_db, m_state, listed(id, 0));
        ASSERT_TRUE(asked.ok());
        ASSERT_EQ(asked.value().outcome, ScanOutcome::AskPack);
        ASSERT_TRUE(counter::openListPack(m_db, m_state, asked.value()).ok());
    }
    ASSERT_EQ(m_state.priceOverrides.size(), 1);
    EXPECT_EQ(m_state.priceOverrides.first().id, id);
    EXPECT_DOUBLE_EQ(m_state.priceOverrides.first().pri, 0.0);
    EXPECT_DOUBLE_EQ(stockOf(id), 24.0);
    EXPECT_DOUBLE_EQ(stockOf(m_box), 0.0);

    // Asked while a box was left, answered after another till took it.
    const qint64 other = piece(0, 1);
    auto asked = counter::addfromlist(m_db, m_state, listed(other, 0));
    ASSERT_TRUE(asked.ok());
    ASSERT_EQ(asked.value().outcome, ScanOutcome::AskPack);
    support::query(QStringLiteral("UPDATE products2 SET product_quantity = 0 WHERE product_id = ?"), {m_box});
    const Status refused = counter::openListPack(m_db, m_state, asked.value());
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.failure().key, QStringLiteral("LessQunt"));
    EXPECT_DOUBLE_EQ(stockOf(other), 0.0);
    EXPECT_EQ(counter::getProductById(other, m_state.cartLines), 0.0);
    EXPECT_EQ(m_state.priceOverrides.size(), 1);
}

TEST_F(ListAddsTest, APackProductThatIsGoneLeavesTheShortageNotice)
{
    m_state.blockOutOfStock = true;
    const qint64 id = piece(0, 2);
    support::query(QStringLiteral("DELETE FROM products2 WHERE product_id = ?"), {m_box});
    for (Path path : {Path::Card, Path::List}) {
        auto added = add(path, listed(id, 0));
        ASSERT_TRUE(added.ok());
        EXPECT_EQ(added.value().outcome, ScanOutcome::Short);
    }
}

} // namespace
