// The profit reports' figures on a real data file: which invoices and
// lines each report takes, the grain and cut-off of its cost, its
// discounts, returns and expenses, its rows' order, the categories of the
// one-category report, and a failed read that gives no figures.
#include "data/sqldb.h"
#include "data/startup/startsequence.h"
#include "domain/catalogue/namelists.h"
#include "domain/reports/costofgoods.h"
#include "domain/reports/profit.h"
#include "domain/reports/reportsql.h"
#include "support/builders.h"
#include "support/datafile.h"
#include "support/rowtext.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cmath>

#include <gtest/gtest.h>

namespace {

using namespace reportdata;

// Builds sales, purchases, returns and expenses with the fixture's helpers and checks the profit
// reports against figures worked by hand or by plainer SQL on the same file. A cost is filled from
// the latest purchases up to a cut-off date, going backwards, and what they do not cover is priced
// at the product's base cost. The cut-off is what sets the reports apart: the period's end by
// product, each invoice's own date by category and by invoice, the first sale's date for the
// overall figures and for one category. Invoices of state 0 alone count.
const Period march{QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31")};

// The helpers are static and write through the support functions, while the reports read through
// m_db; both work on the data file that SetUp creates.
class ProfitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        support::freshDataFile(m_dir);
        // The startup sequence has to run before any data goes in. If it returns anything, the
        // fatal assertion ends the set-up and gtest does not run the test's body.
        ASSERT_TRUE(startup::runAll(m_db, QStringLiteral("null")).isEmpty());
    }

    // baseCost prices the units that no purchase covers. The default unit is a single blank, which
    // the product names must show as no unit at all. The category is a QVariant so that a test can
    // store NULL as well as an empty text.
    static qint64 product(const QString& name, double baseCost, const QVariant& category = QStringLiteral("Food"),
                          const QString& unit = QStringLiteral(" "))
    {
        return support::newProduct(
            {.name = name, .barcode = 1, .price = 1, .cost = baseCost, .unit = unit, .classname = category});
    }

    static qint64 client(const QString& name, const QString& phone)
    {
        return support::newClient({.name = name, .phone = phone});
    }

    // The amount is stored as given and is not worked out from price and quantity, so a test can
    // choose round figures. For example {toy, 2, 30, 1.0} sells 2 for 30 in all with 1 off each;
    // price stays 0 where the test does not look at it.
    struct Line {
        qint64 product;
        double quantity;
        double total;
        double discountEach = 0; // `saledprod.rimis`, per unit
        double price = 0;
    };

    // A sale of `date`; `rimis` is the invoice's whole discount.
    static qint64 sale(const char* date, const std::vector<Line>& lines, double rimis = 0, int state = 0, qint64 clientId = 0,
                       const char* time = "10:00:00")
    {
        // The header's total is stored as 0, so sales figures that come out right must have been
        // summed from the lines.
        support::query(QStringLiteral("INSERT INTO fact (fact_type, total, rimis, state, amil_id, date, time) "
                                      "VALUES (5, 0, ?, ?, ?, ?, ?)"),
                       {rimis, state, clientId, QString::fromLatin1(date), QString::fromLatin1(time)});
        // The new invoice's number is read back once, before its lines; tests also use it to name
        // the invoice they expect.
        const qint64 id = support::scalarInt(QStringLiteral("SELECT max(fact_id) FROM fact"));
        // The line copies the product's name as it is at the sale. A product deleted later with
        // gone() therefore keeps its name on its old lines.
        for (const Line& l : lines)
            support::query(QStringLiteral("INSERT INTO saledprod (tab_id, fact_id, product_id, product_name, product_price, "
                                          "price_total, product_quantity, rimis) VALUES (0, ?, ?, "
                                          "COALESCE((SELECT product_name FROM products2 WHERE product_id = ?), 'gone'), ?, ?, ?, ?)"),
                           {id, l.product, l.product, l.price, l.total, l.quantity, l.discountEach});
        return id;
    }

    // Each purchase is an invoice with one line. It is timed at noon, after sale()'s default of
    // 10:00, yet counts for sales of the same day because the cut-off goes by date: in the
    // long-read test the sale of the 10th already costs the 4.0 bought that day.
    static void buy(qint64 productId, const char* date, double cost, double quantity)
    {
        support::query(QStringLiteral("INSERT INTO factb (fact_type, total, state, date, time) VALUES (5, 0, 0, ?, '12:00:00')"),
                       {QString::fromLatin1(date)});
        support::query(QStringLiteral("INSERT INTO buyprod (bey_id, factb_id, product_id, product_name, product_cost, "
                                      "product_quantity) VALUES (0, (SELECT max(factb_id) FROM factb), ?, 'p', ?, ?)"),
                       {productId, cost, quantity});
    }

    // Writes a live basket return, with f_id 0, and one line of quantity 1. The client goes into
    // momid, from which the customer report has to credit the return; 0 stands for none. The line
    // finds its return as the highest fr_id, so the header comes first.
    static void returned(const char* date, qint64 clientId, double total, qint64 productId, double lineTotal)
    {
        support::query(QStringLiteral("INSERT INTO freturn (f_id, fact_type, total, state, momid, date, time) "
                                      "VALUES (0, 0, ?, 0, ?, ?, '11:00:00')"),
                       {total, clientId, QString::fromLatin1(date)});
        support::query(QStringLiteral("INSERT INTO retprod2 (fr_id, type, product_id, product_name, product_cost, cost_total, "
                                      "product_quantity) VALUES ((SELECT max(fr_id) FROM freturn), 0, ?, 'p', ?, ?, 1)"),
                       {productId, lineTotal, lineTotal});
    }

    // Removes the product's row alone; its sale and purchase lines stay. Purchases can then still
    // price it, but its base cost, unit and category are gone.
    static void gone(qint64 productId) { support::query(QStringLiteral("DELETE FROM products2 WHERE product_id = ?"), {productId}); }

    SqlDb m_db;
    QTemporaryDir m_dir;
};

// Sugar sells 2 + 3 + 5 = 10 for 50. Costed once at the period's end, all 10 take the 3.0 of the
// 31st: 30, leaving 20. Salt sells 2 for 10 at a base cost of 2, leaving 6.
TEST_F(ProfitTest, ByProductSumsEachProductAndCostsItOnceAtThePeriodsEnd)
{
    const qint64 sugar = product(QStringLiteral("سكر"), 1, QStringLiteral("Food"), QStringLiteral(" Box "));
    const qint64 salt = product(QStringLiteral("ملح"), 2, QStringLiteral("Food"), QStringLiteral(" "));
    const qint64 oil = product(QStringLiteral("زيت"), 5);
    buy(sugar, "2024-03-31", 3.0, 100); // after the sales, on the period's end: counts
    buy(sugar, "2024-04-01", 9.0, 100); // after the end: never
    sale("2024-03-10", {{salt, 1, 5}}, 0, 0, 0, "09:00:00");
    // Two lines share this invoice's discount of 1.5. Added once per line, the discounts would
    // come to 3.5 and not to the 2.0 expected. The invoice is also written after that of the 10th,
    // so a report ordered by invoice number would put salt first.
    sale("2024-03-02", {{sugar, 2, 10}, {salt, 1, 5}}, 1.5);
    sale("2024-03-20", {{sugar, 3, 15}}, 0.5);
    sale("2024-03-25", {{sugar, 5, 25}}, 0);
    sale("2024-03-15", {{oil, 4, 40}}, 7, 1); // returned: nothing of it
    sale("2024-03-16", {{oil, 4, 40}}, 8, 2); // cancelled: nothing of it
    sale("2024-03-17", {}, 9);                // no line: its discount left out
    sale("2024-02-28", {{oil, 1, 10}});       // before the period
    returned("2024-03-18", 0, 12.5, sugar, 12.5);
    returned("2024-04-02", 0, 99, sugar, 99);

    auto got = profitByProduct(m_db, march);
    ASSERT_TRUE(got.ok()) << got.failure().detail.toStdString();
    const ProductProfits& p = got.value();
    ASSERT_EQ(p.rows.size(), 2);
    // First sold: sugar on the 2nd, salt then.
    EXPECT_EQ(p.rows[0].id, sugar);
    // The unit was stored as " Box ", so its blanks must be trimmed before the brackets go on;
    // salt's blank unit must give no brackets.
    EXPECT_EQ(p.rows[0].name, QStringLiteral("سكر[Box]"));
    EXPECT_EQ(p.rows[0].date, QStringLiteral("2024-03-02"));
    EXPECT_DOUBLE_EQ(p.rows[0].qunt, 10);
    EXPECT_DOUBLE_EQ(p.rows[0].total, 50);
    EXPECT_DOUBLE_EQ(p.rows[0].totalcost, 30) << "all 10 at the purchase of the 31st";
    EXPECT_DOUBLE_EQ(p.rows[0].arbah, 20);
    EXPECT_EQ(p.rows[1].name, QStringLiteral("ملح"));
    EXPECT_DOUBLE_EQ(p.rows[1].qunt, 2);
    EXPECT_DOUBLE_EQ(p.rows[1].totalcost, 4) << "no purchase: the base cost";
    EXPECT_DOUBLE_EQ(p.profit, 20 + 6);
    EXPECT_DOUBLE_EQ(p.discount, 2.0) << "each invoice with lines once";
    // A returned unit is valued against the base cost of 1. With the purchase price of 3.0 the
    // figure would be 9.5. The return of April is left out.
    EXPECT_DOUBLE_EQ(p.returns, 12.5 - 1) << "the returned sugar's price less its cost";
    EXPECT_DOUBLE_EQ(p.net(), 26 - 2.0 - 11.5) << "net of the discounts and of the returns";
}

// The products' rows as they were first read: every line numbered in the
// report's order by a window over the period, products joined to every
// line, then grouped.
QStringList numberedLineRows(SqlDb& db, const QString& name, const QString& order, const QString& condition,
                             const QVariantList& args)
{
    // With a single MIN in the query, SQLite takes the plain columns from the row that holds the
    // minimum. Name, prix, date, time and calss are thus those of the product's first line in the
    // order given as %2, while the TOTALs run over all its lines. The same order then sorts the
    // products.
    const QString sql =
        QStringLiteral("WITH s AS (SELECT l.product_id AS id, %1 AS name, l.product_price AS prix, l.product_quantity AS q, "
                       "l.price_total AS t, COALESCE(f.date, '') AS date, COALESCE(f.time, '') AS time, "
                       "COALESCE(CAST(p.classname AS TEXT), '') AS calss, ROW_NUMBER() OVER (ORDER BY %2) AS seq "
                       "FROM fact f JOIN saledprod l ON l.fact_id = f.fact_id LEFT JOIN products2 p ON p.product_id = l.product_id "
                       "WHERE f.date BETWEEN ?1 AND ?2 AND f.state = 0 AND %3) "
                       "SELECT id, name, prix, TOTAL(q), TOTAL(t), date, time, calss, MIN(seq) AS first FROM s "
                       "GROUP BY id ORDER BY first")
            .arg(name, order, condition);
    QStringList out;
    // The ninth column is the sequence number, needed only for sorting. The report's rows have
    // nothing to set against it, so the first eight columns are kept.
    for (const QString& row : support::orderedRowLines(db, sql, args))
        out << row.section(QLatin1Char('|'), 0, 7);
    return out;
}

// Gives the fields in the order of the columns kept by numberedLineRows, as the two are compared
// as text. Cost and profit are left out because that statement does not work them out.
QStringList rowsOf(const ProductProfits& p)
{
    QStringList out;
    for (const ProductProfit& r : p.rows)
        out << QStringList{QString::number(r.id), r.name, QString::number(r.prix, 'g', 17), QString::number(r.qunt, 'g', 17),
                           QString::number(r.total, 'g', 17), r.date, r.time, r.calss}
                   .join(QLatin1Char('|'));
    return out;
}

// By date, old comes first, then the two invoices of 08:30 on the 5th in number order, giving
// salt, rice and tea at a price of 6, and soap last on the 20th. By invoice number, tea comes
// first instead, at 4, from the invoice of the 20th. The same data thus tells the two orders
// apart, both in the sequence of the rows and in the price and date each one shows.
TEST_F(ProfitTest, TheProductsGroupedBeforeTheirProductIsJoinedKeepTheirFirstLineAndOrder)
{
    const qint64 tea = product(QStringLiteral("Tea"), 1, QStringLiteral("Food"), QStringLiteral("box"));
    const qint64 soap = product(QStringLiteral("Soap"), 1, QString());
    const qint64 rice = product(QStringLiteral("Rice"), 1, catalogue::noCategory);
    const qint64 salt = product(QStringLiteral("Salt"), 1, QStringLiteral("Food"));
    const qint64 old = product(QStringLiteral("Old"), 1, QStringLiteral("Food"));
    // Invoice numbers out of date order, times within one day, two
    // invoices of one moment, a product's lines at several prices.
    sale("2024-03-20", {{tea, 1, 4, 0, 4}, {soap, 2, 6, 0, 3}}, 0, 0, 0, "09:00:00");
    sale("2024-03-05", {{tea, 2, 10, 0, 5}, {salt, 1, 2, 0, 2}}, 0, 0, 0, "18:00:00");
    sale("2024-03-05", {{salt, 1, 3, 0, 3}, {rice, 1, 7, 0, 7}}, 0, 0, 0, "08:30:00");
    sale("2024-03-05", {{rice, 3, 18, 0, 6}, {tea, 1, 6, 0, 6}}, 0, 0, 0, "08:30:00");
    sale("2024-03-01", {{old, 1, 9, 0, 9}}, 0, 0, 0, "23:59:59"); // the first day
    sale("2024-03-31", {{soap, 1, 2, 0, 2}}, 0, 0, 0, "00:00:00"); // the last day
    sale("2024-03-02", {{soap, 5, 50, 0, 10}}, 0, 1);              // returned
    sale("2024-03-03", {{tea, 5, 50, 0, 10}}, 0, 2);               // cancelled
    sale("2024-04-01", {{tea, 5, 50, 0, 10}});                      // after the period
    // Deleted after its sale, old must stay a row of the report by product but drop out of its
    // category, Food, since only the product's own row knew the category.
    gone(old);

    const QVariantList args{march.from, march.to};
    auto all = profitByProduct(m_db, march);
    ASSERT_TRUE(all.ok()) << all.failure().detail.toStdString();
    // Written out here because this report trims the unit and gives a deleted product none; the
    // one-category report is checked with nameWithUnit instead.
    const QString nameWithTrimmedUnit = QStringLiteral(
        "COALESCE(l.product_name, '') || CASE WHEN p.product_id IS NULL OR TRIM(COALESCE(p.price_unit, '')) = '' "
        "THEN '' ELSE '[' || TRIM(p.price_unit) || ']' END");
    const QStringList expected =
        numberedLineRows(m_db, nameWithTrimmedUnit, QStringLiteral("f.date, f.time, f.fact_id, l.rowid"), QStringLiteral("1"), args);
    // Pins the number of rows first, since two empty lists would also compare equal.
    ASSERT_EQ(expected.size(), 5);
    EXPECT_EQ(rowsOf(all.value()), expected);

    const QString nameWithUnit = reportsql::nameWithUnit(QStringLiteral("l.product_name"), QStringLiteral("p.price_unit"));
    // Food must give tea and salt. The empty optional asks for the products without a category:
    // soap, stored with an empty text, and rice, stored with noCategory.
    for (const std::optional<QString>& category : {std::optional<QString>(QStringLiteral("Food")), std::optional<QString>()}) {
        SCOPED_TRACE(category.value_or(QStringLiteral("(none)")).toStdString());
        auto one = profitOfCategory(m_db, march, category);
        ASSERT_TRUE(one.ok()) << one.failure().detail.toStdString();
        QVariantList categoryArgs = args;
        // The product has to exist. After the LEFT JOIN a deleted product's classname is NULL,
        // just like that of a product without category, and old would slip into this choice.
        QString condition = QStringLiteral("p.product_id IS NOT NULL AND ") + catalogue::noCategorySql(QStringLiteral("p.classname"));
        if (category) {
            categoryArgs << *category;
            condition = QStringLiteral("p.product_id IS NOT NULL AND p.classname = ?3");
        }
        // One category goes by invoice number and then line, not by date. Among the Food rows tea
        // therefore shows its price of 4 on the 20th, although it was sold earlier at 6.
        const QStringList rows = numberedLineRows(m_db, nameWithUnit, QStringLiteral("f.fact_id, l.rowid"), condition, categoryArgs);
        EXPECT_FALSE(rows.isEmpty());
        EXPECT_EQ(rowsOf(one.value()), rows);
    }
}

// Of the 3 sold, 2 are covered by the purchase at 1.0. The third would have cost 4 while the
// product existed; its base cost went with the row, so it adds nothing and the total stays at 2.0.
TEST_F(ProfitTest, ByProductCountsAProductThatIsGoneAndFailsOnALineWithoutProduct)
{
    const qint64 tea = product(QStringLiteral("شاي"), 4, QStringLiteral("Food"), QStringLiteral("Box"));
    buy(tea, "2024-03-01", 1.0, 2);
    sale("2024-03-05", {{tea, 3, 30}});
    gone(tea);
    auto got = profitByProduct(m_db, march);
    ASSERT_TRUE(got.ok());
    ASSERT_EQ(got.value().rows.size(), 1);
    EXPECT_EQ(got.value().rows[0].name, QStringLiteral("شاي")) << "its line's name, no unit";
    EXPECT_DOUBLE_EQ(got.value().rows[0].totalcost, 2.0) << "its kept lines; the rest at a base of 0";

    // A missing start date does not mean "from the beginning": the read succeeds and gives no
    // rows.
    EXPECT_TRUE(profitByProduct(m_db, {QString(), march.to}).value().rows.isEmpty());
    // The line joins the live invoice of the 5th, so it lies inside the period and the report
    // cannot pass it by.
    support::query(QStringLiteral("INSERT INTO saledprod (tab_id, fact_id, product_id, price_total, product_quantity) "
                                  "VALUES (0, (SELECT max(fact_id) FROM fact), NULL, 1, 1)"));
    EXPECT_FALSE(profitByProduct(m_db, march).ok()) << "no figures from a line without its product";
}

// The row without category gathers soap, x and 2 of z, each at a base cost of 1: cost 4, amount 3
// + 2 + 7 = 12. It stands first because soap is the first line of the first invoice.
TEST_F(ProfitTest, ByCategoryCostsEachLineAtItsOwnInvoicesDate)
{
    const qint64 milk = product(QStringLiteral("حليب"), 10, QStringLiteral("Dairy"));
    const qint64 soap = product(QStringLiteral("صابون"), 1, QVariant());
    const qint64 blank = product(QStringLiteral("x"), 1, QString());
    const qint64 gonep = product(QStringLiteral("y"), 1, QStringLiteral("Dairy"));
    const qint64 none = product(QStringLiteral("z"), 1, catalogue::noCategory);
    buy(milk, "2024-03-01", 2.0, 100);
    buy(milk, "2024-03-10", 4.0, 100);
    sale("2024-03-05", {{soap, 1, 3}, {milk, 1, 8}});
    sale("2024-03-12", {{milk, 1, 8}, {blank, 1, 2}, {gonep, 1, 50}, {none, 2, 7}});
    sale("2024-03-13", {{milk, 1, 8}}, 0, 2);
    // A product that is gone belongs to no category, not even to the unclassified ones: its 50
    // must appear in neither row.
    gone(gonep);
    // Changed after the sales, to show that the category is read from the product as it is now and
    // is not kept with the line.
    support::query(QStringLiteral("UPDATE products2 SET classname = 'Drinks' WHERE product_id = ?"), {milk});

    auto got = profitByCategory(m_db, march);
    ASSERT_TRUE(got.ok()) << got.failure().detail.toStdString();
    const QList<CategoryProfit>& rows = got.value();
    // Without a category (none, the empty text a deleted category leaves,
    // the forms' "no category") is one row, where its first line stands.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].name, unclassified);
    EXPECT_DOUBLE_EQ(rows[0].totalcost, 4);
    EXPECT_DOUBLE_EQ(rows[0].total, 12);
    EXPECT_DOUBLE_EQ(rows[0].qunt, 4);
    // The milk under its category now; the 5th at 2.0, the 12th at 4.0.
    EXPECT_EQ(rows[1].name, QStringLiteral("Drinks"));
    EXPECT_DOUBLE_EQ(rows[1].totalcost, 6.0);
    EXPECT_DOUBLE_EQ(rows[1].total, 16);
    EXPECT_DOUBLE_EQ(rows[1].arbah, 10);
    EXPECT_DOUBLE_EQ(rows[1].qunt, 2);
}

// More lines than the costing keeps in hand, one of them dated with its
// time (a longer text than a day): every line counted once, each at its
// own date, whatever its place in the read.
TEST_F(ProfitTest, ByCategoryCountsEveryLineOfALongReadAtItsOwnDate)
{
    const qint64 milk = product(QStringLiteral("حليب"), 10, QStringLiteral("Dairy"));
    buy(milk, "2024-03-01", 2.0, 1000);
    buy(milk, "2024-03-10", 4.0, 1000);
    for (int day = 1; day <= 20; ++day) {
        // As text, "2024-03-09 23:59:59" sorts after the 9th and before the 10th, so this line is
        // inside the period yet ahead of the second purchase. The bytes are held in a local
        // variable because sale() receives only a pointer to them.
        const QByteArray date = day == 12 ? QByteArray("2024-03-09 23:59:59") : QStringLiteral("2024-03-%1").arg(day, 2, 10, QLatin1Char('0')).toLatin1();
        sale(date.constData(), {{milk, 1, 8}});
    }
    auto got = profitByCategory(m_db, march);
    ASSERT_TRUE(got.ok()) << got.failure().detail.toStdString();
    ASSERT_EQ(got.value().size(), 1);
    // Days 1-9 and the 12th's line of the 9th at 2.0, days 10-20 but the
    // 12th at 4.0.
    EXPECT_DOUBLE_EQ(got.value()[0].totalcost, 10 * 2.0 + 10 * 4.0);
    EXPECT_DOUBLE_EQ(got.value()[0].total, 20 * 8);
    EXPECT_DOUBLE_EQ(got.value()[0].qunt, 20);
}

// Rice sells 2.5 + 5 = 7.5 for 30 and is costed in one go at the date of its first invoice: 7.5 x
// 2.0 = 15. The lines of the deleted product count in neither sales nor cost, but the discounts of
// all three invoices do: 1 + 2 + 4 = 7.
TEST_F(ProfitTest, SalesAndProfitCostsAtTheFirstInvoicesDateAndTakesExpensesDiscountsAndReturns)
{
    const qint64 rice = product(QStringLiteral("رز"), 5);
    const qint64 gonep = product(QStringLiteral("y"), 1);
    buy(rice, "2024-03-01", 2.0, 100);
    buy(rice, "2024-03-10", 6.0, 100); // after its first sale: never
    sale("2024-03-05", {{rice, 2.5, 10}}, 1);
    sale("2024-03-20", {{rice, 5, 20}, {gonep, 1, 100}}, 2);
    sale("2024-03-21", {{gonep, 1, 100}}, 4); // all its lines gone, its discount counts
    // A basket return of rice at 12 (its cost now 5) takes back 7; a
    // cancelled one and the return of a whole invoice take nothing.
    returned("2024-03-22", 0, 12, rice, 12);
    returned("2024-03-23", 0, 30, rice, 30);
    // The highest fr_id is the return just written, so each of these updates has to come before
    // the next call of returned().
    support::query(QStringLiteral("UPDATE freturn SET state = 1 WHERE fr_id = (SELECT max(fr_id) FROM freturn)"));
    returned("2024-03-23", 0, 20, rice, 20);
    support::query(QStringLiteral("UPDATE freturn SET f_id = 1 WHERE fr_id = (SELECT max(fr_id) FROM freturn)"));
    gone(gonep);
    // The 3 and the 4 have different values of mas_type and both count; the 50 falls after the
    // period.
    support::query(QStringLiteral("INSERT INTO Masrofat (foracc, byn, date, time, mas_type, amount) VALUES "
                                  "('a', 'b', '2024-03-03', '10:00', 1, 3), ('a', 'b', '2024-03-04', '10:00', 2, 4), "
                                  "('a', 'b', '2024-04-01', '10:00', 3, 50)"));
    auto got = salesAndProfit(m_db, march);
    ASSERT_TRUE(got.ok()) << got.failure().detail.toStdString();
    const SalesAndProfit& s = got.value();
    EXPECT_DOUBLE_EQ(s.quantity, 7.5);
    EXPECT_DOUBLE_EQ(s.cost, 15.0);
    EXPECT_DOUBLE_EQ(s.sales, 30);
    EXPECT_DOUBLE_EQ(s.profit, 15);
    EXPECT_DOUBLE_EQ(s.expenses, 7) << "card and cheque expenses too";
    EXPECT_DOUBLE_EQ(s.discount, 7);
    EXPECT_DOUBLE_EQ(s.returns, 7);
    // Comes to -6: discounts, expenses and returns are each taken off, and the result may drop
    // below zero.
    EXPECT_DOUBLE_EQ(s.net(), 15 - 7 - 7 - 7);

    // A period without any sale must still answer with its expenses: 0 - 12 = -12.
    const Period empty{QStringLiteral("2024-05-01"), QStringLiteral("2024-05-31")};
    support::query(QStringLiteral("INSERT INTO Masrofat (foracc, byn, date, time, mas_type, amount) VALUES "
                                  "('a', 'b', '2024-05-03', '10:00', 1, 12)"));
    EXPECT_DOUBLE_EQ(salesAndProfit(m_db, empty).value().net(), -12);
}

// The same pen costs 3 at base and 1.0 from the 10th on. The invoice of the 1st takes 2 x 3 = 6 of
// its 10; that of the 31st takes 2 x 1 = 2. Rows come in order of invoice number.
TEST_F(ProfitTest, ByInvoiceListsEveryLiveInvoiceAndCostsItsLinesAtItsDate)
{
    const qint64 pen = product(QStringLiteral("قلم"), 3);
    buy(pen, "2024-03-10", 1.0, 100);
    const qint64 ali = client(QStringLiteral("علي"), QStringLiteral("0550"));
    const qint64 first = sale("2024-03-01", {{pen, 2, 10}}, 1, 0, ali);  // before the purchase: base cost
    // An invoice without lines keeps its row with zero figures, so the lines must be joined to the
    // invoices in a way that does not drop it.
    const qint64 empty = sale("2024-03-02", {});
    sale("2024-03-03", {{pen, 1, 5}}, 0, 1, ali);
    // ali is the one client this test writes, so ali + 50 belongs to nobody. The second line has
    // an amount of 4 and no quantity, which puts all 4 into the profit.
    const qint64 last = sale("2024-03-31", {{pen, 2, 10}, {pen, 0, 4}}, 0, 0, ali + 50);
    auto got = profitByInvoice(m_db, march);
    ASSERT_TRUE(got.ok()) << got.failure().detail.toStdString();
    const QList<InvoiceProfit>& rows = got.value();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].id, first);
    EXPECT_EQ(rows[0].name, QStringLiteral("علي"));
    EXPECT_EQ(rows[0].amil_number, QStringLiteral("0550"));
    EXPECT_DOUBLE_EQ(rows[0].cost, 6);
    EXPECT_DOUBLE_EQ(rows[0].arbah, 4) << "before the discount";
    EXPECT_EQ(rows[1].id, empty);
    EXPECT_DOUBLE_EQ(rows[1].arbah, 0);
    EXPECT_EQ(rows[1].name, QString());
    EXPECT_EQ(rows[2].id, last);
    EXPECT_EQ(rows[2].name, QString()) << "a client who is gone";
    EXPECT_DOUBLE_EQ(rows[2].cost, 2);
    EXPECT_DOUBLE_EQ(rows[2].arbah, 8 + 4) << "a line of quantity 0 costs nothing";
    EXPECT_DOUBLE_EQ(rows[2].qunt, 2);
}

// Two clients share a name, so grouping by name would merge them. Rows follow the first live
// invoice of each client number: b on the 1st, the walk-in on the 2nd, a on the 3rd, and the
// unknown client on the 5th.
TEST_F(ProfitTest, ByCustomerGathersByClientNumberWithTheirReturns)
{
    const qint64 pen = product(QStringLiteral("قلم"), 3);
    const qint64 a = client(QStringLiteral("سعيد"), QStringLiteral("1"));
    const qint64 b = client(QStringLiteral("سعيد"), QStringLiteral("2"));
    sale("2024-03-01", {{pen, 1, 5}}, 0, 0, b);
    sale("2024-03-02", {{pen, 1, 4}});
    sale("2024-03-03", {{pen, 2, 10}}, 0, 0, a);
    sale("2024-03-04", {{pen, 1, 5}}, 0, 0, b);
    // The sum is above both client numbers, so it matches neither. The invoice has no lines, yet
    // its client still gets a row of zeros.
    sale("2024-03-05", {}, 0, 0, a + b + 7);
    sale("2024-03-06", {{pen, 1, 5}}, 0, 2, a);
    returned("2024-03-07", b, 5, pen, 5);
    returned("2024-03-08", b, 2.5, pen, 2.5);
    returned("2024-03-09", 0, 1, pen, 1);
    auto got = profitByCustomer(m_db, march);
    ASSERT_TRUE(got.ok()) << got.failure().detail.toStdString();
    const QList<CustomerProfit>& rows = got.value();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].amil_id, b);
    EXPECT_EQ(rows[0].amil_number, QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(rows[0].sum_total, 10);
    EXPECT_DOUBLE_EQ(rows[0].sum_cost, 6);
    EXPECT_DOUBLE_EQ(rows[0].sum_arbah, 4);
    // Returns are whole amounts here, 5 + 2.5, without the cost taken off. Less the pen's base
    // cost of 3 each, they would come to 1.5.
    EXPECT_DOUBLE_EQ(rows[0].returns, 7.5);
    EXPECT_EQ(rows[1].amil_id, 0);
    EXPECT_DOUBLE_EQ(rows[1].returns, 1);
    EXPECT_EQ(rows[2].amil_id, a) << "the same name, another client";
    EXPECT_DOUBLE_EQ(rows[2].sum_total, 10) << "the cancelled sale left out";
    EXPECT_DOUBLE_EQ(rows[2].returns, 0);
    EXPECT_EQ(rows[3].amil_name, QString()) << "a client who is gone";
    EXPECT_DOUBLE_EQ(rows[3].sum_arbah, 0);
}

// The toy sells 2 + 1 = 3 for 45 and is costed once, at the 1.0 known on the 5th: 3, leaving 42.
// The ball sells for 5 at a base cost of 1, leaving 4.
TEST_F(ProfitTest, OneCategoryTakesItsProductsItsShareOfTheDiscountsAndItsReturns)
{
    // An apostrophe ends a text literal in SQL, so this name works only if the report binds or
    // escapes it.
    const QString quoted = QStringLiteral("Kid's");
    const qint64 toy = product(QStringLiteral("لعبة"), 2, quoted, QStringLiteral("Box"));
    const qint64 ball = product(QStringLiteral("كرة"), 1, quoted);
    const qint64 other = product(QStringLiteral("other"), 1, QStringLiteral("Food"));
    buy(toy, "2024-03-01", 1.0, 100);
    buy(toy, "2024-03-09", 5.0, 100); // after the toy's first sale: never
    // Invoice 1: whole discount 10, of which its lines' 2 x 1 + 0; the
    // header's 8 shared 30 : 10 by line amounts.
    sale("2024-03-05", {{toy, 2, 30, 1.0}, {other, 1, 10}}, 10);
    // The ball's line stands before the toy's here, but the toy was already sold in the earlier
    // invoice and so keeps the first row.
    sale("2024-03-10", {{ball, 1, 5}, {toy, 1, 15}}, 0);
    sale("2024-03-11", {{other, 1, 10}}, 3);        // none of the category: its discount not shared
    sale("2024-03-12", {{toy, 5, 75}}, 9, 1);       // returned
    returned("2024-03-13", 0, 15, toy, 15);
    returned("2024-03-14", 0, 10, other, 10);

    auto got = profitOfCategory(m_db, march, quoted);
    ASSERT_TRUE(got.ok()) << got.failure().detail.toStdString();
    const ProductProfits& p = got.value();
    ASSERT_EQ(p.rows.size(), 2);
    EXPECT_EQ(p.rows[0].id, toy);
    EXPECT_EQ(p.rows[0].name, QStringLiteral("لعبة[Box]"));
    EXPECT_EQ(p.rows[0].calss, quoted);
    EXPECT_DOUBLE_EQ(p.rows[0].qunt, 3);
    EXPECT_DOUBLE_EQ(p.rows[0].total, 45);
    EXPECT_DOUBLE_EQ(p.rows[0].totalcost, 3) << "at the 5th, its first sale";
    EXPECT_EQ(p.rows[1].id, ball);
    EXPECT_DOUBLE_EQ(p.rows[1].totalcost, 1);
    EXPECT_DOUBLE_EQ(p.profit, 42 + 4);
    // The toy's lines give 2 directly and 30 / 40 of the header's remaining 8, which is 6: 8 in
    // all. The discount of 3 on the invoice holding only the other product, and the 9 of the
    // returned one, stay out.
    EXPECT_DOUBLE_EQ(p.discount, 2 + 8 * 30.0 / 40.0);
    // As in the report by product, the base cost is what is taken off, here 2, and not the
    // purchase price of 1.0.
    EXPECT_DOUBLE_EQ(p.returns, 15 - 2) << "the toy's; the other product is of another category";
    EXPECT_DOUBLE_EQ(p.net(), 46 - 8 - 13);

    // A category that no product has is an ordinary empty answer and no failure.
    auto none = profitOfCategory(m_db, march, QStringLiteral("Nothing"));
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none.value().rows.isEmpty());
    EXPECT_DOUBLE_EQ(none.value().net(), 0);
}

// With base costs of 0 the profit equals the sales: 1 + 2 + 3 = 6. If the text "0" were taken for
// an absent category, as a loose test for emptiness might do, it would be 10.
TEST_F(ProfitTest, TheProductsWithoutCategoryAreOneChoiceInEachOfItsForms)
{
    const qint64 a = product(QStringLiteral("a"), 0, QVariant());
    const qint64 b = product(QStringLiteral("b"), 0, QString());
    const qint64 c = product(QStringLiteral("c"), 0, catalogue::noCategory);
    const qint64 zero = product(QStringLiteral("zero"), 0, QStringLiteral("0"));
    product(QStringLiteral("d"), 0, QStringLiteral("Food"));
    sale("2024-03-05", {{a, 1, 1}, {b, 1, 2}, {c, 1, 3}, {zero, 1, 4}});

    auto got = profitOfCategory(m_db, march, std::nullopt);
    ASSERT_TRUE(got.ok()) << got.failure().detail.toStdString();
    ASSERT_EQ(got.value().rows.size(), 3);
    EXPECT_DOUBLE_EQ(got.value().profit, 6) << "not the category \"0\"";

    auto categories = productCategories(m_db);
    ASSERT_TRUE(categories.ok());
    // The three forms of no category fold into one entry, which comes first. Food is listed
    // although its only product was never sold, so the choices come from the products and not from
    // the sales.
    const QList<std::optional<QString>> expected{std::nullopt, QStringLiteral("0"), QStringLiteral("Food")};
    EXPECT_EQ(categories.value(), expected);
}

// One unit was bought each time, so a cost shows which purchases it drew on. Two units costed
// together use the latest purchase and then the one before it; a single unit uses the latest one
// up to its date.
TEST_F(ProfitTest, TheThreeGrainsOfTheCostDifferOnOneFile)
{
    // Sold on the 5th and the 20th; bought at 1.0 on the 1st, at 3.0 on
    // the 15th and at 9.0 on the 31st.
    const qint64 p = product(QStringLiteral("p"), 0);
    buy(p, "2024-03-01", 1.0, 1);
    buy(p, "2024-03-15", 3.0, 1);
    buy(p, "2024-03-31", 9.0, 1);
    sale("2024-03-05", {{p, 1, 10}});
    sale("2024-03-20", {{p, 1, 10}});
    // At the period's end: 9 + 3.
    EXPECT_DOUBLE_EQ(profitByProduct(m_db, march).value().rows[0].totalcost, 12);
    // Each line at its date: 1 + 3.
    EXPECT_DOUBLE_EQ(profitByCategory(m_db, march).value()[0].totalcost, 4);
    // Index 1 is the sale of the 20th, for which the purchase of the 15th is the latest; that of
    // the 31st lies after it.
    EXPECT_DOUBLE_EQ(profitByInvoice(m_db, march).value()[1].cost, 3);
    // Once at the first sale's date: 1, the other unit at the base 0.
    EXPECT_DOUBLE_EQ(salesAndProfit(m_db, march).value().cost, 1);
    // The first sale, on the 5th, comes before the second purchase. Only one unit is covered, and
    // the other falls to the base cost of 0.
    EXPECT_DOUBLE_EQ(profitOfCategory(m_db, march, QStringLiteral("Food")).value().rows[0].totalcost, 1);
}

// A shop's month at random: invoices numbered out of date order, several
// of one moment, of every state, with and without client, discounts on
// the header and on lines; products of several categories and of none in
// each form, some gone after their sales, some lines naming no product.
// Each report equals the figures read by one statement that sorts and
// groups the lines in SQL, each costing done alone by the per-call model.
TEST_F(ProfitTest, EachReportEqualsItsSortedStatementOnRandomData)
{
    // The fixed seed keeps the generator's sequence the same from run to run. The expected figures
    // are worked out from the stored data, so they are not tied to particular draws.
    QRandomGenerator random(20240315);
    // The last three are the forms of having no category: NULL, an empty text and the forms' own
    // word.
    const QVariantList categories{QStringLiteral("A"), QStringLiteral("B"), QVariant(), QString(), catalogue::noCategory};
    std::vector<qint64> products;
    for (int i = 0; i < 24; ++i)
        products.push_back(product(QStringLiteral("p%1").arg(i), random.bounded(40) / 4.0, categories[i % 5],
                                   i % 3 == 0 ? QStringLiteral("box") : QStringLiteral(" ")));
    const qint64 ali = client(QStringLiteral("Ali"), QStringLiteral("1"));
    const qint64 sara = client(QStringLiteral("Sara"), QStringLiteral("2"));
    // Counts from 0, so 0 is the 1st. The sales below draw from -1 to 31, and the ends give
    // "2024-03-00" and "2024-03-32": not real days, but texts that sort just outside March and so
    // try both limits of the period.
    const auto day = [&](int d) { return QStringLiteral("2024-03-%1").arg(1 + d, 2, 10, QLatin1Char('0')).toLatin1(); };
    ASSERT_TRUE(m_db.transaction([&](Tx&) {
                        for (int i = 0; i < 60; ++i)
                            buy(products[size_t(random.bounded(int(products.size())))], day(random.bounded(31)).constData(),
                                random.bounded(60) / 4.0, 1 + random.bounded(6));
                        for (int i = 0; i < 150; ++i) {
                            std::vector<Line> lines;
                            // Draws 0 to 4 lines, so some invoices have none and reach only the
                            // reports that keep such invoices.
                            for (int n = random.bounded(5); n > 0; --n)
                                lines.push_back({products[size_t(random.bounded(int(products.size())))], 1.0 + random.bounded(8) / 2.0,
                                                 double(random.bounded(100)), random.bounded(3) == 0 ? 0.5 : 0.0,
                                                 double(random.bounded(20))});
                            const qint64 who = random.bounded(3) == 0 ? 0 : (random.bounded(2) ? ali : sara);
                            // Three possible hours for 150 invoices on some thirty days make
                            // invoices of the same moment likely.
                            const QByteArray time = QStringLiteral("%1:00:00").arg(8 + random.bounded(3), 2, 10, QLatin1Char('0')).toLatin1();
                            // About one invoice in ten is returned or cancelled, with state 1 or
                            // 2, and must stay out of the figures.
                            const int state = random.bounded(10) == 0 ? 1 + random.bounded(2) : 0;
                            sale(day(random.bounded(33) - 1).constData(), lines, random.bounded(4), state, who, time.constData());
                        }
                    })
                    .ok());
    // Takes the product from every line whose rowid divides by 41. The reports that join existing
    // products skip these lines; two others have to fail on them further down.
    support::query(QStringLiteral("UPDATE saledprod SET product_id = NULL WHERE rowid % 41 = 0"));
    // Products 0, 7, 14 and 21 of the list are deleted only now, after their sales, so their lines
    // keep numbers that no longer join.
    for (size_t i = 0; i < products.size(); i += 7)
        gone(products[i]);

    const QVariantList args{march.from, march.to};
    const QString live = QStringLiteral("f.date BETWEEN ?1 AND ?2 AND f.state = 0");
    // Sums of doubles added in another order can differ in their last digits, so figures are
    // compared with a relative tolerance: 1e-6 at 1000. Below 1 the tolerance stays at 1e-9, since
    // one relative to an expected 0 would be 0.
    const auto near = [](double a, double b) { return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(b)); };

    // By category: every line of a product that exists at its invoice's
    // date, in invoice and line order.
    {
        QList<CategoryProfit> expected;
        // Maps a category's name to its place in the expected list. The list itself keeps the
        // order of first appearance, which the report must match and which a QHash would not keep.
        QHash<QString, int> at;
        ASSERT_TRUE(m_db.streamData(QStringLiteral("SELECT CASE WHEN %2 THEN ?3 ELSE CAST(p.classname AS TEXT) END, "
                                                   "l.product_id, f.date, "
                                                   "l.product_quantity, l.price_total FROM fact f JOIN saledprod l ON "
                                                   "l.fact_id = f.fact_id JOIN products2 p ON p.product_id = l.product_id "
                                                   "WHERE %1 ORDER BY f.fact_id, l.rowid")
                                        .arg(live, catalogue::noCategorySql(QStringLiteral("p.classname"))),
                                    {march.from, march.to, unclassified},
                                    [&](const sqliteraw::Cells& c) {
                                        const QString name = c.text(0);
                                        if (!at.contains(name)) {
                                            at.insert(name, int(expected.size()));
                                            expected.append(CategoryProfit{name});
                                        }
                                        CategoryProfit& g = expected[at.value(name)];
                                        // Costs a single line by a call of its own, at its
                                        // invoice's date. It is slow but simple, which makes it
                                        // the measure for a report that costs many lines in one
                                        // read.
                                        const double cost = costOfGoodsSold(m_db, c.integer(1), c.text(2), c.real(3)).value();
                                        g.totalcost += cost;
                                        g.total += c.real(4);
                                        g.arbah += c.real(4) - cost;
                                        g.qunt += c.real(3);
                                        return true;
                                    })
                        .ok());
        auto got = profitByCategory(m_db, march);
        ASSERT_TRUE(got.ok()) << got.failure().detail.toStdString();
        ASSERT_EQ(got.value().size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const CategoryProfit& g = got.value()[i];
            const CategoryProfit& e = expected[i];
            EXPECT_EQ(g.name, e.name);
            EXPECT_TRUE(near(g.totalcost, e.totalcost) && near(g.total, e.total) && near(g.arbah, e.arbah) && near(g.qunt, e.qunt))
                << e.name.toStdString() << ": " << g.totalcost << " " << e.totalcost;
        }
    }

    // Sales and profit: each product that exists summed, costed once at
    // the date of its first invoice by number.
    {
        double cost = 0, sales = 0, quantity = 0;
        // The inner SELECT takes the date of the product's live invoice with the lowest number,
        // not its earliest date. Invoice numbers are out of date order here, so the two can differ
        // and lead to different purchases.
        ASSERT_TRUE(m_db.streamData(QStringLiteral("SELECT l.product_id, (SELECT f2.date FROM fact f2 JOIN saledprod l2 ON "
                                                   "l2.fact_id = f2.fact_id WHERE l2.product_id = l.product_id AND "
                                                   "f2.date BETWEEN ?1 AND ?2 AND f2.state = 0 ORDER BY f2.fact_id LIMIT 1), "
                                                   "TOTAL(l.product_quantity), TOTAL(l.price_total) FROM fact f JOIN saledprod l "
                                                   "ON l.fact_id = f.fact_id JOIN products2 p ON p.product_id = l.product_id "
                                                   "WHERE %1 GROUP BY l.product_id")
                                        .arg(live),
                                    args,
                                    [&](const sqliteraw::Cells& c) {
                                        // The whole quantity of the product goes into one call, so
                                        // its units draw on the purchases together. Costing line
                                        // by line could use the same latest purchase more than
                                        // once.
                                        cost += costOfGoodsSold(m_db, c.integer(0), c.text(1), c.real(2)).value();
                                        quantity += c.real(2);
                                        sales += c.real(3);
                                        return true;
                                    })
                        .ok());
        auto got = salesAndProfit(m_db, march);
        ASSERT_TRUE(got.ok()) << got.failure().detail.toStdString();
        EXPECT_TRUE(near(got.value().cost, cost)) << got.value().cost << " " << cost;
        EXPECT_TRUE(near(got.value().sales, sales) && near(got.value().quantity, quantity));
        EXPECT_TRUE(near(got.value().profit, sales - cost));
    }

    // One category: its share of the discounts by one statement grouping
    // the period's lines by invoice, its products costed at their first
    // invoice's date.
    const QString lineDiscount = QStringLiteral("COALESCE(l.rimis, 0) * COALESCE(l.product_quantity, 0)");
    for (const std::optional<QString>& category : {std::optional<QString>(QStringLiteral("A")), std::optional<QString>()}) {
        SCOPED_TRACE(category.value_or(QStringLiteral("(none)")).toStdString());
        // The test for an existing product makes the condition false for a line whose product is
        // gone. Without it, the NULL classname would count as having no category.
        const QString mine = category ? QStringLiteral("(p.product_id IS NOT NULL AND p.classname = ?3)")
                                      : QStringLiteral("(p.product_id IS NOT NULL AND %1)")
                                            .arg(catalogue::noCategorySql(QStringLiteral("p.classname")));
        QVariantList categoryArgs = args;
        if (category)
            categoryArgs << *category;
        // The LEFT JOIN keeps the lines of deleted products, as they still belong to the invoice's
        // amount and to its line discounts. `has` then keeps the invoices with at least one line
        // of the category. The CASE covers lines that sum to 0: dividing by zero gives NULL in
        // SQLite, which would also wipe out `mine` in the sum.
        const double discount = support::scalarReal(
            QStringLiteral("SELECT TOTAL(mine + CASE WHEN amounts <> 0 THEN (header - lines) * myAmounts / amounts ELSE 0 END) "
                           "FROM (SELECT COALESCE(f.rimis, 0) AS header, TOTAL(%1) AS lines, TOTAL(l.price_total) AS amounts, "
                           "TOTAL(CASE WHEN %2 THEN %1 END) AS mine, TOTAL(CASE WHEN %2 THEN l.price_total END) AS myAmounts, "
                           "MAX(%2) AS has FROM fact f JOIN saledprod l ON l.fact_id = f.fact_id LEFT JOIN products2 p ON "
                           "p.product_id = l.product_id WHERE %3 GROUP BY f.fact_id) WHERE has")
                .arg(lineDiscount, mine, live),
            categoryArgs);
        auto got = profitOfCategory(m_db, march, category);
        ASSERT_TRUE(got.ok()) << got.failure().detail.toStdString();
        // Makes sure that the comparison below is not merely 0 against 0.
        EXPECT_GT(discount, 0);
        EXPECT_TRUE(near(got.value().discount, discount)) << got.value().discount << " " << discount;
        ASSERT_FALSE(got.value().rows.isEmpty());
        // A row's date is that of its first sale by invoice number, so it also serves as the
        // cut-off for costing the summed quantity.
        for (const ProductProfit& r : got.value().rows)
            EXPECT_TRUE(near(r.totalcost, costOfGoodsSold(m_db, r.id, r.date, r.qunt).value())) << r.id;
    }

    // The lines naming no product fail the reports that list every line;
    // under the number of a product that never was, they count as one.
    EXPECT_FALSE(profitByInvoice(m_db, march).ok());
    EXPECT_FALSE(profitByProduct(m_db, march).ok());
    // Has to come after the two expected failures and before the reads below, which could not
    // succeed while lines without a product remain.
    support::query(QStringLiteral("UPDATE saledprod SET product_id = 9999 WHERE product_id IS NULL"));

    // By product: costed at the period's end.
    {
        auto got = profitByProduct(m_db, march);
        ASSERT_TRUE(got.ok()) << got.failure().detail.toStdString();
        ASSERT_FALSE(got.value().rows.isEmpty());
        // The cut-off is march.to for each row, whatever date the row itself shows. Only the costs
        // are compared here; the other columns are checked by the test that compares the rows as
        // text.
        for (const ProductProfit& r : got.value().rows)
            EXPECT_TRUE(near(r.totalcost, costOfGoodsSold(m_db, r.id, march.to, r.qunt).value())) << r.id;
    }

    // By invoice: every live invoice by number, its lines at its date.
    {
        QList<InvoiceProfit> expected;
        // Both joins are LEFT, so an invoice without lines or without a known client still gives a
        // row. The third column tells a real line from the empty one that the join supplies.
        ASSERT_TRUE(m_db.streamData(QStringLiteral("SELECT f.fact_id, f.date, l.rowid IS NOT NULL, l.product_id, "
                                                   "l.product_quantity, l.price_total, COALESCE(a.amil_name, '') FROM fact f "
                                                   "LEFT JOIN saledprod l ON l.fact_id = f.fact_id LEFT JOIN amil a ON "
                                                   "a.amil_num = f.amil_id WHERE %1 ORDER BY f.fact_id, l.rowid")
                                        .arg(live),
                                    args,
                                    [&](const sqliteraw::Cells& c) {
                                        // The rows arrive sorted by invoice number, so a new
                                        // number always starts a new invoice and comparing with
                                        // the last one is enough.
                                        if (expected.isEmpty() || expected.last().id != c.integer(0)) {
                                            InvoiceProfit r;
                                            r.id = c.integer(0);
                                            r.name = c.text(6);
                                            expected.append(r);
                                        }
                                        // An invoice without lines has been entered with zeros
                                        // above; there is nothing to cost or to add.
                                        if (c.integer(2) == 0)
                                            return true;
                                        InvoiceProfit& r = expected.last();
                                        const double cost = costOfGoodsSold(m_db, c.integer(3), c.text(1), c.real(4)).value();
                                        r.cost += cost;
                                        r.total += c.real(5);
                                        r.arbah += c.real(5) - cost;
                                        r.qunt += c.real(4);
                                        return true;
                                    })
                        .ok());
        // Also shows that profitByInvoice succeeds once no line lacks a product, although the
        // number 9999 still joins to none.
        auto got = profitByInvoice(m_db, march);
        ASSERT_TRUE(got.ok()) << got.failure().detail.toStdString();
        ASSERT_EQ(got.value().size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const InvoiceProfit& g = got.value()[i];
            const InvoiceProfit& e = expected[i];
            EXPECT_EQ(g.id, e.id);
            EXPECT_EQ(g.name, e.name);
            EXPECT_TRUE(near(g.cost, e.cost) && near(g.total, e.total) && near(g.arbah, e.arbah) && near(g.qunt, e.qunt))
                << "invoice " << e.id << ": " << g.cost << " " << e.cost;
        }
    }
}

// An empty or partly filled result would look like a period without profit, so each report must
// pass the failure on to its caller.
TEST_F(ProfitTest, AFailedReadGivesNoFigures)
{
    // Renaming the table makes any statement that names saledprod fail. The other tables stay
    // readable, so salesAndProfit could still find its expenses and must nevertheless report
    // failure.
    support::query(QStringLiteral("ALTER TABLE saledprod RENAME TO saledprod_gone"));
    EXPECT_FALSE(profitByProduct(m_db, march).ok());
    EXPECT_FALSE(profitByCategory(m_db, march).ok());
    EXPECT_FALSE(salesAndProfit(m_db, march).ok());
    EXPECT_FALSE(profitByInvoice(m_db, march).ok());
    EXPECT_FALSE(profitByCustomer(m_db, march).ok());
    EXPECT_FALSE(profitOfCategory(m_db, march, QStringLiteral("Food")).ok());
}

} // namespace
