// The client debts list and the settle screen's reads on a real data file:
// which clients and invoices count, the search, the order and the totals;
// the remaining amounts per client of the debts document; the reports of
// the settle screen with every invoice's lines beside its own figures; and
// the debt a reminder announces.
#include "data/sqldb.h"
#include "domain/clients/clientdebts.h"
#include "domain/clients/settleinvoices.h"
#include "domain/clients/settlement.h"
#include "support/clientfile.h"
#include "support/datafile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ClientDebtsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        support::freshDataFile(m_dir);
        // 1 Ali: two open credit invoices and ones that never count.
        m_ali = support::addClient(QStringLiteral("Ali"), -20);
        support::addInvoice(m_ali, 30);            // 1
        support::addInvoice(m_ali, 12.5, 7.5);     // 2
        support::addInvoice(m_ali, 10, 0, 5);      // 3 cash, left open
        support::addInvoice(m_ali, 10, 0, 4, 1);   // 4 returned
        support::addInvoice(m_ali, 10, 0, 4, 2);   // 5 cancelled
        support::addInvoice(m_ali, 0, 40);         // 6 paid
        // 2 Omar: everything paid; 3 Sara: owes only by her balance.
        m_omar = support::addClient(QStringLiteral("Omar"), 0);
        support::addInvoice(m_omar, 0, 15);        // 7
        m_sara = support::addClient(QStringLiteral("Sara"), -300);
        // 4 and 5: two clients of one name.
        m_ali2 = support::addClient(QStringLiteral("Ali"), 50);
        support::addInvoice(m_ali2, 70);           // 8
        m_percent = support::addClient(QStringLiteral("100% Ali_x"), 0);
        support::addInvoice(m_percent, 5, 0, 3);   // 9 card, open
        support::addInvoice(m_percent, 1);         // 10
        support::query(QStringLiteral("UPDATE amil SET amil_number = '0550 12 34 56' WHERE amil_num = ?"), {m_ali});
    }
    void TearDown() override { SqlDb::closeAll(); }

    static QStringList listed(const clients::DebtorList& list)
    {
        QStringList out;
        for (const clients::DebtorRow& r : list.rows)
            out << QStringLiteral("%1 %2 %3 %4").arg(r.id).arg(r.name, r.phone.value_or(QStringLiteral("-"))).arg(r.tot);
        return out;
    }

    QTemporaryDir m_dir;
    SqlDb m_db;
    qint64 m_ali = 0;
    qint64 m_omar = 0;
    qint64 m_sara = 0;
    qint64 m_ali2 = 0;
    qint64 m_percent = 0;
};

TEST_F(ClientDebtsTest, TheDebtsListCountsLiveCreditInvoicesOnlyAndFollowsTheSearch)
{
    struct Case {
        const char* search;
        QStringList rows;
        double total;
    };
    const Case cases[] = {
        {"", {"1 Ali 0550 12 34 56 42.5", "4 Ali - 70", "5 100% Ali_x - 1"}, 113.5},
        {"ali", {"1 Ali 0550 12 34 56 42.5", "4 Ali - 70", "5 100% Ali_x - 1"}, 113.5},
        {"Omar", {}, 0},
        {"Sara", {}, 0},
        // "%" and "_" are letters of the name, no wildcards.
        {"%", {"5 100% Ali_x - 1"}, 1},
        {"i_x", {"5 100% Ali_x - 1"}, 1},
        {"_", {"5 100% Ali_x - 1"}, 1},
        {"A_i", {}, 0},
        {"zz", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        const auto list = clients::debtorRows(m_db, QString::fromUtf8(c.search));
        ASSERT_TRUE(list.ok()) << list.failure().detail.toStdString();
        EXPECT_EQ(listed(list.value()), c.rows);
        EXPECT_DOUBLE_EQ(list.value().total, c.total);
    }
}

TEST_F(ClientDebtsTest, TheReminderTakesTheBalanceOffAndCutsToTheShopsDecimals)
{
    EXPECT_DOUBLE_EQ(clients::getRasif(m_db, m_ali), -20);
    EXPECT_DOUBLE_EQ(clients::getRasif(m_db, 99), 0);
    support::query(QStringLiteral("UPDATE amil SET rasif = NULL WHERE amil_num = ?"), {m_omar});
    EXPECT_DOUBLE_EQ(clients::getRasif(m_db, m_omar), 0);

    struct Case {
        double tot;
        double rasif;
        int places;
        double debt;
    };
    const Case cases[] = {
        {42.5, -20, 2, 62.5},     // a negative balance adds to the debt
        {70, 50, 2, 20},          // a positive one takes off
        {70, 70, 2, 0},           // all of it: 0, never "-0"
        {70, 80.5, 2, -10.5},     // beyond: offered below 0
        {10.129, 0, 2, 10.12},    // cut, not rounded
        {10.129, 0, 3, 10.129},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tot << " " << c.rasif);
        const double debt = clients::reminderDebt(c.tot, c.rasif, c.places);
        EXPECT_DOUBLE_EQ(debt, c.debt);
        EXPECT_FALSE(std::signbit(debt) && debt == 0);
    }
}

TEST_F(ClientDebtsTest, TheRemainingAmountsGroupEveryLiveInvoiceOwingByClientInOneRead)
{
    // An invoice without a client and one of a client since deleted.
    support::addInvoice(0, 99, 0, 5);                    // 11
    const qint64 gone = support::addClient(QStringLiteral("Gone"), 0);
    support::addInvoice(gone, 25);                       // 12
    support::query(QStringLiteral("DELETE FROM amil WHERE amil_num = ?"), {gone});

    const auto rows = clients::gellalldinamil(m_db);
    ASSERT_TRUE(rows.ok()) << rows.failure().detail.toStdString();
    QStringList lines;
    for (const Row& r : rows.value())
        lines << support::rowLines(QStringLiteral("SELECT ?, ?, ?, ?, ?"),
                                   {r.value("id"), r.value("name"), r.value("total"), r.value("paye"), r.value("rest")});
    // Every payment type counts (Ali's cash invoice, the card one of client
    // 5); in the order of each client's first such invoice.
    EXPECT_EQ(lines, (QStringList{"1|Ali|60.0|7.5|52.5", "4|Ali|70.0|0.0|70.0", "5|100% Ali_x|6.0|0.0|6.0"}));
    EXPECT_EQ(rows.value().first().value("id").typeId(), QMetaType::QString);
}

TEST_F(ClientDebtsTest, TheSettleScreenListsOpenCreditInvoicesAndItsReportsKeepLinesBesideTheirFigures)
{
    // Lines of invoices 1 and 2 of Ali; invoice 1 has none, invoice 2 two.
    for (const auto& [fact, name, qty] : std::initializer_list<std::tuple<int, const char*, double>>{
             {2, "milk", 2}, {2, "bread", 1.5}, {3, "oil", 4}}) {
        support::query(QStringLiteral("INSERT INTO saledprod (tab_id, fact_id, product_id, product_name, "
                                      "product_price, price_total, product_quantity, rimis) VALUES (0, ?, 1, ?, 2, 4, ?, 0)"),
                       {fact, QString::fromLatin1(name), qty});
    }
    support::query(QStringLiteral("UPDATE fact SET rimis = 1.5, tax = 0.5 WHERE fact_id = 2"));

    auto ids = [](const Rows& rows) {
        QList<qint64> out;
        for (const Row& r : rows)
            out << r.integer(QStringLiteral("fact_id"));
        return out;
    };
    EXPECT_EQ(ids(clients::fat(m_db, m_ali).value()), (QList<qint64>{1, 2}));
    EXPECT_EQ(ids(clients::fat(m_db, m_ali, 2).value()), QList<qint64>{2});
    // Another client's invoice, a paid or a cash one: nothing.
    for (qint64 other : {8, 6, 3})
        EXPECT_TRUE(clients::fat(m_db, m_ali, other).value().isEmpty()) << other;
    EXPECT_DOUBLE_EQ(clients::openCreditRest(m_db, m_ali).value(), 42.5);

    struct Search {
        const char* text;
        qint64 id;
    };
    for (const Search& s : std::initializer_list<Search>{
             {"", 0}, {"12", 12}, {" 7 ", 7}, {"١٢", 12}, {"12a", 0}, {"1.5", 0}, {"abc", 0}})
        EXPECT_EQ(clients::invoiceSearchId(QString::fromUtf8(s.text)), s.id) << s.text;

    const auto reports = clients::settleReports(m_db, m_ali);
    ASSERT_TRUE(reports.ok()) << reports.failure().detail.toStdString();
    const clients::SettleReports& r = reports.value();
    EXPECT_EQ(ids(r.invoices), (QList<qint64>{1, 2}));
    EXPECT_DOUBLE_EQ(r.totalSum, 50);
    EXPECT_DOUBLE_EQ(r.paidSum, 7.5);
    EXPECT_DOUBLE_EQ(r.restSum, 42.5);
    // Invoice 1 without lines keeps its place with an empty list.
    ASSERT_EQ(r.lineLists.size(), 2);
    ASSERT_EQ(r.figures.size(), 2);
    EXPECT_TRUE(r.lineLists.at(0).isEmpty());
    EXPECT_EQ(r.lineLists.at(1).size(), 2);
    EXPECT_EQ(r.lineLists.at(1).at(0).text(QStringLiteral("product_name")), "milk");
    const QStringList figures = support::rowLines(
        QStringLiteral("SELECT ?, ?, ?, ?, ?, ?, ?"),
        {r.figures.at(1).value("idf"), r.figures.at(1).value("tq"), r.figures.at(1).value("tf"),
         r.figures.at(1).value("tr"), r.figures.at(1).value("tp"), r.figures.at(1).value("rms"),
         r.figures.at(1).value("tax")});
    EXPECT_EQ(figures, QStringList{"2|3.5|20.0|12.5|7.5|1.5|0.5"});
    EXPECT_EQ(r.figures.at(0).value("idf").toLongLong(), 1);
    EXPECT_DOUBLE_EQ(r.figures.at(0).value("tq").toDouble(), 0);
}

} // namespace
