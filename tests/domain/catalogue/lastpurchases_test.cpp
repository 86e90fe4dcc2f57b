// The last purchase prices of the loaded products on a real data file: the
// ten newest lines of each product oldest first, ties in table order,
// padded dates, invoices without supplier, and only the loaded products.
#include "domain/catalogue/lastpurchases.h"

#include "support/builders.h"
#include "support/datafile.h"
#include "support/supplierrows.h"

#include <gtest/gtest.h>

namespace {

class LastPurchasesTest : public support::CounterFileTest {
protected:
    static Row product(const QString& name, const QString& unit = QStringLiteral(" "))
    {
        support::Product p;
        p.name = name;
        p.barcode = 3000 + ++s_code;
        p.unit = unit;
        const qint64 id = support::newProduct(p);
        return support::query(QStringLiteral("SELECT * FROM products2 WHERE product_id = ?"), {id}).first();
    }
    static qint64 invoice(qint64 supplier, const QString& date, const QString& time = QStringLiteral("10:00:00"),
                          int state = 0)
    {
        return support::query(QStringLiteral("INSERT INTO factb (fact_type, total, paye, rest, state, moard_id, date, time) "
                                             "VALUES (1, 0, 0, 0, ?, ?, ?, ?) RETURNING factb_id"),
                              {state, supplier, date, time})
            .first()
            .integer(QStringLiteral("factb_id"));
    }
    static void line(qint64 invoice, const Row& product, double cost, double quantity = 1)
    {
        support::query(QStringLiteral("INSERT INTO buyprod (bey_id, factb_id, product_id, product_name, product_cost, "
                                      "cost_total, product_quantity) VALUES (0, ?, ?, '', ?, ?, ?)"),
                       {invoice, product.integer(QStringLiteral("product_id")), cost, cost * quantity, quantity});
    }
    static QStringList lines(const catalogue::PurchasePrices& group)
    {
        QStringList out;
        for (const catalogue::PurchasePrice& r : group)
            out << QStringLiteral("%1 %2 #%3 %4 %5 x%6")
                       .arg(r.date, r.time)
                       .arg(r.fact.toLongLong())
                       .arg(r.moard)
                       .arg(r.prix.toDouble())
                       .arg(r.qunt.toDouble());
        return out;
    }
    static inline int s_code = 0;
};

TEST_F(LastPurchasesTest, TheTenNewestLinesOfEachLoadedProductOldestFirst)
{
    const qint64 karim = support::addSupplier(QStringLiteral("Karim"));
    const Row many = product(QStringLiteral("Oil"), QStringLiteral("L"));
    const Row ten = product(QStringLiteral("Rice"));
    const Row three = product(QStringLiteral("Tea"));
    const Row never = product(QStringLiteral("Salt"));
    const Row notLoaded = product(QStringLiteral("Sugar"));

    // 25 lines on days 1 to 25, stored newest first and unpadded: the order
    // comes from the dates, not from the table.
    for (int day = 25; day >= 1; --day)
        line(invoice(karim, QStringLiteral("2024-3-%1").arg(day)), many, day);
    for (int day = 1; day <= 10; ++day)
        line(invoice(karim, QStringLiteral("2024-04-%1").arg(day, 2, 10, QLatin1Char('0')), QStringLiteral("09:00:00"), 2),
             ten, day);
    // Two lines of one invoice keep their table order; an invoice without
    // supplier names none; Arabic-Indic digits read as Western ones.
    const qint64 shared = invoice(0, QStringLiteral("٢٠٢٤-٥-٣"), QStringLiteral("١١:٠٠:٠٠"));
    line(shared, three, 7, 2);
    line(shared, three, 6, 3);
    line(invoice(karim, QStringLiteral("2024-5-10"), QStringLiteral("08:00:00")), three, 8);
    line(invoice(karim, QStringLiteral("2024-05-01")), notLoaded, 1);
    // A supplier deleted since names none.
    line(invoice(999, QStringLiteral("2024-5-11")), three, 9);
    // A line whose invoice is gone has no date.
    line(9999, three, 99);

    const auto groups = catalogue::lastPurchasePrices(m_db, {three, many, never, ten});
    ASSERT_TRUE(groups.ok()) << groups.failure().detail.toStdString();
    ASSERT_EQ(groups.value().size(), 3);

    const catalogue::PurchasePrices& tea = groups.value()[0];
    EXPECT_EQ(lines(tea), (QStringList{"2024-05-03 11:00:00 #36  7 x2", "2024-05-03 11:00:00 #36  6 x3",
                                       "2024-05-10 08:00:00 #37 Karim 8 x1", "2024-05-11 10:00:00 #39  9 x1"}));
    EXPECT_EQ(tea.first().pname, QStringLiteral("Tea"));
    // The values as stored: an integer invoice, real cost and quantity.
    EXPECT_EQ(tea.first().fact.typeId(), QMetaType::LongLong);
    EXPECT_EQ(tea.first().prix.typeId(), QMetaType::Double);

    const catalogue::PurchasePrices& oil = groups.value()[1];
    ASSERT_EQ(oil.size(), 10);
    EXPECT_EQ(oil.first().pname, QStringLiteral("Oil[L]"));
    EXPECT_EQ(oil.first().date, QStringLiteral("2024-03-16"));
    EXPECT_EQ(oil.last().date, QStringLiteral("2024-03-25"));
    EXPECT_EQ(oil.first().id, many.integer(QStringLiteral("product_id")));

    // Exactly ten, of any invoice state: all of them.
    const catalogue::PurchasePrices& rice = groups.value()[2];
    ASSERT_EQ(rice.size(), 10);
    EXPECT_EQ(rice.first().date, QStringLiteral("2024-04-01"));
}

TEST_F(LastPurchasesTest, TiesKeepTableOrderAndTheNewestTenOfThemStay)
{
    const Row milk = product(QStringLiteral("Milk"));
    const qint64 one = invoice(0, QStringLiteral("2024-01-05"), QStringLiteral("12:00:00"));
    for (int i = 1; i <= 12; ++i)
        line(one, milk, i);
    const auto groups = catalogue::lastPurchasePrices(m_db, {milk});
    ASSERT_TRUE(groups.ok());
    ASSERT_EQ(groups.value().size(), 1);
    QStringList costs;
    for (const catalogue::PurchasePrice& r : groups.value().first())
        costs << QString::number(r.prix.toDouble());
    // Sorted as read and the last ten kept: lines 3 to 12.
    EXPECT_EQ(costs, (QStringList{"3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
}

TEST_F(LastPurchasesTest, NoLoadedProductsOrNoLinesGiveNoGroups)
{
    EXPECT_TRUE(catalogue::lastPurchasePrices(m_db, {}).value().isEmpty());
    EXPECT_TRUE(catalogue::lastPurchasePrices(m_db, {product(QStringLiteral("Flour"))}).value().isEmpty());
}

} // namespace
