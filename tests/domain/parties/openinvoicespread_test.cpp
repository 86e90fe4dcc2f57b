// The one spread of money over a party's open invoices, on a real data
// file, for both kinds of party on the same cases: which invoices it
// reaches and in what order, how much each takes, the payment or link rows,
// what is left, and binary noise that neither leaves a crumb owing nor pays
// a crumb.
#include "data/sqldb.h"
#include "domain/parties/openinvoicespread.h"
#include "support/datafile.h"
#include "support/supplierrows.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using parties::Party;
using parties::SpreadLink;
using parties::SpreadScope;

// The defaults make an open invoice that the spread may pay: type 4, state 0, party 1. The cases
// override them by position, so {10, 5} is a rest of 10 with type 5, {10, 4, 1} has state 1 and
// {10, 4, 0, 2} belongs to the other party.
struct Invoice {
    double rest;
    int type = 4;
    int state = 0;
    qint64 party = 1; // 2 is another party
};

// The names of one party's tables, as the test reads them back.
struct Names {
    const char* invoices;
    const char* id;
    const char* party;
    const char* payments;
    const char* links;
    const char* linkFrom;
};

// Both parties' tables share the other columns the tests use (total, paye, rest, state, sandid,
// byn), so swapping these six names is enough to run one test body on either side. The strings are
// matched to the fields of Names by position, so keep the two orders alike.
Names namesOf(Party p)
{
    return p == Party::Client
        ? Names{"fact", "fact_id", "amil_id", "tasdidfact", "tasdidfactfromfact", "fromfact_id"}
        : Names{"factb", "factb_id", "moard_id", "tasdidfactb", "tasdidfactbfromfact", "fromfactb_id"};
}

class OpenInvoiceSpreadTest : public ::testing::TestWithParam<Party> {
protected:
    void SetUp() override { fresh(); }
    // Runs before the fixture's members are destroyed, so the connections are closed before the
    // temporary directory deletes the data file under them.
    void TearDown() override { SqlDb::closeAll(); }

    // The test bodies call this again between cases. Invoice numbers then start from 1 each time,
    // and the expected rows rely on that. The new directory exists before the assignment removes
    // the old one.
    void fresh()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        support::freshDataFile(*m_dir);
    }

    Names names() const { return namesOf(GetParam()); }

    // Keeps total = paye + rest: a rest of 30 is stored as total 31, paye 1. Every invoice gets
    // the same date and time, so in these tests only the invoice number can tell which is older.
    void add(const Invoice& i)
    {
        // `paye` starts at 1, so that what the spread adds shows.
        support::query(QStringLiteral("INSERT INTO %1 (fact_type, total, paye, rest, state, %2, date, time) "
                                      "VALUES (?, ?, 1, ?, ?, ?, '2024-01-01', '08:00:00')")
                           .arg(QString::fromLatin1(names().invoices), QString::fromLatin1(names().party)),
                       {i.type, i.rest + 1, i.rest, i.state, i.party});
    }

    // Leaves scope and skipInvoice at their defaults; a test that needs others sets them on the
    // result. The link id, date, time and text come back in the payment rows, so the expected
    // strings in the tests must change along with them.
    parties::Spread spread(double amount) const
    {
        parties::Spread s;
        s.party = GetParam();
        s.partyId = 1;
        s.amount = amount;
        s.places = 2;
        s.link = SpreadLink::Voucher;
        s.linkId = 77;
        s.date = QStringLiteral("2024-06-03");
        s.time = QStringLiteral("10:05:09");
        s.byn = QStringLiteral("تسديد");
        return s;
    }

    // "rest/paye" of every invoice, in number order.
    QString invoices() const
    {
        return support::rowLines(QStringLiteral("SELECT rest, paye FROM %1 ORDER BY %2")
                                        .arg(QString::fromLatin1(names().invoices), QString::fromLatin1(names().id)))
            .join(QLatin1Char(' '))
            .replace(QLatin1Char('|'), QLatin1Char('/'));
    }
    QStringList payments() const
    {
        return support::rowLines(QStringLiteral("SELECT %1, amount, date, time, sandid, byn FROM %2 ORDER BY id")
                                        .arg(QString::fromLatin1(names().id), QString::fromLatin1(names().payments)));
    }
    // The first column is the invoice that was paid, the second the one the money came from, so
    // "1|2|..." reads as invoice 1 paid out of invoice 2.
    QStringList links() const
    {
        return support::rowLines(QStringLiteral("SELECT %1, %2, date, time, amount FROM %3 ORDER BY id")
                                        .arg(QString::fromLatin1(names().id), QString::fromLatin1(names().linkFrom),
                                             QString::fromLatin1(names().links)));
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    SqlDb m_db;
};

TEST_P(OpenInvoiceSpreadTest, PaysTheOpenCreditInvoicesOldestFirstAndGivesWhatIsLeft)
{
    const Invoice r30{30};
    const Invoice r50{50};
    struct Case {
        const char* what;
        QList<Invoice> invoices;
        double amount;
        const char* after;
        QStringList paid; // invoice|amount
        double left;
    };
    // Every paye starts at 1, so "10.0/21.0" means 20 was taken off a rest of 30. In the case of
    // nine invoices only the last one qualifies: 25 of the 40 goes there and 15 is left. In the
    // noise-only case 0.1 + 0.2 - 0.3 is about 5.6e-17; that rest becomes 0 while paye stays 1,
    // and the whole 10 moves on to the second invoice. Amounts that round to 0 or are negative
    // report 0 left, not the amount itself.
    const Case cases[] = {
        {"short of the first rest: paid in part, the next untouched", {r30, r50}, 20, "10.0/21.0 50.0/1.0",
         {"1|20.0"}, 0},
        {"exactly the first rest: paid in full, the spread stops", {r30, r50}, 30, "0.0/31.0 50.0/1.0", {"1|30.0"},
         0},
        {"across the first into the second", {r30, r50}, 60, "0.0/31.0 20.0/31.0", {"1|30.0", "2|30.0"}, 0},
        {"exactly both", {r30, r50}, 80, "0.0/31.0 0.0/51.0", {"1|30.0", "2|50.0"}, 0},
        {"beyond every rest: all paid, the rest is left", {r30, r50}, 100, "0.0/31.0 0.0/51.0",
         {"1|30.0", "2|50.0"}, 20},
        {"none open: everything is left", {}, 45, "", {}, 45},
        {"cash, card and cheque invoices, returned, cancelled, paid, overpaid and another party's are not reached",
         {{10, 5}, {10, 3}, {10, 2}, {10, 4, 1}, {10, 4, 2}, {0}, {-5}, {10, 4, 0, 2}, {25}},
         40,
         "10.0/1.0 10.0/1.0 10.0/1.0 10.0/1.0 10.0/1.0 0.0/1.0 -5.0/1.0 10.0/1.0 0.0/26.0",
         {"9|25.0"},
         15},
        {"a rest worn by binary noise is paid off whole: no crumb stays owed", {{100 - 33.3 - 33.3}, r30}, 33.4,
         "0.0/34.4 30.0/1.0", {"1|33.4"}, 0},
        {"a rest that is only noise closes without a payment row", {{0.1 + 0.2 - 0.3}, r30}, 10,
         "0.0/1.0 20.0/11.0", {"2|10.0"}, 0},
        {"an amount that is 0 at the shop's decimals reaches nothing", {r30}, 0.004, "30.0/1.0", {}, 0},
        {"an amount below 0 reaches nothing", {r30}, -5, "30.0/1.0", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        for (const Invoice& i : c.invoices)
            add(i);
        auto out = parties::spreadOverOpenInvoices(m_db, spread(c.amount));
        ASSERT_TRUE(out.ok()) << out.failure().detail.toStdString();
        EXPECT_EQ(invoices(), QString::fromLatin1(c.after));
        QStringList expected;
        // The cases name only invoice and amount; the remaining columns are the fixed values set
        // in spread().
        for (const QString& p : c.paid)
            expected << p + QStringLiteral("|2024-06-03|10:05:09|77|تسديد");
        EXPECT_EQ(payments(), expected);
        EXPECT_DOUBLE_EQ(out.value().left, c.left);
        // What the function reports must agree with the rows it wrote, in the same order.
        QStringList told;
        for (const parties::InvoicePayment& p : out.value().payments)
            told << QStringLiteral("%1|%2").arg(p.invoiceId).arg(p.amount, 0, 'f', 1);
        EXPECT_EQ(told, c.paid);
        // A voucher link writes payment rows only; the link table belongs to the SourceInvoice
        // kind.
        EXPECT_TRUE(links().isEmpty());
    }
}

TEST_P(OpenInvoiceSpreadTest, TheScopeTheSkippedInvoiceAndTheLinkKindAreTheCallers)
{
    add({10, 5}); // 1: unpaid cash
    add({30});    // 2: the overpaid invoice itself, skipped
    add({50});    // 3
    // AnyType lets the cash invoice in, so 70 pays 10 on invoice 1, passes over invoice 2 and pays
    // 50 on invoice 3, which leaves 10. Without skipInvoice the source invoice would be next in
    // line and take its own money.
    parties::Spread s = spread(70);
    s.scope = SpreadScope::AnyType;
    s.link = SpreadLink::SourceInvoice;
    s.linkId = 2;
    s.skipInvoice = 2;
    auto out = parties::spreadOverOpenInvoices(m_db, s);
    ASSERT_TRUE(out.ok());
    EXPECT_EQ(invoices(), QStringLiteral("0.0/11.0 30.0/1.0 0.0/51.0"));
    EXPECT_EQ(links(), QStringList({"1|2|2024-06-03|10:05:09|10.0", "3|2|2024-06-03|10:05:09|50.0"}));
    EXPECT_TRUE(payments().isEmpty());
    EXPECT_DOUBLE_EQ(out.value().left, 10);

    // Without a link only the invoices change; the open rest counts the scope.
    fresh();
    add({10, 5});
    add({30});
    s = spread(5);
    s.link = SpreadLink::None;
    // The open rests are read before the spread below changes them. The default scope counts only
    // the credit invoice (30), AnyType adds the cash one (40), and skipping invoice 2 leaves 10.
    EXPECT_DOUBLE_EQ(parties::openRest(m_db, GetParam(), 1).value(), 30);
    EXPECT_DOUBLE_EQ(parties::openRest(m_db, GetParam(), 1, SpreadScope::AnyType).value(), 40);
    EXPECT_DOUBLE_EQ(parties::openRest(m_db, GetParam(), 1, SpreadScope::AnyType, 2).value(), 10);
    ASSERT_TRUE(parties::spreadOverOpenInvoices(m_db, s).ok());
    // With the default scope the cash invoice is passed over although it is older, and the 5 comes
    // off the second: 30 becomes 25 and paye goes from 1 to 6.
    EXPECT_EQ(invoices(), QStringLiteral("10.0/1.0 25.0/6.0"));
    EXPECT_TRUE(payments().isEmpty());
    EXPECT_TRUE(links().isEmpty());
}

// The last argument replaces the numeric suffix, so a failure names the party. Such names may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(BothParties, OpenInvoiceSpreadTest, ::testing::Values(Party::Client, Party::Supplier),
                         [](const auto& info) {
                             return std::string(info.param == Party::Client ? "Client" : "Supplier");
                         });

} // namespace
