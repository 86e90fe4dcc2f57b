// The stock-state documents on rows read from a real data file: the head
// with its second line, the columns and their widths, the texts of each
// value, the totals, and the file written and read back.
#include "productfixture.h"

#include "documents/products/myprdpdf.h"
#include "documents/products/stockstate.h"
#include "domain/catalogue/productreports.h"

#include <QFileInfo>

namespace {

using namespace producttest;

class StockStateTest : public ProductDocsTest {
protected:
    void SetUp() override
    {
        ProductDocsTest::SetUp();
        milk = product(QStringLiteral("حليب"), 6111245, 2.5, 5);
        product(QStringLiteral("جبن"), 6111246, 100, 0.5, QStringLiteral("Box"));
        // A limit of 6 against a stock of 5 puts milk on the low-stock list, and an expiry four
        // days before the print date puts it among the expired.
        support::query(QStringLiteral("UPDATE products2 SET product_qnlim = 6, Date_lim = '2024-3-1' WHERE product_id = ?"),
                       {milk});
    }
    qint64 milk = 0;
};

// The rows come from the query for low stock, not from a product selection, and their columns show
// the order limit instead of a price or an expiry.
TEST_F(StockStateTest, LowStockListsItsRowsUnderTheStoreName)
{
    const Rows low = catalogue::lowStockRows(m_db).value();
    const doc::Document d = built(productdocs::lowStock(low, head()));
    EXPECT_EQ(headOf(d), (QStringList{"", "متجر النور", "Date:   2024-03-05 |Time:   09:07:02 | BelvoqPos",
                                      "التقرير  :منتجات على وشك النفاذ   ", ""}));
    const auto tables = doc::tables(d);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(reading(tables[0]->rows[0]), (QStringList{"#", "رقم المنتج", "إسم النتج", "الكمية", "حد الطلب"}));
    EXPECT_EQ(widths(tables[0]->rows[0]), (std::vector<double>{15, 60, 80, 80, 80}));
    // The heading and milk alone: cheese stays out although its stock of 0.5 is the smaller one,
    // because the limit counts and not the bare quantity.
    ASSERT_EQ(tables[0]->rows.size(), 2u);
    // The name has no blank after it here, unlike in the documents made from product lines, which
    // append the unit or a blank.
    EXPECT_EQ(reading(tables[0]->rows[1]), (QStringList{"1", "6111245", "حليب", "5.0", "6.0"}));
}

// The builder gets every product and lists both under either title, so it neither tests the expiry
// nor knows which products are frozen.
TEST_F(StockStateTest, ExpiredAndFrozenShareTheirColumnsUnderTheirOwnTitle)
{
    const catalogue::ProductLines all = lines(catalogue::ProductSelection::All);
    struct Case {
        int kind;
        const char* title;
    };
    // Kind 0 means expired. Kind 7 shows that another number falls to the frozen title instead of
    // failing, unlike the kinds of the price lists.
    const Case cases[] = {{0, "التقرير  :المنتجات منتهية الصلاحية  "},
                          {1, "التقرير  :المنتجات المجمدة  "},
                          {7, "التقرير  :المنتجات المجمدة  "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const doc::Document d = built(productdocs::expiredOrFrozen(c.kind, all, head()));
        // The second line is empty.
        EXPECT_EQ(headOf(d), (QStringList{"", "", "Date:   2024-03-05 |Time:   09:07:02 | BelvoqPos",
                                          QString::fromUtf8(c.title), ""}));
        const auto& t = *doc::tables(d)[0];
        EXPECT_EQ(reading(t.rows[0]), (QStringList{"#", "رقم  المنتج", "اسم المنتج", " تاريخ الانتهاء", "الكمية"}));
        EXPECT_EQ(widths(t.rows[0]), (std::vector<double>{0, 80, 80, 60, 40}));
        // Without unit the name is followed by a blank, with one by [unit].
        EXPECT_EQ(reading(t.rows[1]), (QStringList{"1", "6111245", "حليب ", "2024-3-1", "5.0"}));
        EXPECT_EQ(reading(t.rows[2]), (QStringList{"2", "6111246", "جبن[Box]", "null", "0.5"}));
    }
}

TEST_F(StockStateTest, AvailableProductsPrintTheirValueAsMoneyAndTheCallersTotals)
{
    const catalogue::ProductLines available = lines(catalogue::ProductSelection::Available);
    // The first prices give 2.5 + 100 = 102.5, the quantities 5 + 0.5 = 5.5 and the values 12.5 +
    // 50 = 62.5.
    const auto sums = catalogue::totalsOf(available, catalogue::PriceColumn::Price1);
    // The quantity comes before the price in this argument, the reverse of ListTotals in the price
    // lists, while the foot prints the price first. Swapped numbers would compile and land under
    // the wrong columns.
    const doc::Document d = built(productdocs::available(available, head(), {sums.quantity, sums.price, sums.value}));
    const auto tables = doc::tables(d);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(reading(tables[0]->rows[0]), (QStringList{"#", "رقم  المنتج", "اسم المنتج", "سعر البيع", "الكمية", "الإجمالي"}));
    // The unit price prints with one decimal, as a quantity does; only the line value has the two
    // places of money.
    EXPECT_EQ(reading(tables[0]->rows[1]), (QStringList{"1", "6111245", "حليب ", "2.5", "5.0", "12.50"}));
    EXPECT_EQ(reading(tables[0]->rows[2]), (QStringList{"2", "6111246", "جبن[Box]", "100.0", "0.5", "50.00"}));
    EXPECT_EQ(reading(tables[1]->rows[0]), (QStringList{"الإجمالي", "102.50", "5.5", "62.50"}));
    EXPECT_EQ(widths(tables[1]->rows[0]), (std::vector<double>{168, 60, 40, 60}));
    // Cells are stored from left to right and reading() turns them round, so cell 0 is the last
    // one read, the total value.
    EXPECT_EQ(cellStyle(tables[1]->rows[0].cells[0]).color, QColor(255, 82, 82));
}

// The totals are the caller's, rounded at the shop's places so that the
// noise of a sum of reals does not print; a value a row lacks prints empty.
TEST_F(StockStateTest, TotalsPrintWithoutNoiseAndAMissingValuePrintsEmpty)
{
    // This line has no price and no unit. Without a price the line value cannot be worked out, and
    // both cells print empty rather than as zero; the missing unit leaves the blank after the
    // name.
    catalogue::ProductLine x;
    x.barcode = qint64(7);
    x.name = QStringLiteral("x");
    x.quantity = 2.0;
    const catalogue::ProductLines odd = {x};
    const doc::Document d = built(productdocs::available(odd, head(), {0.1 + 0.2, 0.1 + 0.2, 0.0}));
    const auto tables = doc::tables(d);
    EXPECT_EQ(reading(tables[0]->rows[1]), (QStringList{"1", "7", "x ", "", "2.0", ""}));
    EXPECT_EQ(reading(tables[1]->rows[0]), (QStringList{"الإجمالي", "0.30", "0.3", "0.00"}));

    // No rows: the heading row and totals of 0.0.
    const doc::Document none = built(productdocs::available({}, head(), {}));
    EXPECT_EQ(doc::tables(none)[0]->rows.size(), 1u);
    EXPECT_EQ(reading(doc::tables(none)[1]->rows[0]), (QStringList{"الإجمالي", "0.00", "0.0", "0.00"}));
}

// The three functions write to the same path, so each text has to be read before the next document
// replaces the file.
TEST_F(StockStateTest, EachDocumentReplacesOnePdfInTheDocumentsFolder)
{
    const Rows low = catalogue::lowStockRows(m_db).value();
    auto first = my_prd_pdf::productqlim(low, printDate, printTime, QStringLiteral("null"), QStringLiteral("متجر النور"));
    ASSERT_TRUE(first.ok()) << first.failure().detail.toStdString();
    EXPECT_EQ(first.value(), m_documents.path() + QStringLiteral("/1.pdf"));
    const QString lowText = support::pdfPlainText(first.value());
    // The head is built with three blanks after its labels, but the text read back is expected
    // with one.
    for (const char* expected : {"Date: 2024-03-05", "Time: 09:07:02", "BelvoqPos", "6111245", "حليب", "5.0", "6.0"})
        EXPECT_TRUE(lowText.contains(QString::fromUtf8(expected))) << expected << "\n" << lowText.toStdString();

    // The selection leaves milk alone, since cheese has no expiry; the missing cheese code below
    // shows that nothing remains of a wider list.
    const catalogue::ProductLines expired = lines(catalogue::ProductSelection::Expired);
    auto second = my_prd_pdf::myprdpdf6(0, expired, printDate, printTime, QStringLiteral("null"));
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second.value(), first.value());
    const QString expiredText = support::pdfPlainText(second.value());
    EXPECT_TRUE(expiredText.contains(QStringLiteral("2024-3-1"))) << expiredText.toStdString();
    EXPECT_FALSE(expiredText.contains(QStringLiteral("6111246")));

    // The totals are passed as loose numbers in the order quantity, price, value. Both products
    // are in stock, so the full selection holds the same lines as the available one.
    auto third = my_prd_pdf::myprdpdf8(lines(catalogue::ProductSelection::All), printDate, printTime,
                                       QStringLiteral("null"), 5.5, 102.5, 62.5);
    ASSERT_TRUE(third.ok());
    const QString availableText = support::pdfPlainText(third.value());
    for (const char* expected : {"12.50", "50.00", "102.5", "62.5"})
        EXPECT_TRUE(availableText.contains(QLatin1String(expected))) << expected << "\n" << availableText.toStdString();
}

TEST_F(StockStateTest, ManyRowsFlowOverPagesWithoutRepeatingTheHeadingRow)
{
    catalogue::ProductLines many;
    // The codes run from 1000 to 1119 in row order, so a code found on a page tells which row
    // landed there: 1040 is row 41.
    for (int i = 0; i < 120; ++i) {
        catalogue::ProductLine l;
        l.barcode = qint64(1000 + i);
        l.name = QStringLiteral("منتج %1").arg(i);
        l.unit = QStringLiteral(" ");
        l.expiry = QStringLiteral("null");
        l.quantity = 1.0;
        many << l;
    }
    auto path = my_prd_pdf::myprdpdf6(1, many, printDate, printTime, QStringLiteral("null"));
    ASSERT_TRUE(path.ok());
    const auto info = support::pdfInfo(path.value());
    EXPECT_GE(info.pages, 3);
    // An A4 page is 210 mm wide, and 210 / 25.4 x 72 gives 595.28 points.
    EXPECT_NEAR(info.pageSize.width(), 595.28, 0.5);
    // The word for quantity occurs in the heading row and in no product name, so its absence means
    // that the heading is not repeated. The code looked for next proves that page 2 has readable
    // text at all.
    EXPECT_FALSE(support::pdfPlainText(path.value(), 2).contains(QStringLiteral("الكمية")));
    EXPECT_TRUE(support::pdfPlainText(path.value(), 2).contains(QStringLiteral("1040")));
}

TEST_F(StockStateTest, LatePayersListTheirAmountsAsMoneyAndTheirSumsOnALightRedRow)
{
    pos::decimalplaces = 2;
    // The builder finds its values by these column names. The rest is given and not derived, here
    // 1234.5 - 150 = 1084.5 and 100 - 60 = 40.
    const Rows rows{Row::of({{QStringLiteral("name"), QStringLiteral("سليم")},
                             {QStringLiteral("total"), 1234.5},
                             {QStringLiteral("paye"), 150.0},
                             {QStringLiteral("rest"), 1084.5}}),
                    Row::of({{QStringLiteral("name"), QStringLiteral("كريم")},
                             {QStringLiteral("total"), 100.0},
                             {QStringLiteral("paye"), 60.0},
                             {QStringLiteral("rest"), 40.0}})};
    const doc::Document d = built(productdocs::latePayers(rows, head()));
    EXPECT_EQ(headOf(d), (QStringList{"", "متجر النور", "Date:   2024-03-05 |Time:   09:07:02 | BelvoqPos",
                                      "التقرير  : العملاء المتأخرين في السداد  ", ""}));
    const auto tables = doc::tables(d);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(reading(tables[0]->rows[0]), (QStringList{"#", "العميل", "الإجمالي", "المدفوع", "الباقي"}));
    EXPECT_EQ(widths(tables[0]->rows[0]), (std::vector<double>{15, 60, 80, 80, 80}));
    EXPECT_EQ(reading(tables[0]->rows[1]), (QStringList{"1", "سليم", "1,234.50", "150.00", "1,084.50"}));
    EXPECT_EQ(reading(tables[0]->rows[2]), (QStringList{"2", "كريم", "100.00", "60.00", "40.00"}));
    // No totals are passed in, so the builder adds the rows itself: 1234.5 + 100 = 1334.5, 150 +
    // 60 = 210 and 1084.5 + 40 = 1124.5. These sums are grouped like the amounts above them.
    EXPECT_EQ(reading(tables[1]->rows[0]), (QStringList{"المجموع", "1,334.50", "210.00 ", "1,124.50"}));
    // The label cell is as wide as the number and name columns together, 15 + 60 = 75, which puts
    // each sum under its own column.
    EXPECT_EQ(widths(tables[1]->rows[0]), (std::vector<double>{75, 80, 80, 80}));

    // No client: the heading row and sums of 0, written and read back.
    auto written = my_prd_pdf::amilnotsadad({}, printDate, printTime, QStringLiteral("null"), QStringLiteral("متجر النور"));
    ASSERT_TRUE(written.ok()) << written.failure().detail.toStdString();
    EXPECT_EQ(written.value(), m_documents.path() + QStringLiteral("/1.pdf"));
    const QString text = support::pdfPlainText(written.value());
    // The sums row is printed even without a client, so 0.00 has to be in the text.
    for (const char* expected : {"المتأخرين في السداد", "المجموع", "0.00", "متجر النور"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

} // namespace
