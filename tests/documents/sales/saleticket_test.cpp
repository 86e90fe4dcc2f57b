// The 80 mm ticket, checked on its document tree.
#include "base/bidi.h"
#include "documents/sales/saleprint.h"
#include "documents/sales/saleticket.h"
#include "support/saledocs.h"

#include <gtest/gtest.h>

using namespace salesdocs;
using doc::Document;

namespace {

// Like a4() for the invoice: a failed build is recorded without ending the test, and a default
// Document is returned so the caller can go on.
Document ticket(const SaleDocument& sale)
{
    auto d = saleTicket80mm(sale, support::fixtureCaptions());
    EXPECT_TRUE(d.ok()) << (d.ok() ? "" : d.failure().detail.toStdString());
    return d.ok() ? d.value() : Document();
}

// The texts between the counts row and the footer: amount, caption, ...
QStringList totals(const Document& d)
{
    // The ticket's totals are plain texts, not tables, so they are cut out of the flat list
    // between two known neighbours.
    const QStringList all = doc::texts(d);
    int from = 0;
    // Stops at the product count, the last text before the totals. The size check ends the loop
    // when that text is absent.
    while (from < all.size() && !all[from].startsWith(QStringLiteral("عدد المنتجات :")))
        ++from;
    const int to = int(all.indexOf(support::fixtureCaptions().footer));
    // Both ends are left out. With the count at 20 and the footer at 37, this takes 16 texts from
    // 21 on: eight pairs of amount and caption.
    return all.mid(from + 1, to - from - 1);
}

} // namespace

TEST(SaleTicket, RollPageAndHeadOfAPostedSale)
{
    const Document d = ticket(support::fixtureSale());
    EXPECT_EQ(d.flow, doc::Flow::Roll);
    // 80 mm in points: 80 / 25.4 * 72.
    EXPECT_NEAR(d.format.width, 226.7716535433071, 1e-9);
    EXPECT_EQ(d.margins, doc::rollMargins(0, 5)); // inside the 72 mm a roll printer prints
    const QStringList all = doc::texts(d);
    const QStringList head{bidi::isolate(QStringLiteral("متجر النور")), bidi::isolate(QStringLiteral("Rue 5, Oran")),
        bidi::ltr(QStringLiteral("0550123456")), QStringLiteral("فاتورة مبيعات"), QStringLiteral(" النوع:   اجل "),
        QStringLiteral("الرقم :  ") + bidi::ltr(QStringLiteral("123")) + QStringLiteral(" "),
        QStringLiteral("الوقت:   ") + bidi::ltr(QStringLiteral("14:30:05")),
        QStringLiteral("التاريخ:   ") + bidi::ltr(QStringLiteral("2024-03-05")) + QStringLiteral(" "),
        QStringLiteral("البائع:   ") + bidi::isolate(QStringLiteral("Karim")),
        QStringLiteral("إسم العميل:") + bidi::isolate(QStringLiteral("أحمد")) + QStringLiteral(" "),
        QStringLiteral("رقم الهاتف:") + bidi::ltr(QStringLiteral("0661000000")) + QStringLiteral(" "),
        QStringLiteral("عنوان العميل:") + bidi::isolate(QStringLiteral("حي السلام")) + QStringLiteral(" ")};
    // Compares just the opening texts, so the lines and totals can change without touching this
    // list. The order matters, and so do the spaces at the ends of the strings. The shop's tax
    // identifiers, which the A4 header prints, have no place between its phone and the title.
    EXPECT_EQ(all.mid(0, head.size()), head);
    EXPECT_TRUE(doc::images(d).empty()); // "null" logo: a 1-point gap instead
}

TEST(SaleTicket, LinesTableAndCounts)
{
    auto sale = support::fixtureSale();
    sale.showLineDiscount = true;
    const Document d = ticket(sale);
    const auto tables = doc::tables(d);
    // The lines are the ticket's single table, which is why the tests here can take index 0
    // without searching.
    ASSERT_EQ(tables.size(), 1u);
    const doc::Table& t = *tables[0];
    EXPECT_EQ(t.widths, (std::vector<double>{40, 35, 20, 75, 15}));
    EXPECT_DOUBLE_EQ(t.border, 0.1);
    EXPECT_EQ(doc::cellTexts(t.rows[0]),
        (QStringList{QStringLiteral("الإجمالي"), QStringLiteral("السعر"), QStringLiteral("الكمية"), QStringLiteral(" المنتج"), QStringLiteral("#")}));
    // Price comes before quantity here, the reverse of the A4 order, and the product cell leaves
    // out the unit. The price is net as on the invoice: 100 - 5 = 95.00.
    EXPECT_EQ(doc::cellTexts(t.rows[1]),
        (QStringList{QStringLiteral("190.00"), QStringLiteral("95.00"), QStringLiteral("2"),
            bidi::isolate(QStringLiteral("قهوة")) + QStringLiteral("\n خصم : 5.00"), QStringLiteral("1")}));
    EXPECT_EQ(doc::cellTexts(t.rows[2]),
        (QStringList{QStringLiteral("600.00"), QStringLiteral("400.00"), QStringLiteral("1.5"), bidi::isolate(QStringLiteral("Sugar")),
            QStringLiteral("2")}));
    const QStringList all = doc::texts(d);
    EXPECT_TRUE(all.contains(QStringLiteral("عدد القطع:6.5")));
    EXPECT_TRUE(all.contains(QStringLiteral("عدد المنتجات :3")));
}

// A rest above zero is worded "عليكم", while zero or less is "لكم" and prints without its sign.
// The balance pairs go when both balances are zero, and the tax pair when the tax is zero. A
// previous balance of zero reads "عليكم" here, unlike on the A4 invoice. A quote prints no
// balances, even with 40 in both fields.
TEST(SaleTicket, TotalsBlockByPaymentTypeAndSigns)
{
    struct Case {
        const char* name;
        int type;
        double rest, previous, current, tax;
        QStringList expected;
    } cases[] = {
        {"credit sale owing", Credit, 380, 0, -250, 1.5,
            {QStringLiteral("1,390.00"), QStringLiteral("إجمالي ف"), QStringLiteral("2.25"), QStringLiteral("الضريبة(+)"), QStringLiteral("10.00"),
                QStringLiteral("الخصم"), QStringLiteral("1,000.00"), QStringLiteral("المدفوع"), QStringLiteral("380.00"),
                QStringLiteral("  الباقي (عليكم)"), QStringLiteral("0.00"), QStringLiteral("المرجع للعميل "), QStringLiteral("0.00"),
                QStringLiteral(" الرصيد السابق (عليكم)"), QStringLiteral("250.00"), QStringLiteral("الرصيد الحالي (عليكم) ")}},
        {"cash sale overpaid, no balances, no tax", Cash, -5, 0, 0, 0,
            {QStringLiteral("1,390.00"), QStringLiteral("إجمالي ف"), QStringLiteral("10.00"), QStringLiteral("الخصم"), QStringLiteral("1,000.00"),
                QStringLiteral("المدفوع"), QStringLiteral("5.00"), QStringLiteral("الباقي (لكم)"), QStringLiteral("0.00"),
                QStringLiteral("المرجع للعميل ")}},
        {"settled, shop owes the client", Cheque, 0, 20, 20, 0,
            {QStringLiteral("1,390.00"), QStringLiteral("إجمالي ف"), QStringLiteral("10.00"), QStringLiteral("الخصم"), QStringLiteral("1,000.00"),
                QStringLiteral("المدفوع"), QStringLiteral("0.00"), QStringLiteral("الباقي (لكم)"), QStringLiteral("0.00"),
                QStringLiteral("المرجع للعميل "), QStringLiteral("20.00"), QStringLiteral(" الرصيد السابق (لكم)"), QStringLiteral("20.00"),
                QStringLiteral("الرصيد الحالي (لكم) ")}},
        {"quote: the total and the tax only", Quote, 0, 40, 40, 1.5,
            {QStringLiteral("1,290.00"), QStringLiteral("إجمالي ف"), QStringLiteral("2.25"), QStringLiteral("الضريبة(+)")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sale = support::fixtureSale();
        sale.paymentType = c.type;
        sale.stored->rest = c.rest;
        sale.previousBalance = c.previous;
        sale.currentBalance = c.current;
        sale.lines[1].tax = c.tax;
        // The tax the posting stores with it.
        sale.stored->tax = c.tax * sale.lines[1].quantity;
        // This has to come after the writes to rest and tax above, which need a stored row to
        // write to. A quote then has none, so its 2.25 is worked out from the lines.
        if (c.type == Quote)
            sale.stored.reset();
        EXPECT_EQ(totals(ticket(sale)), c.expected);
    }
}

TEST(SaleTicket, NoClientNoSellerNoAddressAndTheBarcode)
{
    auto sale = support::fixtureSale();
    // Id and row are cleared together: an id of 0 is what makes the client optional.
    sale.clientId = 0;
    sale.client.reset();
    sale.seller.clear();
    sale.shop.address = QStringLiteral("null");
    sale.number = 7;
    sale.showBarcode = true;
    const Document d = ticket(sale);
    const QStringList all = doc::texts(d);
    // An address of "null" leaves an empty text in its place, so the texts after it keep their
    // positions.
    EXPECT_EQ(all[1], QString());
    for (const QString& s : all) {
        EXPECT_FALSE(s.startsWith(QStringLiteral("البائع:"))) << s.toStdString();
        EXPECT_FALSE(s.startsWith(QStringLiteral("إسم العميل"))) << s.toStdString();
    }
    ASSERT_EQ(doc::barcodes(d).size(), 1u);
    // The number is padded to twelve digits, as on the invoice.
    EXPECT_EQ(doc::barcodes(d)[0]->data, QStringLiteral("000000000007"));
}

TEST(SaleTicket, NoLinesGivesHeaderOnlyAndZeroCounts)
{
    auto sale = support::fixtureSale();
    sale.lines.clear();
    // With the tax at zero its pair is gone, which puts the discount directly after the total, at
    // texts 2 and 3.
    sale.stored->tax = 0.0;
    const Document d = ticket(sale);
    EXPECT_EQ(doc::tables(d)[0]->rows.size(), 1u);
    const QStringList all = doc::texts(d);
    EXPECT_TRUE(all.contains(QStringLiteral("عدد القطع:0.0")));
    EXPECT_TRUE(all.contains(QStringLiteral("عدد المنتجات :0")));
    // The whole stored discount, no line discount to take off.
    EXPECT_EQ(totals(d).mid(2, 2), (QStringList{QStringLiteral("20.00"), QStringLiteral("الخصم")}));
}

// Type 1 gives A4 and 4 gives A5; 2 and 3 give the roll ticket, and so does 0, a value with no
// layout of its own. The page width alone identifies the layout: 210, 148 or 80 mm in points.
TEST(SalePrint, PaperTypeChoosesTheLayout)
{
    const InvoiceTexts texts{QStringLiteral("فاتورة مبيعات"), QStringLiteral("اجل"), QString()};
    struct Case {
        int paperType;
        double width;
    } cases[] = {{1, 595.2755905511812}, {4, 419.5275590551181}, {2, 226.7716535433071}, {3, 226.7716535433071}, {0, 226.7716535433071}};
    for (const Case& c : cases) {
        auto d = saleDocumentForPaper(c.paperType, support::fixtureSale(), texts, support::fixtureCaptions(), support::fakeWords);
        ASSERT_TRUE(d.ok());
        EXPECT_DOUBLE_EQ(d.value().format.width, c.width) << c.paperType;
    }
}
