// The stock layouts and the product movement: heads, cells left to right
// as the page shows them, quantities as plain number text and money as
// money text, the totals; the one-category document's fixed pages of 25
// rows at their limits; the written files read back, an empty report on
// its one page.
#include "documents/parties/partyfixture.h"

#include "documents/engine/renderer.h"
#include "documents/reports/stockpdfs.h"
#include "support/pdftools.h"

namespace {

using namespace reportdata;

class StockPdfsTest : public partytest::PartyFileTest {
protected:
    // The period is set for every layout, including the one-category document, which must leave it
    // out. Two places make the money cells read 10.00 and 2.00; quantities do not follow it and
    // read 5.0.
    static reports::DocumentHead head()
    {
        reports::DocumentHead h = reports::headOf(QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"),
                                                  partytest::printDate, partytest::printTime, QStringLiteral("null"));
        h.places = 2;
        return h;
    }

    // The words for the currency and its subunit. The by-category test looks for the first one in
    // the last cell of the totals.
    static reports::CurrencyWords words()
    {
        return {arabicwords::Unit{QStringLiteral("دينار")}, arabicwords::Unit{QStringLiteral("سنتيم")}};
    }

    // Row 0 of a table is its heading row, so the first data row is at index 1. Cells come left to
    // right while the page reads from the right, which puts the row number last.
    static std::vector<QStringList> rowsOf(const doc::Table& t)
    {
        std::vector<QStringList> out;
        for (const doc::TableRow& r : t.rows)
            out.push_back(doc::cellTexts(r));
        return out;
    }

    // Every product has the same figures and only the name changes. They agree with each other: 5
    // in stock + 3 sold - 1 returned = 7, and 5 in stock at 2 each cost 10. So n products cost n x
    // 10, the total the callers pass in: 250 for 25, 260 for 26.
    static QList<StockRow> products(int n)
    {
        QList<StockRow> rows;
        for (int i = 1; i <= n; ++i) {
            StockRow r;
            r.name = QStringLiteral("منتج %1").arg(i);
            r.quntinstore = 5;
            r.quntbuy = 3;
            r.quntreturn = 1;
            r.totqunt = 7;
            r.cost = 2;
            r.totalcost = 10;
            rows.append(r);
        }
        return rows;
    }
};

TEST_F(StockPdfsTest, OneCategoryOnPagesOf25WithThePageLineAfterTheFirstAndTheTotalsOnTheLast)
{
    // Exactly 25 rows is the most that fits without a second page. The total is handed over by the
    // caller along with the rows.
    const doc::Document one = magazapdfs::jrdpdf3Document(QStringLiteral("ألبان"), products(25), 250, head(), words());
    EXPECT_EQ(support::headOf(one), (QStringList{QString(), QStringLiteral("Date:   2024-06-03 |Time:   10:05:09 | BelvoqPos"),
                                                 QStringLiteral(" التقرير  : جرد مخزني لتصنيف  "),
                                                 QStringLiteral(" التصنيف  : ألبان  "), QString()}))
        << "no period line";
    auto tables = doc::tables(one);
    // One table for the single page of products and one for the totals.
    ASSERT_EQ(tables.size(), 2u);
    const auto rows = rowsOf(*tables[0]);
    EXPECT_EQ(rows[0], (QStringList{QStringLiteral("إجمالي التكلفة"), QStringLiteral("سعر \nالتكلفة"),
                                    QStringLiteral(" إجمالي \nالكمية"), QStringLiteral(" الكمية \nالمرتجعة"),
                                    QStringLiteral("الكمية\n المباعة"), QStringLiteral("الكمية\n في المخزن"),
                                    QStringLiteral("اسم المنتج"), QStringLiteral("#")}));
    EXPECT_EQ(rows[1], (QStringList{QStringLiteral("10.00"), QStringLiteral("2.00"), QStringLiteral("7.0"), QStringLiteral("1.0"),
                                    QStringLiteral("3.0"), QStringLiteral("5.0"), QStringLiteral("منتج 1"), QStringLiteral("1")}));
    EXPECT_EQ(doc::cellTexts(tables[1]->rows[0]).first(), QStringLiteral("250.00"));
    // A document of one page carries no page line at all.
    EXPECT_FALSE(doc::texts(one).join(QLatin1Char('|')).contains(QStringLiteral("صفحة")));
    EXPECT_EQ(doc::paginate(one).value().pages, 1);

    // One row over the limit: 25 rows stay on the first page and the 26th goes to the second.
    const doc::Document two = magazapdfs::jrdpdf3Document(QStringLiteral("ألبان"), products(26), 260, head(), words());
    EXPECT_EQ(doc::paginate(two).value().pages, 2);
    // Counted rather than searched for, so that the line is known to stand once in the whole
    // document.
    EXPECT_EQ(doc::texts(two).count(QStringLiteral("صفحة 2 من 2")), 1);
    tables = doc::tables(two);
    // A products table for each of the two pages, then the totals.
    ASSERT_EQ(tables.size(), 3u);
    // The heading row is repeated on the second page, so its table holds that row and the one
    // product left over.
    ASSERT_EQ(tables[1]->rows.size(), 2u);
    // Numbering runs on across pages: the only row of the second page is 26, not 1.
    EXPECT_EQ(doc::cellTexts(tables[1]->rows[1]).last(), QStringLiteral("26"));

    // Written and read back: the totals on the last page only.
    arabicwords::Unit unit;
    // Both units go in empty and the call fills them with the shop's words, which the last check
    // of this test reads back.
    arabicwords::Unit subunit;
    // No category is given here, and the page must then show the words for uncategorised in its
    // place.
    const auto path = magazapdfs::jrdpdf3(unit, subunit, std::nullopt, products(26), partytest::printDate,
                                          partytest::printTime, 260, QStringLiteral("null"));
    ASSERT_TRUE(path.ok()) << path.failure().detail.toStdString();
    EXPECT_EQ(support::pdfInfo(path.value()).pages, 2);
    // Pages are counted from 1. The text 260.0 is also the start of 260.00, so the search holds
    // for either form of the total.
    EXPECT_FALSE(support::pdfText(path.value(), 1).contains(QStringLiteral("260.0")));
    EXPECT_TRUE(support::pdfText(path.value(), 2).contains(QStringLiteral("260.0")));
    EXPECT_TRUE(support::pdfPlainText(path.value(), 1).contains(QStringLiteral("غير مصنف")));
    EXPECT_EQ(unit.unit, QStringLiteral("دينار")) << "the shop's words";
}

TEST_F(StockPdfsTest, ByCategoryExpiryAndDamagedTablesAndTheirTotals)
{
    // The figures follow the same sum as the products: 13 + 4.5 - 0.5 = 17. The two costs, 1234.5
    // and 1, make the 1235.5 passed as the total.
    const QList<CategoryStock> categories{{QStringLiteral("Dairy"), 13, 4.5, 0.5, 17, 1234.5},
                                          {QStringLiteral("null"), 1, 0, 0, 1, 1}};
    const doc::Document byCategory = magazapdfs::jrdpdf2Document(categories, 1235.5, head(), words());
    EXPECT_EQ(support::headOf(byCategory)[2], QStringLiteral(" التقرير  : جرد مخزني  حسب التصنيف"));
    EXPECT_EQ(support::headOf(byCategory)[3].split(QLatin1Char('|')).size(), 4) << "the period line";
    auto tables = doc::tables(byCategory);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(rowsOf(*tables[0])[1], (QStringList{QStringLiteral("1,234.50"), QStringLiteral("17.0"), QStringLiteral("0.5"),
                                                  QStringLiteral("4.5"), QStringLiteral("13.0"), QStringLiteral("Dairy"),
                                                  QStringLiteral("1")}));
    // The total has no thousands separator, 1235.50, while the cost in a row has one, 1,234.50.
    EXPECT_EQ(doc::cellTexts(tables[1]->rows[0]).first(), QStringLiteral("1235.50"));
    EXPECT_TRUE(doc::cellTexts(tables[1]->rows[0]).last().contains(QStringLiteral("دينار")));

    ExpiryProduct milk;
    milk.product_brc = 611;
    milk.product_name = QStringLiteral("حليب");
    milk.price_unit = QStringLiteral("علبة");
    milk.Date_lim = QStringLiteral("2024-3-5");
    milk.product_quantity = 2;
    // Salt copies milk and changes only the name and the unit. A unit of one space counts as none,
    // so its name prints without the brackets that milk has around its unit.
    ExpiryProduct salt = milk;
    salt.product_name = QStringLiteral("ملح");
    salt.price_unit = QStringLiteral(" ");
    const doc::Document expiry = magazapdfs::jrdpdf4Document({milk, salt}, head());
    EXPECT_EQ(support::headOf(expiry)[2], QStringLiteral(" التقرير  : بالمنتجات حسب تاريخ الانتهاء  "));
    tables = doc::tables(expiry);
    ASSERT_EQ(tables.size(), 1u) << "no totals";
    // The expiry date prints as it was given, 2024-3-5, with no zeros filled in.
    EXPECT_EQ(rowsOf(*tables[0])[1], (QStringList{QStringLiteral("2.0"), QStringLiteral("2024-3-5"), QStringLiteral("حليب[علبة]"),
                                                  QStringLiteral("611"), QStringLiteral("1")}));
    EXPECT_EQ(rowsOf(*tables[0])[2][2], QStringLiteral("ملح"));

    DamagedProducts damaged;
    // The rows agree with the totals set below: quantities 2 + 1 = 3 and amounts 12.5 + 12.5 = 25.
    // In a row the amount is a plain number, 12.5, but in the totals it is money, 25.00.
    damaged.rows = {{611, QStringLiteral("حليب"), 12.5, 2, QStringLiteral("تالف")},
                    {612, QStringLiteral("ملح"), 12.5, 1, QStringLiteral("كسر")}};
    damaged.quantity = 3;
    damaged.cost = 25;
    const doc::Document written = magazapdfs::jrdpdf5Document(damaged, head());
    EXPECT_EQ(support::headOf(written)[2], QStringLiteral(" التقرير  : بالمنتجات التالفة  "));
    tables = doc::tables(written);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(rowsOf(*tables[0])[1], (QStringList{QStringLiteral("تالف"), QStringLiteral("2.0"), QStringLiteral("12.5"),
                                                  QStringLiteral("حليب"), QStringLiteral("611"), QStringLiteral("1")}));
    EXPECT_EQ(doc::cellTexts(tables[1]->rows[0]), (QStringList{QString(), QStringLiteral("3.0"), QStringLiteral("25.00"), QString()}));
    // The widths pair with the four cells checked above, left to right: the quantity stands in 46
    // and the amount in 52, between two blank cells.
    EXPECT_EQ(tables[1]->widths, (std::vector<double>{102, 46, 52, 168}));
}

TEST_F(StockPdfsTest, TheProductMovementStatesEachKindAndTotalsTheAbsoluteQuantities)
{
    // The second number of a row is what came in and the third what went out. Incoming adds up to
    // 10 + 4 + 4 + 1 + 1.5 = 20.5 and outgoing to 3 + 1 + 2 + 3 + 1 = 10, the totals checked at
    // the end.
    const QList<ProductMovement> rows{
        {0, 10, 0, QStringLiteral("2024-03-01"), QStringLiteral("add product"), std::nullopt, QStringLiteral("additionsResults")},
        {10, 0, 3, QStringLiteral("2024-03-05"), QStringLiteral("fact"), QStringLiteral("زبون"), QStringLiteral("salesResults")},
        {11, 0, 1, QStringLiteral("2024-03-05"), QStringLiteral("fact"), QString(), QStringLiteral("salesResults")},
        {100, 4, 0, QStringLiteral("2024-03-05"), QStringLiteral("factb"), QStringLiteral("مورد"), QStringLiteral("purchasesResults")},
        {101, 4, 0, QStringLiteral("2024-03-05"), QStringLiteral("factb"), std::nullopt, QStringLiteral("linkedReturns1")},
        {0, 0, 2, QStringLiteral("2024-03-06"), QStringLiteral("itlaf"), std::nullopt, QStringLiteral("additionsResults")},
        {0, 1, 0, QStringLiteral("2024-03-06"), QStringLiteral("add from magaza"), std::nullopt, QStringLiteral("additionsResults")},
        {0, 0, 3, QStringLiteral("2024-03-06"), QStringLiteral("add from magaza"), std::nullopt, QStringLiteral("additionsResults")},
        {3, 1.5, 0, QStringLiteral("2024-03-07"), QStringLiteral("return fact"), std::nullopt, QStringLiteral("salesReturnsResults")},
        {2, 0, 1, QStringLiteral("2024-03-08"), QStringLiteral("return factb"), std::nullopt, QStringLiteral("purchaseReturnsResults")},
    };
    // One statement for each row above, in the same order; a row added there needs its statement
    // here. A missing or empty party name drops the client or supplier part. "add from magaza" has
    // two wordings, an increase when the quantity came in and a decrease when it went out. The
    // spaces at the ends are part of the expected text.
    const QStringList statements{
        QStringLiteral("زيادة كمية للمنتج من المخزون[إضافة المنتج من المخزون ]"),
        QStringLiteral("  فاتورة مبيعات رقم 10  للعميل زبون "),
        QStringLiteral("  فاتورة مبيعات رقم 11  "),
        QStringLiteral(" فاتورة مشتريات رقم 100 للمورد مورد "),
        QStringLiteral(" فاتورة مشتريات رقم 101 "),
        QStringLiteral(" إتلاف منتج "),
        QStringLiteral(" زيادة كمية للمنتج من المخزون"),
        QStringLiteral("نقصان كمية للمنتج من المخزون"),
        QStringLiteral(" فاتورة مرتجع مبيعات رقم 3"),
        QStringLiteral(" فاتورة مرتجع مشتريات رقم 2"),
    };
    const doc::Document d = mordpdfs::tackproductDocument(rows, QStringLiteral("سكر"), head());
    const QStringList top = support::headOf(d);
    EXPECT_EQ(top[2], QStringLiteral(" التقرير  : حركة منتج  "));
    EXPECT_EQ(top[3], QStringLiteral(" المنتج  : سكر  "));
    // The product line takes index 3, so the period moves down to index 4.
    EXPECT_TRUE(top[4].contains(QStringLiteral(" من الفترة "))) << "the period under the product";
    const auto tables = doc::tables(d);
    ASSERT_EQ(tables.size(), 2u);
    const auto cells = rowsOf(*tables[0]);
    // One more than the movements, for the heading row.
    ASSERT_EQ(cells.size(), size_t(rows.size() + 1));
    EXPECT_EQ(cells[0], (QStringList{QStringLiteral("البيان"), QStringLiteral("نقصان"), QStringLiteral(" زيادة"),
                                     QStringLiteral(" التاريخ"), QStringLiteral("#")}));
    for (int i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        // The heading row shifts the cells by one: movement i is in table row i + 1.
        EXPECT_EQ(cells[i + 1][0], statements[i]);
    }
    // The second movement, 3 sold on invoice 10. The outgoing column stands to the left of the
    // incoming one, so 3.0 comes before 0.0.
    EXPECT_EQ(cells[2], (QStringList{statements[1], QStringLiteral("3.0"), QStringLiteral("0.0"), QStringLiteral("2024-03-05"),
                                     QStringLiteral("2")}));
    EXPECT_EQ(doc::cellTexts(tables[1]->rows[0]),
              (QStringList{QString(), QStringLiteral("10.00"), QStringLiteral("20.50"), QString(), QString()}));
}

TEST_F(StockPdfsTest, AReportWithoutRowsIsOnePageWithItsHeadAndHeadingRow)
{
    // One report to write without rows. The writer is kept as a function so that it runs inside
    // the loop, under the trace that names its case.
    struct Case {
        const char* name;
        std::function<Result<QString>()> write;
        // A text the written page must contain. It need not be a column heading: most cases use a
        // zero total, and the expiry report, which has no totals, uses the end of its period.
        QString heading;
    };
    arabicwords::Unit unit;
    arabicwords::Unit subunit;
    const QString d = partytest::printDate;
    const QString t = partytest::printTime;
    const QString from = QStringLiteral("2024-03-01");
    const QString to = QStringLiteral("2024-03-31");
    // The writers capture the locals by reference, so they may be called only while this test is
    // running.
    const Case cases[] = {
        {"by category", [&] { return magazapdfs::jrdpdf2(unit, subunit, {}, d, t, from, 0, to, QStringLiteral("null")); },
         QStringLiteral("0.0")},
        {"one category", [&] { return magazapdfs::jrdpdf3(unit, subunit, QStringLiteral("x"), {}, d, t, 0, QString()); },
         QStringLiteral("0.0")},
        {"expiry", [&] { return magazapdfs::jrdpdf4({}, d, t, from, to, QStringLiteral(" ")); }, QStringLiteral("2024-03-31")},
        {"damaged", [&] { return magazapdfs::jrdpdf5({}, d, t, from, to, QStringLiteral("null")); }, QStringLiteral("0.00")},
        {"movement", [&] { return mordpdfs::tackproduct({}, d, t, from, to, QStringLiteral("null"), QStringLiteral("سكر")); },
         QStringLiteral("0.00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case writes to the same 1.pdf, so each report has to be read before the next one
        // is written.
        const auto path = c.write();
        ASSERT_TRUE(path.ok()) << path.failure().detail.toStdString();
        EXPECT_EQ(path.value(), m_documents.path() + QStringLiteral("/1.pdf"));
        EXPECT_EQ(support::pdfInfo(path.value()).pages, 1);
        const QString text = support::pdfText(path.value());
        // The print time belongs to the head, so finding it shows that the head is there even
        // without rows.
        EXPECT_TRUE(text.contains(QStringLiteral("10:05:09")));
        EXPECT_TRUE(text.contains(c.heading)) << text.toStdString();
    }
}

} // namespace
