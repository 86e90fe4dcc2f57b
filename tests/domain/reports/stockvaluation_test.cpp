// The stock rows of every product now on a real data file: one product
// with a sale, a basket return, a whole-invoice return and a return line
// of another type counted by each report's own rule (the stocktaking
// sheet, the inventory by category of a period, one category's inventory
// and the valuation at cost); the valuation beside the capital's stock;
// the category without a name in its three stored forms.
#include "data/sqldb.h"
#include "data/startup/startsequence.h"
#include "domain/catalogue/namelists.h"
#include "domain/catalogue/stocktaking.h"
#include "domain/reports/capital.h"
#include "domain/reports/profit.h"
#include "domain/reports/stockreports.h"
#include "domain/reports/stockvaluation.h"
#include "support/builders.h"
#include "support/datafile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The dates in movements() all lie inside this period, so a report limited to March and one that
// takes no period read the same rows.
const reportdata::Period march{QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31")};

// Gives each test a data file of its own in a temporary folder, so row 0 of a report is the test's
// first product and no count carries over.
class StockValuationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The file has to be in place before the startup steps run on it. The ASSERT below keeps a
        // test body from running on a file whose startup reported something.
        support::freshDataFile(m_dir);
        ASSERT_TRUE(startup::runAll(m_db, QStringLiteral("null")).isEmpty());
    }

    // Adds one product and returns its id. Category and price are variants so that a test can
    // store a missing value or a text where a number belongs, as the price "x" further down does.
    // Every product gets barcode 1, so tests tell products apart by name or id.
    static qint64 product(const QString& name, const QVariant& category, const QVariant& price, double quantity,
                          double cost, const QString& unit = QStringLiteral(" "))
    {
        return support::newProduct({.name = name,
                                    .barcode = 1,
                                    .price = price,
                                    .cost = cost,
                                    .stock = quantity,
                                    .unit = unit,
                                    .classname = category});
    }

    // A sale, a basket return with a line of type 0 and one of type 1, and
    // an invoice returned as a whole (its lines gone, the return's lines
    // kept), all in March.
    static void movements(qint64 p)
    {
        // Invoice 1 is live (state 0) and invoice 2 is returned (state 1). Only invoice 1 gets a
        // line below, because the lines of an invoice returned as a whole are gone.
        support::query(QStringLiteral("INSERT INTO fact (fact_id, fact_type, total, state, date, time) VALUES "
                                      "(1, 5, 30, 0, '2024-03-05', '10:00:00'), (2, 5, 20, 1, '2024-03-06', '10:00:00')"));
        support::query(QStringLiteral("INSERT INTO saledprod (tab_id, fact_id, product_id, product_quantity) VALUES (0, 1, ?, 3)"),
                       {p});
        // Return 1 names no invoice (f_id 0), which makes it the basket; return 2 points at
        // invoice 2.
        support::query(QStringLiteral("INSERT INTO freturn (fr_id, f_id, fact_type, total, state, date, time) VALUES "
                                      "(1, 0, 0, 10, 0, '2024-03-07', '10:00:00'), (2, 2, 0, 20, 0, '2024-03-08', '10:00:00')"));
        // ?1 is used three times, so the one bound id fills all three lines. The lines of type 0
        // add up to 1 + 2 = 3 and all lines together to 4, which lets a report that leaves out the
        // other type be told from one that counts it.
        support::query(QStringLiteral("INSERT INTO retprod2 (fr_id, type, product_id, product_quantity) VALUES "
                                      "(1, 0, ?1, 1), (1, 1, ?1, 1), (2, 0, ?1, 2)"),
                       {p});
    }

    SqlDb m_db;
    QTemporaryDir m_dir;
};

TEST_F(StockValuationTest, EachReportCountsSalesAndReturnsByItsOwnRule)
{
    const qint64 p = product(QStringLiteral("سكر"), QStringLiteral("Food"), 6, 10, 4, QStringLiteral("كغ"));
    movements(p);

    // The expected figures of one report, with the report's name for the failure message.
    struct Counted {
        const char* report;
        double sold, returned, total;
    };
    // The three measured values stand in the order sold, returned, total, the same as the fields
    // of Counted; the loop at the end pairs them by index, so the order must match in every
    // push_back.
    std::vector<std::pair<Counted, std::array<double, 3>>> got;

    const auto sheet = catalogue::optimizedInventoryReport(m_db);
    ASSERT_TRUE(sheet.ok());
    // The total of 15 is the stock of 10 plus the 5 sold; the 4 returned are not taken off it.
    got.push_back({{"stocktaking", 5, 4, 15},
                   {sheet.value()[0].quntbuy, sheet.value()[0].quntreturn, sheet.value()[0].totqunt}});
    const auto byCategory = reportdata::categoryInventory(m_db, march);
    ASSERT_TRUE(byCategory.ok());
    const auto& c = byCategory.value().rows[0];
    // All three return lines count here: 10 in stock + 3 sold - 4 returned = 9.
    got.push_back({{"by category", 3, 4, 9}, {c.quntbuy, c.quntreturn, c.totqunt}});
    const auto one = reportdata::gettclassmagaza(m_db, QStringLiteral("Food"));
    ASSERT_TRUE(one.ok());
    const auto& o = one.value().rows[0];
    // Only 3 count as returned, the sum of the lines of type 0, so the total is 10 + 3 - 3 = 10.
    got.push_back({{"one category", 3, 3, 10}, {o.quntbuy, o.quntreturn, o.totqunt}});
    const auto valued = reportdata::jrd(m_db);
    ASSERT_TRUE(valued.ok());
    const auto& v = valued.value().rows[0];
    got.push_back({{"valuation", 3, 3, 10}, {v.quntbuy, v.quntreturn, v.totqunt}});

    // Checks run only after every report has been read, so a wrong figure in one still shows the
    // figures of the others.
    for (const auto& [want, have] : got) {
        SCOPED_TRACE(want.report);
        EXPECT_DOUBLE_EQ(have[0], want.sold);
        EXPECT_DOUBLE_EQ(have[1], want.returned);
        EXPECT_DOUBLE_EQ(have[2], want.total);
    }
    // The unit follows the product's name in square brackets.
    EXPECT_EQ(o.name, QStringLiteral("سكر[كغ]"));
    EXPECT_EQ(o.calsse, QStringLiteral("Food"));
    EXPECT_DOUBLE_EQ(o.cost, 4);
    // 10 pieces at a cost of 4; the selling value below is the same 10 at the price of 6.
    EXPECT_DOUBLE_EQ(o.totalcost, 40);
    EXPECT_DOUBLE_EQ(v.totbia, 60);
    EXPECT_EQ(v.id, p);
}

// Stock at cost is 10 * 4 = 40 for a, -3 * 10 = -30 for b and 5 * 2 = 10 for c. The valuation
// leaves out c because its price is not a number, giving 40 - 30 = 10, while the capital needs
// only the cost and gives 20.
TEST_F(StockValuationTest, TheValuationCountsOnlyProductsWithEveryValueWhileTheCapitalCountsEveryOne)
{
    product(QStringLiteral("a"), QStringLiteral("Food"), 15, 10, 4);   // 40
    product(QStringLiteral("b"), QStringLiteral("Food"), 15, -3, 10);  // lowers by 30
    product(QStringLiteral("c"), QStringLiteral("Food"), QStringLiteral("x"), 5, 2); // a price that is no number: 10
    const auto valued = reportdata::jrd(m_db);
    ASSERT_TRUE(valued.ok());
    // An ASSERT, since rows[1] is read below and must exist.
    ASSERT_EQ(valued.value().rows.size(), 2);
    EXPECT_DOUBLE_EQ(valued.value().totalCost, 10);
    // A negative stock keeps its sign in the selling value as well: -3 * 15 = -45.
    EXPECT_DOUBLE_EQ(valued.value().rows[1].totbia, -45);
    EXPECT_EQ(valued.value().rows[0].name, QStringLiteral("a"));

    const auto capital = reportdata::readAssetAmounts(m_db, march.from, march.to, reportdata::StockValue::Cost);
    ASSERT_TRUE(capital.ok());
    EXPECT_DOUBLE_EQ(capital.value().stock, 20) << "the product without a selling price is in the capital";

    // No counted product: no rows, a total of 0.
    support::query(QStringLiteral("DELETE FROM products2"));
    EXPECT_TRUE(reportdata::jrd(m_db).value().rows.isEmpty());
    EXPECT_EQ(reportdata::jrd(m_db).value().totalCost, 0);
}

// Every cost is 1 and the quantities run 1, 2, 3, 4, 5, so a total at cost tells which products
// were counted: the three forms without a category give 1 + 2 + 3 = 6, and losing one of them
// would give another sum.
TEST_F(StockValuationTest, TheCardWithoutANameListsTheProductsWithoutACategoryInEachForm)
{
    product(QStringLiteral("none"), QVariant(), 1, 1, 1);
    product(QStringLiteral("empty"), QString(), 1, 2, 1);
    product(QStringLiteral("word"), catalogue::noCategory, 1, 3, 1);
    // The text "0" is a category name like another and must not fall in with the products that
    // have none.
    product(QStringLiteral("zero"), QStringLiteral("0"), 1, 4, 1);
    product(QStringLiteral("food"), QStringLiteral("Food"), 1, 5, 1);
    // A number kept as text in the stock counts 0.
    support::query(QStringLiteral("UPDATE products2 SET product_quantity = '7kg' WHERE product_name = 'food'"));

    const auto cards = reportdata::productCategories(m_db);
    ASSERT_TRUE(cards.ok());
    // The three nameless forms share one entry, and it comes first.
    EXPECT_EQ(cards.value(), (QList<std::optional<QString>>{std::nullopt, QStringLiteral("0"), QStringLiteral("Food")}));

    // An empty optional asks for the card without a name; a category given as text is looked up by
    // that text.
    struct Case {
        std::optional<QString> category;
        QStringList names;
        double cost;
    };
    // Food is expected at 0 although its product is listed: a plain SQLite cast would read '7kg'
    // as 7. The last category holds a quote and a condition, and must be compared as a name, which
    // finds no product.
    const Case cases[] = {
        {std::nullopt, {QStringLiteral("none"), QStringLiteral("empty"), QStringLiteral("word")}, 6},
        {QStringLiteral("0"), {QStringLiteral("zero")}, 4},
        {QStringLiteral("Food"), {QStringLiteral("food")}, 0},
        {QStringLiteral("' OR 1=1 --"), {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category.value_or(QStringLiteral("(none)")).toStdString());
        const auto rows = reportdata::gettclassmagaza(m_db, c.category);
        ASSERT_TRUE(rows.ok()) << rows.failure().detail.toStdString();
        QStringList names;
        for (const auto& r : rows.value().rows)
            names << r.name;
        // Compares the order of the rows too, which is the order the products were added in.
        EXPECT_EQ(names, c.names);
        EXPECT_DOUBLE_EQ(rows.value().totalCost, c.cost);
    }
}

} // namespace
