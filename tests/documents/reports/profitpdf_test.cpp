// The profit reports' layouts: each one's head, its table cell by cell and
// its totals as built (left to right, as the page shows them), money as
// money text and quantities as plain numbers; then the written files read
// back, an empty report on its one page.
#include "documents/parties/partyfixture.h"

#include "documents/reports/profitpdf.h"
#include "support/pdftools.h"

namespace {

using namespace reportdata;

// Holds the sample data and the flattening step that the tests share. The layout tests build a
// document, turn it into a Tree and compare texts; the last test calls the writing functions
// instead and reads the PDF back. The helpers are static because captureless lambdas in that last
// test call them with no fixture object at hand.
class ProfitPdfTest : public partytest::PartyFileTest {
protected:
    // Fixes the period and the print time, so that texts such as 2024-03-31 and 10:05:09 can be
    // expected literally in a head or a page.
    static reports::DocumentHead head(const QString& shop = QStringLiteral("متجري"))
    {
        reports::DocumentHead h = reports::headOf(QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"), partytest::printDate,
                                                  partytest::printTime, QStringLiteral("null"), shop);
        // The expected money texts rest on two decimals: 1234.5 must come out as 1,234.50.
        h.places = 2;
        return h;
    }

    // A built document reduced to plain lists of texts. Totals are flat: a strip of three figures
    // with their labels becomes six entries, each figure standing before its label, so the nth
    // figure sits at index 2(n - 1).
    struct Tree {
        QStringList head;                 // the blocks above the first table
        std::vector<QStringList> rows;    // of the first table, left to right
        QStringList totals;               // the texts after it
    };

    // Splits the document at its first table. Only strings are copied into the result, so a caller
    // may pass a temporary document. Without a table the rows stay empty, and a comparison with
    // expected rows then fails instead of reading a missing table.
    static Tree treeOf(const doc::Document& d)
    {
        Tree t;
        t.head = support::headOf(d);
        const std::vector<const doc::Table*> tables = doc::tables(d);
        if (!tables.empty())
            for (const doc::TableRow& r : tables.front()->rows)
                t.rows.push_back(doc::cellTexts(r));
        // Turns true once the walk has passed a table; from then on the blocks belong to the
        // totals.
        bool after = false;
        for (const doc::Node& b : d.blocks) {
            // The flag is tested before the block itself can set it. This keeps the first table's
            // own cells out of the totals, while a totals strip that is itself a table is still
            // collected.
            if (after)
                t.totals << doc::texts(b);
            if (std::holds_alternative<doc::Table>(b.content))
                after = true;
        }
        return t;
    }

    // One product sold at a gain and one at a loss. The report figures are filled in by hand and
    // have to agree with the rows, because the expected net is worked out from them.
    static ProductProfits products()
    {
        ProductProfits p;
        ProductProfit a;
        // The bracketed part belongs to the name and is expected to be printed unchanged.
        a.name = QStringLiteral("سكر[Box]");
        a.qunt = 7.5;
        a.totalcost = 1234.5;
        a.total = 2000.1;
        a.arbah = a.total - a.totalcost;
        ProductProfit b;
        b.name = QStringLiteral("ملح");
        b.qunt = 2;
        b.totalcost = 4;
        b.total = 3;
        b.arbah = -1;
        p.rows = {a, b};
        // The sum of both rows' profits: 765.60 for the first and -1 for the second give 764.60.
        p.profit = a.arbah - 1;
        p.discount = 10.25;
        p.returns = 12.5;
        return p;
    }
};

// The two reports take the same products and must show the same table and the same totals; they
// differ in the title and in the category line.
TEST_F(ProfitPdfTest, ByProductAndOneCategoryPrintMoneyAsMoneyAndTheNetOfTheDiscountAndTheReturns)
{
    const Tree byProduct = treeOf(shoppdf::arbahpdfDocument(products(), head()));
    EXPECT_TRUE(byProduct.head.contains(QStringLiteral("التقرير  : تقرير بالارباح حسب الصنف  ")));
    EXPECT_TRUE(byProduct.head.join('\n').contains(QStringLiteral(" BelvoqPos")));
    // Its cost counted as the other profit figures do not.
    EXPECT_TRUE(byProduct.head.contains(QStringLiteral("التكلفة حسب المشتريات حتى نهاية الفترة")));
    // The columns run left to right as on the page, so the row number comes last. Money gets a
    // thousands separator and two decimals, while a quantity keeps one decimal: 2 prints as 2.0
    // but a cost of 4 as 4.00.
    const std::vector<QStringList> rows{
        {QStringLiteral("إجمالي الأرباح"), QStringLiteral("إجمالي المبيعات"), QStringLiteral("الكميه"),
         QStringLiteral("إجمالي التكلفة"), QStringLiteral("اسم المنتج"), QStringLiteral("#")},
        {QStringLiteral("765.60"), QStringLiteral("2,000.10"), QStringLiteral("7.5"), QStringLiteral("1,234.50"),
         QStringLiteral("سكر[Box]"), QStringLiteral("1")},
        {QStringLiteral("-1.00"), QStringLiteral("3.00"), QStringLiteral("2.0"), QStringLiteral("4.00"), QStringLiteral("ملح"),
         QStringLiteral("2")},
    };
    EXPECT_EQ(byProduct.rows, rows);
    // The net is the profit less the discount and the returns: 764.60 - 10.25 - 12.50 = 741.85.
    const QStringList strip{QStringLiteral("10.25"), QStringLiteral("الخصم(-)"), QStringLiteral("12.50"),
                            QStringLiteral("أرباح المرتجع(-)"), QStringLiteral("741.85"), QStringLiteral("صافي الارباح")};
    EXPECT_EQ(byProduct.totals, strip);

    const Tree oneCategory = treeOf(shoppdf::arbahbycalsspdfDocument(products(), head(), QStringLiteral("Kid's")));
    EXPECT_TRUE(oneCategory.head.contains(QStringLiteral("التقرير  : تقرير بالارباح لتصنيف  ")));
    EXPECT_TRUE(oneCategory.head.contains(QStringLiteral("التصنيف  : Kid's  ")));
    // The category line stands between the title and the period line.
    const qsizetype title = oneCategory.head.indexOf(QStringLiteral("التقرير  : تقرير بالارباح لتصنيف  "));
    const qsizetype line = oneCategory.head.indexOf(QStringLiteral("التصنيف  : Kid's  "));
    // Stays -1 when no block holds the period text, and the comparison below then fails, since an
    // index plus one is never -1 here. The period line is searched by a part because it also
    // carries other text, whereas the title and the category are matched whole.
    qsizetype period = -1;
    for (qsizetype i = 0; i < oneCategory.head.size(); ++i)
        if (oneCategory.head[i].contains(QStringLiteral(" من الفترة ")))
            period = i;
    EXPECT_EQ(line, title + 1);
    EXPECT_EQ(period, line + 1);
    EXPECT_EQ(oneCategory.rows, rows);
    EXPECT_EQ(oneCategory.totals, strip);
    // No category at all, as opposed to a named one, must print the wording for unclassified
    // products.
    const Tree none = treeOf(shoppdf::arbahbycalsspdfDocument({}, head(), std::nullopt));
    EXPECT_TRUE(none.head.contains(QStringLiteral("التصنيف  : غير مصنف  ")));
    EXPECT_EQ(none.rows.size(), 1u) << "the heading row alone";
    EXPECT_EQ(none.totals, (QStringList{QStringLiteral("0.00"), QStringLiteral("الخصم(-)"), QStringLiteral("0.00"),
                                        QStringLiteral("أرباح المرتجع(-)"), QStringLiteral("0.00"), QStringLiteral("صافي الارباح")}));
}

TEST_F(ProfitPdfTest, ByCategoryAddsEachRowsProfitCutToThePlaces)
{
    // The values are the name, the cost, the sales, the profit and one last figure that appears in
    // no cell of this report. For Dairy the profit is 15.129 - 5 = 10.129.
    const QList<CategoryProfit> rows{{QStringLiteral("Dairy"), 5, 15.129, 10.129, 3},
                                     {unclassified, 4, 0.544, -3.456, 1}};
    const Tree t = treeOf(shoppdf::getarhabcalsspdfDocument(rows, head()));
    EXPECT_TRUE(t.head.contains(QStringLiteral(" التقرير  : الارباح حسب التصنيف ")));
    EXPECT_TRUE(t.head.join('\n').contains(QStringLiteral(" متجري")));
    // The cells round to the nearest hundredth: 15.129 shows as 15.13 and -3.456 as -3.46.
    const std::vector<QStringList> cells{
        {QStringLiteral("إجمالي الارباح"), QStringLiteral("اجمالي المبيعات"), QStringLiteral("اجمالي النكلفة"),
         QStringLiteral("التصنيف"), QStringLiteral("#")},
        {QStringLiteral("10.13"), QStringLiteral("15.13"), QStringLiteral("5.00"), QStringLiteral("Dairy"), QStringLiteral("1")},
        {QStringLiteral("-3.46"), QStringLiteral("0.54"), QStringLiteral("4.00"), unclassified, QStringLiteral("2")},
    };
    EXPECT_EQ(t.rows, cells);
    // 10.12 - 3.45, whatever the rows show.
    EXPECT_EQ(t.totals, (QStringList{QStringLiteral("6.67"), QStringLiteral("صافي الارباح")}));
}

// The single row shows the profit before any deduction; expenses, discount and returns come off
// only in the totals.
TEST_F(ProfitPdfTest, TotalSalesAndProfitIsOneRowAndTheNetLessExpensesDiscountsAndReturns)
{
    SalesAndProfit s;
    s.cost = 1000;
    s.quantity = 7.5;
    s.sales = 1500.5;
    s.profit = 500.5;
    s.expenses = 100;
    s.discount = 0.5;
    s.returns = 0.6;
    const Tree t = treeOf(shoppdf::getarhabcalsspdf2Document(s, head()));
    EXPECT_TRUE(t.head.contains(QStringLiteral(" التقرير  : بالمبيعات و الارباح   ")));
    EXPECT_TRUE(t.head.contains(QStringLiteral("تكلفة كل صنف حسب المشتريات حتى أول بيع له في الفترة")));
    const std::vector<QStringList> cells{
        {QStringLiteral("إجمالي الارباح"), QStringLiteral("اجمالي المبيعات"), QStringLiteral("الكمية المباعة"),
         QStringLiteral("إجمالي التكلفة")},
        {QStringLiteral("500.50"), QStringLiteral("1,500.50"), QStringLiteral("7.5"), QStringLiteral("1,000.00")},
    };
    EXPECT_EQ(t.rows, cells);
    // 500.50 - 0.50 - 0.60 - 100.00 = 399.40, with the deductions listed in that order before the
    // net.
    EXPECT_EQ(t.totals, (QStringList{QStringLiteral("0.50"), QStringLiteral("إجمالي الخصم (-)"), QStringLiteral("0.60"),
                                     QStringLiteral("أرباح المرتجع (-)"), QStringLiteral("100.00"),
                                     QStringLiteral("إجمالي المصروفات (-) "), QStringLiteral("399.40"),
                                     QStringLiteral("صافي الارباح")}));
    // No sale but expenses: zeros and a net below 0.
    SalesAndProfit empty;
    // The other figures keep their defaults. The row is printed even so, unlike the reports by
    // product, where an empty period leaves the heading row alone.
    empty.expenses = 12;
    const Tree e = treeOf(shoppdf::getarhabcalsspdf2Document(empty, head()));
    EXPECT_EQ(e.rows[1], (QStringList{QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.0"), QStringLiteral("0.00")}));
    // The net is the fourth figure, and each figure is followed by its label, hence index 6.
    EXPECT_EQ(e.totals[6], QStringLiteral("-12.00"));
}

TEST_F(ProfitPdfTest, ByInvoiceAndByCustomerNameTheSalesWithoutClient)
{
    // Neither a client id nor a name is set, which is how a sale without a client reaches the
    // report; the client cell must then hold a fixed wording.
    InvoiceProfit walkIn;
    walkIn.id = 7;
    walkIn.arbah = 1234.5;
    InvoiceProfit ali;
    ali.id = 9;
    ali.amil_id = 3;
    ali.name = QStringLiteral("علي");
    ali.arbah = -4;
    const Tree byInvoice = treeOf(shoppdf::getarhabfactpdfDocument({walkIn, ali}, head()));
    EXPECT_TRUE(byInvoice.head.contains(QStringLiteral(" التقرير  : الارباح حسب الفاتورة ")));
    // The returns column reads a bare 0 in both rows here, not money text. The wording for a
    // missing client ends in a space, which the one in the report by customer does not.
    const std::vector<QStringList> invoices{
        {QStringLiteral(" الارباح"), QStringLiteral(" المرتجع"), QStringLiteral("العميل"), QStringLiteral("رقم الفاتورة"),
         QStringLiteral("#")},
        {QStringLiteral("1,234.50"), QStringLiteral("0"), QStringLiteral("بدون عميل "), QStringLiteral("7"), QStringLiteral("1")},
        {QStringLiteral("-4.00"), QStringLiteral("0"), QStringLiteral("علي"), QStringLiteral("9"), QStringLiteral("2")},
    };
    EXPECT_EQ(byInvoice.rows, invoices);
    // Losses count in the sum: 1234.50 - 4.00 = 1230.50.
    EXPECT_EQ(byInvoice.totals, (QStringList{QStringLiteral("1,230.50"), QStringLiteral("الإجمالي")}));

    CustomerProfit none;
    none.sum_arbah = 10;
    none.returns = 2.5;
    CustomerProfit sami;
    sami.amil_id = 4;
    sami.amil_name = QStringLiteral("سامي");
    sami.amil_number = QStringLiteral("0550");
    sami.sum_arbah = 0.5;
    const Tree byCustomer = treeOf(shoppdf::getarhabamilpdfDocument({none, sami}, head()));
    EXPECT_TRUE(byCustomer.head.contains(QStringLiteral(" التقرير  : الارباح حسب العميل ")));
    // Here the returns are money text, 0.00 when left unset, and a customer without a phone number
    // gets an empty cell.
    const std::vector<QStringList> customers{
        {QStringLiteral(" الارباح"), QStringLiteral(" المرتجع"), QStringLiteral("إسم العميل"), QStringLiteral("رقم هاتف العميل"),
         QStringLiteral("#")},
        {QStringLiteral("10.00"), QStringLiteral("2.50"), QStringLiteral("بدون عميل"), QString(), QStringLiteral("1")},
        {QStringLiteral("0.50"), QStringLiteral("0.00"), QStringLiteral("سامي"), QStringLiteral("0550"), QStringLiteral("2")},
    };
    EXPECT_EQ(byCustomer.rows, customers);
    // The total adds the profits alone, 10.00 + 0.50; the returns of 2.50 are shown in their
    // column but not taken off.
    EXPECT_EQ(byCustomer.totals, (QStringList{QStringLiteral("10.50"), QStringLiteral("الإجمالي")}));
}

TEST_F(ProfitPdfTest, TheLayoutsWriteOnePdfReadBackAndAnEmptyReportHasItsPage)
{
    // The write step is stored as a function so that it runs inside the loop, under its own trace,
    // and not while the array is being built.
    struct Case {
        const char* what;
        std::function<Result<QString>()> write;
        QStringList expected;
    };
    const Case cases[] = {
        {"by product", [] { return shoppdf::arbahpdf(products(), head()); },
         {QStringLiteral("1,234.50"), QStringLiteral("741.85"), QStringLiteral("10:05:09"), QStringLiteral("BelvoqPos")}},
        {"one category, empty", [] { return shoppdf::arbahbycalsspdf({}, head(), std::nullopt); },
         {QStringLiteral("غير مصنف"), QStringLiteral("0.00")}},
        {"by category, empty", [] { return shoppdf::getarhabcalsspdf({}, head()); }, {QStringLiteral("0.00"), QStringLiteral("متجري")}},
        {"by invoice, empty", [] { return shoppdf::getarhabfactpdf({}, head()); }, {QStringLiteral("0.00")}},
        {"by customer, empty", [] { return shoppdf::getarhabamilpdf({}, head()); }, {QStringLiteral("0.00")}},
        {"total", [] { return shoppdf::getarhabcalsspdf2({}, head()); }, {QStringLiteral("0.0"), QStringLiteral("2024-03-31")}},
        // A sum wider than its box prints smaller on one line, not broken
        // between its digits.
        {"by invoice, a total in the millions",
         [] {
             // The same invoice is passed twice: 2 x 1314557.5 = 2629115, a sum that appears in
             // neither row.
             InvoiceProfit half;
             half.arbah = 1314557.5;
             return shoppdf::getarhabfactpdf({half, half}, head());
         },
         {QStringLiteral("2,629,115.00")}},
        {"by customer, a total in the millions",
         [] {
             // Doubled in the same way: 2 x 6314557.75 = 12629115.5.
             CustomerProfit half;
             half.sum_arbah = 6314557.75;
             return shoppdf::getarhabamilpdf({half, half}, head());
         },
         {QStringLiteral("12,629,115.50")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto path = c.write();
        // Must stop the test on failure, since the lines below need the path of a written file.
        ASSERT_TRUE(path.ok()) << path.failure().detail.toStdString();
        // Each case is expected at the same path, so its file has to be read back before the next
        // case writes.
        EXPECT_EQ(path.value(), m_documents.path() + QStringLiteral("/1.pdf"));
        EXPECT_EQ(support::pdfInfo(path.value()).pages, 1);
        const QString text = support::pdfPlainText(path.value());
        // Looks for a few telling texts only; cell order and wording are settled by the layout
        // tests above.
        for (const QString& e : c.expected)
            EXPECT_TRUE(text.contains(e)) << e.toStdString() << "\n" << text.toStdString();
    }
}

} // namespace
