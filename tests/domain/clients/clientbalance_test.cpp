// The client balance of the checkout, its suggestions and the client a
// checkout posts for, on a real data file.
#include "data/sqldb.h"
#include "domain/clients/checkoutclient.h"
#include "domain/clients/clientbalance.h"
#include "domain/clients/clientnames.h"
#include "support/builders.h"
#include "support/datafile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks what the checkout needs to know about a client: the balance and credit limit, the name
// suggestions, and which client number a sale is posted for. Each test starts with a new data file
// from SetUp, adds rows through exec(), invoice() or a builder, and calls the functions under test
// on m_db. Many rows are written in raw SQL, so that columns can hold NULL, empty text or a client
// number without a client. Connections are closed in TearDown, before m_dir deletes the file.
class ClientCheckoutTest : public ::testing::Test {
protected:
    void SetUp() override { support::freshDataFile(m_dir); }
    void TearDown() override { SqlDb::closeAll(); }

    // ASSERT_TRUE returns only from this helper: a failed statement marks the test as failed, but
    // the test body goes on.
    void exec(const char* sql, const QVariantList& args = {})
    {
        const Status done = m_db.execute(QString::fromUtf8(sql), args);
        ASSERT_TRUE(done.ok()) << sql << ": " << done.failure().detail.toStdString();
    }
    // total and paye stay 100 and 0 whatever rest is, so a balance worked out from those two
    // instead of rest would give wrong figures. The values are bound in column order, which
    // differs from the order of the parameters.
    void invoice(qint64 client, double rest, int state = 0, int type = 4)
    {
        exec("INSERT INTO fact (fact_type, total, paye, rest, amil_id, date, time, state) "
             "VALUES (?, 100, 0, ?, ?, '2024-01-02', '09:00:00', ?)",
             {type, rest, client, state});
    }

    QTemporaryDir m_dir;
    SqlDb m_db;
};

// For client 1 only 30 and 20 count, so 100 becomes 50. The overpaid invoice is left out as well:
// counting its -15 would give 65.
TEST_F(ClientCheckoutTest, BalanceIsTheStoredBalanceLessWhatLiveInvoicesOwe)
{
    exec("INSERT INTO amil (amil_num, amil_name, rasif, amil_sqf) VALUES (1, 'A', 100, 500)");
    // A NULL balance counts as 0, so the invoice of 40 gives -40, and an empty credit limit reads
    // as 0. The next row holds its limit as text, which must read as the number 500.
    exec("INSERT INTO amil (amil_num, amil_name, rasif, amil_sqf) VALUES (2, 'B', NULL, '')");
    exec("INSERT INTO amil (amil_num, amil_name, rasif, amil_sqf) VALUES (3, 'C', 10, '500')");
    invoice(1, 30, 0, 4);
    invoice(1, 20, 0, 5); // any payment type counts
    invoice(1, 70, 2);    // cancelled
    invoice(1, 80, 1);    // returned
    invoice(1, -15);      // overpaid
    invoice(2, 40);
    invoice(9, 25);       // a client number without a client row

    struct Case {
        qint64 client;
        double balance;
        // Empty when there is no client row, which is different from a limit of 0: client 9 has a
        // balance of -25 from its invoice but no limit.
        std::optional<double> limit;
    };
    for (const Case& c : {Case{1, 50, 500}, Case{2, -40, 0}, Case{3, 10, 500}, Case{9, -25, std::nullopt},
                          Case{0, 0, std::nullopt}}) {
        SCOPED_TRACE(c.client);
        const auto b = clients::clientBalance(m_db, c.client);
        ASSERT_TRUE(b.ok());
        EXPECT_DOUBLE_EQ(b.value().balance, c.balance);
        EXPECT_EQ(b.value().creditLimit, c.limit);
        EXPECT_DOUBLE_EQ(clients::getdin(m_db, c.client).balance, c.balance);
    }

    // Makes the balance query fail. clientBalance reports the failure, while getdin returns a
    // balance of 0 and no limit, with no sign of an error in those two fields.
    exec("DROP TABLE fact");
    EXPECT_FALSE(clients::clientBalance(m_db, 1).ok());
    EXPECT_DOUBLE_EQ(clients::getdin(m_db, 1).balance, 0);
    EXPECT_FALSE(clients::getdin(m_db, 1).creditLimit.has_value());
}

TEST_F(ClientCheckoutTest, SuggestionsContainTheTextWithoutRegardToCase)
{
    for (const char* name : {"Ahmed", "ahmad", "Samir", "سعيد", "50% off"})
        support::newClient({.name = QString::fromUtf8(name)});
    struct Case {
        const char* text;
        const char* names;
    };
    // Empty text suggests nobody. The expected names stand in the order they were added, so "m"
    // gives Ahmed before ahmad, and the joined string checks that order too.
    for (const Case& c : {Case{"", ""}, Case{"AHM", "Ahmed ahmad"}, Case{"m", "Ahmed ahmad Samir"},
                          Case{"سع", "سعيد"}, Case{"%", "50% off"} /* a typed % is a letter */, Case{"_", ""}, Case{"x' OR '1'='1", ""}}) {
        SCOPED_TRACE(c.text);
        const auto rows = clients::Serchforamil(m_db, QString::fromUtf8(c.text));
        ASSERT_TRUE(rows.ok());
        QStringList names;
        for (const Row& r : rows.value())
            names << r.text(QStringLiteral("amil_name"));
        EXPECT_EQ(names.join(QLatin1Char(' ')).toStdString(), c.names);
    }
}

TEST_F(ClientCheckoutTest, TheClientOfACheckoutIsPickedFoundOrMade)
{
    // Two clients share this name on purpose: a picked number settles which one is meant, while
    // the name alone cannot.
    exec("INSERT INTO amil (amil_num, amil_name, rasif) VALUES (4, 'Amina', 0)");
    exec("INSERT INTO amil (amil_num, amil_name, rasif) VALUES (6, 'Amina', 0)");
    using clients::EmptyName;
    struct Case {
        const char* name;
        // In order: the picked client's number (0 for none), the text in the name field, what an
        // empty field means, the balance a new client starts with, and whether new clients may be
        // added.
        clients::CheckoutClient request;
        qint64 id; // 0 = none, -1 = the new row
        bool created;
        bool found;
        bool refused;
    };
    const QList<Case> cases{
        {"cash, picked, field cleared: the picked client stays", {4, "", EmptyName::KeepPicked, 0, true}, 4, false,
         false, false},
        {"card, picked, field cleared: no client", {4, "", EmptyName::NoClient, 0, true}, 0, false, false, false},
        {"picked with its name in the field", {6, "Amina", EmptyName::NoClient, 0, true}, 6, false, false, false},
        {"blanks only name no client and make none", {0, "   ", EmptyName::NoClient, 0, true}, 0, false, false,
         false},
        {"blanks only keep the picked client where the field may be emptied", {4, "  ", EmptyName::KeepPicked, 0, true},
         4, false, false, false},
        {"a name differing in case is another client", {0, "amina", EmptyName::NoClient, 0, true}, -1, true, false,
         false},
        {"a new name without the right to add clients", {0, "Zed", EmptyName::KeepPicked, 0, false}, 0, false, false,
         true},
        {"nothing typed, nothing picked", {0, "", EmptyName::KeepPicked, 0, true}, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read anew for each case, because the "amina" case adds a row and moves the highest
        // number from 6 to 7.
        const qint64 next = support::scalarInt(QStringLiteral("SELECT MAX(amil_num) FROM amil")) + 1;
        const auto settled = clients::settleClient(m_db, c.request);
        // A missing right to add clients is no failure: the result is ok, with id 0 and refused
        // set. A name shared by two clients is a failure with a key.
        ASSERT_TRUE(settled.ok());
        EXPECT_EQ(settled.value().id, c.id == -1 ? next : c.id);
        EXPECT_EQ(settled.value().created, c.created);
        EXPECT_EQ(settled.value().foundByName, c.found);
        EXPECT_EQ(settled.value().refused, c.refused);
        EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT MAX(amil_num) FROM amil")), c.created ? next : next - 1);
    }

    // A name two clients share: which one is meant is asked, never chosen
    // by the number; nothing is made.
    const auto shared = clients::settleClient(m_db, {0, QStringLiteral("Amina"), EmptyName::NoClient, 0, true});
    ASSERT_FALSE(shared.ok());
    EXPECT_EQ(shared.failure().key, QStringLiteral("partyNameShared"));
    // The comparison is case-sensitive in SQLite, so the "amina" made above is not counted.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM amil WHERE amil_name = 'Amina'")), 2);

    // The name is new and adding is allowed, so a row is made, and the 20 in the request becomes
    // its stored balance.
    const auto made = clients::settleClient(m_db, {0, QStringLiteral("Karim"), EmptyName::KeepPicked, 20, true});
    ASSERT_TRUE(made.ok());
    const Rows row = support::query(QStringLiteral("SELECT amil_name, rasif, dmm, prix, lastprix FROM amil WHERE amil_num = ?"),
                                    {made.value().id});
    ASSERT_EQ(row.size(), 1);
    EXPECT_EQ(row.first().text(QStringLiteral("amil_name")).toStdString(), "Karim");
    EXPECT_DOUBLE_EQ(row.first().real(QStringLiteral("rasif")), 20);
    EXPECT_DOUBLE_EQ(row.first().real(QStringLiteral("dmm")), 0);
    EXPECT_EQ(row.first().integer(QStringLiteral("prix")), 1);
}

} // namespace
