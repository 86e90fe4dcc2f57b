// Deposits and withdrawals of the cash box on a real data file: the checks
// of the form, the rows written together with the balance, a failure that
// leaves every table as it was, and two workstations depositing at once.
#include "data/sqldb.h"
#include "domain/cashbox/boxoperation.h"
#include "support/cashboxfile.h"
#include "support/child.h"
#include "support/datafile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using cashbox::BoxFormError;
using cashbox::BoxOperation;

// Each movement saved in this file carries this day and hour, so the expected rows further down
// can be written out as plain text.
const QString day = QStringLiteral("2024-05-01");
const QString hour = QStringLiteral("10:15:00");

// gtest builds a new fixture object for each test, so no test sees another's rows. The expected
// balances below are counted from the 100 set here.
class BoxOperationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        support::freshDataFile(m_dir);
        support::setCashBalance(100.0);
    }
    // gtest runs this before it destroys the members, so the connections are closed while the
    // temporary directory still exists.
    void TearDown() override { SqlDb::closeAll(); }

    // Hands the result back unchecked, because some tests need the id of a saved movement and
    // others need the failure.
    Result<qint64> save(BoxOperation op, double amount, const QString& statement = QStringLiteral("بيان"))
    {
        return cashbox::saveOperation(m_db, {op, amount, day, hour, statement});
    }

    QTemporaryDir m_dir;
    SqlDb m_db;
};

TEST_F(BoxOperationTest, FormStopsAtTheAmountThenAtTheStatement)
{
    struct Case {
        const char* amount;
        const char* statement;
        BoxFormError error;
    };
    const Case cases[] = {
        {"", "rent", BoxFormError::Amount},
        {".", "rent", BoxFormError::Amount},
        {"0", "rent", BoxFormError::Amount},
        {"0.0", "", BoxFormError::Amount}, // the amount first: the errors never show together
        {"abc", "rent", BoxFormError::Amount},
        {"50", "", BoxFormError::Statement},
        {"50", "   ", BoxFormError::Statement},
        {"50", "rent", BoxFormError::None},
        {"0.5", "rent", BoxFormError::None},
        {"12.", "rent", BoxFormError::None},
        {"\xd9\xa1\xd9\xa2", "rent", BoxFormError::None}, // Arabic-Indic 12
        {"0.004", "rent", BoxFormError::Amount}, // nothing left at the shop's 2 decimals
        {"0.01", "rent", BoxFormError::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " / " + c.statement);
        // The texts are read as UTF-8 because the Arabic-Indic digits take two bytes each; read as
        // Latin-1 they would become four unrelated characters. The last argument is the number of
        // decimals the shop keeps.
        EXPECT_EQ(cashbox::checkBoxForm(QString::fromUtf8(c.amount), QString::fromUtf8(c.statement), 2), c.error);
    }
    EXPECT_DOUBLE_EQ(*cashbox::typedAmount(QStringLiteral("\u0661\u0662.5")), 12.5);
    // The double nearest to 10.995 lies just below it, so the expected result at 2 decimals is
    // 10.99 and not 11.00.
    EXPECT_DOUBLE_EQ(*cashbox::typedAmount(QStringLiteral("10.995"), 2), 10.99);
    // An amount that shrinks to zero comes back as no value at all, not as 0.
    EXPECT_FALSE(cashbox::typedAmount(QStringLiteral("0.004"), 2));
}

TEST_F(BoxOperationTest, DepositAndWithdrawalWriteTheirRowAndJournalRowWithTheBalance)
{
    const auto deposit = save(BoxOperation::Deposit, 50.0, QStringLiteral("رأس مال"));
    ASSERT_TRUE(deposit.ok());
    EXPECT_DOUBLE_EQ(support::cashBalance(), 150.0);
    // A withdrawal beyond the balance is written, and the box goes below 0.
    const auto withdrawal = save(BoxOperation::Withdrawal, 400.0, QStringLiteral("سحب"));
    ASSERT_TRUE(withdrawal.ok());
    EXPECT_DOUBLE_EQ(support::cashBalance(), -250.0);

    // Both directions share one table and keep a positive amount; the last field tells them apart,
    // 1 for the deposit and 2 for the withdrawal.
    EXPECT_EQ(support::depositRows(), (QStringList{"50.0|2024-05-01|10:15:00|رأس مال|1",
                                                   "400.0|2024-05-01|10:15:00|سحب|2"}));
    // Each journal row points to its own movement by the id its insert gave.
    EXPECT_EQ(support::journalRows(),
              (QStringList{QStringLiteral("50.0|2024-05-01|10:15:00|1|رأس مال|frombox|%1").arg(deposit.value()),
                           QStringLiteral("400.0|2024-05-01|10:15:00|2|سحب|frombox|%1").arg(withdrawal.value())}));
}

TEST_F(BoxOperationTest, RefusedAmountsAndFailuresLeaveEveryTableAsItWas)
{
    const QString before = support::cashBoxTables();
    // NaN has a case of its own because each ordered comparison with it is false: a test such as
    // amount <= 0 would let it through.
    for (double amount : {0.0, -5.0, qQNaN()}) {
        SCOPED_TRACE(amount);
        EXPECT_FALSE(save(BoxOperation::Deposit, amount).ok());
    }
    EXPECT_EQ(support::cashBoxTables(), before);

    // The journal row cannot be written: the movement and the balance go too.
    ASSERT_TRUE(m_db.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON editboxmoney "
                                            "BEGIN SELECT RAISE(ABORT, 'disk full'); END"))
                    .ok());
    // The trigger stops only inserts into the journal. An unchanged snapshot therefore shows that
    // the movement row and the new balance of 70 did not stay behind on their own.
    EXPECT_FALSE(save(BoxOperation::Withdrawal, 30.0).ok());
    EXPECT_EQ(support::cashBoxTables(), before);
    // Dropped so that the next failure can come only from the missing balance row.
    ASSERT_TRUE(m_db.execute(QStringLiteral("DROP TRIGGER refuse")).ok());

    // No balance row: nothing is recorded without its balance.
    ASSERT_TRUE(m_db.execute(QStringLiteral("DELETE FROM money")).ok());
    const auto lost = save(BoxOperation::Deposit, 30.0);
    ASSERT_FALSE(lost.ok());
    EXPECT_EQ(lost.failure().key.toStdString(), "cashBoxRowMissing");
    // No save in this test has succeeded, so empty tables are the full expectation here.
    EXPECT_TRUE(support::depositRows().isEmpty());
    EXPECT_TRUE(support::journalRows().isEmpty());
}

constexpr int depositsPerWorkstation = 40;

// Runs inside a child process, with the data file as first argument and the statement as second.
// It stops at the first deposit that fails, prints the detail and returns 1, which the parent's
// check of wait() rejects.
int depositFromWorkstation(const QStringList& args)
{
    SqlDb::bindPath(args.value(0));
    SqlDb db;
    for (int i = 0; i < depositsPerWorkstation; ++i) {
        const auto saved = cashbox::saveOperation(db, {BoxOperation::Deposit, 2.5, day, hour, args.value(1)});
        if (!saved) {
            std::fprintf(stderr, "%s\n", qPrintable(saved.failure().detail));
            return 1;
        }
    }
    return 0;
}

// The initialiser runs before main, so the name is already registered when a test starts its
// children.
const bool workstationRegistered = support::registerChild(QStringLiteral("cash-deposits"), &depositFromWorkstation);

TEST_F(BoxOperationTest, TwoWorkstationsDepositingAtOnceBothCount)
{
    ASSERT_TRUE(workstationRegistered);
    const QString file = SqlDb::boundPath();
    SqlDb::closeAll();
    support::ChildProcess one(QStringLiteral("cash-deposits"), {file, QStringLiteral("one")});
    // Both children are started before either is waited for; waiting for the first one here would
    // make the deposits run one after the other.
    support::ChildProcess two(QStringLiteral("cash-deposits"), {file, QStringLiteral("two")});
    EXPECT_EQ(one.wait(), 0) << one.output().toStdString();
    EXPECT_EQ(two.wait(), 0) << two.output().toStdString();
    SqlDb::bindPath(file);

    // 100 + 2 * 40 * 2.5 = 300. If one workstation overwrote a balance the other had just stored,
    // the sum would come out lower.
    EXPECT_DOUBLE_EQ(support::cashBalance(), 100.0 + 2 * depositsPerWorkstation * 2.5);
    // Every journal row points to its own movement.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM editboxmoney e JOIN fromboxmoney f "
                                                "ON f.id = e.tablee_id AND f.byn = e.couse "
                                                "WHERE e.typename = 'frombox'")),
              2 * depositsPerWorkstation);
    // The join would not notice a movement that has no journal row; this plain count does.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM fromboxmoney")), 2 * depositsPerWorkstation);
}

} // namespace
