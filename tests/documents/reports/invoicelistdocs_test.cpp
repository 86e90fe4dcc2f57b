// The invoice-list documents as trees: one part per invoice from a new
// page with the head, the party line, the lines numbered from 1, the sums
// of the lines and the five amounts in the member's choice; the quotations
// without amounts; no invoice the one page with the head and the heading
// row. Then the written file read back.
#include "documents/parties/partyfixture.h"

#include "base/bidi.h"
#include "documents/reports/invoicelistdocs.h"
#include "support/pdftools.h"

namespace {

using reportdata::InvoiceSheet;

class InvoiceListDocsTest : public partytest::PartyFileTest {};

// Every block in order: "----" for a new page, a table as its rows (cells
// joined by "|"), anything else as its texts joined by "|".
QStringList dump(const doc::Document& d)
{
    // Rows are dumped as they are stored, from the left, so a line reads total, quantity, price,
    // name, number. Expectations written in reading order have to pass through reversedCells
    // first.
    QStringList out;
    for (const doc::Node& b : d.blocks) {
        if (std::holds_alternative<doc::PageBreak>(b.content)) {
            out << QStringLiteral("----");
        } else if (const auto* t = std::get_if<doc::Table>(&b.content)) {
            for (const doc::TableRow& r : t->rows)
                out << bidi::plain(doc::cellTexts(r).join(QLatin1Char('|')));
        } else {
            out << bidi::plain(doc::texts(b).join(QLatin1Char('|')));
        }
    }
    return out;
}

QList<InvoiceSheet> twoInvoices()
{
    // The recorded total is 1250.5 = 250.5 + 1000, while the lines add up to 5 + 1500 = 1505. The
    // two differ on purpose of the checks, so a sum of the lines cannot pass for the recorded
    // amount.
    InvoiceSheet a;
    a.mord = QStringLiteral("كريم");
    a.idf = 7;
    a.tf = 1250.5;
    a.tr = 250.5;
    a.tp = 1000;
    a.rms = 10;
    a.tax = 3;
    a.lines = {{QStringLiteral("حليب[L]"), 2.5, 2, 5}, {QStringLiteral("صابون"), 1000, 1.5, 1500}};
    // The second invoice has no customer and leaves the rest, discount and tax unset. These are
    // expected as an empty name and as 0.00.
    InvoiceSheet b;
    b.idf = 9;
    b.tf = 4;
    b.tp = 4;
    b.lines = {{QStringLiteral("شاي"), 4, 1, 4}};
    return {a, b};
}

// The text node that reads `text`, none when the tree has none.
const doc::Text* textOf(const doc::Node& n, const QString& text)
{
    // A text node ends the descent, and it matches only when its whole text is equal: "250.50"
    // does not find "1,250.50".
    if (const auto* t = std::get_if<doc::Text>(&n.content))
        return t->text == text ? t : nullptr;
    // Columns, rows and boxes are searched. Tables are not entered, so a text inside a table cell
    // gives null; the returns test reads its total from the table cell instead.
    const doc::Nodes* children = nullptr;
    if (const auto* c = std::get_if<doc::Column>(&n.content))
        children = &c->children;
    else if (const auto* r = std::get_if<doc::Row>(&n.content))
        children = &r->children;
    else if (const auto* b = std::get_if<doc::Box>(&n.content))
        children = &b->child;
    if (children) {
        // The search goes depth first and returns the first match. The pointer refers into the
        // tree that was passed in, so the document must outlive it.
        for (const doc::Node& k : *children) {
            if (const doc::Text* found = textOf(k, text))
                return found;
        }
    }
    return nullptr;
}

const QString head = QStringLiteral("Date:   2024-06-03 |Time:   10:05:09 | BelvoqPos");
const QString heading = QStringLiteral("#|اسم المنتج|السعر|الكميه|الإجمالي");

// Applying it twice gives the rows back, and empty cells survive because the split keeps them:
// "1|a||5" becomes "5||a|1". A cell text that itself contains "|" would be torn apart.
QStringList reversedCells(QStringList rows)
{
    // Table rows are laid out from the left: turn each into reading order.
    for (QString& r : rows) {
        QStringList cells = r.split(QLatin1Char('|'));
        std::reverse(cells.begin(), cells.end());
        r = cells.join(QLatin1Char('|'));
    }
    return rows;
}

TEST_F(InvoiceListDocsTest, FamilyMembersAsTrees)
{
    // The five blocks that open the first invoice's part; only the title differs between members.
    const auto head7 = [&](const QString& title) {
        return QStringList{QString(), head, title, QStringLiteral("العميل  : كريم |رقم الفاتوره   : 7  "), QString()};
    };
    // The summary is a single block that is not a table. Its texts are joined from the left, so
    // each amount precedes its label and the pairs run from the discount to the total.
    const QStringList summary7{QStringLiteral("10.00|الخصم(-)"), QStringLiteral("1,000.00|إجمالي المبلغ المدفوع"),
                               QStringLiteral("250.50|الباقي"), QStringLiteral("3.00|الضريبة (+)"),
                               QStringLiteral("1,250.50|الإجمالي")};
    const QStringList lines7{heading, QStringLiteral("1|حليب[L]|2.50|2.0|5.00"), QStringLiteral("2|صابون|1,000.00|1.5|1,500.00")};
    const QStringList lines9{heading, QStringLiteral("1|شاي|4.00|1.0|4.00")};

    // The deferred member puts a row with the sums of the lines between the table and the summary:
    // 5 + 1,500 = 1,505.00 and 2 + 1.5 = 3.5. The sales invoices go straight from the lines to the
    // summary. That row is written as stored, so it is not passed through reversedCells.
    const struct {
        const char* what;
        shoppdf::InvoiceListMember member;
        QStringList expected;
    } cases[] = {
        {"deferred", shoppdf::deferredMember(false),
         head7(QStringLiteral(" التقرير  : فاتورة مبيعات -اجل ")) + reversedCells(lines7) +
             QStringList{QStringLiteral("1,505.00|3.5| الإجمــالي")} + QStringList{summary7.join(QLatin1Char('|'))} +
             QStringList{QStringLiteral("----"), QString(), head, QStringLiteral(" التقرير  : فاتورة مبيعات -اجل "),
                         QStringLiteral("العميل  :  |رقم الفاتوره   : 9  "), QString()} +
             reversedCells(lines9) + QStringList{QStringLiteral("4.00|1.0| الإجمــالي")} +
             QStringList{QStringLiteral("0.00|الخصم(-)|4.00|إجمالي المبلغ المدفوع|0.00|الباقي|0.00|الضريبة (+)|4.00|الإجمالي")}},
        {"sales invoices", shoppdf::salesInvoicesMember(),
         head7(QStringLiteral("التقرير  : فاتورة مبيعات  ")) + reversedCells(lines7) +
             QStringList{summary7.join(QLatin1Char('|'))} +
             QStringList{QStringLiteral("----"), QString(), head, QStringLiteral("التقرير  : فاتورة مبيعات  "),
                         QStringLiteral("العميل  :  |رقم الفاتوره   : 9  "), QString()} +
             reversedCells(lines9) +
             QStringList{QStringLiteral("0.00|الخصم(-)|4.00|إجمالي المبلغ المدفوع|0.00|الباقي|0.00|الضريبة (+)|4.00|الإجمالي")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = shoppdf::invoiceListDocument(twoInvoices(), reports::headOf(partytest::printDate, partytest::printTime,
                                                                             QStringLiteral("null")),
                                              c.member);
        ASSERT_TRUE(d.ok());
        // The full list is compared, so a missing page break, numbering that runs on from the
        // first invoice or a block after the last summary would fail here.
        EXPECT_EQ(dump(d.value()), c.expected);
    }

    // Quotations: the sums, no amounts.
    QList<InvoiceSheet> quotes = twoInvoices();
    // Clearing this flag is what marks the sheets as having no amounts. The figures themselves
    // stay set, so the test shows that they are left out and not merely zero.
    for (InvoiceSheet& q : quotes)
        q.hasAmounts = false;
    auto q = shoppdf::invoiceListDocument(quotes, reports::headOf(partytest::printDate, partytest::printTime, {}),
                                          shoppdf::deferredMember(true));
    ASSERT_TRUE(q.ok());
    const QStringList qt = dump(q.value());
    EXPECT_EQ(qt.mid(0, 5), head7(QStringLiteral(" التقرير  : عروض الاسعار ")));
    EXPECT_EQ(qt.mid(5, 4), reversedCells(lines7) + QStringList{QStringLiteral("1,505.00|3.5| الإجمــالي")});
    EXPECT_EQ(qt.value(9), QStringLiteral("----"));
    // 9 blocks for the first quotation, 1 page break, then 5 head blocks, the heading with one
    // line and the sums row, 18 in all. A summary under either quotation would raise the count.
    EXPECT_EQ(qt.size(), 9 + 1 + 5 + 2 + 1);

    // No invoice: one page, the head and the heading row.
    auto none = shoppdf::invoiceListDocument({}, reports::headOf(partytest::printDate, partytest::printTime, {}),
                                             shoppdf::deferredMember(false));
    ASSERT_TRUE(none.ok());
    // Without an invoice there is no party line, so the head has four blocks instead of five, and
    // neither a sums row nor a summary follows the heading.
    EXPECT_EQ(dump(none.value()),
              (QStringList{QString(), head, QStringLiteral(" التقرير  : فاتورة مبيعات -اجل "), QString()} +
               reversedCells({heading})));
}

TEST_F(InvoiceListDocsTest, TheRedTotalAndTheFixedWidthsOfTheMembers)
{
    const auto head = reports::headOf(partytest::printDate, partytest::printTime, {});
    auto deferred = shoppdf::invoiceListDocument(twoInvoices(), head, shoppdf::deferredMember(false));
    auto sales = shoppdf::invoiceListDocument(twoInvoices(), head, shoppdf::salesInvoicesMember());
    ASSERT_TRUE(deferred.ok() && sales.ok());
    // Heading boxes left to right: total, quantity, price, name, "#".
    const doc::Table* d = doc::tables(deferred.value()).front();
    const doc::Table* s = doc::tables(sales.value()).front();
    // The two members share the first four heading widths and differ in the "#" box, 20 against 0.
    // In the lines the deferred member repeats those four widths, while the sales invoices have 0
    // for all five.
    EXPECT_EQ(partytest::boxWidths(d->rows[0]), (std::vector<double>{100, 60, 60, 120, 20}));
    EXPECT_EQ(partytest::boxWidths(s->rows[0]), (std::vector<double>{100, 60, 60, 120, 0}));
    EXPECT_EQ(partytest::boxWidths(d->rows[1]), (std::vector<double>{100, 60, 60, 120, 0}));
    EXPECT_EQ(partytest::boxWidths(s->rows[1]), (std::vector<double>(5, 0.0)));
    // The invoice's total in the family's red.
    const doc::Text* total = nullptr;
    // The loop keeps the first match. The amount 1,250.50 occurs in the first invoice's summary,
    // outside the tables, where textOf can reach it.
    for (const doc::Node& b : deferred.value().blocks) {
        if (!total)
            total = textOf(b, QStringLiteral("1,250.50"));
    }
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->style.color, reports::totalRed());
    // The colour is also pinned by its components, because the comparison above would still hold
    // if totalRed itself changed.
    EXPECT_EQ(reports::totalRed(), QColor(255, 82, 82));
}

TEST_F(InvoiceListDocsTest, WrittenPagesOnePartPerInvoice)
{
    auto path = shoppdf::allfactajlpdf(twoInvoices(), partytest::printDate, partytest::printTime, QStringLiteral(" "), false);
    ASSERT_TRUE(path.ok()) << path.failure().detail.toStdString();
    // Each of the two invoices takes one page, and the check on page 2 below shows that the head
    // is repeated there.
    EXPECT_EQ(support::pdfInfo(path.value()).pages, 2);
    EXPECT_TRUE(support::pdfText(path.value(), 1).contains(QStringLiteral("1,250.50")));
    EXPECT_TRUE(support::pdfText(path.value(), 2).contains(QStringLiteral("BelvoqPos")));

    path = shoppdf::allfact({}, partytest::printDate, partytest::printTime, {});
    ASSERT_TRUE(path.ok());
    EXPECT_EQ(support::pdfInfo(path.value()).pages, 1);
}

TEST_F(InvoiceListDocsTest, ReturnsOfBothKindsAndCancelledInvoicesAsTrees)
{
    QList<InvoiceSheet> returns = twoInvoices();
    returns[0].day = QStringLiteral("2024-03-08");
    // The time is given in Arabic-Indic digits, while the party line is expected to read 13:00:00
    // once it has been dumped. The second return has ordinary digits.
    returns[0].time = QStringLiteral("١٣:٠٠:٠٠");
    returns[1].day = QStringLiteral("2024-03-09");
    returns[1].time = QStringLiteral("09:00:00");
    const auto headOfDoc = reports::headOf(partytest::printDate, partytest::printTime, QStringLiteral("null"));
    const struct {
        const char* what;
        // Kind 0 is a return of sales and 1 a return of purchases. It decides the title, whether
        // the party is a customer or a supplier, and whether the price column is headed as price
        // or as cost.
        int kind;
        const char* title;
        const char* party;
        const char* price;
    } kinds[] = {
        {"sales", 0, " التقرير  : فاتورة مبيعات -مرتجع ", "العميل  : كريم ", "السعر"},
        {"purchases", 1, " التقرير  : فاتورة مشتريات -مرتجع ", "المورد  : كريم ", "التكلفة"},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.what);
        auto d = shoppdf::invoiceListDocument(returns, headOfDoc, shoppdf::returnedMember(k.kind));
        ASSERT_TRUE(d.ok());
        const QStringList t = dump(d.value());
        const QString lineHeading = QStringLiteral("#|اسم المنتج|%1|الكميه|الإجمالي").arg(QString::fromUtf8(k.price));
        // The recorded amount under the amounts, not the sum of the lines;
        // no summary rows.
        const QStringList first{QString(), head, QString::fromUtf8(k.title),
                                QString::fromUtf8(k.party) + QStringLiteral("|تاريخها  : 2024-03-08 -13:00:00 |رقم الفاتوره   : 7  "),
                                QString()};
        EXPECT_EQ(t.mid(0, 5), first);
        EXPECT_EQ(t.mid(5, 3), reversedCells({lineHeading, QStringLiteral("1|حليب[L]|2.50|2.0|5.00"),
                                              QStringLiteral("2|صابون|1,000.00|1.5|1,500.00")}));
        // All five cells of the totals row are present, the last three empty, which keeps the
        // amount in the total column. 1,250.50 is the recorded amount; the lines would give
        // 1,505.00.
        EXPECT_EQ(t.value(8), QStringLiteral("1,250.50|الإجمالي|||"));
        EXPECT_EQ(t.value(9), QStringLiteral("----"));
        // 9 blocks for the first return, the page break, then 5 head blocks, the heading with one
        // line and the totals row.
        EXPECT_EQ(t.size(), 9 + 1 + 5 + 2 + 1);
        // The totals row is a table of its own after the lines, so tables[0] and tables[1] both
        // belong to the first return. They need equal widths for the amount to stand under the
        // column of totals; the "#" box is 10 here.
        const std::vector<const doc::Table*> tables = doc::tables(d.value());
        ASSERT_GE(tables.size(), 2u);
        EXPECT_EQ(partytest::boxWidths(tables[0]->rows[0]), (std::vector<double>{100, 60, 60, 120, 10}));
        // The totals row: the return's amount in the family's red.
        EXPECT_EQ(partytest::boxWidths(tables[1]->rows[0]), (std::vector<double>{100, 60, 60, 120, 10}));
        // Cell 0 is the leftmost one and holds the amount.
        EXPECT_EQ(support::cellStyle(tables[1]->rows[0].cells[0]).color, reports::totalRed());
    }

    auto cancelled = shoppdf::invoiceListDocument(twoInvoices(), headOfDoc, shoppdf::cancelledMember());
    ASSERT_TRUE(cancelled.ok());
    const QStringList c = dump(cancelled.value());
    EXPECT_EQ(c.value(2), QStringLiteral(" التقرير  : فاتورة مبيعات -تم إالغائها "));
    // Index 8 comes right after the 5 head blocks, the heading and the two lines, so this member
    // has no sums row. Its summary omits paid and rest.
    EXPECT_EQ(c.value(8), QStringLiteral("10.00|الخصم(-)|3.00|الضريبة (+)|1,250.50|الإجمالي"));
    const doc::Table* lines = doc::tables(cancelled.value()).front();
    EXPECT_EQ(partytest::boxWidths(lines->rows[0]), (std::vector<double>{100, 60, 60, 120, 0}));
    const doc::Text* total = nullptr;
    for (const doc::Node& b : cancelled.value().blocks) {
        if (!total)
            total = textOf(b, QStringLiteral("1,250.50"));
    }
    ASSERT_NE(total, nullptr);
    // A cancelled invoice's total uses the accent red, where the deferred member uses totalRed.
    EXPECT_EQ(total->style.color, reports::accentRed());

    // No return: the frame's one page.
    auto path = shoppdf::allfactreturnedpdf(1, {}, partytest::printDate, partytest::printTime, {});
    ASSERT_TRUE(path.ok());
    EXPECT_EQ(support::pdfInfo(path.value()).pages, 1);
    // With two cancelled invoices the written file again has one page for each.
    path = shoppdf::allfactcancelpdf(twoInvoices(), partytest::printDate, partytest::printTime, {});
    ASSERT_TRUE(path.ok());
    EXPECT_EQ(support::pdfInfo(path.value()).pages, 2);
}

} // namespace
