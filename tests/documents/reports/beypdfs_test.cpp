// The purchase reports' documents as trees (head, table heading, a row,
// totals, each member's own) and as written files read back: the period
// reports on the shop heading, the movement's words and its discount and
// tax at the shop's decimals, and the per-entry documents of the
// invoice-list family with a new page and fresh numbering per entry and
// the one empty page.
#include "documents/parties/partyfixture.h"

#include "base/bidi.h"
#include "base/texts/s.h"
#include "documents/reports/beypdfs.h"
#include "support/pdftools.h"

namespace {

using purchases::codes::PayType;
using reportdata::InvoiceSheet;

class PurchaseDocsTest : public partytest::PartyFileTest {
protected:
    // Builds the head for the fixed period 2024-03-01 to 2024-03-31 with the shop's name passed
    // in. The decimals are set afterwards because they are not among headOf's arguments here. The
    // default of 2 gives amounts such as 1,234.50; the movement test also passes 3.
    reports::DocumentHead head(int places = 2) const
    {
        reports::DocumentHead h = reports::headOf(QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"),
                                                  partytest::printDate, partytest::printTime, QStringLiteral("null"),
                                                  QStringLiteral("متجري"));
        h.places = places;
        return h;
    }
};

// Every block in order: "----" for a new page, a table as its rows in
// reading order (cells joined by "|"), anything else as its texts.
QStringList dump(const doc::Document& d)
{
    // Every string goes through bidi::plain before it is compared, so the expectations can be
    // written as ordinary text. A block that carries no text still yields an empty entry, which is
    // why the expected lists contain QString() and why the block indexes in the tests count it.
    QStringList out;
    for (const doc::Node& b : d.blocks) {
        if (std::holds_alternative<doc::PageBreak>(b.content)) {
            out << QStringLiteral("----");
        } else if (const auto* t = std::get_if<doc::Table>(&b.content)) {
            for (const doc::TableRow& r : t->rows) {
                QStringList cells = doc::cellTexts(r);
                // Table cells are held from the left, with the total first and "#" last. Reversing
                // them puts "#" in front. Blocks that are not tables are not reversed, so in the
                // head and the closing line an amount stands before its label.
                std::reverse(cells.begin(), cells.end());
                out << bidi::plain(cells.join(QLatin1Char('|')));
            }
        } else {
            out << bidi::plain(doc::texts(b).join(QLatin1Char('|')));
        }
    }
    return out;
}

const QString shopHead = QStringLiteral("Date:   2024-06-03 |Time:   10:05:09 | متجري");
// The end date comes first because this row is not a table and is dumped from left to right. Read
// from the right it says from 2024-03-01 to 2024-03-31.
const QString period = QStringLiteral(" 2024-03-31 | الى | 2024-03-01 | من الفترة ");

TEST_F(PurchaseDocsTest, ThePeriodReportsOnTheShopHeading)
{
    // Each report gets small rows whose sums match the totals set beside them, for example 100 + 5
    // = 105 for cash and 170.5 + 10 = 180.5 for the suppliers.
    reportdata::PurchasesByProduct products;
    products.rows = {{QStringLiteral("Rice[kg]"), 102, 4, 1234.5}};
    products.totalCost = 1234.5;
    products.totalQuantity = 4;
    reportdata::CategoryGroups categories;
    categories.rows = {{QStringLiteral("غير مصنف"), 20, 3, 60}};
    categories.total = 60;
    categories.quantity = 3;
    reportdata::PurchasesOfType cash;
    // The second purchase has no supplier name. Its cell must stay in the row as an empty one,
    // "2|9|2024-03-06||5.00", so that the amount remains in the last column.
    cash.rows = {{7, QStringLiteral("2024-03-05"), QStringLiteral("Atlas"), 100}, {9, QStringLiteral("2024-03-06"), {}, 5}};
    cash.total = 105;
    reportdata::PurchasesAllMethods all;
    // Day and time are separate fields here but share one cell in the document, split by a line
    // break. The last three numbers fill the paid, rest and total columns in that order.
    all.rows = {{3, 4, QStringLiteral("2024-03-10"), QStringLiteral("10:00:00"), 20, 30, 50}};
    all.total = 50;
    all.paye = 20;
    all.rest = 30;
    reportdata::PurchasesBySupplier suppliers;
    // The second supplier has neither name nor phone and is still listed and numbered, as
    // "2|||0.00|10.00".
    suppliers.rows = {{QStringLiteral("Atlas"), QStringLiteral("0555"), 170.5, 0}, {QString(), QString(), 10, 0}};
    suppliers.total = 180.5;

    struct Case {
        const char* what;
        doc::Document document;
        QString title;
        QStringList table; // heading, rows, then the totals row
    };
    // The documents are built while this list is initialised, before the loop sets its trace. The
    // credit, card and cheque cases pass an empty report: the pay type still chooses the title,
    // and the table shrinks to the heading and a totals row of 0.00.
    const QList<Case> cases{
        {"by product", beypdfs::pdfbey2Document(products, head()), QStringLiteral(" التقرير  : حركة بالمشتريات حسب الصنف "),
         {"#|رقم المنتج|اسم المنتج|الكمية|الإجمالي", "1|102|Rice[kg]|4.0|1,234.50", "الإجمالي|4.0|1,234.50"}},
        {"by category", beypdfs::pdfbey3Document(categories, head()),
         QStringLiteral(" التقرير  : حركة بالمشتريات حسب التصنيف "),
         {"#|التصنيف|الكمية|الإجمالي", "1|غير مصنف|3.0|60.00", "الإجمالي|3.0|60.00"}},
        {"cash", beypdfs::pdfbey4Document(cash, head(), PayType::Cash), QStringLiteral(" التقرير  :المشتريات نقدا "),
         {"#|رقم الفاتورة |تاريخها|اسم المورد|الإجمالي", "1|7|2024-03-05|Atlas|100.00", "2|9|2024-03-06||5.00",
          "الإجمالي|105.00"}},
        {"credit", beypdfs::pdfbey4Document({}, head(), PayType::Term), QStringLiteral(" التقرير  :المشتريات اجل "),
         {"#|رقم الفاتورة |تاريخها|اسم المورد|الإجمالي", "الإجمالي|0.00"}},
        {"card", beypdfs::pdfbey4Document({}, head(), PayType::Card), QStringLiteral(" التقرير  :المشتريات بطاقة "),
         {"#|رقم الفاتورة |تاريخها|اسم المورد|الإجمالي", "الإجمالي|0.00"}},
        {"cheque", beypdfs::pdfbey4Document({}, head(), PayType::Cheque), QStringLiteral(" التقرير  :المشتريات شيك "),
         {"#|رقم الفاتورة |تاريخها|اسم المورد|الإجمالي", "الإجمالي|0.00"}},
        {"every method", beypdfs::pdfbey7Document(all, head()), QStringLiteral(" التقرير  :المشتريات -كل طرق الدفع "),
         {"#|رقم الفاتورة |تاريخها|نوعها|المدفوع| الباقي|الإجمالي",
          QStringLiteral("1|3|2024-03-10\n10:00:00|%1|20.00|30.00|50.00").arg(S::cdidi()),
          "الإجمالي|20.00|30.00|50.00"}},
        {"by supplier: sums at the shop's decimals without grouping, the grand total in money text",
         beypdfs::pdfbey8Document(suppliers, head()), QStringLiteral(" التقرير  :المشتريات حسب المورد "),
         {"#|رقم الهاتف|اسم المورد| المرتجع|الإجمالي", "1|0555|Atlas|0.00|170.50", "2|||0.00|10.00", "الإجمالي|180.50"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList blocks = dump(c.document);
        ASSERT_GE(blocks.size(), 6);
        // The sixth expected entry is taken from the dump itself, so this line compares the five
        // blocks ahead of the table: blank, head, title, period, blank. The heading row at index 5
        // is compared by the next check, which runs to the end of the document and so also rules
        // out extra blocks.
        EXPECT_EQ(blocks.mid(0, 6), (QStringList{QString(), shopHead, c.title, period, QString(), blocks.value(5)}));
        EXPECT_EQ(blocks.mid(5), c.table);
    }
}

TEST_F(PurchaseDocsTest, TheMovementWordsItsTotalAndPrintsTheInvoicesDiscountAndTaxAtTheShopsDecimals)
{
    reportdata::PurchaseMovement report;
    // The row totals follow from price times quantity: 20 * 2 = 40 and 2.5 * 5 = 12.5. Together
    // they give the 52.5 and 7 set below.
    report.rows = {{2, QStringLiteral("2024-03-01"), QStringLiteral("حليب"), 20, 2, 40},
                   {3, QStringLiteral("2024-03-10"), QStringLiteral("صابون"), 2.5, 5, 12.5}};
    report.totalCost = 52.5;
    report.totalQuantity = 7;
    report.discount = 2.25;
    report.tax = 1.5;
    const reports::CurrencyWords words{arabicwords::Unit{QStringLiteral("دينار")}, arabicwords::Unit{QStringLiteral("سنتيم")}};
    struct Case {
        int places;
        QStringList closing;
    };
    // The same report is printed with 2 and with 3 decimals. The discount and tax stand beside the
    // total without changing it: 52.50 is printed, not 52.50 - 2.25 + 1.50 = 51.75.
    for (const Case& c : {Case{2, {"2.25|الخصم(-)|1.50|الضريبة(+)|52.50|الإجمالي"}},
                          Case{3, {"2.250|الخصم(-)|1.500|الضريبة(+)|52.500|الإجمالي"}}}) {
        SCOPED_TRACE(c.places);
        // The indexes below follow from two purchase rows: 0 to 4 are the head blocks, 5 the
        // heading, 6 and 7 the rows, 8 the totals row and 9 the closing line. Adding a row to the
        // report shifts the last two.
        const QStringList blocks = dump(beypdfs::pdfbey1Document(report, head(c.places), words));
        EXPECT_EQ(blocks.value(2), QStringLiteral("التقرير  : حركة المشتريات  "));
        EXPECT_EQ(blocks.value(5), QStringLiteral("#|التاريخ|اسم المنتج|المبلغ|الكمية|الإجمالي"));
        // Section 2 counts from zero and is therefore the third cell of the second purchase, the
        // product name.
        EXPECT_EQ(blocks.value(7).section(QLatin1Char('|'), 2, 2), QStringLiteral("صابون"));
        const QString totals = blocks.value(8);
        // In reading order the totals row starts with the amount in words, which must be formed
        // with the same decimals and currency words as the document. The words are computed here
        // by the same function, so this checks their place in the row and not their spelling.
        EXPECT_TRUE(totals.startsWith(reports::inWords(52.5, c.places, words) + QLatin1Char('|'))) << totals.toStdString();
        // The decimals setting reaches the money but not the quantity, which stays 7.0 in both
        // cases.
        EXPECT_TRUE(totals.endsWith(c.places == 2 ? QStringLiteral("|7.0|52.50") : QStringLiteral("|7.0|52.500")));
        EXPECT_EQ(blocks.mid(9), c.closing);
    }
}

// Makes an invoice whose amounts are the same whatever its lines are. With two lines the lines add
// up to 10 + 20 = 30 while the total is 100, so a summary showing 100.00 must come from the
// recorded amount.
InvoiceSheet sheet(qint64 id, const QString& supplier, int lines)
{
    InvoiceSheet s;
    s.idf = id;
    s.mord = supplier;
    s.tf = 100;
    s.tr = 40;
    s.tp = 60;
    s.rms = 5;
    s.tax = 2.5;
    for (int i = 1; i <= lines; ++i)
        s.lines.append({QStringLiteral("منتج %1").arg(i), 10, double(i), 10.0 * i});
    return s;
}

TEST_F(PurchaseDocsTest, ThePerEntryDocumentsAreMembersOfTheInvoiceListFamily)
{
    // The second invoice has no supplier and fewer lines. It shows that the party line is kept
    // with an empty name and that nothing of the first invoice carries over.
    const QList<InvoiceSheet> sheets{sheet(6, QStringLiteral("Atlas"), 2), sheet(8, QString(), 1)};
    // This form of headOf takes no period and no shop name, so the head shows BelvoqPos and there
    // is no period block.
    const auto h = reports::headOf(partytest::printDate, partytest::printTime, QStringLiteral("null"));
    struct Case {
        const char* what;
        Result<doc::Document> document;
        QString title;
        QString trail;
        QString summary;
    };
    // The members differ in title, in the spaces that end the party line and in the amounts they
    // sum up: cancelled invoices leave out paid and rest, orders show just the total, purchase
    // invoices show all five.
    const QList<Case> cases{
        {"cancelled", beypdfs::allfactbcanceldDocument(sheets, h),
         QStringLiteral("التقرير  : بفواتير مشتريات  تم إالغائها   "), QStringLiteral("  "),
         QStringLiteral("5.00|الخصم(-)|2.50|الضريبة (+)|100.00|الإجمالي")},
        {"orders", beypdfs::dsplyprxDocument(sheets, h), QStringLiteral("التقرير  : طلب شراء   "), QStringLiteral("   "),
         QStringLiteral("100.00|الإجمالي")},
        {"purchase invoices", beypdfs::allfactbDocument(sheets, h), QStringLiteral("التقرير  : فاتورة مشتريات  "),
         QStringLiteral("  "),
         QStringLiteral("5.00|الخصم(-)|60.00|إجمالي المبلغ المدفوع|40.00|الباقي|2.50|الضريبة (+)|100.00|الإجمالي")},
    };
    const QString heading = QStringLiteral("#|اسم المنتج|السعر|الكميه|الإجمالي");
    const QString brand = QStringLiteral("Date:   2024-06-03 |Time:   10:05:09 | BelvoqPos");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.document.ok());
        // The whole tree is compared. The page break stands between the two invoices and not after
        // the last, and the second invoice's lines start again at 1.
        EXPECT_EQ(dump(c.document.value()),
                  (QStringList{QString(), brand, c.title,
                               QStringLiteral("المورد  : Atlas |رقم الفاتوره   : 6") + c.trail, QString(), heading,
                               QStringLiteral("1|منتج 1|10.00|1.0|10.00"), QStringLiteral("2|منتج 2|10.00|2.0|20.00"),
                               c.summary, QStringLiteral("----"), QString(), brand, c.title,
                               QStringLiteral("المورد  :  |رقم الفاتوره   : 8") + c.trail, QString(), heading,
                               QStringLiteral("1|منتج 1|10.00|1.0|10.00"), c.summary}));
    }
}

TEST_F(PurchaseDocsTest, WrittenFilesReadBack)
{
    // The purchase invoices: a page per invoice, each numbered from 1.
    auto path = beypdfs::allfactb({sheet(6, QStringLiteral("Atlas"), 2), sheet(8, QStringLiteral("Nord"), 1)},
                                  partytest::printDate, partytest::printTime, QStringLiteral(" "));
    ASSERT_TRUE(path.ok()) << path.failure().detail.toStdString();
    // The written file is the first in the fixture's document folder, hence the name 1.pdf.
    EXPECT_EQ(path.value(), m_documents.path() + QStringLiteral("/1.pdf"));
    ASSERT_EQ(support::pdfInfo(path.value()).pages, 2);
    const QString second = support::pdfText(path.value(), 2);
    for (const QString& e : {QStringLiteral("Nord"), QStringLiteral("100.00"), QStringLiteral("40.00")})
        EXPECT_TRUE(second.contains(e)) << e.toStdString() << "\n" << second.toStdString();
    // The first invoice's supplier must not appear on the second invoice's page.
    EXPECT_FALSE(second.contains(QStringLiteral("Atlas")));

    // No entry: the one page with the head and the heading row.
    path = beypdfs::dsplyprx({}, partytest::printDate, partytest::printTime, {});
    ASSERT_TRUE(path.ok());
    EXPECT_EQ(support::pdfInfo(path.value()).pages, 1);
    EXPECT_TRUE(support::pdfText(path.value(), 1).contains(QStringLiteral("BelvoqPos")));

    // The movement reads the currency words of the settings row.
    exec(QStringLiteral("UPDATE iadadat SET omla = 'ريال', omlapart = 'هللة' WHERE mas_id = 1"));
    reportdata::PurchaseMovement report;
    report.rows = {{2, QStringLiteral("2024-03-01"), QStringLiteral("Milk"), 12.5, 2, 25}};
    report.totalCost = 25;
    report.totalQuantity = 2;
    // The units start with other words than the settings row holds. The call is expected to
    // replace them in place, so they must be variables that can be changed, and the check on the
    // unit afterwards sees the new word.
    arabicwords::Unit unit{QStringLiteral("دينار")};
    arabicwords::Unit subunit{QStringLiteral("سنتيم")};
    path = beypdfs::pdfbey1(unit, subunit, report, head());
    ASSERT_TRUE(path.ok()) << path.failure().detail.toStdString();
    EXPECT_EQ(unit.unit, QStringLiteral("ريال"));
    // Discount and tax are left unset in this report, and the 0.00 looked for below is how they
    // print. No other amount here contains that text.
    const QString text = support::pdfPlainText(path.value(), 1);
    for (const QString& e : {QStringLiteral("Milk"), QStringLiteral("25.00"), QStringLiteral("12.50"), QStringLiteral("2.0"),
                             QStringLiteral("0.00"), QStringLiteral("متجري")})
        EXPECT_TRUE(text.contains(e)) << e.toStdString() << "\n" << text.toStdString();
}

} // namespace
