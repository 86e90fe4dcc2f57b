// The product rows of the product documents on a real data file: each
// selection, the expiry rule, the low-stock rows, the tax of each product
// and the totals, a missing value counting 0; and the lines equal to the
// rows and sums of the statements they were read with before.
#include "domain/catalogue/productreports.h"

#include "base/helpers.h"

#include "support/builders.h"
#include "support/datafile.h"

#include <gtest/gtest.h>

namespace {

using catalogue::ProductSelection;

// This day is passed in to each dated read, so the expiry cases give the same result whatever the
// clock says. A product dated 2024-03-05 already counts as expired, one dated 2024-03-06 does not.
const QDate today(2024, 3, 5);

class ProductReportsTest : public support::CounterFileTest {
protected:
    // Inserts the product through the shared builder, then sets the expiry and the low-stock limit
    // with a separate UPDATE on the id it got back. The default expiry is the four-letter text
    // "null", the mark for no date, and not an SQL NULL. `tax` is the id of a rate, not a
    // percentage.
    static qint64 product(const QString& name, double stock, const QString& expiry = QStringLiteral("null"), int state = 0,
                          double limit = 0, qint64 tax = 0)
    {
        support::Product p;
        p.name = name;
        // Counting up before use gives each product its own barcode, the first being 1001.
        p.barcode = 1000 + ++s_code;
        p.stock = stock;
        p.state = state;
        p.tax = tax;
        const qint64 id = support::newProduct(p);
        support::query(QStringLiteral("UPDATE products2 SET Date_lim = ?, product_qnlim = ? WHERE product_id = ?"),
                       {expiry, limit, id});
        return id;
    }

    QStringList names(ProductSelection selection)
    {
        // The check here is EXPECT because a gtest ASSERT cannot be used in a function that
        // returns a value. After a failed read the loop runs over an empty list, so the caller's
        // comparison fails too where it expects names.
        auto rows = catalogue::productRows(m_db, selection, today);
        EXPECT_TRUE(rows.ok());
        QStringList out;
        for (const catalogue::ProductLine& r : rows.valueOr({}))
            out << r.name.toString();
        return out;
    }

    // Shared by the tests of the class and not reset between them, so no test may rely on a
    // particular barcode.
    static inline int s_code = 0;
};

TEST_F(ProductReportsTest, EachSelectionTakesItsRowsInTableOrder)
{
    product(QStringLiteral("in stock"), 5);
    product(QStringLiteral("empty"), 0);
    // Negative stock and state 1 together put this product in two selections, OutOfStock and
    // Frozen: the selections may overlap.
    product(QStringLiteral("owed"), -2, QStringLiteral("null"), 1);
    product(QStringLiteral("frozen"), 3, QStringLiteral("2030-01-01"), 1);
    // Without padding, "2024-3-4" sorts after "2024-03-05" as plain text, because '3' is greater
    // than '0'. A text comparison would miss this expired product, so the row fails unless the
    // date is really read as a date.
    product(QStringLiteral("past, unpadded"), 1, QStringLiteral("2024-3-4"));
    product(QStringLiteral("today"), 1, QStringLiteral("2024-03-05"));
    product(QStringLiteral("tomorrow"), 1, QStringLiteral("2024-3-6"));
    // A text that is no date neither expires the product nor fails the read; the product still
    // shows among the available ones.
    product(QStringLiteral("not a date"), 1, QStringLiteral("soon"));
    product(QStringLiteral("empty date"), 1, QString());

    EXPECT_EQ(names(ProductSelection::All).size(), 9);
    EXPECT_EQ(names(ProductSelection::OutOfStock), (QStringList{"empty", "owed"}));
    // Available and OutOfStock split the nine products between them, 7 and 2. State and expiry
    // play no part, so the frozen and the expired products with stock are listed here too.
    EXPECT_EQ(names(ProductSelection::Available),
              (QStringList{"in stock", "frozen", "past, unpadded", "today", "tomorrow", "not a date", "empty date"}));
    EXPECT_EQ(names(ProductSelection::Frozen), (QStringList{"owed", "frozen"}));
    EXPECT_EQ(names(ProductSelection::Expired), (QStringList{"past, unpadded", "today"}));
}

TEST_F(ProductReportsTest, ADateThatHasComeIsExpired)
{
    struct Case {
        const char* stored;
        bool expired;
    };
    // The forms that count are those which become three valid parts: unpadded, with blanks around
    // them, or in Arabic digits (the sixth is 2024-03-01). Two parts, four parts, month 13 and the
    // empty text never expire, and none of them may make the read fail.
    const Case cases[] = {{"null", false},       {"2024-03-05", true}, {"2024-3-5", true},  {"2024-03-06", false},
                          {"2023-12-31", true},  {"٢٠٢٤-٠٣-٠١", true}, {"2024-03", false},  {"", false},
                          {"2024-13-01", false}, {" 2024-3-1 ", true}, {"2024-3-5-1", false}};
    QStringList expired;
    for (const Case& c : cases) {
        // The stored text doubles as the product's name, so a failing comparison shows directly
        // which form was misread. The expected list grows in insertion order, which is the order
        // the rows must come in.
        product(QString::fromUtf8(c.stored), 1, QString::fromUtf8(c.stored));
        if (c.expired)
            expired << QString::fromUtf8(c.stored);
    }
    EXPECT_EQ(names(ProductSelection::Expired), expired);
}

TEST_F(ProductReportsTest, LowStockRowsCarryTheDocumentsKeys)
{
    // Stock equal to the limit is already low: 5 against 5 is listed, 6 against 5 is not.
    product(QStringLiteral("at the limit"), 5, QStringLiteral("null"), 0, 5);
    product(QStringLiteral("above"), 6, QStringLiteral("null"), 0, 5);
    // A limit of 0 means that no limit is set. Without that exception, -1 against 0 would count as
    // low and this product would appear.
    product(QStringLiteral("no limit"), -1, QStringLiteral("null"), 0, 0);
    product(QStringLiteral("below"), 1.5, QStringLiteral("null"), 0, 2);
    auto rows = catalogue::lowStockRows(m_db);
    ASSERT_TRUE(rows.ok());
    // Fatal, because the lines below index both rows.
    ASSERT_EQ(rows.value().size(), 2);
    const Row& first = rows.value().first();
    // The keys and their order are part of what the document relies on, so renaming a column in
    // the statement breaks this check.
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
    // No rate has the id 99, which stands for a product whose tax was deleted. It must stay in the
    // report with a tax of 0 and not drop out with the missing rate.
    product(QStringLiteral("tax gone"), 1, QStringLiteral("null"), 0, 0, 99);
    auto report = catalogue::productReport(m_db, ProductSelection::All, catalogue::PriceColumn::Price1WithTax, today);
    ASSERT_TRUE(report.ok());
    const catalogue::ProductLines& rows = report.value().rows;
    ASSERT_EQ(rows.size(), 3);
    // The counter products cost 10: 19 % of it, 0 without a tax.
    EXPECT_DOUBLE_EQ(rows[0].tax.toDouble(), 1.9);
    EXPECT_DOUBLE_EQ(rows[1].tax.toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(rows[2].tax.toDouble(), 0.0);

    // The price total adds each unit price once, whatever the stock: 11.9 + 10 + 10 = 31.9. The
    // value total multiplies by the stock first: 23.8 + 30 + 10 = 63.8. The quantities are 2 + 3 +
    // 1 = 6.
    const auto t = catalogue::totalsOf(rows, catalogue::PriceColumn::Price1WithTax);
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
    // Stock 0 and a rate id without a rate: the product adds its bare price to the price total and
    // nothing to quantity or value.
    product(QStringLiteral("tax gone"), 0, QStringLiteral("null"), 0, 0, 99);
    // The counter products sell at 10, 12 and 14 and cost 5.
    struct Case {
        const char* name;
        ProductSelection selection;
        catalogue::PriceColumn price;
        QStringList rows;
        // `prices` is the sum of the unit prices, one per row, and `value` the sum of price times
        // stock.
        double quantity, prices, value;
    };
    using P = catalogue::PriceColumn;
    // All four stocks add up to 2 - 3 + 4 + 0 = 3. At cost 5 that gives prices of 4 * 5 = 20 and a
    // value of 3 * 5 = 15; at price 2 it gives 4 * 12 = 48 and 3 * 12 = 36. With tax only the
    // first product changes, so the prices are 11.9 + 3 * 10 = 41.9 and the value is 23.8 - 30 +
    // 40 + 0 = 33.8.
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
        for (const catalogue::ProductLine& r : report.value().rows)
            names << r.name.toString();
        EXPECT_EQ(names, c.rows);
        // The tolerance leaves room for floating-point sums such as 11.9 * 2 - 30 + 40.
        EXPECT_NEAR(report.value().totals.quantity, c.quantity, 1e-9);
        EXPECT_NEAR(report.value().totals.price, c.prices, 1e-9);
        EXPECT_NEAR(report.value().totals.value, c.value, 1e-9);
        // The rows the documents print carry what the code-side sums see.
        const auto inCode = catalogue::totalsOf(report.value().rows, c.price);
        EXPECT_NEAR(inCode.value, c.value, 1e-9);
    }
    // With no product frozen any more, the report must succeed with no rows and a value of 0. An
    // empty selection is not an error.
    support::query(QStringLiteral("UPDATE products2 SET state = 0"));
    auto none = catalogue::productReport(m_db, ProductSelection::Frozen, P::Price1, today);
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none.value().rows.isEmpty());
    EXPECT_EQ(none.value().totals.value, 0.0);
}

TEST(ProductTotals, AValueARowLacksCountsZero)
{
    // Each row lacks something different: the first a price, the second a quantity, the third a
    // price that is a number; the fourth is complete but holds its price as an integer.
    catalogue::ProductLines rows(4);
    rows[0].price2 = QVariant();
    rows[0].quantity = 4.0;
    rows[1].price2 = 2.5;
    rows[2].price2 = QStringLiteral("abc");
    rows[2].quantity = 1.0;
    rows[3].price2 = qint64(3);
    rows[3].quantity = 2.0;
    // A missing price does not drop the row's quantity, nor a missing quantity its price. Quantity
    // is 4 + 0 + 1 + 2 = 7, price 0 + 2.5 + 0 + 3 = 5.5, and only the last row has both factors,
    // so the value is 3 * 2 = 6.
    const auto t = catalogue::totalsOf(rows, catalogue::PriceColumn::Price2);
    EXPECT_DOUBLE_EQ(t.quantity, 7);
    EXPECT_DOUBLE_EQ(t.price, 5.5);
    EXPECT_DOUBLE_EQ(t.value, 6);
}

// The old reading, kept here as the measure of the new one: every column
// of each product made a map, the expiry told apart in code, the sums of
// the statement's window over the whole result.
bool expiredBefore(const Row& r, const QDate& day)
{
    // Digits are converted before anything else, since the strict date format below is matched
    // against western digits.
    const QString text = pos::arabicToEnglishNumbers(r.text(QStringLiteral("Date_lim")).trimmed());
    // Counting the parts first keeps texts such as "soon" or "2024-03" away from the padding step.
    if (text == QLatin1String("null") || text.split(QLatin1Char('-')).size() != 3)
        return false;
    // Padding turns "2024-3-5" into "2024-03-05", which the two-digit month and day of the format
    // require.
    const QDate date = QDate::fromString(pos::padDate(text), QStringLiteral("yyyy-MM-dd"));
    // An impossible date parses as invalid and is not expired; the day itself is.
    return date.isValid() && date <= day;
}

// Products with every kind of stored value: prices of each storage class,
// none and text, units none, blank and named, taxes present and gone,
// stocks negative, zero and none, expiry dates of every form.
TEST_F(ProductReportsTest, LinesAndTotalsEqualTheRowsOfTheStatementsBefore)
{
    const qint64 rate = support::addTaxRate(19);
    const qint64 low = support::addTaxRate(7.5);
    const QVariant prices[] = {10.0, qint64(12), QVariant(), QStringLiteral("abc"), 0.1, -3.25};
    const QVariant units[] = {QStringLiteral(" "), QVariant(), QStringLiteral("kg"), QStringLiteral("علبة")};
    const QVariant stocks[] = {5.0, 0.0, -2.0, QVariant(), qint64(7), 0.3};
    const QString expiries[] = {QStringLiteral("null"), QStringLiteral("2024-3-5"), QStringLiteral("2024-03-06"),
                                QStringLiteral("soon"), QString(), QStringLiteral("٢٠٢٤-٠٣-٠١"), QStringLiteral("2023-12-31")};
    // 42 is the least common multiple of 6 and 7, so each of the six price and stock positions
    // meets each of the seven expiries exactly once.
    for (int i = 0; i < 42; ++i) {
        // The first matching rule decides the tax: product 15 divides by both 3 and 5 and gets the
        // 19 % rate, product 5 the missing rate 99, product 1 the 7.5 % rate and product 2 none.
        // Every ninth product is frozen, beginning with the first.
        const qint64 id = product(QStringLiteral("منتج %1").arg(i), 1, expiries[i % 7], i % 9 == 0 ? 1 : 0, 0,
                                  i % 3 == 0 ? rate : (i % 5 == 0 ? 99 : (i % 7 == 1 ? low : 0)));
        // Price 3 is taken two places further on than price 2, so the two differ in each row and a
        // mix-up of the columns shows. Product 0 gets 10.0 and NULL. Price 1 is the integer 8 on
        // every fourth product (3, 7, 11 and so on) and a real number on the others.
        support::query(QStringLiteral("UPDATE products2 SET product_price2 = ?, product_price3 = ?, price_unit = ?, "
                                      "product_quantity = ?, product_price = ? WHERE product_id = ?"),
                       {prices[i % 6], prices[(i + 2) % 6], units[i % 4], stocks[i % 6], (i % 4 == 3) ? QVariant(qint64(8)) : QVariant(10.5 + i), id});
    }
    // A rate id without a row in `taxes` leaves `taxval` NULL after the left join, so the product
    // is taxed 0 like one whose TAX is 0.
    const QString taxSql = QStringLiteral(
        "CASE WHEN p.TAX = 0 OR t.taxval IS NULL THEN 0.0 ELSE p.product_price * t.taxval / 100 END");
    // The test is on the storage class of the value: NULL and a text such as "abc" count 0. One
    // arg() call fills both places of %1.
    const QString number = QStringLiteral("(CASE WHEN typeof(%1) IN ('integer', 'real') THEN %1 ELSE 0 END)");
    struct Case {
        ProductSelection selection;
        const char* condition;
        catalogue::PriceColumn price;
        const char* column;
    };
    using P = catalogue::PriceColumn;
    // The condition for Expired is deliberately wider than the selection: it only leaves out the
    // "null" mark, and expiredBefore() sorts out the rest in code.
    const Case cases[] = {
        {ProductSelection::All, "1", P::Price1, "product_price"},
        {ProductSelection::All, "1", P::Price2, "product_price2"},
        {ProductSelection::All, "1", P::Price3, "product_price3"},
        {ProductSelection::All, "1", P::Cost, "price_cost"},
        {ProductSelection::All, "1", P::Price1WithTax, "product_price"},
        {ProductSelection::OutOfStock, "product_quantity <= 0", P::Cost, "price_cost"},
        {ProductSelection::Available, "product_quantity > 0", P::Price1, "product_price"},
        {ProductSelection::Frozen, "state = 1", P::Price1, "product_price"},
        {ProductSelection::Expired, "Date_lim != 'null'", P::Price1, "product_price"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.condition) + " " + c.column);
        const bool taxed = c.price == P::Price1WithTax;
        const QString quantity = number.arg(QStringLiteral("p.product_quantity"));
        QString unitPrice = number.arg(QStringLiteral("p.") + QLatin1String(c.column));
        if (taxed)
            unitPrice = QStringLiteral("(%1 + (%2))").arg(unitPrice, taxSql);
        // TOTAL with an empty OVER () puts the sum over the whole result on each row without
        // merging the rows. The left join keeps products without a rate; an inner join would lose
        // them and change both the row count and the sums.
        Rows before = support::query(
            QStringLiteral("SELECT p.*, %1 TOTAL(%2) OVER () AS sum_quantity, TOTAL(%3) OVER () AS sum_price, "
                           "TOTAL(%3 * %2) OVER () AS sum_value FROM products2 p %4 WHERE %5 ORDER BY p.product_id")
                .arg(taxed ? taxSql + QStringLiteral(" AS tax, ") : QString(), quantity, unitPrice,
                     taxed ? QStringLiteral("LEFT JOIN taxes t ON t.tax_id = p.TAX") : QString(),
                     QLatin1String(c.condition)));
        // The window sums were taken before this filter, so they still include the rows dropped
        // here and cannot serve as the expected totals of this selection.
        if (c.selection == ProductSelection::Expired) {
            Rows kept;
            for (const Row& r : before) {
                if (expiredBefore(r, today))
                    kept << r;
            }
            before = kept;
        }
        auto report = catalogue::productReport(m_db, c.selection, c.price, today);
        ASSERT_TRUE(report.ok()) << report.failure().detail.toStdString();
        const catalogue::ProductLines& lines = report.value().rows;
        // Both lists are indexed with the same i below, so a difference in length has to end the
        // test here.
        ASSERT_EQ(lines.size(), before.size());
        // Guards against a comparison that passes because there is nothing to compare, and makes
        // the last() calls below valid.
        ASSERT_FALSE(lines.isEmpty());
        catalogue::ProductTotals sums;
        for (int i = 0; i < lines.size(); ++i) {
            const Row& b = before[i];
            const catalogue::ProductLine& l = lines[i];
            // From here on the stored values are compared, not numbers made from them: a NULL or a
            // text price must arrive in the line unchanged, even though the totals count it as 0.
            EXPECT_EQ(l.barcode, b.value(QStringLiteral("product_brc")));
            EXPECT_EQ(l.name, b.value(QStringLiteral("product_name")));
            EXPECT_EQ(l.unit, b.value(QStringLiteral("price_unit")));
            EXPECT_EQ(l.price, b.value(QStringLiteral("product_price")));
            EXPECT_EQ(l.price2, b.value(QStringLiteral("product_price2")));
            EXPECT_EQ(l.price3, b.value(QStringLiteral("product_price3")));
            EXPECT_EQ(l.cost, b.value(QStringLiteral("price_cost")));
            EXPECT_EQ(l.quantity, b.value(QStringLiteral("product_quantity")));
            EXPECT_EQ(l.expiry, b.value(QStringLiteral("Date_lim")));
            EXPECT_EQ(l.tax, b.value(QStringLiteral("tax")));
            // The sums of the window stand on every row; the expired rows were
            // summed in code.
            sums = {b.real(QStringLiteral("sum_quantity")), b.real(QStringLiteral("sum_price")),
                    b.real(QStringLiteral("sum_value"))};
        }
        // For this selection the totals are measured by running addTo() over the returned lines,
        // which the loop above has matched with the filtered rows.
        if (c.selection == ProductSelection::Expired) {
            catalogue::ProductTotals inCode;
            for (const catalogue::ProductLine& l : lines)
                catalogue::addTo(inCode, l, c.price);
            sums = inCode;
        }
        EXPECT_NEAR(report.value().totals.quantity, sums.quantity, 1e-9);
        EXPECT_NEAR(report.value().totals.price, sums.price, 1e-9);
        EXPECT_NEAR(report.value().totals.value, sums.value, 1e-9);
        // The selection alone reads the same lines.
        auto alone = catalogue::productRows(m_db, c.selection, today);
        ASSERT_TRUE(alone.ok());
        // productRows() and productReport() must agree on the selection; the count and the last
        // name are compared as a sample of the order.
        ASSERT_EQ(alone.value().size(), lines.size());
        EXPECT_EQ(alone.value().last().name, lines.last().name);
    }
}

} // namespace
