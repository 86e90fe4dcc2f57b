// The cash movement of a period on a real data file: every kind of journal
// row to its statement and side, with the records it names present or
// gone; the totals; the order of moments written by old versions (one-digit
// parts, Arabic-Indic digits, unreadable ones); the period's two ends.
#include "data/sqldb.h"
#include "domain/reports/cashmovement.h"
#include "support/builders.h"
#include "support/datafile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Both days belong to the period: a row of 1 March and one of 31 March are reported, those of 29
// February and 1 April are not.
const reportdata::Period march{QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31")};

// A new fixture object is made for each test, so each has its own directory and data file, and the
// journal's row numbers start again at 1. The tests compare tid with fixed numbers and depend on
// that.
class CashMovementTest : public ::testing::Test {
protected:
    void SetUp() override { support::freshDataFile(m_dir); }

    // The kind goes to typename and the id to tablee_id, the number of the record the row speaks
    // of. That record need not exist, which is how the tests get rows whose source is gone.
    // Without a couse the column is NULL.
    static void journal(const QString& kind, qint64 id, int type, double amount, const QString& date,
                        const QString& time, const QVariant& couse = QVariant())
    {
        support::query(QStringLiteral("INSERT INTO editboxmoney (amount, date, time, couse, typename, tablee_id, type) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {amount, date, time, couse, kind, id, type});
    }

    static QStringList statements(const reportdata::CashMovement& m)
    {
        QStringList out;
        for (const auto& r : m.rows)
            out << r.byn;
        return out;
    }

    SqlDb m_db;
    QTemporaryDir m_dir;
};

TEST_F(CashMovementTest, EveryKindGivesItsStatementAndSideWithItsSourcesPresentOrGone)
{
    // The vouchers below name client 1 as a plain number, so the new client must really get that
    // number. Voucher 6 names client 99, who does not exist: the voucher is found but its client
    // is not, a different statement from that of voucher 12, which is itself absent.
    ASSERT_EQ(support::newClient({.name = QStringLiteral("أحمد")}), 1);
    support::query(QStringLiteral("INSERT INTO sandam (sand_id, sand_type, type_daf, mlgh, amil_id) VALUES "
                                  "(5, 1, 1, 10, 1), (6, 1, 1, 10, 99)"));
    ASSERT_EQ(support::newSupplier({.name = QStringLiteral("مورد ألف")}), 1);
    // Voucher 4 names supplier 77, who does not exist, and voucher 40 is not written at all.
    // Unlike the client vouchers, both end in the same words for an unknown name.
    support::query(QStringLiteral("INSERT INTO sandmo (sand_id, sand_type, type_daf, mlgh, resc_num) VALUES "
                                  "(3, 2, 1, 10, 1), (4, 2, 1, 10, 77)"));
    // Purchase 7 has supplier 0 and purchase 8 a real one; purchase 9, used in the table below, is
    // not written. Those of 7 and 9 give a statement without a supplier, that of 8 adds the name.
    support::query(QStringLiteral("INSERT INTO factb (factb_id, fact_type, moard_id, date, time) VALUES "
                                  "(7, 5, 0, '2024-03-01', '10:00:00'), (8, 5, 1, '2024-03-01', '10:00:00')"));
    support::query(QStringLiteral("INSERT INTO Masrofat (mas_id, foracc, byn, date, amount) VALUES "
                                  "(1, 'كهرباء', 'فاتورة', '2024-03-01', 40)"));

    // Here in and out are the two sides expected of the row, not stored values: the journal holds
    // one amount and a type, and the report decides the side.
    struct Case {
        const char* kind;
        qint64 id;
        int type;
        double amount;
        double in, out;
        QString statement;
        const char* couse = nullptr;
    };
    // The type does not settle the side for every kind. A fact of type 0 keeps its row but counts
    // 0 on both sides, refact goes out with type 0 and 1 alike, masrof goes out even with type 1,
    // and the cfy amount of -250 appears as 250 going out. The statements are compared exactly,
    // doubled and trailing spaces included.
    const Case cases[] = {
        {"fact", 10, 1, 100, 100, 0, QStringLiteral("وارد من مبيعات فاتورة ر 10")},
        {"fact", 11, 0, 30, 0, 0, QStringLiteral("مرجع للعميل  من  فاتورة مبيعات ر 11")},
        {"fact", 12, 2, 5, 0, 5, QStringLiteral("مرجع للعميل  من  فاتورة مبيعات ر 12")},
        {"sandam", 5, 1, 20, 20, 0, QStringLiteral("سند قبض عملاء رقم 5 [أحمد]")},
        {"sandam", 5, 2, 21, 0, 21, QStringLiteral("سند صرف عملاء رقم 5 [أحمد]")},
        {"sandam", 6, 1, 22, 22, 0, QStringLiteral("سند قبض عملاء رقم 6 [غير معروف]")},
        {"sandam", 12, 1, 23, 23, 0, QStringLiteral("سند قبض عملاء رقم 12 [غير موجود]")},
        {"sandam", 12, 2, 24, 0, 24, QStringLiteral("سند صرف عملاء رقم 12 [غير موجود]")},
        {"refact", 3, 0, 15, 0, 15, QStringLiteral("إرجاع فاتورة مبيعات ر 3")},
        {"refact", 3, 1, 16, 0, 16, QStringLiteral("إرجاع فاتورة مبيعات ر 3")},
        {"refactb", 4, 2, 17, 17, 0, QStringLiteral("إرجاع فاتورة مشتريات ر 4")},
        {"rerefact", 3, 0, 18, 18, 0, QStringLiteral("إلغاء فاتورة مرتجع مبيعات ر 3")},
        {"factb", 7, 2, 50, 0, 50, QStringLiteral(" من حساب فاتورة مشتريات ر 7  ")},
        {"factb", 8, 2, 51, 0, 51, QStringLiteral(" من حساب فاتورة مشتريات ر 8 للمورد مورد ألف ")},
        {"factb", 9, 1, 52, 0, 52, QStringLiteral(" من حساب فاتورة مشتريات ر 9  ")},
        {"sandmo", 3, 2, 60, 0, 60, QStringLiteral(" سند صرف موردين رقم 3 [مورد ألف]")},
        {"sandmo", 3, 1, 61, 61, 0, QStringLiteral("سند قبض موردين رقم  3  [مورد ألف] ")},
        {"sandmo", 4, 2, 62, 0, 62, QStringLiteral(" سند صرف موردين رقم 4 [غير معروف]")},
        {"sandmo", 40, 1, 63, 63, 0, QStringLiteral("سند قبض موردين رقم  40  [غير معروف] ")},
        {"masrof", 1, 2, 40, 0, 40, QStringLiteral("كهرباء فاتورة من حساب مصروفات ")},
        {"masrof", 2, 1, 41, 0, 41, QStringLiteral("مصروف غير معروف من حساب مصروفات ")},
        {"frombox", 1, 1, 70, 70, 0, QStringLiteral("  إضافة من شاشة الصندوق ايداع  "), "ايداع"},
        {"frombox", 2, 2, 71, 0, 71, QStringLiteral("  خصم من شاشة الصندوق سحب  "), "سحب"},
        {"frombox", 3, 2, 72, 0, 72, QStringLiteral("  خصم من شاشة الصندوق   ")},
        {"cancelsandam", 5, 2, 80, 0, 80, QStringLiteral("  إلغاء سند قبض عملاء ر 5  ")},
        {"cancelsandmo", 3, 1, 81, 81, 0, QStringLiteral("  إلغاء سند قبض موردين ر 3  ")},
        {"cancelfact", 10, 2, 82, 0, 82, QStringLiteral("  إلغاء فاتورة مبيعات ر 10  ")},
        {"cancelfactb", 8, 1, 83, 83, 0, QStringLiteral("  إلغاء فاتورة مشتريات ر 8  ")},
        {"cfy", 0, 0, -250, 0, 250, QStringLiteral("  رصيد إفتتاحي من إقفال السنة المالية [ 2024 ] ")},
        {"cfy", 0, 1, 400, 400, 0, QStringLiteral("  رصيد إفتتاحي من إقفال السنة المالية [ 2024 ] ")},
    };
    // One minute apart, the rows run from 10:00 to 10:29, so the sorted report has the order of
    // the table and row i can be checked against case i.
    int minute = 0;
    double in = 0;
    double out = 0;
    // The expected totals are summed from the in and out columns, not from the amounts; the fact
    // of type 0 with its 30 therefore adds nothing to either.
    for (const Case& c : cases) {
        journal(QString::fromLatin1(c.kind), c.id, c.type, c.amount, QStringLiteral("2024-03-05"),
                QStringLiteral("10:%1:00").arg(minute++, 2, 10, QLatin1Char('0')),
                c.couse ? QVariant(QString::fromUtf8(c.couse)) : QVariant());
        in += c.in;
        out += c.out;
    }
    // Kinds the report does not know are left out of rows and totals.
    journal(QStringLiteral("Masrofat"), 1, 2, 999, QStringLiteral("2024-03-05"), QStringLiteral("11:00:00"));
    journal(QStringLiteral("other"), 1, 1, 999, QStringLiteral("2024-03-05"), QStringLiteral("11:00:00"));

    const auto m = reportdata::boxrapp(m_db, march);
    ASSERT_TRUE(m.ok()) << m.failure().detail.toStdString();
    // The equal count shows that the two unknown kinds gave no row, and stops the test before the
    // loop could index past the end of a shorter report.
    ASSERT_EQ(m.value().rows.size(), int(std::size(cases)));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case& c = cases[i];
        const reportdata::CashMovementRow& r = m.value().rows[i];
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.id) + " type " + std::to_string(c.type));
        EXPECT_EQ(r.byn, c.statement);
        EXPECT_DOUBLE_EQ(r.laho, c.in);
        EXPECT_DOUBLE_EQ(r.alih, c.out);
        // The tid is the number of the journal row, not of the record it names. The journal
        // started empty and was filled in table order, so case 0 has tid 1.
        EXPECT_EQ(r.tid, i + 1);
        EXPECT_EQ(r.date, QStringLiteral("2024-03-05"));
    }
    EXPECT_DOUBLE_EQ(m.value().totalIn, in);
    EXPECT_DOUBLE_EQ(m.value().totalOut, out);
    EXPECT_DOUBLE_EQ(m.value().balance, in - out);

    // The document's keys, the name empty.
    const Rows rows = reportdata::rowsOf(m.value().rows);
    // The order of the names is compared too, so a column moved in rowsOf fails here even when its
    // values are right.
    EXPECT_EQ(rows[0].names(), (QStringList{QStringLiteral("tid"), QStringLiteral("date"), QStringLiteral("time"),
                                            QStringLiteral("laho"), QStringLiteral("alih"), QStringLiteral("byn"),
                                            QStringLiteral("name")}));
    EXPECT_EQ(rows[0].real(QStringLiteral("laho")), 100.0);
    EXPECT_EQ(rows[0].text(QStringLiteral("name")), QString());
}

TEST_F(CashMovementTest, OldMomentsAreReadOnceAndSortedStably)
{
    // As text, 2024-3-7 comes after 2024-03-31, because 3 is greater than 0. An end in 2025 holds
    // that row whether dates are compared as text or as days.
    const reportdata::Period wide{QStringLiteral("2024-03-01"), QStringLiteral("2025-12-31")};
    // The stored 9:5 means 09:05:00. Sorted as text it would come after 10:30:00; read as a moment
    // it falls between 08:59:59 and 10:30:00.
    journal(QStringLiteral("fact"), 1, 1, 1, QStringLiteral("2024-03-06"), QStringLiteral("9:5"));
    journal(QStringLiteral("fact"), 2, 1, 1, QStringLiteral("2024-03-06"), QStringLiteral("08:59:59"));
    journal(QStringLiteral("fact"), 3, 1, 1, QStringLiteral("2024-3-7"), QStringLiteral("07:00:00"));
    // The same moment as the next row, in Arabic-Indic digits. Equal moments keep the order in
    // which they were written, so 4 stays before 5, and the time is reported in the digits 0 to 9.
    journal(QStringLiteral("fact"), 4, 1, 1, QStringLiteral("2024-03-06"), QStringLiteral("١٠:٣٠:٠٠"));
    journal(QStringLiteral("fact"), 5, 1, 1, QStringLiteral("2024-03-06"), QStringLiteral("10:30:00"));
    journal(QStringLiteral("fact"), 6, 1, 1, QStringLiteral("2024-03-05"), QStringLiteral("23:00:00"));
    // Unreadable: it stays beside the row written before it.
    journal(QStringLiteral("fact"), 7, 1, 1, QStringLiteral("2024-03-05"), QStringLiteral("ab:cd"));
    journal(QStringLiteral("fact"), 8, 1, 1, QStringLiteral("2024-03-04"), QStringLiteral("12:00:00"));

    const auto m = reportdata::boxrapp(m_db, wide);
    ASSERT_TRUE(m.ok()) << m.failure().detail.toStdString();
    QStringList order;
    for (const auto& r : m.value().rows)
        order << QStringLiteral("%1 %2 %3").arg(r.tid).arg(r.date, r.time);
    // Times come out with two digits to a part and with seconds, even the unreadable ab:cd, which
    // becomes ab:cd:00. The date is left as stored: row 3 is sorted as 7 March and still shows
    // 2024-3-7.
    EXPECT_EQ(order, (QStringList{QStringLiteral("8 2024-03-04 12:00:00"), QStringLiteral("6 2024-03-05 23:00:00"),
                                  QStringLiteral("7 2024-03-05 ab:cd:00"), QStringLiteral("2 2024-03-06 08:59:59"),
                                  QStringLiteral("1 2024-03-06 09:05:00"), QStringLiteral("4 2024-03-06 10:30:00"),
                                  QStringLiteral("5 2024-03-06 10:30:00"), QStringLiteral("3 2024-3-7 07:00:00")}));
}

TEST_F(CashMovementTest, ThePeriodHoldsBothEndsAndAnEmptyOneHasNoRows)
{
    // The first and last rows lie one day outside either end. Only 20 in and 5 out remain, hence
    // the balance of 15; with the outer rows it would be 65.
    journal(QStringLiteral("fact"), 1, 1, 10, QStringLiteral("2024-02-29"), QStringLiteral("10:00:00"));
    journal(QStringLiteral("fact"), 2, 1, 20, QStringLiteral("2024-03-01"), QStringLiteral("10:00:00"));
    journal(QStringLiteral("fact"), 3, 2, 5, QStringLiteral("2024-03-31"), QStringLiteral("10:00:00"));
    journal(QStringLiteral("fact"), 4, 1, 40, QStringLiteral("2024-04-01"), QStringLiteral("10:00:00"));
    const auto m = reportdata::boxrapp(m_db, march);
    ASSERT_TRUE(m.ok());
    ASSERT_EQ(m.value().rows.size(), 2);
    EXPECT_EQ(m.value().rows[0].tid, 2);
    EXPECT_EQ(m.value().rows[1].tid, 3);
    EXPECT_DOUBLE_EQ(m.value().balance, 15);

    // A period whose end comes before its start is no failure: it gives an empty report with
    // totals of 0, although 31 March and 1 March both have rows.
    const auto none = reportdata::boxrapp(m_db, {QStringLiteral("2024-03-31"), QStringLiteral("2024-03-01")});
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none.value().rows.isEmpty());
    EXPECT_EQ(none.value().totalIn, 0);
    EXPECT_EQ(none.value().totalOut, 0);
    EXPECT_EQ(none.value().balance, 0);
}

TEST(CashMoment, ValuesPastTheirRangeCarryAndOtherShapesFail)
{
    // The text is read as UTF-8 and passed on unchanged, so a failure can be checked for naming
    // exactly what was given.
    const auto at = [](const char* text) { return reportdata::momentOf(QString::fromUtf8(text)); };
    // A part that is too large carries into the next one: month 13 of 2024 is January 2025, 32
    // January is 1 February, and 75 seconds are one minute and 15 seconds. The second line also
    // shows that seconds may be left out.
    EXPECT_EQ(at("2024-13-01 00:00:00").value(), at("2025-01-01 00:00:00").value());
    EXPECT_EQ(at("2024-01-32 10:00").value(), at("2024-02-01 10:00:00").value());
    EXPECT_EQ(at("2024-03-05 10:00:75").value(), at("2024-03-05 10:01:15").value());
    EXPECT_LT(at("2024-03-05 23:59:59").value(), at("2024-03-06 00:00:00").value());
    // What fails is the shape, not the size of a number: two spaces between date and time, a date
    // of two parts, a time of one part, a letter among the digits, and no time at all.
    for (const char* bad : {"2024-03-05  10:00", "2024-03 10:00", "2024-03-05 10", "2024-03-05 1a:00", "2024-03-05"}) {
        SCOPED_TRACE(bad);
        const auto r = at(bad);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.failure().text, QStringLiteral("Invalid date-time format: ") + QString::fromUtf8(bad));
    }
    // One-digit parts get a zero in front and a date already in full form is returned as it is. A
    // date of two parts is a failure, with no day made up for it.
    EXPECT_EQ(reportdata::addLeadingZero(QStringLiteral("2024-3-7")).value(), QStringLiteral("2024-03-07"));
    EXPECT_EQ(reportdata::addLeadingZero(QStringLiteral("2024-03-17")).value(), QStringLiteral("2024-03-17"));
    EXPECT_FALSE(reportdata::addLeadingZero(QStringLiteral("2024-03")).ok());
}

} // namespace
