// The products sold in a period, on a real data file: the mean of the line
// prices beside the exact amount, live invoices only, a product renamed or
// deleted, the name search, and the same per client.
#include "data/sqldb.h"
#include "domain/reports/productsales.h"
#include "support/datafile.h"
#include "support/rowtext.h"

#include <QTemporaryDir>

#include <tuple>

#include <gtest/gtest.h>

namespace {

// Writes invoices with known lines into a new data file and checks what the product sales reports
// read back for March 2024, as a whole and per client. Each test starts from the fixture's two
// clients and three products, adds invoices with sale(), then reads. Two tests compare the rows
// with figures worked out by hand; the third turns them into text with textOf and compares them
// with lineByLineRows, a plain statement run over the same data. Sales name products and clients
// by number, so the tests count on the fixture's rows being numbered from 1.
const reportdata::Period march{QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31")};

// gtest builds a new fixture object for each test, so each one has a directory of its own and no
// test sees the invoices of another.
class ProductSalesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        support::freshDataFile(m_dir);
        // Karim becomes client 1 and Omar client 2; the per-client test relies on this order.
        support::query(QStringLiteral("INSERT INTO amil (amil_name) VALUES ('Karim'), ('Omar')"));
        // Milk, Soap and Tea become products 1, 2 and 3. The prices given here are not what the
        // reports show: Milk is listed at 20, yet its expected mean is 15, taken from its sale
        // lines.
        support::query(QStringLiteral("INSERT INTO products2 (product_name, product_price, product_brc, price_cost) "
                                      "VALUES ('Milk', 20, 111, 1), ('Soap', 5, 222, 1), ('Tea', 5, 333, 1)"));
    }

    // Writes one invoice and then its lines. The header has to go in first, because each line
    // finds its invoice as the highest fact_id. State 0 is a live sale, which the reports count;
    // the tests pass 1 for a returned and 2 for a cancelled one. Client 0 is a walk-in.
    static void sale(int state, qint64 client, const char* date,
                     std::initializer_list<std::tuple<qint64, const char*, double, double>> lines)
    {
        support::query(QStringLiteral("INSERT INTO fact (fact_type, total, state, amil_id, date, time) "
                                      "VALUES (5, 1, ?, ?, ?, '10:00:00')"),
                       {state, client, QString::fromLatin1(date)});
        for (const auto& [product, name, price, quantity] : lines) {
            // Each line carries a rimis of 1, which must leave the amounts alone: Milk sold 1 at
            // 10 and 3 at 20 still comes to 70.
            support::query(QStringLiteral("INSERT INTO saledprod (tab_id, fact_id, product_id, product_name, product_price, "
                                          "product_quantity, price_total, rimis) "
                                          "VALUES (1, (SELECT max(fact_id) FROM fact), ?, ?, ?, ?, ?, 1)"),
                           {product, QString::fromLatin1(name), price, quantity, price * quantity});
        }
    }

    SqlDb m_db;
    QTemporaryDir m_dir;
};

// Milk has two live lines, 1 at 10 and 3 at 20: quantity 4 and amount 70. Its average is (10 + 20)
// / 2 = 15, each line weighing the same; weighted by quantity it would be 17.5. The rows then
// follow their amounts down: 70, 20, 10, 5.
TEST_F(ProductSalesTest, OneRowPerProductNameAndCodeLargestAmountFirst)
{
    sale(0, 1, "2024-03-01", {{1, "Milk", 10, 1}, {2, "Soap", 5, 1}});
    sale(0, 0, "2024-03-31", {{1, "Milk", 20, 3}});
    sale(0, 2, "2024-03-10", {{1, "Milk 1L", 20, 1}}); // renamed since: a row of its own
    sale(1, 1, "2024-03-11", {{2, "Soap", 5, 100}});    // returned
    sale(2, 1, "2024-03-12", {{2, "Soap", 5, 100}});    // cancelled
    sale(0, 1, "2024-04-01", {{2, "Soap", 5, 100}});    // after the period
    sale(0, 2, "2024-03-05", {{9, "Old tea", 4, 2.5}}); // a product since deleted

    auto rows = reportdata::getSalesProducts(m_db, march, QString());
    ASSERT_TRUE(rows.ok()) << rows.failure().detail.toStdString();
    const struct {
        const char* name;
        // A QVariant, because the deleted product 9 has no code left to join: its row must carry
        // null and not 0.
        QVariant code;
        qint64 count;
        double quantity, amount, average;
        const char* first;
        const char* last;
    } expected[] = {
        {"Milk", qint64(111), 2, 4, 70, 15, "2024-03-01", "2024-03-31"},
        {"Milk 1L", qint64(111), 1, 1, 20, 20, "2024-03-10", "2024-03-10"},
        {"Old tea", QVariant(), 1, 2.5, 10, 4, "2024-03-05", "2024-03-05"},
        {"Soap", qint64(222), 1, 1, 5, 5, "2024-03-01", "2024-03-01"},
    };
    // Fatal on a mismatch, since the loop below indexes the rows by the expected table's size.
    ASSERT_EQ(rows.value().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].name);
        const reportdata::ProductSale& r = rows.value()[int(i)];
        EXPECT_EQ(r.product_name, QString::fromLatin1(expected[i].name));
        EXPECT_EQ(r.product_brc, expected[i].code);
        EXPECT_EQ(r.sales_count, expected[i].count);
        EXPECT_DOUBLE_EQ(r.total_quantity, expected[i].quantity);
        EXPECT_DOUBLE_EQ(r.total_amount, expected[i].amount);
        EXPECT_DOUBLE_EQ(r.avg_price, expected[i].average);
        EXPECT_EQ(r.first_sale_date, QString::fromLatin1(expected[i].first));
        EXPECT_EQ(r.last_sale_date, QString::fromLatin1(expected[i].last));
    }

    // The lower-case "milk" must find both names, so the search ignores case for these letters.
    const struct {
        const char* search;
        QStringList names;
    } searches[] = {
        {"milk", {QStringLiteral("Milk"), QStringLiteral("Milk 1L")}},
        {" 1L", {QStringLiteral("Milk 1L")}}, // blanks count
        {"zzz", {}},
    };
    for (const auto& s : searches) {
        SCOPED_TRACE(s.search);
        auto found = reportdata::getSalesProducts(m_db, march, QString::fromLatin1(s.search));
        ASSERT_TRUE(found.ok());
        QStringList names;
        for (const auto& r : found.value())
            names << r.product_name;
        EXPECT_EQ(names, s.names);
    }
    auto empty = reportdata::getSalesProducts(m_db, {QStringLiteral("2025-01-01"), QStringLiteral("2025-01-31")}, {});
    ASSERT_TRUE(empty.ok());
    EXPECT_TRUE(empty.value().isEmpty());
}

// Rows go by amount: Omar 5 x 20 = 100, Karim (2 + 1) x 20 = 60, the walk-in 20, client 44 with 5.
// Karim's invoice of the 5th is written before that of the 2nd, so his first date has to be the
// earliest one and not that of the first row read.
TEST_F(ProductSalesTest, PerClientRowsSumTheInvoicesOfEachClient)
{
    sale(0, 1, "2024-03-05", {{1, "Milk", 20, 2}});
    sale(0, 1, "2024-03-02", {{1, "Milk", 20, 1}});
    sale(0, 0, "2024-03-03", {{1, "Milk", 20, 1}});
    sale(0, 2, "2024-03-04", {{1, "Milk", 20, 5}});
    sale(0, 44, "2024-03-06", {{3, "Tea", 5, 1}}); // a client since deleted

    auto rows = reportdata::getallbyamil(m_db, march, QString());
    ASSERT_TRUE(rows.ok()) << rows.failure().detail.toStdString();
    ASSERT_EQ(rows.value().size(), 4);
    const auto& r = rows.value();
    EXPECT_EQ(r[0].amil_name, QStringLiteral("Omar"));
    EXPECT_DOUBLE_EQ(r[0].sale.total_amount, 100);
    EXPECT_EQ(r[1].amil_name, QStringLiteral("Karim"));
    EXPECT_DOUBLE_EQ(r[1].sale.total_quantity, 3);
    EXPECT_EQ(r[1].sale.first_sale_date, QStringLiteral("2024-03-02"));
    EXPECT_FALSE(r[2].amil_name.has_value()); // walk-in
    EXPECT_EQ(r[2].amil_id, 0);
    // A deleted client has no name, just as a walk-in has none; the number alone tells the two
    // apart.
    EXPECT_FALSE(r[3].amil_name.has_value());
    EXPECT_EQ(r[3].amil_id, 44);
}

// The rows as each product (and client) were first summed line by line,
// the product joined to every line before grouping: the grouped read must
// give them unchanged.
QStringList lineByLineRows(SqlDb& db, bool client, const QString& search)
{
    // The four markers add the client columns, the client join, the name search and the client to
    // the grouping, or nothing. MIN(l.rowid) settles equal amounts by the line written first,
    // which makes the order fixed and so comparable.
    const QString sql =
        QStringLiteral("SELECT %1l.product_id, l.product_name, pr.product_brc, COUNT(*), TOTAL(l.product_quantity), "
                       "TOTAL(l.product_price * l.product_quantity), AVG(l.product_price), MIN(f.date), MAX(f.date) "
                       "FROM saledprod l JOIN fact f ON f.fact_id = l.fact_id "
                       "LEFT JOIN products2 pr ON pr.product_id = l.product_id %2"
                       "WHERE f.date BETWEEN ?1 AND ?2 AND f.state = 0%3 "
                       "GROUP BY l.product_id, l.product_name, pr.product_brc%4 "
                       "ORDER BY TOTAL(l.product_price * l.product_quantity) DESC, MIN(l.rowid)")
            .arg(client ? QStringLiteral("a.amil_name, f.amil_id, ") : QString(),
                 client ? QStringLiteral("LEFT JOIN amil a ON a.amil_num = f.amil_id ") : QString(),
                 search.isEmpty() ? QString() : QStringLiteral(" AND l.product_name LIKE '%' || ?3 || '%'"),
                 client ? QStringLiteral(", f.amil_id") : QString());
    // The search is bound as ?3 only when the statement holds that marker, so the arguments match
    // the text built above.
    QVariantList args{march.from, march.to};
    if (!search.isEmpty())
        args << search;
    return support::orderedRowLines(db, sql, args);
}

// Must give the same columns, separator and word for null as the lines of lineByLineRows, for the
// two are compared as text. Seventeen significant digits keep two different doubles from printing
// alike.
QString textOf(const reportdata::ProductSale& s)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
        .arg(s.product_id)
        .arg(s.product_name, s.product_brc.isNull() ? QStringLiteral("null") : s.product_brc.toString())
        .arg(s.sales_count)
        .arg(QString::number(s.total_quantity, 'g', 17), QString::number(s.total_amount, 'g', 17),
             QString::number(s.avg_price, 'g', 17), s.first_sale_date, s.last_sale_date);
}

// Without a search, Soap and Milk 1L both reach 20, and Soap comes first because its line of the
// 1st was written earlier. Per client, Omar's Soap and Tea tie at 10 each.
TEST_F(ProductSalesTest, TheGroupedReadGivesTheRowsOfTheLineByLineRead)
{
    support::query(QStringLiteral("INSERT INTO products2 (product_id, product_name, product_price, product_brc, price_cost) "
                                  "VALUES (7, 'Salt', 2, 777, 1)"));
    sale(0, 1, "2024-02-29", {{1, "Milk", 99, 9}});                       // the day before
    sale(0, 1, "2024-03-01", {{1, "Milk", 10, 1}, {2, "Soap", 5, 2}});      // the first day
    sale(0, 0, "2024-03-31", {{1, "Milk", 20, 3}, {7, "Salt", 2.5, 4}});    // the last day
    sale(0, 2, "2024-03-15", {{1, "Milk 1L", 20, 1}, {1, "Milk", 10, 1}}); // renamed, same invoice
    sale(1, 1, "2024-03-11", {{2, "Soap", 5, 100}});                      // returned
    sale(2, 2, "2024-03-12", {{2, "Soap", 5, 100}});                      // cancelled
    sale(0, 1, "2024-04-01", {{2, "Soap", 5, 100}});                      // the day after
    sale(0, 44, "2024-03-05", {{9, "Old tea", 4, 2.5}, {9, "Old tea", 6, 1}}); // gone product, gone client
    sale(0, 2, "2024-03-20", {{2, "Soap", 5, 2}, {3, "Tea", 10, 1}});     // ties: 10 each, first line first
    sale(0, 1, "2024-03-21", {{7, "Salt", 2.5, 2}});

    // No filter, a filter for one family of names, one that cuts across several products, and one
    // that finds nothing on either side.
    for (const char* search : {"", "Milk", "a", "zzz"}) {
        SCOPED_TRACE(search);
        const QString text = QString::fromLatin1(search);
        auto rows = reportdata::getSalesProducts(m_db, march, text);
        ASSERT_TRUE(rows.ok()) << rows.failure().detail.toStdString();
        QStringList got;
        for (const auto& r : rows.value())
            got << textOf(r);
        EXPECT_EQ(got, lineByLineRows(m_db, false, text));

        auto perClient = reportdata::getallbyamil(m_db, march, text);
        ASSERT_TRUE(perClient.ok()) << perClient.failure().detail.toStdString();
        QStringList gotPerClient;
        for (const auto& r : perClient.value())
            gotPerClient << (r.amil_name ? *r.amil_name : QStringLiteral("null")) + QStringLiteral("|%1|").arg(r.amil_id)
                                + textOf(r.sale);
        EXPECT_EQ(gotPerClient, lineByLineRows(m_db, true, text));
    }
}

} // namespace
