// The figures of the supplier hub and of the supplier debts list, read on
// one real data file that holds the cases they tell apart.
#include "data/sqldb.h"
#include "domain/suppliers/supplierdebts.h"
#include "domain/suppliers/supplierhub.h"
#include "support/datafile.h"
#include "support/qtprinters.h"
#include "support/supplierrows.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class SupplierFiguresTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        support::freshDataFile(m_dir);
        using support::addPurchase;
        using support::addSupplier;
        // 1: open credit invoices and a balance in its favour; a cancelled,
        // a returned and a paid credit invoice and an unpaid cash one besides.
        const qint64 a = addSupplier(QStringLiteral("Alpha"), 15);
        addPurchase(a, 100, 30);
        addPurchase(a, 70, 70, 4, 2);
        // 2: owes the shop, no open invoice.
        const qint64 b = addSupplier(QStringLiteral("مؤسسة النور"), -40);
        // 3: an open credit invoice and owes the shop as well.
        const qint64 c = addSupplier(QStringLiteral("Gamma"), -10);
        addPurchase(c, 150, 100);
        addPurchase(a, 80, 80, 4, 1);
        addPurchase(a, 50, 0);
        addPurchase(a, 60, 25, 5);
        // 4: only unpaid cash, card and cheque invoices.
        const qint64 d = addSupplier(QStringLiteral("Delta"));
        addPurchase(d, 10, 10, 5);
        addPurchase(d, 10, 10, 3);
        addPurchase(d, 10, 10, 2);
        // 5: nothing owed either way.
        addSupplier(QStringLiteral("Epsilon"));
        // 6: only a balance in its favour.
        addSupplier(QStringLiteral("Alphabet"), 5);
        // Invoices of a number no supplier has; one more of the first supplier.
        addPurchase(99, 40, 40);
        addPurchase(a, 20, 20);
        Q_UNUSED(b);
    }
    void TearDown() override { SqlDb::closeAll(); }

    static QString owedText(const QList<suppliers::SupplierOwed>& owed)
    {
        QStringList out;
        for (const auto& o : owed)
            out << QStringLiteral("%1 %2 %3+%4=%5").arg(o.id).arg(o.name).arg(o.tot).arg(o.laho).arg(o.tott);
        return out.join(QStringLiteral("; "));
    }

    QTemporaryDir m_dir;
    SqlDb m_db;
};

TEST_F(SupplierFiguresTest, HubFiguresTellWhoOwesWhom)
{
    auto figures = suppliers::hubFigures(m_db);
    ASSERT_TRUE(figures.ok());
    const suppliers::HubFigures& f = figures.value();

    QStringList owing;
    for (const Row& r : f.owing.suppliers)
        owing << QStringLiteral("%1 %2 %3").arg(r.integer(QStringLiteral("resc_num"))).arg(r.text(QStringLiteral("resc_name")))
                     .arg(r.real(QStringLiteral("rasrec")));
    EXPECT_EQ(owing, QStringList({"2 مؤسسة النور -40", "3 Gamma -10"}));
    EXPECT_EQ(f.owing.suppliers.first().names(),
              QStringList({"resc_num", "resc_name", "rasrec", "resc_number"}));
    EXPECT_DOUBLE_EQ(f.owing.total, 50);

    // A negative balance is not taken off the invoices; the invoices of
    // number 99 have no supplier row.
    EXPECT_EQ(owedText(f.owed), QStringLiteral("1 Alpha 50+15=65; 3 Gamma 100+0=100; 6 Alphabet 0+5=5"));
    EXPECT_EQ(suppliers::toRows(f.owed).first().names(), QStringList({"id", "name", "tot", "laho", "tott"}));

    // Tile 4 reads them again: the same figures with nothing changed.
    auto again = suppliers::hubFigures(m_db);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(owedText(again.value().owed), owedText(f.owed));
    EXPECT_DOUBLE_EQ(again.value().owing.total, f.owing.total);
}

TEST_F(SupplierFiguresTest, DebtsListSearchesAndDropsWhatIsNotOwed)
{
    struct Case {
        const char* text;
        const char* rows;
        double total;
    };
    const Case cases[] = {
        {"", "1 Alpha 50; 3 Gamma 100", 150},
        {"alp", "1 Alpha 50", 50}, // Alphabet is owed only its balance
        {"نور", "", 0},           // owes the shop, no open invoice
        {"Delta", "", 0},         // unpaid, but not on credit
        {"zz", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto list = suppliers::getamil(m_db, QString::fromUtf8(c.text));
        ASSERT_TRUE(list.ok());
        QStringList rows;
        for (const auto& r : list.value().rows)
            rows << QStringLiteral("%1 %2 %3").arg(r.id).arg(r.name).arg(r.tot);
        EXPECT_EQ(rows.join(QStringLiteral("; ")), QString::fromUtf8(c.rows));
        EXPECT_DOUBLE_EQ(list.value().total, c.total);
    }
}

TEST_F(SupplierFiguresTest, RemainingAmountsGroupByFirstInvoiceWhateverTheSearch)
{
    auto re = suppliers::re(m_db);
    ASSERT_TRUE(re.ok());
    QStringList groups;
    for (const Row& r : re.value().rows())
        groups << QStringLiteral("%1 %2 %3/%4/%5")
                      .arg(r.integer(QStringLiteral("moard_id")))
                      .arg(r.isNull(QStringLiteral("name")) ? QStringLiteral("<none>") : r.text(QStringLiteral("name")))
                      .arg(r.real(QStringLiteral("total")))
                      .arg(r.real(QStringLiteral("paye")))
                      .arg(r.real(QStringLiteral("rest")));
    // Alpha first (its first open invoice comes first), then Gamma, then the
    // number without a supplier; Alpha's later invoice joins its group.
    EXPECT_EQ(groups, QStringList({"1 Alpha 120/70/50", "3 Gamma 150/50/100", "99 <none> 40/0/40"}));
    EXPECT_DOUBLE_EQ(re.value().total, 310);
    EXPECT_DOUBLE_EQ(re.value().paye, 120);
    EXPECT_DOUBLE_EQ(re.value().rest, 190);
}

TEST_F(SupplierFiguresTest, AnEmptyFileHasNoFiguresAndAFailedReadFails)
{
    SqlDb::closeAll();
    QTemporaryDir other;
    support::freshDataFile(other);
    auto figures = suppliers::hubFigures(m_db);
    ASSERT_TRUE(figures.ok());
    EXPECT_TRUE(figures.value().owing.suppliers.isEmpty());
    EXPECT_DOUBLE_EQ(figures.value().owing.total, 0);
    EXPECT_TRUE(figures.value().owed.isEmpty());
    auto re = suppliers::re(m_db);
    ASSERT_TRUE(re.ok());
    EXPECT_TRUE(re.value().groups.isEmpty());

    ASSERT_TRUE(m_db.execute(QStringLiteral("DROP TABLE factb")).ok());
    EXPECT_FALSE(suppliers::hubFigures(m_db).ok());
    EXPECT_FALSE(suppliers::getamil(m_db, QString()).ok());
    EXPECT_FALSE(suppliers::re(m_db).ok());
}

} // namespace
