// Stock changes outside sales and purchases on a real data file: the sum is
// cut to 3 decimals, the journal gets the change when it is not 0, and
// both land together.
#include "domain/catalogue/stockchange.h"

#include "data/sqldb.h"
#include "data/startup/repairs.h"
#include "support/builders.h"
#include "support/datafile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using catalogue::StockChange;

// Each test works on its own fresh data file in its own temporary directory, after the startup
// step that the setup runs on it.
class StockChangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        support::freshDataFile(m_dir);
        ASSERT_TRUE(startup::addColumnIfNotExists3(m_db).ok());
    }
    // TearDown runs before the members are destroyed, so the connections are closed by the time
    // QTemporaryDir removes the file.
    void TearDown() override { SqlDb::closeAll(); }

    qint64 product(double stock)
    {
        return support::newProduct(
            {.name = QStringLiteral("p"), .barcode = 1, .price = 1, .cost = 1, .stock = stock});
    }

    QTemporaryDir m_dir;
    SqlDb m_db;
    const QDate m_day{2024, 3, 5};
};

TEST_F(StockChangeTest, AddsTheCutSumAndJournalsTheChange)
{
    struct Case {
        double stock;
        double delta;
        StockChange kind;
        double expected;
        double journalled; // 0: no journal row
    };
    // Cutting differs from rounding in the last case: 1 + 1.23456 = 2.23456 gives 2.234, where
    // rounding would give 2.235, and the journal gets 1.234. A change of 0.0004 is cut to nothing
    // and leaves no journal row. 0.1 + 0.2 must come out as 0.3.
    const Case cases[] = {
        {7.5, 2.25, StockChange::Manual, 9.75, 2.25},
        {7.5, 0, StockChange::Manual, 7.5, 0},
        {2, -3, StockChange::Manual, -1, -3},
        {7.5, 0.0004, StockChange::Manual, 7.5, 0},
        {10, -2.5, StockChange::WriteOff, 7.5, -2.5},
        {0.1, 0.2, StockChange::Manual, 0.3, 0.2},
        {1, 1.23456, StockChange::Opening, 2.234, 1.234},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stock << " + " << c.delta);
        // Products pile up over the cases, but the journal is read without a filter, so it has to
        // start empty each time.
        ASSERT_TRUE(m_db.execute(QStringLiteral("DELETE FROM addtomagaza")).ok());
        const qint64 id = product(c.stock);
        auto stock = catalogue::changeStock(m_db, id, c.delta, c.kind, m_day);
        ASSERT_TRUE(stock.ok());
        EXPECT_DOUBLE_EQ(stock.value(), c.expected);
        EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT product_quantity FROM products2 WHERE product_id = ?"),
                                             {id}),
                         c.expected);
        const Rows journal = support::query(QStringLiteral("SELECT * FROM addtomagaza"));
        ASSERT_EQ(journal.size(), c.journalled != 0 ? 1 : 0);
        if (!journal.isEmpty()) {
            EXPECT_EQ(journal.first().integer("product_id"), id);
            EXPECT_DOUBLE_EQ(journal.first().real("product_quantity"), c.journalled);
            EXPECT_EQ(journal.first().text("Date"), QStringLiteral("2024-03-05"));
            EXPECT_EQ(journal.first().integer("state"), int(c.kind));
        }
    }
}

TEST_F(StockChangeTest, AChangeLandsWithItsJournalOrNotAtAll)
{
    const qint64 id = product(4);
    // No product has this id, so the change must report a failure instead of updating nothing and
    // succeeding.
    EXPECT_FALSE(catalogue::changeStock(m_db, id + 1, 1, StockChange::Manual, m_day).ok());

    // Without this column the journal row cannot be written. The stock must then still be 4, which
    // shows that both writes stand or fall together.
    ASSERT_TRUE(m_db.execute(QStringLiteral("ALTER TABLE addtomagaza DROP COLUMN state")).ok());
    EXPECT_FALSE(catalogue::changeStock(m_db, id, 1, StockChange::Manual, m_day).ok());
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT product_quantity FROM products2")), 4);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM addtomagaza")), 0);
}

} // namespace
