// The expense reports of a period on a real data file: the list in table
// order, the sums per account in the order of each account's first
// expense (names told apart by case and blanks), one account's expenses,
// and the period's two ends.
#include "data/sqldb.h"
#include "domain/cashbox/expense.h"
#include "domain/reports/expensereports.h"
#include "support/datafile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Both ends belong to the period: the expenses dated on the first and on the last day of March are
// expected in the results.
const reportdata::Period march{QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31")};

class ExpenseReportsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        support::freshDataFile(m_dir);
        // On a fresh file mas_id follows the insertion order, and the test expects "2 Rent" to "6
        // Rent", so a row added or moved here shifts those ids. The five rows inside the period
        // add up to 300 + 40.5 + 20 + 7 + 100 = 467.5.
        const struct {
            const char* account;
            const char* date;
            double amount;
        } expenses[] = {
            {"كهرباء", "2024-02-29", 1000}, // before the period
            {"Rent", "2024-03-01", 300},
            {"كهرباء", "2024-03-02", 40.5},
            {"rent", "2024-03-03", 20},
            {"Rent ", "2024-03-04", 7},
            {"Rent", "2024-03-31", 100},
            {"ماء", "2024-04-01", 60},      // after it
        };
        for (const auto& e : expenses)
            support::query(QStringLiteral("INSERT INTO Masrofat (foracc, byn, date, time, mas_type, amount) "
                                          "VALUES (?, 'بيان', ?, '10:00:00', 1, ?)"),
                           {QString::fromUtf8(e.account), QString::fromLatin1(e.date), e.amount});
    }

    SqlDb m_db;
    QTemporaryDir m_dir;
};

TEST_F(ExpenseReportsTest, TheListTheAccountsAndOneAccountOfThePeriod)
{
    const auto list = reportdata::fetmasrof(m_db, march);
    ASSERT_TRUE(list.ok()) << list.failure().detail.toStdString();
    QStringList ids;
    for (const auto& r : list.value().rows)
        ids << QString::number(r.mas_id) + QLatin1Char(' ') + r.foracc;
    EXPECT_EQ(ids, (QStringList{QStringLiteral("2 Rent"), QStringLiteral("3 كهرباء"), QStringLiteral("4 rent"),
                                QStringLiteral("5 Rent "), QStringLiteral("6 Rent")}));
    EXPECT_DOUBLE_EQ(list.value().total, 467.5);
    EXPECT_EQ(list.value().rows[1].date, QStringLiteral("2024-03-02"));
    EXPECT_EQ(list.value().rows[1].byn, QStringLiteral("بيان"));

    const auto accounts = reportdata::expensesByAccount(m_db, march);
    ASSERT_TRUE(accounts.ok());
    QStringList sums;
    for (const auto& a : accounts.value().rows)
        sums << QStringLiteral("%1=%2").arg(a.foracc).arg(a.total_amount);
    // Rent is 300 + 100 = 400 and stands first because its first expense is row 2. "rent" and
    // "Rent " keep sums of their own; folding case or trimming blanks would merge them into 427.
    EXPECT_EQ(sums, (QStringList{QStringLiteral("Rent=400"), QStringLiteral("كهرباء=40.5"), QStringLiteral("rent=20"),
                                 QStringLiteral("Rent =7")}));
    EXPECT_DOUBLE_EQ(accounts.value().total, 467.5);

    struct Case {
        const char* account;
        int rows;
        double total;
    };
    // The name must match exactly, so Rent has two rows and not four. An account whose one expense
    // falls in April gives a successful empty report with total 0. "%" is taken as a plain name:
    // as a LIKE pattern it would bring back all five rows.
    for (const Case& c : {Case{"Rent", 2, 400}, Case{"rent", 1, 20}, Case{"ماء", 0, 0}, Case{"%", 0, 0}}) {
        SCOPED_TRACE(c.account);
        const auto one = reportdata::accountExpenses(m_db, march, QString::fromUtf8(c.account));
        ASSERT_TRUE(one.ok());
        EXPECT_EQ(one.value().rows.size(), c.rows);
        EXPECT_DOUBLE_EQ(one.value().total, c.total);
    }

    // The document's keys.
    const Rows rows = reportdata::rowsOf(list.value().rows);
    // rowsOf turns the typed rows into rows read by text key, so these checks pin the key names as
    // well as the values.
    EXPECT_EQ(rows[0].integer(QStringLiteral("mas_id")), 2);
    EXPECT_EQ(rows[0].real(QStringLiteral("amount")), 300.0);
    EXPECT_EQ(reportdata::rowsOf(accounts.value().rows)[1].real(QStringLiteral("total_amount")), 40.5);
}

TEST_F(ExpenseReportsTest, ThePickerFindsAccountsOfAnyDateWhileAnEmptyPeriodListsNothing)
{
    // The search ignores the period and the case of Latin letters.
    const auto found = cashbox::getSuggestionss(m_db, QStringLiteral("ren"), -1);
    ASSERT_TRUE(found.ok());
    QStringList names;
    for (const Row& r : found.value())
        names << r.text(QStringLiteral("foracc"));
    // Rent has two expenses in March but is suggested once; the spellings that differ by case or
    // by a trailing blank stay separate suggestions.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Rent"), QStringLiteral("rent"), QStringLiteral("Rent ")}));
    // This account's one expense is dated in April, so finding it shows that March plays no part
    // in the search.
    EXPECT_EQ(cashbox::getSuggestionss(m_db, QStringLiteral("ماء"), -1).value().size(), 1);

    // With the ends swapped no date can lie between them; the fetches are expected to give nothing
    // instead of putting the ends in order.
    const reportdata::Period backwards{march.to, march.from};
    EXPECT_TRUE(reportdata::fetmasrof(m_db, backwards).value().rows.isEmpty());
    EXPECT_EQ(reportdata::expensesByAccount(m_db, backwards).value().total, 0);
}

} // namespace
