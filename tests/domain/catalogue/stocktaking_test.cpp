// The stocktaking rows on a real data file: what each kind of line adds to
// the sold and returned columns, the products left out, the conversions,
// and a file that cannot be read; then the sheet's quantity (stock + sold -
// returned) after sales and both kinds of return posted through the real
// postings.
#include "domain/catalogue/stocktaking.h"

#include "domain/returns/basketreturn.h"
#include "domain/returns/invoicereturn.h"
#include "domain/returns/returnfixture.h"
#include "support/counterproducts.h"
#include "support/datafile.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>

namespace {

class StocktakingTest : public support::CounterFileTest {
protected:
    static qint64 product(const QString& name, const QVariant& stock, double cost = 5.0)
    {
        support::CounterProduct p;
        p.name = name;
        p.barcode = 2000 + ++s_code;
        p.cost = cost;
        const qint64 id = support::addCounterProduct(p);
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
    const qint64 whole = product(QStringLiteral("whole-invoice return"), 10.0);
    returned(whole, 3, 17);
    const qint64 orphan = product(QStringLiteral("line without header"), 1.0);
    returned(orphan, 1, std::nullopt);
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
        const Row& r = rows.value()[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(r.names(), (QStringList{"totbia", "id", "name", "quntinstore", "quntbuy", "quntreturn", "totqunt",
                                          "cost", "totalcost"}));
        EXPECT_EQ(r.text(QStringLiteral("name")), QString::fromUtf8(e.name));
        EXPECT_EQ(r.value(QStringLiteral("totbia")), QVariant(0.0));
        EXPECT_DOUBLE_EQ(r.real(QStringLiteral("quntinstore")), e.stock);
        EXPECT_DOUBLE_EQ(r.real(QStringLiteral("quntbuy")), e.quntbuy);
        EXPECT_DOUBLE_EQ(r.real(QStringLiteral("quntreturn")), e.quntreturn);
        EXPECT_DOUBLE_EQ(r.real(QStringLiteral("totqunt")), e.stock + e.quntbuy);
        EXPECT_DOUBLE_EQ(r.real(QStringLiteral("cost")), e.cost);
        EXPECT_DOUBLE_EQ(r.real(QStringLiteral("totalcost")), e.stock * e.cost);
    }
    // Ids ascend with the products.
    EXPECT_LT(rows.value().first().integer(QStringLiteral("id")), rows.value().last().integer(QStringLiteral("id")));
}

TEST_F(StocktakingTest, AnEmptyCatalogueGivesNoRowsAndAnUnreadableFileAFailure)
{
    auto empty = catalogue::optimizedInventoryReport(m_db);
    ASSERT_TRUE(empty.ok());
    EXPECT_TRUE(empty.value().isEmpty());

    product(QStringLiteral("any"), 1.0);
    const QString path = SqlDb::boundPath();
    SqlDb::closeAll();
    SqlDb::bindPath(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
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
    const qint64 first = sell(cashSale({line(Bread, 10)}, 25));
    ASSERT_TRUE(returns::returnInvoice(m_db, {first, true, true, returnDate, returnTime, QStringLiteral("back")}).ok());
    sell(cashSale({line(Bread, 5)}, 12.5));
    returns::BasketReturnInput basket;
    basket.lines = {line(Bread, 2)};
    basket.clientName = QStringLiteral("Amina");
    basket.pickedClientId = Amina;
    basket.cashRefund = true;
    basket.cashBoxOn = true;
    basket.date = returnDate;
    basket.time = returnTime;
    basket.journalDate = saleDate;
    ASSERT_TRUE(returns::returnBasket(m_db, basket).ok());

    const auto rows = catalogue::optimizedInventoryReport(m_db);
    ASSERT_TRUE(rows.ok());
    const Row bread = rows.value()[1];
    ASSERT_EQ(bread.text(QStringLiteral("name")), QStringLiteral("Bread"));
    EXPECT_DOUBLE_EQ(bread.real(QStringLiteral("quntinstore")), 47);
    EXPECT_DOUBLE_EQ(bread.real(QStringLiteral("quntbuy")), 15);
    EXPECT_DOUBLE_EQ(bread.real(QStringLiteral("quntreturn")), 12);
    EXPECT_DOUBLE_EQ(bread.real(QStringLiteral("quntinstore")) + bread.real(QStringLiteral("quntbuy")) -
                         bread.real(QStringLiteral("quntreturn")),
                     50);
}

} // namespace
