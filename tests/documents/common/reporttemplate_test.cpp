// The A4 report template on its document tree.
#include "base/bidi.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "documents/common/reporttemplate.h"
#include "documents/engine/layoutengine.h"
#include "documents/engine/renderer.h"
#include "support/datafile.h"
#include "support/qtprinters.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace reports;

namespace {

// Builds small report specs, turns them into document trees with reportA4 and checks the blocks,
// texts and styles, using doc::paginate where the number of pages matters. Most tests start from
// this spec and change their own copy, so its values are repeated in many expectations below.
// Columns and totals are listed here from the right, as Arabic reads, while the tree holds cells
// from left to right; expected rows therefore look reversed. Blocks are found by index, which
// depends on the order of the head parts. The later tests flatten the whole tree with shape() and
// compare it in one go.
ReportSpec spec()
{
    ReportSpec s;
    s.logoBase64 = QStringLiteral("null");
    s.date = QStringLiteral("2024-03-05");
    // Arabic-Indic digits on purpose: the header line is expected to show this time as 09:05:00.
    s.time = QStringLiteral("٠٩:٠٥:٠٠");
    s.storeName = QStringLiteral("متجر النور");
    s.title = QStringLiteral(" التقرير  : حركة الصندوق  ");
    s.period = std::make_pair(QStringLiteral("2024-01-01"), QStringLiteral("2024-01-31"));
    // The numbers are relative widths. With the number column added and the order turned round,
    // the table's widths become 2, 3, 1.
    s.columns = {{QStringLiteral("الإسم"), 3}, {QStringLiteral("الباقي"), 2}};
    s.numbered = true;
    s.rows = {{QStringLiteral("أحمد"), QStringLiteral("10.00")}, {QStringLiteral("علي"), QStringLiteral("5.00")}};
    // The last value of each cell asks for the grey background, which the table test finds behind
    // 15.00.
    s.totals = {{QStringLiteral("الأجمالي"), 3, false}, {QStringLiteral("15.00"), 2, true}};
    return s;
}

} // namespace

TEST(ReportTemplate, HeadLinesInOrder)
{
    const doc::Document d = reportA4(spec());
    EXPECT_EQ(d.margins, QMarginsF(10, 20, 10, 20));
    // An ASSERT, because the lines below index the blocks and would read past the end of a shorter
    // document.
    ASSERT_GE(d.blocks.size(), 5u);
    // No logo: a block one point high.
    const auto* gap = std::get_if<doc::Gap>(&d.blocks[0].content);
    ASSERT_NE(gap, nullptr);
    EXPECT_EQ(gap->height, 1.0);
    // Header texts also come from left to right, each with its own padding spaces, which are part
    // of the expected text.
    EXPECT_EQ(doc::texts(d.blocks[1]),
        (QStringList{QStringLiteral("Date:   2024-03-05 "), QStringLiteral("Time:   09:05:00 "), QStringLiteral(" BelvoqPos")}));
    EXPECT_EQ(doc::texts(d.blocks[2]), QStringList{QStringLiteral(" التقرير  : حركة الصندوق  ")});
    // Placed left to right, so that it reads from the right; each date one
    // left-to-right unit.
    EXPECT_EQ(doc::texts(d.blocks[3]),
        (QStringList{QStringLiteral(" ") + bidi::ltr(QStringLiteral("2024-01-31")) + QStringLiteral(" "), QStringLiteral(" الى "),
            QStringLiteral(" ") + bidi::ltr(QStringLiteral("2024-01-01")) + QStringLiteral(" "), QStringLiteral(" من الفترة ")}));
    const auto* space = std::get_if<doc::Gap>(&d.blocks[4].content);
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->height, 20.0);
}

// Once the run found the data file damaged, the head of every report says
// under its title that the figures may be incomplete.
TEST(ReportTemplate, AReportOfADamagedFileSaysSoUnderItsTitle)
{
    QTemporaryDir dir;
    const QString path = support::freshDataFile(dir);
    // Checked before the damage is noted, so that a warning found later can come only from
    // noteDamage.
    EXPECT_FALSE(headOf(QStringLiteral("2024-03-05"), QStringLiteral("09:05:00")).damagedFile);
    SqlDb::noteDamage(path);
    ReportSpec s = spec();
    // The head has to be made after noteDamage, since headOf records the state of the file at the
    // moment it is called.
    setHead(s, headOf(QStringLiteral("2024-03-05"), QStringLiteral("09:05:00")), s.title);
    // The document is built after this, from what setHead has already put into the spec.
    SqlDb::closeAll();
    const doc::Document d = reportA4(s);
    ASSERT_GE(d.blocks.size(), 4u);
    EXPECT_EQ(doc::texts(d.blocks[2]), QStringList{s.title});
    EXPECT_EQ(doc::texts(d.blocks[3]), QStringList{S::reportDataFileDamaged()});
}

TEST(ReportTemplate, ShopNameVariantAndTheTitleAboveTheHeader)
{
    ReportSpec s = spec();
    s.variant = TemplateVariant::shopName();
    // The list decides both which parts appear and their order, so the title takes index 1 and the
    // header moves to 2.
    s.head = {HeadBlock::Logo, HeadBlock::Title, HeadBlock::Header, HeadBlock::Spacer};
    s.period.reset();
    const doc::Document d = reportA4(s);
    EXPECT_EQ(doc::texts(d.blocks[1]), QStringList{s.title});
    // The variant changes only what the last header text names: the shop stands where the other
    // reports have BelvoqPos.
    EXPECT_EQ(doc::texts(d.blocks[2]).last(), QStringLiteral(" متجر النور"));
}

TEST(ReportTemplate, TableIsNumberedFromTheRightWithGreyHeadingOnce)
{
    const doc::Document d = reportA4(spec());
    const auto tables = doc::tables(d);
    // One table for the rows and a separate one for the totals.
    ASSERT_EQ(tables.size(), 2u);
    const doc::Table& t = *tables[0];
    // The heading row is still marked as such by headerRows, but a table that runs on to another
    // page does not print it again.
    EXPECT_FALSE(t.repeatHeader);
    EXPECT_EQ(t.headerRows, 1);
    EXPECT_EQ(t.border, 1.0);
    EXPECT_EQ(t.widths, (std::vector<double>{2, 3, 1}));
    EXPECT_EQ(doc::cellTexts(t.rows[0]), (QStringList{QStringLiteral("الباقي"), QStringLiteral("الإسم"), QStringLiteral("#")}));
    EXPECT_EQ(doc::cellTexts(t.rows[1]), (QStringList{QStringLiteral("10.00"), QStringLiteral("أحمد"), QStringLiteral("1")}));
    EXPECT_EQ(doc::cellTexts(t.rows[2]), (QStringList{QStringLiteral("5.00"), QStringLiteral("علي"), QStringLiteral("2")}));
    for (const doc::Node& cell : t.rows[0].cells)
        EXPECT_EQ(std::get<doc::Box>(cell.content).background, std::optional<QColor>(QColor(224, 224, 224)));
    EXPECT_FALSE(std::get<doc::Box>(t.rows[1].cells[0].content).background.has_value());

    EXPECT_EQ(doc::cellTexts(tables[1]->rows[0]), (QStringList{QStringLiteral("15.00"), QStringLiteral("الأجمالي")}));
    // Cell 0 is the leftmost one and so the last total of the spec, the one that asked for grey.
    EXPECT_EQ(std::get<doc::Box>(tables[1]->rows[0].cells[0].content).background, std::optional<QColor>(QColor(224, 224, 224)));
}

TEST(ReportTemplate, NoRowsKeepsHeadingAndTotals)
{
    ReportSpec s = spec();
    s.rows.clear();
    const doc::Document d = reportA4(s);
    const auto tables = doc::tables(d);
    ASSERT_EQ(tables.size(), 2u);
    // The heading row alone; the totals still make the second table counted above.
    EXPECT_EQ(tables[0]->rows.size(), 1u);
}

TEST(ReportTemplate, RowsFromStoredValuesTakeTheFormOfTheirColumn)
{
    ReportSpec s = spec();
    s.places = 2;
    // Without a form the stored value is written as plain text, and a null becomes the word
    // "null".
    ReportColumn name{QStringLiteral("الإسم"), 3};
    name.key = QStringLiteral("name");
    ReportColumn plain{QStringLiteral("الباقي"), 2};
    plain.key = QStringLiteral("rest");
    // Amount and Money both fill up to the two places set above, but Money alone groups thousands:
    // 1234.5 is written 1,234.50.
    plain.form = NumberForm::Amount;
    ReportColumn money{QStringLiteral("المدفوع"), 2};
    money.key = QStringLiteral("paye");
    money.form = NumberForm::Money;
    ReportColumn computed{QStringLiteral("عليه"), 2};
    // A column with a cell function takes its text from that function and needs no key. It returns
    // a Result, so a single cell can fail the whole call.
    computed.cell = [](const Row& r) -> Result<QString> { return QString::number(-r.integer(QStringLiteral("n"))); };
    s.columns = {name, plain, money, computed};
    const Rows rows{Row::of({{"name", QStringLiteral("أحمد")}, {"rest", 0.1 + 0.2}, {"paye", 1234.5}, {"n", qint64(3)}}),
                    Row::of({{"name", QVariant()}, {"rest", qint64(150)}, {"paye", qint64(7)}, {"n", qint64(0)}})};
    ASSERT_TRUE(setRows(s, rows).ok());
    // The spec already had two rows, so a count of two shows that setRows replaces the rows and
    // does not append to them.
    ASSERT_EQ(s.rows.size(), 2u);
    // The texts are still in column order here; turning them round for the page is left to
    // reportA4.
    EXPECT_EQ(s.rows[0], (QStringList{QStringLiteral("أحمد"), QStringLiteral("0.30"), QStringLiteral("1,234.50"), QStringLiteral("-3")}));
    EXPECT_EQ(s.rows[1], (QStringList{QStringLiteral("null"), QStringLiteral("150.00"), QStringLiteral("7.00"), QStringLiteral("0")}));

    // A money cell of a text fails, naming the column and the row.
    Rows bad = rows;
    // The text looks like a number, but a money column goes by the stored type and refuses it.
    bad[1].set(QStringLiteral("paye"), QStringLiteral("7"));
    const Status failed = setRows(s, bad);
    ASSERT_FALSE(failed.ok());
    // Rows are counted from 1 in the message, so index 1 is reported as row 2.
    EXPECT_TRUE(failed.failure().detail.contains(QStringLiteral("row 2"))) << failed.failure().detail.toStdString();
}

TEST(ReportTemplate, HeadBlocksComeInTheOrderAskedWithTheBlankLine)
{
    ReportSpec s = spec();
    s.head = {HeadBlock::BlankLine, HeadBlock::Title, HeadBlock::Lines, HeadBlock::Header, HeadBlock::Period, HeadBlock::Spacer};
    // These lines are printed where HeadBlock::Lines stands in the list, here between the title
    // and the header.
    s.extraLines = {reportLine(QStringLiteral("العميل  : أحمد  "), s.font, 18)};
    const doc::Document d = reportA4(s);
    ASSERT_GE(d.blocks.size(), 6u);
    // One empty text, not an empty list: the blank line is a real line of text, unlike the gaps,
    // which hold no text.
    EXPECT_EQ(doc::texts(d.blocks[0]), QStringList{QString()});
    EXPECT_EQ(doc::texts(d.blocks[1]), QStringList{s.title});
    EXPECT_EQ(doc::texts(d.blocks[2]), QStringList{QStringLiteral("العميل  : أحمد  ")});
    EXPECT_EQ(doc::texts(d.blocks[3]).first(), QStringLiteral("Date:   2024-03-05 "));
    EXPECT_EQ(doc::texts(d.blocks[4]).last(), QStringLiteral(" من الفترة "));
    // The blank line has the height of a line of the title's size.
    const auto info = doc::paginate(d);
    ASSERT_TRUE(info.ok());
    // 575 is the width between the margins: an A4 page is 595 points wide and the spec leaves 10
    // on each side.
    const auto blank = doc::engine::measure(d.blocks[0], 575);
    EXPECT_GT(blank->size.height(), 18.0);
}

// Pages of a fixed number of rows: the head on the first page, a page line
// on the others, the numbering going on and the totals on the last.
TEST(ReportTemplate, FixedPagesOfRowsCarryAPageLineAfterTheFirst)
{
    ReportSpec s = spec();
    // A fixed number of rows per page makes the flow Fixed and gives each page a table of its own.
    // The 26 rows split into 25 and 1, and with a heading row on each page the tables hold 26 and
    // 2 rows.
    s.rowsPerPage = 25;
    s.totalsGap = 10;
    s.rows.clear();
    for (int i = 0; i < 26; ++i)
        s.rows.push_back({QStringLiteral("منتج %1").arg(i), QStringLiteral("1.00")});
    const doc::Document d = reportA4(s);
    EXPECT_EQ(d.flow, doc::Flow::Fixed);
    const auto info = doc::paginate(d);
    ASSERT_TRUE(info.ok());
    EXPECT_EQ(info.value().pages, 2);
    const QStringList texts = doc::texts(d);
    EXPECT_EQ(texts.count(QStringLiteral("صفحة 2 من 2")), 1);
    EXPECT_FALSE(texts.contains(QStringLiteral("صفحة 1 من 2")));
    const auto tables = doc::tables(d);
    // Two tables of rows and, after the last of them, the totals.
    ASSERT_EQ(tables.size(), 3u);
    EXPECT_EQ(tables[0]->rows.size(), 26u);
    ASSERT_EQ(tables[1]->rows.size(), 2u);
    // The number column is the rightmost, hence last(); its count runs on across the page and does
    // not restart.
    EXPECT_EQ(doc::cellTexts(tables[1]->rows[1]).last(), QStringLiteral("26"));

    // Exactly one full page: the boundary must not open a second page that has no rows.
    s.rows.resize(25);
    EXPECT_EQ(doc::paginate(reportA4(s)).value().pages, 1);
}

TEST(ReportTemplate, ATotalsStripPacksItsBoxesFromTheLeftBeforeTheCaption)
{
    ReportSpec s = spec();
    TotalCell amount{QStringLiteral("1,500.00"), 131};
    amount.color = totalRed();
    // Each entry pairs its boxes with a caption and becomes one line. The 40 is the box height
    // checked below.
    const doc::Node strip = totalsStrip({{{amount}, QStringLiteral("الإجمالي")}, {{TotalCell{QStringLiteral("0.00"), 131}}, QStringLiteral("الخصم")}},
                                        s, StripStyle{40.0, 12.0});
    EXPECT_EQ(doc::texts(strip), (QStringList{QStringLiteral("1,500.00"), QStringLiteral("الإجمالي"), QStringLiteral("0.00"), QStringLiteral("الخصم")}));
    // The strip is a column of rows. std::get throws when a node holds another kind, so a changed
    // structure fails the test here.
    const auto& line = std::get<doc::Row>(std::get<doc::Column>(strip.content).children.front().content);
    // Start packs the children at the left edge and leaves the spare width after the caption.
    EXPECT_EQ(line.spread, doc::Spread::Start);
    const auto& b = std::get<doc::Box>(line.children.front().content);
    EXPECT_EQ(b.width, std::optional<double>(131));
    EXPECT_EQ(b.height, std::optional<double>(40));
    EXPECT_EQ(b.border, 1.0);
    EXPECT_EQ(b.background, std::optional<QColor>(headingGrey()));
}

namespace {

// The document block by block: "page" for a page break, "table:" and the
// table's rows cell by cell, else the block's texts joined by "|".
QStringList shape(const doc::Document& d)
{
    QStringList out;
    for (const doc::Node& b : d.blocks) {
        if (std::holds_alternative<doc::PageBreak>(b.content)) {
            out << QStringLiteral("page");
        } else if (const auto* t = std::get_if<doc::Table>(&b.content)) {
            QStringList rows;
            // Reads just the rows held in the tree. A table long enough to make its rows during
            // layout, as in longreport_test.cpp, would show nothing but its heading, so shape()
            // suits short tables.
            for (const doc::TableRow& r : t->rows)
                rows << doc::cellTexts(r).join(QLatin1Char(','));
            out << QStringLiteral("table:") + rows.join(QLatin1Char(';'));
        } else {
            // A gap has no texts and comes out as an empty string, which is why the expected lists
            // contain empty entries for the logo's place and the spacer.
            out << doc::texts(b).join(QLatin1Char('|'));
        }
    }
    return out;
}

PageSet setOf(const QString& line, std::vector<QStringList> rows, const QString& total)
{
    PageSet s;
    s.extraLines = {reportLine(line, doc::Font::Ht, 18)};
    s.rows = std::move(rows);
    // A single total per set, so that each totals table shows up in shape() as one number.
    s.totals = {TotalCell{total, 1}};
    return s;
}

ReportSpec inSets(Numbering numbering, int firstNumber)
{
    ReportSpec s = spec();
    // The period, rows and totals of the base spec are removed, which leaves on the pages just the
    // head and what each set brings.
    s.period.reset();
    s.rows.clear();
    s.totals.clear();
    s.pageSets = PageSets{{setOf(QStringLiteral("الفاتورة 1"), {{"أ", "1.00"}, {"ب", "2.00"}}, QStringLiteral("3.00")),
                           setOf(QStringLiteral("الفاتورة 2"), {{"ج", "4.00"}}, QStringLiteral("4.00"))},
                          numbering, firstNumber};
    return s;
}

// The texts that spec() leads to, joined as shape() joins them; a change to its date, time or
// title has to be made here as well.
const QString header = QStringLiteral("Date:   2024-03-05 |Time:   09:05:00 | BelvoqPos");
const QString title = QStringLiteral(" التقرير  : حركة الصندوق  ");

} // namespace

// Each set from a new page with the head, its own line, its table and its
// totals; the running numbers start again or run on from a start.
TEST(ReportTemplate, PageSetsStartEachPartOnANewPage)
{
    struct Case {
        Numbering numbering;
        int first;
        QStringList numbers; // of the three rows
    };
    // Restart goes back to the first number given, not to 1: starting from 5, the two sets are
    // numbered 5, 6 and 5. RunOn from 31 carries on into the second set with 33.
    for (const Case& c : {Case{Numbering::Restart, 1, {"1", "2", "1"}}, Case{Numbering::RunOn, 1, {"1", "2", "3"}},
                          Case{Numbering::RunOn, 31, {"31", "32", "33"}}, Case{Numbering::Restart, 5, {"5", "6", "5"}}}) {
        const doc::Document d = reportA4(inSets(c.numbering, c.first));
        // Page sets are separated by explicit page breaks within a flowing document, unlike the
        // fixed pages of rowsPerPage.
        EXPECT_EQ(d.flow, doc::Flow::Flowing);
        EXPECT_EQ(shape(d), (QStringList{"", header, title, "الفاتورة 1", "",
                                         "table:الباقي,الإسم,#;1.00,أ," + c.numbers[0] + ";2.00,ب," + c.numbers[1], "table:3.00",
                                         "page", "", header, title, "الفاتورة 2", "",
                                         "table:الباقي,الإسم,#;4.00,ج," + c.numbers[2], "table:4.00"}));
        const auto info = doc::paginate(d);
        ASSERT_TRUE(info.ok());
        EXPECT_EQ(info.value().pages, 2);
    }
}

// A set longer than a page flows on without its heading row again; the
// next set still starts on a page of its own.
TEST(ReportTemplate, ALongPageSetFlowsOnBeforeTheNextStarts)
{
    ReportSpec s = inSets(Numbering::Restart, 1);
    // Sixty rows are more than a page takes, which the page count of the set on its own confirms
    // below.
    s.pageSets->sets[0].rows.clear();
    for (int i = 0; i < 60; ++i)
        s.pageSets->sets[0].rows.push_back({QStringLiteral("منتج"), QStringLiteral("1.00")});
    // Copied after the long rows are in place and then cut down to the first set. Its page count
    // is the yardstick, so the test need not know how many rows fit on a page.
    ReportSpec alone = s;
    alone.pageSets->sets.pop_back();
    const auto first = doc::paginate(reportA4(alone));
    ASSERT_TRUE(first.ok());
    EXPECT_GE(first.value().pages, 2);
    const auto info = doc::paginate(reportA4(s));
    ASSERT_TRUE(info.ok());
    // Exactly one page more: the second set does not use the space left on the last page of the
    // first.
    EXPECT_EQ(info.value().pages, first.value().pages + 1);
}

// Without rows a report still has its page: the head, the period line and
// the table's heading row; so has a report in page sets without any set.
TEST(ReportTemplate, NoRowsIsOnePageWithTheHeadAndTheHeadingRow)
{
    const QString period = QStringLiteral(" ") + bidi::ltr(QStringLiteral("2024-01-31")) + QStringLiteral(" | الى | ")
        + bidi::ltr(QStringLiteral("2024-01-01")) + QStringLiteral(" | من الفترة ");
    ReportSpec plain = spec();
    // With the totals emptied too, no totals table is made and the heading row is the last thing
    // printed.
    plain.rows.clear();
    plain.totals.clear();
    ReportSpec sets = spec();
    // This spec keeps its own rows and totals, yet the expected shape shows neither: once page
    // sets are given, even none of them, the content comes from the sets.
    sets.pageSets = PageSets{};
    for (const ReportSpec& s : {plain, sets}) {
        const doc::Document d = reportA4(s);
        EXPECT_EQ(shape(d), (QStringList{"", header, title, period, "", "table:الباقي,الإسم,#"}));
        const auto info = doc::paginate(d);
        ASSERT_TRUE(info.ok());
        EXPECT_EQ(info.value().pages, 1);
    }
}

// The report centre's frame: its margins, logo, spread, sizing and the
// two headings.
TEST(ReportTemplate, TheReportCentreFrame)
{
    // The values go in by position: date, time, logo, shop name, decimal places and period. The 3
    // turns up again as the spec's places.
    const DocumentHead head{QStringLiteral("2024-03-05"), QStringLiteral("١٠:٠٠:٠٠"), QStringLiteral("null"),
                            QStringLiteral("متجر النور"), 3, std::make_pair(QStringLiteral("2024-01-01"), QStringLiteral("2024-01-31"))};
    ReportSpec s = reportFrame(head, QStringLiteral(" التقرير  : المبيعات  "));
    EXPECT_EQ(s.margins, QMarginsF(10, 20, 10, 20));
    EXPECT_EQ(s.logoFit, doc::ImageFit::NaturalUpTo);
    EXPECT_EQ(s.logoSize, 60.0);
    EXPECT_EQ(s.headerSpread, doc::Spread::SpaceEvenly);
    EXPECT_EQ(s.sizing, doc::ColumnSizing::Content);
    EXPECT_EQ(s.places, 3);
    // Under content sizing the columns are measured from their cells, so no relative width is
    // given.
    s.columns = {{QStringLiteral("الإسم"), 0}};
    s.numbered = true;
    s.rows = {{QStringLiteral("أحمد")}};
    doc::Document d = reportA4(s);
    EXPECT_EQ(shape(d)[1], QStringLiteral("Date:   2024-03-05 |Time:   10:00:00 | BelvoqPos"));
    EXPECT_EQ(shape(d)[2], s.title);
    EXPECT_TRUE(shape(d)[3].endsWith(QStringLiteral(" من الفترة ")));
    const doc::Table& t = *doc::tables(d)[0];
    // "#" heads its column in the report font; the numbers in the default one.
    EXPECT_EQ(std::get<doc::Text>(std::get<doc::Box>(t.rows[0].cells.back().content).child[0].content).style.font, doc::Font::Ht);
    const doc::TextStyle number = std::get<doc::Text>(std::get<doc::Box>(t.rows[1].cells.back().content).child[0].content).style;
    EXPECT_EQ(number.font, doc::Font::Default);
    // Lets a long row number be drawn smaller instead of outgrowing its narrow column.
    EXPECT_TRUE(number.shrinkToFit);
    EXPECT_EQ(std::get<doc::Text>(std::get<doc::Box>(t.rows[1].cells[0].content).child[0].content).style.size, 12.0);

    // The shop heading: the shop name at 18 points, cells at 16; no period
    // line without a period.
    DocumentHead noPeriod = head;
    // Without a period the line drops out completely; no empty block is left between the title and
    // the spacer.
    noPeriod.period.reset();
    ReportSpec shop = reportFrame(noPeriod, s.title, Heading::Shop);
    // The columns and rows are taken over but not the numbering, so the expected table has no "#"
    // column.
    shop.columns = s.columns;
    shop.rows = s.rows;
    // The reference t points into the old tree and must not be used after this assignment; number
    // is a copy and stays valid.
    d = reportA4(shop);
    EXPECT_EQ(shape(d), (QStringList{"", "Date:   2024-03-05 |Time:   10:00:00 | متجر النور", s.title, "", "table:الإسم;أحمد"}));
    EXPECT_EQ(std::get<doc::Text>(std::get<doc::Box>(doc::tables(d)[0]->rows[1].cells[0].content).child[0].content).style.size, 16.0);
    EXPECT_EQ(accentRed(), QColor(244, 67, 54));
}

// Every words block says its amount through the one routine, the sign too
// between -1 and 0.
TEST(ReportTemplate, TheWordsCellSaysTheAmountWithItsSign)
{
    const CurrencyWords words{{QStringLiteral("دينار")}, {QStringLiteral("سنتيم")}};
    struct Case {
        double amount;
        const char* said;
    };
    // The amounts between -1 and 0 are the hard ones: their whole part is 0, and an integer zero
    // cannot carry a minus sign, so the sign has to be taken from the amount itself. Below one
    // unit only the smaller unit is said, while an amount of zero is said in the main unit.
    for (const Case& c : {Case{-0.5, "سالب خمسون سنتيم"}, Case{-0.01, "سالب واحد سنتيم"}, Case{0, "صفر دينار"},
                          Case{12.5, "اثنا عشر دينار و خمسون سنتيم"}, Case{-12.5, "سالب اثنا عشر دينار و خمسون سنتيم"}}) {
        const TotalCell cell = wordsCell(c.amount, 2, words, 208);
        EXPECT_EQ(cell.text, QString::fromUtf8(c.said)) << c.amount;
        EXPECT_EQ(cell.width, 208);
        EXPECT_FALSE(cell.grey);
        EXPECT_EQ(cell.size, std::optional<double>(12.0));
        // Set on the cell itself, so that the Arabic words run from the right.
        EXPECT_EQ(cell.direction, doc::Direction::RightToLeft);
    }
}

// A logo that is Base64 but no image is left out: the report still lays
// out on its pages, with the one-point block in the logo's place.
TEST(ReportTemplate, ALogoThatIsNoImageIsLeftOutAndTheReportStillPrints)
{
    ReportSpec s = spec();
    // Valid Base64 whose bytes even begin like a GIF file, so neither the decoding nor the opening
    // bytes can settle the matter; the image has to be read.
    s.logoBase64 = QString::fromLatin1(QByteArray("GIF89a-not-really").toBase64());
    const doc::Document d = reportA4(s);
    EXPECT_TRUE(doc::images(d).empty());
    const auto* gap = std::get_if<doc::Gap>(&d.blocks[0].content);
    ASSERT_NE(gap, nullptr);
    EXPECT_EQ(gap->height, 1.0);
    // Laying out is tried as well, because a tree that looks right could still fail when its
    // blocks are measured.
    const auto laid = doc::paginate(d);
    ASSERT_TRUE(laid.ok()) << laid.failure().detail.toStdString();
    EXPECT_EQ(laid.value().pages, 1);
}
