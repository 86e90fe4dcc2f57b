// The sales reports' layouts as built: each one's title and heading, its
// table cell by cell (left to right, as the page shows it) and its totals,
// money as money text and quantities as plain numbers; the empty report on
// its one page; then the written files read back.
#include "documents/parties/partyfixture.h"

#include "base/bidi.h"
#include "documents/reports/salesreportdocs.h"
#include "support/pdftools.h"

namespace {

using namespace reportdata;
using support::reportTreeOf;

// Shares the sample head, invoices and currency words between the layout tests and the test that
// writes files. Nothing is kept from one test to the next by the class itself. The helpers are
// static so that lambdas without a capture can call them.
class SalesReportDocsTest : public partytest::PartyFileTest {
protected:
    // Each report gets the same March period and print time; the expected dates and times are
    // literal texts taken from them.
    static reports::DocumentHead head()
    {
        reports::DocumentHead h = reports::headOf(QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"), partytest::printDate,
                                                  partytest::printTime, QStringLiteral("null"), QStringLiteral("متجري"));
        // The expected amounts all carry two decimals, as 20.00 for 20, and would change with this
        // number.
        h.places = 2;
        return h;
    }

    // Passes each text through bidi::plain so that the expectations can be typed as bare text.
    // Order and count are kept, so an index found in the result is also the index of the block it
    // came from.
    static QStringList plain(const QStringList& texts)
    {
        QStringList out;
        for (const QString& t : texts)
            out << bidi::plain(t);
        return out;
    }

    // The same for a whole table, row by row; the argument's type selects the overload.
    static std::vector<QStringList> plain(const std::vector<QStringList>& rows)
    {
        std::vector<QStringList> out;
        for (const QStringList& r : rows)
            out.push_back(plain(r));
        return out;
    }

    // One invoice paid in excess and one paid in part. The totals are filled in by hand and must
    // stay the sums of the rows: 1250.50 + 20 = 1270.50, 1300 + 5 = 1305 and -49.50 + 15 = -34.50.
    static SaleInvoices invoices()
    {
        SaleInvoices s;
        SaleInvoice a;
        a.factid = 7;
        // The type decides the wording of the payment: the user's list below expects نقدا for 5
        // and اجل for 4.
        a.type = 5;
        a.date = QStringLiteral("2024-03-02");
        a.time = QStringLiteral("10:05:09");
        a.mord = QStringLiteral("سامي");
        a.total = 1250.5;
        a.paye = 1300;
        // The rest is the total less the payment, 1250.50 - 1300, and goes below zero when the
        // client paid more than was due.
        a.rest = -49.5;
        // No client name is set on this one, which is what gives the empty name cell in the list
        // by type.
        SaleInvoice b;
        b.factid = 9;
        b.type = 4;
        b.date = QStringLiteral("2024-03-31");
        b.time = QStringLiteral("11:00:00");
        b.total = 20;
        b.paye = 5;
        b.rest = 15;
        s.rows = {a, b};
        s.total = 1270.5;
        s.paye = 1305;
        s.rest = -34.5;
        return s;
    }

    // The names of the main and the small currency unit; only the first member of each unit is
    // given.
    static reports::CurrencyWords words()
    {
        return {arabicwords::Unit{QStringLiteral("دينار")}, arabicwords::Unit{QStringLiteral("سنتيم")}};
    }
};

// Follows the amounts from the lines to the strip: each row shows its amount after discount, the
// figure below the table the sum before it, and the strip leads from one to the other.
TEST_F(SalesReportDocsTest, ThePeriodsSalesPrintEachLineAfterItsDiscountAndAStripThatAddsUp)
{
    PeriodSales s;
    // For tea, 3 at 10 make 30 before discount; the discount is 2 a piece and 6 for the line, so
    // the row must show 24.00. The 0.38 is tax, which has no column here and appears only in the
    // strip.
    s.lines = {{QStringLiteral("2024-03-01"), QStringLiteral("شاي"), 10, 3, 30, 2, 0.38, 6},
               {QStringLiteral("2024-03-31"), QStringLiteral("خبز"), 2.5, 1.5, 3.75, 0, 0}};
    // 30 + 3.75, the lines before discount; the quantity is likewise 3 + 1.5.
    s.total = 33.75;
    s.quantity = 4.5;
    s.tax = 0.38;
    s.discount = 6;
    const support::ReportTree t = reportTreeOf(shoppdf::pdfshop1Document(s, head(), words()));
    EXPECT_TRUE(t.head.contains(QStringLiteral("التقرير  : حركة البيع  ")));
    EXPECT_TRUE(t.head.join('\n').contains(QStringLiteral(" متجري")));
    EXPECT_EQ(plain(t.rows), (std::vector<QStringList>{
                                 {QStringLiteral("الإجمالي"), QStringLiteral("الكمية"), QStringLiteral("الخصم"),
                                  QStringLiteral("السعر"), QStringLiteral("اسم المنتج"), QStringLiteral("التاريخ"), QStringLiteral("#")},
                                 {QStringLiteral("24.00"), QStringLiteral("3.0"), QStringLiteral("2.00"), QStringLiteral("10.00"),
                                  QStringLiteral("شاي"), QStringLiteral("2024-03-01"), QStringLiteral("1")},
                                 {QStringLiteral("3.75"), QStringLiteral("1.5"), QStringLiteral("0.00"), QStringLiteral("2.50"),
                                  QStringLiteral("خبز"), QStringLiteral("2024-03-31"), QStringLiteral("2")}}));
    // The figure and the words give the lines before discount and tax; the
    // strip takes the discounts off and adds the tax: 33.75 - 6 + 0.38.
    const QStringList totals = plain(t.totals);
    // Stops here if texts are missing, because the next lines index the list directly: three texts
    // and then three figures with their labels make nine.
    ASSERT_GE(totals.size(), 9);
    EXPECT_EQ(totals[0], QStringLiteral("33.75"));
    EXPECT_EQ(totals[1], QStringLiteral("4.5"));
    // The expected words come from the same function the reports offer, so this pins the amount
    // put into words, 33.75 and not 28.13, and not the wording itself.
    EXPECT_EQ(totals[2], reports::inWords(33.75, 2, words()));
    EXPECT_EQ(totals.mid(3), (QStringList{QStringLiteral("6.00"), QStringLiteral("من الفواتير  الخصم(-)"), QStringLiteral("0.38"),
                                          QStringLiteral("الضريبة(+)"), QStringLiteral("28.13"), QStringLiteral("الإجمالي")}));

    // Discounts typed at the payment are off what was owed, not off the
    // invoices' total: they follow it, with what the invoices asked for.
    s.paymentDiscount = 1.13;
    // Only the payment discount has changed since the first build, so what differs in the totals
    // comes from it alone.
    const QStringList discounted = plain(reportTreeOf(shoppdf::pdfshop1Document(s, head(), words())).totals);
    // Skipping seven texts passes the figure, the quantity, the words and the discount and tax
    // pairs. What remains starts at the invoices' total: 28.13 - 1.13 = 27.00.
    EXPECT_EQ(discounted.mid(7), (QStringList{QStringLiteral("28.13"), QStringLiteral("الإجمالي"), QStringLiteral("1.13"),
                                              QStringLiteral("خصم عند الدفع(-)"), QStringLiteral("27.00"),
                                              QStringLiteral("المطلوب بعد خصم الدفع")}));

    // Without lines the heading row remains and the sums print as zeros, money with two decimals
    // and the quantity with one.
    const support::ReportTree empty = reportTreeOf(shoppdf::pdfshop1Document({}, head(), words()));
    EXPECT_EQ(empty.rows.size(), 1u);
    EXPECT_EQ(plain(empty.totals).mid(0, 2), (QStringList{QStringLiteral("0.00"), QStringLiteral("0.0")}));
}

// Three reports over the same two invoices. They differ in title, in columns and in the note
// saying which amounts come before the discount given at payment.
TEST_F(SalesReportDocsTest, TheInvoiceListsOfATypeOfEveryTypeAndOfAUser)
{
    const support::ReportTree cash = reportTreeOf(shoppdf::pdfshop4Document(5, invoices(), head()));
    EXPECT_TRUE(cash.head.contains(QStringLiteral(" التقرير  :المبيعات نقدا ")));
    // The stored totals are before the discounts typed at the payment.
    EXPECT_TRUE(cash.head.contains(QStringLiteral("المبالغ قبل خصم الفواتير عند الدفع")));
    // This list has neither payment nor rest, and the invoice without a client keeps its row with
    // an empty name.
    EXPECT_EQ(plain(cash.rows),
              (std::vector<QStringList>{{QStringLiteral("الإجمالي"), QStringLiteral("اسم العميل"), QStringLiteral("تاريخها"),
                                         QStringLiteral("رقم الفاتورة "), QStringLiteral("#")},
                                        {QStringLiteral("1,250.50"), QStringLiteral("سامي"), QStringLiteral("2024-03-02"),
                                         QStringLiteral("7"), QStringLiteral("1")},
                                        {QStringLiteral("20.00"), QString(), QStringLiteral("2024-03-31"), QStringLiteral("9"),
                                         QStringLiteral("2")}}));
    EXPECT_EQ(plain(cash.totals), (QStringList{QStringLiteral("1,270.50"), QStringLiteral("الإجمالي")}));
    // The type number alone picks the title, so an empty list of invoices is enough for these.
    const struct {
        int type;
        const char* title;
    } titles[] = {{4, " التقرير  :المبيعات اجل "}, {3, " التقرير  :المبيعات بطاقة "}, {2, " التقرير  :المبيعات شيك "}};
    for (const auto& c : titles)
        EXPECT_TRUE(reportTreeOf(shoppdf::pdfshop4Document(c.type, {}, head())).head.contains(QString::fromUtf8(c.title)))
            << c.title;

    // The caller supplies the names of the payment types through a function. The English names
    // returned here could not come from the report's own wording, so finding one in a cell proves
    // the function was used.
    const support::ReportTree all = reportTreeOf(shoppdf::pdfshop7Document(
        invoices(), head(), [](int type) { return type == 5 ? QStringLiteral("Cash") : QStringLiteral("Term"); }));
    EXPECT_TRUE(all.head.contains(QStringLiteral(" التقرير  :المبيعات -كل طرق الدفع ")));
    EXPECT_TRUE(all.head.contains(QStringLiteral("الإجمالي قبل خصم الفواتير عند الدفع، والمدفوع والباقي بعده")));
    // Row 0 is the heading, so this is the first invoice. Its date and time share one cell, split
    // by a line break.
    EXPECT_EQ(plain(all.rows[1]), (QStringList{QStringLiteral("1,250.50"), QStringLiteral("-49.50"), QStringLiteral("1,300.00"),
                                               QStringLiteral("Cash"), QStringLiteral("2024-03-02\n10:05:09"), QStringLiteral("7"),
                                               QStringLiteral("1")}));
    // The sums follow the column order: total, rest, then paid, with the label last.
    EXPECT_EQ(plain(all.totals), (QStringList{QStringLiteral("1,270.50"), QStringLiteral("-34.50"), QStringLiteral("1,305.00"),
                                              QStringLiteral("الإجمالي")}));

    const support::ReportTree user = reportTreeOf(shoppdf::factsbyusersDocument(QStringLiteral("مريم"), invoices(), head()));
    const QStringList userHead = plain(user.head);
    // The title's place is the anchor for the lines that follow it: the user, the note on
    // discounts and the period, in that order.
    const int title = int(userHead.indexOf(QStringLiteral("التقرير  : تقرير بالمبيعات حسب المستخدم")));
    // A title that is not found gives -1, and the offsets below would then be counted from the
    // wrong place.
    ASSERT_GE(title, 0);
    // Reading with value() yields an empty text past the end of the list, so a missing line shows
    // up as a failed comparison.
    EXPECT_EQ(userHead.value(title + 1), QStringLiteral("المستخدم :مريم"));
    EXPECT_EQ(userHead.value(title + 2), QStringLiteral("الإجمالي قبل خصم الفواتير عند الدفع، والمدفوع والباقي بعده"));
    EXPECT_TRUE(userHead.value(title + 3).contains(QStringLiteral("2024-03-01")));
    // The columns are ordered differently from the lists above, with the rest first and no row
    // number. The type names are the report's own here, as no function is passed.
    EXPECT_EQ(plain(user.rows), (std::vector<QStringList>{{QStringLiteral(" الباقي"), QStringLiteral(" المدفوع"),
                                                           QStringLiteral("اجمالي الفاتورة"), QStringLiteral("نوعها"),
                                                           QStringLiteral("رقم الفاتورة")},
                                                          {QStringLiteral("-49.50"), QStringLiteral("1,300.00"),
                                                           QStringLiteral("1,250.50"), QStringLiteral("نقدا"), QStringLiteral("7")},
                                                          {QStringLiteral("15.00"), QStringLiteral("5.00"), QStringLiteral("20.00"),
                                                           QStringLiteral("اجل"), QStringLiteral("9")}}));
    EXPECT_EQ(plain(user.totals), (QStringList{QStringLiteral("-34.50"), QStringLiteral("1,305.00"), QStringLiteral("1,270.50"),
                                               QStringLiteral("الإجمالي")}));
}

// Five layouts in one test, each with its own small data. The sums are set beside the rows and
// have to match them.
TEST_F(SalesReportDocsTest, CategoriesClientsAndTaxes)
{
    CategoryGroups g;
    // The values are the category, a figure that no cell shows, the quantity and the amount. The
    // second row uses the shared name for products without a category, which must be printed as it
    // is.
    g.rows = {{QStringLiteral("Food"), 0, 2, 20}, {noCategoryName, 0, 1.5, 4.5}};
    g.total = 24.5;
    g.quantity = 3.5;
    const support::ReportTree cat = reportTreeOf(shoppdf::pdfshop3Document(g, head()));
    EXPECT_TRUE(cat.head.contains(QStringLiteral(" التقرير  : بحركة المبيعات حسب التصنيف ")));
    EXPECT_EQ(plain(cat.rows), (std::vector<QStringList>{
                                   {QStringLiteral("الإجمالي"), QStringLiteral("الكمية"), QStringLiteral("التصنيف"), QStringLiteral("#")},
                                   {QStringLiteral("20.00"), QStringLiteral("2.0"), QStringLiteral("Food"), QStringLiteral("1")},
                                   {QStringLiteral("4.50"), QStringLiteral("1.5"), noCategoryName, QStringLiteral("2")}}));
    EXPECT_EQ(plain(cat.totals), (QStringList{QStringLiteral("24.50"), QStringLiteral("3.5"), QStringLiteral("الإجمالي")}));

    SalesByCustomer c;
    // The last two values are the sales and the returns. The total of 46 is 40 + 6: the returns of
    // 8 have a column but are not deducted.
    c.rows = {{3, QStringLiteral("سامي"), QStringLiteral("0555"), 40, 8}, {0, QString(), QString(), 6, 0}};
    c.total = 46;
    const support::ReportTree byClient = reportTreeOf(shoppdf::pdfshop8Document(c, head()));
    EXPECT_TRUE(byClient.head.contains(QStringLiteral(" التقرير  :المبيعات حسب العميل ")));
    EXPECT_TRUE(byClient.head.contains(QStringLiteral("المبالغ قبل خصم الفواتير عند الدفع")));
    EXPECT_EQ(plain(byClient.rows[0]), (QStringList{QStringLiteral("الإجمالي"), QStringLiteral(" المرتجع"),
                                                    QStringLiteral("اسم العميل"), QStringLiteral("رقم الهاتف"), QStringLiteral("#")}));
    EXPECT_EQ(plain(byClient.rows[1]), (QStringList{QStringLiteral("40.00"), QStringLiteral("8.00"), QStringLiteral("سامي"),
                                                    QStringLiteral("0555"), QStringLiteral("1")}));
    EXPECT_EQ(plain(byClient.totals), (QStringList{QStringLiteral("46.00"), QStringLiteral("الإجمالي")}));

    ProductTaxes p;
    // The code is a variant, and a product without one gets an empty cell. The two figures after
    // it are the tax and the quantity, which the table shows in the reverse order.
    p.rows = {{1, QStringLiteral("tea[kg]"), qint64(101), 0.38, 3}, {2, QStringLiteral("old"), QVariant(), 1, 2}};
    p.tax = 1.38;
    p.quantity = 5;
    const support::ReportTree byProduct = reportTreeOf(shoppdf::taxpdfDocument(p, head()));
    EXPECT_TRUE(byProduct.head.contains(QStringLiteral("التقرير  : تقرير بالضرائب حسب الصنف  ")));
    EXPECT_TRUE(byProduct.head.join('\n').contains(QStringLiteral(" BelvoqPos")));
    EXPECT_EQ(plain(byProduct.rows), (std::vector<QStringList>{
                                         {QStringLiteral(" الكمية"), QStringLiteral("إجمالي الضريبة"), QStringLiteral("الإسم"),
                                          QStringLiteral("رقم المنتج"), QStringLiteral("#")},
                                         {QStringLiteral("3.0"), QStringLiteral("0.38"), QStringLiteral("tea[kg]"),
                                          QStringLiteral("101"), QStringLiteral("1")},
                                         {QStringLiteral("2.0"), QStringLiteral("1.00"), QStringLiteral("old"), QString(),
                                          QStringLiteral("2")}}));
    EXPECT_EQ(plain(byProduct.totals), (QStringList{QStringLiteral("5.0"), QStringLiteral("1.38"), QStringLiteral(" الإجمالي")}));

    CustomerTaxes ct;
    // Tax and returns close each row. The expected total of 9.00 is the tax alone, 3 + 6, without
    // the 12.50 of returns.
    ct.rows = {{0, QString(), QString(), 3, 0}, {4, QStringLiteral("Amina"), QStringLiteral("555"), 6, 12.5}};
    ct.tax = 9;
    const support::ReportTree taxClient = reportTreeOf(shoppdf::gettaxamilpdfDocument(ct, head()));
    EXPECT_TRUE(taxClient.head.contains(QStringLiteral(" التقرير  : الضرائب حسب العميل ")));
    EXPECT_EQ(plain(taxClient.rows[0]), (QStringList{QStringLiteral(" إجمالي الضرائب"), QStringLiteral(" المرتجع"),
                                                     QStringLiteral("إسم العميل"), QStringLiteral("رقم هاتف العميل"),
                                                     QStringLiteral("#")}));
    // Index 2 is the second customer, since row 0 is the heading.
    EXPECT_EQ(plain(taxClient.rows[2]), (QStringList{QStringLiteral("6.00"), QStringLiteral("12.50"), QStringLiteral("Amina"),
                                                     QStringLiteral("555"), QStringLiteral("2")}));
    EXPECT_EQ(plain(taxClient.totals), (QStringList{QStringLiteral("9.00"), QStringLiteral("الإجمالي")}));
}

// The log sets the amount and the payment type before and after a change side by side, and has no
// totals.
TEST_F(SalesReportDocsTest, TheRepostedInvoicesNameTheTypesBeforeAndAfter)
{
    // Mind the order of the last four values: the amounts go before, then after, but the types go
    // after, then before. The first invoice went from 100 to 90 and from type 4 to type 5. In the
    // second, 9 is a type without a name, so that cell must stay empty.
    const QList<EditedInvoice> rows{{4, QStringLiteral("2024-03-31"), QStringLiteral("11:00:00"), 100, 90, 5, 4},
                                    {5, QStringLiteral("2024-03-01"), QStringLiteral("12:00:00"), 1, 2, 9, 3}};
    const support::ReportTree t = reportTreeOf(shoppdf::editedfacrpdfDocument(rows, head()));
    EXPECT_TRUE(t.head.contains(QStringLiteral(" التقرير  : فاتورة مبيعات - المعدلة ")));
    // The head passed in does carry this date as the end of its period; only the table may show
    // it, as the date of a change.
    EXPECT_FALSE(t.head.join('\n').contains(QStringLiteral("2024-03-31"))) << "no period line";
    EXPECT_EQ(plain(t.rows), (std::vector<QStringList>{
                                 {QStringLiteral("إجمالي الفاتورة بعد التعديل"), QStringLiteral("إجمالي الفاتورة قبل التعديل"),
                                  QStringLiteral("النوع بعد التعديل"), QStringLiteral("النوع قبل التعديل"),
                                  QStringLiteral("تاريخ التعديل"), QStringLiteral("وقت  التعديل"), QStringLiteral("رقم الفاتورة"),
                                  QString()},
                                 {QStringLiteral("90.00"), QStringLiteral("100.00"), QStringLiteral("نقدا"), QStringLiteral("اجل"),
                                  QStringLiteral("2024-03-31"), QStringLiteral("11:00:00"), QStringLiteral("4"), QStringLiteral("1")},
                                 {QStringLiteral("2.00"), QStringLiteral("1.00"), QString(), QStringLiteral("بطاقة"),
                                  QStringLiteral("2024-03-01"), QStringLiteral("12:00:00"), QStringLiteral("5"),
                                  QStringLiteral("2")}}));
    EXPECT_TRUE(t.totals.isEmpty());
}

// Complements the layout tests by going through the writing functions and the PDF itself, with a
// few texts looked up for each report.
TEST_F(SalesReportDocsTest, TheLayoutsWriteOnePdfReadBack)
{
    // Stores the same two currency names that words() holds, before any case runs.
    exec(QStringLiteral("UPDATE iadadat SET omla = 'دينار', omlapart = 'سنتيم' WHERE mas_id = 1"));
    const struct {
        const char* what;
        // Kept as a function so that nothing is written until the loop reaches the case.
        std::function<Result<QString>()> write;
        QStringList expected;
    } cases[] = {
        {"period",
         [] {
             PeriodSales s;
             // The tea line of the layout test on its own: 30 - 6 gives the 24.00 looked for
             // below.
             s.lines = {{QStringLiteral("2024-03-01"), QStringLiteral("tea"), 10, 3, 30, 2, 0.38, 6}};
             s.total = 30;
             s.quantity = 3;
             s.discount = 6;
             s.tax = 0.38;
             // Both units are left at their defaults, so the case looks for amounts and the print
             // time, not for an amount in words.
             arabicwords::Unit u;
             arabicwords::Unit f;
             return shoppdf::pdfshop1(s, head(), u, f);
         },
         {QStringLiteral("24.00"), QStringLiteral("0.38"), QStringLiteral("10:05:09")}},
        {"cash", [] { return shoppdf::pdfshop4(5, invoices(), head()); }, {QStringLiteral("1,270.50")}},
        {"every type", [] { return shoppdf::pdfshop7(invoices(), head(), [](int) { return QStringLiteral("X"); }); },
         {QStringLiteral("1,305.00"), QStringLiteral("-34.50")}},
        {"user", [] { return shoppdf::factsbyusers(QStringLiteral("Amina"), invoices(), head()); }, {QStringLiteral("Amina")}},
        {"empty taxes", [] { return shoppdf::taxpdf({}, head()); }, {QStringLiteral("0.0"), QStringLiteral("0.00")}},
        {"empty log", [] { return shoppdf::editedfacrpdf({}, head()); }, {QStringLiteral("BelvoqPos")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto path = c.write();
        // Ends the test on a failed write, as there would be no file to read back.
        ASSERT_TRUE(path.ok()) << path.failure().detail.toStdString();
        // The cases share one path, so each file is checked before the next one is written.
        EXPECT_EQ(path.value(), m_documents.path() + QStringLiteral("/1.pdf"));
        EXPECT_EQ(support::pdfInfo(path.value()).pages, 1);
        // Reading page 1 covers the whole report only because a single page is expected just
        // above.
        const QString text = support::pdfText(path.value(), 1);
        for (const QString& e : c.expected)
            EXPECT_TRUE(text.contains(e)) << e.toStdString() << "\n" << text.toStdString();
    }
}

} // namespace
