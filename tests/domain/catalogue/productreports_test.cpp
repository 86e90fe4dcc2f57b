// The product rows of the product documents on a real data file: each
// selection, the expiry rule, the low-stock rows, the tax of each product
// and the totals, a missing value counting 0.
#include "domain/catalogue/productreports.h"

#include "support/counterproducts.h"
#include "support/datafile.h"

#include <gtest/gtest.h>

namespace {

using catalogue::ProductSelection;

const QDate today(2024, 3, 5);

class ProductReportsTest : public support::CounterFileTest {
protected:
    static qint64 product(const QString& name, double stock, const QString& expiry = QStringLiteral("null"), int state = 0,
                          double limit = 0, qint64 tax = 0)
    {
        support::CounterProduct p;
        p.name = name;
        p.barcode = 1000 + ++s_code;
        p.stock = stock;
        p.state = state;
        p.tax = tax;
        const qint64 id = support::addCounterProduct(p);
        support::query(QStringLiteral("UPDATE products2 SET Date_lim = ?, product_qnlim = ? WHERE product_id = ?"),
                       {expiry, limit, id});
        return id;
    }

    QStringList names(ProductSelection selection)
    {
        auto rows = catalogue::productRows(m_db, selection, today);
        EXPECT_TRUE(rows.ok());
        QStringList out;
        for (const Row& r : rows.valueOr({}))
            out << r.text(QStringLiteral("product_name"));
        return out;
    }

    static inline int s_code = 0;
};

TEST_F(ProductReportsTest, EachSelectionTakesItsRowsInTableOrder)
{
    product(QStringLiteral("in stock"), 5);
    product(QStringLiteral("empty"), 0);
    product(QStringLiteral("owed"), -2, QStringLiteral("null"), 1);
    product(QStringLiteral("frozen"), 3, QStringLiteral("2030-01-01"), 1);
    product(QStringLiteral("past, unpadded"), 1, QStringLiteral("2024-3-4"));
    product(QStringLiteral("today"), 1, QStringLiteral("2024-03-05"));
    product(QStringLiteral("tomorrow"), 1, QStringLiteral("2024-3-6"));
    product(QStringLiteral("not a date"), 1, QStringLiteral("soon"));
    product(QStringLiteral("empty date"), 1, QString());

    EXPECT_EQ(names(ProductSelection::All).size(), 9);
    EXPECT_EQ(names(ProductSelection::OutOfStock), (QStringList{"empty", "owed"}));
    EXPECT_EQ(names(ProductSelection::Available),
              (QStringList{"in stock", "frozen", "past, unpadded", "today", "tomorrow", "not a date", "empty date"}));
    EXPECT_EQ(names(ProductSelection::Frozen), (QStringList{"owed", "frozen"}));
    EXPECT_EQ(names(ProductSelection::Expired), (QStringList{"past, unpadded", "today"}));
}

TEST(ProductExpiry, ADateThatHasComeIsExpired)
{
    struct Case {
        const char* stored;
        bool expired;
    };
    const Case cases[] = {{"null", false},       {"2024-03-05", true}, {"2024-3-5", true},  {"2024-03-06", false},
                          {"2023-12-31", true},  {"٢٠٢٤-٠٣-٠١", true}, {"2024-03", false},  {"", false},
                          {"2024-13-01", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(catalogue::expiredOn(QString::fromUtf8(c.stored), today), c.expired);
    }
}

TEST_F(ProductReportsTest, LowStockRowsCarryTheDocumentsKeys)
{
    product(QStringLiteral("at the limit"), 5, QStringLiteral("null"), 0, 5);
    product(QStringLiteral("above"), 6, QStringLiteral("null"), 0, 5);
    product(QStringLiteral("no limit"), -1, QStringLiteral("null"), 0, 0);
    product(QStringLiteral("below"), 1.5, QStringLiteral("null"), 0, 2);
    auto rows = catalogue::lowStockRows(m_db);
    ASSERT_TRUE(rows.ok());
    ASSERT_EQ(rows.value().size(), 2);
    const Row& first = rows.value().first();
    EXPECT_EQ(first.names(), (QStringList{"id", "name", "Qun", "Qlim"}));
    EXPECT_EQ(first.value(QStringLiteral("name")), QVariant(QStringLiteral("at the limit")));
    EXPECT_EQ(first.value(QStringLiteral("Qun")), QVariant(5.0));
    EXPECT_EQ(rows.value()[1].value(QStringLiteral("name")), QVariant(QStringLiteral("below")));
}

TEST_F(ProductReportsTest, TheTaxOfEachProductAndTheTotalsOverItsPrice)
{
    const qint64 rate = support::addTaxRate(19);
    product(QStringLiteral("taxed"), 2, QStringLiteral("null"), 0, 0, rate);
    product(QStringLiteral("untaxed"), 3);
    product(QStringLiteral("tax gone"), 1, QStringLiteral("null"), 0, 0, 99);
    auto rows = catalogue::rowsWithTax(m_db);
    ASSERT_TRUE(rows.ok());
    ASSERT_EQ(rows.value().size(), 3);
    // The counter products cost 10: 19 % of it, 0 without a tax.
    EXPECT_DOUBLE_EQ(rows.value()[0].real(QStringLiteral("tax")), 1.9);
    EXPECT_DOUBLE_EQ(rows.value()[1].real(QStringLiteral("tax")), 0.0);
    EXPECT_DOUBLE_EQ(rows.value()[2].real(QStringLiteral("tax")), 0.0);

    const auto t = catalogue::totalsOf(rows.value(), QStringLiteral("product_price"), QStringLiteral("tax"));
    EXPECT_DOUBLE_EQ(t.quantity, 6);
    EXPECT_DOUBLE_EQ(t.price, 11.9 + 10 + 10);
    EXPECT_DOUBLE_EQ(t.value, 11.9 * 2 + 30 + 10);
}

// Each report of the menu: its rows and the totals the statement summed
// over exactly them.
TEST_F(ProductReportsTest, EachReportSumsItsOwnRows)
{
    const qint64 rate = support::addTaxRate(19);
    product(QStringLiteral("taxed"), 2, QStringLiteral("2024-3-5"), 0, 0, rate); // expires today
    product(QStringLiteral("owed"), -3);
    product(QStringLiteral("frozen"), 4, QStringLiteral("2024-03-06"), 1);
    product(QStringLiteral("tax gone"), 0, QStringLiteral("null"), 0, 0, 99);
    // The counter products sell at 10, 12 and 14 and cost 5.
    struct Case {
        const char* name;
        ProductSelection selection;
        catalogue::PriceColumn price;
        QStringList rows;
        double quantity, prices, value;
    };
    using P = catalogue::PriceColumn;
    const Case cases[] = {
        {"every product at cost", ProductSelection::All, P::Cost, {"taxed", "owed", "frozen", "tax gone"}, 3, 20, 15},
        {"price 2", ProductSelection::All, P::Price2, {"taxed", "owed", "frozen", "tax gone"}, 3, 48, 36},
        {"price 3", ProductSelection::All, P::Price3, {"taxed", "owed", "frozen", "tax gone"}, 3, 56, 42},
        {"tax inclusive: 11.9 for the taxed one, the bare price without a rate", ProductSelection::All,
         P::Price1WithTax, {"taxed", "owed", "frozen", "tax gone"}, 3, 41.9, 11.9 * 2 - 30 + 40},
        {"out of stock: negative stock counts", ProductSelection::OutOfStock, P::Price1, {"owed", "tax gone"}, -3, 20,
         -30},
        {"available", ProductSelection::Available, P::Price1, {"taxed", "frozen"}, 6, 20, 60},
        {"frozen", ProductSelection::Frozen, P::Price1, {"frozen"}, 4, 10, 40},
        {"expired today", ProductSelection::Expired, P::Price1, {"taxed"}, 2, 10, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto report = catalogue::productReport(m_db, c.selection, c.price, today);
        ASSERT_TRUE(report.ok()) << report.failure().detail.toStdString();
        QStringList names;
        for (const Row& r : report.value().rows)
            names << r.text(QStringLiteral("product_name"));
        EXPECT_EQ(names, c.rows);
        EXPECT_NEAR(report.value().totals.quantity, c.quantity, 1e-9);
        EXPECT_NEAR(report.value().totals.price, c.prices, 1e-9);
        EXPECT_NEAR(report.value().totals.value, c.value, 1e-9);
        // The rows the documents print carry what the code-side sums see.
        const auto inCode = catalogue::totalsOf(report.value().rows, catalogue::priceKey(c.price),
                                                c.price == P::Price1WithTax ? QStringLiteral("tax") : QString());
        EXPECT_NEAR(inCode.value, c.value, 1e-9);
    }
    support::query(QStringLiteral("UPDATE products2 SET state = 0"));
    auto none = catalogue::productReport(m_db, ProductSelection::Frozen, P::Price1, today);
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none.value().rows.isEmpty());
    EXPECT_EQ(none.value().totals.value, 0.0);
}

TEST(ProductTotals, AValueARowLacksCountsZero)
{
    const Rows rows = {Row::of({{"product_price2", QVariant()}, {"product_quantity", 4.0}}),
                       Row::of({{"product_price2", 2.5}, {"product_quantity", QVariant()}}),
                       Row::of({{"product_price2", QStringLiteral("abc")}, {"product_quantity", 1.0}}),
                       Row::of({{"product_price2", 3.0}, {"product_quantity", 2.0}})};
    const auto t = catalogue::totalsOf(rows, QStringLiteral("product_price2"));
    EXPECT_DOUBLE_EQ(t.quantity, 7);
    EXPECT_DOUBLE_EQ(t.price, 5.5);
    EXPECT_DOUBLE_EQ(t.value, 6);
}

} // namespace
