// Expenses on a real data file: the checks of the form, which question
// comes before a save, what a save writes by payment method and switch,
// the account suggestions, and a failure that leaves everything as it was.
#include "data/sqldb.h"
#include "domain/cashbox/expense.h"
#include "support/cashboxfile.h"
#include "support/datafile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using cashbox::ExpenseFormError;
using cashbox::ExpenseMethod;
using cashbox::ExpenseQuestion;

// Each test starts from a balance of 100, low enough for an expense of 150 to exceed it.
class ExpenseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        support::freshDataFile(m_dir);
        support::setCashBalance(100.0);
    }
    void TearDown() override { SqlDb::closeAll(); }

    // The statement, day and hour are fixed, and they reappear word for word in the rows expected
    // below. The amount goes straight to saveExpense without the form check, so the refusals seen
    // here are those of the save itself.
    Result<qint64> save(ExpenseMethod method, double amount, bool switchOn, const QString& account = QStringLiteral("Rent"))
    {
        return cashbox::saveExpense(m_db, {account, QStringLiteral("May"), QStringLiteral("2024-05-01"),
                                           QStringLiteral("10:15:00"), method, amount, switchOn});
    }

    QTemporaryDir m_dir;
    SqlDb m_db;
};

TEST_F(ExpenseTest, FormStopsAtTheAccountThenTheStatementThenTheAmount)
{
    struct Case {
        const char* account;
        const char* statement;
        const char* amount;
        ExpenseFormError error;
    };
    // The first row has all three fields empty and still reports only the account, which fixes the
    // order of the checks. An account of one space counts as empty.
    const Case cases[] = {
        {"", "", "", ExpenseFormError::Account},
        {" ", "May", "30", ExpenseFormError::Account},
        {"Rent", "", "", ExpenseFormError::Statement},
        {"Rent", "May", "", ExpenseFormError::Amount},
        {"Rent", "May", ".", ExpenseFormError::Amount},
        {"Rent", "May", "0", ExpenseFormError::Amount},
        {"Rent", "May", "30", ExpenseFormError::None},
        {"Rent", "May", "0.004", ExpenseFormError::Amount}, // nothing left at the shop's 2 decimals
        {"Rent", "May", "0.01", ExpenseFormError::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.account) + "/" + c.statement + "/" + c.amount);
        EXPECT_EQ(cashbox::checkExpenseForm(QString::fromUtf8(c.account), QString::fromUtf8(c.statement),
                                            QString::fromUtf8(c.amount), 2),
                  c.error);
    }
}

TEST_F(ExpenseTest, CashAboveTheBalanceReadNowWarnsCardAndChequeNever)
{
    struct Case {
        double balance;
        ExpenseMethod method;
        double amount;
        ExpenseQuestion question;
    };
    // The limit is strict: spending exactly 100 out of 100 asks the plain confirmation, 150 warns.
    // With the box already at -5, even 0.01 of cash is over the balance.
    const Case cases[] = {
        {100, ExpenseMethod::Cash, 30, ExpenseQuestion::Confirmation},
        {100, ExpenseMethod::Cash, 100, ExpenseQuestion::Confirmation},
        {100, ExpenseMethod::Cash, 150, ExpenseQuestion::OverBalance},
        {-5, ExpenseMethod::Cash, 0.01, ExpenseQuestion::OverBalance},
        {0, ExpenseMethod::Card, 5000, ExpenseQuestion::Confirmation},
        {-5, ExpenseMethod::Cheque, 5000, ExpenseQuestion::Confirmation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        // Another workstation has just changed the balance: the question
        // follows the stored balance, not an older reading.
        support::setCashBalance(c.balance);
        // The function gets the connection and not a balance, so it has to read the stored one
        // itself.
        const auto asked = cashbox::questionBefore(m_db, c.method, c.amount);
        ASSERT_TRUE(asked.ok());
        EXPECT_EQ(asked.value(), c.question);
    }
}

TEST_F(ExpenseTest, WhatASaveWritesByMethodAndSwitch)
{
    struct Case {
        const char* name;
        ExpenseMethod method;
        double amount;
        bool switchOn;
        double balance;
        bool journal;
    };
    // The journal row and the change of balance go together: both happen for cash with the switch
    // on, neither otherwise. The 150 is saved although it exceeds the balance, giving 100 - 150 =
    // -50; the warning is a question and does not block the save.
    const Case cases[] = {
        {"cash, switch on", ExpenseMethod::Cash, 30, true, 70, true},
        {"cash, switch off", ExpenseMethod::Cash, 30, false, 100, false},
        {"cash above the balance", ExpenseMethod::Cash, 150, true, -50, true},
        {"card", ExpenseMethod::Card, 30, true, 100, false},
        {"cheque", ExpenseMethod::Cheque, 30, true, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case works on a file of its own, named after the case, so the lists below hold one
        // expense at most and the balance starts at 100 again.
        support::freshDataFile(m_dir, QString::fromLatin1(c.name) + QStringLiteral(".BELVOQ"));
        support::setCashBalance(100.0);
        const auto id = save(c.method, c.amount, c.switchOn);
        ASSERT_TRUE(id.ok());
        // The method is stored as the number of its enum value. One decimal is printed because the
        // row shows a real number that way, 30 as "30.0".
        EXPECT_EQ(support::expenseRows(),
                  QStringList{QStringLiteral("Rent|May|2024-05-01|10:15:00|%1|%2")
                                  .arg(int(c.method))
                                  .arg(QString::number(c.amount, 'f', 1))});
        EXPECT_DOUBLE_EQ(support::cashBalance(), c.balance);
        // The 2 marks money going out, and the last field is the id the save returned, which ties
        // the journal row to its expense. For the other cases the journal must be empty.
        EXPECT_EQ(support::journalRows(),
                  c.journal ? QStringList{QStringLiteral("%1|2024-05-01|10:15:00|2|May|masrof|%2")
                                              .arg(QString::number(c.amount, 'f', 1))
                                              .arg(id.value())}
                            : QStringList());
    }
}

TEST_F(ExpenseTest, RefusedInputAndFailuresWriteNothing)
{
    // One snapshot serves all three refusals, as none of them may change a table.
    const QString before = support::cashBoxTables();
    EXPECT_FALSE(save(ExpenseMethod::Cash, 0.0, true).ok());
    // An empty account is refused by the save as well, not only by the form.
    EXPECT_FALSE(save(ExpenseMethod::Cash, 10.0, true, QString()).ok());
    ASSERT_TRUE(m_db.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON editboxmoney "
                                            "BEGIN SELECT RAISE(ABORT, 'disk full'); END"))
                    .ok());
    EXPECT_FALSE(save(ExpenseMethod::Cash, 30.0, true).ok());
    EXPECT_EQ(support::cashBoxTables(), before);
    // The same failure does not reach a card expense, which never touches the box.
    EXPECT_TRUE(save(ExpenseMethod::Card, 30.0, true).ok());
    // One row, the card expense: the three refused saves left none behind.
    EXPECT_EQ(support::expenseRows().size(), 1);
}

TEST_F(ExpenseTest, SuggestionsAreTheAccountsUsedEachOnceInTheOrderOfTheirFirstExpense)
{
    // Electronics is used before Electricity, the reverse of the alphabet, so a sorted list would
    // not pass. The last name differs from an earlier one only in its first letter's case.
    for (const char* account : {"Electronics", "Electricity", "Water", "Electronics", "Electricity", "electricity"})
        ASSERT_TRUE(save(ExpenseMethod::Card, 1, false, QString::fromLatin1(account)).ok());

    // Returns the account names in the order the query gives them. A failed query is reported and
    // then yields an empty list.
    const auto names = [this](const QString& text, int limit = 50) {
        QStringList out;
        const auto rows = cashbox::getSuggestionss(m_db, text, limit);
        EXPECT_TRUE(rows.ok());
        for (const Row& r : rows.valueOr({}))
            out << r.text(QStringLiteral("foracc"));
        return out;
    };
    // The search ignores case, but the removal of duplicates does not: "elec" finds both spellings
    // of electricity as separate accounts, while the repeated ones appear once.
    EXPECT_EQ(names(QStringLiteral("elec")), (QStringList{"Electronics", "Electricity", "electricity"}));
    // The text may stand anywhere in the name, not only at its start.
    EXPECT_EQ(names(QStringLiteral("ter")), QStringList{"Water"});
    // The limit keeps the accounts used earliest, so the third match falls away.
    EXPECT_EQ(names(QStringLiteral("elec"), 2), (QStringList{"Electronics", "Electricity"}));
    EXPECT_TRUE(names(QStringLiteral("gas")).isEmpty());
    // An empty text suggests nothing, rather than matching each account.
    EXPECT_TRUE(names(QString()).isEmpty());
    // The text is a value, never part of the statement.
    EXPECT_TRUE(names(QStringLiteral("' OR 1=1 --")).isEmpty());
}

} // namespace
