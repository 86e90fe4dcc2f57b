// The line step of a sale: the sets it builds from a cart (netting an edited
// invoice against its saved lines) and what it writes.
#include "salefixture.h"

#include "domain/sales/linewriter.h"

namespace {

using namespace salestest;

// Makes a line from a product row held in memory, so the set-building cases need no data file. Tax
// and discount keep their defaults, which is why the expected rows end in 0.0|0.0.
CartLine cartLine(qint64 productId, double quantity, double ppp, const char* unit = " ")
{
    CartLine l;
    l.product = Row::of({{QStringLiteral("product_id"), productId},
                         {QStringLiteral("product_name"), QStringLiteral("P%1").arg(productId)},
                         {QStringLiteral("price_unit"), QString::fromUtf8(unit)}});
    l.quantity = quantity;
    l.ppp = ppp;
    return l;
}

// Writes each entry as product:quantity in list order, so the order of the changes is compared as
// well; an empty list gives an empty text.
QString text(const QList<sales::LineSets::Quantity>& list)
{
    QStringList out;
    for (const auto& q : list)
        out << QStringLiteral("%1:%2").arg(q.productId).arg(money::decimalText(q.quantity));
    return out.join(QLatin1Char(' '));
}

// Joins cells with a bar and rows with a space, the form used in the expected columns below.
QString text(const QList<QVariantList>& rows)
{
    QStringList out;
    for (const QVariantList& r : rows) {
        QStringList cells;
        for (const QVariant& v : r)
            cells << cell(v);
        out << cells.join(QLatin1Char('|'));
    }
    return out.join(QLatin1Char(' '));
}

// A stock change is what the cart takes minus what the saved lines had already taken, so a
// negative one puts goods back. With 5 saved, a cart of 4 gives -1; cart lines of 3 and 4 give -2
// and 4, a net 2, which is 7 - 5.
TEST(LineSets, NetAgainstTheSavedLinesAndCutQuantities)
{
    struct Case {
        const char* name;
        QList<CartLine> cart;
        qint64 client;
        // Each saved line holds product, quantity and whether it was a service; a service never
        // took stock, so it returns none.
        QList<sales::StoredLine> saved;
        const char* stock;
        const char* lines;
        // Filled only when the sale has a client, since a last price is kept per client and
        // product.
        const char* prices;
        // Holds only saved products that are absent from the cart. A product still in the cart is
        // settled through its stock change, and listing it here too would return it twice.
        const char* giveBacks;
    };
    const QList<Case> cases{
        {"2.9999 at 4: quantities cut, the line total is the price times the cut quantity",
         {cartLine(5, 2.9999, 4)}, 0, {}, "5:2.999", "9|9|5|P5|4.0|11.996|2.999|0.0|0.0", "", ""},
        {"saved P x 2 and P x 3, cart P x 4: the stock rises by 1 and nothing is given back",
         {cartLine(5, 4, 1)}, 0, {{5, 2, false}, {5, 3, false}}, "5:-1.0", "9|9|5|P5|1.0|4.0|4.0|0.0|0.0", "", ""},
        {"two cart lines of a saved product: the first claims the whole saved quantity",
         {cartLine(5, 3, 1), cartLine(5, 4, 1)}, 0, {{5, 5, false}}, "5:-2.0 5:4.0",
         "9|9|5|P5|1.0|3.0|3.0|0.0|0.0 9|9|5|P5|1.0|4.0|4.0|0.0|0.0", "", ""},
        {"saved products no longer sold come back, summed per product; a saved service gives nothing back",
         {cartLine(5, 1, 1)}, 0, {{6, 1, false}, {7, 2, true}, {6, 2.5, false}}, "5:1.0",
         "9|9|5|P5|1.0|1.0|1.0|0.0|0.0", "", "6:3.5"},
        {"0.1 saved, edited to 0.3: 0.2 is taken, not 0.199", {cartLine(5, 0.3, 1)}, 0, {{5, 0.1, false}}, "5:0.2",
         "9|9|5|P5|1.0|0.3|0.3|0.0|0.0", "", ""},
        {"a service sold to a client: its row and last price, no stock change",
         {cartLine(8, 1, 30, "خدمة"), cartLine(9, 2, 5, "Service")}, 4, {}, "",
         "9|9|8|P8|30.0|30.0|1.0|0.0|0.0 9|9|9|P9|5.0|10.0|2.0|0.0|0.0",
         "4|8|2024-05-01|10:15:00|30.0 4|9|2024-05-01|10:15:00|5.0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Invoice 9 is the number that opens every expected line row. The binary difference 0.3 -
        // 0.1 falls just under 0.2, so cutting it to three decimals without care would give 0.199.
        const sales::LineSets sets =
            sales::buildLineSets(c.cart, {9, c.client, saleDate, saleTime, c.saved});
        EXPECT_EQ(text(sets.stockChanges).toStdString(), c.stock);
        EXPECT_EQ(text(sets.lineRows).toStdString(), c.lines);
        EXPECT_EQ(text(sets.lastPrices).toStdString(), c.prices);
        EXPECT_EQ(text(sets.giveBacks).toStdString(), c.giveBacks);
    }
}

class LineWriterTest : public SaleFileTest {};

// Two lines of one product in the same sale also leave a single row, and the later line's price,
// 3.0, wins. A later sale then overwrites that row instead of adding one.
TEST_F(LineWriterTest, OneLastPriceRowPerClientAndProductHoldsTheLatestSale)
{
    CartLine cheap = line(Bread, 1);
    CartLine dear = line(Bread, 1);
    dear.ppp = 3.0;
    ASSERT_TRUE(sales::writeLines(m_db, {cheap, dear}, {1, Amina, saleDate, saleTime, {}}).ok());
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT * FROM latamilprix")).join(QLatin1Char(' ')).toStdString(),
              "1|2|2024-05-01|10:15:00|3.0");

    ASSERT_TRUE(sales::writeLines(m_db, {cheap}, {2, Amina, QStringLiteral("2024-06-01"), QStringLiteral("08:00:00"), {}})
                    .ok());
    ASSERT_TRUE(sales::writeLines(m_db, {dear}, {3, 0, saleDate, saleTime, {}}).ok()); // no client: no row
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT * FROM latamilprix")).join(QLatin1Char(' ')).toStdString(),
              "1|2|2024-06-01|08:00:00|2.5");
    // Four single breads were written in the three calls, 50 - 4 = 46; the sale without a client
    // takes stock like the others.
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT product_quantity FROM products2 WHERE product_id = 2")),
                     46.0);
}

TEST_F(LineWriterTest, QuoteLinesTakeNoStockAndCutQuantities)
{
    // An empty quote is accepted and writes no row, unlike a fast sale, which refuses an empty
    // cart.
    ASSERT_TRUE(sales::writeQuoteLines(m_db, 5, {}).ok());
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM bonlist")), 0);

    // The quantity 2.0005 is cut to 2.0 before the total is worked out, so the line says 5.0 and
    // not 5.00125.
    ASSERT_TRUE(sales::writeQuoteLines(m_db, 5, {line(Bread, 2.0005), line(Milk, 1)}).ok());
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT * FROM bonlist ORDER BY rowid")).join(QLatin1Char(' ')).toStdString(),
              "5|5|2|Bread|2.5|5.0|2.0 5|5|1|Milk|100.0|100.0|1.0");
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT product_quantity FROM products2 ORDER BY product_id"))
                  .join(QLatin1Char(' '))
                  .toStdString(),
              "10.0 50.0 0.0");
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM latamilprix")), 0);
}

} // namespace
