// Workstations posting cash sales on one data file at the same moment:
// every invoice lands with its own lines and number, and stock, cash box and
// clients add up.
#include "salefixture.h"

#include "domain/sales/postsale.h"
#include "support/child.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace salestest;

constexpr int salesPerWorkstation = 60;
constexpr int fourCounterSales = 150;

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

// Every sale of the workstations named landed whole: its invoice with its
// own two lines and number, the stock, the cash box and its journal row, and
// each workstation's client made once with all its sales.
void expectLanded(const QStringList& clients, int perWorkstation)
{
    const int all = int(clients.size()) * perWorkstation;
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
    for (const QString& name : clients) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM amil WHERE amil_name = ?"), {name}), 1);
        EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM fact f JOIN amil a ON a.amil_num = f.amil_id "
                                                    "WHERE a.amil_name = ?"),
                                     {name}),
                  perWorkstation);
    }
}

// The workstations, one child each for the client named, posting `count`
// sales back to back at the same time; each must end with every sale made.
void postOnWorkstations(const QStringList& clients, int count)
{
    const QString file = SqlDb::boundPath();
    SqlDb::closeAll();
    std::vector<std::unique_ptr<support::ChildProcess>> children;
    for (const QString& name : clients)
        children.push_back(std::make_unique<support::ChildProcess>(
            QStringLiteral("post-cash-sales"), QStringList{file, QString::number(count), name}));
    for (size_t i = 0; i < children.size(); ++i)
        EXPECT_EQ(children[i]->wait(120000), 0) << clients[qsizetype(i)].toStdString() << ": "
                                                << children[i]->output().toStdString();
    SqlDb::bindPath(file);
}

class TwoWorkstationsTest : public SaleFileTest {};

TEST_F(TwoWorkstationsTest, SalesPostedAtOnceAllLandWithTheirOwnLines)
{
    ASSERT_TRUE(workstationRegistered);
    const QStringList clients{QStringLiteral("WS one"), QStringLiteral("WS two")};
    postOnWorkstations(clients, salesPerWorkstation);
    expectLanded(clients, salesPerWorkstation);
}

// Four counters posting back to back: each waits its turn for the file
// while the others keep posting, and none is refused as busy.
TEST_F(TwoWorkstationsTest, FourCountersPostingBackToBackAreNeverRefused)
{
    ASSERT_TRUE(workstationRegistered);
    const QStringList clients{QStringLiteral("WS one"), QStringLiteral("WS two"), QStringLiteral("WS three"),
                              QStringLiteral("WS four")};
    postOnWorkstations(clients, fourCounterSales);
    expectLanded(clients, fourCounterSales);
}

} // namespace
