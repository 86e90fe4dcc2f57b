// The cash-box balance and its journal on a real data file.
#include "data/sqldb.h"
#include "domain/cashbox/boxmoney.h"
#include "support/datafile.h"

#include <QTemporaryDir>

#include <limits>

#include <gtest/gtest.h>

namespace {

// Exercises the cash box on a data file whose `money` row with total_id 1 starts at 100.0.
// udatemonybox shifts that balance and leaves the journal alone; moveBox shifts it and also adds a
// row to `editboxmoney`, giving back the row's id. Balance and journal must change together or not
// at all, so the failing cases look at both tables: no balance row, an amount too large for the
// decimals, a refused journal insert, and an enclosing transaction that fails.
constexpr int places = 2; // the shop's decimals

class BoxMoneyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        support::freshDataFile(m_dir);
        // The figures in the tests count from this 100.0, so a failed insert has to end the test
        // here.
        ASSERT_TRUE(m_db.execute(QStringLiteral("INSERT INTO money (total_id, total) VALUES (1, 100.0)")).ok());
    }
    // Closes the connections before m_dir is destroyed and its directory removed.
    void TearDown() override { SqlDb::closeAll(); }

    static double balance() { return support::scalarReal(QStringLiteral("SELECT total FROM money WHERE total_id=1")); }
    static qint64 journalRows() { return support::scalarInt(QStringLiteral("SELECT count(*) FROM editboxmoney")); }

    // Filled by position: amount, date, time, type, couse, typename and tablee_id, as the column
    // checks below confirm.
    static cashbox::JournalEntry saleEntry()
    {
        return {12.75, QStringLiteral("2024-03-01"), QStringLiteral("10:15:00"), 1, QStringLiteral("ملاحظة"),
                QStringLiteral("fact"), 41};
    }

    QTemporaryDir m_dir;
    SqlDb m_db;
};

TEST_F(BoxMoneyTest, AmountsMoveTheBalanceRelatively)
{
    struct Case {
        const char* name;
        double amount;
        double after;
    };
    // The amounts add up from case to case: 100 + 12.5 = 112.5, then - 2.25 = 110.25, then - 200 =
    // -89.75. Reordering them changes the expected balances.
    const Case cases[] = {
        {"zero leaves it", 0.0, 100.0},
        {"money in", 12.5, 112.5},
        {"money out", -2.25, 110.25},
        {"below zero is allowed", -200.0, -89.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(cashbox::udatemonybox(m_db, c.amount).ok());
        EXPECT_DOUBLE_EQ(balance(), c.after);
    }
    EXPECT_EQ(journalRows(), 0);
}

TEST_F(BoxMoneyTest, MissingBalanceRowFailsInsteadOfLosingTheAmount)
{
    // The row is renumbered, not deleted, so its 100.0 can still be checked at the end.
    ASSERT_TRUE(m_db.execute(QStringLiteral("UPDATE money SET total_id = 2")).ok());
    // To SQL, an UPDATE that matches no row is a success, so a missing balance row must be
    // reported as a failure of its own or the 50.0 would vanish unnoticed.
    const Status moved = cashbox::udatemonybox(m_db, 50.0);
    ASSERT_FALSE(moved.ok());
    EXPECT_EQ(moved.failure().key.toStdString(), "cashBoxRowMissing");

    const auto posted = cashbox::moveBox(m_db, 12.75, saleEntry(), places);
    ASSERT_FALSE(posted.ok());
    EXPECT_EQ(journalRows(), 0);
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT total FROM money")), 100.0);
}

TEST_F(BoxMoneyTest, BalanceAndJournalRowLandTogether)
{
    const auto posted = cashbox::moveBox(m_db, 12.75, saleEntry(), places);
    ASSERT_TRUE(posted.ok());
    EXPECT_DOUBLE_EQ(balance(), 112.75);
    const Rows rows = support::query(QStringLiteral("SELECT * FROM editboxmoney"));
    // Stops the test on any other count, since first() needs a row.
    ASSERT_EQ(rows.size(), 1);
    const Row& r = rows.first();
    EXPECT_EQ(r.integer(QStringLiteral("rapp_id")), posted.value());
    EXPECT_DOUBLE_EQ(r.real(QStringLiteral("amount")), 12.75);
    EXPECT_EQ(r.text(QStringLiteral("date")).toStdString(), "2024-03-01");
    EXPECT_EQ(r.text(QStringLiteral("time")).toStdString(), "10:15:00");
    EXPECT_EQ(r.integer(QStringLiteral("type")), 1);
    EXPECT_EQ(r.text(QStringLiteral("couse")).toStdString(), "ملاحظة");
    EXPECT_EQ(r.text(QStringLiteral("typename")).toStdString(), "fact");
    EXPECT_EQ(r.integer(QStringLiteral("tablee_id")), 41);

    // A refund of the return kind: a positive amount that lowers the box.
    cashbox::JournalEntry refund{5.0, QStringLiteral("2024-03-01"), QStringLiteral("11:00:00"), 0, {},
                                 QStringLiteral("refact"), 3};
    // The sign that moves the balance is in this argument, while the entry keeps a positive 5.0
    // with type 0: 112.75 - 5 = 107.75.
    ASSERT_TRUE(cashbox::moveBox(m_db, -5.0, refund, places).ok());
    EXPECT_DOUBLE_EQ(balance(), 107.75);
    EXPECT_EQ(journalRows(), 2);
}

TEST_F(BoxMoneyTest, AnAmountThatCannotKeepItsCentsMovesNothing)
{
    struct Case {
        double amount;
        int places;
    };
    // 5e12 keeps its 2 decimals but not a third: the shop's decimals decide.
    const Case cases[] = {{1e17, 2}, {1e300, 2}, {std::numeric_limits<double>::infinity(), 2}, {5e12, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        cashbox::JournalEntry entry = saleEntry();
        // Kept equal to the amount moved, so that the size is the only thing wrong with the call.
        entry.amount = c.amount;
        const auto moved = cashbox::moveBox(m_db, c.amount, entry, c.places);
        ASSERT_FALSE(moved.ok());
        EXPECT_EQ(moved.failure().key, QStringLiteral("amountTooLarge"));
        EXPECT_DOUBLE_EQ(balance(), 100.0);
        EXPECT_EQ(journalRows(), 0);
    }
    cashbox::JournalEntry entry = saleEntry();
    entry.amount = 5e12;
    // The amount refused with 3 decimals goes through with 2, so it is the decimals that decide
    // and not a fixed ceiling.
    EXPECT_TRUE(cashbox::moveBox(m_db, 5e12, entry, 2).ok());
}

TEST_F(BoxMoneyTest, FailingJournalRowUndoesTheBalance)
{
    // The trigger lets the balance change and refuses only the journal row, so a balance of 112.75
    // here would mean half a movement was kept.
    ASSERT_TRUE(m_db.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON editboxmoney "
                                            "BEGIN SELECT RAISE(ABORT, 'disk full'); END"))
                    .ok());
    EXPECT_FALSE(cashbox::moveBox(m_db, 12.75, saleEntry(), places).ok());
    EXPECT_DOUBLE_EQ(balance(), 100.0);
    EXPECT_EQ(journalRows(), 0);
}

TEST_F(BoxMoneyTest, MovementJoinsTheCallersPosting)
{
    // The caller's posting fails after the cash movement: nothing stays.
    Status posting = m_db.transaction([&](Tx& tx) -> Status {
        // Going through tx.db() makes the movement part of the caller's open transaction; it must
        // not commit on its own.
        cashbox::moveBox(tx.db(), 12.75, saleEntry(), places).value();
        // Returning a failure makes the transaction roll back, and the finished cash movement goes
        // with it.
        return Failure::ofKey(QStringLiteral("somethingWrong"));
    });
    EXPECT_FALSE(posting.ok());
    EXPECT_DOUBLE_EQ(balance(), 100.0);
    EXPECT_EQ(journalRows(), 0);
}

} // namespace
