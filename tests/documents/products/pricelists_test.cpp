// The price lists on rows read from a real data file: each kind's columns
// and totals as a table, the texts of prices and quantities, the tax, the
// last purchases on pages of their own, and the kinds no list knows.
#include "productfixture.h"

#include "documents/products/myprdpdf.h"
#include "documents/products/pricelists.h"
#include "documents/engine/renderer.h"
#include "domain/catalogue/productreports.h"

namespace {

using namespace producttest;
using productdocs::ListTotals;

// SetUp stores two products, cheese and then milk. Each list test reads them back as product
// lines, hands them with a head to a builder in productdocs, and compares the cells of the
// returned document tree in reading order. Row 0 of a table is its heading, row 1 cheese and row 2
// milk, so the insert order decides which index a test must use. Totals are an argument of the
// builders, not something they add up. Two tests go on through my_prd_pdf, one to read a written
// file back and one to see that a refused kind leaves no file.
class PriceListsTest : public ProductDocsTest {
protected:
    void SetUp() override
    {
        ProductDocsTest::SetUp();
        const qint64 rate = support::addTaxRate(19);
        const qint64 cheese = product(QStringLiteral("جبن"), 6111246, 100, 2, QStringLiteral("Box"));
        // Cheese gets a second price that needs grouping and rounding, no third price at all, a
        // cost of 80 and the 19 % rate. Milk keeps what the builder gives it: 12, 14 and a cost of
        // 5.
        support::query(QStringLiteral("UPDATE products2 SET product_price2 = 1500.5, product_price3 = NULL, price_cost = 80, "
                                      "TAX = ?, Date_lim = '2025-1-9' WHERE product_id = ?"),
                       {rate, cheese});
        // The negative stock carries a minus sign through to the line values: 2.5 x -3 gives
        // -7.50.
        product(QStringLiteral("حليب"), 6111245, 2.5, -3);
    }
    catalogue::ProductLines all() { return lines(catalogue::ProductSelection::All); }
};

// Kinds 1 to 3 pick the first, second or third price and add the quantity and the line value.
// Kinds 4 to 6 pick the same three prices without those two columns, so their foot holds the price
// total alone.
TEST_F(PriceListsTest, EachSalePriceKindHasItsColumnsAndTotals)
{
    struct Case {
        int kind;
        QStringList heading;
        QStringList cheese;
        QStringList totals;
        std::vector<double> totalWidths;
    };
    // These sums differ on purpose from the rows, whose first prices add up to 102.5 and whose
    // values give 200 - 7.5 = 192.5. Finding 12.50 and 225.00 in the foot proves that the builder
    // does not recompute them.
    const ListTotals sums{12.5, -1.0, 225.0};
    const Case cases[] = {
        {1, {"#", "رقم  المنتج", "اسم المنتج", "سعر البيع", "الكمية", "الإجمالي "},
         {"1", "6111246", "جبن[Box]", "100.00", "2.0", "200.00"}, {"الإجمالي", "12.50", "-1.0", "225.00"}, {170, 40, 40, 80}},
        {2, {"#", "رقم  المنتج", "اسم المنتج", "سعر البيع 2", "الكمية", "الإجمالي "},
         {"1", "6111246", "جبن[Box]", "1,500.50", "2.0", "3,001.00"}, {"الإجمالي", "12.50", "-1.0", "225.00"}, {170, 40, 40, 80}},
        // A price the row lacks prints empty, and so does its line value.
        {3, {"#", "رقم  المنتج", "اسم المنتج", " سعر البيع 3", "الكمية", "الإجمالي "},
         {"1", "6111246", "جبن[Box]", "", "2.0", ""}, {"الإجمالي", "12.50", "-1.0", "225.00"}, {170, 40, 40, 80}},
        {4, {"#", "رقم  المنتج", "اسم المنتج", "سعر البيع"}, {"1", "6111246", "جبن[Box]", "100.00"}, {"الإجمالي", "12.50"}, {170, 40}},
        {5, {"#", "رقم  المنتج", "اسم المنتج", "سعر البيع 2"}, {"1", "6111246", "جبن[Box]", "1,500.50"}, {"الإجمالي", "12.50"}, {170, 40}},
        {6, {"#", "رقم  المنتج", "اسم المنتج", " سعر البيع 3"}, {"1", "6111246", "جبن[Box]", ""}, {"الإجمالي", "12.50"}, {170, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const doc::Document d = built(productdocs::atSalePrice(c.kind, all(), head(), sums));
        // The store name carried by head() has no line in this head; the stock-state documents for
        // low stock and late payers do print it.
        EXPECT_EQ(headOf(d), (QStringList{"", "Date:   2024-03-05 |Time:   09:07:02 | BelvoqPos",
                                          " التقرير  : تقرير بالمنتجات  ", ""}));
        const auto tables = doc::tables(d);
        // The foot is a table of its own, and the lines below index both tables, so the test has
        // to stop here if one is absent.
        ASSERT_EQ(tables.size(), 2u);
        EXPECT_EQ(reading(tables[0]->rows[0]), c.heading);
        EXPECT_EQ(reading(tables[0]->rows[1]), c.cheese);
        EXPECT_EQ(reading(tables[1]->rows[0]), c.totals);
        EXPECT_EQ(widths(tables[1]->rows[0]), c.totalWidths);
        // The data cells have no width of their own: a long text widens its column.
        EXPECT_EQ(widths(tables[0]->rows[1]), std::vector<double>(c.heading.size(), 0.0));
    }
}

// Kind 10 prints the three prices, and kind 11 appends the purchase price as the last column.
// Neither takes totals, hence the single table.
TEST_F(PriceListsTest, TheThreeSalePricesWithOrWithoutTheCost)
{
    const doc::Document ten = built(productdocs::salePrices(10, all(), head()));
    ASSERT_EQ(doc::tables(ten).size(), 1u);
    EXPECT_EQ(reading(doc::tables(ten)[0]->rows[0]),
              (QStringList{"#", "رقم  المنتج", "اسم المنتج", "سعر البيع 1", " سعر البيع 2", " سعر البيع 3"}));
    const doc::Document eleven = built(productdocs::salePrices(11, all(), head()));
    EXPECT_EQ(reading(doc::tables(eleven)[0]->rows[0]).last(), QStringLiteral(" سعر الشراء"));
    // Milk's 12.00, 14.00 and 5.00 are the builder's values, which SetUp leaves alone.
    EXPECT_EQ(reading(doc::tables(eleven)[0]->rows[2]), (QStringList{"2", "6111245", "حليب ", "2.50", "12.00", "14.00", "5.00"}));
}

TEST_F(PriceListsTest, TheTaxIsAddedToTheFirstPriceAndTheCostListMultipliesTheStock)
{
    // The totals come from the same report as the rows, so both must be asked for with the taxed
    // price; totals taken at the plain first price would give 102.50 under a column that shows
    // 119.00.
    const auto report = catalogue::productReport(m_db, catalogue::ProductSelection::All,
                                                 catalogue::PriceColumn::Price1WithTax, QDate(2024, 3, 5))
                            .value();
    const catalogue::ProductLines& taxed = report.rows;
    const catalogue::ProductTotals t = report.totals;
    const doc::Document d = built(productdocs::withTax(taxed, head(), {t.price, t.quantity, t.value}));
    EXPECT_EQ(headOf(d)[2], QStringLiteral("التقرير  : تقرير بالمنتجات سعر البيع -شامل الضريبة  "));
    const auto tables = doc::tables(d);
    EXPECT_EQ(reading(tables[0]->rows[0]), (QStringList{"#", "رقم  المنتج", "اسم المنتج", "سعر البيع ", " الكمية", " الإجمالي"}));
    EXPECT_EQ(widths(tables[0]->rows[1]), (std::vector<double>{0, 80, 80, 40, 40, 60}));
    // 100 at 19 % and 2 pieces; the untaxed milk as it is.
    EXPECT_EQ(reading(tables[0]->rows[1]), (QStringList{"1", "6111246", "جبن[Box]", "119.00", "2.0", "238.00"}));
    EXPECT_EQ(reading(tables[0]->rows[2]), (QStringList{"2", "6111245", "حليب ", "2.50", "-3.0", "-7.50"}));
    // The foot adds the taxed figures: 119 + 2.5 = 121.50, 2 - 3 = -1.0 and 238 - 7.5 = 230.50.
    EXPECT_EQ(reading(tables[1]->rows[0]), (QStringList{"الإجمالي", "121.50", "-1.0", "230.50"}));
    // The last three widths repeat those of the price, quantity and value columns, which keeps
    // each sum under its column; 170 covers the number, code and name.
    EXPECT_EQ(widths(tables[1]->rows[0]), (std::vector<double>{170, 40, 40, 60}));

    // At cost the sums are 80 + 5 = 85, 2 - 3 = -1 and 160 - 15 = 145.
    const doc::Document cost = built(productdocs::atCost(all(), head(), {85, -1, 145}));
    EXPECT_EQ(headOf(cost)[2], QStringLiteral("التقرير  : تقرير بالمنتجات سعر الشراء  "));
    EXPECT_EQ(reading(doc::tables(cost)[0]->rows[0])[3], QStringLiteral("التكلفة "));
    EXPECT_EQ(reading(doc::tables(cost)[0]->rows[1]), (QStringList{"1", "6111246", "جبن[Box]", "80.00", "2.0", "160.00"}));
}

// Kind 1 shows the expiry in place of a price and a line value, kind 2 the first price and kind 3
// the cost. The only total is the quantity, passed as the last argument.
TEST_F(PriceListsTest, TheStockListShowsTheExpiryOrThePriceOfItsKind)
{
    struct Case {
        int kind;
        const char* title;
        QStringList heading;
        QStringList milk;
    };
    // Milk has no expiry, which prints as the word null rather than as an empty cell. At cost its
    // line value is 5 x -3 = -15.00.
    const Case cases[] = {
        {1, "التقرير  : تقرير بالمنتجات مع تاريخ الانتهاء  ", {"#", "رقم  المنتج", "اسم المنتج", " الكمية", "تاريخ الإنتهاء"},
         {"2", "6111245", "حليب ", "-3.0", "null"}},
        {2, "التقرير  : تقرير بالمنتجات النافذة  ", {"#", "رقم  المنتج", "اسم المنتج", "سعر البيع ", " الكمية", " الإجمالي"},
         {"2", "6111245", "حليب ", "2.50", "-3.0", "-7.50"}},
        {3, "التقرير  : تقرير بالمنتجات  النافذة سعر الشراء  ", {"#", "رقم  المنتج", "اسم المنتج", "سعر الشراء", " الكمية", " الإجمالي"},
         {"2", "6111245", "حليب ", "5.00", "-3.0", "-15.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const doc::Document d = built(productdocs::stockList(c.kind, all(), head(), -1));
        EXPECT_EQ(headOf(d)[2], QString::fromUtf8(c.title));
        const auto tables = doc::tables(d);
        EXPECT_EQ(reading(tables[0]->rows[0]), c.heading);
        EXPECT_EQ(reading(tables[0]->rows[2]), c.milk);
        // Two cells that do not line up with the columns above.
        EXPECT_EQ(reading(tables[1]->rows[0]), (QStringList{"الإجمالي", "-1.0"}));
        EXPECT_EQ(widths(tables[1]->rows[0]), (std::vector<double>{170, 40}));
    }
}

// The places come from the head: head(0) changes the output although pos::decimalplaces is still
// 2. Quantities keep their one decimal whatever the places are.
TEST_F(PriceListsTest, MoneyFollowsTheShopsPlacesWhileTotalsStayPlainNumbers)
{
    const doc::Document d = built(productdocs::atSalePrice(2, all(), head(0), {1503.0, -1.0, 2993.5}));
    const auto tables = doc::tables(d);
    // With no places 1500.5 rounds up to 1,501, grouped by a comma; the total 1503 in the foot has
    // no comma.
    EXPECT_EQ(reading(tables[0]->rows[1])[3], QStringLiteral("1,501"));
    EXPECT_EQ(reading(tables[1]->rows[0]), (QStringList{"الإجمالي", "1503", "-1.0", "2994"}));
    // The noise of a sum of reals is rounded away.
    const doc::Document noisy = built(productdocs::atSalePrice(1, all(), head(), {0.1 + 0.2, 0.1 + 0.2, 0}));
    EXPECT_EQ(reading(doc::tables(noisy)[1]->rows[0]), (QStringList{"الإجمالي", "0.30", "0.3", "0.00"}));
}

// Each call uses a number just outside the kinds its function accepts. The first three only build
// a document; myprdpdf would also write one, so the check for the file matters after that call.
TEST_F(PriceListsTest, KindsNoListKnowsFailAndWriteNothing)
{
    EXPECT_FALSE(productdocs::atSalePrice(7, all(), head(), {}).ok());
    EXPECT_FALSE(productdocs::salePrices(12, all(), head()).ok());
    EXPECT_FALSE(productdocs::stockList(4, all(), head(), 0).ok());
    EXPECT_FALSE(my_prd_pdf::myprdpdf(0, all(), printDate, printTime, QStringLiteral("null"), 0, 0, 0).ok());
    EXPECT_FALSE(QFile::exists(m_documents.path() + QStringLiteral("/1.pdf")));
}

TEST_F(PriceListsTest, LastPurchasesPutEachProductOnPagesOfItsOwn)
{
    // The head of a group has no argument of its own for the product name, so the name has to be
    // in the purchases themselves.
    auto purchase = [](const char* product, const char* date, qint64 invoice, const char* supplier, double price,
                       double quantity) {
        catalogue::PurchasePrice p;
        p.pname = QString::fromUtf8(product);
        p.date = QString::fromUtf8(date);
        p.fact = invoice;
        p.moard = QString::fromUtf8(supplier);
        p.prix = price;
        p.qunt = quantity;
        return p;
    };
    // The second cheese purchase has no supplier: its cell must stay in the row as an empty text,
    // or the price and quantity would shift by a column.
    const QList<catalogue::PurchasePrices> groups = {
        {purchase("جبن[Box]", "2024-03-01", 12, "مورد الشرق", 80, 10), purchase("جبن[Box]", "2024-03-04", 15, "", 82.5, 4)},
        {purchase("حليب", "2024-02-11", 9, "مورد الغرب", 2, 100)},
    };
    const doc::Document d = built(productdocs::lastPurchases(groups, head()));
    // Head, table, then a new page with its own head and table.
    QStringList shape;
    // Tables and page breaks become a single word and other blocks their text, so one comparison
    // covers both the content and the order of the blocks.
    for (const doc::Node& b : d.blocks)
        shape << (std::holds_alternative<doc::Table>(b.content) ? QStringLiteral("table")
                  : std::holds_alternative<doc::PageBreak>(b.content) ? QStringLiteral("page")
                                                                       : doc::texts(b).join(QLatin1Char('|')));
    // The break stands between the groups and not after the last one, which would leave a blank
    // page at the end.
    EXPECT_EQ(shape, (QStringList{"", "Date:   2024-03-05 |Time:   09:07:02 | BelvoqPos", "التقرير  : اخر 10 اسعار شراء للمنتج  ",
                                  "المنتج  :جبن[Box]  ", "", "table", "page", "",
                                  "Date:   2024-03-05 |Time:   09:07:02 | BelvoqPos", "التقرير  : اخر 10 اسعار شراء للمنتج  ",
                                  "المنتج  :حليب  ", "", "table"}));
    const auto tables = doc::tables(d);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(reading(tables[0]->rows[0]), (QStringList{"#", "التاريخ", "رقم الفاتورة", "المورد", "السعر", "الكمية"}));
    EXPECT_EQ(reading(tables[0]->rows[2]), (QStringList{"2", "2024-03-04", "15", "", "82.50", "4.0"}));
    // The numbers start again in every group.
    EXPECT_EQ(reading(tables[1]->rows[1]), (QStringList{"1", "2024-02-11", "9", "مورد الغرب", "2.00", "100.0"}));

    // The written file confirms the breaks: two groups give two pages, and the second group's
    // supplier is found on page 2.
    auto path = my_prd_pdf::myprdpdf7(groups, printDate, printTime, QStringLiteral("null"));
    ASSERT_TRUE(path.ok());
    EXPECT_EQ(support::pdfInfo(path.value()).pages, 2);
    EXPECT_TRUE(support::pdfPlainText(path.value(), 2).contains(QStringLiteral("مورد الغرب")));

    // Without any group one page: the heading and the table's heading row.
    const doc::Document none = built(productdocs::lastPurchases({}, head()));
    ASSERT_EQ(doc::tables(none).size(), 1u);
    EXPECT_EQ(doc::tables(none)[0]->rows.size(), 1u);
    // With no group there is no product to name, so the head loses its product line and has four
    // texts instead of five.
    EXPECT_EQ(headOf(none), (QStringList{"", "Date:   2024-03-05 |Time:   09:07:02 | BelvoqPos",
                                         "التقرير  : اخر 10 اسعار شراء للمنتج  ", ""}));
    EXPECT_EQ(doc::paginate(none).value().pages, 1);
}

} // namespace
