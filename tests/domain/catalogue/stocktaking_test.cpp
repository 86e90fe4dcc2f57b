// The stocktaking rows on a real data file: what each kind of line adds to
// the sold and returned columns, the products left out, the conversions,
// and a file that cannot be read; then the sheet's quantity (stock + sold -
// returned) after sales and both kinds of return posted through the real
// postings.
#include "domain/catalogue/stocktaking.h"

#include "domain/returns/basketreturn.h"
#include "domain/returns/invoicereturn.h"
#include "domain/returns/returnfixture.h"
#include "support/builders.h"
#include "support/datafile.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// sold() and returned() insert bare lines and do not touch the stock that product() stored, so a
// test can set stock and lines independently of each other.
class StocktakingTest : public support::CounterFileTest {
protected:
    // The stock is a QVariant, written by an UPDATE after the insert, so that it can also be NULL,
    // which the builder's plain number cannot express.
    static qint64 product(const QString& name, const QVariant& stock, double cost = 5.0)
    {
        support::Product p;
        p.name = name;
        p.barcode = 2000 + ++s_code;
        p.cost = cost;
        const qint64 id = support::newProduct(p);
        support::query(QStringLiteral("UPDATE products2 SET product_quantity = ? WHERE product_id = ?"), {stock, id});
        return id;
    }
    static void sold(qint64 id, double quantity)
    {
        support::query(QStringLiteral("INSERT INTO saledprod (tab_id, fact_id, product_id, product_quantity) "
                                      "VALUES (0, 1, ?, ?)"),
                       {id, quantity});
    }
    // A return line under a header of invoice `invoice` (0: a basket), or
    // under no header at all.
    static void returned(qint64 id, double quantity, std::optional<qint64> invoice)
    {
        // This id has no header in `freturn`. It is kept only when `invoice` is empty, which gives
        // a line without a header; otherwise the id of the new header replaces it.
        qint64 frId = 900 + ++s_code;
        if (invoice) {
            frId = support::query(QStringLiteral("INSERT INTO freturn (f_id, fact_type, total, state, date, time) "
                                                 "VALUES (?, 0, 0, 0, '2024-03-05', '10:00:00') RETURNING fr_id"),
                                  {*invoice})
                       .first()
                       .integer(QStringLiteral("fr_id"));
        }
        support::query(QStringLiteral("INSERT INTO retprod2 (fr_id, type, product_id, product_quantity) VALUES (?, 0, ?, ?)"),
                       {frId, id, quantity});
    }
    static inline int s_code = 0;
};

struct Expected {
    const char* name;
    double stock, quntbuy, quntreturn, cost;
};

TEST_F(StocktakingTest, EachKindOfLineCountsWhereItBelongs)
{
    const qint64 none = product(QStringLiteral("no lines"), 4.0);
    const qint64 sales = product(QStringLiteral("sold twice"), 6.0);
    sold(sales, 3);
    sold(sales, 2.5);
    const qint64 basket = product(QStringLiteral("basket return"), 8.0);
    sold(basket, 5);
    returned(basket, 2, 0);
    // Its 3 pieces must show in both the sold and the returned column, although no sale line
    // exists, so they cancel out in stock + sold - returned.
    const qint64 whole = product(QStringLiteral("whole-invoice return"), 10.0);
    returned(whole, 3, 17);
    // Without a header nothing ties the line to an invoice, so it counts as returned only.
    const qint64 orphan = product(QStringLiteral("line without header"), 1.0);
    returned(orphan, 1, std::nullopt);
    // A product whose stock is NULL is left out of the sheet: seven products are made here and six
    // rows are expected.
    product(QStringLiteral("no stock stored"), QVariant());
    const qint64 owed = product(QStringLiteral("negative stock"), -2.0, 7.5);
    sold(owed, 4);
    (void)none;
    (void)whole;

    const auto rows = catalogue::optimizedInventoryReport(m_db);
    ASSERT_TRUE(rows.ok()) << rows.failure().detail.toStdString();
    const Expected expected[] = {{"no lines", 4, 0, 0, 5},
                                 {"sold twice", 6, 5.5, 0, 5},
                                 {"basket return", 8, 5, 2, 5},
                                 {"whole-invoice return", 10, 3, 3, 5},
                                 {"line without header", 1, 0, 1, 5},
                                 {"negative stock", -2, 4, 0, 7.5}};
    ASSERT_EQ(rows.value().size(), int(std::size(expected)));
    for (int i = 0; i < rows.value().size(); ++i) {
        const catalogue::StocktakingLine& r = rows.value()[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(r.name, QString::fromUtf8(e.name));
        // Stays 0 for every kind of product in this test.
        EXPECT_EQ(r.totbia, 0.0);
        EXPECT_DOUBLE_EQ(r.quntinstore, e.stock);
        EXPECT_DOUBLE_EQ(r.quntbuy, e.quntbuy);
        EXPECT_DOUBLE_EQ(r.quntreturn, e.quntreturn);
        // Returns are not taken off this total: the basket product has 8 + 5 = 13, although 2
        // pieces came back.
        EXPECT_DOUBLE_EQ(r.totqunt, e.stock + e.quntbuy);
        EXPECT_DOUBLE_EQ(r.cost, e.cost);
        // Valued on the stock alone, and a negative stock gives a negative amount: -2 * 7.5 = -15.
        EXPECT_DOUBLE_EQ(r.totalcost, e.stock * e.cost);
    }
    // Ids ascend with the products.
    EXPECT_LT(rows.value().first().id, rows.value().last().id);
}

// The lines equal, value for value, the rows of the statement the sheet
// was read with before (an outer grouping over the grouped sums, each row
// then made a map), on products with several lines of every kind.
TEST_F(StocktakingTest, LinesEqualThoseOfTheGroupedStatement)
{
    // Products 0, 4 and 8 get a NULL stock and drop out, which leaves the 9 rows checked below.
    // Product 9 has the fullest mix: four sales of 1.5 + 2.5 + 3.5 + 4.5 = 12, 2 returned under an
    // invoice and 2 as a basket. It must read 14 sold and 4 returned.
    for (int i = 0; i < 12; ++i) {
        const qint64 id = product(QStringLiteral("p%1").arg(i), i % 4 == 0 ? QVariant() : QVariant(i * 1.5 - 4), 2.25 + i);
        for (int j = 0; j < i % 5; ++j)
            sold(id, 1.5 + j);
        if (i % 3 == 0)
            returned(id, 1 + i % 2, 40 + i);
        if (i % 4 == 1)
            returned(id, 2, 0);
        if (i % 5 == 2)
            returned(id, 0.5, std::nullopt);
    }
    // The lines are summed per product inside each subquery before the joins. Joined line by line,
    // the 4 sales and 2 returns of product 9 would multiply into 8 rows and inflate the sums. The
    // left joins keep products without lines, and COALESCE makes their sums 0.
    const Rows before = support::query(QStringLiteral(
        "SELECT p.product_id AS id, p.product_name AS name, "
        "COALESCE(p.product_quantity, 0) AS quntinstore, COALESCE(p.price_cost, 0) AS cost, "
        "COALESCE(SUM(sales.quantity), 0) AS sold, COALESCE(SUM(returns.quantity), 0) AS returned, "
        "COALESCE(SUM(invoice_returns.quantity), 0) AS invoice_returned FROM products2 p "
        "LEFT JOIN (SELECT product_id, SUM(product_quantity) AS quantity FROM saledprod GROUP BY product_id) sales "
        "ON sales.product_id = p.product_id "
        "LEFT JOIN (SELECT product_id, SUM(product_quantity) AS quantity FROM retprod2 GROUP BY product_id) returns "
        "ON returns.product_id = p.product_id "
        "LEFT JOIN (SELECT l.product_id, SUM(l.product_quantity) AS quantity FROM retprod2 l "
        "JOIN freturn h ON h.fr_id = l.fr_id WHERE h.f_id <> 0 GROUP BY l.product_id) invoice_returns "
        "ON invoice_returns.product_id = p.product_id "
        "WHERE p.product_price IS NOT NULL AND p.product_quantity IS NOT NULL AND p.price_cost IS NOT NULL "
        "GROUP BY p.product_id ORDER BY p.product_id"));
    const auto lines = catalogue::optimizedInventoryReport(m_db);
    ASSERT_TRUE(lines.ok());
    ASSERT_EQ(lines.value().size(), before.size());
    ASSERT_EQ(before.size(), 9);
    for (int i = 0; i < before.size(); ++i) {
        const Row& b = before[i];
        const catalogue::StocktakingLine& l = lines.value()[i];
        SCOPED_TRACE(l.name.toStdString());
        EXPECT_EQ(l.id, b.integer(QStringLiteral("id")));
        EXPECT_EQ(l.name, b.text(QStringLiteral("name")));
        // Exact equality works for these doubles because the quantities are multiples of 0.5 and
        // the costs multiples of 0.25, which binary numbers hold without error.
        EXPECT_EQ(l.quntinstore, b.real(QStringLiteral("quntinstore")));
        EXPECT_EQ(l.quntbuy, b.real(QStringLiteral("sold")) + b.real(QStringLiteral("invoice_returned")));
        EXPECT_EQ(l.quntreturn, b.real(QStringLiteral("returned")));
        EXPECT_EQ(l.cost, b.real(QStringLiteral("cost")));
        EXPECT_EQ(l.totqunt, l.quntinstore + l.quntbuy);
        EXPECT_EQ(l.totalcost, l.quntinstore * l.cost);
    }
}

// A stock or cost the file holds as a text reads as that text's number,
// as the sheet's conversions read it, and as 0 when it is none.
TEST_F(StocktakingTest, AStockOrCostHeldAsATextReadsAsItsNumber)
{
    const QString texts[] = {QStringLiteral("abc"), QStringLiteral("12.5kg"), QStringLiteral(" 7.5 "), QStringLiteral("")};
    for (const QString& t : texts) {
        const qint64 id = product(QStringLiteral("text ") + t, 1.0);
        support::query(QStringLiteral("UPDATE products2 SET product_quantity = ?1, price_cost = ?1 WHERE product_id = ?2"),
                       {t, id});
    }
    // The values are read back because a column with numeric affinity may store " 7.5 " as a
    // number. The sheet is compared with what the file really holds, not with the text that was
    // sent.
    const Rows held = support::query(QStringLiteral("SELECT product_quantity AS q, price_cost AS c FROM products2 "
                                                    "ORDER BY product_id"));
    const auto lines = catalogue::optimizedInventoryReport(m_db);
    ASSERT_TRUE(lines.ok());
    ASSERT_EQ(lines.value().size(), held.size());
    ASSERT_EQ(held.size(), int(std::size(texts)));
    for (int i = 0; i < held.size(); ++i) {
        SCOPED_TRACE(texts[i].toStdString());
        EXPECT_EQ(lines.value()[i].quntinstore, catalogue::safeToDouble(held[i].value(QStringLiteral("q"))));
        EXPECT_EQ(lines.value()[i].cost, catalogue::safeToDouble(held[i].value(QStringLiteral("c"))));
    }
    // "abc" and also "12.5kg" must give 0: a number followed by other text is no number. An SQL
    // CAST would read the second as 12.5, so the conversion cannot simply be moved into the
    // statement.
    EXPECT_EQ(lines.value()[0].cost, 0.0);
    EXPECT_EQ(lines.value()[1].cost, 0.0);
}

TEST_F(StocktakingTest, AnEmptyCatalogueGivesNoRowsAndAnUnreadableFileAFailure)
{
    auto empty = catalogue::optimizedInventoryReport(m_db);
    ASSERT_TRUE(empty.ok());
    EXPECT_TRUE(empty.value().isEmpty());

    product(QStringLiteral("any"), 1.0);
    // The path is noted before the connections are closed. After the overwrite the next read has
    // to open the file anew and cannot answer from pages already loaded.
    const QString path = SqlDb::boundPath();
    SqlDb::closeAll();
    SqlDb::bindPath(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A block of 'x' has no SQLite header, so the first read fails. That must come back as a
    // failure and not look like an empty catalogue.
    file.write(QByteArray(4096, 'x'));
    file.close();
    auto broken = catalogue::optimizedInventoryReport(m_db);
    EXPECT_FALSE(broken.ok());
}

TEST(StocktakingConversions, EveryStoredKindReadsAsANumber)
{
    struct Case {
        QVariant value;
        double real;
        qint64 integer;
    };
    // A real loses its fraction towards zero, -2.9 becoming -2, but the text "12.5" gives the
    // integer 0 because the whole text has to be an integer. A byte array gives 0 even when its
    // content is a digit, and NaN passes through as a real while its integer is 0.
    const Case cases[] = {{QVariant(), 0.0, 0},
                          {QVariant(qint64(7)), 7.0, 7},
                          {QVariant(-2.9), -2.9, -2},
                          {QVariant(QStringLiteral("12.5")), 12.5, 0},
                          {QVariant(QStringLiteral("42")), 42.0, 42},
                          {QVariant(QStringLiteral("abc")), 0.0, 0},
                          {QVariant(QByteArray("1")), 0.0, 0},
                          {QVariant(std::nan("")), std::nan(""), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        const double real = catalogue::safeToDouble(c.value);
        // NaN is not equal to itself, so it needs its own check.
        if (std::isnan(c.real))
            EXPECT_TRUE(std::isnan(real));
        else
            EXPECT_DOUBLE_EQ(real, c.real);
        EXPECT_EQ(catalogue::safeToInt(c.value), c.integer);
    }
}

// Sales and both kinds of return through the real postings: the sheet's
// quantity stays what the shop had before them.
class StocktakingRoadTest : public returnstest::ReturnFileTest {};

TEST_F(StocktakingRoadTest, StockPlusSoldLessReturnedIsTheStockBefore)
{
    using namespace returnstest;
    // Ten sold and all ten returned with the invoice, then five sold and two returned as a basket:
    // 50 - 10 + 10 - 5 + 2 = 47 in stock.
    const qint64 first = sell(cashSale({line(Bread, 10)}, 25));
    ASSERT_TRUE(returns::returnInvoice(m_db, {first, true, true, returnDate, QStringLiteral("back")}).ok());
    sell(cashSale({line(Bread, 5)}, 12.5));
    returns::BasketReturnInput basket;
    basket.lines = {line(Bread, 2)};
    basket.clientName = QStringLiteral("Amina");
    basket.pickedClientId = Amina;
    basket.cashRefund = true;
    basket.cashBoxOn = true;
    basket.date = returnDate;
    basket.journalDate = saleDate;
    ASSERT_TRUE(returns::returnBasket(m_db, basket).ok());

    const auto rows = catalogue::optimizedInventoryReport(m_db);
    ASSERT_TRUE(rows.ok());
    // Rows come in id order and Bread is the second; the name check stops the test if the
    // fixture's products change.
    const catalogue::StocktakingLine bread = rows.value()[1];
    ASSERT_EQ(bread.name, QStringLiteral("Bread"));
    EXPECT_DOUBLE_EQ(bread.quntinstore, 47);
    // The 5 of the second sale plus the 10 that the whole-invoice return adds back to the sold
    // column. Returned is 10 + 2 = 12, so 47 + 15 - 12 is again the 50 from the start.
    EXPECT_DOUBLE_EQ(bread.quntbuy, 15);
    EXPECT_DOUBLE_EQ(bread.quntreturn, 12);
    EXPECT_DOUBLE_EQ(bread.quntinstore + bread.quntbuy - bread.quntreturn, 50);
}

} // namespace
