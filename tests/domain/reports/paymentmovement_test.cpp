// The payment movements of customers and suppliers on a real data file:
// which vouchers and invoices each takes (type, fid, state, period), a
// party whose row is gone, and the order by moment over dates and times
// as old rows hold them.
#include "data/sqldb.h"
#include "domain/reports/paymentmovement.h"
#include "support/builders.h"
#include "support/clientfile.h"
#include "support/datafile.h"
#include "support/supplierrows.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using reportdata::PaymentRow;

// Both ends belong to the period: a voucher of 2024-03-01 and one of 2024-03-31 are listed in the
// tests below, while rows of 2024-02-28 and 2024-04-01 fall outside it.
const reportdata::Period march{QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31")};

// Each test starts on a fresh data file, so voucher and invoice numbers count from 1 and the
// expected rows can name them. The helpers write rows by plain SQL, which lets a test store a
// combination of type, state and date as it needs it.
class PaymentMovementTest : public ::testing::Test {
protected:
    void SetUp() override { support::freshDataFile(m_dir); }

    // Writes one voucher of a client with type_daf 1. The type is the sand_type, of which the
    // customers' report takes 1 and leaves 2, and a fid of 0 means that the voucher belongs to no
    // invoice.
    static qint64 clientVoucher(qint64 client, int type, double amount, qint64 fid, const char* date, const char* time,
                                const char* statement = "v")
    {
        support::query(QStringLiteral("INSERT INTO sandam (sand_type, type_daf, mlgh, amil_id, date, time, byn, fid) "
                                      "VALUES (?, 1, ?, ?, ?, ?, ?, ?)"),
                       {type, amount, client, QString::fromUtf8(date), QString::fromUtf8(time),
                        QString::fromUtf8(statement), fid});
        // The highest number is that of the row just written, since the numbers grow and the
        // insert comes immediately before.
        return support::scalarInt(QStringLiteral("SELECT max(sand_id) FROM sandam"));
    }

    // The total is 10 in each sale and what was paid follows from the rest, so that total = paid +
    // rest holds: a rest of -50 stores 60 paid on 10, an overpayment of 50. A client of 0 is a
    // sale to no client.
    static void sale(qint64 client, double rest, const char* date, const char* time, int state = 0, int type = 5)
    {
        support::query(QStringLiteral("INSERT INTO fact (fact_type, total, paye, rest, state, amil_id, date, time) "
                                      "VALUES (?, 10, ?, ?, ?, ?, ?, ?)"),
                       {type, 10 - rest, rest, state, client, QString::fromUtf8(date), QString::fromUtf8(time)});
    }

    // One text per row, "date time|party|voucher number|statement|amount", so that a single
    // comparison checks the content and the order of the rows together and a failure prints them
    // readably.
    static QStringList lines(const reportdata::PaymentMovement& m)
    {
        QStringList out;
        for (const PaymentRow& r : m.rows)
            out << QStringLiteral("%1 %2|%3|%4|%5|%6").arg(r.date, r.time, r.mord).arg(r.sand).arg(r.byn).arg(r.total);
        return out;
    }

    SqlDb m_db;
    QTemporaryDir m_dir;
};

// Six vouchers go in and two come out, listed by moment and not by number: voucher 5 of 1 March
// stands before voucher 1 of 5 March. The total covers the listed rows alone, 12.5 + 30 = 42.5.
TEST_F(PaymentMovementTest, SuppliersTakePaymentsOnAccountOfThePeriodOnly)
{
    const qint64 s = support::addSupplier(QStringLiteral("Atlas"));
    // This supplier is deleted once its voucher is written. The row must still be listed and
    // counted, under the text for an unknown party, because the money was paid whether or not the
    // supplier is still on file.
    const qint64 gone = support::addSupplier(QStringLiteral("Gone"));
    support::addSupplierVoucher(s, 2, 30, QStringLiteral("paid one"), 7, QStringLiteral("2024-03-05"),
                                QStringLiteral("10:00:00"));
    support::addSupplierVoucher(s, 2, 99, QStringLiteral("balance"), 0, QStringLiteral("2024-03-05"),
                                QStringLiteral("11:00:00"));                       // fid 0: out
    support::addSupplierVoucher(s, 1, 99, QStringLiteral("receipt"), 7, QStringLiteral("2024-03-05"),
                                QStringLiteral("12:00:00"));                       // a receipt: out
    support::addSupplierVoucher(s, 2, 99, QStringLiteral("april"), 1, QStringLiteral("2024-04-01"),
                                QStringLiteral("09:00:00"));                       // after the period: out
    support::addSupplierVoucher(gone, 2, 12.5, QStringLiteral("first day"), 1, QStringLiteral("2024-03-01"),
                                QStringLiteral("08:00:00"));
    // Left out although it names the last day of March: as text "2024-3-31" sorts after
    // "2024-03-31", since '3' is greater than '0' at the first digit of the month.
    support::addSupplierVoucher(s, 2, 7, QStringLiteral("last day"), 1, QStringLiteral("2024-3-31"),
                                QStringLiteral("٢٣:٠٠:٠٠"));                       // unpadded, Arabic-Indic digits
    support::query(QStringLiteral("DELETE FROM resc WHERE resc_num = ?"), {gone});

    const auto m = reportdata::supplierPayments(m_db, march);
    ASSERT_TRUE(m.ok()) << m.failure().detail.toStdString();
    EXPECT_EQ(lines(m.value()), (QStringList{
                                    QStringLiteral("2024-03-01 08:00:00|غير معروف|5|first day|12.5"),
                                    QStringLiteral("2024-03-05 10:00:00|Atlas|1|paid one|30"),
                                }));
    EXPECT_DOUBLE_EQ(m.value().total, 42.5);
}

// Two sources are merged here: receipts, listed with their voucher number, and overpaid invoices,
// listed with number 0 and the overpaid amount turned positive. The merged list must be sorted as
// a whole, since the invoice of 1 March comes before the first receipt and that of 4 March after
// both.
TEST_F(PaymentMovementTest, CustomersTakeEveryReceiptAndTheOverpaidInvoicesLessTheirChangeSortedTogether)
{
    const qint64 c = support::addClient(QStringLiteral("Amina"), 0);
    clientVoucher(c, 1, 20, 0, "2024-03-02", "09:00:00", "opening");         // fid 0 counts here
    clientVoucher(c, 1, 15, 4, "2024-03-02", "09:00:00", "with a sale");     // same moment: both, adjacent
    clientVoucher(c, 2, 99, 0, "2024-03-03", "09:00:00", "paid out");        // a payment: out
    clientVoucher(c, 1, 99, 0, "2024-02-28", "09:00:00", "february");        // before: out
    sale(c, -50, "2024-03-01", "18:30:00");                                  // overpaid 50
    sale(c, -5, "2024-03-04", "08:00:00", 2, 4);                             // any state and type
    sale(c, 0, "2024-03-04", "08:00:00");                                    // paid exactly: out
    sale(c, 3, "2024-03-04", "08:00:00");                                    // owes: out
    sale(c, -9, "2024-04-04", "08:00:00");                                   // after: out
    // With no client there is no account to keep the surplus on, so a cash sale (type 5) gives no
    // row. The next sale differs in its type 4 and does give one, of 4, under the unknown party's
    // name.
    sale(0, -2, "2024-03-10", "10:00:00");                                   // change handed back: out
    sale(0, -4, "2024-03-10", "10:00:00", 0, 4);                             // overpaid credit: no change
    // A client's cash sale overpaid 8, of which 6 handed back as change.
    sale(c, -8, "2024-03-11", "10:00:00");
    // Must follow its sale directly, as it finds the invoice by the highest number. The amount
    // listed is the overpayment less the change: 8 - 6 = 2.
    support::query(QStringLiteral("UPDATE fact SET returner = 6 WHERE fact_id = (SELECT max(fact_id) FROM fact)"));

    const auto m = reportdata::customerPayments(m_db, march);
    ASSERT_TRUE(m.ok()) << m.failure().detail.toStdString();
    // The statement of an invoice row is the party's name followed by this text, hence its leading
    // space. For the sale without a client the unknown party's text takes the place of the name.
    const QString overpaid = QStringLiteral(" وارد من المبيعات للعميل");
    EXPECT_EQ(lines(m.value()), (QStringList{
                                    QStringLiteral("2024-03-01 18:30:00|Amina|0|Amina") + overpaid + QStringLiteral("|50"),
                                    QStringLiteral("2024-03-02 09:00:00|Amina|1|opening|20"),
                                    QStringLiteral("2024-03-02 09:00:00|Amina|2|with a sale|15"),
                                    QStringLiteral("2024-03-04 08:00:00|Amina|0|Amina") + overpaid + QStringLiteral("|5"),
                                    QStringLiteral("2024-03-10 10:00:00|غير معروف|0|غير معروف") + overpaid
                                        + QStringLiteral("|4"),
                                    QStringLiteral("2024-03-11 10:00:00|Amina|0|Amina") + overpaid + QStringLiteral("|2"),
                                }));
    // The receipts and the first two overpaid invoices make 50 + 20 + 15 + 5 = 90; then come the 4
    // of the credit sale without a client and the 2 left after the change.
    EXPECT_DOUBLE_EQ(m.value().total, 90 + 4 + 2);
}

// The second period has its ends swapped around the voucher of 2 March, so a report that put the
// ends in order by itself would list that voucher and fail here. Neither period is an error: the
// read succeeds with no rows and a total of 0.
TEST_F(PaymentMovementTest, AnEmptyPeriodAndAPeriodTheWrongWayRoundGiveNoRows)
{
    const qint64 c = support::addClient(QStringLiteral("Amina"), 0);
    clientVoucher(c, 1, 20, 0, "2024-03-02", "09:00:00");
    for (const reportdata::Period& p : {reportdata::Period{QStringLiteral("2025-01-01"), QStringLiteral("2025-12-31")},
                                        reportdata::Period{QStringLiteral("2024-03-31"), QStringLiteral("2024-03-01")}}) {
        const auto m = reportdata::customerPayments(m_db, p);
        ASSERT_TRUE(m.ok());
        EXPECT_TRUE(m.value().rows.isEmpty());
        EXPECT_DOUBLE_EQ(m.value().total, 0);
    }
}

// The digits may be Arabic-Indic, the month, day, hour, minute and second may lack their leading
// zero, and the seconds may be absent and then count as 0. What can't be read as a moment gives an
// invalid QDateTime instead of a guessed one.
TEST(PaymentMoment, DatesAndTimesAsOldRowsHoldThem)
{
    struct Case {
        const char* date;
        const char* time;
        const char* expected; // "" for none
    };
    const Case cases[] = {
        {"2024-03-07", "09:05:00", "2024-03-07 09:05:00"},
        {"2024-3-7", "09:05:00", "2024-03-07 09:05:00"},
        {"٢٠٢٤-٠٣-٠٧", "٠٩:٠٥:٠٠", "2024-03-07 09:05:00"},
        {"2024-03-07", "09:05", "2024-03-07 09:05:00"},
        {"2024-03-07", "9:5:0", "2024-03-07 09:05:00"},
        {"2024-03-07", "", ""},
        {"not a date", "09:05:00", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        const QDateTime m = reportdata::paymentMoment(QString::fromUtf8(c.date), QString::fromUtf8(c.time));
        // An invalid moment becomes a null QString, which Qt holds equal to an empty one, so the
        // cases that expect none go through the same comparison as the others.
        EXPECT_EQ(m.isValid() ? m.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString(),
                  QString::fromUtf8(c.expected));
    }
}

TEST(PaymentMoment, SortingIsStableAndAnUnreadableRowStaysBesideItsNeighbour)
{
    // Sets the date and time that the sort reads, and the number by which the expected order names
    // the row; the other fields keep their defaults.
    auto row = [](const char* date, const char* time, qint64 sand) {
        PaymentRow r;
        r.date = QString::fromLatin1(date);
        r.time = QString::fromLatin1(time);
        r.sand = sand;
        return r;
    };
    // Text order would go wrong on two of these: "2024-3-1" would come after the dates of
    // "2024-03", and "9:00:00" after "10:00:00" on one day. Rows 1 and 4 share a moment, which
    // makes a sort that isn't stable show itself.
    QList<PaymentRow> rows{row("2024-03-05", "10:00:00", 1), row("2024-3-1", "23:59:59", 2),
                           row("garbage", "", 3),            row("2024-03-05", "10:00:00", 4),
                           row("2024-03-02", "9:00:00", 5),  row("2024-03-01", "00:00:00", 6)};
    reportdata::sortByMoment(rows);
    QList<qint64> order;
    for (const PaymentRow& r : rows)
        order << r.sand;
    // 3 takes the moment of 2 (the row before it); 5's one-digit hour is
    // padded; 1 and 4 keep their order.
    EXPECT_EQ(order, (QList<qint64>{6, 2, 3, 5, 1, 4}));
}

} // namespace

namespace {

// The by-method reports: each writer's `type_daf` read as methodOf reads
// it, balance operations and the other side's vouchers left out, and a
// voucher of a party that is gone failing the report.
TEST_F(PaymentMovementTest, ByMethodTakesTheVouchersOnInvoicesOfThatMethod)
{
    using Method = clients::codes::Method;
    // The numbers are asserted because the statements below write them literally: client 2 owns
    // the vouchers of the table, and client 1 stays on file to receive the last voucher of the
    // test.
    ASSERT_EQ(support::newClient({.name = QStringLiteral("A")}), 1);
    ASSERT_EQ(support::newClient({.name = QStringLiteral("B")}), 2);
    const qint64 s = support::addSupplier(QStringLiteral("Atlas"));
    // type_daf, sand_type, fid, amount, date
    struct V {
        // The stored type_daf and the sand_type as the customers' side has it; the suppliers' side
        // stores the opposite sand_type.
        int daf, type;
        qint64 fid;
        double amount;
        const char* date;
    };
    // The first three differ in method and amount, so a total alone tells which voucher was taken.
    // The other three share the cash code 1, and each would raise the cash total of 10 if its
    // filter were missing: by 40, 50 or 60.
    const V vouchers[] = {
        {1, 1, 1, 10, "2024-03-01"}, {2, 1, 5, 20, "2024-03-02"}, {3, 1, 7, 30, "2024-03-31"},
        {1, 1, 0, 40, "2024-03-03"}, // a balance operation: its own numbering, never listed
        {1, 2, 1, 50, "2024-03-04"}, // a payment: not the customers' side
        {1, 1, 1, 60, "2024-04-01"}, // after the period
    };
    for (const V& v : vouchers) {
        support::query(QStringLiteral("INSERT INTO sandam (sand_type, type_daf, mlgh, amil_id, date, time, byn, fid) "
                                      "VALUES (?, ?, ?, 2, ?, '10:00:00', 'b', ?)"),
                       {v.type, v.daf, v.amount, QString::fromUtf8(v.date), v.fid});
        // The same table serves the suppliers with the types swapped, because their report lists
        // payments (2) where the customers' lists receipts (1). The voucher of 50 thus becomes a
        // supplier's receipt and is left out there too.
        support::query(QStringLiteral("INSERT INTO sandmo (sand_type, type_daf, mlgh, resc_num, date, time, byn, fid) "
                                      "VALUES (?, ?, ?, ?, ?, '10:00:00', 'b', ?)"),
                       {v.type == 1 ? 2 : 1, v.daf, v.amount, s, QString::fromUtf8(v.date), v.fid});
    }
    const struct {
        Method method;
        double total;
    } cases[] = {{Method::Cash, 10}, {Method::Card, 20}, {Method::Cheque, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.method));
        auto clients = reportdata::customerPaymentsBy(m_db, march, c.method);
        ASSERT_TRUE(clients.ok());
        // Asserted, not merely expected: the lines below index the first row, which must exist.
        ASSERT_EQ(clients.value().rows.size(), 1);
        EXPECT_EQ(clients.value().total, c.total);
        EXPECT_EQ(clients.value().rows[0].mord, QStringLiteral("B"));
        // Each listed row's stored code reads back as the chosen method.
        const int daf = int(support::scalarInt(QStringLiteral("SELECT type_daf FROM sandam WHERE sand_id = ?"),
                                               {clients.value().rows[0].sand}));
        EXPECT_EQ(clients::codes::methodOf(1, daf), c.method);
        auto suppliers = reportdata::supplierPaymentsBy(m_db, march, c.method);
        ASSERT_TRUE(suppliers.ok());
        ASSERT_EQ(suppliers.value().rows.size(), 1);
        EXPECT_EQ(suppliers.value().total, c.total);
        EXPECT_EQ(suppliers.value().rows[0].mord, QStringLiteral("Atlas"));
    }

    // From after To: nothing, and no failure.
    auto none = reportdata::customerPaymentsBy(m_db, {QStringLiteral("2024-04-01"), QStringLiteral("2024-03-01")},
                                               Method::Cash);
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none.value().rows.isEmpty());

    // A voucher whose party is gone fails the report of its method only.
    support::query(QStringLiteral("DELETE FROM amil WHERE amil_num = 2"));
    support::query(QStringLiteral("DELETE FROM resc WHERE resc_num = ?"), {s});
    EXPECT_FALSE(reportdata::customerPaymentsBy(m_db, march, Method::Card).ok());
    EXPECT_FALSE(reportdata::supplierPaymentsBy(m_db, march, Method::Cheque).ok());
    support::query(QStringLiteral("INSERT INTO sandam (sand_type, type_daf, mlgh, amil_id, date, time, byn, fid) "
                                  "VALUES (1, 2, 5, 1, '2024-03-09', '10:00:00', 'b', 3)"));
    // Takes away the one card voucher of the deleted client, leaving the new one of 5. His cash
    // and cheque vouchers remain, so the success below shows that a missing party matters just to
    // the method asked for.
    support::query(QStringLiteral("DELETE FROM sandam WHERE amil_id = 2 AND type_daf = 2"));
    auto card = reportdata::customerPaymentsBy(m_db, march, Method::Card);
    ASSERT_TRUE(card.ok());
    EXPECT_EQ(card.value().total, 5);
}

} // namespace
