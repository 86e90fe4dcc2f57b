// The start-time checks on a real data file.
#include "data/sqldb.h"
#include "domain/alerts/startalerts.h"
#include "support/datafile.h"

#include <gtest/gtest.h>

namespace {

using alerts::Alert;

QStringList bodies(const Result<QList<Alert>>& alerts)
{
    QStringList out;
    EXPECT_TRUE(alerts.ok());
    if (alerts.ok()) {
        for (const Alert& a : alerts.value())
            out << a.body;
    }
    return out;
}

class StartAlertsTest : public ::testing::Test {
protected:
    void SetUp() override { support::freshDataFile(dir); }

    void product(const QString& name, const QVariant& quantity, const QVariant& limit, const QVariant& expiry)
    {
        support::query(QStringLiteral("INSERT INTO products2 (product_name, product_price, product_brc, price_cost, "
                                      "product_quantity, product_qnlim, Date_lim) VALUES (?, 10, 1, 5, ?, ?, ?)"),
                       {name, quantity, limit, expiry});
    }
    qint64 client(const QString& name, const QVariant& days)
    {
        support::query(QStringLiteral("INSERT INTO amil (amil_name, amil_days) VALUES (?, ?)"), {name, days});
        return support::scalarInt(QStringLiteral("SELECT MAX(amil_num) FROM amil"));
    }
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
    support::query(QStringLiteral("DELETE FROM notif"));
    support::query(QStringLiteral("INSERT INTO notif (id, isnotif1, isnotif2, isnotif3) VALUES (1, 1, 0, 1)"));
    auto s = alerts::readSwitches(db);
    ASSERT_TRUE(s.ok());
    EXPECT_TRUE(s.value().lowStock);
    EXPECT_FALSE(s.value().expired);
    EXPECT_TRUE(s.value().lateClients);
}

TEST_F(StartAlertsTest, LowStockAtOrBelowASetLimit)
{
    product(QStringLiteral("حليب"), 5, 5, QStringLiteral("null"));
    product(QStringLiteral("خبز"), 2.5, 3, QStringLiteral("null"));
    product(QStringLiteral("no limit"), 0, 0, QStringLiteral("null"));
    product(QStringLiteral("plenty"), 50, 5, QStringLiteral("null"));
    product(QStringLiteral("no stock figure"), QVariant(), 5, QStringLiteral("null"));
    EXPECT_EQ(bodies(alerts::lowStock(db)),
              QStringList({QStringLiteral("حليب\nالكمية 5.0"), QStringLiteral("خبز\nالكمية 2.5")}));
}

TEST_F(StartAlertsTest, ExpiredBeforeTodayWithPaddedDatesAndBadRowsSkipped)
{
    const QDate today(2024, 6, 10);
    product(QStringLiteral("old"), 1, 0, QStringLiteral("2024-3-5"));
    product(QStringLiteral("today"), 1, 0, QStringLiteral("2024-06-10"));
    product(QStringLiteral("later"), 1, 0, QStringLiteral("2025-01-01"));
    product(QStringLiteral("none"), 1, 0, QStringLiteral("null"));
    product(QStringLiteral("empty"), 1, 0, QString());
    product(QStringLiteral("unreadable"), 1, 0, QStringLiteral("2024/3/5"));
    product(QStringLiteral("arabic digits"), 1, 0, QStringLiteral("٢٠٢٤-٠٦-٠٩"));
    EXPECT_EQ(bodies(alerts::expired(db, today)),
              QStringList({QStringLiteral("old\n منذ 2024-03-05"), QStringLiteral("arabic digits\n منذ 2024-06-09")}));
}

TEST_F(StartAlertsTest, LateClientsOncePerClientOnLiveInvoices)
{
    const qint64 late = client(QStringLiteral("سعيد"), 30);
    invoice(late, QStringLiteral("2024-01-01"), 60);
    invoice(late, QStringLiteral("2023-12-01"), 10); // also overdue: one alert all the same
    const qint64 onTime = client(QStringLiteral("on time"), 30);
    invoice(onTime, QStringLiteral("2024-01-02"), 60);
    const qint64 returned = client(QStringLiteral("returned"), 30);
    invoice(returned, QStringLiteral("2023-01-01"), 60, 1);
    invoice(returned, QStringLiteral("2023-01-01"), 60, 2);
    const qint64 paid = client(QStringLiteral("paid"), 30);
    invoice(paid, QStringLiteral("2023-01-01"), 0);
    const qint64 noTerm = client(QStringLiteral("no term"), 0);
    invoice(noTerm, QStringLiteral("2023-01-01"), 60);
    const qint64 fraction = client(QStringLiteral("fraction"), 10.9);
    invoice(fraction, QStringLiteral("2024-1-20"), 5);
    const qint64 broken = client(QStringLiteral("broken"), 1);
    invoice(broken, QStringLiteral("yesterday"), 5);
    invoice(broken, QStringLiteral("2024-01-10"), 5);

    // The due date is the invoice date plus the term, overdue the day after;
    // each client's first overdue invoice in invoice order gives the date.
    const QString saeed = QStringLiteral("سعيد\n منذ ");
    EXPECT_EQ(bodies(alerts::lateClients(db, QDate(2024, 1, 31))),
              QStringList({saeed + "2023-12-31", QStringLiteral("fraction\n منذ 2024-01-30"),
                           QStringLiteral("broken\n منذ 2024-01-11")}));
    EXPECT_EQ(bodies(alerts::lateClients(db, QDate(2024, 2, 2))),
              QStringList({saeed + "2024-01-31", QStringLiteral("on time\n منذ 2024-02-01"),
                           QStringLiteral("fraction\n منذ 2024-01-30"), QStringLiteral("broken\n منذ 2024-01-11")}));
}

} // namespace
