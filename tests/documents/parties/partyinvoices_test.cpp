// A client's or a supplier's open credit invoices as a summary and as
// detailed invoices, on invoices and lines read from a real data file.
#include "documents/parties/partyfixture.h"

#include "documents/parties/gnpdf.h"
#include "documents/parties/grap1.h"
#include "documents/parties/partyinvoices.h"
#include "documents/engine/renderer.h"
#include "support/builders.h"
#include "support/pdftools.h"

#include <QFile>
#include <QFileInfo>

namespace {

using namespace partytest;
using partydocs::Party;

// Stores the same credit invoices for one client and one supplier, reads them back as rows and
// checks the summary and the detailed invoices made from them. Most checks compare the document
// tree: cell texts, widths, styles and page breaks. The writers in gnpdf and Grap1 are then run on
// the same rows, and their PDFs are read back for text and page count. Lines and totals travel as
// two lists matched by position, so both must keep the order in which openInvoices returns the
// invoices.
const reports::DocumentHead head{printDate, printTime, QStringLiteral("null"), QString(), 2};

const reports::CurrencyWords words{{QStringLiteral("دينار")}, {QStringLiteral("سنتيم")}};

// Expected wording comes from reports::inWords itself, so the tests check which amount and how
// many places are put into words, not the wording.
QString said(double amount, int places = 2)
{
    return reports::inWords(amount, places, words);
}

// Party 1 and invoice numbers 1 and 2 are written as literals in the inserts and queries, so the
// order of the inserts in SetUp matters: a new invoice placed before the existing ones would shift
// the numbers the lines refer to.
class PartyInvoicesTest : public PartyFileTest {
public:
    void SetUp() override
    {
        // The base set-up comes first because it creates the data file that the inserts below
        // write to.
        PartyFileTest::SetUp();
        support::newClient({.name = QStringLiteral("أحمد")});
        support::newSupplier({.name = QStringLiteral("مورد الشرق")});
        // Two open credit invoices of each, one paid one and one cancelled.
        for (const char* table : {"fact", "factb"}) {
            // The two invoice tables differ here in their name and their party column, so one
            // insert text serves both.
            const QString party = QString::fromLatin1(table) == QLatin1String("fact") ? QStringLiteral("amil_id") : QStringLiteral("moard_id");
            // Table and column names cannot be bound as SQL arguments, so they are put into the
            // text, while the values go through the question marks.
            const QString insert = QStringLiteral("INSERT INTO %1 (fact_type, total, paye, rest, rimis, tax, %2, byn, date, "
                                                  "time, state) VALUES (?, ?, ?, ?, ?, ?, 1, '', ?, '09:00:00', ?)")
                                       .arg(QLatin1String(table), party);
            exec(insert, {4, 150.0, 0.0, 150.0, 0.0, 0.0, QStringLiteral("2024-05-01"), 0});
            // The rest is the total less the discount and the paid part: 1500.75 - 10 - 500 =
            // 990.75. The tax of 0.75 is already in the total, since the two lines of this invoice
            // come to 1500.
            exec(insert, {4, 1500.75, 500.0, 990.75, 10.0, 0.75, QStringLiteral("2024-05-09"), 0});
            // Left out of the open invoices by its rest of 0, although its state is 0.
            exec(insert, {4, 80.0, 80.0, 0.0, 0.0, 0.0, QStringLiteral("2024-05-10"), 0});
            // Left out by its state alone: the rest of 60 would otherwise let it in.
            exec(insert, {4, 60.0, 0.0, 60.0, 0.0, 0.0, QStringLiteral("2024-05-11"), 2});
        }
        // Writes one invoice line to the sales or the purchase table, whose column names differ.
        // The line total is computed as cost times quantity, so it cannot drift from the two
        // values.
        const auto line = [&](const char* table, const char* id, const char* price, const char* total, qint64 invoice,
                              qint64 product, const QString& name, double cost, double quantity) {
            exec(QStringLiteral("INSERT INTO %1 (%2, %3, product_id, product_name, %4, product_quantity, %5) "
                                "VALUES (1, ?, ?, ?, ?, ?, ?)")
                     .arg(QLatin1String(table), QLatin1String(table) == QLatin1String("saledprod") ? QStringLiteral("tab_id")
                                                                                                   : QStringLiteral("bey_id"),
                          QLatin1String(id), QLatin1String(price), QLatin1String(total)),
                 {invoice, product, name, cost, quantity, cost * quantity});
        };
        // Three lines of 50 x 1 make up the 150 of invoice 1 and a quantity of 3.
        for (int i = 0; i < 3; ++i) {
            line("saledprod", "fact_id", "product_price", "price_total", 1, 10 + i, QStringLiteral("حليب %1").arg(i), 50.0, 1.0);
            line("buyprod", "factb_id", "product_cost", "cost_total", 1, 10 + i, QStringLiteral("حليب %1").arg(i), 50.0, 1.0);
        }
        // Both lines come to 750, from 1500 x 0.5 and from 0.75 x 1000, so a mix-up of price and
        // quantity shows in their own columns while the line totals stay equal.
        line("saledprod", "fact_id", "product_price", "price_total", 2, 20, QStringLiteral("سكر"), 1500.0, 0.5);
        line("saledprod", "fact_id", "product_price", "price_total", 2, 21, QStringLiteral("ملح"), 0.75, 1000.0);
        line("buyprod", "factb_id", "product_cost", "cost_total", 2, 20, QStringLiteral("سكر"), 1500.0, 0.5);
        line("buyprod", "factb_id", "product_cost", "cost_total", 2, 21, QStringLiteral("ملح"), 0.75, 1000.0);
    }

    // The party's open credit invoices, as the settlement screens read them.
    static Rows openInvoices(Party party)
    {
        // Gives invoices 1 and 2 in that order, with totals of 150 and 1500.75. Added up they are
        // 1650.75 in total, 1140.75 still due and 500 paid, the sums the summary test passes in.
        return party == Party::Client
            ? rows(QStringLiteral("SELECT * FROM fact WHERE amil_id = 1 AND fact_type = 4 AND state = 0 AND rest > 0 ORDER BY fact_id"))
            : rows(QStringLiteral("SELECT * FROM factb WHERE moard_id = 1 AND fact_type = 4 AND state = 0 AND rest > 0 ORDER BY factb_id"));
    }

    // The lines of each open invoice and its totals map.
    static std::pair<QList<Rows>, Rows> details(Party party)
    {
        // Returns two lists of equal length: entry i of the first holds the lines of the invoice
        // whose sums are entry i of the second.
        const bool client = party == Party::Client;
        QList<Rows> lines;
        Rows totals;
        for (const Row& invoice : openInvoices(party)) {
            const qint64 id = invoice.integer(client ? QStringLiteral("fact_id") : QStringLiteral("factb_id"));
            // Ordering by rowid returns the lines as SetUp inserted them, which the row checks
            // rely on.
            lines << rows(client ? QStringLiteral("SELECT * FROM saledprod WHERE fact_id = ? ORDER BY rowid")
                                 : QStringLiteral("SELECT * FROM buyprod WHERE factb_id = ? ORDER BY rowid"),
                          {id});
            // The quantity is added up from the lines, 0.5 + 1000 = 1000.5 for invoice 2, while
            // the money values below are copied from the invoice row with the types they were read
            // in.
            double quantity = 0;
            for (const Row& l : lines.last())
                quantity += l.real(QStringLiteral("product_quantity"));
            totals << Row::of({{"idf", id}, {"tf", invoice.value(QStringLiteral("total"))}, {"tq", quantity},
                               {"rms", invoice.value(QStringLiteral("rimis"))}, {"tp", invoice.value(QStringLiteral("paye"))},
                               {"tr", invoice.value(QStringLiteral("rest"))}, {"tax", invoice.value(QStringLiteral("tax"))}});
        }
        return {lines, totals};
    }
};

using support::headOf;

// Recognises the logo's place by a gap of height 1.0, which is what a client document starts with
// when the head's logo is "null". get_if gives null for other kinds of content, so such a node
// answers false.
bool isLogoBlock(const doc::Node& n)
{
    const auto* g = std::get_if<doc::Gap>(&n.content);
    return g && g->height == 1.0;
}

// Looks at the top-level blocks and not inside them. Breaks stand between invoices, so two
// invoices give 1.
size_t pageBreaks(const doc::Document& d)
{
    size_t n = 0;
    for (const doc::Node& b : d.blocks)
        n += std::holds_alternative<doc::PageBreak>(b.content) ? 1 : 0;
    return n;
}

// Runs the summary for both parties, then through the PDF writer, then without invoices. The sums
// are handed in by the caller, in the order total, rest, paid, and print from the left as rest,
// paid, total.
TEST_F(PartyInvoicesTest, SummaryListsTheOpenInvoicesWithTheCallersSums)
{
    struct Case {
        Party party;
        const char* title;
        const char* partyLine;
        bool logo;
    } cases[] = {
        {Party::Client, "التقرير  : الفواتير المطلوب تسديدها لعميل  ", "العميل  : أحمد  ", true},
        {Party::Supplier, "التقرير  : الفواتير المطلوب تسديدها لمورد  ", "المورد  : أحمد  ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The same name is passed for the supplier although the stored one is different: the party
        // line prints the name it is given.
        auto built = partydocs::invoiceSummary(c.party, openInvoices(c.party), head, QStringLiteral("أحمد"), {1650.75, 1140.75, 500.0});
        ASSERT_TRUE(built.ok()) << built.failure().detail.toStdString();
        const doc::Document& d = built.value();
        // The logo block is the one difference in the shape of the two heads, so the expected list
        // gets one more empty entry for the client.
        EXPECT_EQ(isLogoBlock(d.blocks[0]), c.logo);
        // The title and the party line stand above the date, time and brand row.
        QStringList expected{"", QString::fromUtf8(c.title), QString::fromUtf8(c.partyLine),
                             "Date:   2024-06-03 |Time:   10:05:09 | BelvoqPos", ""};
        if (c.logo)
            expected.prepend("");
        EXPECT_EQ(headOf(d), expected);
        const auto tables = tablesOf(d);
        ASSERT_EQ(tables.size(), 2u);
        EXPECT_EQ(doc::cellTexts(tables[0]->rows[0]), (QStringList{"الباقي", "إجمالي المدفوع", "إجمالي المبلغ", "تاريخها", "رقم الفاتورة"}));
        // A width of 0 means the box has no fixed width, as for the invoice number here.
        EXPECT_EQ(boxWidths(tables[0]->rows[0]), (std::vector<double>{120, 120, 120, 120, 0}));
        ASSERT_EQ(tables[0]->rows.size(), 3u);
        // Stored whole amounts print with their fraction digit.
        EXPECT_EQ(doc::cellTexts(tables[0]->rows[1]), (QStringList{"150.00", "0.00", "150.00", "2024-05-01", "1"}));
        EXPECT_EQ(doc::cellTexts(tables[0]->rows[2]), (QStringList{"990.75", "500.00", "1500.75", "2024-05-09", "2"}));
        EXPECT_EQ(cellStyle(tables[0]->rows[1].cells[4]).font, doc::Font::Default);
        // The date cell is set right to left and the amounts left to right.
        EXPECT_EQ(cellStyle(tables[0]->rows[1].cells[3]).direction, doc::Direction::RightToLeft);
        EXPECT_EQ(cellStyle(tables[0]->rows[1].cells[0]).direction, doc::Direction::LeftToRight);
        EXPECT_EQ(doc::cellTexts(tables[1]->rows[0]), (QStringList{"1140.75", "500.00", "1650.75", "الأجمالي"}));
        EXPECT_EQ(boxWidths(tables[1]->rows[0]), (std::vector<double>{120, 120, 120, 195}));
    }

    // The same sums again, now through the writer, which takes them as separate arguments in the
    // same order: total, rest, paid.
    auto path = gnpdf::g1(openInvoices(Party::Supplier), printDate, printTime, QStringLiteral("مورد الشرق"), 1650.75, 1140.75, 500);
    ASSERT_TRUE(path.ok());
    EXPECT_EQ(QFileInfo(path.value()).fileName(), "1.pdf");
    const QString text = support::pdfPlainText(path.value());
    for (const char* expected : {"990.75", "1500.75", "1140.75", "2024-05-09", "Time: 10:05:09"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;

    // Nobody owing: the heading row alone and the sums as given.
    auto none = partydocs::invoiceSummary(Party::Client, {}, head, QStringLiteral("أحمد"), {});
    ASSERT_TRUE(none.ok());
    // The tables are pointers into the document, so the result they come from must stay alive
    // while they are read.
    const auto tables = tablesOf(none.value());
    EXPECT_EQ(tables[0]->rows.size(), 1u);
    EXPECT_EQ(doc::cellTexts(tables[1]->rows[0]), (QStringList{"0.00", "0.00", "0.00", "الأجمالي"}));
}

// Covers the client's detailed invoices as a tree, then as a PDF with one page each, then with a
// first invoice long enough to run over several pages.
TEST_F(PartyInvoicesTest, DetailsGiveEachInvoicePagesOfItsOwnWithItsTotalsAndSummaryLines)
{
    auto [lines, totals] = details(Party::Client);
    // The page shows the number of the first line, not the totals map's.
    totals[1].set(QStringLiteral("idf"), qint64(99));
    auto built = partydocs::invoiceDetails(Party::Client, lines, totals, head, QStringLiteral("أحمد"), words);
    ASSERT_TRUE(built.ok()) << built.failure().detail.toStdString();
    const doc::Document& d = built.value();
    // Two invoices need a single break: it separates them and does not follow the last.
    EXPECT_EQ(pageBreaks(d), 1u);
    EXPECT_TRUE(isLogoBlock(d.blocks[0]));
    // Read from block 1, past the logo block, so the list begins with the date row.
    EXPECT_EQ(headOf(d, 1), (QStringList{"Date:   2024-06-03 |Time:   10:05:09 | BelvoqPos", "",
                                         "التقرير  : فاتورة مبيعات  ", "العميل  : أحمد  |رقم الفاتوره   : 1  ", ""}));
    const auto tables = tablesOf(d);
    // Each invoice brings two tables, its lines and its totals, so indexes 0 and 1 belong to
    // invoice 1, and 2 and 3 to invoice 2.
    ASSERT_EQ(tables.size(), 4u);
    const doc::Table& second = *tables[2];
    EXPECT_EQ(doc::cellTexts(second.rows[0]), (QStringList{"الإجمالي", "الكميه", "السعر", "اسم المنتج", "#"}));
    EXPECT_EQ(boxWidths(second.rows[0]), (std::vector<double>{100, 60, 60, 120, 0}));
    // "#" heads the record column in the report font here.
    EXPECT_EQ(cellStyle(second.rows[0].cells[4]).font, doc::Font::Ht);
    EXPECT_EQ(doc::cellTexts(second.rows[1]), (QStringList{"750.00", "0.5", "1500.00", "سكر", "20"}));
    EXPECT_EQ(doc::cellTexts(second.rows[2]), (QStringList{"750.00", "1000.0", "0.75", "ملح", "21"}));
    // The total is the one in the totals row, 1500.75 with tax, not the 1500 that the two lines
    // add up to.
    EXPECT_EQ(doc::cellTexts(tables[3]->rows[0]), (QStringList{"1500.75", "1000.5", said(1500.75)}));
    EXPECT_EQ(boxWidths(tables[3]->rows[0]), (std::vector<double>{100, 60, 208}));
    EXPECT_EQ(doc::cellTexts(tables[1]->rows[0]), (QStringList{"150.00", "3.0", said(150)}));

    // The five summary lines close each invoice, the total in red.
    const doc::Node& strip = d.blocks.back();
    // Values and labels alternate from the left, line by line. The amounts agree with each other:
    // 1500.75 - 10 - 500 = 990.75, without adding the tax again.
    EXPECT_EQ(doc::texts(strip), (QStringList{"10.00", "الخصم(-)", "500.00", "إجمالي المبلغ المدفوع", "990.75", "الباقي", "0.75",
                                              "الضريبة (+)", "1500.75", "الإجمالي"}));
    // The total is the last line of the strip, and its value box stands first, at the left.
    const auto& lastLine = std::get<doc::Row>(std::get<doc::Column>(strip.content).children.back().content);
    const auto& totalBox = std::get<doc::Box>(lastLine.children.front().content);
    EXPECT_EQ(totalBox.width, std::optional<double>(131));
    EXPECT_EQ(totalBox.height, std::optional<double>(40));
    EXPECT_EQ(totalBox.border, 1.0);
    EXPECT_EQ(std::get<doc::Text>(totalBox.child.front().content).style.color, QColor(255, 82, 82));

    // Written: one invoice a page here; sixty lines push the first invoice
    // over more pages and the second still starts a page of its own.
    arabicwords::Unit unit{QStringLiteral("x")};
    // Placeholder words, which the writer must replace with the currency words of the data file;
    // the checks after the call read them back.
    arabicwords::Unit subunit{QStringLiteral("y")};
    auto path = Grap1::kbir1(unit, subunit, lines, totals, printDate, printTime, QStringLiteral("أحمد"), QStringLiteral("null"));
    ASSERT_TRUE(path.ok()) << path.failure().detail.toStdString();
    EXPECT_EQ(unit.unit, "دينار");
    EXPECT_EQ(subunit.unit, "سنتيم");
    EXPECT_EQ(support::pdfInfo(path.value()).pages, 2);
    // The three lines of invoice 1 become 60. Its totals row stays as it was, as the test is about
    // pages and not sums.
    for (int i = 0; i < 57; ++i)
        lines[0].append(lines[0].first());
    path = Grap1::kbir1(unit, subunit, lines, totals, printDate, printTime, QStringLiteral("أحمد"), QStringLiteral("null"));
    ASSERT_TRUE(path.ok());
    const int pages = support::pdfInfo(path.value()).pages;
    EXPECT_GT(pages, 2);
    // The total of invoice 2 is on the last page and absent from the page before, so the second
    // invoice did not begin below the end of the first.
    EXPECT_TRUE(support::pdfPlainText(path.value(), pages).contains(QStringLiteral("1500.75")));
    EXPECT_FALSE(support::pdfPlainText(path.value(), pages - 1).contains(QStringLiteral("1500.75")));
}

// Checks purchase invoices without decimals, then input the writer must refuse, then no invoices
// at all.
TEST_F(PartyInvoicesTest, SupplierDetailsPrintCostsWithoutALogoAndBadInputWritesNothing)
{
    // The stored currency differs from the one in words, so the unit checked after kbir shows that
    // the writer reads it from the data file.
    exec(QStringLiteral("UPDATE iadadat SET store_image = 'iVBORw0KGgo=', omla = 'درهم', omlapart = 'سنتيم'"));
    auto [lines, totals] = details(Party::Supplier);
    // A global that the writers may read; the base SetUp puts it back to 2 before each test, so
    // the change does not leak into the next one.
    pos::decimalplaces = 0;
    arabicwords::Unit unit{QStringLiteral("x")};
    arabicwords::Unit subunit{QStringLiteral("y")};
    auto built = partydocs::invoiceDetails(Party::Supplier, lines, totals, {printDate, printTime, QString(), QString(), 0},
                                           QStringLiteral("مورد الشرق"), words);
    ASSERT_TRUE(built.ok());
    const doc::Document& d = built.value();
    // The date, time and brand row is the first block of every invoice.
    EXPECT_EQ(doc::texts(d.blocks[0]).first(), "Date:   2024-06-03 ");
    EXPECT_EQ(headOf(d)[2], "التقرير  : فاتورة مشتريات  ");
    EXPECT_EQ(headOf(d)[3], "المورد  : مورد الشرق  |رقم الفاتوره   : 1  ");
    const auto tables = tablesOf(d);
    // The money columns lose their decimals, but the quantity 0.5 keeps its own.
    EXPECT_EQ(doc::cellTexts(tables[2]->rows[1]), (QStringList{"750", "0.5", "1500", "سكر", "20"}));
    // With no decimals the fraction said in words is 0, the total rounded.
    EXPECT_EQ(doc::cellTexts(tables[3]->rows[0]), (QStringList{"1501", "1000.5", said(1500.75, 0)}));
    EXPECT_TRUE(doc::images(d).empty());

    auto path = gnpdf::kbir(unit, subunit, lines, totals, printDate, printTime, QStringLiteral("مورد الشرق"));
    ASSERT_TRUE(path.ok()) << path.failure().detail.toStdString();
    EXPECT_EQ(unit.unit, "درهم");
    // The good file is removed first, so that finding none at this path at the end shows the
    // refused calls wrote nothing there.
    ASSERT_TRUE(QFile::remove(path.value()));

    // Two sets of lines with one totals row cannot be paired, and the writer must fail rather than
    // print the invoices it can match.
    Rows unpaired = totals;
    unpaired.removeLast();
    EXPECT_FALSE(gnpdf::kbir(unit, subunit, lines, unpaired, printDate, printTime, QStringLiteral("م")).ok());
    // A total stored as text is refused even though it reads as a number: values are checked by
    // type and not converted.
    totals[0].set(QStringLiteral("tf"), QStringLiteral("150"));
    EXPECT_FALSE(gnpdf::kbir(unit, subunit, lines, totals, printDate, printTime, QStringLiteral("م")).ok());
    EXPECT_FALSE(QFileInfo::exists(path.value()));

    // No open invoice: one page with the heading and the lines' heading row.
    auto empty = partydocs::invoiceDetails(Party::Supplier, {}, {}, head, QStringLiteral("م"), words);
    ASSERT_TRUE(empty.ok());
    const auto emptyTables = doc::tables(empty.value());
    // Without an invoice there is no totals table, just the lines table with its heading row.
    ASSERT_EQ(emptyTables.size(), 1u);
    EXPECT_EQ(emptyTables[0]->rows.size(), 1u);
    EXPECT_TRUE(doc::texts(empty.value()).contains(QStringLiteral("التقرير  : فاتورة مشتريات  ")));
    EXPECT_EQ(doc::paginate(empty.value()).value().pages, 1);
}

} // namespace
