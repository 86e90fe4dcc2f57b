// The counter's favourites and all-products list on a real data file: which
// favourites are loaded (frozen and hidden never; out of stock only as a
// service under the stock filter), those shown for a category, and the list
// of every product that the all-products button reads.
#include "domain/counter/productlists.h"

#include "data/sqldb.h"
#include "domain/counter/shopstate.h"
#include "support/builders.h"
#include "support/datafile.h"

#include <gtest/gtest.h>

namespace {

using counter::Category;
using support::Product;

// Every test starts from the same seven products. Adding one to SetUp changes the lists and counts
// expected in all the tests below.
class ProductListsTest : public support::CounterFileTest {
protected:
    void SetUp() override
    {
        // Overriding SetUp replaces the base version, so it has to be called here, before products
        // are written to the data file.
        support::CounterFileTest::SetUp();
        // Each favourite stands for one rule: tea is in stock, juice is out of stock, wrapping is
        // a service without stock or category, and bread has an empty category. The last two are
        // in stock but frozen (state 1) or hidden (visibl 1).
        favourite(QStringLiteral("tea"), 3, QStringLiteral("drinks"));
        favourite(QStringLiteral("juice"), 0, QStringLiteral("drinks"));
        favourite(QStringLiteral("wrapping"), 0, QVariant(), QStringLiteral("خدمة"));
        favourite(QStringLiteral("bread"), 2, QStringLiteral(""));
        favourite(QStringLiteral("frozen"), 5, QStringLiteral("drinks"), QStringLiteral(" "), 1);
        favourite(QStringLiteral("hidden"), 5, QStringLiteral("drinks"), QStringLiteral(" "), 0, 1);
        // Not marked as a favourite, so it appears only in the list of all products. Its barcode,
        // 1, stays below those that favourite() gives out from 101 on.
        Product plain;
        plain.name = QStringLiteral("plain");
        plain.barcode = 1;
        plain.stock = 4;
        support::newProduct(plain);
    }

    void favourite(const QString& name, double stock, const QVariant& classname,
                   const QString& unit = QStringLiteral(" "), int state = 0, int visibl = 0)
    {
        Product p;
        p.name = name;
        p.barcode = ++m_barcode;
        p.stock = stock;
        p.classname = classname;
        p.unit = unit;
        p.state = state;
        p.visibl = visibl;
        p.isfav = 1;
        support::newProduct(p);
    }

    static QStringList names(const Rows& rows)
    {
        QStringList out;
        for (const Row& r : rows)
            out << r.text(QStringLiteral("product_name"));
        return out;
    }

    counter::ShopState m_state;
    qint64 m_barcode = 100;
};

TEST_F(ProductListsTest, FavouritesAreTheActiveVisibleOnesOnSale)
{
    // The rows are both returned and kept in the state, and the two must agree. The names come in
    // the order the products were created.
    auto all = counter::favprodects(m_db, m_state);
    ASSERT_TRUE(all.ok());
    const QStringList everyone{QStringLiteral("tea"), QStringLiteral("juice"), QStringLiteral("wrapping"),
                               QStringLiteral("bread")};
    EXPECT_EQ(names(all.value()), everyone);
    EXPECT_EQ(names(m_state.favouriteProducts), everyone);

    m_state.inStockOnly = true;
    auto inStock = counter::favprodects(m_db, m_state);
    ASSERT_TRUE(inStock.ok());
    // Juice, with a stock of 0, drops out; wrapping also has 0 but stays because its unit marks it
    // as a service.
    EXPECT_EQ(names(m_state.favouriteProducts),
              (QStringList{QStringLiteral("tea"), QStringLiteral("wrapping"), QStringLiteral("bread")}));
}

TEST_F(ProductListsTest, TheFavouritesShownAreThoseOfTheChosenCategory)
{
    // An empty chosen means that no chip is selected and shows everything, like Category::all().
    // Category::none() asks for products without a category, whether that is null (wrapping) or
    // empty (bread).
    struct Case {
        const char* name;
        std::optional<Category> chosen;
        QStringList shown;
    };
    const Case cases[] = {
        {"all", Category::all(),
         {QStringLiteral("tea"), QStringLiteral("juice"), QStringLiteral("wrapping"), QStringLiteral("bread")}},
        {"a category", Category::named(QStringLiteral("drinks")), {QStringLiteral("tea"), QStringLiteral("juice")}},
        {"without a category", Category::none(), {QStringLiteral("wrapping"), QStringLiteral("bread")}},
        {"the chosen chip tapped off", std::nullopt,
         {QStringLiteral("tea"), QStringLiteral("juice"), QStringLiteral("wrapping"), QStringLiteral("bread")}},
        {"a category with none", Category::named(QStringLiteral("fruit")), {}},
    };
    // The state is shared by all cases and favprodects is not called first, so this call loads the
    // favourites as well as filtering them. It builds the shown list anew each time: after the two
    // drinks, the next case shows wrapping and bread.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(counter::filterProductsByCategory(m_db, m_state, c.chosen).ok());
        EXPECT_EQ(names(m_state.shownFavourites), c.shown);
        // The badge counts every favourite, whatever is shown.
        EXPECT_EQ(m_state.favouriteProducts.size(), 4);
    }
}

TEST_F(ProductListsTest, TheAllProductsListCountsWhatTheButtonOffers)
{
    ASSERT_TRUE(counter::listprod(m_db, m_state, QString()).ok());
    // The four active favourites and the plain product. The stock filter then takes away juice,
    // which leaves 4.
    EXPECT_EQ(m_state.allProducts.count(), 5);
    m_state.inStockOnly = true;
    ASSERT_TRUE(counter::listprod(m_db, m_state, QString()).ok());
    EXPECT_EQ(m_state.allProducts.count(), 4);
    // The name and the stock filter work together: wrapping has no stock and is found only because
    // it is a service.
    ASSERT_TRUE(counter::listprod(m_db, m_state, QStringLiteral("wrap")).ok());
    ASSERT_EQ(m_state.allProducts.count(), 1);
    // The list is asked for a row together with the data file, since rows are read when they are
    // wanted.
    EXPECT_EQ(m_state.allProducts.row(m_db, 0).value().text(QStringLiteral("product_name")), QStringLiteral("wrapping"));
}

} // namespace
