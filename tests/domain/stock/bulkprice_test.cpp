// The bulk price change on a real data file: every method, direction and
// kind of price on all products or one category, rounded at the shop's
// decimal places; a run that cannot be done whole changes nothing.
#include "domain/stock/bulkprice.h"

#include "data/sqldb.h"
#include "domain/catalogue/namelists.h"
#include "support/builders.h"
#include "support/datafile.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using stock::PriceChange;
using stock::PriceDirection;
using stock::PriceKind;
using stock::PriceMethod;

// NaN is not equal to anything, itself included, so code that meets this value has to test it with
// std::isnan. In the database it corresponds to NULL.
constexpr double none = std::numeric_limits<double>::quiet_NaN(); // an empty price

// Prices 1 to 3 and the cost of one product.
struct Prices {
    double p1, p2, p3, cost;
};

// Applies stock::changePrices to three products and compares the prices that are stored
// afterwards. SetUp() adds products A, B and C and keeps their numbers in m_ids, whose order
// matches m_start and the lists the tests expect. change() builds a request, stored() reads the
// four prices of each product, and expectPrices() compares them with empty prices allowed for.
class BulkPriceTest : public support::CounterFileTest {
protected:
    void SetUp() override
    {
        // The base SetUp() must come first, since it prepares the data file that the products go
        // into.
        support::CounterFileTest::SetUp();
        // A: of the category; B: frozen, its category with outer blanks;
        // C: hidden, of another category.
        m_ids << add(QStringLiteral("A"), {19.99, 20, none, 10}, QStringLiteral("ألبان"), 0, 0)
              << add(QStringLiteral("B"), {100, 50, 30, 0.95}, QStringLiteral(" ألبان "), 1, 0)
              << add(QStringLiteral("C"), {5, 6, 7, 3}, QStringLiteral("خضر"), 0, 1);
    }

    static qint64 add(const QString& name, const Prices& p, const QString& category, int state, int visibl)
    {
        support::Product c;
        c.name = name;
        // The letter gives each product its own barcode: A is 65, so it gets 165, then 166 and 167
        // for B and C.
        c.barcode = 100 + name.at(0).unicode();
        c.price = p.p1;
        // An invalid QVariant is written as NULL, which keeps an empty price apart from a price of
        // 0.
        c.price2 = std::isnan(p.p2) ? QVariant() : QVariant(p.p2);
        c.price3 = std::isnan(p.p3) ? QVariant() : QVariant(p.p3);
        c.cost = p.cost;
        c.classname = category;
        c.state = state;
        c.visibl = visibl;
        return support::newProduct(c);
    }

    QList<Prices> stored() const
    {
        QList<Prices> all;
        for (qint64 id : m_ids) {
            // The products are read one by one in the order of m_ids, so the position in the
            // result identifies the product.
            const Row r = support::query(QStringLiteral("SELECT * FROM products2 WHERE product_id = ?"), {id}).value(0);
            // NULL is turned back into none, so that an empty price does not look like 0.
            const auto real = [&r](const char* column) { return r.isNull(column) ? none : r.real(column); };
            all << Prices{real("product_price"), real("product_price2"), real("product_price3"), real("price_cost")};
        }
        return all;
    }

    static void expectPrices(const QList<Prices>& got, const QList<Prices>& want)
    {
        // The sizes are compared fatally, because the loop indexes both lists with the same i.
        ASSERT_EQ(got.size(), want.size());
        for (int i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "product " << char('A' + i));
            const double g[] = {got[i].p1, got[i].p2, got[i].p3, got[i].cost};
            const double w[] = {want[i].p1, want[i].p2, want[i].p3, want[i].cost};
            for (int k = 0; k < 4; ++k) {
                // An expected empty price needs its own test, as EXPECT_DOUBLE_EQ fails for NaN
                // even on both sides. If a number is expected and the price is empty, the other
                // branch fails as it should.
                if (std::isnan(w[k]))
                    EXPECT_TRUE(std::isnan(g[k])) << "price " << k;
                else
                    EXPECT_DOUBLE_EQ(g[k], w[k]) << "price " << k;
            }
        }
    }

    // Sale price 1 has no flag because a sale change includes it in every case here; level2 and
    // level3 add the other two. Without a category the change covers all products.
    static PriceChange change(PriceMethod method, PriceDirection direction, PriceKind kind, double value,
                              const QString& category = catalogue::allCategories, bool level2 = false,
                              bool level3 = false)
    {
        PriceChange c;
        c.method = method;
        c.direction = direction;
        c.kind = kind;
        c.value = value;
        c.category = category;
        c.level2 = level2;
        c.level3 = level3;
        return c;
    }

    QList<qint64> m_ids;
    // Repeats the prices given in SetUp(), because the first test writes them back before each
    // case. Both places have to stay the same.
    const QList<Prices> m_start{{19.99, 20, none, 10}, {100, 50, 30, 0.95}, {5, 6, 7, 3}};
};

TEST_F(BulkPriceTest, EveryMethodDirectionKindAndCategoryAtTheShopsPlaces)
{
    using M = PriceMethod;
    using D = PriceDirection;
    using K = PriceKind;
    const QString dairy = QStringLiteral("ألبان");
    // places is the shop's number of decimals and changed counts products, not prices: raising
    // three levels of the dairy category touches five prices but gives 2.
    struct Case {
        const char* name;
        PriceChange change;
        int places;
        int changed;
        QList<Prices> after;
    };
    // Rounding is easiest to follow on A and B. 10 % more on 19.99 is 21.989, which is 21.99 at
    // two places and unchanged at three. 10 % off 0.95 is 0.855 and becomes 0.86, and 10 % more is
    // 1.045 and becomes 1.05. Such halves are not exact in binary, so the rounding has to treat
    // them as decimal halves. Dividing 0.95 by a rate of 3 gives 0.3167, stored as 0.32.
    const Case cases[] = {
        {"10 % more on sale price 1 of all, rounded half away from zero",
         change(M::Percentage, D::Increase, K::Sale, 10), 2, 3,
         {{21.99, 20, none, 10}, {110, 50, 30, 0.95}, {5.5, 6, 7, 3}}},
        {"the same at three places", change(M::Percentage, D::Increase, K::Sale, 10), 3, 3,
         {{21.989, 20, none, 10}, {110, 50, 30, 0.95}, {5.5, 6, 7, 3}}},
        {"levels 2 and 3 of one category, its blanks and frozen product included; an empty level stays empty",
         change(M::Percentage, D::Increase, K::Sale, 10, dairy, true, true), 2, 2,
         {{21.99, 22, none, 10}, {110, 55, 33, 0.95}, {5, 6, 7, 3}}},
        {"level 3 alone beside level 1", change(M::Amount, D::Increase, K::Sale, 1, dairy, false, true), 2, 2,
         {{20.99, 20, none, 10}, {101, 50, 31, 0.95}, {5, 6, 7, 3}}},
        {"an amount off the purchase price leaves the sale prices",
         change(M::Amount, D::Decrease, K::Purchase, 0.5), 2, 3,
         {{19.99, 20, none, 9.5}, {100, 50, 30, 0.45}, {5, 6, 7, 2.5}}},
        {"10 % off the purchase price, half away from zero", change(M::Percentage, D::Decrease, K::Purchase, 10), 2, 3,
         {{19.99, 20, none, 9}, {100, 50, 30, 0.86}, {5, 6, 7, 2.7}}},
        {"ticked levels do not count for the purchase price",
         change(M::Percentage, D::Increase, K::Purchase, 10, dairy, true, true), 2, 2,
         {{19.99, 20, none, 11}, {100, 50, 30, 1.05}, {5, 6, 7, 3}}},
        {"an exchange rate multiplies on an increase", change(M::ExchangeRate, D::Increase, K::Sale, 3), 2, 3,
         {{59.97, 20, none, 10}, {300, 50, 30, 0.95}, {15, 6, 7, 3}}},
        {"and divides on a decrease", change(M::ExchangeRate, D::Decrease, K::Purchase, 3), 2, 3,
         {{19.99, 20, none, 3.33}, {100, 50, 30, 0.32}, {5, 6, 7, 1}}},
        {"100 % off gives 0", change(M::Percentage, D::Decrease, K::Sale, 100), 2, 3,
         {{0, 20, none, 10}, {0, 50, 30, 0.95}, {0, 6, 7, 3}}},
        {"0 rewrites every price as it was", change(M::Amount, D::Increase, K::Sale, 0, catalogue::allCategories, true, true),
         2, 3, {{19.99, 20, none, 10}, {100, 50, 30, 0.95}, {5, 6, 7, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // iadadat holds one settings row, so no WHERE is needed. The decimals are set before the
        // run, because changePrices takes them from the file and not from the request.
        support::query(QStringLiteral("UPDATE iadadat SET numpart = ?"), {c.places});
        // All prices go back to their start, so each case is independent of the ones before it.
        for (int i = 0; i < m_ids.size(); ++i) {
            const Prices& p = m_start[i];
            support::query(QStringLiteral("UPDATE products2 SET product_price = ?, product_price2 = ?, "
                                          "product_price3 = ?, price_cost = ? WHERE product_id = ?"),
                           {p.p1, std::isnan(p.p2) ? QVariant() : p.p2, std::isnan(p.p3) ? QVariant() : p.p3, p.cost,
                            m_ids[i]});
        }
        auto changed = stock::changePrices(m_db, c.change);
        ASSERT_TRUE(changed.ok()) << changed.failure().detail.toStdString();
        // Products whose new price equals the old one count too: the case with amount 0 expects 3.
        EXPECT_EQ(changed.value(), c.changed);
        expectPrices(stored(), c.after);
    }
}

TEST_F(BulkPriceTest, ARunThatCannotBeDoneWholeChangesNothing)
{
    using M = PriceMethod;
    using D = PriceDirection;
    using K = PriceKind;
    // B's third price is a text left by an older file.
    support::query(QStringLiteral("UPDATE products2 SET product_price3 = 'abc' WHERE product_id = ?"), {m_ids[1]});
    struct Case {
        const char* name;
        PriceChange change;
        const char* key;
        QString about;
    };
    // Each case fails at a different point. Taking 5 off the cost leaves A at 5 but puts B below
    // 0, so A must not stay changed. A rate of 0 and an amount of 1e14 are refused as values, so
    // no product is named. The rate 1e12 is accepted as a value, but 19.99 times it is too large,
    // so A is named. With level 3 on, A's empty price is passed over and B's text is reported.
    const Case cases[] = {
        {"an amount taking one cost below 0", change(M::Amount, D::Decrease, K::Purchase, 5), "bulkPriceBelowZero",
         QStringLiteral("B")},
        {"150 % off", change(M::Percentage, D::Decrease, K::Sale, 150), "bulkPriceBelowZero", QStringLiteral("A")},
        {"a rate of 0", change(M::ExchangeRate, D::Decrease, K::Sale, 0), "bulkRateZero", QString()},
        {"a value that cannot be kept", change(M::Amount, D::Increase, K::Sale, 1e14), "amountTooLarge", QString()},
        {"a price that would grow beyond what can be kept", change(M::ExchangeRate, D::Increase, K::Sale, 1e12),
         "priceInvalid", QStringLiteral("A")},
        {"a price that is not a number", change(M::Amount, D::Increase, K::Sale, 1, catalogue::allCategories, false, true),
         "priceInvalid", QStringLiteral("B")},
    };
    // Taken after the text was put into B, so that it shows the state the runs start from.
    const QList<Prices> before = stored();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto changed = stock::changePrices(m_db, c.change);
        ASSERT_FALSE(changed.ok());
        EXPECT_EQ(changed.failure().key, QString::fromLatin1(c.key));
        EXPECT_EQ(changed.failure().subject, c.about);
        // A is the product to look at because it comes first: in the cases that fail on B, its new
        // price had already been worked out. The comparison is exact, since an untouched value has
        // not been rounded.
        EXPECT_EQ(support::scalarReal(QStringLiteral("SELECT price_cost FROM products2 WHERE product_id = ?"), {m_ids[0]}),
                  before[0].cost);
        EXPECT_EQ(support::scalarReal(QStringLiteral("SELECT product_price FROM products2 WHERE product_id = ?"),
                                      {m_ids[0]}),
                  before[0].p1);
    }
    // Only the prices that change are read: the text in the third price
    // does not stop a change of the first.
    auto first = stock::changePrices(m_db, change(M::Amount, D::Increase, K::Sale, 1));
    // The request is the same as the last failing one but without level 3, so B's text is not read
    // and all three products change.
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first.value(), 3);

    // A category no product carries changes nothing and says so.
    auto nothing = stock::changePrices(m_db, change(M::Amount, D::Increase, K::Sale, 1, QStringLiteral("لحوم")));
    // A category without products is a success with a count of 0, unlike the refusals above.
    ASSERT_TRUE(nothing.ok());
    EXPECT_EQ(nothing.value(), 0);
}

TEST_F(BulkPriceTest, CategoryListAndValueField)
{
    support::Product p;
    // Alongside two plain names the list has blanks, no value and the text null, none of which may
    // be offered as a category, and one name with a trailing blank.
    for (const QVariant& name : {QVariant(QStringLiteral("Zeta")), QVariant(QStringLiteral("  ")), QVariant(),
                                 QVariant(QStringLiteral("null")), QVariant(QStringLiteral("خضر ")),
                                 QVariant(QStringLiteral("alpha"))}) {
        // The same Product is reused, so its barcode has to go up before each insert.
        p.barcode++;
        p.classname = name;
        support::newProduct(p);
    }
    auto names = stock::priceCategories(m_db);
    ASSERT_TRUE(names.ok());
    // Trimming merges the name with the trailing blank into C's category and B's into A's, so each
    // appears once. Sorting is by character code: the capital Z comes before the small a, and
    // Arabic letters follow the Latin ones.
    EXPECT_EQ(names.value(), QStringList({"Zeta", "alpha", "ألبان", "خضر"}));

    // An empty field and a lone point give no value, which the caller can tell from a typed 0.
    EXPECT_FALSE(stock::readPriceValue(QString()).has_value());
    EXPECT_FALSE(stock::readPriceValue(QStringLiteral(".")).has_value());
    // The number at the beginning is used and the rest is dropped, so 12.5x reads as 12.5.
    // Arabic-Indic digits are read like Latin ones.
    EXPECT_EQ(stock::readPriceValue(QStringLiteral("12.5x")), 12.5);
    EXPECT_EQ(stock::readPriceValue(QStringLiteral("٣.٥")), 3.5);
}

} // namespace
