// The stock figures the report centre computes, on a real data file: the
// inventory by category over sales of each state and returns of the
// period, the expiry dates as products hold them, the write-offs of
// products that are gone; and the period queries found on their indexes.
#include "data/sqldb.h"
#include "data/startup/startsequence.h"
#include "domain/catalogue/namelists.h"
#include "domain/reports/reportsql.h"
#include "domain/reports/stockreports.h"
#include "support/builders.h"
#include "support/datafile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Both ends belong to the period: the tests expect rows dated 2024-03-01 and 2024-03-31 to be
// counted and rows of 2024-04-01 to be left out. The bounds are ISO text, which sorts in date
// order only while month and day have two digits.
const reportdata::Period march{QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31")};

// The helpers write rows through support::query, and the reports then read them back through m_db.
// gtest builds a new fixture object for each test, so no rows carry over from one test to the
// next.
class StockReportsTest : public ::testing::Test {
protected:
    // Starting from a fresh file is also what makes the barcodes predictable: the write-off test
    // expects its first two products to carry 1000 and 1001.
    void SetUp() override { support::freshDataFile(m_dir); }

    // The category is a QVariant so that a test can store none at all as well as a text. A single
    // space as unit prints no brackets after the name, and the text "null" as expiry means the
    // product has no expiry date.
    static qint64 product(const QVariant& category, double quantity, double cost, const QString& unit = QStringLiteral(" "),
                          const QString& expiry = QStringLiteral("null"), const QString& name = QStringLiteral("p"))
    {
        // The barcode is worked out before the row is inserted, so the first product of a fresh
        // file gets 1000 + 0 and the second 1000 + 1. The barcodes stay distinct as long as a test
        // deletes no product row between two calls.
        return support::newProduct({.name = name,
                                    .barcode = 1000 + support::scalarInt(QStringLiteral("SELECT count(*) FROM products2")),
                                    .price = 1,
                                    .cost = cost,
                                    .stock = quantity,
                                    .unit = unit,
                                    .classname = category,
                                    .expiry = expiry});
    }

    // Adds one invoice with a single line. The invoice total is a fixed 1 and unrelated to the
    // line, so a figure expected by the tests has to come from the line quantities.
    static void sold(qint64 productId, double quantity, const char* date, int state)
    {
        // The invoice must go in first: the line below finds it as the highest fact_id, so another
        // invoice inserted between the two statements would take the line instead.
        support::query(QStringLiteral("INSERT INTO fact (fact_type, total, state, date, time) VALUES (5, 1, ?, ?, '10:00')"),
                       {state, QString::fromLatin1(date)});
        support::query(QStringLiteral("INSERT INTO saledprod (tab_id, fact_id, product_id, product_quantity) "
                                      "VALUES (1, (SELECT max(fact_id) FROM fact), ?, ?)"),
                       {productId, quantity});
    }

    // Works like sold(), with the return's head first and its line attached through the highest
    // fr_id. Neither helper changes the product's stock, so the quantities given to product() are
    // what the inventory should read.
    static void returned(qint64 productId, double quantity, const char* date)
    {
        support::query(QStringLiteral("INSERT INTO freturn (f_id, fact_type, state, date, time) VALUES (0, 5, 0, ?, '10:00')"),
                       {QString::fromLatin1(date)});
        support::query(QStringLiteral("INSERT INTO retprod2 (fr_id, product_id, product_quantity) "
                                      "VALUES ((SELECT max(fr_id) FROM freturn), ?, ?)"),
                       {productId, quantity});
    }

    SqlDb m_db;
    // Removes the directory with the data file when the fixture object is destroyed.
    QTemporaryDir m_dir;
};

TEST_F(StockReportsTest, CategoriesSumStockSalesNotCancelledAndReturnsOfThePeriod)
{
    const qint64 milk = product(QStringLiteral("Dairy"), 10, 2);
    const qint64 soap = product(QStringLiteral("Home"), 4, 5);
    const qint64 cheese = product(QStringLiteral("Dairy"), 3, 10);
    // None, the empty text and the catalogue's "no category" are one group.
    product(QVariant(), 1, 1);
    product(QString(), 2, 1);
    product(QStringLiteral("لا يوجد"), 3, 1);
    // SQLite's cast to a number would take the leading 7 out of '7kg'. Home would then show 11 in
    // store and a cost of 4*5 + 7*7 = 69, instead of the 4 and 20 expected below.
    const qint64 junk = product(QStringLiteral("Home"), 0, 7);
    // A stock that is no number counts 0.
    support::query(QStringLiteral("UPDATE products2 SET product_quantity = '7kg' WHERE product_id = ?"), {junk});
    sold(milk, 2, "2024-03-05", 0);     // live
    sold(milk, 1, "2024-03-06", 1);     // returned as a whole: still sold
    sold(milk, 7, "2024-03-07", 2);     // cancelled: nothing
    sold(cheese, 1.5, "2024-03-31", 0); // the last day
    sold(soap, 9, "2024-04-01", 0);     // after the period
    // The returned half is not taken off the sold figure, which stays 2 + 1 + 1.5 = 4.5 for Dairy.
    // It shows in the return column and lowers the counted quantity.
    returned(milk, 0.5, "2024-03-10");
    returned(soap, 1, "2024-02-29");    // before the period

    const auto inv = reportdata::categoryInventory(m_db, march);
    ASSERT_TRUE(inv.ok()) << inv.failure().detail.toStdString();
    struct Expected {
        const char* calsse;
        double instore, sold, ret, counted, cost;
    };
    // Counted is in store plus sold minus returned: for Dairy 13 + 4.5 - 0.5 = 17. Cost is stock
    // times unit cost, summed per product before grouping: 10*2 + 3*10 = 50. The last group
    // gathers the three products without a category, 1 + 2 + 3 = 6.
    const Expected expected[] = {
        {"Dairy", 13, 4.5, 0.5, 17, 50},
        {"Home", 4, 0, 0, 4, 20},
        {"غير مصنف", 6, 0, 0, 6, 6},
    };
    // This has to stop the test on a mismatch, because the loop below indexes the rows by the
    // expected count.
    ASSERT_EQ(inv.value().rows.size(), int(std::size(expected)));
    // Rows are compared by position, so the order of the categories is checked along with their
    // figures.
    for (int i = 0; i < int(std::size(expected)); ++i) {
        const reportdata::CategoryStock& g = inv.value().rows[i];
        SCOPED_TRACE(expected[i].calsse);
        EXPECT_EQ(g.calsse, QString::fromUtf8(expected[i].calsse));
        EXPECT_DOUBLE_EQ(g.quntinstore, expected[i].instore);
        EXPECT_DOUBLE_EQ(g.quntbuy, expected[i].sold);
        EXPECT_DOUBLE_EQ(g.quntreturn, expected[i].ret);
        EXPECT_DOUBLE_EQ(g.totqunt, expected[i].counted);
        EXPECT_DOUBLE_EQ(g.totalcost, expected[i].cost);
    }
    // The total is the sum over the groups: 50 + 20 + 6.
    EXPECT_DOUBLE_EQ(inv.value().totalCost, 76);
}

TEST_F(StockReportsTest, ExpiryDatesArePaddedAndNoExpiryIsNeverInThePeriod)
{
    // Compared as raw text, "2024-3-5" sorts after "2024-03-31", because '3' is greater than '0'
    // in the sixth character. The product is found only if the month and day are padded for the
    // comparison.
    product(QStringLiteral("a"), 1, 1, QStringLiteral(" "), QStringLiteral("2024-3-5"), QStringLiteral("unpadded"));
    product(QStringLiteral("a"), 1, 1, QStringLiteral(" "), QStringLiteral("2024-03-01"), QStringLiteral("first"));
    product(QStringLiteral("a"), 2.5, 1, QStringLiteral("kg"), QStringLiteral("2024-03-31"), QStringLiteral("last"));
    product(QStringLiteral("a"), 1, 1, QStringLiteral(" "), QStringLiteral("2024-04-01"), QStringLiteral("after"));
    // Padded, this is 2024-02-29, one day before the period starts.
    product(QStringLiteral("a"), 1, 1, QStringLiteral(" "), QStringLiteral("2024-2-29"), QStringLiteral("before"));
    // The expiry here is the word "null" and not an SQL NULL, so a plain null check would not
    // recognise it.
    product(QStringLiteral("a"), 1, 1, QStringLiteral(" "), QStringLiteral("null"), QStringLiteral("none"));
    product(QStringLiteral("a"), 1, 1, QStringLiteral(" "), QStringLiteral("2024-3-31"), QStringLiteral("last unpadded"));

    const auto rows = reportdata::expiryProducts(m_db, march);
    ASSERT_TRUE(rows.ok()) << rows.failure().detail.toStdString();
    QStringList names;
    for (const reportdata::ExpiryProduct& p : rows.value())
        names << p.product_name + QLatin1Char('|') + p.Date_lim + QLatin1Char('|') + QString::number(p.product_quantity);
    // The dates come back as they were stored, unpadded ones included. The rows follow the order
    // of insertion and not of expiry: 5 March stands before 1 March.
    EXPECT_EQ(names, (QStringList{QStringLiteral("unpadded|2024-3-5|1"), QStringLiteral("first|2024-03-01|1"),
                                  QStringLiteral("last|2024-03-31|2.5"), QStringLiteral("last unpadded|2024-3-31|1")}));
}

TEST_F(StockReportsTest, WriteOffsOfGoneProductsStillPrint)
{
    const qint64 kept = product(QStringLiteral("a"), 5, 4, QStringLiteral("box"), QStringLiteral("null"), QStringLiteral("Tea"));
    const qint64 plain = product(QStringLiteral("a"), 5, 3, QStringLiteral(" "), QStringLiteral("null"), QStringLiteral("Rice"));
    // Only the write-off row is inserted, with no check that the product exists. That lets the ids
    // 900 and 901 below stand for products that have no row in products2.
    auto writeOff = [](qint64 id, double quantity, const char* date, const char* why) {
        support::query(QStringLiteral("INSERT INTO expproducts (product_id, product_quantity, date, time, sabab) "
                                      "VALUES (?, ?, ?, '10:00:00', ?)"),
                       {id, quantity, QString::fromLatin1(date), QString::fromUtf8(why)});
    };
    writeOff(kept, 2, "2024-03-02", "broken");
    writeOff(plain, 1, "2024-03-03", "wet");
    writeOff(kept, 1, "2024-03-04", "again");        // two write-offs: two rows
    writeOff(900, 3, "2024-03-05", "in the basket");  // deleted, in the basket
    writeOff(901, 4, "2024-03-06", "gone");           // deleted, basket emptied
    writeOff(kept, 9, "2024-04-01", "later");         // after the period
    // Only 900 gets a row here, which is the whole difference between the two gone products: Salt
    // keeps its name, unit and barcode, while 901 has nothing left to look up.
    support::query(QStringLiteral("INSERT INTO deletedprod (product_id, product_name, product_price, product_brc, "
                                  "price_cost, price_unit) VALUES (900, 'Salt', 1, 777, 6, 'bag')"));

    const auto d = reportdata::damagedProducts(m_db, march);
    ASSERT_TRUE(d.ok()) << d.failure().detail.toStdString();
    QStringList rows;
    for (const reportdata::DamagedProduct& r : d.value().rows)
        rows << QStringLiteral("%1|%2|%3|%4|%5").arg(r.brc.toString(), r.name).arg(r.costotal).arg(r.qunt).arg(r.byn);
    // Cost is quantity times the product's current cost, so Tea gives 2*4 = 8 and later 1*4 = 4.
    // Salt costs 0 although its deletedprod row holds a cost of 6. The product found nowhere
    // prints an empty barcode and a placeholder name.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("1000|Tea[box]|8|2|broken"), QStringLiteral("1001|Rice|3|1|wet"),
                                 QStringLiteral("1000|Tea[box]|4|1|again"), QStringLiteral("777|Salt[bag]|0|3|in the basket"),
                                 QStringLiteral("|غير معروف|0|4|gone")}));
    // Gone products count in the quantity, 2 + 1 + 1 + 3 + 4 = 11, but add nothing to the cost, 8
    // + 3 + 4 = 15.
    EXPECT_DOUBLE_EQ(d.value().quantity, 11);
    EXPECT_DOUBLE_EQ(d.value().cost, 15);
}

TEST(NoCategory, TheFragmentTakesNoneEmptyAndTheNoCategoryName)
{
    QTemporaryDir dir;
    support::freshDataFile(dir);
    support::query(QStringLiteral("INSERT INTO products2 (product_name, product_brc, product_price, price_cost, classname) "
                                  "VALUES ('a', 1, 1, 1, NULL), ('b', 2, 1, 1, ''), ('c', 3, 1, 1, ?), "
                                  "('d', 4, 1, 1, 'Dairy'), ('e', 5, 1, 1, ' ')"),
                   {catalogue::noCategory});
    // The fragment is handed the column with its alias and placed straight after WHERE. Product
    // 'e' must stay out: a category of one space is a name of its own and is not trimmed to empty.
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT product_name FROM products2 p WHERE ")
                                + catalogue::noCategorySql(QStringLiteral("p.classname")) + QStringLiteral(" ORDER BY 1")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
}

TEST(ReportIndexes, EveryPeriodFilterOfTheReportsSearchesADateIndex)
{
    QTemporaryDir dir;
    support::freshDataFile(dir);
    SqlDb db;
    // The plans depend on the indexes present, so the start sequence has to finish without
    // reporting anything before they are read.
    ASSERT_TRUE(startup::runAll(db, QStringLiteral("null")).isEmpty());
    struct Case {
        const char* sql;
        const char* index;
    };
    const Case cases[] = {
        {"SELECT total FROM fact WHERE fact_type = 3 AND state = 0 AND date BETWEEN ?1 AND ?2", "fact_date_state"},
        {"SELECT l.product_id FROM fact f JOIN saledprod l ON l.fact_id = f.fact_id "
         "WHERE f.date BETWEEN ?1 AND ?2 AND f.state != 2",
         "fact_date_state"},
        {"SELECT f.date FROM fact f LEFT JOIN amil a ON a.amil_num = f.amil_id "
         "WHERE f.rest < 0 AND f.date BETWEEN ?1 AND ?2",
         "fact_date_state"},
        {"SELECT l.product_id FROM freturn f JOIN retprod2 l ON l.fr_id = f.fr_id WHERE f.date BETWEEN ?1 AND ?2",
         "freturn_date"},
        {"SELECT e.sabab FROM expproducts e LEFT JOIN products2 p ON p.product_id = e.product_id "
         "WHERE e.date BETWEEN ?1 AND ?2 ORDER BY e.rowid",
         "expproducts_date"},
        {"SELECT * FROM factb WHERE date BETWEEN ?1 AND ?2", "factb_date"},
        {"SELECT * FROM sandam WHERE sand_type = 1 AND date BETWEEN ?1 AND ?2", "sandam_date"},
        {"SELECT * FROM sandmo WHERE sand_type = 2 AND fid != 0 AND date BETWEEN ?1 AND ?2", "sandmo_date"},
        {"SELECT * FROM editboxmoney WHERE date BETWEEN ?1 AND ?2", "editboxmoney_date"},
        {"SELECT * FROM Masrofat WHERE date BETWEEN ?1 AND ?2", "Masrofat_date"},
        {"SELECT * FROM freturn WHERE date BETWEEN ?1 AND ?2", "freturn_date"},
        {"SELECT * FROM fbreturn WHERE date BETWEEN ?1 AND ?2", "fbreturn_date"},
        {"SELECT * FROM expproducts WHERE date BETWEEN ?1 AND ?2", "expproducts_date"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        QStringList plan;
        // EXPLAIN QUERY PLAN describes the chosen plan without running the query, so the tables
        // may stay empty.
        for (const Row& r : support::query(QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromLatin1(c.sql),
                                           {QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31")}))
            plan << r.text(QStringLiteral("detail"));
        // A search on the index (the covering kind reads no table row).
        const QString text = plan.join(QLatin1Char(';'));
        // The first plan step is the outermost loop, so in the joins the dated table has to drive
        // the query. Later steps may differ, such as the sort for ORDER BY e.rowid. Looking for
        // "INDEX " plus the name matches both "USING INDEX" and "USING COVERING INDEX".
        EXPECT_TRUE(text.startsWith(QStringLiteral("SEARCH")) && text.contains(QStringLiteral("INDEX ") + QString::fromLatin1(c.index)))
            << text.toStdString();
    }
}

TEST(ReportIndexes, EachLineFindsItsProductInTheNarrowIndexOfTheColumnRead)
{
    QTemporaryDir dir;
    support::freshDataFile(dir);
    SqlDb db;
    ASSERT_TRUE(startup::runAll(db, QStringLiteral("null")).isEmpty());
    const QString lines = QStringLiteral("FROM fact f JOIN saledprod l ON l.fact_id = f.fact_id ");
    // The alias pr given here must match the one in the joins below and in the plan text searched
    // for at the end.
    const QString product = reportsql::productOfLine(QStringLiteral("pr"), QStringLiteral("l.product_id"));
    struct Case {
        QString sql;
        const char* index;
    };
    // An index covers a query only if it holds all the columns read from pr. Reading one more
    // product column in a case can therefore lose the covering index and fail the test.
    const Case cases[] = {
        // The invoice-list documents: each line's name with its unit.
        {QStringLiteral("SELECT CASE WHEN pr.product_id IS NULL THEN l.product_name ELSE %1 END ")
                 .arg(reportsql::nameWithUnit(QStringLiteral("l.product_name"), QStringLiteral("pr.price_unit")))
             + lines + QStringLiteral("LEFT JOIN products2 pr ON ") + product
             + QStringLiteral(" WHERE f.date BETWEEN ?1 AND ?2 AND f.state = 0 ORDER BY f.fact_id, l.rowid"),
         "products2_line_unit"},
        // The activity profit: each line at its product's current cost.
        {QStringLiteral("SELECT TOTAL((l.product_price - pr.price_cost) * l.product_quantity) ") + lines
             + QStringLiteral("JOIN products2 pr ON ") + product
             + QStringLiteral(" WHERE f.state != 2 AND f.date BETWEEN ?1 AND ?2"),
         "products2_line_cost"},
        {QStringLiteral("SELECT TOTAL((l.product_cost - pr.price_cost) * l.product_quantity) FROM freturn r "
                        "JOIN retprod2 l ON l.fr_id = r.fr_id JOIN products2 pr ON ")
             + product + QStringLiteral(" WHERE r.state = 0 AND r.f_id = 0 AND r.date BETWEEN ?1 AND ?2"),
         "products2_line_cost"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        QStringList plan;
        for (const Row& r : support::query(QStringLiteral("EXPLAIN QUERY PLAN ") + c.sql,
                                           {QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31")}))
            plan << r.text(QStringLiteral("detail"));
        const QString text = plan.join(QLatin1Char(';'));
        // The lines come first, then each one's product from the index alone.
        EXPECT_TRUE(text.contains(QStringLiteral("SEARCH pr USING COVERING INDEX ") + QString::fromLatin1(c.index)))
            << text.toStdString();
        // A plan that starts by scanning pr would walk the whole catalogue before it looks at the
        // lines of the period.
        EXPECT_FALSE(text.startsWith(QStringLiteral("SCAN pr"))) << text.toStdString();
    }
}

} // namespace
