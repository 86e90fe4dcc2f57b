// The A4 page and the 80 mm ticket of a purchase invoice or order, checked
// on their document trees: titles and type texts by payment type, the rows
// shown for an order or an invoice, the net from the stored amounts, the
// four balance-sign rules, the words' two parts, the counts, the supplier
// block and the barcode under `bool8`.
#include "base/bidi.h"
#include "documents/purchases/purchaseinvoice.h"
#include "support/saledocs.h"

#include <gtest/gtest.h>

namespace {

using namespace purchasedocs;
using doc::Document;

// Builds the A4 page and the 80 mm ticket from a hand-filled PurchaseDocument and checks the
// document trees, with no data file or printer. The tests take a fresh fixture(), change the
// fields a case is about and pass it to a4() or purchaseTicket80mm(). Helpers then read the tree
// back: plainTexts() to look for a string, amountRows() and wordsRow() for A4 tables known by
// their column widths, ticketTotals() for the ticket's nested columns. Amounts are held twice, in
// the stored fields and in totals, and several cases make the two differ to show which one a row
// reads.
PurchaseDocument fixture()
{
    PurchaseDocument d;
    d.paymentType = purchases::Term;
    d.number = 42;
    // Arabic-Indic digits: the tests expect this date as 2024-05-01 in the texts read back.
    d.date = QStringLiteral("٢٠٢٤-٠٥-٠١");
    d.time = QStringLiteral("14:03:09");
    d.employee = QStringLiteral("Karim");
    d.shop.name = QStringLiteral("Dar");
    d.shop.address = QStringLiteral("Rue 5");
    d.shop.phone = QStringLiteral("0550");
    d.shop.nif = QStringLiteral("111");
    // The text "null" counts as no value, so the A4 page must show no NIS line for the shop.
    d.shop.nis = QStringLiteral("null");
    d.shop.rc = QStringLiteral("444");
    d.shop.currencyUnit = QStringLiteral("DA");
    d.shop.fractionUnit = QStringLiteral("ct");
    d.supplierId = 3;
    d.supplier = salesdocs::ClientBlock{QStringLiteral("Nour"), QStringLiteral("Blida"), QStringLiteral("0661"),
        QStringLiteral("F1"), QStringLiteral("S1"), QStringLiteral("A1"), QStringLiteral("R1")};
    d.supplierName = QStringLiteral("Nour");
    // The stored amounts agree with each other: 1234.5 - 10 = 1224.5 net, and 1224.5 - 200 =
    // 1024.5 rest.
    d.storedTotal = 1234.5;
    d.storedPaid = 200;
    d.storedRest = 1024.5;
    d.storedDiscount = 10;
    // The 10 is rimis, so the A4 discount row shows unless a test sets rimis to 0.
    d.totals = {1234.5, 1024.5, 0, 200, 10, 0, 0};
    // The lines add up to 100 x 2 + 20 x 0.5 = 210, far from the stored 1234.5, so a total summed
    // from the lines would be noticed. With no stored line total, a row prints price times
    // quantity.
    d.lines = {{QStringLiteral("sucre"), 100, 2, std::nullopt}, {QStringLiteral("lait"), 20, 0.5, std::nullopt}};
    d.footer = QStringLiteral("نشكركم على زيارتكم");
    return d;
}

// Texts in the tree can carry direction marks, as the isolated product name in the lines test
// does; bidi::plain lets them be compared with bare literals.
QStringList plainTexts(const Document& d)
{
    QStringList out;
    for (const QString& t : doc::texts(d))
        out << bidi::plain(t);
    return out;
}

// The fake words write a total as "1234 DA | 50 ct", so the split into units and fractions can be
// checked without the real spelling of numbers.
Document a4(const PurchaseDocument& d, A4Use use = A4Use::Printed)
{
    return purchaseInvoiceA4(d, use, support::fakeWords);
}

// The rows under the total: "amount|label|third" each.
QStringList amountRows(const Document& d)
{
    QStringList out;
    for (const doc::Table* t : doc::tables(d)) {
        // The widths are the only thing that identifies these tables, and only the first row of
        // each is read. A change of the column widths in the layout leaves this list empty until
        // the numbers here follow.
        if (t->widths == std::vector<double>{80, 80, 190})
            out << bidi::plain(doc::cellTexts(t->rows.front()).join(QLatin1Char('|')));
    }
    return out;
}

QStringList wordsRow(const Document& d)
{
    for (const doc::Table* t : doc::tables(d)) {
        // The cells are the amount, the pieces and the words, in that order. If no table has these
        // widths the result is an empty list, on which the callers' at() would stop the run.
        if (t->widths == std::vector<double>{80, 40, 230})
            return doc::cellTexts(t->rows.front());
    }
    return {};
}

// The ticket's totals: "amount|caption" for each row after the rule.
QStringList ticketTotals(const Document& d)
{
    QStringList out;
    // Needs the first block to be a column; std::get throws if it holds anything else.
    const auto& content = std::get<doc::Column>(d.blocks.front().content).children;
    for (const doc::Node& n : content) {
        // Only columns directly inside the block are read, one entry per child; other nodes, such
        // as tables, are passed over.
        const auto* c = std::get_if<doc::Column>(&n.content);
        if (!c)
            continue;
        for (const doc::Node& r : c->children)
            out << bidi::plain(doc::texts(r).join(QLatin1Char('|')));
    }
    return out;
}

TEST(PurchaseInvoiceA4, TitleAndTypeTextByPaymentType)
{
    struct Case {
        int type;
        QString title;
        QString typeText;
        bool orderRows; // only the net under the total
    };
    const QString invoice = QStringLiteral(" فاتورة مشتريات ");
    // Type 9 is none of the known payment types: it gets the invoice title and the invoice's rows,
    // but the order's words as its type text, without the trailing space.
    const Case cases[] = {
        {1, QStringLiteral("طلب شراء "), QStringLiteral("طلب شراء "), true},
        {2, invoice, QStringLiteral(" شيك"), false},
        {3, invoice, QStringLiteral(" بطاقة"), false},
        {4, invoice, QStringLiteral(" اجل"), false},
        {5, invoice, QStringLiteral(" نقدا"), false},
        {9, invoice, QStringLiteral("طلب شراء"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        PurchaseDocument p = fixture();
        p.paymentType = c.type;
        // A balance other than 0 brings in both balance rows. With discount, net, paid and rest
        // that makes the six rows counted for an invoice.
        p.totals.rasidbaada = -150;
        p.totals.total = 500; // an order prints the caller's total
        // With these at 0 the order's net is the plain 500. The rimis of 10 still in totals is not
        // taken off either.
        if (c.type == 1) {
            p.storedPaid = p.storedRest = p.storedDiscount = 0;
        }
        const Document d = a4(p);
        const QStringList t = plainTexts(d);
        EXPECT_TRUE(t.contains(c.title));
        EXPECT_TRUE(t.contains(QStringLiteral("نوعها :") + c.typeText));
        const QStringList rows = amountRows(d);
        if (c.orderRows) {
            EXPECT_EQ(rows, QStringList(QStringLiteral("500.00|صافي الفاتورة| عدد المنتجات : 2")));
            // The amount cell follows the 500 of the caller while the words follow the stored
            // 1234.5. Taking the cell with mid() compares a missing row as an empty list.
            EXPECT_EQ(wordsRow(d).mid(0, 1), QStringList(QStringLiteral("500.00")));
            EXPECT_EQ(wordsRow(d).at(2), QStringLiteral("1234 DA | 50 ct")) << "the words spell the stored total";
        } else {
            EXPECT_EQ(rows.size(), 6);
            EXPECT_EQ(wordsRow(d).at(2), QStringLiteral("1234 DA | 50 ct"));
        }
    }
}

TEST(PurchaseInvoiceA4, InformationRowSupplierAndShopBlocks)
{
    PurchaseDocument p = fixture();
    // A single space is still a note, so the note's heading is printed; only the cleared note
    // further down removes it.
    p.note = QStringLiteral(" ");
    const Document d = a4(p);
    EXPECT_EQ(d.margins, QMarginsF(10, 20, 10, 20));
    const QStringList t = plainTexts(d);
    for (const QString& item : {QStringLiteral("الموظف:   Karim"), QStringLiteral("  التاريخ: 2024-05-01   "),
             QStringLiteral("الوقت:   14:03:09"), QStringLiteral("رقم الفاتورة :42"), QStringLiteral("المورد :Nour"),
             QStringLiteral("Blida"), QStringLiteral("0661"), QStringLiteral("NIF:F1"), QStringLiteral("NIS:S1"),
             QStringLiteral("AI:A1"), QStringLiteral("RC:R1"), QStringLiteral("NIF:111"), QStringLiteral("RC:444"),
             QStringLiteral("الملاحظة")})
        EXPECT_TRUE(t.contains(item)) << item.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("NIS:null")));

    // Nobody logged in, no supplier, no note, a supplier with no identifiers.
    p.employee.clear();
    p.note.clear();
    // An identifier holding the text "null" loses its line without taking the others with it:
    // AI:A1 has to stay.
    p.supplier->nif = QStringLiteral("null");
    p.supplier->nis.clear();
    const QStringList bare = plainTexts(a4(p));
    // The label and the name share one text, so the joined page is searched for the label alone.
    EXPECT_FALSE(bare.join(QLatin1Char('\n')).contains(QStringLiteral("الموظف")));
    EXPECT_FALSE(bare.contains(QStringLiteral("الملاحظة")));
    EXPECT_FALSE(bare.contains(QStringLiteral("NIF:null")));
    EXPECT_TRUE(bare.contains(QStringLiteral("AI:A1")));
    // The supplier block and the name are still filled in here; the id of 0 alone takes the
    // supplier off the page.
    p.supplierId = 0;
    EXPECT_FALSE(plainTexts(a4(p)).contains(QStringLiteral("المورد :Nour")));
}

TEST(PurchaseInvoiceA4, NetDiscountAndTheBalanceSignRule)
{
    struct Case {
        const char* name;
        double mapDiscount, before, after;
        QStringList rows;
    };
    const Case cases[] = {
        {"no balance, no discount row: the net still takes the stored discount off", 0, 0, 0,
            {"1,224.50|صافي الفاتورة| عدد المنتجات : 2", "200.00|المدفوع|   عدد القطع : 2.5", "1,024.50|الباقي|"}},
        {"the discount row shows the stored discount", 3, 0, 0,
            {"10.00| (-)الخصم|", "1,224.50|صافي الفاتورة| عدد المنتجات : 2", "200.00|المدفوع|   عدد القطع : 2.5",
                "1,024.50|الباقي|"}},
        {"the shop owes: (لكم), a zero previous balance shown with it", 0, 0, -150,
            {"0.00|الرصيد السابق (لكم)|", "1,224.50|صافي الفاتورة| عدد المنتجات : 2",
                "200.00|المدفوع|   عدد القطع : 2.5", "1,024.50|الباقي|", "150.00| الرصيد الحالي (لكم) |"}},
        {"the supplier owes: (عليكم)", 0, 30, 80,
            {"30.00|الرصيد السابق (عليكم)|", "1,224.50|صافي الفاتورة| عدد المنتجات : 2",
                "200.00|المدفوع|   عدد القطع : 2.5", "1,024.50|الباقي|", "80.00|الرصيد الحالي (عليكم)|"}},
    };
    // The stored amounts stay those of the fixture, so the net is 1,234.50 - 10.00 = 1,224.50 in
    // every case, and the pieces are 2 + 0.5 = 2.5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PurchaseDocument p = fixture();
        // Only decides whether the discount row is there. The second case passes 3 and still
        // expects 10.00, the stored discount.
        p.totals.rimis = c.mapDiscount;
        p.totals.rasidkabla = c.before;
        // The sign picks the words and the amount is printed without it: -150 gives 150.00 (لكم),
        // 80 gives (عليكم). A previous balance of 0 reads (لكم) here, where the ticket reads
        // (عليكم).
        p.totals.rasidbaada = c.after;
        EXPECT_EQ(amountRows(a4(p)), c.rows);
    }
}

TEST(PurchaseInvoiceA4, TheViewPrintsTheTotalsItIsGivenAndStoredLineTotals)
{
    PurchaseDocument p = fixture();
    p.paymentType = 1; // not an order to the view: its callers pass stored invoices
    // Differs from the stored amounts, so the rows show their source: 300 - 10 = 290 net, then 290
    // - 170 = 120 rest. Both balances are 0 and give no rows.
    p.totals = {300, 120, 0, 170, 10, 0, 0};
    // The line total is 299 where 100 x 3 would be 300, which proves that a line total present in
    // the document is printed as it is.
    p.lines = {{QStringLiteral("sucre"), 100, 3, 299.0}};
    const Document d = a4(p, A4Use::View);
    EXPECT_EQ(amountRows(d), QStringList({"10.00| (-)الخصم|", "290.00|صافي الفاتورة| عدد المنتجات : 1",
                                 "170.00|المدفوع|   عدد القطع : 3.0", "120.00|الباقي|"}));
    EXPECT_EQ(wordsRow(d).at(2), QStringLiteral("300 DA | 0 ct"));
    const doc::Table* lines = doc::tables(d).at(0);
    EXPECT_EQ(doc::cellTexts(lines->rows.at(1)).at(0), QStringLiteral("299.00"));
    // Only the view drops the footer; the same document printed keeps it, as the next check shows.
    EXPECT_FALSE(plainTexts(d).contains(p.footer)) << "an empty foot line";
    EXPECT_TRUE(plainTexts(a4(p)).contains(p.footer));
}

TEST(PurchaseInvoiceA4, LinesCountsAndWords)
{
    struct Case {
        QList<PurchaseLine> lines;
        double total;
        QString pieces, words;
        QStringList quantities;
    };
    // The totals are picked for the fraction part: 12.29 - 12 is slightly below 0.29 in a double,
    // so cutting instead of rounding would spell 28 ct. The pieces always show at least one
    // decimal.
    const Case cases[] = {
        {{}, 7, "0.0", "7 DA | 0 ct", {}},
        {{{"a", 1, 2}, {"b", 1, 0.5}}, 12.29, "2.5", "12 DA | 29 ct", {"2", "0.5"}},
        {{{"a", 1, 3}, {"b", 1, 4}}, 1000.01, "7.0", "1000 DA | 1 ct", {"3", "4"}},
        // The pieces a sum of quantities: at their 3 decimals, without the
        // noise of the sum.
        {{{"a", 2, 1.23456}}, 19.99, "1.235", "19 DA | 99 ct", {"1.234"}},
        {{{"a", 1, 0.1}, {"b", 1, 0.2}}, 0.3, "0.3", "0 DA | 30 ct", {"0.1", "0.2"}},
    };
    // 1.23456 appears twice in different forms: the line's quantity is cut to 1.234 while the
    // pieces are rounded to 1.235. The pieces of 0.1 and 0.2 must read 0.3, not the
    // 0.30000000000000004 their sum gives.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.toStdString());
        PurchaseDocument p = fixture();
        p.lines = c.lines;
        p.storedTotal = c.total;
        const Document d = a4(p);
        const doc::Table* lines = doc::tables(d).at(0);
        // The extra row is the heading. This stops the test before at() is used on rows that are
        // not there.
        ASSERT_EQ(lines->rows.size(), size_t(c.lines.size() + 1));
        EXPECT_EQ(doc::cellTexts(lines->rows.at(0)), QStringList({"الإجمالي", "الكمية", "السعر", "المنتج", "#"}));
        QStringList quantities;
        for (size_t i = 1; i < lines->rows.size(); ++i)
            quantities << doc::cellTexts(lines->rows.at(i)).at(1);
        EXPECT_EQ(quantities, c.quantities);
        EXPECT_EQ(wordsRow(d).at(1), c.pieces);
        EXPECT_EQ(wordsRow(d).at(2), c.words);
    }
    const Document d = a4(fixture());
    const doc::Table* lines = doc::tables(d).at(0);
    // Read without bidi::plain, so the isolate around the product name is checked too. The cells
    // run from the line total to the line number, as the heading does.
    EXPECT_EQ(doc::cellTexts(lines->rows.at(1)), QStringList({"200.00", "2", "100.00", bidi::isolate("sucre"), "1"}));
}

TEST(PurchaseDocuments, TheBarcodeIsTheNumberPaddedToTwelveUnderTheSwitch)
{
    for (bool on : {false, true}) {
        // 42 is filled with ten zeros to reach twelve digits; the second number already has
        // thirteen and must come out whole, not cut.
        for (qint64 number : {qint64(42), qint64(1234567890123)}) {
            PurchaseDocument p = fixture();
            p.number = number;
            p.showBarcode = on;
            for (const Document& d : {a4(p), purchaseTicket80mm(p)}) {
                const auto codes = doc::barcodes(d);
                if (!on) {
                    EXPECT_TRUE(codes.empty());
                    continue;
                }
                // Guards the front() calls below, and a second barcode on the page would fail here
                // as well.
                ASSERT_EQ(codes.size(), 1u);
                EXPECT_EQ(codes.front()->data, number == 42 ? QStringLiteral("000000000042") : QStringLiteral("1234567890123"));
                EXPECT_DOUBLE_EQ(codes.front()->width, 80);
                EXPECT_DOUBLE_EQ(codes.front()->height, 40);
                EXPECT_FALSE(codes.front()->digitsSize.has_value());
            }
        }
    }
}

TEST(PurchaseTicket, HeadTypeLineAndSupplierBlock)
{
    PurchaseDocument p = fixture();
    p.paymentType = purchases::Cash;
    Document d = purchaseTicket80mm(p);
    EXPECT_EQ(d.flow, doc::Flow::Roll);
    EXPECT_EQ(d.margins, doc::rollMargins(0, 10)); // inside the 72 mm a roll printer prints
    QStringList t = plainTexts(d);
    for (const QString& item : {QStringLiteral("فاتورة مشتريات"), QStringLiteral(" النوع:    نقدا "),
             QStringLiteral("الرقم :  42 "), QStringLiteral("الوقت:   14:03:09"), QStringLiteral("التاريخ:   2024-05-01 "),
             QStringLiteral("الموظف:   Karim"), QStringLiteral("المورد:Nour "), QStringLiteral("رقم الهاتف:0661 "),
             QStringLiteral("العنوان:Blida "), QStringLiteral("التكلفة"), QStringLiteral(" المنتج"),
             QStringLiteral("عدد القطع:2.5"), QStringLiteral("عدد المنتجات :2")})
        EXPECT_TRUE(t.contains(item)) << item.toStdString();

    p.paymentType = purchases::Order;
    p.supplierId = 0;
    p.employee.clear();
    // Without lines the pieces still print, as 0.0.
    p.lines.clear();
    t = plainTexts(purchaseTicket80mm(p));
    EXPECT_TRUE(t.contains(QStringLiteral("طلب شراء")));
    EXPECT_TRUE(t.contains(QStringLiteral(" النوع:   طلب شراء ")));
    EXPECT_TRUE(t.contains(QStringLiteral("عدد القطع:0.0")));
    EXPECT_FALSE(t.join(QLatin1Char('\n')).contains(QStringLiteral("المورد")));
    EXPECT_FALSE(t.join(QLatin1Char('\n')).contains(QStringLiteral("الموظف")));
    // An order's ticket has this single totals row, and the discount of 10 is not taken off it.
    EXPECT_EQ(ticketTotals(purchaseTicket80mm(p)), QStringList(QStringLiteral("1,234.50|اجمالي ")));
}

TEST(PurchaseTicket, TotalsRestAndBalanceSignRules)
{
    struct Case {
        const char* name;
        // The first three go into the stored fields, the last three into totals.
        double total, discount, rest, argDiscount, before, after;
        QStringList rows;
    };
    // The rest and the balances read their signs the opposite way: a rest of 0 is (لكم) and -25 is
    // (عليكم), while a balance of 0 or more is (عليكم) and one below 0 is (لكم).
    const Case cases[] = {
        {"a discount argument of 0: no row, the net still takes the stored one off", 100, 10, 0, 0, 0, 0,
            {"100.00|اجمالي ", "90.00|صافي الفاتورة", "200.00|المدفوع", "0.00|الباقي (لكم)"}},
        {"a discount row and a rest the supplier owes", 100, 10, -25, 10, 0, 0,
            {"100.00|اجمالي ", "10.00|الخصم (-)", "90.00|صافي الفاتورة", "200.00|المدفوع", "25.00|  الباقي (عليكم)"}},
        {"balances: 0 reads (عليكم), below 0 (لكم)", 100, 0, 0, 0, 0, -150,
            {"100.00|اجمالي ", "100.00|صافي الفاتورة", "200.00|المدفوع", "0.00|الباقي (لكم)",
                "0.00| الرصيد السابق (عليكم)", "150.00|الرصيد الحالي (لكم) "}},
        {"balances the supplier owes", 100, 0, 0, 0, 20, 35,
            {"100.00|اجمالي ", "100.00|صافي الفاتورة", "200.00|المدفوع", "0.00|الباقي (لكم)",
                "20.00| الرصيد السابق (عليكم)", "35.00|الرصيد الحالي (عليكم) "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PurchaseDocument p = fixture();
        // totals.total keeps the fixture's 1234.5, so the 100.00 expected must come from the
        // stored total. The stored paid amount is left alone too, hence 200.00 in every case.
        p.storedTotal = c.total;
        p.storedDiscount = c.discount;
        p.storedRest = c.rest;
        p.totals.rimis = c.argDiscount;
        p.totals.rasidkabla = c.before;
        p.totals.rasidbaada = c.after;
        EXPECT_EQ(ticketTotals(purchaseTicket80mm(p)), c.rows);
    }
}

} // namespace
