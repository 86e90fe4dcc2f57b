// What the clients hub hands its documents, from a small data file: the
// debts of each client from live credit invoices and negative balances,
// sorted by number, and the clients the shop owes with their total.
#include "data/sqldb.h"
#include "domain/clients/clienthub.h"
#include "domain/clients/clientinfo.h"
#include "support/datafile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test starts on its own fresh data file. The helpers insert raw rows through m_db, so a test
// sets the client numbers, balances and invoice states itself before it calls the functions under
// test.
class ClientHubTest : public ::testing::Test {
protected:
    void SetUp() override { support::freshDataFile(m_dir); }
    // The connections close here because m_dir deletes its folder only later, when the fixture is
    // destroyed.
    void TearDown() override { SqlDb::closeAll(); }

    // ASSERT_TRUE leaves this helper only, not the test that called it: after a bad statement the
    // test is marked failed but runs on.
    void exec(const QString& sql, const QVariantList& args = {})
    {
        const Status done = m_db.execute(sql, args);
        ASSERT_TRUE(done.ok()) << sql.toStdString() << ": " << done.failure().detail.toStdString();
    }
    void client(qint64 id, const QVariant& name, const QVariant& rasif)
    {
        exec(QStringLiteral("INSERT INTO amil (amil_num, amil_name, rasif, dmm) VALUES (?, ?, ?, 0)"), {id, name, rasif});
    }
    // The defaults describe a live credit invoice. The total is 500 and the paid amount 0 whatever
    // rest is, so an expected sum comes out right only if the code reads rest.
    void invoice(qint64 c, double rest, int state = 0, int type = 4)
    {
        exec(QStringLiteral("INSERT INTO fact (fact_type, total, paye, rest, amil_id, date, time, state) "
                            "VALUES (?, 500, 0, ?, ?, '2024-01-02', '09:00:00', ?)"),
             {type, rest, c, state});
    }

    QString debts()
    {
        // EXPECT is used since ASSERT cannot return from a function with a result; a failed read
        // then gives an empty text.
        auto rows = clients::getClientData(m_db);
        EXPECT_TRUE(rows.ok());
        QStringList out;
        for (const clients::ClientDebt& d : rows.valueOr({}))
            out << QStringLiteral("%1 %2 %3+%4=%5").arg(d.id).arg(d.name).arg(d.tot).arg(d.laho).arg(d.tott);
        return out.join(QLatin1Char('\n'));
    }

    QTemporaryDir m_dir;
    SqlDb m_db;
};

TEST_F(ClientHubTest, NoClientOwesAnything)
{
    client(1, QStringLiteral("zero"), 0);
    invoice(1, 0);
    EXPECT_EQ(debts(), QString());
    auto positive = clients::getna(m_db);
    ASSERT_TRUE(positive.ok());
    EXPECT_TRUE(positive.value().clients.isEmpty());
    EXPECT_EQ(positive.value().total, 0);
}

TEST_F(ClientHubTest, DebtsFromLiveCreditInvoicesAndNegativeBalancesByNumber)
{
    // The clients go in out of number order, and 10 beside 9 and 2 tells a sort by number from one
    // by text, which would put 10 first.
    client(9, QStringLiteral("invoices"), 0);
    invoice(9, 100);
    invoice(9, 25.5);
    invoice(9, 70, 1);         // returned
    invoice(9, 70, 2);         // cancelled
    invoice(9, 70, 0, 5);      // cash, not credit
    // The negative rest is not taken off the others: 100 + 25.5 stays 125.5, not 115.5.
    invoice(9, -10);           // overpaid
    client(10, QStringLiteral("opening"), -40);
    client(2, QStringLiteral("both"), -5);
    invoice(2, 30);
    // A credit balance does not reduce the open invoice: the debt is 12+0=12, while the 80 counts
    // in full among the clients the shop owes.
    client(3, QStringLiteral("credit"), 80);
    invoice(3, 12);
    client(4, QString(""), -1); // an empty name
    client(5, QStringLiteral("settled"), 0);
    invoice(77, 500);           // a client number without a client row
    client(6, QStringLiteral("owed"), 20);

    EXPECT_EQ(debts().toStdString(), "2 both 30+5=35\n"
                                     "3 credit 12+0=12\n"
                                     "4  0+1=1\n"
                                     "9 invoices 125.5+0=125.5\n"
                                     "10 opening 0+40=40");
    const Row first = clients::getClientData(m_db).value().first().toRow();
    EXPECT_EQ(first.names(), QStringList({"id", "name", "tot", "laho", "tott"}));
    EXPECT_EQ(first.values(), QVariantList({2, "both", 30.0, 5.0, 35.0}));

    auto positive = clients::getna(m_db);
    ASSERT_TRUE(positive.ok());
    ASSERT_EQ(positive.value().clients.size(), 2);
    EXPECT_EQ(positive.value().clients.first().text(QStringLiteral("amil_name")), QStringLiteral("credit"));
    EXPECT_TRUE(positive.value().clients.first().contains(QStringLiteral("amil_number")));
    // 80 of client 3 and 20 of client 6.
    EXPECT_EQ(positive.value().total, 100);
}

// The details dialog of a client made at the checkout writes its six fields
// where the forms keep them, and says so when the client is gone.
TEST_F(ClientHubTest, ClientDetailsReachTheirColumnsOrReportAMissingClient)
{
    client(1, QStringLiteral("new"), 0);
    ASSERT_TRUE(clients::saveClientInfo(m_db, 1, {"Oran", "0555", "33", "22", "44", "0011"}).ok());
    // In SQLite one NULL operand makes the whole joined text NULL, so a column left unwritten
    // fails the comparison too. The six values differ, which shows up any swap.
    EXPECT_EQ(support::query(QStringLiteral("SELECT amil_address || '|' || amil_number || '|' || amil_nmmf || '|' || "
                                            "amil_nmrc || '|' || amil_nmai || '|' || amil_nmnis FROM amil"))
                  .first()
                  .values()
                  .first()
                  .toString(),
              QStringLiteral("Oran|0555|33|22|44|0011"));
    const Status gone = clients::saveClientInfo(m_db, 2, {});
    ASSERT_FALSE(gone.ok());
    EXPECT_EQ(gone.failure().key, QStringLiteral("clientNotFound"));
}

} // namespace
