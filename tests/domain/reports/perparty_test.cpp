// The reports of one client or one supplier over a period, on a real data
// file: which records each takes (kind, state, period, party), the rows'
// values and kinds as their documents print them, the orders and totals.
#include "base/pos.h"
#include "data/sqldb.h"
#include "domain/reports/perparty.h"
#include "support/datafile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using reportdata::PartyPick;

// The single period of these tests. Its ends are compared with the stored dates as text, so a
// stored date has to be padded to fall inside it.
const reportdata::Period march{QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31")};

// There are two clients and two suppliers in each test, and records are written for the second
// ones as well, so a report that forgot to select by party would show extra rows or larger totals.
class PerPartyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        support::freshDataFile(m_dir);
        // A setting of the whole process, set for each test so that the results don't depend on
        // what ran before.
        pos::decimalplaces = 2;
        exec("INSERT INTO amil (amil_num, amil_name, rasif) VALUES (1, 'Amina', 0), (2, 'Other', 0)");
        exec("INSERT INTO resc (resc_num, resc_name, rasrec) VALUES (1, 'Sahel', 0), (2, 'Other', 0)");
        // The unit shapes the printed name: 'kg' gives "Rice[kg]", while the blank unit gives
        // "Bread" and a space. Products 2 and 3 share the barcode 1002 on purpose, which the
        // product totals depend on.
        exec("INSERT INTO products2 (product_id, product_name, product_brc, price_unit, product_price, price_cost, "
             "product_quantity) VALUES (1, 'Bread', '1001', ' ', 2.5, 2, 0), (2, 'Rice', '1002', 'kg', 4, 3, 0), "
             "(3, 'Rice bag', '1002', 'kg', 4, 3, 0)");
    }

    static void exec(const char* sql) { support::query(QString::fromUtf8(sql)); }

    // A row as "key=value" pairs in the given keys, each value with its kind
    // where it matters: r for a real, i for an integer, t for a text.
    static QString shown(const Row& row, const QStringList& keys)
    {
        // The kind letter is needed because a real 100 and an integer 100 print alike, yet a
        // document may show them differently.
        QStringList out;
        for (const QString& key : keys) {
            // A key the row lacks gives a null value, marked n, as with the fid of an overpaid
            // invoice. Null is tested first; whatever is neither null, real nor text falls to i.
            const QVariant v = row.value(key);
            const char kind = v.isNull() ? 'n' : v.typeId() == QMetaType::Double ? 'r'
                                                 : v.typeId() == QMetaType::QString ? 't'
                                                                                    : 'i';
            out << QStringLiteral("%1=%2%3").arg(key).arg(QChar::fromLatin1(kind)).arg(v.toString());
        }
        return out.join(QLatin1Char(' '));
    }
    static QStringList shown(const Rows& rows, const QStringList& keys)
    {
        QStringList out;
        for (const Row& r : rows)
            out << shown(r, keys);
        return out;
    }

    SqlDb m_db;
    QTemporaryDir m_dir;
};

// Four sources make up a client's movement, listed in the order of their moments: vouchers,
// payments of invoices from a voucher, overpaid invoices and amounts carried over from a closed
// year. The supplier's movement has no overpaid invoice here and treats the carry-over
// differently.
TEST_F(PerPartyTest, OpeningMovementsTakeVouchersVoucherPaymentsOverpaidInvoicesAndCarryOvers)
{
    // A receipt goes to laho (100) and a payment to alih (40). Voucher 3 belongs to the other
    // client and voucher 4 is dated before March, so neither is listed; the Arabic-Indic time of
    // voucher 1 comes out in plain digits.
    exec("INSERT INTO sandam (sand_id, sand_type, type_daf, mlgh, amil_id, byn, fid, date, time) VALUES "
         "(1, 1, 1, 100, 1, 'in', 0, '2024-03-02', '٠٩:٠٠:٠٠'), (2, 2, 1, 40, 1, 'out', 3, '2024-03-03', '10:00:00'), "
         "(3, 1, 1, 70, 2, 'other', 1, '2024-03-03', '10:00:00'), (4, 1, 1, 5, 1, 'early', 0, '2024-02-28', '10:00:00')");
    // These rows name no client; he is found through the voucher in sandid. The 30 drawn on
    // voucher 1 is therefore his, the 70 on voucher 3 is the other client's, and sandid 0 or 55
    // leads to no voucher, so both are left out.
    exec("INSERT INTO tasdidfact (fact_id, amount, sandid, byn, date, time) VALUES "
         "(9, 30, 1, 'all', '2024-03-04', '11:00:00'), (8, 70, 3, 'all', '2024-03-04', '11:00:00'), "
         "(7, 15, 0, 'ss', '2024-03-04', '11:00:00'), (6, 12, 55, 'gone', '2024-03-04', '11:00:00')");
    // Paid 125 on 100, so 25 stands in the client's favour. The state 2 doesn't keep it out,
    // unlike in the reports of live invoices.
    exec("INSERT INTO fact (fact_id, fact_type, total, paye, rest, state, amil_id, date, time) VALUES "
         "(5, 5, 100, 125, -25, 2, 1, '2024-03-05', '12:00:00')");
    // The sign picks the column for a client: 150 goes to laho, -80 to alih as 80. The third row
    // has the type 'moard' and the number 1 in the same amil_id column, so it belongs to supplier
    // 1.
    exec("INSERT INTO cfyiftitah (cfy_id, date, time, amount, amil_id, type_cfy) VALUES "
         "(1, '2024-03-06', '00:00:00', 150, 1, 'amil'), (2, '2024-03-07', '00:00:00', -80, 1, 'amil'), "
         "(3, '2024-03-07', '00:00:00', -80, 1, 'moard')");

    // The time passed in replaces the stored midnight of the carried-over rows and is padded on
    // the way, "8:5:0" becoming 08:05:00.
    auto c = reportdata::clientOpeningMovement(m_db, 1, march, QStringLiteral("8:5:0"), 2);
    ASSERT_TRUE(c.ok());
    const QStringList keys{"num", "laho", "alih", "byn", "date", "time"};
    EXPECT_EQ(shown(c.value().rows, keys),
              (QStringList{
                  "num=i1 laho=r100 alih=r0 byn=tin date=t2024-03-02 time=t09:00:00",
                  "num=i2 laho=r0 alih=r40 byn=tout date=t2024-03-03 time=t10:00:00",
                  "num=i9 laho=i0 alih=r30 byn=tمن حساب فواتير مبيعات date=t2024-03-04 time=t11:00:00",
                  "num=i5 laho=r25 alih=i0 byn=tوارد للعميل من المبيعات date=t2024-03-05 time=t12:00:00",
                  "num=i1 laho=t150.0 alih=t0.00 byn=tرصيد افتتاحي من إقفال السنة المالية  [ 2024 ] date=t2024-03-06 "
                  "time=t08:05:00",
                  "num=i2 laho=t0.0 alih=t80.0 byn=tرصيد افتتاحي من إقفال السنة المالية  [ 2024 ] date=t2024-03-07 "
                  "time=t08:05:00"}));
    // laho is 100 + 25 + 150 = 275 and alih 40 + 30 + 80 = 150, which leaves a balance of 125. The
    // carried-over amounts count although their rows hold them as text.
    EXPECT_EQ(c.value().laho, 275);
    EXPECT_EQ(c.value().alih, 150);
    EXPECT_EQ(c.value().balance(), 125);

    exec("INSERT INTO sandmo (sand_id, sand_type, type_daf, mlgh, resc_num, byn, fid, date, time) VALUES "
         "(1, 2, 1, 60, 1, 'pay', 0, '2024-03-02', '10:00:00'), (2, 2, 1, 20, 2, 'other', 1, '2024-03-02', '10:00:00')");
    // As on the client's side the voucher leads to the party: 60 through voucher 1 is taken, 20
    // through voucher 2 is the other supplier's, and sandid -1 matches none.
    exec("INSERT INTO tasdidfactb (factb_id, amount, sandid, byn, date, time) VALUES "
         "(4, 60, 1, 'all', '2024-03-03', '10:00:00'), (5, 20, 2, 'all', '2024-03-03', '10:00:00'), "
         "(6, 9, -1, 'kept', '2024-03-03', '10:00:00')");
    auto s = reportdata::supplierOpeningMovement(m_db, 1, march, QStringLiteral("08:05:00"), 2);
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(shown(s.value().rows, keys),
              (QStringList{"num=i1 laho=r0 alih=r60 byn=tpay date=t2024-03-02 time=t10:00:00",
                           "num=i4 laho=r60 alih=i0 byn=tمن حساب فواتير اجل date=t2024-03-03 time=t10:00:00",
                           "num=i0 laho=r-80 alih=i0 byn=tرصيد إفتتاحي من إقفال السنة المالية  [ 2024 ] "
                           "date=t2024-03-07 time=t08:05:00"}));
    // A supplier's carry-over keeps its sign and stays in laho, so the column sums to 60 - 80 =
    // -20, where a client's -80 would have gone to alih as 80.
    EXPECT_EQ(s.value().laho, -20);
    EXPECT_EQ(s.value().alih, 60);
}

TEST_F(PerPartyTest, InvoicesWithLinesAreTheLiveInvoicesWithTheirLabelledLines)
{
    // Invoice 2 is left out for its type 1, invoice 3 for its state 2 and invoice 5 for its
    // client. Invoice 4 has the type 9, for which no label exists, and is still listed.
    exec("INSERT INTO fact (fact_id, fact_type, total, paye, rest, rimis, tax, state, amil_id, date, time) VALUES "
         "(1, 4, 17, 0, 17, 1, 0, 0, 1, '2024-03-02', '10:00:00'), (2, 1, 9, 0, 9, 0, 0, 0, 1, '2024-03-02', '10:00:00'), "
         "(3, 5, 8, 8, 0, 0, 0, 2, 1, '2024-03-02', '10:00:00'), (4, 9, 3, 3, 0, 0, 0, 0, 1, '2024-03-03', '10:00:00'), "
         "(5, 5, 1, 1, 0, 0, 0, 0, 2, '2024-03-03', '10:00:00')");
    // The line saved as 'old bread' is printed under the product's present name, Bread. Product 77
    // isn't on file, so its saved name is used. The header sums its lines: 2 + 3 = 5 pieces and 5
    // + 12 = 17.
    exec("INSERT INTO saledprod (tab_id, fact_id, product_id, product_name, product_price, product_quantity, price_total) VALUES "
         "(0, 1, 1, 'old bread', 2.5, 2, 5), (0, 1, 2, 'Rice', 4, 3, 12), (0, 3, 1, 'Bread', 2.5, 1, 2.5), "
         "(0, 4, 77, 'gone', 3, 1, 3)");
    auto p = reportdata::clientInvoicePages(m_db, 1, march);
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(shown(p.value().headers, {"nf", "nftype", "qtotal", "tot", "total", "rimis"}),
              (QStringList{"nf=i1 nftype=tآجل  qtotal=r5 tot=r17 total=r17 rimis=r1",
                           "nf=i4 nftype=t qtotal=r1 tot=r3 total=r3 rimis=r0"}));
    // Line lists and headers run in parallel, one list for each invoice at the same index, so the
    // count is asserted before indexing.
    ASSERT_EQ(p.value().lineLists.size(), 2);
    EXPECT_EQ(shown(p.value().lineLists[0], {"name", "prix", "qunt", "total"}),
              (QStringList{"name=tBread  prix=r2.5 qunt=r2 total=r5", "name=tRice[kg] prix=r4 qunt=r3 total=r12"}));
    EXPECT_EQ(shown(p.value().lineLists[1], {"name"}), QStringList{"name=tgone "});

    exec("INSERT INTO factb (factb_id, fact_type, total, paye, rest, rimis, tax, state, moard_id, date, time) VALUES "
         "(1, 4, 6, 0, 6, 0, 0, 0, 1, '2024-03-02', '10:00:00'), (2, 4, 9, 0, 9, 0, 0, 2, 1, '2024-03-02', '10:00:00')");
    exec("INSERT INTO buyprod (bey_id, factb_id, product_id, product_name, product_cost, product_quantity, cost_total) VALUES "
         "(0, 1, 2, 'Rice', 3, 2, 6), (0, 2, 2, 'Rice', 3, 3, 9)");
    auto b = reportdata::supplierInvoicePages(m_db, 1, march);
    ASSERT_TRUE(b.ok());
    ASSERT_EQ(b.value().headers.size(), 1);
    EXPECT_EQ(shown(b.value().lineLists[0], {"name", "prix", "total"}), QStringList{"name=tRice[kg] prix=r3 total=r6"});
}

TEST_F(PerPartyTest, InvoiceTotalsArePaymentsOfLiveInvoicesInMomentOrder)
{
    // Invoices 1 and 4 remain. Number 3 is dropped for its state 1 and number 5 for its type 1,
    // and number 4 precedes number 1 because it is five days older.
    exec("INSERT INTO fact (fact_id, fact_type, total, paye, rest, state, amil_id, date, time) VALUES "
         "(1, 4, 100, 40, 60, 0, 1, '2024-03-09', '10:00:00'), (2, 5, 50, 50, 0, 0, 1, '2024-3-2', '٠٩:٠٠:٠٠'), "
         "(3, 4, 70, 0, 70, 1, 1, '2024-03-03', '10:00:00'), (4, 3, 30, 30, 0, 0, 1, '2024-03-04', '10:00:00'), "
         "(5, 1, 10, 0, 10, 0, 1, '2024-03-04', '10:00:00')");
    auto t = reportdata::clientInvoiceTotals(m_db, 1, march);
    ASSERT_TRUE(t.ok());
    EXPECT_EQ(shown(t.value().rows, {"nf", "type", "time"}),
              (QStringList{"nf=i4 type=tبطاقة time=t10:00:00", "nf=i1 type=tآجل  time=t10:00:00"}));
    // The row dated "2024-3-2" lies outside March as text: the period is
    // compared as text, as the file holds it.
    EXPECT_EQ(t.value().total, 130);
    // Sums over the two listed invoices: total 100 + 30 = 130, rest 60 + 0 and paid 40 + 30 = 70.
    EXPECT_EQ(t.value().rest, 60);
    EXPECT_EQ(t.value().paye, 70);

    exec("INSERT INTO factb (factb_id, fact_type, total, paye, rest, state, moard_id, date, time) VALUES "
         "(1, 4, 500, 0, 500, 0, 1, '2024-03-09', '10:00:00'), (2, 5, 1000, 1000, 0, 2, 1, '2024-03-02', '10:00:00')");
    auto s = reportdata::supplierInvoiceTotals(m_db, 1, march);
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(s.value().rows.size(), 1);
    EXPECT_EQ(s.value().total, 500);
}

TEST_F(PerPartyTest, ReturnsCarryEveryColumnOfTheirHeaderAndLines)
{
    // The party of a return is its momid. Return 3 has no lines and a different fact_type, and
    // must still be listed.
    exec("INSERT INTO freturn (fr_id, f_id, fact_type, total, state, momid, momname, date, time) VALUES "
         "(1, 0, 0, 12, 0, 1, 'Amina', '2024-03-02', '10:00:00'), (2, 0, 0, 7, 0, 2, 'Other', '2024-03-02', '10:00:00'), "
         "(3, 4, 0, 5, 0, 1, 'Amina', '2024-03-03', '10:00:00')");
    // The lines of return 1 are written around one of return 2, so each has to be put under its
    // own header by fr_id; they keep the order in which they were written.
    exec("INSERT INTO retprod2 (fr_id, type, product_id, product_name, product_cost, cost_total, product_quantity) VALUES "
         "(1, 0, 2, 'Rice', 4, 8, 2), (2, 0, 1, 'Bread', 2.5, 7, 3), (1, 0, 1, 'Bread', 2.5, 4, 1.6)");
    auto r = reportdata::clientReturns(m_db, 1, march);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(shown(r.value().headers, {"fr_id", "momname", "momid", "total"}),
              (QStringList{"fr_id=i1 momname=tAmina momid=i1 total=r12", "fr_id=i3 momname=tAmina momid=i1 total=r5"}));
    ASSERT_EQ(r.value().lineLists.size(), 2);
    EXPECT_EQ(shown(r.value().lineLists[0], {"product_name", "cost_total"}),
              (QStringList{"product_name=tRice cost_total=r8", "product_name=tBread cost_total=r4"}));
    // A return without lines keeps an empty list, otherwise the lists after it would move up and
    // no longer match their headers.
    EXPECT_TRUE(r.value().lineLists[1].isEmpty());
}

TEST_F(PerPartyTest, VouchersAndPaymentMovementsOfOneParty)
{
    // Numbers and dates run in opposite directions, which tells the two orders apart: the voucher
    // list goes by number (1, 3), the payment movement by moment (3, the invoice, 1).
    exec("INSERT INTO sandam (sand_id, sand_type, type_daf, mlgh, amil_id, byn, fid, date, time) VALUES "
         "(1, 1, 1, 100, 1, 'in', 0, '2024-03-05', '10:00:00'), (2, 2, 2, 40, 1, 'out', 3, '2024-03-03', '10:00:00'), "
         "(3, 1, 3, 70, 1, 'in2', 4, '2024-03-02', '10:00:00'), (4, 1, 1, 9, 2, 'other', 1, '2024-03-02', '10:00:00')");
    exec("INSERT INTO fact (fact_id, fact_type, total, paye, rest, state, amil_id, date, time) VALUES "
         "(1, 5, 100, 125, -25, 1, 1, '2024-03-04', '10:00:00')");
    const PartyPick amina{1, QStringLiteral("Amina")};
    auto receipts = reportdata::clientVouchers(m_db, amina, march, 1);
    ASSERT_TRUE(receipts.ok());
    EXPECT_EQ(shown(receipts.value(), {"sand", "typedaf", "mlgh", "fid", "name", "mid"}),
              (QStringList{"sand=i1 typedaf=i1 mlgh=r100 fid=i0 name=tAmina mid=i1",
                           "sand=i3 typedaf=i3 mlgh=r70 fid=i4 name=tAmina mid=i1"}));
    auto payments = reportdata::clientVouchers(m_db, amina, march, 2);
    ASSERT_TRUE(payments.ok());
    EXPECT_EQ(payments.value().size(), 1);

    auto moved = reportdata::clientPaymentsOf(m_db, amina, march);
    ASSERT_TRUE(moved.ok());
    EXPECT_EQ(shown(moved.value().rows, {"sand", "type", "mlgh", "byn", "fid"}),
              (QStringList{"sand=i3 type=i1 mlgh=r70 byn=tin2 fid=i4",
                           "sand=i0 type=t0 mlgh=r25 byn=tوارد من المبيعات للعميل fid=n",
                           "sand=i1 type=i1 mlgh=r100 byn=tin fid=i0"}));
    // Receipts and the overpaid invoice: 70 + 25 + 100 = 195. The payment of 40 isn't part of it.
    EXPECT_EQ(moved.value().total, 195);

    // Voucher 1 has the fid 0, so it counts among the supplier's vouchers but not among the
    // payments on invoices; voucher 3 is a receipt and is in neither. Hence one row in the first
    // report and two in the second.
    exec("INSERT INTO sandmo (sand_id, sand_type, type_daf, mlgh, resc_num, byn, fid, date, time) VALUES "
         "(1, 2, 1, 60, 1, 'balance', 0, '2024-03-02', '10:00:00'), (2, 2, 1, 20, 1, 'paid', 5, '2024-03-02', '9:00'), "
         "(3, 1, 1, 20, 1, 'in', 5, '2024-03-02', '10:00:00')");
    auto paid = reportdata::supplierPaymentsOf(m_db, {1, QStringLiteral("Sahel")}, march);
    ASSERT_TRUE(paid.ok());
    EXPECT_EQ(shown(paid.value().rows, {"sand", "name"}), QStringList{"sand=i2 name=tSahel"});
    auto disbursed = reportdata::supplierVouchers(m_db, {1, QStringLiteral("Sahel")}, march, 2);
    ASSERT_TRUE(disbursed.ok());
    EXPECT_EQ(disbursed.value().size(), 2);
}

TEST_F(PerPartyTest, ProductTotalsGroupLinesByProductNumberInOrderOfTheirFirstLine)
{
    // Invoice 1 counts in spite of its state 2, invoice 3 is left out for its type 1 and invoice 4
    // belongs to the other client.
    exec("INSERT INTO fact (fact_id, fact_type, total, state, amil_id, date, time) VALUES "
         "(1, 4, 0, 2, 1, '2024-03-02', '10:00:00'), (2, 5, 0, 0, 1, '2024-03-03', '10:00:00'), "
         "(3, 1, 0, 0, 1, '2024-03-03', '10:00:00'), (4, 5, 0, 0, 2, '2024-03-03', '10:00:00')");
    exec("INSERT INTO saledprod (tab_id, fact_id, product_id, product_name, product_price, product_quantity, price_total) VALUES "
         "(0, 1, 2, 'Rice', 4, 1, 4), (0, 2, 1, 'Bread', 2.5, 2, 5), (0, 2, 3, 'Rice bag', 4.5, 2, 9), (0, 3, 1, 'Bread', 2.5, 9, 9), "
         "(0, 4, 1, 'Bread', 2.5, 9, 9), (0, 1, 1, 'Bread', 2, 1, 2)");
    auto t = reportdata::clientProductTotals(m_db, 1, march);
    ASSERT_TRUE(t.ok());
    // Lines are grouped by barcode, so Rice and Rice bag become one row: 1 + 2 = 3 pieces and 4 +
    // 9 = 13. Bread gives 1 + 2 = 3 pieces and 2 + 5 = 7. Both rows show the price from invoice 1,
    // 4 and 2, even though Bread's line there was written last.
    EXPECT_EQ(shown(t.value().rows, {"brc", "Pname", "prix", "qunt", "total"}),
              (QStringList{"brc=i1002 Pname=tRice[kg] prix=r4 qunt=r3 total=r13",
                           "brc=i1001 Pname=tBread  prix=r2 qunt=r3 total=r7"}));
    // The totals add up the two rows: 13 + 7 = 20 for the amount and 3 + 3 = 6 for the quantity.
    EXPECT_EQ(t.value().amount, 20);
    EXPECT_EQ(t.value().quantity, 6);
}

} // namespace
