// The ways products reach the purchase basket, on a real data file: codes
// by every barcode of any product, the name search and the lists of the
// active, visible products whatever their stock, and how each way keeps
// the list of product ids.
#include "domain/purchases/picks.h"
#include "domain/purchases/state.h"

#include "data/sqldb.h"
#include "support/builders.h"
#include "support/datafile.h"

#include <gtest/gtest.h>

namespace {

using purchases::NewBuyScreenState;
using support::Product;

// Fixture over one counter data file. Its helpers make products and run the scan and the name
// search through the purchase code, reporting a failed call with EXPECT and not ASSERT, so that a
// test goes on to its own checks after a failure.
class PurchasePicksTest : public support::CounterFileTest {
protected:
    // Writes one product and returns its id. The defaults give a product in stock, active and
    // visible; a 1 in state makes it frozen and a 1 in visibl makes it hidden, as the cases below
    // use them.
    qint64 product(const QString& name, qint64 barcode, double stock = 3, int state = 0, int visibl = 0)
    {
        Product p;
        p.name = name;
        p.barcode = barcode;
        p.stock = stock;
        p.state = state;
        p.visibl = visibl;
        p.unit = QStringLiteral("كغ");
        return support::newProduct(p);
    }

    // False means that nothing was added. A failed call gives false as well, but only after the
    // EXPECT has marked the test as failed, so the two are not confused.
    bool scan(NewBuyScreenState& state, const QString& code)
    {
        auto added = purchases::handleBarcodeScan(m_db, state, code);
        EXPECT_TRUE(added.ok());
        return added.ok() && added.value();
    }

    QStringList searchNames(const QString& text)
    {
        // The whole list, read on to its end as the drop-down scrolls.
        auto found = purchases::getprouducttable(m_db, text);
        EXPECT_TRUE(found.ok());
        QStringList names;
        if (!found)
            return names;
        // A reference into the result, so each further read extends the rows already held there; a
        // copy would leave found at its first batch.
        purchases::NameSearch& search = found.value();
        while (!search.complete)
            EXPECT_TRUE(purchases::moreSearchResults(m_db, search).ok());
        for (const Row& r : search.rows)
            names << r.text(QStringLiteral("product_name"));
        // Sorted because these tests check which names are found and not the order they come in.
        // Lists compared with this result must therefore be written in sorted order.
        names.sort();
        return names;
    }
};

TEST_F(PurchasePicksTest, CodesFindAnyProductByAnyOfItsBarcodes)
{
    const qint64 plain = product(QStringLiteral("plain"), 12345);
    const qint64 french = product(QStringLiteral("french"), 12456);
    const qint64 frozen = product(QStringLiteral("frozen"), 77, 0, 1);
    const qint64 hidden = product(QStringLiteral("hidden"), 78, 0, 0, 1);
    const qint64 a = product(QStringLiteral("A"), 500);
    const qint64 b = product(QStringLiteral("B"), 600);
    // 600 is B's main barcode and, in `Barcode`, A's only: the `Barcode`
    // rows come first.
    support::query(QStringLiteral("DELETE FROM Barcode WHERE product_id = ?"), {b});
    // The delete before this leaves B reachable by 600 through its main barcode alone. The scan
    // giving A then shows that a Barcode row wins over another product's main barcode.
    support::query(QStringLiteral("INSERT INTO Barcode (product_id, barcode) VALUES (?, 600)"), {a});
    // 700 is held by two `Barcode` rows: the first in table order wins.
    support::query(QStringLiteral("INSERT INTO Barcode (product_id, barcode) VALUES (?, 700)"), {b});
    // A was made before B, yet B's row for 700 went in first, so a lookup that ordered by product
    // would give A and fail the case below.
    support::query(QStringLiteral("INSERT INTO Barcode (product_id, barcode) VALUES (?, 700)"), {a});
    // A code left behind by a product no longer kept.
    support::query(QStringLiteral("INSERT INTO Barcode (product_id, barcode) VALUES (9999, 31)"));

    struct Case {
        const char* name;
        const char* code;
        qint64 product; // 0: nothing added
    };
    // "0012345" is compared as the number 12345. The French case is what the unshifted digit keys
    // 1, 2, 4, 5 and 6 type on that layout, so it must read as 12456. The twenty nines exceed the
    // largest qint64 and must find nothing instead of wrapping round to some other code. 31 has a
    // Barcode row, but product 9999 does not exist.
    const Case cases[] = {
        {"main barcode", "12345", plain},
        {"leading zeros", "0012345", plain},
        {"French keyboard layout", "&\xC3\xA9'(-", french},
        {"frozen product", "77", frozen},
        {"hidden product", "78", hidden},
        {"Barcode row before a main barcode", "600", a},
        {"first of two Barcode rows", "700", b},
        {"no such code", "4242", 0},
        {"letters", "abc", 0},
        {"beyond a 64-bit number", "99999999999999999999", 0},
        {"product gone", "31", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new state for each case, as a basket carried over would hide a scan that added nothing
        // or the wrong product.
        NewBuyScreenState state;
        EXPECT_EQ(scan(state, QString::fromUtf8(c.code)), c.product != 0);
        if (c.product == 0) {
            EXPECT_TRUE(state.basket.isEmpty());
            EXPECT_TRUE(state.basketProductIds.isEmpty());
        } else {
            // Stops the test here if the basket is empty, since first() on an empty list is not
            // allowed.
            ASSERT_EQ(state.basket.size(), 1);
            EXPECT_EQ(state.basket.first().productId(), c.product);
            EXPECT_EQ(state.basketProductIds, QList<qint64>{c.product});
        }
    }
}

// A repeated scan raises the quantity of the line already there, but its id is appended to
// basketProductIds each time. Picks from the lists differ in this, as the last test of the file
// shows.
TEST_F(PurchasePicksTest, ScansAppendTheIdEachTimeAndMergeOrStack)
{
    const qint64 a = product(QStringLiteral("A"), 11);
    NewBuyScreenState merged;
    EXPECT_TRUE(scan(merged, QStringLiteral("11")));
    EXPECT_TRUE(scan(merged, QStringLiteral("11")));
    ASSERT_EQ(merged.basket.size(), 1);
    EXPECT_DOUBLE_EQ(merged.basket.first().quantity(), 2.0);
    // The list is in parentheses because the macro would otherwise take the comma inside the
    // braces as the start of another argument.
    EXPECT_EQ(merged.basketProductIds, (QList<qint64>{a, a}));

    NewBuyScreenState stacked;
    stacked.newLinePerAdd = true;
    EXPECT_TRUE(scan(stacked, QStringLiteral("11")));
    EXPECT_TRUE(scan(stacked, QStringLiteral("11")));
    EXPECT_EQ(stacked.basket.size(), 2);
}

// Of the six products, only the frozen and the hidden one drop out; stocks of 0 and -4 do not
// matter. The barcodes have no part in the search.
TEST_F(PurchasePicksTest, NameSearchOffersActiveVisibleProductsWhateverTheirStock)
{
    product(QStringLiteral("milk full"), 1, 5);
    product(QStringLiteral("milk none"), 2, 0);
    product(QStringLiteral("milk owed"), 3, -4);
    product(QStringLiteral("milk frozen"), 4, 5, 1);
    product(QStringLiteral("milk hidden"), 5, 5, 0, 1);
    product(QStringLiteral("it's milk"), 6, 1);

    EXPECT_EQ(searchNames(QStringLiteral("mi")),
              (QStringList{"it's milk", "milk full", "milk none", "milk owed"}));
    // Two letters and four letters are looked up in different ways, so the same list is expected
    // from both.
    EXPECT_EQ(searchNames(QStringLiteral("milk")),
              (QStringList{"it's milk", "milk full", "milk none", "milk owed"}));
    // The apostrophe is part of the text searched for. It must neither end an SQL string nor be
    // read as syntax of the names' index.
    EXPECT_EQ(searchNames(QStringLiteral("'")), QStringList{"it's milk"});
    EXPECT_EQ(searchNames(QStringLiteral("it's")), QStringList{"it's milk"});
    // Empty text finds nothing in the name search, while listprod below takes an empty filter as
    // no filter and lists all four offered products.
    EXPECT_TRUE(searchNames(QString()).isEmpty());

    NewBuyScreenState state;
    ASSERT_TRUE(purchases::listprod(m_db, state, QString()).ok());
    EXPECT_EQ(state.allProducts.count(), 4);
    // The second call replaces the list of the first, so the count falls from 4 to 1 and does not
    // grow to 5.
    ASSERT_TRUE(purchases::listprod(m_db, state, QStringLiteral("none")).ok());
    EXPECT_EQ(state.allProducts.count(), 1);
}

TEST_F(PurchasePicksTest, TheNameSearchReachesEveryMatchHoweverMany)
{
    // 120 matches, more than the drop-down reads at once, among products
    // that do not match; three letters and more are found through the
    // names' index, fewer by reading the names.
    QStringList expected;
    for (int i = 1; i <= 120; ++i) {
        // Padded to three digits, "tea 001" to "tea 120", so that the order of making is also the
        // sorted order that searchNames returns.
        const QString name = QStringLiteral("tea %1").arg(i, 3, 10, QLatin1Char('0'));
        product(name, 1000 + i);
        expected << name;
        if (i % 10 == 0)
            product(QStringLiteral("sugar %1").arg(i), 5000 + i);
    }
    for (const char* text : {"tea", "te"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(searchNames(QString::fromLatin1(text)), expected);
        // The first rows come at once, the rest as the list is read on.
        auto found = purchases::getprouducttable(m_db, QString::fromLatin1(text));
        ASSERT_TRUE(found.ok());
        EXPECT_LT(found.value().rows.size(), 120);
        EXPECT_FALSE(found.value().complete);
    }
    // Once complete, reading on adds nothing.
    auto one = purchases::getprouducttable(m_db, QStringLiteral("sugar 120"));
    ASSERT_TRUE(one.ok());
    EXPECT_TRUE(one.value().complete);
    ASSERT_TRUE(purchases::moreSearchResults(m_db, one.value()).ok());
    EXPECT_EQ(one.value().rows.size(), 1);
}

TEST_F(PurchasePicksTest, SearchRowsShowTheStockAsAQuantityAndTheCostAsMoney)
{
    const Row row = Row::of({{QStringLiteral("product_name"), QStringLiteral("tea")},
                             {QStringLiteral("price_unit"), QStringLiteral("box")},
                             {QStringLiteral("product_quantity"), 3.0},
                             {QStringLiteral("price_cost"), 2.5}});
    // The 2 is the number of decimals for money: 2.5 becomes "2.50", while the quantity 3.0 loses
    // its decimals and the unit goes in brackets after the name.
    const purchases::SearchRowTexts texts = purchases::searchRowTexts(row, 2);
    EXPECT_EQ(texts.name, QStringLiteral("tea[box]"));
    EXPECT_EQ(texts.quantity, QStringLiteral("3"));
    EXPECT_EQ(texts.cost, QStringLiteral("2.50"));

    // A unit of blanks counts as no unit, so no brackets appear. A missing name shows as "Unknown"
    // and missing numbers as zero.
    const Row bare = Row::of({{QStringLiteral("price_unit"), QStringLiteral(" ")}});
    const purchases::SearchRowTexts none = purchases::searchRowTexts(bare, 2);
    EXPECT_EQ(none.name, QStringLiteral("Unknown"));
    EXPECT_EQ(none.quantity, QStringLiteral("0"));
    EXPECT_EQ(none.cost, QStringLiteral("0.00"));
}

TEST_F(PurchasePicksTest, ListPicksRecordAProductOnceUnlessLinesStack)
{
    const qint64 a = product(QStringLiteral("A"), 50);
    // Made after A with the same main barcode, so that PrdID below has two products to choose
    // from.
    const qint64 twin = product(QStringLiteral("A twin"), 50);
    const qint64 frozen = product(QStringLiteral("F"), 60, 1, 1);

    NewBuyScreenState merged;
    for (int i = 0; i < 2; ++i) {
        auto added = purchases::addSearchResult(m_db, merged, a);
        ASSERT_TRUE(added.ok());
        // True for the second pick too, although it only raises the quantity of the line that the
        // first one made.
        EXPECT_TRUE(added.value());
    }
    EXPECT_EQ(merged.basket.size(), 1);
    EXPECT_DOUBLE_EQ(merged.basket.first().quantity(), 2.0);
    EXPECT_EQ(merged.basketProductIds, QList<qint64>{a});

    // A main barcode two products share adds the first of them.
    auto picked = purchases::PrdID(m_db, merged, 50);
    ASSERT_TRUE(picked.ok());
    ASSERT_TRUE(picked.value().has_value());
    EXPECT_EQ(*picked.value(), a);
    EXPECT_NE(*picked.value(), twin);
    EXPECT_DOUBLE_EQ(merged.basket.first().quantity(), 3.0);
    EXPECT_EQ(merged.basketProductIds, QList<qint64>{a});
    // The lists offer no frozen product.
    auto none = purchases::PrdID(m_db, merged, 60);
    ASSERT_TRUE(none.ok());
    EXPECT_FALSE(none.value().has_value());
    EXPECT_EQ(merged.basket.size(), 1);

    // With a line for each add, the three picks make three lines, and the id is then recorded each
    // time, whichever of the two calls made the pick.
    NewBuyScreenState stacked;
    stacked.newLinePerAdd = true;
    ASSERT_TRUE(purchases::addSearchResult(m_db, stacked, a).ok());
    ASSERT_TRUE(purchases::addSearchResult(m_db, stacked, a).ok());
    ASSERT_TRUE(purchases::PrdID(m_db, stacked, 50).ok());
    EXPECT_EQ(stacked.basket.size(), 3);
    EXPECT_EQ(stacked.basketProductIds, (QList<qint64>{a, a, a}));
    Q_UNUSED(frozen);
}

} // namespace
