// The movement list on a real data file: its two lists with their search
// and paging, and the cancellation of a deposit, a withdrawal and each kind
// of expense, each putting the balance back in one step or not at all.
#include "data/sqldb.h"
#include "domain/cashbox/boxoperation.h"
#include "domain/cashbox/cancellation.h"
#include "domain/cashbox/expense.h"
#include "support/cashboxfile.h"
#include "support/datafile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using cashbox::BoxOperation;
using cashbox::ExpenseMethod;

// Starts each test from a balance of 1000 and an empty set of movements. The helpers save through
// the same functions the program uses, except for the sale, which is inserted directly.
class CancellationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        support::freshDataFile(m_dir);
        support::setCashBalance(1000.0);
    }
    void TearDown() override { SqlDb::closeAll(); }

    // Gives the journal row of the movement.
    qint64 move(BoxOperation op, double amount, const QString& statement = QStringLiteral("move"))
    {
        const auto id = cashbox::saveOperation(m_db, {op, amount, QStringLiteral("2024-05-01"),
                                                      QStringLiteral("10:00:00"), statement});
        // EXPECT and not ASSERT, because gtest's fatal checks can only be used in functions
        // returning void. After a failed save the lookup goes on with id 0.
        EXPECT_TRUE(id.ok());
        // saveOperation gives the id of the movement record, while deletebox takes the number of
        // the journal row. The kind is part of the lookup because tablee_id alone can repeat
        // between kinds.
        return support::scalarInt(QStringLiteral("SELECT rapp_id FROM editboxmoney WHERE typename = 'frombox' "
                                                 "AND tablee_id = ?"),
                                  {id.valueOr(0)});
    }

    // Returns the expense's own id, which is what deletemasrof takes, so no journal lookup is
    // needed as in move().
    qint64 spend(ExpenseMethod method, double amount, bool switchOn, const QString& account = QStringLiteral("Rent"),
                 const QString& statement = QStringLiteral("May"))
    {
        const auto id = cashbox::saveExpense(m_db, {account, statement, QStringLiteral("2024-05-01"),
                                                    QStringLiteral("10:00:00"), method, amount, switchOn});
        EXPECT_TRUE(id.ok());
        return id.valueOr(0);
    }

    // A row of another kind whose statement holds the text searched.
    void journalRowOfASale(const QString& couse)
    {
        // Writes only the journal row and leaves the balance alone, so the 9 never enters the
        // expected sums.
        ASSERT_TRUE(m_db.execute(QStringLiteral("INSERT INTO editboxmoney (amount, date, time, type, couse, typename, "
                                                "tablee_id) VALUES (9, '2024-05-01', '10:00:00', 1, ?, 'fact', 1)"),
                                 {couse})
                        .ok());
    }

    // A failed read is reported here and then gives an empty list, so the caller's comparison
    // still runs.
    static QList<qint64> numbers(const Result<Rows>& rows, const char* column)
    {
        EXPECT_TRUE(rows.ok());
        QList<qint64> out;
        for (const Row& r : rows.valueOr({}))
            out << r.integer(QString::fromLatin1(column));
        return out;
    }

    QTemporaryDir m_dir;
    SqlDb m_db;
};

TEST_F(CancellationTest, ListsFindByNumberOrTextAndNeverShowOtherKinds)
{
    journalRowOfASale(QStringLiteral("rent of the shop"));              // rapp 1
    const qint64 m2 = move(BoxOperation::Deposit, 50, QStringLiteral("rent back")); // rapp 2
    const qint64 m3 = move(BoxOperation::Withdrawal, 20, QStringLiteral("float 12")); // rapp 3
    // With the switch on, the cash expense also writes a journal row of kind masrof, so the
    // movement list has that one to leave out besides the sale.
    const qint64 e1 = spend(ExpenseMethod::Cash, 5, true, QStringLiteral("Rent"), QStringLiteral("May"));
    const qint64 e2 = spend(ExpenseMethod::Card, 5, true, QStringLiteral("Water"), QStringLiteral("bill 3"));
    const qint64 e3 = spend(ExpenseMethod::Cheque, 5, true, QStringLiteral("Power"), QStringLiteral("rent share"));

    struct Case {
        const char* search;
        QList<qint64> movements;
        QList<qint64> expenses;
    };
    // "rent" finds e1 by its account, whatever the case of the letters, and e3 by its statement.
    // "3" finds m3 and e3 by number and e2 by the text "bill 3". These cases rely on the numbering
    // of a fresh file.
    const Case cases[] = {
        {"", {m2, m3}, {e1, e2, e3}},
        {"rent", {m2}, {e1, e3}},       // the sale's row never shows
        {"3", {m3}, {e2, e3}},          // number 3, or the digit in a text
        {"12", {m3}, {}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        const QString s = QString::fromLatin1(c.search);
        EXPECT_EQ(numbers(cashbox::fahstrack(m_db, {s}), "rapp_id"), c.movements);
        EXPECT_EQ(numbers(cashbox::fahsmasrof(m_db, {s}), "mas_id"), c.expenses);
    }
}

TEST_F(CancellationTest, PagesFollowOneAnother)
{
    QList<qint64> all;
    for (int i = 0; i < 7; ++i) {
        // A sale before each deposit leaves gaps in the numbers of the list. If a page were cut
        // before the other kinds are filtered out, it would come back short and end the loop too
        // early.
        journalRowOfASale(QStringLiteral("sale"));
        all << move(BoxOperation::Deposit, 1);
    }
    QList<qint64> read;
    qint64 after = 0;
    for (;;) {
        // Each page starts after the last number already read, and 0 starts at the beginning. The
        // 7 deposits come as pages of 3, 3 and 1.
        const QList<qint64> page = numbers(cashbox::fahstrack(m_db, {QString(), after, 3}), "rapp_id");
        read += page;
        if (page.size() < 3)
            break;
        // Reached only with a full page, so last() has an element to return.
        after = page.last();
    }
    EXPECT_EQ(read, all);
}

TEST_F(CancellationTest, CancellingAMovementPutsTheBalanceBack)
{
    const qint64 deposit = move(BoxOperation::Deposit, 100);
    const qint64 withdrawal = move(BoxOperation::Withdrawal, 40);
    journalRowOfASale(QStringLiteral("sale"));
    // 1000 + 100 - 40 = 1060. Cancelling the deposit takes 100 out again, giving 960, and
    // cancelling the withdrawal returns 40, giving 1000.
    ASSERT_DOUBLE_EQ(support::cashBalance(), 1060.0);

    ASSERT_TRUE(cashbox::deletebox(m_db, deposit).ok());
    EXPECT_DOUBLE_EQ(support::cashBalance(), 960.0);
    ASSERT_TRUE(cashbox::deletebox(m_db, withdrawal).ok());
    EXPECT_DOUBLE_EQ(support::cashBalance(), 1000.0);
    EXPECT_TRUE(support::depositRows().isEmpty());
    // The sale is the one journal row left: a cancellation removes its own row and no other.
    EXPECT_EQ(support::journalRows(), QStringList{"9.0|2024-05-01|10:00:00|1|sale|fact|1"});
}

TEST_F(CancellationTest, CancellingAnExpenseGivesBackOnlyWhatLeftTheBox)
{
    struct Case {
        const char* name;
        ExpenseMethod method;
        bool switchOn;
        double balanceAfterSave;
    };
    const Case cases[] = {
        {"cash that left the box", ExpenseMethod::Cash, true, 970},
        {"cash saved with the switch off", ExpenseMethod::Cash, false, 1000},
        {"card", ExpenseMethod::Card, true, 1000},
        {"cheque", ExpenseMethod::Cheque, true, 1000},
    };
    // The cases share one file, so each has to end with empty tables and a balance of 1000 for the
    // next to start properly.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 id = spend(c.method, 30, c.switchOn);
        // Only cash with the switch on takes the 30 out, 1000 - 30 = 970; the other three leave
        // 1000.
        ASSERT_DOUBLE_EQ(support::cashBalance(), c.balanceAfterSave);
        ASSERT_TRUE(cashbox::deletemasrof(m_db, id).ok());
        // Giving the amount back regardless of method and switch would end at 1030 in the last
        // three cases.
        EXPECT_DOUBLE_EQ(support::cashBalance(), 1000.0);
        EXPECT_TRUE(support::expenseRows().isEmpty());
        EXPECT_TRUE(support::journalRows().isEmpty());
    }
}

TEST_F(CancellationTest, SecondCancellationOfTheSameRowChangesNothing)
{
    const qint64 deposit = move(BoxOperation::Deposit, 100);
    const qint64 expense = spend(ExpenseMethod::Cash, 30, true);
    ASSERT_TRUE(cashbox::deletebox(m_db, deposit).ok());
    ASSERT_TRUE(cashbox::deletemasrof(m_db, expense).ok());
    // Taken after the first cancellations, with the balance back at 1000. Repeating both would
    // take out 100 and return 30, ending at 930.
    const QString after = support::cashBoxTables();

    // The list of another workstation still shows both rows.
    for (const Status& again : {cashbox::deletebox(m_db, deposit), cashbox::deletemasrof(m_db, expense)}) {
        // Both calls have already run when the first check is made, since the list is built before
        // the loop starts.
        ASSERT_FALSE(again.ok());
        EXPECT_EQ(again.failure().key.toStdString(), "cashEntryGone");
    }
    EXPECT_EQ(support::cashBoxTables(), after);
}

TEST_F(CancellationTest, MovementWithoutItsRecordOrAFailingStepChangesNothing)
{
    // The journal row whose movement record is gone: the balance stays.
    const qint64 orphan = move(BoxOperation::Deposit, 100);
    // Deletes the record behind the journal row without touching the balance, which stays at 1100
    // with the deposit still counted in it.
    ASSERT_TRUE(m_db.execute(QStringLiteral("DELETE FROM fromboxmoney")).ok());
    const QString before = support::cashBoxTables();
    const Status refused = cashbox::deletebox(m_db, orphan);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.failure().key.toStdString(), "cashEntryGone");
    EXPECT_EQ(support::cashBoxTables(), before);

    // A journal row of another kind is not a movement of this list.
    journalRowOfASale(QStringLiteral("sale"));
    const qint64 sale = support::scalarInt(QStringLiteral("SELECT rapp_id FROM editboxmoney WHERE typename = 'fact'"));
    EXPECT_FALSE(cashbox::deletebox(m_db, sale).ok());

    // The journal refuses the delete: the balance and the records stay.
    const qint64 deposit = move(BoxOperation::Deposit, 50);
    // It has to be cash with the switch on: another expense has no journal row, so the trigger
    // below would not fire and the cancellation would go through.
    const qint64 expense = spend(ExpenseMethod::Cash, 30, true);
    const QString kept = support::cashBoxTables();
    ASSERT_TRUE(m_db.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON editboxmoney "
                                            "BEGIN SELECT RAISE(ABORT, 'disk full'); END"))
                    .ok());
    EXPECT_FALSE(cashbox::deletebox(m_db, deposit).ok());
    EXPECT_FALSE(cashbox::deletemasrof(m_db, expense).ok());
    // The snapshot covers the earlier orphan and sale rows too, with a balance of 1000 + 100 + 50
    // - 30 = 1120.
    EXPECT_EQ(support::cashBoxTables(), kept);
}

} // namespace
