// The store's activity figures and chart series, read from a real data
// file: every card row and chart value of one fixture, then the cases of
// each selection (states, types, vouchers, missing products, ties).
#include "data/sqldb.h"
#include "domain/cashbox/journal.h"
#include "domain/reports/activityfigures.h"
#include "support/activityfile.h"
#include "support/datafile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace reportdata;
namespace charts = reportdata::activitycharts;

// Checks the store's activity figures and chart series for one month against values worked out by
// hand. Tests write sales, returns, purchases, expenses and journal rows to a data file, then read
// them through the summary functions, the chart functions, or both. The two groups partly select
// differently under the same name, so a figure agreeing in one says nothing about the other. The
// last part covers the order of equal entries, the cut to five and failed readings. This period is
// shared by the tests, and its first and last day both count.
const Period march{support::activityFrom, support::activityTo};

// Every test starts on a new data file. Tests with a table of cases ask for another file per case
// and go on reading through the same m_db, so their cases do not add up in one file.
class ActivityFigures : public ::testing::Test {
protected:
    void SetUp() override { support::freshDataFile(m_dir); }

    // Unwraps a reading and marks the test failed if it has no value. EXPECT is used because
    // ASSERT cannot stand in a function that returns a value, so the test goes on with T{}. A
    // failed reading thus gives 0 for a figure, but cannot pass unnoticed where 0 is expected.
    template <typename T>
    static T ok(Result<T> r)
    {
        EXPECT_TRUE(r.ok()) << (r.ok() ? std::string() : r.failure().detail.toStdString());
        return r.ok() ? r.value() : T{};
    }

    static double sharesSum(const QList<charts::Slice>& slices)
    {
        double sum = 0;
        for (const charts::Slice& s : slices)
            sum += s.share;
        return sum;
    }

    // Declared before m_db, so it is destroyed after it and the directory outlives the object that
    // reads files in it.
    QTemporaryDir m_dir;
    SqlDb m_db;
};

TEST_F(ActivityFigures, EverySummaryFigureOfTheFixture)
{
    support::writeActivityFixture();
    const auto sales = ok(trackstore::bey(m_db, march));
    const auto purchases = ok(trackstore::mchtrayat(m_db, march));
    struct Case {
        const char* what;
        double got;
        double expected;
    };
    // The readings run while this table is built, so a failed one is reported without the row's
    // name; the trace below covers the comparison alone. The sales total is more than its four
    // kinds: 100 + 50 + 40 + 30 = 220, and the 10 of another type makes 230. The purchases' kinds
    // do add up: 200 + 120 + 60 + 15 = 395.
    const Case cases[] = {
        // Not cancelled: live, returned as a whole (40, card) and of another type (10).
        {"sales total", sales.total, 230},
        {"cash sales", sales.cash, 100},
        {"credit sales", sales.credit, 50},
        {"card sales: the wholly returned invoice", sales.card, 40},
        {"cheque sales: not the cancelled one", sales.cheque, 30},
        {"discounts", sales.discounts, 3.5},
        {"taxes as stored", sales.taxes, 4.0},
        {"owed on the invoices", sales.owed, 30},
        {"sales returns: the invoice return and the basket", ok(trackstore::rett(m_db, march)), 52.349},
        {"clients' negative balances", ok(trackstore::totalrasamil(m_db)), 250},
        {"client receipts with a fid, 0 included", ok(trackstore::totalpayamil(m_db, march)), 47},
        // (16 + 15) + 8 + (0 - 2) lines, less the basket's B (10), less the
        // discounts (3.5); the gone product's sale and return are left out.
        {"profit", ok(trackstore::faida(m_db, march)), 23.5},
        {"purchases total: not the cancelled one", purchases.total, 395},
        {"cash purchases", purchases.cash, 200},
        {"credit purchases", purchases.credit, 120},
        {"card purchases: the returned one", purchases.card, 60},
        {"cheque purchases", purchases.cheque, 15},
        {"owed to suppliers on the invoices", purchases.owed, 100},
        {"purchase returns: live only", ok(trackstore::returnmosht(m_db, march)), 65.5},
        {"suppliers' balances of 0 or more", ok(trackstore::totalrasmord(m_db)), 80},
        {"payments to suppliers with a fid", ok(trackstore::totalpaymoard(m_db, march)), 25},
        {"cash balance", ok(trackstore::allmoney(m_db)), 1234.5},
        // 100 - 30 - 12 (refund) + 5 (undone refund) + 8 (purchase refund) - 60.
        {"cash movement", ok(trackstore::moneydays(m_db, march)), 11},
        {"expenses", ok(expensesTotal(m_db, march)), 95},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A tolerance, because sums of decimals such as 52.349 need not come out exact in binary.
        EXPECT_NEAR(c.got, c.expected, 1e-9);
    }
}

TEST_F(ActivityFigures, EveryChartValueOfTheFixture)
{
    // The sales series below is 190, not the summary's 230, because it also leaves out the wholly
    // returned invoice of 40.
    support::writeActivityFixture();
    // Live only: the returned and cancelled invoices are in none of them.
    EXPECT_DOUBLE_EQ(ok(charts::bey(m_db, march)), 190);
    // Despite sharing its name with the summary's profit of 23.5, this series adds up amounts
    // paid.
    EXPECT_DOUBLE_EQ(ok(charts::faida(m_db, march)), 235); // paid: 200 + 20 + 15
    EXPECT_DOUBLE_EQ(ok(charts::moneydays(m_db, march)), 11);
    EXPECT_DOUBLE_EQ(ok(charts::saffaida(m_db, march)), 95);
    // The returns columns: the live returns, as the summary has them.
    EXPECT_DOUBLE_EQ(ok(charts::rett(m_db, march)), 52.349);
    EXPECT_DOUBLE_EQ(ok(charts::returnmosht(m_db, march)), 65.5);

    // A on two lines, then the products of one line each, the one seen
    // first last; the gone product by the name its line keeps.
    const auto best = ok(charts::bestSelling(m_db, march));
    // The count must stop the test here, since the loop indexes five entries.
    ASSERT_EQ(best.size(), 5);
    const QStringList names{QStringLiteral("A "), QStringLiteral("D "), QStringLiteral("C "), QStringLiteral("قهوة"),
                            QStringLiteral("Bكغ")};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(best[i].name, names[i]);
        // Shares are of the six lines: A has two, 2 / 6 = 33.3 percent, and the others one each,
        // 16.7 percent.
        EXPECT_NEAR(best[i].share, i == 0 ? 100.0 / 3 : 100.0 / 6, 1e-9);
    }

    const auto kinds = ok(charts::paymentKinds(m_db, march));
    ASSERT_EQ(kinds.size(), 4);
    const QStringList kindNames{QStringLiteral("نقدا"), QStringLiteral("اجل"), QStringLiteral("بطاقة"),
                                QStringLiteral("شيك")};
    // A kind without invoices keeps its slice at 0. The invoice of another type is in the divisor
    // but has no slice, so these shares add up to 75 and not 100.
    const double kindShares[] = {25, 25, 0, 25}; // of four live invoices, one of another type
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(kinds[i].name, kindNames[i]);
        EXPECT_DOUBLE_EQ(kinds[i].share, kindShares[i]);
    }

    // A (8) and B (5); C at no margin, D below cost and the gone product stay out.
    const auto profitable = ok(charts::mostProfitable(m_db, march));
    // The margins are per piece and not multiplied by the quantity sold: 8 / 13 gives 61.54 and 5
    // / 13 gives 38.46. These names come bare, while the best sellers' names above carry a suffix.
    ASSERT_EQ(profitable.size(), 2);
    EXPECT_EQ(profitable[0].name, QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(profitable[0].share, 61.54);
    EXPECT_EQ(profitable[1].name, QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(profitable[1].share, 38.46);

    const auto accounts = ok(charts::expensesByAccount(m_db, march));
    ASSERT_EQ(accounts.size(), 2);
    EXPECT_EQ(accounts[0].foracc, QStringLiteral("كهرباء"));
    EXPECT_DOUBLE_EQ(accounts[0].totalAmount, 65);
    // The share is of both accounts together, 65 of 95, and is not rounded, unlike the profitable
    // products' shares.
    EXPECT_NEAR(accounts[0].percentage, 6500.0 / 95, 1e-9);
    EXPECT_EQ(accounts[1].foracc, QStringLiteral("كراء"));
    EXPECT_NEAR(accounts[1].percentage, 3000.0 / 95, 1e-9);
}

TEST_F(ActivityFigures, TheCashMovementReadsTheJournalByItsOneRule)
{
    support::writeActivityFixture();
    // The amount's own sign counts here: -4 lowers the movement by 4.
    support::addJournalRow(QStringLiteral("cfy"), 0, -4, QStringLiteral("2024-03-10")); // signed amount
    support::addJournalRow(QStringLiteral("other"), 0, 99, QStringLiteral("2024-03-11")); // not counted
    support::addJournalRow(QStringLiteral("fact"), 1, 6, QStringLiteral("2024-03-31"));   // last day
    // The expected sum is built row by row with the journal's own rule, then pinned to 13 by hand,
    // so that a mistake in the rule cannot pass by being the same on both sides.
    double expected = 0;
    for (const Row& row : support::query(
             QStringLiteral("SELECT * FROM editboxmoney WHERE date BETWEEN ? AND ?"), {march.from, march.to}))
        expected += cashbox::movement(row);
    EXPECT_DOUBLE_EQ(expected, 11 - 4 + 6);
    EXPECT_DOUBLE_EQ(ok(cashMovement(m_db, march)), expected);
}

TEST_F(ActivityFigures, AnEmptyPeriodAndBalancesOutsideIt)
{
    support::writeActivityFixture();
    // The second period has its ends swapped, so no date can lie in it; it must read as empty and
    // not as an error or as the whole of March.
    for (const Period& p : {Period{QStringLiteral("2023-01-01"), QStringLiteral("2023-12-31")},
                            Period{support::activityTo, support::activityFrom}}) {
        SCOPED_TRACE(p.from.toStdString());
        const auto sales = ok(trackstore::bey(m_db, p));
        EXPECT_EQ(sales.total, 0);
        EXPECT_EQ(ok(trackstore::faida(m_db, p)), 0);
        EXPECT_EQ(ok(trackstore::moneydays(m_db, p)), 0);
        EXPECT_EQ(ok(trackstore::totalpayamil(m_db, p)), 0);
        // The balances do not depend on the period.
        EXPECT_EQ(ok(trackstore::totalrasamil(m_db)), 250);
        EXPECT_EQ(ok(trackstore::totalrasmord(m_db)), 80);
        EXPECT_EQ(ok(trackstore::allmoney(m_db)), 1234.5);
        // Pies with nothing to show are empty, never a division by zero.
        EXPECT_TRUE(ok(charts::paymentKinds(m_db, p)).isEmpty());
        // With at least one live invoice of the period this gives four slices, zeros included;
        // with none it gives no slice at all, since there is no total to divide by.
        EXPECT_TRUE(ok(charts::bestSelling(m_db, p)).isEmpty());
        EXPECT_TRUE(ok(charts::mostProfitable(m_db, p)).isEmpty());
        EXPECT_TRUE(ok(charts::expensesByAccount(m_db, p)).isEmpty());
    }
}

TEST_F(ActivityFigures, ProfitTakesOffBasketReturnsAtTheCurrentCostButNotInvoiceReturns)
{
    // At price 12 and cost 9, each piece brings 3.
    const qint64 p = support::addActivityProduct(QStringLiteral("p"), 12, 9);
    const qint64 sale = support::addSale(5, 36, support::activityFrom);
    support::addSaleLine(sale, p, 12, 3);                                   // +9
    // The 0 says that no invoice stands behind this return, which is what makes it a basket
    // return; the next one carries the number of the sale and is left out of the profit.
    const qint64 basket = support::addSaleReturn(0, 24, support::activityFrom);
    support::addSaleReturnLine(basket, p, 12, 2);                            // -6
    const qint64 whole = support::addSaleReturn(sale, 36, support::activityFrom);
    support::addSaleReturnLine(whole, p, 12, 3);                             // not taken off
    const qint64 undone = support::addSaleReturn(0, 12, support::activityFrom, 1);
    support::addSaleReturnLine(undone, p, 12, 1);                            // not live
    // 9 from the sale less 6 for the basket return.
    EXPECT_DOUBLE_EQ(ok(trackstore::faida(m_db, march)), 3);
    // The current cost: a later price change changes the past period.
    support::query(QStringLiteral("UPDATE products2 SET price_cost = 7"));
    // At cost 7 a piece brings 5: three sold make 15, and the two in the basket return take off
    // 10.
    EXPECT_DOUBLE_EQ(ok(trackstore::faida(m_db, march)), 15 - 10);
}

// Compares the profit with one SQL statement that works it out in three parts: sales margin, less
// basket returns, less discounts. The inner joins drop lines whose number has no product row.
// TOTAL gives 0.0 over no rows where SUM would give null, and a null in one part would make the
// whole result null. The numbered parameters let two bound dates serve all three parts.
TEST_F(ActivityFigures, TheProfitEqualsTheLinesJoinedToTheirProductsByNumber)
{
    // Each line's cost as the product row of its number gives it.
    const char* byProductRow =
        "SELECT (SELECT TOTAL((s.product_price - p.price_cost) * s.product_quantity) "
        " FROM fact f JOIN saledprod s ON s.fact_id = f.fact_id JOIN products2 p ON p.product_id = s.product_id "
        " WHERE f.state != 2 AND f.date BETWEEN ?1 AND ?2) "
        "- (SELECT TOTAL((l.product_cost - p.price_cost) * l.product_quantity) "
        " FROM freturn r JOIN retprod2 l ON l.fr_id = r.fr_id JOIN products2 p ON p.product_id = l.product_id "
        " WHERE r.state = 0 AND r.f_id = 0 AND r.date BETWEEN ?1 AND ?2) "
        "- (SELECT TOTAL(rimis) FROM fact WHERE state != 2 AND date BETWEEN ?1 AND ?2)";
    support::writeActivityFixture();
    const qint64 p = support::addActivityProduct(QStringLiteral("p"), 12.35, 9.1);
    // State 1 is still in the profit, as the statement above leaves out state 2 alone.
    const qint64 sale = support::addSale(5, 36, support::activityTo, 1, 0.7);
    support::addSaleLine(sale, p, 12.35, 3);
    support::addSaleLine(sale, p + 50, 4, 1); // a product that is gone
    // Written directly to store product numbers that match no product row. The first is the real
    // number with an x behind it: a reading that took the leading digits, as a cast to integer
    // does, would find product p and count a margin that the join leaves out.
    support::query(QStringLiteral("INSERT INTO saledprod (tab_id, fact_id, product_id, product_name, product_price, "
                                  "product_quantity, price_total) VALUES (1, ?, ?, 'x', 3, 1, 3), (1, ?, NULL, 'y', 3, 1, 3)"),
                   {sale, QStringLiteral("%1x").arg(p), sale}); // a number as a text, and none
    const qint64 basket = support::addSaleReturn(0, 24, support::activityFrom);
    support::addSaleReturnLine(basket, p, 12.1, 0.5);
    support::addSaleReturnLine(basket, p + 60, 2, 1);
    const double expected = support::scalarReal(QString::fromLatin1(byProductRow), {march.from, march.to});
    // Compared exactly although 12.35, 9.1 and 0.7 have no exact binary form, so a change in the
    // order of the sums or in the rounding may show up here too.
    EXPECT_EQ(ok(trackstore::faida(m_db, march)), expected);
}

TEST_F(ActivityFigures, BestSellingCountsLinesKeepsFiveAndPlacesTies)
{
    struct Case {
        const char* what;
        // These numbers are used directly as product ids, which works because every case starts a
        // new file and adds p1 to p7 in that order.
        QList<QList<int>> invoices; // products of each invoice's lines, in order
        QStringList names;          // expected, in order
        QList<double> shares;
    };
    // Among products on equally many lines, the one seen last comes first, so with six equal ones
    // p1 is the one that falls out. Shares are of the lines of the products kept: in the last case
    // p5 to p7 have three lines each and p3 and p4 two, which makes 13, although 15 lines were
    // written.
    const Case cases[] = {
        {"two sales of A and one of B", {{1}, {1}, {2}}, {"p1 ", "p2 "}, {200.0 / 3, 100.0 / 3}},
        {"one line of ten pieces counts once", {{1}, {2}}, {"p2 ", "p1 "}, {50, 50}},
        {"three lines of one invoice count three", {{1, 1, 1, 2}}, {"p1 ", "p2 "}, {75, 25}},
        {"six products on one line each: five of them, the first seen left out",
         {{1, 2, 3}, {4, 5, 6}},
         {"p6 ", "p5 ", "p4 ", "p3 ", "p2 "},
         {20, 20, 20, 20, 20}},
        {"seven products: the five on most lines",
         {{1, 2, 3, 4, 5, 6, 7}, {3, 4, 5, 6, 7}, {5, 6, 7}},
         {"p7 ", "p6 ", "p5 ", "p4 ", "p3 "},
         {100.0 * 3 / 13, 100.0 * 3 / 13, 100.0 * 3 / 13, 100.0 * 2 / 13, 100.0 * 2 / 13}},
    };
    int file = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        support::freshDataFile(m_dir, QStringLiteral("case%1.BELVOQ").arg(++file));
        for (int i = 1; i <= 7; ++i)
            support::addActivityProduct(QStringLiteral("p%1").arg(i), 10, 5);
        for (const QList<int>& products : c.invoices) {
            const qint64 id = support::addSale(5, 10, support::activityFrom);
            // p1 is sold ten pieces at a time and the others one, so ranking by quantity would put
            // p1 first in the second case, where lines alone make it a tie.
            for (int p : products)
                support::addSaleLine(id, p, 10, p == 1 ? 10 : 1);
        }
        const auto slices = ok(charts::bestSelling(m_db, march));
        ASSERT_EQ(slices.size(), c.names.size());
        for (int i = 0; i < slices.size(); ++i) {
            EXPECT_EQ(slices[i].name, c.names[i]) << i;
            EXPECT_NEAR(slices[i].share, c.shares[i], 1e-9) << i;
        }
        // This holds even when products were cut off, since the divisor counts the kept ones
        // alone.
        EXPECT_NEAR(sharesSum(slices), 100, 1e-9);
    }
}

TEST_F(ActivityFigures, MostProfitableRoundsItsSharesAndLeavesOutNoMargin)
{
    struct Case {
        const char* what;
        QList<std::pair<double, double>> products; // price, cost, each sold once in this order
        QList<int> expected;                        // product numbers, in order
        QList<double> shares;
    };
    // In the last case the margins are 1, 2, 2, 3, 4 and 5. The 1 falls out and the rest add up to
    // 16, so the largest has 5 / 16 = 31.25 percent. The thirds add up to 99.99 after rounding,
    // which is why no sum of 100 is checked in this test.
    const Case cases[] = {
        {"margins 5, 3 and 2", {{15, 10}, {8, 5}, {4, 2}}, {1, 2, 3}, {50, 30, 20}},
        {"thirds round to two decimals", {{2, 1}, {2, 1}, {2, 1}}, {3, 2, 1}, {33.33, 33.33, 33.33}},
        {"a margin of 0 or less stays out", {{5, 5}, {3, 4}, {9, 5}}, {3}, {100}},
        {"every margin 0 or less: no data", {{5, 5}, {3, 4}}, {}, {}},
        {"six products: the five largest, equal ones seen first last",
         {{11, 10}, {12, 10}, {12, 10}, {13, 10}, {14, 10}, {15, 10}},
         {6, 5, 4, 3, 2},
         {31.25, 25, 18.75, 12.5, 12.5}},
    };
    int file = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        support::freshDataFile(m_dir, QStringLiteral("case%1.BELVOQ").arg(++file));
        const qint64 sale = support::addSale(5, 10, support::activityTo);
        for (int i = 0; i < c.products.size(); ++i) {
            const qint64 p = support::addActivityProduct(QStringLiteral("p%1").arg(i + 1), c.products[i].first,
                                                         c.products[i].second);
            support::addSaleLine(sale, p, c.products[i].first, 2);
            // With the line before, three pieces on two lines. If either lines or pieces were
            // counted, the slices would still be in proportion, but a product must not appear
            // twice.
            support::addSaleLine(sale, p, c.products[i].first, 1); // a product counts once
        }
        const auto slices = ok(charts::mostProfitable(m_db, march));
        ASSERT_EQ(slices.size(), c.expected.size());
        for (int i = 0; i < slices.size(); ++i) {
            EXPECT_EQ(slices[i].name, QStringLiteral("p%1").arg(c.expected[i])) << i;
            EXPECT_DOUBLE_EQ(slices[i].share, c.shares[i]) << i;
        }
    }
}

TEST_F(ActivityFigures, PaymentKindsCountLiveInvoicesOnly)
{
    // One sale in each state; of these three, state 0 alone is counted.
    for (int state : {0, 1, 2})
        support::addSale(5, 10, support::activityFrom, state); // cancelled and returned left out
    support::addSale(4, 10, support::activityFrom);
    support::addSale(4, 10, support::activityFrom);
    support::addSale(3, 10, support::activityTo);
    support::addSale(2, 10, support::activityTo);
    // One day after the period. If it were counted, the first kind would have 5 of 9 invoices
    // instead of 4 of 8.
    support::addSale(5, 10, QStringLiteral("2024-04-01"));
    support::addSale(5, 10, support::activityTo);
    support::addSale(5, 10, support::activityTo);
    support::addSale(5, 10, support::activityTo);
    const auto kinds = ok(charts::paymentKinds(m_db, march));
    ASSERT_EQ(kinds.size(), 4);
    EXPECT_DOUBLE_EQ(kinds[0].share, 50);   // 4 of 8
    EXPECT_DOUBLE_EQ(kinds[1].share, 25);   // 2 of 8
    EXPECT_DOUBLE_EQ(kinds[2].share, 12.5);
    EXPECT_DOUBLE_EQ(kinds[3].share, 12.5);
    // Every live invoice here is of one of the four kinds, so nothing is missing from the sum,
    // unlike in the fixture.
    EXPECT_DOUBLE_EQ(sharesSum(kinds), 100);
}

TEST_F(ActivityFigures, ExpensesKeepTheFiveLargestAccounts)
{
    // Twelve expenses over seven accounts.
    const QList<std::pair<const char*, double>> rows{
        {"a", 10}, {"b", 20}, {"c", 5}, {"d", 40}, {"e", 1}, {"f", 30}, {"g", 2},
        {"a", 15}, {"c", 1}, {"e", 2}, {"g", 1}, {"b", 5}};
    for (const auto& [account, amount] : rows)
        support::addExpense(QString::fromUtf8(account), amount, support::activityFrom);
    const auto accounts = ok(charts::expensesByAccount(m_db, march));
    ASSERT_EQ(accounts.size(), 5);
    // The equal a and b stand in this order because each account added turns equal ones round:
    // taken from a to g, b goes before a when it is added, and the five additions after it turn
    // them five times more, ending with a first.
    const char* const order[] = {"d", "f", "a", "b", "c"}; // 40, 30, 25, 25, 6
    double sum = 0;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(accounts[i].foracc, QString::fromLatin1(order[i])) << i;
        sum += accounts[i].percentage;
    }
    EXPECT_NEAR(sum, 100, 1e-9);
    // The divisor is the five kept accounts, 40 + 30 + 25 + 25 + 6 = 126; e and g, with 3 each,
    // are not in it.
    EXPECT_NEAR(accounts[0].percentage, 4000.0 / 126, 1e-9);
}

// Tests the choice by itself, without a data file. The order of the input matters: accounts are
// added one at a time, and the list is put in order and cut to five after each. In the third case
// a and b become b, a, and adding c turns them back to a, b, c.
TEST(ActivityCharts, TheRunningChoiceOfTheExpensesPie)
{
    using A = charts::AccountSlice;
    struct Case {
        const char* what;
        QList<A> accounts;
        QStringList expected;
    };
    const Case cases[] = {
        {"largest first", {{"a", 10, 0}, {"b", 30, 0}, {"c", 20, 0}}, {"b", "c", "a"}},
        {"two equal: the later first", {{"a", 10, 0}, {"b", 10, 0}}, {"b", "a"}},
        {"each addition turns equal ones round again", {{"a", 10, 0}, {"b", 10, 0}, {"c", 5, 0}}, {"a", "b", "c"}},
        {"cut to five as it goes",
         {{"a", 1, 0}, {"b", 2, 0}, {"c", 3, 0}, {"d", 4, 0}, {"e", 5, 0}, {"f", 6, 0}, {"g", 0.5, 0}},
         {"f", "e", "d", "c", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList got;
        for (const A& a : charts::expensesTopFive(c.accounts))
            got << a.foracc;
        EXPECT_EQ(got, c.expected);
    }
}

// A table that cannot be read must not look like a month without receipts or expenses. The two
// dropped tables make their own readings fail, while the sales, which need neither, still succeed.
TEST_F(ActivityFigures, AFailedReadingIsAFailureNotZero)
{
    support::query(QStringLiteral("DROP TABLE sandam"));
    support::query(QStringLiteral("DROP TABLE Masrofat"));
    EXPECT_FALSE(trackstore::totalpayamil(m_db, march).ok());
    EXPECT_FALSE(expensesTotal(m_db, march).ok());
    EXPECT_FALSE(charts::expensesByAccount(m_db, march).ok());
    EXPECT_TRUE(trackstore::bey(m_db, march).ok());
}

} // namespace
