// The capital and zakat figures: their arithmetic on a table of amounts,
// and the eight amounts read from a real data file.
#include "data/sqldb.h"
#include "domain/reports/capital.h"
#include "support/cashboxfile.h"
#include "support/clientfile.h"
#include "support/datafile.h"
#include "support/supplierrows.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using reportdata::AssetAmounts;

TEST(CapitalFigures, SubtotalsCapitalAndZakat)
{
    // The amounts are filled by position, so the rows rely on AssetAmounts keeping its fields in
    // the order C, Q, S, B, R, P, SP, SR. Two fields swapped there would still compile and put a
    // receivable where a payable belongs.
    struct Case {
        const char* what;
        AssetAmounts a; // C, Q, S, B, R, P, SP, SR
        double assets, clients, suppliers, total, zakat;
    };
    // Assets are C + Q + S + B, clients R - P, suppliers SR - SP, and zakat is a fortieth of the
    // total. Stock at cost: 100 + 50 + 1000 + 200 = 1350, 300 - 20 = 280, 10 - 400 = -390,
    // together 1240, and 1240 / 40 = 31. A negative total is not raised to 0: -400 gives -10.
    const Case cases[] = {
        {"all zero", {0, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 0, 0, 0},
        {"stock at cost", {100, 50, 1000, 200, 300, 20, 400, 10}, 1350, 280, -390, 1240, 31},
        {"stock at selling price", {100, 50, 1500, 200, 300, 20, 400, 10}, 1850, 280, -390, 1740, 43.5},
        {"clients owed more than they owe", {0, 0, 100, 0, 10, 60, 0, 0}, 100, -50, 0, 50, 1.25},
        {"a negative base", {0, 0, 0, -100, 0, 0, 300, 0}, -100, 0, -300, -400, -10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const reportdata::CapitalFigures f = reportdata::capitalOf(c.a);
        EXPECT_DOUBLE_EQ(f.assets, c.assets);
        EXPECT_DOUBLE_EQ(f.clients, c.clients);
        EXPECT_DOUBLE_EQ(f.suppliers, c.suppliers);
        EXPECT_DOUBLE_EQ(f.total, c.total);
        EXPECT_DOUBLE_EQ(reportdata::zakatOf(f), c.zakat);
    }
}

TEST(CapitalFigures, TheEightAmountsOfADataFile)
{
    QTemporaryDir dir;
    support::freshDataFile(dir);
    support::setCashBalance(250.0);
    // The total is also written as paid, with a rest of 0, so a sale shows in the card or cheque
    // amount and adds nothing to the client receivables.
    auto sale = [](int type, double total, const char* date, int state = 0) {
        support::query(QStringLiteral("INSERT INTO fact (fact_type, total, paye, rest, state, date, time) "
                                      "VALUES (?, ?, ?, 0, ?, ?, '10:00:00')"),
                       {type, total, total, state, QString::fromLatin1(date)});
    };
    sale(3, 40, "2024-01-10");      // card, in the period
    sale(3, 99, "2024-02-10");      // card, after it
    sale(3, 77, "2024-01-11", 2);   // card, cancelled
    sale(2, 25, "2024-01-31");      // cheque, on the last day
    const qint64 owing = support::addClient(QStringLiteral("a"), -15); // owes the shop 15
    support::addClient(QStringLiteral("b"), 35);                        // the shop owes 35
    // A client whose balance is NULL must add to neither side: the receivables stay 60 + 15 and
    // the payables 35.
    support::query(QStringLiteral("INSERT INTO amil (amil_name, rasif) VALUES ('c', NULL)"));
    support::addInvoice(owing, 60);                 // a credit rest of 60
    support::addInvoice(owing, 30, 0, 4, 1);        // returned: not counted
    const qint64 supplier = support::addSupplier(QStringLiteral("s"), 45); // the shop owes 45
    support::addSupplier(QStringLiteral("t"), -8);                          // owes the shop 8
    // Of this purchase 70 is owed, not 100; with the supplier's balance of 45 the payables come to
    // 115.
    support::addPurchase(supplier, 100, 70);
    support::addPurchase(supplier, 100, 20, 4, 2); // cancelled
    // At cost 8 * 10 + 3 * 2.5 = 87.5, at the selling price 12 * 10 + 5 * 2.5 = 132.5. The third
    // product holds the text 'null' in its numbers and must count as 0 without failing the read.
    support::query(QStringLiteral("INSERT INTO products2 (product_name, product_brc, product_price, price_cost, product_quantity) "
                                  "VALUES ('p', 1, 12, 8, 10), ('q', 2, 5, 3, 2.5), ('r', 3, 'null', 'NULL', 'null')"));

    SqlDb db;
    struct Case {
        reportdata::StockValue stock;
        double value;
    };
    // The choice of stock value may change the stock amount alone; the other seven are expected to
    // be the same in both rounds.
    for (const Case& c : {Case{reportdata::StockValue::Cost, 87.5}, Case{reportdata::StockValue::SellingPrice, 132.5}}) {
        const auto read = reportdata::readAssetAmounts(db, QStringLiteral("2024-01-01"), QStringLiteral("2024-01-31"), c.stock);
        ASSERT_TRUE(read.ok()) << read.failure().detail.toStdString();
        const AssetAmounts a = read.value();
        EXPECT_DOUBLE_EQ(a.card, 40);
        EXPECT_DOUBLE_EQ(a.cheque, 25);
        EXPECT_DOUBLE_EQ(a.stock, c.value);
        EXPECT_DOUBLE_EQ(a.box, 250);
        EXPECT_DOUBLE_EQ(a.clientReceivables, 60 + 15);
        EXPECT_DOUBLE_EQ(a.clientPayables, 35);
        EXPECT_DOUBLE_EQ(a.supplierPayables, 70 + 45);
        EXPECT_DOUBLE_EQ(a.supplierReceivables, 8);
    }
}

} // namespace
