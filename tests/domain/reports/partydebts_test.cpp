// What the parties owe, on a real data file: the clients' debts in client
// number order, the suppliers' balances in the order of their first open
// invoice then of their balance, and the clients late in paying; invoices
// that are returned, cancelled or of a party that is gone left out.
#include "data/sqldb.h"
#include "domain/reports/partydebts.h"
#include "support/datafile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class PartyDebtsTest : public ::testing::Test {
protected:
    void SetUp() override { support::freshDataFile(m_dir); }

    static void exec(const char* sql) { support::query(QString::fromUtf8(sql)); }

    SqlDb m_db;
    QTemporaryDir m_dir;
};

TEST_F(PartyDebtsTest, ClientDebtsGroupOpenCreditInvoicesAndBalancesByClientNumber)
{
    exec("INSERT INTO amil (amil_num, amil_name, rasif) VALUES (3, 'C', -50), (1, 'A', -10), (2, 'B', 40), (4, 'D', 0)");
    // type, rest, state, client: open credit ones count; cash, returned,
    // cancelled, paid and a gone client's do not.
    exec("INSERT INTO fact (fact_type, total, paye, rest, state, amil_id, date, time) VALUES "
         "(4, 30, 0, 30, 0, 3, '2024-01-01', '1'), (4, 25, 0, 25, 0, 2, '2024-01-01', '1'), "
         "(4, 20, 0, 20, 0, 3, '2024-01-01', '1'), (5, 9, 0, 9, 0, 4, '2024-01-01', '1'), "
         "(4, 7, 0, 7, 1, 4, '2024-01-01', '1'), (4, 6, 0, 6, 2, 4, '2024-01-01', '1'), "
         "(4, 5, 5, 0, 0, 4, '2024-01-01', '1'), (4, 8, 0, 8, 0, 9, '2024-01-01', '1')");
    auto d = reportdata::clientDebts(m_db);
    ASSERT_TRUE(d.ok());
    QStringList rows;
    for (const reportdata::ClientDebt& r : d.value().rows)
        rows << QStringLiteral("%1 %2 %3 %4").arg(r.id).arg(r.name).arg(r.dmm).arg(r.rasid);
    EXPECT_EQ(rows, (QStringList{"1 A 0 10", "2 B 25 0", "3 C 50 50"}));
    EXPECT_EQ(d.value().dmm, 75);
    EXPECT_EQ(d.value().rasid, 60);
    EXPECT_EQ(d.value().total(), 135);
}

TEST_F(PartyDebtsTest, SupplierBalancesComeInTheOrderOfTheirFirstOpenInvoiceThenOfTheirBalance)
{
    exec("INSERT INTO resc (resc_num, resc_name, rasrec) VALUES (1, 'S1', 15), (2, 'S2', 0), (3, 'S3', 5), "
         "(4, 'S4', -20), (5, 'S5', 0)");
    // Any payment type counts; returned, cancelled, no supplier and gone do not.
    exec("INSERT INTO factb (fact_type, total, paye, rest, state, moard_id, date, time) VALUES "
         "(5, 40, 0, 40, 0, 5, '2024-01-01', '1'), (4, 10, 0, 10, 0, 2, '2024-01-01', '1'), "
         "(4, 3, 0, 3, 1, 3, '2024-01-01', '1'), (4, 4, 0, 4, 2, 3, '2024-01-01', '1'), "
         "(4, 6, 0, 6, 0, 0, '2024-01-01', '1'), (4, 7, 0, 7, 0, 9, '2024-01-01', '1'), "
         "(2, 12, 0, 12, 0, 5, '2024-01-01', '1'), (4, 1, 0, 1, 0, 1, '2024-01-01', '1')");
    auto b = reportdata::supplierBalances(m_db);
    ASSERT_TRUE(b.ok());
    QStringList rows;
    for (const reportdata::SupplierBalance& r : b.value().rows)
        rows << QStringLiteral("%1 %2 %3").arg(r.name).arg(r.tot).arg(r.laho);
    EXPECT_EQ(rows, (QStringList{"S5 52 0", "S2 10 0", "S1 1 15", "S3 0 5"}));
    EXPECT_EQ(b.value().tot, 63);
    EXPECT_EQ(b.value().laho, 20);
    EXPECT_EQ(b.value().total(), 83);
}

TEST_F(PartyDebtsTest, LatePayersAreClientsWithATermOwingOnLiveInvoices)
{
    exec("INSERT INTO amil (amil_num, amil_name, rasif, amil_days) VALUES "
         "(1, 'termed', 0, 30), (2, 'no term', 0, 0), (3, 'unset', 0, NULL), (4, 'paid up', 0, 10), "
         "(5, 'returned only', 0, 15)");
    exec("INSERT INTO fact (fact_type, total, paye, rest, state, amil_id, date, time) VALUES "
         "(4, 100, 60, 40, 0, 1, '2024-01-01', '1'), (5, 150, 90, 60, 0, 1, '2099-01-01', '1'), "
         "(4, 500, 0, 500, 0, 2, '2024-01-01', '1'), (4, 500, 0, 500, 0, 3, '2024-01-01', '1'), "
         "(4, 80, 80, 0, 0, 4, '2024-01-01', '1'), (4, 100, 40, 60, 1, 5, '2024-01-01', '1'), "
         "(4, 100, 0, 100, 2, 5, '2024-01-01', '1')");
    auto late = reportdata::latePayers(m_db);
    ASSERT_TRUE(late.ok());
    ASSERT_EQ(late.value().size(), 1);
    EXPECT_EQ(late.value()[0].name, QStringLiteral("termed"));
    EXPECT_EQ(late.value()[0].total, 250);
    EXPECT_EQ(late.value()[0].paye, 150);
    EXPECT_EQ(late.value()[0].rest, 100);
}

TEST_F(PartyDebtsTest, NothingOwedGivesNoRowsAndAFailedReadFails)
{
    auto d = reportdata::clientDebts(m_db);
    ASSERT_TRUE(d.ok());
    EXPECT_TRUE(d.value().rows.isEmpty());
    EXPECT_EQ(d.value().total(), 0);
    exec("DROP TABLE resc");
    EXPECT_FALSE(reportdata::supplierBalances(m_db).ok());
}

} // namespace
