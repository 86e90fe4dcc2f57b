// The client list on a real data file: the name search, and the delete
// rule with the delete that checks it again inside its unit of work.
#include "data/sqldb.h"
#include "domain/clients/clientlist.h"
#include "support/builders.h"
#include "support/datafile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using clients::DeleteBlock;

// The helpers are public because the lambdas of the delete cases reach them through a
// ClientListTest reference, and C++ refuses protected access through a reference to the base class
// from inside a test's derived class.
class ClientListTest : public ::testing::Test {
protected:
    void SetUp() override { support::freshDataFile(m_dir); }
    void TearDown() override { SqlDb::closeAll(); }

public:

    void exec(const QString& sql, const QVariantList& args = {})
    {
        const Status done = m_db.execute(sql, args);
        ASSERT_TRUE(done.ok()) << sql.toStdString() << ": " << done.failure().detail.toStdString();
    }
    qint64 client(const QString& name, double rasif = 0)
    {
        // Returns the number of the new client. The phone is made from the name, so a listed line
        // shows that both columns come from the same row.
        return support::newClient({.name = name, .balance = rasif, .phone = name + QStringLiteral("-tel")});
    }
    // Unlike the type and the rest, the state has no default: whether an invoice blocks the delete
    // depends on it, so each call has to name it.
    void invoice(qint64 c, int state, int type = 5, double rest = 0)
    {
        exec(QStringLiteral("INSERT INTO fact (fact_type, total, paye, rest, amil_id, date, time, state) "
                            "VALUES (?, 100, 100, ?, ?, '2024-01-02', '09:00:00', ?)"),
             {type, rest, c, state});
    }
    QStringList names(const QString& text)
    {
        auto rows = clients::readDa(m_db, text);
        EXPECT_TRUE(rows.ok());
        QStringList out;
        for (const Row& r : rows.valueOr(Rows()))
            out << QStringLiteral("%1 %2 %3").arg(r.integer(QStringLiteral("amil_num")))
                       .arg(r.text(QStringLiteral("amil_name")), r.text(QStringLiteral("amil_number")));
        return out;
    }

protected:
    QTemporaryDir m_dir;
    SqlDb m_db;
};

TEST_F(ClientListTest, SearchListsTheNamesThatContainTheTextInNumberOrder)
{
    // On a fresh file the clients get the numbers 1 to 4 in this order, which is not alphabetical,
    // so a sort by name would fail the first check.
    for (const char* name : {"Karim", "سعيد", "karima", "Ahmed"})
        client(QString::fromUtf8(name));
    EXPECT_EQ(names(QString()), QStringList({"1 Karim Karim-tel", "2 سعيد سعيد-tel", "3 karima karima-tel",
                                             "4 Ahmed Ahmed-tel"}));
    EXPECT_EQ(names(QStringLiteral("KARIM")), QStringList({"1 Karim Karim-tel", "3 karima karima-tel"}));
    // The two letters stand in the middle of the name: the search is not tied to its start.
    EXPECT_EQ(names(QStringLiteral("عي")), QStringList({"2 سعيد سعيد-tel"}));
    EXPECT_TRUE(names(QStringLiteral("zz")).isEmpty());
    // The quote is matched as a plain character. No name holds this text, so the list is empty
    // rather than full.
    EXPECT_TRUE(names(QStringLiteral("' OR 1=1 --")).isEmpty());
}

TEST_F(ClientListTest, DeleteRuleRefusesWhateverStillRefersToTheClient)
{
    // make receives the client's number as an argument because the client is created anew for
    // every case, after this table is built.
    struct Case {
        const char* what;
        std::function<void(ClientListTest&, qint64)> make;
        DeleteBlock block;
    };
    // Each case adds one kind of reference and names the block it must give. The cases that expect
    // None are as important: they show what must not hold a client back.
    const Case cases[] = {
        {"nothing at all", [](ClientListTest&, qint64) {}, DeleteBlock::None},
        {"a live cash invoice, fully paid", [](ClientListTest& t, qint64 c) { t.invoice(c, 0); }, DeleteBlock::Invoice},
        {"a live credit invoice", [](ClientListTest& t, qint64 c) { t.invoice(c, 0, 4, 40); }, DeleteBlock::Invoice},
        {"only returned and cancelled invoices",
         [](ClientListTest& t, qint64 c) {
             // The cancelled invoice still carries a rest of 40, yet neither it nor the returned
             // one blocks: the state decides, not the amount.
             t.invoice(c, 1);
             t.invoice(c, 2, 4, 40);
         },
         DeleteBlock::None},
        {"a voucher of a balance operation",
         [](ClientListTest& t, qint64 c) {
             // No invoice is added and fid is 0, so the voucher alone must cause the block.
             t.exec(QStringLiteral("INSERT INTO sandam (sand_type, type_daf, mlgh, amil_id, date, time, byn, fid) "
                                   "VALUES (1, 3, 50, ?, '2024-01-02', '09:00:00', 'x', 0)"),
                    {c});
         },
         DeleteBlock::Voucher},
        {"a return, on an invoice cancelled since",
         [](ClientListTest& t, qint64 c) {
             // A cancelled invoice alone gives None, as the case above shows, so the block here
             // can only come from the freturn row, which holds the client in momid.
             t.invoice(c, 2);
             t.exec(QStringLiteral("INSERT INTO freturn (f_id, fact_type, total, state, momid, momname, date, time) "
                                   "VALUES (1, 0, 10, 0, ?, 'x', '2024-01-02', '09:00:00')"),
                    {c});
         },
         DeleteBlock::Return},
        {"a price quote",
         [](ClientListTest& t, qint64 c) {
             t.exec(QStringLiteral("INSERT INTO bonc (total, time, date, amil_id) VALUES (10, '09:00:00', '2024-01-02', ?)"),
                    {c});
         },
         DeleteBlock::Quote},
        {"an opening balance of the client",
         [](ClientListTest& t, qint64 c) {
             // Only the opening row is written; rasif stays 0, otherwise the case could not tell
             // this block from Balance.
             t.exec(QStringLiteral("INSERT INTO cfyiftitah (date, time, amount, amil_id, type_cfy) "
                                   "VALUES ('2024-01-01', '00:00:00', -20, ?, 'amil')"),
                    {c});
         },
         DeleteBlock::OpeningBalance},
        {"an opening balance of a supplier with the same number",
         [](ClientListTest& t, qint64 c) {
             // Clients and suppliers are numbered apart but share this table. The row differs from
             // the previous case in type_cfy only, so a rule that matched amil_id alone would
             // refuse here.
             t.exec(QStringLiteral("INSERT INTO cfyiftitah (date, time, amount, amil_id, type_cfy) "
                                   "VALUES ('2024-01-01', '00:00:00', -20, ?, 'moard')"),
                    {c});
         },
         DeleteBlock::None},
        {"a balance owed to the client",
         [](ClientListTest& t, qint64 c) { t.exec(QStringLiteral("UPDATE amil SET rasif = 0.01 WHERE amil_num = ?"), {c}); },
         DeleteBlock::Balance},
        {"a balance the client owes",
         [](ClientListTest& t, qint64 c) { t.exec(QStringLiteral("UPDATE amil SET rasif = -300 WHERE amil_num = ?"), {c}); },
         DeleteBlock::Balance},
        {"a balance that is 0 at the shop's places, binary noise left by postings",
         [](ClientListTest& t, qint64 c) {
             // In binary doubles 0.1 + 0.2 - 0.3 leaves about 5.6e-17, not 0. At 2 places that is
             // 0.00 and must not block, whereas the 0.01 of an earlier case must.
             t.exec(QStringLiteral("UPDATE amil SET rasif = 0.1 + 0.2 - 0.3 WHERE amil_num = ?"), {c});
         },
         DeleteBlock::None},
        {"no balance at all",
         [](ClientListTest& t, qint64 c) { t.exec(QStringLiteral("UPDATE amil SET rasif = NULL WHERE amil_num = ?"), {c}); },
         DeleteBlock::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new file per case keeps the rows of one case from blocking the next. The name is the
        // index in the table, 0.BELVOQ for the first; the pointer subtraction works only while c
        // is a reference into the array.
        support::freshDataFile(m_dir, QStringLiteral("%1.BELVOQ").arg(&c - cases));
        // This second client must survive every case; it would expose a delete that reaches beyond
        // the target.
        client(QStringLiteral("other"));
        const qint64 id = client(QStringLiteral("target"));
        c.make(*this, id);

        auto rule = clients::deleteRule(m_db, id, 2);
        ASSERT_TRUE(rule.ok()) << rule.failure().detail.toStdString();
        EXPECT_EQ(rule.value(), c.block);
        // The delete is called even when the rule refuses. A refusal is a successful result that
        // carries the block, not a failure, so ok() alone does not mean that the client is gone.
        auto deleted = clients::deleteClient(m_db, id, 2);
        ASSERT_TRUE(deleted.ok());
        EXPECT_EQ(deleted.value(), c.block);
        // Only the client's own row goes, and only when nothing refers to it.
        EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM amil WHERE amil_num = ?"), {id}),
                  c.block == DeleteBlock::None ? 0 : 1);
        EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM amil")), c.block == DeleteBlock::None ? 1 : 2);
    }
}

TEST_F(ClientListTest, DeleteChecksTheRuleAgainAndReportsAClientAlreadyGone)
{
    const qint64 id = client(QStringLiteral("target"));
    // The fallback given to valueOr differs from the expected value, here and below, so a failed
    // call cannot pass for the right answer.
    ASSERT_EQ(clients::deleteRule(m_db, id, 2).valueOr(DeleteBlock::Invoice), DeleteBlock::None);
    // Between the question and the answer, another workstation sells to the client.
    invoice(id, 0);
    EXPECT_EQ(clients::deleteClient(m_db, id, 2).valueOr(DeleteBlock::None), DeleteBlock::Invoice);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM amil")), 1);

    // The invoice goes first, so that no block is left to answer and the missing row is what the
    // call has to report.
    exec(QStringLiteral("DELETE FROM fact"));
    exec(QStringLiteral("DELETE FROM amil"));
    auto gone = clients::deleteClient(m_db, id, 2);
    ASSERT_FALSE(gone.ok());
    EXPECT_EQ(gone.failure().key, QStringLiteral("clientNotFound"));
}

} // namespace
