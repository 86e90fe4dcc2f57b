// A saved price quote put into the cart on a real data file: the quote's
// prices and quantities on lines made as a scan makes them, the tax of one
// piece worked out at the quote's price, quantities added to what a line
// held, the cart's product list in step, the counter's client kept, and a
// quote naming a product that is gone importing nothing.
#include "domain/counter/quoteimport.h"

#include "domain/counter/cart.h"
#include "domain/counter/shopstate.h"

#include "data/sqldb.h"
#include "support/builders.h"
#include "support/datafile.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace {

using counter::ShopState;
using support::Product;

// One line of a quote to save. The cost is the price of one piece, so 7 with quantity 1.5 is saved
// with a cost_total of 10.5.
struct QuoteLine {
    qint64 product;
    double cost;
    double quantity;
};

// The members are public because the lambdas of the case table read the product ids through a
// const QuoteImportTest&, and a test body, being a derived class, may not reach protected members
// that way.
class QuoteImportTest : public support::CounterFileTest {
public:
    void SetUp() override
    {
        support::CounterFileTest::SetUp();
        // The id of the new rate, not its percentage, is what a product carries as its tax.
        const qint64 rate = support::addTaxRate(19);
        m_tea = product(QStringLiteral("Tea"), 20.0, 0);
        m_rice = product(QStringLiteral("Rice"), 7.5, 0);
        // Taxed; its price went up from 10 to 20 since the quote.
        m_oil = product(QStringLiteral("Oil"), 20.0, rate);
    }

    qint64 product(const QString& name, double price, qint64 tax)
    {
        Product p;
        p.name = name;
        // Counted up from 500, so the three products get 501, 502 and 503 and no two share a
        // barcode.
        p.barcode = ++m_barcode;
        p.price = price;
        p.price2 = QVariant(); // no second price
        p.tax = tax;
        return support::newProduct(p);
    }

    // A quote saved at checkout, for a client of its own.
    qint64 quote(const QList<QuoteLine>& lines)
    {
        // Client 77 differs from the counter's client 5 in the test below, so a client taken over
        // from the quote would show.
        const qint64 id = m_db.insertData(QStringLiteral("INSERT INTO bonc (total, time, date, amil_id) "
                                                         "VALUES (0, '2024-01-01', '10:00:00', 77)"))
                              .value();
        for (const QuoteLine& l : lines) {
            // The name is copied into the quote's line while the product still exists; the gone
            // product is later reported by name when its products2 row has been deleted.
            const QString name = support::query(QStringLiteral("SELECT product_name FROM products2 WHERE product_id = ?"),
                                                {l.product})
                                     .value(0)
                                     .text(QStringLiteral("product_name"));
            // EXPECT and not ASSERT: a gtest ASSERT returns without a value, which a function
            // giving back an id does not allow.
            EXPECT_TRUE(m_db.insertData(QStringLiteral("INSERT INTO bonlist (bey_id, bon_id, product_id, product_name, "
                                                       "product_cost, cost_total, product_quantity) "
                                                       "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                        {id, id, l.product, name, l.cost, l.cost * l.quantity, l.quantity})
                            .ok());
        }
        return id;
    }

    // The cart as "name price x quantity (tax)" lines.
    static QString cart(const ShopState& s)
    {
        QStringList out;
        // Tax is that of one piece and not of the line: three pieces of Oil at 9 show 1.71, which
        // is 19% of 9.
        for (const CartLine& l : s.cartLines)
            out << QStringLiteral("%1 %2 x %3 (%4)").arg(l.productName()).arg(l.ppp).arg(l.quantity).arg(l.Tax);
        return out.join(QStringLiteral(", "));
    }

    QString ids(const ShopState& s) const
    {
        QStringList out;
        // An id that is neither Tea nor Rice reads as Oil.
        for (qint64 id : s.cartProductIds)
            out << (id == m_tea ? QStringLiteral("Tea") : id == m_rice ? QStringLiteral("Rice") : QStringLiteral("Oil"));
        return out.join(QLatin1Char(' '));
    }

    qint64 m_tea = 0;
    qint64 m_rice = 0;
    qint64 m_oil = 0;
    qint64 m_barcode = 500;
};

TEST_F(QuoteImportTest, QuoteLinesJoinTheCartAtTheQuotesPricesAndQuantities)
{
    struct Case {
        const char* name;
        // Goes into duplicateLines: each imported line then goes in front of the others instead of
        // joining a line of the same product.
        bool newLineOnTop;
        int priceMode;
        bool teaInCart; // the cart holds two teas at 20 before the import
        // A function and not a plain list, because the product ids exist only once SetUp has run;
        // the loop calls it with the running test.
        std::function<QList<QuoteLine>(const QuoteImportTest&)> lines;
        const char* cart;
        // The product ids in the order they were added. They are appended even where lines go on
        // top, so this order is not reversed with the cart's.
        const char* ids;
    };
    // Where a line is joined, quantities add up and the quote's last price counts for the whole
    // line: two teas at 20 plus three at 18 give 5 at 18, and Oil 1 at 10 then 2 at 9 gives 3 at
    // 9.
    const std::vector<Case> cases = {
        {"three products into an empty cart, in the quote's order", false, 0, false,
         [](const QuoteImportTest& t) {
             return QList<QuoteLine>{{t.m_tea, 18, 2}, {t.m_rice, 7, 1.5}, {t.m_oil, 10, 1}};
         },
         "Tea 18 x 2 (0), Rice 7 x 1.5 (0), Oil 10 x 1 (1.9)", "Tea Rice Oil"},
        {"a new line on top for each: the quote's order reversed", true, 0, false,
         [](const QuoteImportTest& t) {
             return QList<QuoteLine>{{t.m_tea, 18, 2}, {t.m_rice, 7, 1.5}, {t.m_oil, 10, 1}};
         },
         "Oil 10 x 1 (1.9), Rice 7 x 1.5 (0), Tea 18 x 2 (0)", "Tea Rice Oil"},
        {"a product already in the cart gets the quote's quantity on top of its own", false, 0, true,
         [](const QuoteImportTest& t) { return QList<QuoteLine>{{t.m_rice, 7, 1}, {t.m_tea, 18, 3}}; },
         "Tea 18 x 5 (0), Rice 7 x 1 (0)", "Tea Rice"},
        {"with new lines on top the cart's own line stays apart", true, 0, true,
         [](const QuoteImportTest& t) { return QList<QuoteLine>{{t.m_tea, 18, 3}}; },
         "Tea 18 x 3 (0), Tea 20 x 2 (0)", "Tea Tea"},
        {"a product twice in the quote adds up on one line", false, 0, false,
         [](const QuoteImportTest& t) { return QList<QuoteLine>{{t.m_oil, 10, 1}, {t.m_oil, 9, 2}}; },
         "Oil 9 x 3 (1.71)", "Oil"},
        {"a product twice with new lines on top: two lines", true, 0, false,
         [](const QuoteImportTest& t) { return QList<QuoteLine>{{t.m_oil, 10, 1}, {t.m_oil, 9, 2}}; },
         "Oil 9 x 2 (1.71), Oil 10 x 1 (1.9)", "Oil Oil"},
        {"no second price under the client's mode 2: the quote's price all the same", false, 2, false,
         [](const QuoteImportTest& t) { return QList<QuoteLine>{{t.m_rice, 7, 4}}; }, "Rice 7 x 4 (0)", "Rice"},
        {"an empty quote changes neither the cart nor its products", false, 0, true,
         [](const QuoteImportTest&) { return QList<QuoteLine>{}; }, "Tea 20 x 2 (0)", "Tea"},
    };
    // The cart is new for each case but the data file is shared, so the saved lines pile up:
    // 3+3+2+1+2+2+1+0 = 14, the count checked after the loop. A case added or changed moves that
    // number.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShopState s;
        s.duplicateLines = c.newLineOnTop;
        s.priceMode = c.priceMode;
        s.counterClientId = 5;
        s.idamil = 5;
        s.amilname = QStringLiteral("Nadia");
        if (c.teaInCart) {
            // readDataaa makes the line with one piece and leaves cartProductIds alone, so the
            // quantity and the id are set by hand here.
            ASSERT_TRUE(counter::readDataaa(m_db, s, m_tea).value());
            s.cartLines.first().quantity = 2;
            s.cartProductIds.append(m_tea);
        }
        const qint64 id = quote(c.lines(*this));

        const auto imported = counter::importQuote(m_db, s, id);
        // Stops the test before value() is read from a failed import; the failure's detail is only
        // evaluated when the check fails.
        ASSERT_TRUE(imported.ok()) << imported.failure().detail.toStdString();
        EXPECT_TRUE(imported.value().goneProducts.isEmpty());
        EXPECT_EQ(cart(s).toStdString(), c.cart);
        EXPECT_EQ(ids(s).toStdString(), c.ids);
        // The quote's own client is not taken over.
        EXPECT_EQ(s.counterClientId, 5);
        EXPECT_EQ(s.idamil, 5);
        EXPECT_EQ(s.amilname.toStdString(), "Nadia");
    }
    // The quotes themselves stay as they were saved.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM bonlist")), 14);
}

TEST_F(QuoteImportTest, AQuoteNamingAProductThatIsGoneImportsNothing)
{
    const qint64 id = quote({{m_tea, 18, 2}, {m_rice, 7, 1}});
    // Deleted only after the quote is saved, since quote() reads the product's name from this
    // table.
    ASSERT_TRUE(m_db.execute(QStringLiteral("DELETE FROM products2 WHERE product_id = ?"), {m_rice}).ok());
    ShopState s;
    // A line already in the cart at the product's own price, 20 with a tax of 3.8, to show that
    // the refused import leaves it as it was.
    ASSERT_TRUE(counter::readDataaa(m_db, s, m_oil).value());
    s.cartProductIds.append(m_oil);

    const auto imported = counter::importQuote(m_db, s, id);
    // A product that is gone is not a failure of the call: the result is ok and carries the names.
    ASSERT_TRUE(imported.ok());
    EXPECT_EQ(imported.value().goneProducts, QStringList{QStringLiteral("Rice")});
    // Tea still exists, yet its line is not imported either: one missing product holds back the
    // whole quote.
    EXPECT_EQ(imported.value().lines, 0);
    EXPECT_EQ(cart(s).toStdString(), "Oil 20 x 1 (3.8)");
    EXPECT_EQ(ids(s).toStdString(), "Oil");
}

} // namespace
