// Two workstations posting cash sales on one data file at the same moment:
// every invoice lands with its own lines and number, and stock, cash box and
// clients add up.
#include "salefixture.h"

#include "domain/sales/postsale.h"
#include "support/child.h"

#include <cstdio>

namespace {

using namespace salestest;

constexpr int salesPerWorkstation = 60;

// One workstation: `count` sales of a bread and a repair, each for the
// client typed as `client` (made by the first sale, found by the others).
int postFromWorkstation(const QStringList& args)
{
    SqlDb::bindPath(args.value(0));
    SqlDb db;
    auto rows = db.readData(QStringLiteral("SELECT * FROM products2 WHERE product_id IN (2, 3) ORDER BY product_id"));
    if (!rows || rows.value().size() != 2)
        return 2;
    QList<CartLine> cart;
    for (const Row& r : rows.value()) {
        CartLine l;
        l.product = r;
        l.ppp = r.real(QStringLiteral("product_price"));
        cart.append(l);
    }
    for (int i = 0; i < args.value(1).toInt(); ++i) {
        sales::SaleInput in;
        in.lines = cart;
        in.paid = 32.5;
        in.clientName = args.value(2);
        in.mayAddClient = true;
        in.cashBoxOn = true;
        in.date = saleDate;
        in.time = saleTime;
        const auto posted = sales::postSale(db, in);
        if (!posted) {
            std::fprintf(stderr, "%s\n", qPrintable(posted.failure().detail));
            return 1;
        }
    }
    return 0;
}

const bool workstationRegistered = support::registerChild(QStringLiteral("post-cash-sales"), &postFromWorkstation);

class TwoWorkstationsTest : public SaleFileTest {};

TEST_F(TwoWorkstationsTest, SalesPostedAtOnceAllLandWithTheirOwnLines)
{
    ASSERT_TRUE(workstationRegistered);
    const QString file = SqlDb::boundPath();
    SqlDb::closeAll();
    const QString count = QString::number(salesPerWorkstation);
    support::ChildProcess one(QStringLiteral("post-cash-sales"), {file, count, QStringLiteral("WS one")});
    support::ChildProcess two(QStringLiteral("post-cash-sales"), {file, count, QStringLiteral("WS two")});
    EXPECT_EQ(one.wait(), 0) << one.output().toStdString();
    EXPECT_EQ(two.wait(), 0) << two.output().toStdString();
    SqlDb::bindPath(file);

    const int all = 2 * salesPerWorkstation;
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM fact")), all);
    // Every invoice holds exactly its own two lines, numbered with its own id.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM fact f WHERE 2 = (SELECT count(*) FROM saledprod s "
                                                "WHERE s.fact_id = f.fact_id AND s.tab_id = f.fact_id)")),
              all);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM saledprod")), 2 * all);
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT product_quantity FROM products2 WHERE product_id = 2")),
                     50.0 - all);
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT total FROM money")), 32.5 * all);
    // One journal row per invoice, of that invoice's amount.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM editboxmoney e JOIN fact f "
                                                "ON f.fact_id = e.tablee_id AND f.paye = e.amount "
                                                "WHERE e.typename = 'fact'")),
              all);
    for (const char* name : {"WS one", "WS two"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM amil WHERE amil_name = ?"),
                                     {QString::fromLatin1(name)}),
                  1);
        EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM fact f JOIN amil a ON a.amil_num = f.amil_id "
                                                    "WHERE a.amil_name = ?"),
                                     {QString::fromLatin1(name)}),
                  salesPerWorkstation);
    }
}

} // namespace
