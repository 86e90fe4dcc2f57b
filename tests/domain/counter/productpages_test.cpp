// The product lists of the selling screens on a real data file: which
// products a query offers (name, category, stock, services, frozen, hidden,
// favourites), in product-id order, and the reading of a long list page by
// page, whatever order its rows are asked for in.
#include "domain/counter/productpages.h"

#include "data/sqldb.h"
#include "support/builders.h"
#include "support/datafile.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

using counter::Category;
using counter::ProductPages;
using counter::ProductQuery;
using counter::StockFilter;
using support::Product;

// Products get barcodes from 1001 upwards, so tests need to state only what a query filters on.
class ProductPagesTest : public support::CounterFileTest {
protected:
    // Returns the new product's id, which the test of the long list collects to know what each
    // place must hold.
    qint64 product(const QString& name, double stock, const QVariant& classname, const QString& unit = QStringLiteral(" "),
                   int state = 0, int visibl = 0, int isfav = 0)
    {
        Product p;
        p.name = name;
        p.barcode = ++m_barcode;
        p.stock = stock;
        p.classname = classname;
        p.unit = unit;
        p.state = state;
        p.visibl = visibl;
        p.isfav = isfav;
        return support::newProduct(p);
    }

    // The names of a list, read from its first row to its last.
    QStringList names(const ProductQuery& query)
    {
        // Each query is read in two ways, row by row through the pages and all at once with
        // productRows, and both must give the same names in the same order. Every case that uses
        // this helper checks both.
        auto pages = ProductPages::open(m_db, query);
        // EXPECT and an early return take the place of ASSERT, which cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(pages.ok()) << (pages.ok() ? "" : pages.failure().detail.toStdString());
        QStringList out;
        if (!pages)
            return out;
        for (int i = 0; i < pages.value().count(); ++i)
            out << pages.value().row(m_db, i).value().text(QStringLiteral("product_name"));
        // The short lists read every row at once, the same rows.
        auto all = counter::productRows(m_db, query);
        EXPECT_TRUE(all.ok());
        QStringList direct;
        // A failed read counts as an empty list here, so that value() is not called on a failure.
        for (const Row& r : all.valueOr({}))
            direct << r.text(QStringLiteral("product_name"));
        EXPECT_EQ(direct, out);
        return out;
    }

    qint64 m_barcode = 1000;
};

TEST_F(ProductPagesTest, QueriesOfferTheActiveVisibleProductsTheyAskFor)
{
    const QVariant none;
    const QString grocery = QStringLiteral("بقالة");
    // The products are created in the order in which the expected lists name them, because lists
    // come in product-id order. A new product belongs in the same position in both places.
    product(QStringLiteral("sugar white"), 5, grocery);
    product(QStringLiteral("sugar brown"), 0, grocery);
    product(QStringLiteral("delivery"), 0, none, QStringLiteral("خدمة"));
    // A service is known by its unit, and this is the second accepted spelling. Stock is 0 for
    // both services, so only the unit can bring them through the stock filter.
    product(QStringLiteral("washing"), 0, QStringLiteral(""), QStringLiteral("Service"));
    product(QStringLiteral("sugar frozen"), 5, grocery, QStringLiteral(" "), 1);
    product(QStringLiteral("sugar hidden"), 5, grocery, QStringLiteral(" "), 0, 1);
    product(QStringLiteral("tea"), 3, QStringLiteral("مشروبات"), QStringLiteral(" "), 0, 0, 1);
    // Negative stock counts as out of stock: coffee is missing wherever the stock filter is on.
    product(QStringLiteral("coffee"), -1, none, QStringLiteral(" "), 0, 0, 1);
    // Both kinds of quote are in the name, so a search text or a name pasted unescaped into a
    // query would break it.
    product(QStringLiteral("it's \"quoted\""), 2, QStringLiteral(""));

    // The fields are combined with "and": "sugar" with the stock filter keeps only sugar white,
    // since sugar brown has 0 in stock.
    struct Case {
        const char* name;
        QString text;
        Category category;
        StockFilter stock;
        bool favourites;
        QStringList expected;
    };
    // Sugar frozen and sugar hidden are absent, though both have 5 in stock. No query below may
    // offer them, not even one that asks for their name or category.
    const QStringList everyone{QStringLiteral("sugar white"), QStringLiteral("sugar brown"), QStringLiteral("delivery"),
                               QStringLiteral("washing"),     QStringLiteral("tea"),         QStringLiteral("coffee"),
                               QStringLiteral("it's \"quoted\"")};
    // Two cases look alike but differ: Category::none() takes null and empty categories, four
    // products here, while a category named by the empty text leaves out the null ones, delivery
    // and coffee.
    const Case cases[] = {
        {"every active visible product", {}, Category::all(), StockFilter::Any, false, everyone},
        {"in stock or a service, both spellings",
         {},
         Category::all(),
         StockFilter::InStockOrService,
         false,
         {QStringLiteral("sugar white"), QStringLiteral("delivery"), QStringLiteral("washing"), QStringLiteral("tea"),
          QStringLiteral("it's \"quoted\"")}},
        {"a name, in any case of its letters", QStringLiteral("SUGAR"), Category::all(), StockFilter::Any, false,
         {QStringLiteral("sugar white"), QStringLiteral("sugar brown")}},
        {"a piece of a name", QStringLiteral("ug"), Category::all(), StockFilter::Any, false,
         {QStringLiteral("sugar white"), QStringLiteral("sugar brown")}},
        {"a name and the stock", QStringLiteral("sugar"), Category::all(), StockFilter::InStockOrService, false,
         {QStringLiteral("sugar white")}},
        {"a service found by its name keeps its place under the stock filter", QStringLiteral("deliv"),
         Category::all(), StockFilter::InStockOrService, false, {QStringLiteral("delivery")}},
        {"quotes are text like any other", QStringLiteral("\"quoted\""), Category::all(), StockFilter::Any, false,
         {QStringLiteral("it's \"quoted\"")}},
        {"a category", {}, Category::named(grocery), StockFilter::Any, false,
         {QStringLiteral("sugar white"), QStringLiteral("sugar brown")}},
        {"a category and a name", QStringLiteral("brown"), Category::named(grocery), StockFilter::Any, false,
         {QStringLiteral("sugar brown")}},
        {"without a category: null or empty", {}, Category::none(), StockFilter::Any, false,
         {QStringLiteral("delivery"), QStringLiteral("washing"), QStringLiteral("coffee"),
          QStringLiteral("it's \"quoted\"")}},
        {"the empty category alone", {}, Category::named(QString(QLatin1String(""))), StockFilter::Any, false,
         {QStringLiteral("washing"), QStringLiteral("it's \"quoted\"")}},
        {"the favourites", {}, Category::all(), StockFilter::Any, true, {QStringLiteral("tea"), QStringLiteral("coffee")}},
        {"the favourites in stock", {}, Category::all(), StockFilter::InStockOrService, true, {QStringLiteral("tea")}},
        {"nothing matches", QStringLiteral("xyz"), Category::all(), StockFilter::Any, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProductQuery query;
        query.text = c.text;
        query.category = c.category;
        query.stock = c.stock;
        query.favouritesOnly = c.favourites;
        EXPECT_EQ(names(query), c.expected);
    }
}

TEST_F(ProductPagesTest, ALongListReadsTheSameRowsInAnyOrder)
{
    // Five pages and a bit; every seventh product frozen, so that the ids
    // of the list have gaps.
    QList<qint64> expected;
    // All the products are written in one transaction, and its success is asserted before anything
    // is read, as expected would otherwise not match the file.
    ASSERT_TRUE(m_db.transaction([&](Tx&) {
        for (int i = 0; i < 5 * ProductPages::pageSize + 17; ++i) {
            // Items 3, 10, 17 and so on are frozen. Place 3 of the list therefore holds item 4,
            // and a row cannot be found by adding its place to the first id.
            const int state = i % 7 == 3 ? 1 : 0;
            const qint64 id = product(QStringLiteral("item %1").arg(i), 1, QStringLiteral(""), QStringLiteral(" "), state);
            // The page count in the loop is that of the products made; the list itself is shorter
            // by the frozen ones.
            if (state == 0)
                expected << id;
        }
    }).ok());

    // Rows are compared by id, which is enough to show that a place was answered with the right
    // product.
    const auto idAt = [&](ProductPages& pages, int i) {
        return pages.row(m_db, i).value().integer(QStringLiteral("product_id"));
    };
    // places takes the length of the list and gives the places to ask for, in order.
    struct Order {
        const char* name;
        std::function<QList<int>(int)> places;
    };
    // For a list of 5 the wrap asks for 0, 4, 3, 2, 1: it jumps from the first page to the last
    // and then walks backwards over every page border.
    const Order orders[] = {
        {"first to last", [](int n) { QList<int> p; for (int i = 0; i < n; ++i) p << i; return p; }},
        {"last to first", [](int n) { QList<int> p; for (int i = n - 1; i >= 0; --i) p << i; return p; }},
        {"the wrap: first, last, then down from it",
         [](int n) { QList<int> p{0, n - 1}; for (int i = n - 2; i > 0; --i) p << i; return p; }},
        {"jumps",
         [](int n) {
             QList<int> p;
             // The fixed seed gives the same jumps on each run, so a failure can be repeated.
             // bounded(n) stays below n, and with 3 x n draws many places are asked for more than
             // once.
             QRandomGenerator random(7);
             for (int i = 0; i < 3 * n; ++i)
                 p << int(random.bounded(n));
             return p;
         }},
    };
    // The list is opened again for each order; pages already read for one order would otherwise
    // hide a mistake in the next.
    for (const Order& order : orders) {
        SCOPED_TRACE(order.name);
        auto pages = ProductPages::open(m_db, ProductQuery{});
        ASSERT_TRUE(pages.ok());
        // The count is checked first, because the places below are worked out from expected and
        // not from the list.
        ASSERT_EQ(pages.value().count(), expected.size());
        for (int place : order.places(int(expected.size()))) {
            // ASSERT stops at the first wrong row instead of reporting every later one.
            ASSERT_EQ(idAt(pages.value(), place), expected.at(place)) << "row " << place;
        }
        // Past the end there is nothing.
        EXPECT_TRUE(pages.value().row(m_db, int(expected.size())).value().isEmpty());
    }

    // A list narrowed by a name reads its pages the same way.
    ProductQuery query;
    // A name matches by any piece of it, so this finds item 1, item 11, item 12, item 100 and
    // others: rows with uneven gaps between their ids.
    query.text = QStringLiteral("item 1");
    auto pages = ProductPages::open(m_db, query);
    ASSERT_TRUE(pages.ok());
    const Rows direct = counter::productRows(m_db, query).value();
    ASSERT_EQ(pages.value().count(), direct.size());
    // Read from the end, so that the last page is needed before the first.
    for (int i = int(direct.size()) - 1; i >= 0; --i)
        EXPECT_EQ(idAt(pages.value(), i), direct.at(i).integer(QStringLiteral("product_id")));
}

// Opening settles which products are in the list and how many there are; a row's content is read
// later. A place therefore keeps its product whatever happens to the table in between.
TEST_F(ProductPagesTest, AListKeepsItsProductsAndADeletedOneReadsAsEmpty)
{
    for (int i = 0; i < 4; ++i)
        product(QStringLiteral("item %1").arg(i), 1, QStringLiteral(""));
    auto pages = ProductPages::open(m_db, ProductQuery{});
    ASSERT_TRUE(pages.ok());
    // No row is asked for before the two changes below; a page read earlier could not show what
    // they do.
    ASSERT_EQ(pages.value().count(), 4);
    // Changed by another till after the list was read, before its page.
    support::query(QStringLiteral("UPDATE products2 SET state = 1 WHERE product_name = 'item 1'"));
    support::query(QStringLiteral("DELETE FROM products2 WHERE product_name = 'item 2'"));
    // Item 1 is now frozen and a new list would leave it out, but this one still gives it.
    EXPECT_EQ(pages.value().row(m_db, 1).value().text(QStringLiteral("product_name")), QStringLiteral("item 1"));
    // The deleted product leaves an empty row at its own place. Item 3 stays at place 3 and does
    // not move up, so callers must be ready for an empty row inside the list as well as past its
    // end.
    EXPECT_TRUE(pages.value().row(m_db, 2).value().isEmpty());
    EXPECT_EQ(pages.value().row(m_db, 3).value().text(QStringLiteral("product_name")), QStringLiteral("item 3"));
}

} // namespace
