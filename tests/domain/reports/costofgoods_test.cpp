// The cost of goods sold on a real data file: its rules as a table of
// cases, each costed alone and by the purchase lines of a run read once;
// the two ways equal on random files; the order of the purchase lines
// found on its indexes; a run on the lines kept at the end of the year
// before equal to the costings alone whatever changed since.
#include "data/sqldb.h"
#include "data/startup/startsequence.h"
#include "data/keptpurchaselines.h"
#include "domain/reports/costofgoods.h"
#include "support/builders.h"
#include "support/datafile.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace {

using reportdata::costOfGoodsSold;
using reportdata::PurchaseCosts;

// Cost and quantity are QVariant so that a case can store NULL or a text such as abc, which a
// double could not carry.
struct Purchase {
    const char* date;
    const char* time;
    QVariant cost;
    QVariant quantity;
};

class CostOfGoodsTest : public ::testing::Test {
protected:
    // The start steps make the triggers that watch the kept purchase lines, so a new file has to
    // pass through them before a test costs anything. An empty list means that no step reported a
    // problem.
    void SetUp() override
    {
        support::freshDataFile(m_dir);
        ASSERT_TRUE(startup::runAll(m_db, QStringLiteral("null")).isEmpty());
    }

    static qint64 product(double baseCost)
    {
        return support::newProduct({.name = QStringLiteral("p"), .barcode = 1, .price = 1, .cost = baseCost});
    }

    // One purchase invoice holding the lines, in this order.
    static qint64 bought(qint64 productId, const char* date, const char* time, const QList<std::pair<QVariant, QVariant>>& lines)
    {
        // The invoice is written before its lines because they need its number, which is read back
        // as the highest in factb. That holds as long as a new invoice gets a number above all the
        // others.
        support::query(QStringLiteral("INSERT INTO factb (fact_type, total, state, date, time) VALUES (5, 0, 0, ?, ?)"),
                       {QString::fromLatin1(date), QString::fromLatin1(time)});
        const qint64 invoice = support::scalarInt(QStringLiteral("SELECT max(factb_id) FROM factb"));
        // The lines are inserted in list order, so a later one gets a higher rowid. Costing takes
        // lines of equal date and time by falling rowid, which makes the last pair of the list the
        // first one consumed.
        for (const auto& [cost, quantity] : lines)
            support::query(QStringLiteral("INSERT INTO buyprod (bey_id, factb_id, product_id, product_name, product_cost, "
                                          "product_quantity) VALUES (0, ?, ?, 'p', ?, ?)"),
                           {invoice, productId, cost, quantity});
        return invoice;
    }

    static void buy(qint64 productId, const Purchase& p) { bought(productId, p.date, p.time, {{p.cost, p.quantity}}); }

    // Both ways of costing, which must agree.
    double both(qint64 productId, const char* cutoff, double quantity)
    {
        // This way reads the purchase lines of the one product from the file for this single
        // costing.
        const double alone = costOfGoodsSold(m_db, productId, QString::fromLatin1(cutoff), quantity).value();
        // The run is loaded far beyond any cut-off, so it also holds purchases made after it. The
        // cost method has to apply the cut-off itself; a run that trusted its load date would
        // differ from the costing alone.
        const PurchaseCosts run = PurchaseCosts::load(m_db, QStringLiteral("9999-12-31")).value();
        // The run does not look up the base cost: the caller hands it over, for the part of the
        // quantity that no line covers.
        const double batch = run.cost(productId, QString::fromLatin1(cutoff), quantity, reportdata::productBaseCost(m_db, productId).value());
        EXPECT_DOUBLE_EQ(alone, batch) << "product " << productId << " cut-off " << cutoff << " quantity " << quantity;
        return alone;
    }

    SqlDb m_db;
    QTemporaryDir m_dir;
};

TEST_F(CostOfGoodsTest, TheRulesOfTheCostAsATableOfCases)
{
    // The purchases are written in the order given and may be out of date order; cost is the
    // expected cost of the whole quantity, not of one unit.
    struct Case {
        const char* what;
        double base;
        std::vector<Purchase> purchases; // one invoice each, in this order
        const char* cutoff;
        double quantity;
        double cost;
    };
    const QVariant none;
    // Lines are consumed from the newest back until the quantity is met, and the rest is costed at
    // the base cost. For 12 units: 5 at 10, 4 at 9 and 3 of the 8 at 8 make 110. With a single
    // line of 5 at 10, the other 7 at 7.5 make 102.5. A cost that is no number spoils the costing
    // only if it is reached: then all 3 units cost 5 each, although the older line could have
    // covered them.
    const Case cases[] = {
        {"a quantity of 0 costs nothing", 7.5, {{"2024-01-01", "10:00:00", 10.0, 5.0}}, "2024-02-01", 0, 0.0},
        {"a quantity below 0 costs nothing", 7.5, {{"2024-01-01", "10:00:00", 10.0, 5.0}}, "2024-02-01", -3, 0.0},
        {"no purchase: the base cost", 7.5, {}, "2024-02-01", 4, 30.0},
        {"newest first, the last line partly",
         1,
         {{"2024-01-01", "10:00:00", 8.0, 8.0}, {"2024-01-02", "10:00:00", 9.0, 4.0}, {"2024-01-03", "10:00:00", 10.0, 5.0}},
         "2024-02-01",
         12,
         5 * 10.0 + 4 * 9.0 + 3 * 8.0},
        {"what the lines do not cover at the base cost", 7.5, {{"2024-01-01", "10:00:00", 10.0, 5.0}}, "2024-02-01", 12,
         50.0 + 7 * 7.5},
        {"the same day, later than any sale, counts", 2,
         {{"2024-01-01", "08:00:00", 4.0, 10.0}, {"2024-02-01", "23:59:59", 6.0, 10.0}}, "2024-02-01", 3, 18.0},
        {"the next day does not", 2, {{"2024-01-01", "08:00:00", 4.0, 10.0}, {"2024-02-02", "00:00:00", 6.0, 10.0}},
         "2024-02-01", 3, 12.0},
        {"on one day the later time first", 2,
         {{"2024-01-05", "09:00:00", 4.0, 10.0}, {"2024-01-05", "18:00:00", 6.0, 10.0}}, "2024-02-01", 3, 18.0},
        {"a null cost consumes at 0", 5, {{"2024-01-01", "10:00:00", none, 2.0}}, "2024-02-01", 3, 5.0},
        {"a line of quantity 0 consumes nothing", 5, {{"2024-01-01", "10:00:00", 9.0, 0.0}, {"2024-01-02", "10:00:00", 1.0, 0.0}},
         "2024-02-01", 2, 10.0},
        {"a null quantity consumes nothing", 5, {{"2024-01-01", "10:00:00", 9.0, none}}, "2024-02-01", 2, 10.0},
        {"a cost that is no number: the whole at the base cost", 5,
         {{"2024-01-01", "10:00:00", 1.0, 10.0}, {"2024-01-02", "10:00:00", QStringLiteral("abc"), 1.0}}, "2024-02-01", 3,
         15.0},
        {"a bad line past what is needed is never reached", 5,
         {{"2024-01-01", "10:00:00", QStringLiteral("abc"), 1.0}, {"2024-01-02", "10:00:00", 2.0, 10.0}}, "2024-02-01", 3, 6.0},
        {"a fraction of a unit", 3, {{"2024-01-01", "10:00:00", 10.0, 0.25}}, "2024-02-01", 0.4, 2.5 + 0.15 * 3},
    };
    // Each case gets a product of its own. All share one data file, so with a common product the
    // purchases of earlier cases would be consumed in later ones.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 p = product(c.base);
        for (const Purchase& purchase : c.purchases)
            buy(p, purchase);
        EXPECT_NEAR(both(p, c.cutoff, c.quantity), c.cost, 1e-9);
    }
}

TEST_F(CostOfGoodsTest, OnlyTheWholeQuantityPlusTenLinesAreRead)
{
    // Twenty lines of 0.1: a quantity of 3 reads 13 (1.3 units), the other
    // 1.7 at the base cost of 4.
    const qint64 p = product(4);
    // Twenty lines hold 2 units. Were all of them read, a quantity of 3 would cost 2 + 1 * 4 = 6;
    // stopping after 13 lines gives 1.3 + 1.7 * 4 = 8.1, so the result shows where the reading
    // ended.
    for (int i = 0; i < 20; ++i)
        buy(p, {"2024-01-01", "10:00:00", 1.0, 0.1});
    EXPECT_NEAR(both(p, "2024-01-31", 3), 13 * 0.1 * 1.0 + (3 - 1.3) * 4, 1e-9);
    // 0.4 reads ten lines: 1 unit, more than it needs.
    EXPECT_NEAR(both(p, "2024-01-31", 0.4), 0.4, 1e-9);
    // 2.5 reads twelve.
    EXPECT_NEAR(both(p, "2024-01-31", 2.5), 1.2 + 1.3 * 4, 1e-9);
}

TEST_F(CostOfGoodsTest, LinesOfOneInvoiceAreTakenLastWrittenFirst)
{
    // One date and time for all: the line written last comes first.
    const qint64 p = product(0);
    // Two units cost 2 * 3 = 6, and a third comes from the line at 1, making 7. Taken in the order
    // of writing they would cost 2 and 5. The base cost of 0 keeps any shortfall out of these
    // sums.
    bought(p, "2024-01-01", "10:00:00", {{1.0, 2.0}, {3.0, 2.0}});
    EXPECT_NEAR(both(p, "2024-01-01", 2), 6.0, 1e-9);
    EXPECT_NEAR(both(p, "2024-01-01", 3), 7.0, 1e-9);
}

TEST_F(CostOfGoodsTest, NothingIsConsumedBetweenCostingsAndCancelledPurchasesAreGone)
{
    const qint64 p = product(1);
    buy(p, {"2024-01-01", "10:00:00", 10.0, 5.0});
    // While this purchase stands it is the newest, so 5 units cost 5 * 20 = 100. Once it is
    // cancelled the older line at 10 is consumed and the cost falls to 50.
    const qint64 cancelled = bought(p, "2024-01-02", "10:00:00", {{20.0, 5.0}});
    EXPECT_NEAR(both(p, "2024-01-10", 5), 100.0, 1e-9);
    EXPECT_NEAR(both(p, "2024-01-10", 5), 100.0, 1e-9) << "the same lines again";
    // A cancelled purchase has moved its lines to canceldbey.
    support::query(QStringLiteral("INSERT INTO canceldbey SELECT factb_id, product_id, product_name, product_cost, product_tax, "
                                  "cost_total, product_quantity FROM buyprod WHERE factb_id = ?"),
                   {cancelled});
    // The copy in canceldbey is made first, since it is selected from the very lines deleted here.
    // From now on the costing finds none of them in buyprod.
    support::query(QStringLiteral("DELETE FROM buyprod WHERE factb_id = ?"), {cancelled});
    support::query(QStringLiteral("UPDATE factb SET state = 2 WHERE factb_id = ?"), {cancelled});
    EXPECT_NEAR(both(p, "2024-01-10", 5), 50.0, 1e-9);
}

TEST_F(CostOfGoodsTest, AProductThatIsGoneCostsItsKeptLinesAndNothingBeyond)
{
    const qint64 p = product(9);
    buy(p, {"2024-01-01", "10:00:00", 2.0, 1.0});
    support::query(QStringLiteral("DELETE FROM products2 WHERE product_id = ?"), {p});
    // A missing product is not an error: its base cost reads as 0. Of 3 units the kept line covers
    // 1 at 2 and the other 2 add nothing, so the cost is 2.
    EXPECT_DOUBLE_EQ(reportdata::productBaseCost(m_db, p).value(), 0.0);
    EXPECT_NEAR(both(p, "2024-01-10", 3), 2.0, 1e-9);
    EXPECT_NEAR(both(p + 100, "2024-01-10", 3), 0.0, 1e-9) << "neither product nor purchase";
}

TEST_F(CostOfGoodsTest, AFailedReadFailsTheCostingInsteadOfCostingAtTheBaseCost)
{
    const qint64 p = product(3);
    buy(p, {"2024-01-01", "10:00:00", 10.0, 5.0});
    // Renaming the table makes the next read of it fail. Costed at the base cost, the 2 units
    // would give a believable 6; the failure must reach the caller instead.
    support::query(QStringLiteral("ALTER TABLE buyprod RENAME TO buyprod_gone"));
    EXPECT_FALSE(costOfGoodsSold(m_db, p, QStringLiteral("2024-01-10"), 2).ok());
    EXPECT_FALSE(PurchaseCosts::load(m_db, QStringLiteral("2024-01-10")).ok());
    // A quantity of 0 reads nothing, so nothing can fail.
    EXPECT_DOUBLE_EQ(costOfGoodsSold(m_db, p, QStringLiteral("2024-01-10"), 0).value(), 0.0);
    // The base cost's own read.
    support::query(QStringLiteral("ALTER TABLE products2 RENAME TO products2_gone"));
    EXPECT_FALSE(reportdata::productBaseCost(m_db, p).ok());
}

TEST_F(CostOfGoodsTest, TheRunEqualsEachCostingAloneOnRandomFiles)
{
    // Products with purchases over two months, several on one day and on
    // one invoice, some without cost; costed at random dates and amounts.
    QRandomGenerator random(20240601);
    // The fixed seed repeats the same products, purchases and costings in each run of the test, so
    // a mismatch can be reproduced.
    std::vector<qint64> products;
    for (int i = 0; i < 25; ++i)
        products.push_back(product(random.bounded(100) / 10.0));
    // Months of 28 days keep each date valid: day 0 is 2024-01-01, day 28 is 2024-02-01 and day 55
    // is 2024-02-28.
    const auto day = [&](int d) { return QStringLiteral("2024-%1-%2").arg(1 + d / 28, 2, 10, QLatin1Char('0')).arg(1 + d % 28, 2, 10, QLatin1Char('0')); };
    SqlDb& db = m_db;
    ASSERT_TRUE(db.transaction([&](Tx&) {
                      for (int i = 0; i < 400; ++i) {
                          const qint64 p = products[size_t(random.bounded(int(products.size())))];
                          // The byte arrays are named variables because bought takes plain
                          // pointers into them, which must stay valid until the call returns.
                          const QByteArray date = day(random.bounded(56)).toLatin1();
                          // With only three possible hours, many invoices of a product share date
                          // and time, and the tie is then settled by the rowid.
                          const QByteArray time = QStringLiteral("%1:00:00").arg(8 + random.bounded(3), 2, 10, QLatin1Char('0')).toLatin1();
                          QList<std::pair<QVariant, QVariant>> lines;
                          // One to three lines to an invoice, about one in ten without a cost.
                          // Quantities run from 0 to 9.75 in quarters, so lines that consume
                          // nothing occur as well.
                          for (int n = 1 + random.bounded(3); n > 0; --n)
                              lines.append({random.bounded(10) == 0 ? QVariant() : QVariant(random.bounded(500) / 10.0),
                                            QVariant(random.bounded(40) / 4.0)});
                          bought(p, date.constData(), time.constData(), lines);
                      }
                  }).ok());
    // Loaded once, up to the last day used, and asked 600 times below: a costing that consumed
    // lines inside the run would spoil the ones after it.
    const PurchaseCosts run = PurchaseCosts::load(m_db, day(55)).value();
    for (int i = 0; i < 600; ++i) {
        // Every fiftieth costing asks for a product that does not exist, which must cost 0 both
        // ways.
        const qint64 p = products[size_t(random.bounded(int(products.size())))] + (i % 50 == 0 ? 1000 : 0);
        const QString cutoff = day(random.bounded(56));
        // Quantities run from -2 to 47.875, so some are zero or below and others exceed what was
        // bought.
        const double quantity = random.bounded(400) / 8.0 - 2;
        const double alone = costOfGoodsSold(m_db, p, cutoff, quantity).value();
        const double batch = run.cost(p, cutoff, quantity, reportdata::productBaseCost(m_db, p).value());
        ASSERT_DOUBLE_EQ(alone, batch) << "product " << p << " cut-off " << cutoff.toStdString() << " quantity " << quantity;
    }
}

TEST_F(CostOfGoodsTest, ThePurchaseLinesOfAProductAreFoundOnItsIndex)
{
    // The costing of one product reads its lines by the product index, not
    // by a scan of every purchase line.
    const QString text = support::queryPlan(QStringLiteral("SELECT b.product_cost FROM buyprod b "
                                                           "JOIN factb f ON f.factb_id = b.factb_id WHERE b.product_id = ? "
                                                           "AND f.date <= ? ORDER BY f.date DESC, f.time DESC, b.rowid DESC LIMIT ?"),
                                            {1, QStringLiteral("2024-01-01"), 10});
    // The plan belongs to the statement written out in this test, not to a call of the costing, so
    // a change to the costing's own statement has to be repeated here for the check to mean
    // anything.
    EXPECT_TRUE(text.contains(QStringLiteral("buyprod_product"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("SCAN b"))) << text.toStdString();
}

// A run up to a day of 2024 reads the lines of 2023 and before from where
// the first run kept them: whatever changed since (lines and invoices
// added, changed, moved across the year's end or deleted, by the program
// or by hand), each costing of the run equals the costing alone, and the
// kept lines are forgotten only by a change on or before their last day.
TEST_F(CostOfGoodsTest, ARunOnTheKeptLinesEqualsEachCostingAloneWhateverChangedSince)
{
    QRandomGenerator random(20231231);
    std::vector<qint64> products;
    for (int i = 0; i < 12; ++i)
        products.push_back(product(random.bounded(50) / 10.0));
    // The month and day are drawn anew at each call; days stop at 28 so that each month has them.
    const auto day = [&](int year) {
        return QStringLiteral("%1-%2-%3").arg(year).arg(1 + random.bounded(12), 2, 10, QLatin1Char('0')).arg(1 + random.bounded(28), 2, 10, QLatin1Char('0'));
    };
    // The 150 invoices spread over 2022, 2023 and 2024, so a run up to the end of 2024 has
    // purchases on both sides of the kept day. Two times of day alternate, which lets invoices of
    // one date differ in order.
    ASSERT_TRUE(m_db.transaction([&](Tx&) {
                        for (int i = 0; i < 150; ++i) {
                            const QByteArray date = day(2022 + random.bounded(3)).toLatin1();
                            QList<std::pair<QVariant, QVariant>> lines;
                            for (int n = 1 + random.bounded(3); n > 0; --n)
                                lines.append({QVariant(random.bounded(200) / 10.0), QVariant(random.bounded(12) / 4.0)});
                            bought(products[size_t(random.bounded(int(products.size())))], date.constData(),
                                   i % 2 ? "09:00:00" : "17:30:00", lines);
                        }
                    }).ok());
    // A product bought in thin lines on either side of the kept day: a
    // costing's read limit ends among the kept lines.
    const qint64 thin = product(4.0);
    // For 3 units up to 2024-06-30 the limit is 13 lines: six of 2024, then seven of 2023, which
    // come from the kept lines. The unit cost changes with the month, so a wrong line changes the
    // result.
    for (int month = 1; month <= 12; ++month) {
        for (const char* year : {"2023", "2024"}) {
            const QByteArray date = QStringLiteral("%1-%2-10").arg(QLatin1String(year)).arg(month, 2, 10, QLatin1Char('0')).toLatin1();
            bought(thin, date.constData(), "12:00:00", {{QVariant(1.0 + month), QVariant(0.1)}});
        }
    }
    products.push_back(thin);
    const QString latest = QStringLiteral("2024-12-31");
    // A single row holds all the kept lines, so the count is 1 when they are kept and 0 when they
    // are forgotten.
    const auto kept = [] { return support::scalarInt(QStringLiteral("SELECT count(*) FROM purchase_lines_kept")); };
    // Every costing of the run against the costing alone.
    const auto agree = [&](const char* after) {
        SCOPED_TRACE(after);
        // Loading has a side effect the test relies on: when nothing is kept, the run keeps the
        // lines up to the end of the year before its last day. The counts are therefore checked
        // before and after a call of this lambda.
        const Result<PurchaseCosts> run = PurchaseCosts::load(m_db, latest);
        ASSERT_TRUE(run.ok());
        for (qint64 p : products) {
            const double base = reportdata::productBaseCost(m_db, p).value();
            // The cut-offs fall within the kept lines, on their last day, on the day after and
            // later in 2024. The first one shows that kept lines are still held to the cut-off.
            for (const char* cutoff : {"2022-06-15", "2023-12-31", "2024-01-01", "2024-06-30", "2024-12-31"}) {
                for (double quantity : {0.5, 3.0, 17.25}) {
                    const double alone = costOfGoodsSold(m_db, p, QString::fromLatin1(cutoff), quantity).value();
                    ASSERT_DOUBLE_EQ(run.value().cost(p, QString::fromLatin1(cutoff), quantity, base), alone)
                        << "product " << p << " cut-off " << cutoff << " quantity " << quantity;
                }
            }
        }
    };
    // An invoice of a year, and a line of such an invoice.
    const auto invoiceOf = [](const char* year) {
        // The invoice is looked up when a change runs, not when the table is built, so it takes
        // account of invoices that earlier changes have moved or deleted.
        return support::scalarInt(QStringLiteral("SELECT min(factb_id) FROM factb WHERE date LIKE '%1%'").arg(QString::fromLatin1(year)));
    };
    const auto lineOf = [](const char* year) {
        // The join leaves out lines whose invoice is gone. Such lines exist once the invoice of
        // 2022 has been deleted, and they have no date to choose them by.
        return support::scalarInt(QStringLiteral("SELECT min(b.rowid) FROM buyprod b JOIN factb f USING (factb_id) "
                                                 "WHERE f.date LIKE '%1%'")
                                      .arg(QString::fromLatin1(year)));
    };
    const auto exec = [](const QString& sql, const QVariantList& args = {}) { support::query(sql, args); };

    // The start makes the table but keeps nothing yet; the first run does that.
    ASSERT_EQ(kept(), 0);
    agree("the first run");
    ASSERT_EQ(kept(), 1) << "the first run keeps the lines up to the end of 2023";
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM purchase_lines_kept WHERE lastday = '2023-12-31'")), 1);

    // The flag forgets tells whether the change alone, before another run, must empty the kept
    // lines. It is true when the line or invoice lay on or before 2023-12-31, or comes to lie
    // there.
    struct Change {
        const char* what;
        std::function<void()> change;
        bool forgets; // the kept lines are forgotten
    };
    // The changes build on one another in the same file and are not undone, so their order
    // matters: moving or deleting an invoice decides which one a later lookup finds.
    const Change changes[] = {
        {"a purchase of 2024", [&] { bought(products[0], "2024-03-03", "10:00:00", {{7.0, 2.0}}); }, false},
        {"a line added to an invoice of 2024",
         [&] {
             exec(QStringLiteral("INSERT INTO buyprod (bey_id, factb_id, product_id, product_name, product_cost, "
                                 "product_quantity) VALUES (0, ?, ?, 'p', 3, 1)"),
                  {invoiceOf("2024"), products[1]});
         },
         false},
        {"a purchase back-dated into 2023", [&] { bought(products[2], "2023-11-30", "10:00:00", {{99.0, 5.0}}); }, true},
        {"the cost of a line of 2023 changed",
         [&] { exec(QStringLiteral("UPDATE buyprod SET product_cost = 55 WHERE rowid = ?"), {lineOf("2023")}); }, true},
        {"the cost of a line of 2022 made a text",
         [&] { exec(QStringLiteral("UPDATE buyprod SET product_cost = 'abc' WHERE rowid = ?"), {lineOf("2022")}); }, true},
        {"a line of 2023 given another product",
         [&] { exec(QStringLiteral("UPDATE buyprod SET product_id = ? WHERE rowid = ?"), {products[3], lineOf("2023")}); },
         true},
        {"a line of 2024 moved onto an invoice of 2023",
         [&] { exec(QStringLiteral("UPDATE buyprod SET factb_id = ? WHERE rowid = ?"), {invoiceOf("2023"), lineOf("2024")}); },
         true},
        {"a line of 2022 deleted", [&] { exec(QStringLiteral("DELETE FROM buyprod WHERE rowid = ?"), {lineOf("2022")}); }, true},
        {"an invoice of 2023 moved into 2024",
         [&] { exec(QStringLiteral("UPDATE factb SET date = '2024-02-02' WHERE factb_id = ?"), {invoiceOf("2023")}); }, true},
        {"an invoice of 2024 moved into 2023",
         [&] { exec(QStringLiteral("UPDATE factb SET date = '2023-02-02' WHERE factb_id = ?"), {invoiceOf("2024")}); }, true},
        {"the time of an invoice of 2023 changed",
         [&] { exec(QStringLiteral("UPDATE factb SET time = '23:59:59' WHERE factb_id = ?"), {invoiceOf("2023")}); }, true},
        {"the time of an invoice of 2024 changed",
         [&] { exec(QStringLiteral("UPDATE factb SET time = '00:00:01' WHERE factb_id = ?"), {invoiceOf("2024")}); }, false},
        {"an invoice of 2022 deleted, its lines left",
         [&] { exec(QStringLiteral("DELETE FROM factb WHERE factb_id = ?"), {invoiceOf("2022")}); }, true},
        {"lines written before their invoice of 2023",
         [&] {
             // No invoice 5000 exists yet, so these lines have no date. Only the insert of the
             // invoice below places them in 2023, and the kept lines must be gone after it;
             // watching buyprod alone would not be enough.
             exec(QStringLiteral("INSERT INTO buyprod (bey_id, factb_id, product_id, product_name, product_cost, "
                                 "product_quantity) VALUES (0, 5000, ?, 'p', 4, 8)"),
                  {products[4]});
             exec(QStringLiteral("INSERT INTO factb (factb_id, fact_type, total, state, date, time) "
                                 "VALUES (5000, 5, 0, 0, '2023-07-07', '10:00:00')"));
         },
         true},
        {"an invoice of 2023 given another number",
         [&] { exec(QStringLiteral("UPDATE factb SET factb_id = 6000 WHERE factb_id = ?"), {invoiceOf("2023")}); }, true},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.change();
        // Checked before the next run, because that run keeps the lines again and would hide
        // whether the change had emptied them.
        EXPECT_EQ(kept(), c.forgets ? 0 : 1);
        // After a change that forgets, this run reads all the lines from the file and keeps them
        // anew; the second call then costs from what was kept. Both paths have to match the
        // costing alone.
        agree("the change");
        EXPECT_EQ(kept(), 1);
        agree("kept again");
    }

    // The kept lines are read: kept lines that say none cost otherwise...
    const PurchaseCosts before = PurchaseCosts::load(m_db, latest).value();
    // Writing to the kept row by hand does not empty it, so the next run takes it as it stands.
    // The lower line count proves that the kept lines are used and not quietly read again from
    // buyprod.
    exec(QStringLiteral("UPDATE purchase_lines_kept SET lines = X'504C4B310000000000000000'"));
    const PurchaseCosts onNone = PurchaseCosts::load(m_db, latest).value();
    EXPECT_LT(onNone.lineCount(), before.lineCount());
    // ...bytes that do not read are not...
    exec(QStringLiteral("UPDATE purchase_lines_kept SET lines = X'504C4B3101'"));
    // The same count as before means that the run went back to the purchase lines themselves,
    // without failing and without losing any.
    EXPECT_EQ(PurchaseCosts::load(m_db, latest).value().lineCount(), before.lineCount());
    // ...and neither are they on a file that lost one of their triggers,
    // until its next start empties them.
    exec(QStringLiteral("UPDATE purchase_lines_kept SET lines = X'504C4B310000000000000000'"));
    // Without this trigger the deletion of an invoice would go unnoticed and the kept lines could
    // be out of date, so one missing trigger is enough for the run to set them aside.
    exec(QStringLiteral("DROP TRIGGER purchase_lines_kept_factb_delete"));
    EXPECT_FALSE(startup::keptPurchaseLinesWatched(m_db).value());
    EXPECT_EQ(PurchaseCosts::load(m_db, latest).value().lineCount(), before.lineCount());
    // The start must do both: make the trigger again and empty the kept row. Changes made while
    // the trigger was missing left no trace, so a row from that time cannot be relied on.
    ASSERT_TRUE(startup::runAll(m_db, QStringLiteral("null")).isEmpty());
    EXPECT_TRUE(startup::keptPurchaseLinesWatched(m_db).value());
    EXPECT_EQ(kept(), 0);
    agree("the start made the triggers again");
    EXPECT_EQ(kept(), 1);
}

// The lines since the kept day are found on their invoices' date, then on
// their invoice.
TEST_F(CostOfGoodsTest, TheLinesSinceTheKeptDayAreFoundOnTheirDate)
{
    const QString text = support::queryPlan(QStringLiteral("SELECT b.product_id, b.factb_id, b.rowid, b.product_cost, "
                                                           "b.product_quantity FROM factb f JOIN buyprod b ON b.factb_id = f.factb_id "
                                                           "WHERE f.date > ?1 AND f.date <= ?2"),
                                            {QStringLiteral("2023-12-31"), QStringLiteral("2024-12-31")});
    // Both ends of the date range must be used on the index, so that invoices up to the kept day
    // are not visited. The plan writes date<? for the condition <= as well.
    EXPECT_TRUE(text.contains(QStringLiteral("INDEX factb_date (date>? AND date<?)"))) << text.toStdString();
    // From each invoice found, its lines are reached by the invoice number, without reading the
    // lines of other invoices.
    EXPECT_TRUE(text.contains(QStringLiteral("INDEX buyprod_factb"))) << text.toStdString();
}

} // namespace
