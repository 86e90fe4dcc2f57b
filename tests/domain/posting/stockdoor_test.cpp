// The stock's one writer on a real data file: the relative update stores its
// sum at 3 decimals, a product without a row changes nothing, an unset stock
// stays unset or counts as 0 as the caller says, and a queued move lands with
// its batch; the restock of the returns and cancellations cuts its quantity
// first and leaves a service as it is.
#include "domain/posting/stockdoor.h"

#include "data/sqldb.h"
#include "domain/catalogue/stockchange.h"
#include "support/builders.h"
#include "support/datafile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using posting::UnsetStock;

class StockDoorTest : public ::testing::Test {
protected:
    void SetUp() override { support::freshDataFile(m_dir); }
    void TearDown() override { SqlDb::closeAll(); }

    QString stockOf(qint64 id)
    {
        return support::rowLines(QStringLiteral("SELECT product_quantity FROM products2 WHERE product_id = ?"), {id})
            .value(0);
    }
    qint64 unsetProduct()
    {
        const qint64 id = support::newProduct();
        EXPECT_TRUE(m_db.execute(QStringLiteral("UPDATE products2 SET product_quantity = NULL WHERE product_id = ?"),
                                 {id})
                        .ok());
        return id;
    }

    QTemporaryDir m_dir;
    SqlDb m_db;
};

TEST_F(StockDoorTest, MovesAreRelativeAndStoredAtThreeDecimals)
{
    const qint64 milk = support::newProduct({.stock = 10});
    struct Case {
        double change;
        const char* stock;
    };
    for (const Case& c : {Case{1.2345, "11.234"}, Case{-0.1, "11.134"}, Case{0.1 + 0.2, "11.434"}}) {
        SCOPED_TRACE(c.change);
        const auto moved = posting::moveStock(m_db, milk, c.change, UnsetStock::StaysUnset);
        ASSERT_TRUE(moved.ok());
        EXPECT_TRUE(moved.value());
        EXPECT_EQ(stockOf(milk), c.stock);
    }
    const auto missing = posting::moveStock(m_db, milk + 100, 1.0, UnsetStock::CountsAsZero);
    ASSERT_TRUE(missing.ok());
    EXPECT_FALSE(missing.value());
}

TEST_F(StockDoorTest, AnUnsetStockFollowsTheCallersRule)
{
    const qint64 kept = unsetProduct();
    const qint64 counted = unsetProduct();
    ASSERT_TRUE(posting::moveStock(m_db, kept, 2.5, UnsetStock::StaysUnset).ok());
    ASSERT_TRUE(posting::moveStock(m_db, counted, 2.5, UnsetStock::CountsAsZero).ok());
    EXPECT_EQ(stockOf(kept), "null");
    EXPECT_EQ(stockOf(counted), "2.5");
}

TEST_F(StockDoorTest, AQueuedMoveLandsWithItsBatch)
{
    const qint64 milk = support::newProduct({.stock = 4});
    const qint64 salt = unsetProduct();
    ASSERT_TRUE(m_db.transaction([&](Tx& tx) {
                        Batch batch = tx.batch();
                        posting::queueStockMove(batch, milk, 0.0004, UnsetStock::StaysUnset);
                        posting::queueStockMove(batch, salt, 1, UnsetStock::CountsAsZero);
                        batch.apply().value();
                    })
                    .ok());
    EXPECT_EQ(stockOf(milk), "4.0");
    EXPECT_EQ(stockOf(salt), "1.0");
}

// An undone return takes its goods out again with the negated quantity.
TEST_F(StockDoorTest, RestockCutsItsQuantityAndLeavesAServiceAlone)
{
    const qint64 milk = support::newProduct({.stock = 10});
    const qint64 delivery = support::newProduct({.stock = 3, .unit = QStringLiteral("خدمة")});
    struct Case {
        double quantity;
        const char* stock;
    };
    for (const Case& c : {Case{1.23456, "11.234"}, Case{-2.0005, "9.234"}, Case{-0.0009, "9.234"}}) {
        SCOPED_TRACE(c.quantity);
        ASSERT_TRUE(catalogue::restock(m_db, milk, c.quantity).ok());
        EXPECT_EQ(stockOf(milk), c.stock);
    }
    ASSERT_TRUE(catalogue::restock(m_db, delivery, 5).ok());
    EXPECT_EQ(stockOf(delivery), "3.0");
    EXPECT_TRUE(catalogue::restock(m_db, milk + 100, 1).ok());
    const qint64 unset = unsetProduct();
    ASSERT_TRUE(catalogue::restock(m_db, unset, 1).ok());
    EXPECT_EQ(stockOf(unset), "null");
}

} // namespace
