// Finding a stored voucher to print it again, for clients and suppliers,
// on a real data file.
#include "data/sqldb.h"
#include "domain/parties/voucherreprint.h"
#include "support/datafile.h"
#include "support/qtprinters.h"
#include "support/supplierrows.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using voucherreprint::Kind;
using voucherreprint::Party;

// Stored vouchers are looked up by party, kind and number, and the result is checked against rows
// the tests insert themselves: the voucher's own fields, the party's name and the balance worked
// out from its open invoices. The lookup has three outcomes, a voucher, an empty optional or a
// failure, and the tests keep them apart. The reading of a typed number is checked separately.
class VoucherReprintTest : public ::testing::Test {
protected:
    void SetUp() override { support::freshDataFile(m_dir); }
    // Connections are closed here because the temporary directory is removed later, when the
    // fixture's members are destroyed.
    void TearDown() override { SqlDb::closeAll(); }

    void exec(const QString& sql, const QVariantList& args = {})
    {
        const Status done = m_db.execute(sql, args);
        ASSERT_TRUE(done.ok()) << sql.toStdString() << ": " << done.failure().detail.toStdString();
    }

    std::optional<voucherreprint::StoredVoucher> find(Party party, Kind kind, qint64 number)
    {
        // Not finding a voucher is still an ok result holding an empty optional. A failed query is
        // reported here, so a test expecting "not found" cannot pass because of an SQL error.
        auto found = voucherreprint::find(m_db, party, kind, number);
        EXPECT_TRUE(found.ok());
        return found.valueOr(std::nullopt);
    }

    QTemporaryDir m_dir;
    SqlDb m_db;
};

TEST_F(VoucherReprintTest, WholeNumberReadsDigitsOnly)
{
    struct Case {
        const char* text;
        std::optional<qint64> number;
    };
    // Surrounding spaces are dropped and Arabic-Indic digits are read as digits. The twenty-digit
    // number exceeds what qint64 holds and gives no number instead of a wrapped one. Zero is a
    // valid reading here, even though the lookup below finds no voucher 0.
    const Case cases[] = {
        {"7", 7},          {" 12 ", 12},      {"٣٤", 34},  {"0", 0},
        {"", std::nullopt}, {"7a", std::nullopt}, {"1.5", std::nullopt}, {"abc", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(voucherreprint::wholeNumber(QString::fromUtf8(c.text)), c.number);
    }
}

TEST_F(VoucherReprintTest, SupplierVoucherIsFoundByNumberAndKindOnly)
{
    const qint64 s = support::addSupplier(QStringLiteral("مؤسسة النور"), 15);
    support::addPurchase(s, 100, 30);
    support::addPurchase(s, 100, 20, 5);    // not on credit
    support::addPurchase(s, 100, 50, 4, 2); // cancelled
    const qint64 receipt = support::addSupplierVoucher(s, 1, 250.5, QStringLiteral("رصيد"), 0,
                                                       QStringLiteral("2024-02-03"), QStringLiteral("08:09:10"));
    const qint64 payment = support::addSupplierVoucher(s, 2, 40, QStringLiteral("دفعة"), 1);

    auto r = find(Party::Supplier, Kind::Receipt, receipt);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->number, receipt);
    EXPECT_EQ(r->kind, Kind::Receipt);
    EXPECT_EQ(r->date, QStringLiteral("2024-02-03"));
    EXPECT_EQ(r->time, QStringLiteral("08:09:10"));
    EXPECT_DOUBLE_EQ(r->amount, 250.5);
    EXPECT_EQ(r->statement, QStringLiteral("رصيد"));
    EXPECT_EQ(r->partyId, s);
    EXPECT_EQ(r->name, QStringLiteral("مؤسسة النور"));
    // Only the open credit purchase counts: its rest of 30 less the supplier's stored 15 gives 15.
    // The rests of 20 and 50 are left out.
    EXPECT_DOUBLE_EQ(r->balance, 30 - 15);

    // A number of the other kind, a number no voucher has, and the client
    // vouchers' table: not found.
    EXPECT_FALSE(find(Party::Supplier, Kind::Payment, receipt).has_value());
    EXPECT_FALSE(find(Party::Supplier, Kind::Receipt, payment).has_value());
    EXPECT_TRUE(find(Party::Supplier, Kind::Payment, payment).has_value());
    EXPECT_FALSE(find(Party::Supplier, Kind::Receipt, 0).has_value());
    // No client voucher was added in this test, so a match here could only come from reading the
    // suppliers' table.
    EXPECT_FALSE(find(Party::Client, Kind::Receipt, receipt).has_value());

    // A voucher whose supplier is gone is not printed.
    exec(QStringLiteral("DELETE FROM resc WHERE resc_num = ?"), {s});
    // The voucher row itself is still there with the right number and kind; the missing supplier
    // alone makes the result empty, and not a failure.
    EXPECT_FALSE(find(Party::Supplier, Kind::Receipt, receipt).has_value());
}

TEST_F(VoucherReprintTest, ClientVoucherCarriesTheClientsDebt)
{
    exec(QStringLiteral("INSERT INTO amil (amil_num, amil_name, rasif) VALUES (4, 'Karim', 25)"));
    exec(QStringLiteral("INSERT INTO fact (fact_type, total, paye, rest, amil_id, date, time, state) "
                        "VALUES (4, 100, 40, 60, 4, '2024-01-02', '09:00:00', 0)"));
    // Type 2 is a payment, as for suppliers, so the same number asked for as a receipt finds
    // nothing below.
    exec(QStringLiteral("INSERT INTO sandam (sand_id, sand_type, type_daf, mlgh, date, fid, byn, time, amil_id) "
                        "VALUES (3, 2, 1, 12, '2024-01-05', 0, 'x', '11:00:00', 4)"));
    // A supplier voucher with the same number is another party's.
    support::addSupplierVoucher(support::addSupplier(QStringLiteral("S")), 1, 5);

    auto p = find(Party::Client, Kind::Payment, 3);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->name, QStringLiteral("Karim"));
    EXPECT_EQ(p->partyId, 4);
    EXPECT_DOUBLE_EQ(p->amount, 12);
    // The rest of 60 on the credit invoice less the client's stored 25 gives a debt of 35; the
    // voucher's own 12 does not enter the sum.
    EXPECT_DOUBLE_EQ(p->balance, 60 - 25);
    EXPECT_FALSE(find(Party::Client, Kind::Receipt, 3).has_value());
    EXPECT_FALSE(find(Party::Client, Kind::Receipt, 1).has_value());

    exec(QStringLiteral("DROP TABLE sandam"));
    // This bypasses the fixture's helper, which expects an ok result. With the table gone, the
    // query error must come back as a failure and not pass for a voucher that does not exist.
    EXPECT_FALSE(voucherreprint::find(m_db, Party::Client, Kind::Payment, 3).ok());
}

} // namespace
