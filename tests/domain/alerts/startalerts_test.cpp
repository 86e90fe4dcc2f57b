// The start-time checks on a real data file.
#include "data/sqldb.h"
#include "domain/alerts/startalerts.h"
#include "base/texts/s.h"
#include "support/builders.h"
#include "support/datafile.h"

#include <gtest/gtest.h>

namespace {

// The texts of the findings a check names, after checking it counted
// `count` of them.
QStringList bodies(const Result<alerts::Found>& found, int count)
{
    // The EXPECT form is needed because the ASSERT macros return without a value and do not
    // compile in a function that returns one. Hence the separate check before the value is used.
    EXPECT_TRUE(found.ok());
    if (!found.ok())
        return {};
    // The count covers all findings, while `first` holds only the few to be named, so with four
    // late clients the two differ.
    EXPECT_EQ(found.value().count, count);
    return found.value().first;
}

// Each helper inserts one row, taking as arguments the columns the checks depend on and filling
// the rest with constants. The checks then read the same data file through `db`, and those that
// depend on the date are given today's date, so results do not change with the day the tests run.
class StartAlertsTest : public ::testing::Test {
protected:
    void SetUp() override { support::freshDataFile(dir); }

    // Quantity, limit and expiry are variants so that a test can store NULL, the text "null" or a
    // badly written date, all of which the checks have to cope with.
    void product(const QString& name, const QVariant& quantity, const QVariant& limit, const QVariant& expiry)
    {
        support::query(QStringLiteral("INSERT INTO products2 (product_name, product_price, product_brc, price_cost, "
                                      "product_quantity, product_qnlim, Date_lim) VALUES (?, 10, 1, 5, ?, ?, ?)"),
                       {name, quantity, limit, expiry});
    }
    qint64 client(const QString& name, const QVariant& days)
    {
        return support::newClient({.name = name, .termDays = days});
    }
    // The paid part follows from the rest so that both add up to the total of 100: a rest of 60
    // stores 40 as paid. State 0, the default, is a live invoice.
    void invoice(qint64 client, const QString& date, double rest, int state = 0)
    {
        support::query(QStringLiteral("INSERT INTO fact (fact_type, total, paye, rest, amil_id, date, time, state) "
                                      "VALUES (4, 100, ?, ?, ?, ?, '10:00:00', ?)"),
                       {100 - rest, rest, client, date, state});
    }

    QTemporaryDir dir;
    SqlDb db;
};

TEST_F(StartAlertsTest, SwitchesComeFromTheFirstAlertRow)
{
    auto none = alerts::readSwitches(db);
    ASSERT_TRUE(none.ok());
    // Clears whatever rows the new data file came with, so that id 1 is free and the row inserted
    // next is the only one.
    support::query(QStringLiteral("DELETE FROM notif"));
    // The 0 in the middle tells the second switch apart from its neighbours.
    support::query(QStringLiteral("INSERT INTO notif (id, isnotif1, isnotif2, isnotif3) VALUES (1, 1, 0, 1)"));
    auto s = alerts::readSwitches(db);
    ASSERT_TRUE(s.ok());
    EXPECT_TRUE(s.value().lowStock);
    EXPECT_FALSE(s.value().expired);
    EXPECT_TRUE(s.value().lateClients);
}

TEST_F(StartAlertsTest, LowStockAtOrBelowASetLimit)
{
    // Quantity equal to the limit already counts, as 5 with 5 does here. A limit of 0 means none
    // is set, so even a product with nothing left is passed over, and so is one whose quantity is
    // NULL.
    product(QStringLiteral("حليب"), 5, 5, QStringLiteral("null"));
    product(QStringLiteral("خبز"), 2.5, 3, QStringLiteral("null"));
    product(QStringLiteral("no limit"), 0, 0, QStringLiteral("null"));
    product(QStringLiteral("plenty"), 50, 5, QStringLiteral("null"));
    product(QStringLiteral("no stock figure"), QVariant(), 5, QStringLiteral("null"));
    EXPECT_EQ(bodies(alerts::lowStock(db), 2),
              QStringList({QStringLiteral("حليب\nالكمية 5.0"), QStringLiteral("خبز\nالكمية 2.5")}));
}

TEST_F(StartAlertsTest, ExpiredBeforeTodayWithPaddedDatesAndBadRowsSkipped)
{
    const QDate today(2024, 6, 10);
    // Dates must be compared as dates: as text, "2024-3-5" sorts after "2024-06-10" and would be
    // missed. The finding shows it padded, as 2024-03-05.
    product(QStringLiteral("old"), 1, 0, QStringLiteral("2024-3-5"));
    // A product is still good on its expiry day; it counts as expired from the day after.
    product(QStringLiteral("today"), 1, 0, QStringLiteral("2024-06-10"));
    product(QStringLiteral("later"), 1, 0, QStringLiteral("2025-01-01"));
    product(QStringLiteral("none"), 1, 0, QStringLiteral("null"));
    product(QStringLiteral("empty"), 1, 0, QString());
    product(QStringLiteral("unreadable"), 1, 0, QStringLiteral("2024/3/5"));
    // Arabic digits are read like any others, here as 9 June, one day before `today`, and are
    // shown as 2024-06-09.
    product(QStringLiteral("arabic digits"), 1, 0, QStringLiteral("٢٠٢٤-٠٦-٠٩"));
    EXPECT_EQ(bodies(alerts::expired(db, today), 2),
              QStringList({QStringLiteral("old\n منذ 2024-03-05"), QStringLiteral("arabic digits\n منذ 2024-06-09")}));
}

TEST_F(StartAlertsTest, LateClientsOncePerClientOnLiveInvoices)
{
    const qint64 late = client(QStringLiteral("سعيد"), 30);
    // Due on 2024-01-31, so not yet overdue at the first check below, which falls on that very
    // day. That check therefore names the second invoice's date, 2023-12-31; two days later this
    // one comes first.
    invoice(late, QStringLiteral("2024-01-01"), 60);
    invoice(late, QStringLiteral("2023-12-01"), 10); // also overdue: one alert all the same
    const qint64 onTime = client(QStringLiteral("on time"), 30);
    // Due on 2024-02-01: absent from the first check and present in the second.
    invoice(onTime, QStringLiteral("2024-01-02"), 60);
    const qint64 returned = client(QStringLiteral("returned"), 30);
    // States 1 and 2 both take an invoice out of the check, although it is long overdue and 60 is
    // unpaid.
    invoice(returned, QStringLiteral("2023-01-01"), 60, 1);
    invoice(returned, QStringLiteral("2023-01-01"), 60, 2);
    const qint64 paid = client(QStringLiteral("paid"), 30);
    invoice(paid, QStringLiteral("2023-01-01"), 0);
    // A term of 0 days means no deadline, not payment due at once.
    const qint64 noTerm = client(QStringLiteral("no term"), 0);
    invoice(noTerm, QStringLiteral("2023-01-01"), 60);
    // The term is cut to whole days, not rounded: 10.9 gives 10, so 20 January falls due on 30
    // January.
    const qint64 fraction = client(QStringLiteral("fraction"), 10.9);
    invoice(fraction, QStringLiteral("2024-1-20"), 5);
    const qint64 broken = client(QStringLiteral("broken"), 1);
    // A date that cannot be read skips this invoice only; the client's next one still raises the
    // alert.
    invoice(broken, QStringLiteral("yesterday"), 5);
    invoice(broken, QStringLiteral("2024-01-10"), 5);

    // The due date is the invoice date plus the term, overdue the day after;
    // each client's first overdue invoice in invoice order gives the date.
    const QString saeed = QStringLiteral("سعيد\n منذ ");
    EXPECT_EQ(bodies(alerts::lateClients(db, QDate(2024, 1, 31)), 3),
              QStringList({saeed + "2023-12-31", QStringLiteral("fraction\n منذ 2024-01-30"),
                           QStringLiteral("broken\n منذ 2024-01-11")}));
    // Four late clients: the first three are named.
    EXPECT_EQ(bodies(alerts::lateClients(db, QDate(2024, 2, 2)), 4),
              QStringList({saeed + "2024-01-31", QStringLiteral("on time\n منذ 2024-02-01"),
                           QStringLiteral("fraction\n منذ 2024-01-30")}));
}

// One notification per kind: a single finding as it is, several as how
// many and the first few on a line each.
TEST(StartAlertNotice, CountsAndNamesTheFirstFew)
{
    // With a single finding the body is passed on as it is, its line break included.
    alerts::Found one{alerts::lowStockTitle(), 1, {QStringLiteral("حليب\nالكمية 5.0")}};
    EXPECT_EQ(alerts::notice(one).title, alerts::lowStockTitle());
    EXPECT_EQ(alerts::notice(one).body, QStringLiteral("حليب\nالكمية 5.0"));

    // With several findings each takes one line, so the break inside "a\n منذ 2024-01-01"
    // disappears and the line reads "a منذ 2024-01-01".
    alerts::Found three{alerts::expiredTitle(), 3,
                        {QStringLiteral("a\n منذ 2024-01-01"), QStringLiteral("b\n منذ 2024-01-02"),
                         QStringLiteral("c\n منذ 2024-01-03")}};
    EXPECT_EQ(alerts::notice(three).body,
              S::startAlertsFound().arg(3) + QStringLiteral("\na منذ 2024-01-01\nb منذ 2024-01-02\nc منذ 2024-01-03"));
    // The count now exceeds the three texts given, which adds a last line with an ellipsis. When
    // both are 3, as above, there is none.
    three.count = 11000;
    EXPECT_EQ(alerts::notice(three).body,
              S::startAlertsFound().arg(11000)
                  + QStringLiteral("\na منذ 2024-01-01\nb منذ 2024-01-02\nc منذ 2024-01-03\n…"));
}

} // namespace
