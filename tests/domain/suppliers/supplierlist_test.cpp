// The supplier list on a real data file: the name search, and the delete
// guard with the delete that runs it again inside its unit of work.
#include "data/sqldb.h"
#include "domain/suppliers/supplierlist.h"
#include "support/datafile.h"
#include "support/qtprinters.h"
#include "support/supplierrows.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using suppliers::DeleteBlock;

// Each test gets a fresh data file in its own temporary directory and works on it through m_db.
// TearDown closes the connections before the members are destroyed, so the database is let go
// before QTemporaryDir removes the directory.
class SupplierListTest : public ::testing::Test {
protected:
    void SetUp() override { support::freshDataFile(m_dir); }
    void TearDown() override { SqlDb::closeAll(); }

    // A row becomes "number name phone", so a supplier without a phone ends in a space, as in "4
    // Ahmed ". The expected lists rely on that trailing space.
    QStringList found(const QString& text)
    {
        auto rows = suppliers::readSuppliers(m_db, text);
        EXPECT_TRUE(rows.ok());
        QStringList out;
        // A failed read falls back to no rows here. The expectation above has then already failed
        // the test, even where the case expects an empty list.
        for (const Row& r : rows.valueOr(Rows()))
            out << QStringLiteral("%1 %2 %3")
                       .arg(r.integer(QStringLiteral("resc_num")))
                       .arg(r.text(QStringLiteral("resc_name")), r.text(QStringLiteral("resc_number")));
        return out;
    }

    QTemporaryDir m_dir;
    SqlDb m_db;
};

TEST_F(SupplierListTest, SearchListsTheNamesThatContainTheTextInNumberOrder)
{
    support::addSupplier(QStringLiteral("Karim"), 0, QStringLiteral("0550"));
    support::addSupplier(QStringLiteral("مؤسسة النور"));
    support::addSupplier(QStringLiteral("karima"), 0, QStringLiteral("0661"));
    support::addSupplier(QStringLiteral("Ahmed"));
    struct Case {
        const char* text;
        QStringList names;
    };
    // KARIM finds both Karim and karima, the Arabic text runs across the space inside a name, and
    // the text with a quote in it is looked for as it stands, so it finds no name.
    const Case cases[] = {
        {"", {"1 Karim 0550", "2 مؤسسة النور ", "3 karima 0661", "4 Ahmed "}},
        {"KARIM", {"1 Karim 0550", "3 karima 0661"}},
        {"سسة ال", {"2 مؤسسة النور "}},
        {"rim", {"1 Karim 0550", "3 karima 0661"}},
        {"zz", {}},
        {"' OR 1=1 --", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(found(QString::fromUtf8(c.text)), c.names);
    }
}

// Writes the balance straight into the supplier's row without a voucher, because a voucher is a
// block of its own and would blur the balance cases.
void setBalance(qint64 supplier, double rasrec)
{
    support::query(QStringLiteral("UPDATE resc SET rasrec = ? WHERE resc_num = ?"), {rasrec, supplier});
}

TEST_F(SupplierListTest, DeleteGuardFindsEveryKindOfReference)
{
    struct Case {
        const char* what;
        std::function<void(qint64)> make;
        DeleteBlock block;
    };
    const Case cases[] = {
        {"nothing at all", [](qint64) {}, DeleteBlock::None},
        {"only cancelled invoices",
         [](qint64 s) {
             support::addPurchase(s, 100, 40, 4, 2);
             support::addPurchase(s, 100, 0, 5, 2);
         },
         DeleteBlock::None},
        {"a live credit invoice", [](qint64 s) { support::addPurchase(s, 100, 40); }, DeleteBlock::Invoice},
        {"a live cash invoice, fully paid", [](qint64 s) { support::addPurchase(s, 100, 0, 5); }, DeleteBlock::Invoice},
        {"a receipt voucher of a balance operation", [](qint64 s) { support::addSupplierVoucher(s, 1, 50); },
         DeleteBlock::Voucher},
        {"a payment on an invoice cancelled since",
         [](qint64 s) {
             // A cancelled invoice alone does not block, as an earlier case shows, so the answer
             // here has to come from the payment voucher.
             const qint64 f = support::addPurchase(s, 100, 40, 4, 2);
             support::addSupplierVoucher(s, 2, 60, QStringLiteral("b"), f);
         },
         DeleteBlock::Voucher},
        {"a return of an invoice cancelled since",
         [](qint64 s) {
             support::addPurchase(s, 100, 0, 5, 2);
             support::addPurchaseReturn(s);
         },
         DeleteBlock::Return},
        {"an invoice returned as a whole, with its return",
         [](qint64 s) {
             support::addPurchase(s, 100, 0, 5, 1);
             support::addPurchaseReturn(s);
         },
         DeleteBlock::Return},
        {"a live invoice and a voucher: the invoice is named",
         [](qint64 s) {
             // The voucher is written first and Invoice is still expected: the answer follows the
             // kind of reference, not the order in which the rows were added.
             support::addSupplierVoucher(s, 2, 10);
             support::addPurchase(s, 100, 40);
         },
         DeleteBlock::Invoice},
        {"a purchase order",
         [](qint64 s) {
             support::query(QStringLiteral("INSERT INTO bonc2 (total, amil_id, time) VALUES (80, ?, '2024-05-01')"),
                            {s});
         },
         DeleteBlock::Order},
        {"a balance the shop owes the supplier", [](qint64 s) { setBalance(s, 12.5); }, DeleteBlock::Balance},
        {"a balance the supplier owes the shop", [](qint64 s) { setBalance(s, -0.01); }, DeleteBlock::Balance},
        {"a balance that is 0 at the shop's decimals", [](qint64 s) { setBalance(s, 0.004); }, DeleteBlock::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The data file is kept from one case to the next, so each round adds its own pair of
        // suppliers and asks only about the new target.
        const qint64 other = support::addSupplier(QStringLiteral("other"));
        const qint64 s = support::addSupplier(QStringLiteral("target"));
        // References to another supplier never count.
        support::addPurchase(other, 10, 10);
        support::addSupplierVoucher(other, 1, 5);
        support::addPurchaseReturn(other);
        c.make(s);

        // The last argument is the number of decimals at which the balance is judged: with 2, a
        // balance of 0.004 counts as 0 while -0.01 still blocks.
        auto block = suppliers::deleteBlock(m_db, s, 2);
        ASSERT_TRUE(block.ok());
        EXPECT_EQ(block.value(), c.block);
        // A refused delete is still ok(): the reason comes back as the value, the same one the
        // guard gave, and None means that the row is gone.
        auto deleted = suppliers::deleteSupplier(m_db, s, 2);
        ASSERT_TRUE(deleted.ok());
        EXPECT_EQ(deleted.value(), c.block);
        EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM resc WHERE resc_num = ?"), {s}),
                  c.block == DeleteBlock::None ? 0 : 1);
        EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM resc WHERE resc_num = ?"), {other}), 1);
    }
}

TEST_F(SupplierListTest, DeleteChecksAgainInsideItsUnitOfWork)
{
    const qint64 s = support::addSupplier(QStringLiteral("target"));
    auto before = suppliers::deleteBlock(m_db, s, 2);
    ASSERT_TRUE(before.ok());
    ASSERT_EQ(before.value(), DeleteBlock::None);
    // Another workstation records a voucher between the confirmation and the delete.
    support::addSupplierVoucher(s, 2, 10);
    auto deleted = suppliers::deleteSupplier(m_db, s, 2);
    ASSERT_TRUE(deleted.ok());
    EXPECT_EQ(deleted.value(), DeleteBlock::Voucher);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM resc")), 1);

    // A number without a supplier is a failure with a key, unlike a block, which comes back as a
    // value.
    auto gone = suppliers::deleteSupplier(m_db, 99, 2);
    ASSERT_FALSE(gone.ok());
    EXPECT_EQ(gone.failure().key, QStringLiteral("supplierDeletedElsewhere"));

    // With the returns table gone the guard cannot finish its reading. Both calls must fail,
    // although the voucher alone would be reason enough to refuse.
    ASSERT_TRUE(m_db.execute(QStringLiteral("DROP TABLE fbreturn")).ok());
    EXPECT_FALSE(suppliers::deleteBlock(m_db, s, 2).ok());
    EXPECT_FALSE(suppliers::deleteSupplier(m_db, s, 2).ok());
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM resc")), 1);
}

} // namespace
