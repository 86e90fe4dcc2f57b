// The A4 and A5 sale invoice, checked on its document tree.
#include "base/bidi.h"
#include "documents/sales/saleinvoice.h"
#include "support/saledocs.h"

#include <gtest/gtest.h>

using namespace salesdocs;
using doc::Document;

namespace {

// The title, the payment type and the foot line. They come back in the title block, after "نوعها
// :" in the information row, and at the foot of the page.
const InvoiceTexts texts{QStringLiteral("فاتورة مبيعات"), QStringLiteral("اجل"), QStringLiteral("نشكركم على زيارتكم")};

// Builds the A4 layout. Google Test's ASSERT macros can't be used in a function that returns a
// value, so a failed build is recorded with its detail and a default Document is handed back.
Document a4(const SaleDocument& sale)
{
    auto d = saleInvoiceA4(sale, texts, support::fakeWords);
    EXPECT_TRUE(d.ok()) << (d.ok() ? "" : d.failure().detail.toStdString());
    return d.ok() ? d.value() : Document();
}

// The tables laid out one beside another under the lines: the totals
// table (three columns with the words) first, then one per totals row.
std::vector<QStringList> totalsRows(const Document& d)
{
    // The column widths tell these tables from the others: 80, 80, 190 on A4 and 60, 60, 140 on
    // A5. The cell texts are returned by value, so a caller may pass a temporary such as a4(sale).
    // If the layout changes a width, the pair here must change too, or the rows vanish from the
    // result.
    std::vector<QStringList> out;
    for (const doc::Table* t : doc::tables(d)) {
        if (t->widths == std::vector<double>{80, 80, 190} || t->widths == std::vector<double>{60, 60, 140})
            out.push_back(doc::cellTexts(t->rows.front()));
    }
    return out;
}

// Finds the lines table by its single header row, whatever the paper. The result points to a table
// of the document, so callers keep the document in a variable for as long as they use it; nullptr
// means no table has one header row.
const doc::Table* linesTable(const Document& d)
{
    for (const doc::Table* t : doc::tables(d)) {
        if (t->headerRows == 1)
            return t;
    }
    return nullptr;
}

// Finds the row with the total, the piece count and the words by its exact widths. They add up to
// 350 on A4 and 260 on A5, the same sums as the lines table and the totals rows, so a changed
// column has to be made up in another.
const doc::Table* wordsTable(const Document& d)
{
    for (const doc::Table* t : doc::tables(d)) {
        if (t->widths == std::vector<double>{80, 40, 230} || t->widths == std::vector<double>{60, 30, 170})
            return t;
    }
    return nullptr;
}

} // namespace

// Blocks are read by position: 0 holds the client and the shop, 1 the title, 2 the information
// row. A block put in front of these shifts the indexes used here and in the tests below.
TEST(SaleInvoice, HeaderBandTitleAndInformationRow)
{
    const Document d = a4(support::fixtureSale());
    // 210 mm in points: 210 / 25.4 * 72 = 595.28.
    EXPECT_NEAR(d.format.width, 595.28, 0.01);
    EXPECT_EQ(d.margins, QMarginsF(20, 20, 20, 20));
    EXPECT_EQ(d.flow, doc::Flow::Flowing);

    // Client: the "null" NIS and the empty AI are left out. Names and
    // addresses are isolated, phones and identifiers kept left to right.
    EXPECT_EQ(doc::texts(d.blocks[0]),
        (QStringList{QStringLiteral("العميل :") + bidi::isolate(QStringLiteral("أحمد")), bidi::isolate(QStringLiteral("حي السلام")),
            bidi::ltr(QStringLiteral("0661000000")), bidi::ltr(QStringLiteral("NIF:NIF9")), bidi::ltr(QStringLiteral("RC:RC9")),
            // Shop: empty identifiers stay as empty lines.
            bidi::isolate(QStringLiteral("متجر النور")), bidi::isolate(QStringLiteral("Rue 5, Oran")),
            bidi::ltr(QStringLiteral("0550123456")), bidi::ltr(QStringLiteral("NIF:00123")), QString(), QString(),
            bidi::ltr(QStringLiteral("RC:RC77"))}));
    EXPECT_EQ(doc::texts(d.blocks[1]), QStringList{QStringLiteral(" فاتورة مبيعات ")});
    // Seller, time, date, type and number, in tree order. The expected strings are built with the
    // same bidi helpers as the layout's, because the direction marks are part of the text and a
    // plain string would not match.
    EXPECT_EQ(doc::texts(d.blocks[2]),
        (QStringList{QStringLiteral("البائع:   ") + bidi::isolate(QStringLiteral("Karim")),
            QStringLiteral("الوقت: ") + bidi::ltr(QStringLiteral("14:30:05")) + QStringLiteral("   "),
            QStringLiteral("التاريخ:   ") + bidi::ltr(QStringLiteral("2024-03-05")), QStringLiteral("نوعها :اجل"),
            QStringLiteral("رقم الفاتورة :") + bidi::ltr(QStringLiteral("123"))}));
}

TEST(SaleInvoice, SaleWithoutClientOrSellerAndWithANote)
{
    auto sale = support::fixtureSale();
    // An id of 0 says the sale has no client, so the empty client row is accepted. With the
    // fixture's own id left in place, the same empty row makes the build fail, as
    // MissingRowsStopThePrint checks.
    sale.clientId = 0;
    sale.client.reset();
    sale.seller.clear();
    sale.note = QStringLiteral("تسليم غدا");
    const Document d = a4(sale);
    // With no client texts, the block opens directly with the shop's name.
    EXPECT_EQ(doc::texts(d.blocks[0]).first(), bidi::isolate(QStringLiteral("متجر النور")));
    const QStringList info = doc::texts(d.blocks[2]);
    ASSERT_EQ(info.size(), 5); // the seller's place stays, empty
    EXPECT_EQ(info[0], QString());
    // The note takes a block of its own right after the information row, with its text before its
    // caption.
    EXPECT_EQ(doc::texts(d.blocks[3]), (QStringList{QStringLiteral("تسليم غدا"), QStringLiteral("الملاحظة")}));
}

TEST(SaleInvoice, LinesShowNetPricesUnitsAndOptionalDiscountLine)
{
    auto sale = support::fixtureSale();
    const Document plain = a4(sale);
    // The pointer leads into plain, which is why the document has a name; the second build below
    // gets its own variable before t is pointed at it.
    const doc::Table* t = linesTable(plain);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->repeatHeader);
    EXPECT_EQ(t->widths, (std::vector<double>{80, 40, 60, 150, 20}));
    // One header row and the three lines of the fixture.
    ASSERT_EQ(t->rows.size(), 4u);
    EXPECT_EQ(doc::cellTexts(t->rows[0]),
        (QStringList{QStringLiteral("الإجمالي"), QStringLiteral("الكمية"), QStringLiteral("السعر"), QStringLiteral("المنتج"), QStringLiteral("#")}));
    // The price is net of the line's discount of 5.00, so 100 is shown as 95.00, and the total is
    // 2 * 95 = 190.00. The unit follows the name in brackets.
    EXPECT_EQ(doc::cellTexts(t->rows[1]),
        (QStringList{QStringLiteral("190.00"), QStringLiteral("2"), QStringLiteral("95.00"), bidi::isolate(QStringLiteral("قهوة")) + QStringLiteral(" [علبة]"),
            QStringLiteral("1")}));
    // 1.5 * 400 = 600.00: the tax on this line is not part of its total. Nothing is put in
    // brackets here, but the space after the name stays.
    EXPECT_EQ(doc::cellTexts(t->rows[2]),
        (QStringList{QStringLiteral("600.00"), QStringLiteral("1.5"), QStringLiteral("400.00"), bidi::isolate(QStringLiteral("Sugar")) + QStringLiteral(" "),
            QStringLiteral("2")}));
    // A unit of a single space is printed as it is, without brackets.
    EXPECT_EQ(doc::cellTexts(t->rows[3])[3], bidi::isolate(QStringLiteral("شاي")) + QStringLiteral("  "));

    sale.showLineDiscount = true;
    const Document withDiscounts = a4(sale);
    t = linesTable(withDiscounts);
    // The discount goes on a second line inside the product cell and is that of one unit: 5.00,
    // not the 10.00 for both.
    EXPECT_EQ(doc::cellTexts(t->rows[1])[3], bidi::isolate(QStringLiteral("قهوة")) + QStringLiteral(" [علبة]\n خصم5.00"));
    // No discount, no line.
    EXPECT_EQ(doc::cellTexts(t->rows[2])[3], bidi::isolate(QStringLiteral("Sugar")) + QStringLiteral(" "));
}

TEST(SaleInvoice, TotalsTableAndWordsOfTheTotal)
{
    const Document d = a4(support::fixtureSale());
    const doc::Table* w = wordsTable(d);
    ASSERT_NE(w, nullptr);
    // The stored total, 190 + 600 + 600 = 1,390.00, before the invoice's discount; then the
    // pieces, 2 + 1.5 + 3 = 6.5. The fake words print the whole part and the hundredths as digits,
    // which shows how the total was split.
    EXPECT_EQ(doc::cellTexts(w->rows[0]), (QStringList{QStringLiteral("1,390.00"), QStringLiteral("6.5"), QStringLiteral("1390 دينار | 0 سنتيم")}));

    struct Case {
        double total;
        int places;
        const char* money;
        const char* words;
    } cases[] = {
        {12.5, 2, "12.50", "12 دينار | 50 سنتيم"},
        {12.5, 3, "12.500", "12 دينار | 50 سنتيم"}, // words in hundredths whatever the places
        {12.29, 2, "12.29", "12 دينار | 29 سنتيم"},
        {1250.75, 2, "1,250.75", "1250 دينار | 75 سنتيم"},
    };
    // 12.29 checks the rounding of the split: as a double, 12.29 - 12 falls just under 0.29, so
    // cutting off the decimals of its hundredfold would give 28 instead of 29.
    for (const Case& c : cases) {
        auto sale = support::fixtureSale();
        sale.stored->total = c.total;
        sale.decimals = c.places;
        const Document d = a4(sale);
        const QStringList cells = doc::cellTexts(wordsTable(d)->rows[0]);
        EXPECT_EQ(cells[0], QString::fromUtf8(c.money)) << c.total;
        EXPECT_EQ(cells[2], QString::fromUtf8(c.words)) << c.total;
    }
}

// The figures hang together: 1,390 - 10 = 1,380 net, and 1,380 - 1,000 paid = 380 left. The tax of
// 2.25 has its own row and is not added to the net. A previous balance of zero still gets a row
// here because the current one is not zero.
TEST(SaleInvoice, TotalsRowsOfAPostedCreditSale)
{
    const auto rows = totalsRows(a4(support::fixtureSale()));
    const std::vector<QStringList> expected{
        {QStringLiteral("0.00"), QStringLiteral("الرصيد السابق (لكم)"), QString()},
        {QStringLiteral("10.00"), QStringLiteral(" (-)الخصم"), QString()},
        {QStringLiteral("2.25"), QStringLiteral("الضريبة (+)"), QString()},
        {QStringLiteral("1,380.00"), QStringLiteral("صافي الفاتورة"), QStringLiteral(" عدد المنتجات : 3")},
        {QStringLiteral("1,000.00"), QStringLiteral("المدفوع"), QStringLiteral("   عدد القطع : 6.5")},
        {QStringLiteral("380.00"), QStringLiteral("الباقي"), QString()},
        {QStringLiteral("0.00"), QStringLiteral("المرجع للعميل "), QString()},
        {QStringLiteral("250.00"), QStringLiteral("الرصيد الحالي (عليكم)"), QString()},
    };
    EXPECT_EQ(rows, expected);
}

// Without a stored row, total and discount come from the counter fields: 1,390 - 10 = 1,380.
// Taking off the lines' discount as well would give 1,370. The tax is worked out from the lines,
// 1.5 * 1.5 = 2.25, and paid and rest print as zero.
TEST(SaleInvoice, QuoteTakesTheCounterTotalsAndNetsOnlyTheTypedDiscount)
{
    auto sale = support::fixtureSale();
    sale.paymentType = Quote;
    sale.stored.reset(); // a quote has no invoice row
    sale.previousBalance = 0;
    sale.currentBalance = 0;
    sale.counterTotal = 1390.0;
    sale.counterDiscount = 10.0; // the lines carry another 10 of discount
    const Document d = a4(sale);
    // The quote's title is the layout's own and replaces the one passed in texts.
    EXPECT_EQ(doc::texts(d.blocks[1]), QStringList{QStringLiteral("عرض سعر")});
    const std::vector<QStringList> expected{
        {QStringLiteral("10.00"), QStringLiteral(" (-)الخصم"), QString()},
        {QStringLiteral("2.25"), QStringLiteral("الضريبة (+)"), QString()},
        {QStringLiteral("1,380.00"), QStringLiteral("صافي الفاتورة"), QStringLiteral(" عدد المنتجات : 3")},
        {QStringLiteral("0.00"), QStringLiteral("المدفوع"), QStringLiteral("   عدد القطع : 6.5")},
        {QStringLiteral("0.00"), QStringLiteral("الباقي"), QString()},
        {QStringLiteral("0.00"), QStringLiteral("المرجع للعميل "), QString()},
    };
    EXPECT_EQ(totalsRows(d), expected);
}

// The two balance rows appear together as soon as either balance is non-zero, and a zero then
// takes the "لكم" wording, as the last case shows. A negative balance is what the client owes. The
// discount row goes when the counter discount is 0.
TEST(SaleInvoice, RowsShownByTheirConditions)
{
    struct Case {
        const char* name;
        double previous, current, counterDiscount, rest;
        std::vector<QString> labels;
    } cases[] = {
        {"no balances, no typed discount", 0, 0, 0, 380,
            {QStringLiteral("الضريبة (+)"), QStringLiteral("صافي الفاتورة"), QStringLiteral("المدفوع"), QStringLiteral("الباقي"), QStringLiteral("المرجع للعميل ")}},
        {"positive balances owed to the client", 40, 15, 0, -5,
            {QStringLiteral("الرصيد السابق (لكم)"), QStringLiteral("الضريبة (+)"), QStringLiteral("صافي الفاتورة"), QStringLiteral("المدفوع"),
                QStringLiteral("الباقي"), QStringLiteral("المرجع للعميل "), QStringLiteral(" الرصيد الحالي (لكم) ")}},
        {"client owed before only", -30, 0, 0, 0,
            {QStringLiteral("الرصيد السابق (عليكم)"), QStringLiteral("الضريبة (+)"), QStringLiteral("صافي الفاتورة"), QStringLiteral("المدفوع"),
                QStringLiteral("الباقي"), QStringLiteral("المرجع للعميل "), QStringLiteral(" الرصيد الحالي (لكم) ")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sale = support::fixtureSale();
        sale.previousBalance = c.previous;
        sale.currentBalance = c.current;
        sale.counterDiscount = c.counterDiscount;
        sale.stored->rest = c.rest;
        std::vector<QString> labels;
        for (const QStringList& r : totalsRows(a4(sale)))
            labels.push_back(r[1]);
        EXPECT_EQ(labels, c.labels);
    }
    // An overpaid sale prints the rest without its sign.
    auto sale = support::fixtureSale();
    sale.stored->rest = -5;
    // Row 5 is the rest when both the previous balance and the discount have their rows, as they
    // do in the unchanged fixture.
    EXPECT_EQ(totalsRows(a4(sale))[5][0], QStringLiteral("5.00"));
}

// Where the invoice stores no tax, the tax row is the tax charged worked
// out from the lines, as a posting stores it: the tax of one unit times the
// quantity, rounded per line.
TEST(SaleInvoice, TaxRowIsTheTaxOfOneUnitTimesTheQuantity)
{
    auto sale = support::fixtureSale();
    // An empty tax makes the layout work it out from the lines; a stored 0.0 counts as a known tax
    // and would be used as it is.
    sale.stored->tax.reset();
    sale.lines = {{QStringLiteral("a"), std::nullopt, 4, 10, 0, 1.5},
                  {QStringLiteral("b"), std::nullopt, 2, 10, 0, 1.5},
                  {QStringLiteral("c"), std::nullopt, 0.333, 10, 0, 1.25}};
    // The tax row can be left out altogether, and the loop would then pass without checking
    // anything; the flag catches that.
    bool found = false;
    for (const QStringList& r : totalsRows(a4(sale))) {
        if (r[1] == QStringLiteral("الضريبة (+)")) {
            // 6.00 + 3.00 + R(0.41625) = 9.42
            EXPECT_EQ(r[0], QStringLiteral("9.42"));
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

TEST(SaleInvoice, NoLinesLeavesTheHeaderAndZeroCounts)
{
    auto sale = support::fixtureSale();
    sale.lines.clear();
    // A stored tax of zero removes the tax row, so the net and paid rows, which carry the two
    // counts, move up from 3 and 4 to 2 and 3.
    sale.stored->tax = 0.0;
    const Document d = a4(sale);
    // The header row is still printed when there is nothing under it.
    EXPECT_EQ(linesTable(d)->rows.size(), 1u);
    const auto rows = totalsRows(d);
    EXPECT_EQ(rows[2][2], QStringLiteral(" عدد المنتجات : 0"));
    EXPECT_EQ(rows[3][2], QStringLiteral("   عدد القطع : 0.0"));
}

TEST(SaleInvoice, FootBarcodeLogoAndStamp)
{
    auto sale = support::fixtureSale();
    Document d = a4(sale);
    EXPECT_TRUE(doc::barcodes(d).empty());
    EXPECT_TRUE(doc::images(d).empty());
    EXPECT_TRUE(doc::texts(d).contains(QStringLiteral("نشكركم على زيارتكم")));

    sale.showBarcode = true;
    sale.shop.logoBase64 = QStringLiteral("aGVsbG8=");
    sale.shop.stampBase64 = QStringLiteral("aGVsbG8=");
    d = a4(sale);
    ASSERT_EQ(doc::barcodes(d).size(), 1u);
    // The invoice number, 123, padded with zeros to twelve digits.
    EXPECT_EQ(doc::barcodes(d)[0]->data, QStringLiteral("000000000123"));
    EXPECT_EQ(doc::barcodes(d)[0]->width, 80);
    EXPECT_EQ(doc::barcodes(d)[0]->height, 40);
    EXPECT_FALSE(doc::barcodes(d)[0]->digitsSize.has_value());
    // One image for the logo and one for the stamp.
    EXPECT_EQ(doc::images(d).size(), 2u);
}

TEST(SaleInvoice, A5TakesItsOwnSizesAndLabel)
{
    auto sale = support::fixtureSale();
    sale.showBarcode = true;
    auto d = saleInvoiceA5(sale, texts, support::fakeWords);
    ASSERT_TRUE(d.ok());
    EXPECT_NEAR(d.value().format.width, 419.53, 0.01);
    EXPECT_EQ(d.value().margins, QMarginsF(15, 15, 15, 15));
    EXPECT_EQ(linesTable(d.value())->widths, (std::vector<double>{60, 30, 45, 110, 15}));
    // The same row as on A4, but its caption has no space at the end here.
    EXPECT_EQ(totalsRows(d.value())[6][1], QStringLiteral("المرجع للعميل"));
    EXPECT_EQ(doc::barcodes(d.value())[0]->width, 60);
    EXPECT_EQ(doc::barcodes(d.value())[0]->height, 30);
}

// A sale that isn't a quote needs its stored invoice, and one with a client id needs the client's
// row. If either is absent the build returns a failure instead of a document with gaps.
TEST(SaleInvoice, MissingRowsStopThePrint)
{
    auto noInvoice = support::fixtureSale();
    noInvoice.stored.reset();
    EXPECT_FALSE(saleInvoiceA4(noInvoice, texts, support::fakeWords).ok());
    auto noClient = support::fixtureSale();
    noClient.client.reset();
    EXPECT_FALSE(saleInvoiceA5(noClient, texts, support::fakeWords).ok());
}
