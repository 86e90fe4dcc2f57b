// What the re-post reversal takes back from an invoice as stored: surplus
// links, the client balance, journal rows and the cash box; vouchers stay.
#include "salefixture.h"

#include "domain/sales/repostreversal.h"

#include <functional>

namespace {

using namespace salestest;

class ReversalTest : public SaleFileTest {};

struct ReversalCase {
    const char* name;
    std::function<void(ReversalTest&)> rows; // the stored postings
    qint64 factId;
    const char* after; // fact, tasdidfactfromfact, amil, sandam, money and journal afterwards
};

QString moneyRows()
{
    const QStringList keep{QStringLiteral("fact:"), QStringLiteral("tasdidfactfromfact:"), QStringLiteral("amil:"),
                           QStringLiteral("sandam:"), QStringLiteral("money:"), QStringLiteral("editboxmoney:")};
    QStringList out;
    for (const QString& line : snapshot().split(QLatin1Char('\n'))) {
        if (std::any_of(keep.begin(), keep.end(), [&](const QString& k) { return line.startsWith(k); }))
            out << line;
    }
    return out.join(QLatin1Char('\n'));
}

void journal(ReversalTest& t, double amount, int type, const char* typeName, qint64 source)
{
    t.exec("INSERT INTO editboxmoney (amount, date, time, type, couse, typename, tablee_id) "
           "VALUES (?, '2024-01-02', '09:00:00', ?, '', ?, ?)",
           {amount, type, QString::fromLatin1(typeName), source});
}

void voucher(ReversalTest& t, qint64 fid)
{
    t.exec("INSERT INTO sandam (sand_type, type_daf, mlgh, date, fid, byn, time, amil_id) "
           "VALUES (2, 1, 15, '2024-01-02', ?, '', '09:00:00', 1)",
           {fid});
}

TEST_F(ReversalTest, TakesBackExactlyWhatTheStoredPostingDid)
{
    const QList<ReversalCase> cases{
        {"surplus of 50 paid 30 of an older invoice: that invoice owes 30 again, the balance gives back 20",
         [](ReversalTest& t) {
             t.addInvoice(4, 30, 30, 0, Amina);
             t.addInvoice(5, 100, 150, -50, Amina);
             t.exec("INSERT INTO tasdidfactfromfact (fact_id, fromfact_id, date, time, amount) "
                    "VALUES (1, 2, '2024-01-02', '09:00:00', 30)");
             t.exec("UPDATE amil SET rasif = 20");
         },
         2,
         "fact: 1|4|30.0|0.0|30.0|0.0|null|0.0|1||0|0|2024-01-02|09:00:00\n"
         "fact: 2|5|100.0|150.0|-50.0|0.0|null|0.0|1||0|0|2024-01-02|09:00:00\n"
         "amil: 1|Amina|0.0|1|0.0\n"
         "money: 500.0"},
        {"links that account for the whole surplus leave the balance alone",
         [](ReversalTest& t) {
             t.addInvoice(4, 30, 30, 0, Amina);
             t.addInvoice(5, 100, 130, -30, Amina);
             t.exec("INSERT INTO tasdidfactfromfact (fact_id, fromfact_id, date, time, amount) "
                    "VALUES (1, 2, '2024-01-02', '09:00:00', 30)");
         },
         2,
         "fact: 1|4|30.0|0.0|30.0|0.0|null|0.0|1||0|0|2024-01-02|09:00:00\n"
         "fact: 2|5|100.0|130.0|-30.0|0.0|null|0.0|1||0|0|2024-01-02|09:00:00\n"
         "amil: 1|Amina|0.0|1|0.0\n"
         "money: 500.0"},
        {"change handed back in cash never reached the client's balance, so none is taken from it",
         [](ReversalTest& t) {
             t.addInvoice(5, 100, 120, -20, Amina);
             t.exec("UPDATE fact SET returner = 20");
         },
         1,
         "fact: 1|5|100.0|120.0|-20.0|0.0|20.0|0.0|1||0|0|2024-01-02|09:00:00\n"
         "amil: 1|Amina|0.0|1|0.0\n"
         "money: 500.0"},
        {"a card invoice: nothing changes",
         [](ReversalTest& t) {
             t.addInvoice(3, 100, 100, 0, Amina);
             journal(t, 100, 1, "fact", 1);
         },
         1,
         "fact: 1|3|100.0|100.0|0.0|0.0|null|0.0|1||0|0|2024-01-02|09:00:00\n"
         "amil: 1|Amina|0.0|1|0.0\n"
         "money: 500.0\n"
         "editboxmoney: 100.0|1||fact|1"},
        {"a cash invoice whose journal is still there: its rows go and the box loses their net",
         [](ReversalTest& t) {
             t.addInvoice(5, 100, 120, -20, 0);
             t.exec("UPDATE fact SET returner = 20");
             journal(t, 120, 1, "fact", 1);
             journal(t, 20, 2, "fact", 1);
             journal(t, 7, 1, "fact", 2);
         },
         1,
         "fact: 1|5|100.0|120.0|-20.0|0.0|20.0|0.0|0||0|0|2024-01-02|09:00:00\n"
         "amil: 1|Amina|0.0|1|0.0\n"
         "money: 400.0\n"
         "editboxmoney: 7.0|1||fact|2"},
        {"a credit invoice: vouchers tied to it stay, with their journal rows, and the box is not moved",
         [](ReversalTest& t) {
             t.addInvoice(4, 10, 0, 10, Amina);
             t.addInvoice(4, 100, 0, 100, Amina);
             voucher(t, 2);
             voucher(t, 1);
             journal(t, 15, 2, "sandam", 1);
             journal(t, 15, 2, "sandam", 2);
         },
         2,
         "fact: 1|4|10.0|0.0|10.0|0.0|null|0.0|1||0|0|2024-01-02|09:00:00\n"
         "fact: 2|4|100.0|0.0|100.0|0.0|null|0.0|1||0|0|2024-01-02|09:00:00\n"
         "amil: 1|Amina|0.0|1|0.0\n"
         "sandam: 1|2|15.0\n"
         "sandam: 2|1|15.0\n"
         "money: 500.0\n"
         "editboxmoney: 15.0|2||sandam|1\n"
         "editboxmoney: 15.0|2||sandam|2"},
        {"credit invoice 1: vouchers tied to no invoice carry 1 as well and are kept",
         [](ReversalTest& t) {
             t.addInvoice(4, 100, 0, 100, Amina);
             voucher(t, 1);
             journal(t, 15, 2, "sandam", 1);
         },
         1,
         "fact: 1|4|100.0|0.0|100.0|0.0|null|0.0|1||0|0|2024-01-02|09:00:00\n"
         "amil: 1|Amina|0.0|1|0.0\n"
         "sandam: 1|1|15.0\n"
         "money: 500.0\n"
         "editboxmoney: 15.0|2||sandam|1"},
        {"an invoice cancelled meanwhile: nothing changes",
         [](ReversalTest& t) {
             t.addInvoice(5, 100, 150, -50, Amina, 2);
             journal(t, 150, 1, "fact", 1);
         },
         1,
         "fact: 1|5|100.0|150.0|-50.0|0.0|null|0.0|1||0|2|2024-01-02|09:00:00\n"
         "amil: 1|Amina|0.0|1|0.0\n"
         "money: 500.0\n"
         "editboxmoney: 150.0|1||fact|1"},
    };
    for (const ReversalCase& c : cases) {
        SCOPED_TRACE(c.name);
        freshFile();
        exec("UPDATE money SET total = 500");
        c.rows(*this);
        const Status done = sales::checkfacts(m_db, c.factId, 2);
        ASSERT_TRUE(done.ok()) << done.failure().detail.toStdString();
        EXPECT_EQ(moneyRows().toStdString(), std::string(c.after));
    }
}

} // namespace
