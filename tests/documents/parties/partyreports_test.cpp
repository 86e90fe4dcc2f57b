// The party reports of the report centre on rows read from a real data
// file: each client layout beside its supplier twin from the same rows
// (titles, columns, widths, number forms, totals under their columns), the
// empty page, long tables over several pages, invoices and returns on pages
// of their own with numbers running on, voucher sheets with the method each
// voucher was paid by, and failures that write nothing.
#include "documents/parties/partyfixture.h"

#include "base/bidi.h"
#include "documents/parties/amilpdfs.h"
#include "documents/parties/invoicereports.h"
#include "documents/parties/mordpdfs.h"
#include "documents/parties/partyreports.h"
#include "documents/parties/vouchersheets.h"
#include "support/builders.h"
#include "support/pdftools.h"

#include <QFile>

#include <functional>

namespace {

using namespace partytest;
using partydocs::Party;

// The period's two ends as ISO text. They go in twice: as a pair inside head for the document
// builders, and as loose arguments to the functions that write a file, so both ways print the same
// period.
const QString from = QStringLiteral("2024-01-01");
const QString to = QStringLiteral("2024-01-31");
const QString noLogo = QStringLiteral("null");
// One head serves the document tests. It holds a period even where the debt report prints no
// period line, so it is the report and not the head that decides whether the line appears.
const reports::DocumentHead head{printDate, printTime, noLogo, QString(), 2, std::make_pair(from, to)};
// These must be the words kept in the test file's settings. The writers that take a unit and a
// subunit overwrite them with the settings' words, and the invoice test compares the result with
// these same two texts.
const reports::CurrencyWords words{{QStringLiteral("دينار")}, {QStringLiteral("سنتيم")}};
// The party named on the one-party reports, with its number. Returns pass an empty one instead and
// print the name and number found in their own rows.
const partydocs::PartyName who{QStringLiteral("أحمد"), 7};

// Unwraps a result without ending the test: an ASSERT needs a void function, so a failure is
// recorded with its detail and an empty document comes back. A caller that then indexes into
// tables or heading texts needs its own size check first.
doc::Document built(const Result<doc::Document>& d)
{
    EXPECT_TRUE(d.ok()) << (d.ok() ? "" : d.failure().detail.toStdString());
    return d.ok() ? d.value() : doc::Document{};
}

// Row 0 is the heading, so data row n sits at index n. The cells run left to right as on the page,
// which puts the running number of these right-to-left tables in the last cell. The index isn't
// checked.
QStringList cells(const doc::Table* t, size_t row)
{
    return doc::cellTexts(t->rows[row]);
}

// Counts breaks among the top-level blocks only. A break stands between two sheets and none
// follows the last, so two invoices give 1 and three vouchers give 2.
size_t pageBreaks(const doc::Document& d)
{
    size_t n = 0;
    for (const doc::Node& b : d.blocks)
        n += std::holds_alternative<doc::PageBreak>(b.content) ? 1 : 0;
    return n;
}

class PartyReportsTest : public PartyFileTest {
public:
    // One payment of 1234.5 with a voucher and one line that is none.
    static Rows movementRows()
    {
        // The amounts add up to 1234.5 + 50.0 = 1284.5, the total the callers pass. Amounts are in
        // both total and mlgh, so a report may read either column; the long supplier movement
        // further down gets by with total alone.
        return rows(QStringLiteral("SELECT '09:30:00' AS time, '2024-01-05' AS date, 12 AS sand, 'أحمد' AS mord, "
                                   "'دفعة' AS byn, 1234.5 AS total, 1234.5 AS mlgh UNION ALL "
                                   "SELECT '10:00:00', '2024-01-06', 0, 'زينب', 'وارد', 50.0, 50.0"));
    }
    static Rows productRows()
    {
        // Line totals add up to 30.0 + 12.25 = 42.25 and quantities to 2.0 + 5.5 = 7.5, the two
        // sums the callers pass. The square brackets in the first name must reach the cell
        // unchanged.
        return rows(QStringLiteral("SELECT 6130001 AS brc, 'حليب[علبة]' AS Pname, 2.0 AS qunt, 30.0 AS total UNION ALL "
                                   "SELECT 6130002, 'سكر ', 5.5, 12.25"));
    }
    static Rows invoiceRows()
    {
        // The sums are 100 + 20 = 120 for the totals, 60 - 5 = 55 for the rest and 40 + 25 = 65
        // for the paid part. The negative rest lowers its sum and is not cut to zero. The blank at
        // the end of the first type is part of the expected cell.
        return rows(QStringLiteral("SELECT '2024-01-05' AS date, 3 AS nf, 'آجل ' AS type, 40.0 AS paye, 60.0 AS rest, "
                                   "100.0 AS total UNION ALL SELECT '2024-01-09', 4, 'نقدًا', 25.0, -5.0, 20.0"));
    }
};

// Each client report and its supplier twin from the same rows: they differ
// only in the words and the widths their reports have always had.
TEST_F(PartyReportsTest, TwinsFromTheSameRowsDifferOnlyInWordsAndWidths)
{
    // What one side must print. The totals table has widths of its own because its label cell
    // spans the columns that have no sum: for the client's payment movement that is 80 + 60 + 28 +
    // 28 + 28 + 10 = 234. Not all reports follow that sum, so the widths are written out for each
    // side.
    struct Side {
        QString title;
        QStringList heading; // left to right
        std::vector<double> widths;
        QStringList firstRow;
        QStringList totals;
        std::vector<double> totalWidths;
    };
    // One builder serves both sides and takes the party as its argument, so a difference between
    // the twins can't come from different rows or totals.
    struct Case {
        const char* what;
        std::function<Result<doc::Document>(Party)> build;
        Side client, supplier;
    };
    // The totals are handed in by the caller. Money prints with a thousands separator and two
    // decimals, so 1234.5 becomes 1,234.50, while quantities keep one decimal, so 2.0 stays 2.0
    // and 7.5 stays 7.5. A width of 0 leaves the column as wide as its text.
    const Case cases[] = {
        {"payment movement of all parties",
         [](Party p) { return partydocs::paymentMovement(p, movementRows(), head, 1284.5); },
         {" التقرير  : بحركة السداد للعملاء  ", {"المبلغ", "البيان", "اسم العميل", "رقم السند", "التاريخ", "الوقت", "#"},
          {40, 80, 60, 28, 28, 28, 10}, {"1,234.50", "دفعة", "أحمد", "12", "2024-01-05", "09:30:00", "1"},
          {"1,284.50", "الأجمالي"}, {40, 234}},
         {" التقرير  : بحركة السداد للموردين  ", {"المبلغ", "البيان", "اسم المورد", "رقم السند", "التاريخ", "الوقت", "#"},
          {60, 60, 60, 35, 28, 28, 10}, {"1,234.50", "دفعة", "أحمد", "12", "2024-01-05", "09:30:00", "1"},
          {"1,284.50", "الأجمالي"}, {60, 221}}},
        {"payments of one party",
         [](Party p) { return partydocs::partyPayments(p, movementRows(), head, who, 1284.5); },
         {" التقرير  : بحركة السداد لعميل  ", {" المبلغ", "البيان", "رقم السند", "التاريخ", "الوقت", "#"},
          {120, 120, 40, 40, 40, 10}, {"1,234.50", "دفعة", "12", "2024-01-05", "09:30:00", "1"}, {"1,284.50", "الأجمالي"},
          {120, 250}},
         {" التقرير  : بحركة السداد لمورد  ", {" المبلغ", "البيان", "رقم السند", "التاريخ", "الوقت", "#"},
          {120, 120, 30, 40, 40, 10}, {"1,234.50", "دفعة", "12", "2024-01-05", "09:30:00", "1"}, {"1,284.50", "الأجمالي"},
          {65, 140}}},
        {"totals by product",
         [](Party p) { return partydocs::productTotals(p, productRows(), head, who, 42.25, 7.5); },
         {" التقرير  : إجمالي حسب الصنف لعميل  ", {" الإجمالي", "الكمية", "اسم المنتج", "رقم المنتج", "#"},
          {60, 30, 120, 120, 10}, {"30.00", "2.0", "حليب[علبة]", "6130001", "1"}, {"42.25", "7.5", "الأجمالي"}, {60, 30, 250}},
         {" التقرير  : إجمالي حسب الصنف لمورد  ", {" الإجمالي", "الكمية", "اسم المنتج", "رقم المنتج", "#"},
          {60, 30, 120, 120, 10}, {"30.00", "2.0", "حليب[علبة]", "6130001", "1"}, {"42.25", "7.5", "الأجمالي"}, {60, 30, 250}}},
        {"invoice list",
         [](Party p) { return partydocs::invoiceList(p, invoiceRows(), head, who, {120, 55, 65}); },
         {" التقرير  : فواتير  لعميل -إجمالي  ", {"إجمالي الفاتورة", "الباقي", "المدفوع", "نوعها", "رقمها", "التاريخ", "#"},
          // The client's "نوعها" heading as wide as its word.
          {80, 60, 60, 0, 25, 30, 0}, {"100.00", "60.00", "40.00", "آجل ", "3", "2024-01-05", "1"},
          {"120.00", "55.00", "65.00", "الأجمالي"}, {98, 73, 73, 140}},
         {" التقرير  : فواتير  لمورد -إجمالي  ", {"إجمالي الفاتورة", "الباقي", "المدفوع", "نوعها", "رقمها", "التاريخ", "#"},
          {80, 60, 60, 25, 25, 30, 10}, {"100.00", "60.00", "40.00", "آجل ", "3", "2024-01-05", "1"},
          {"120.00", "55.00", "65.00", "الأجمالي"}, {80, 60, 60, 90}}},
    };
    for (const Case& c : cases) {
        for (Party party : {Party::Client, Party::Supplier}) {
            const Side& side = party == Party::Client ? c.client : c.supplier;
            // Names the report and the side in a failure message, since the checks below run eight
            // times from the same lines.
            SCOPED_TRACE(testing::Message() << c.what << (party == Party::Client ? " client" : " supplier"));
            const doc::Document d = built(c.build(party));
            const QStringList headTexts = support::headOf(d);
            // Stops the test here if the heading is short, because the title at index 3 and the
            // period at index 4 are read next.
            ASSERT_GE(headTexts.size(), 5);
            EXPECT_EQ(headTexts[3], side.title);
            // The later date fills the first place and the earlier one the second, since the line
            // is read from the right. Each date is wrapped as left-to-right text, and the expected
            // text must wrap it too or the two won't compare equal.
            EXPECT_EQ(headTexts[4], QStringLiteral(" %1 | الى | %2 | من الفترة ").arg(bidi::ltr(to), bidi::ltr(from)));
            const auto tables = tablesOf(d);
            // The rows and their totals are two separate tables, which is why their widths are
            // compared separately.
            ASSERT_EQ(tables.size(), 2u);
            EXPECT_EQ(cells(tables[0], 0), side.heading);
            EXPECT_EQ(columnWidths(*tables[0]), side.widths);
            // The heading and the two data rows. The checks on rows 1 and 2 depend on this count.
            ASSERT_EQ(tables[0]->rows.size(), 3u);
            EXPECT_EQ(cells(tables[0], 1), side.firstRow);
            // The last cell of the second data row shows that the rows are numbered from 1 in the
            // order they were read.
            EXPECT_EQ(cells(tables[0], 2).last(), "2");
            EXPECT_EQ(cells(tables[1], 0), side.totals);
            EXPECT_EQ(columnWidths(*tables[1]), side.totalWidths);
            // The first cell of the totals row holds the money sum, and it is printed in red on
            // both sides.
            EXPECT_EQ(cellStyle(tables[1]->rows[0].cells[0]).color, QColor(255, 82, 82));
        }
    }
}

// A client's line totals are price times quantity, short of the tax and
// the line discounts its invoices' totals hold: the client's document says
// so; a supplier's cost totals are what the purchase lines cost.
TEST_F(PartyReportsTest, AClientsTotalsByProductSayTheyAreBeforeDiscountAndTax)
{
    // The list lookup matches a whole heading text, not a part of one. Comparing its answer with
    // the party checks both directions at once: the note must be there for the client and must be
    // missing for the supplier.
    for (Party party : {Party::Client, Party::Supplier}) {
        const doc::Document d = built(partydocs::productTotals(party, productRows(), head, who, 42.25, 7.5));
        EXPECT_EQ(support::headOf(d).contains(QStringLiteral("المبالغ قبل الخصم والضريبة")), party == Party::Client);
    }
}

TEST_F(PartyReportsTest, DebtReportsPrintTheClientsNumberOrCountTheSuppliersAndAddBothParts)
{
    // The two parts add up by column to 100 + 0 = 100 and 20.5 + 30 = 50.5, together 150.5. The
    // column tott is 0 in both rows, yet the first row must print 100 + 20.5 = 120.50, so the sum
    // comes from the parts and not from that column.
    const Rows clients = rows(QStringLiteral("SELECT 41 AS id, 'أحمد' AS name, 100.0 AS dmm, 20.5 AS rasid, 0 AS tott "
                                             "UNION ALL SELECT 57, 'زينب', 0.0, 30.0, 0"));
    const doc::Document c = built(partydocs::debtReport(Party::Client, clients, head, {100, 50.5, 150.5}));
    // No period line; the date row above the blank line and the title.
    EXPECT_EQ(support::headOf(c), (QStringList{"", "Date:   2024-06-03 |Time:   10:05:09 | BelvoqPos", "",
                                               "التقرير  : ذمم العملاء  ", ""}));
    // The entries point at tables inside the document, so the document has to stay alive in a
    // named variable while they are used. The list is filled again from the supplier's document
    // below.
    auto tables = tablesOf(c);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(cells(tables[0], 0),
              (QStringList{"الإجمالي", "الباقي من الرصيد الإفتتاحي", "الباقي من فواتير الأجل", "الإسم", "#"}));
    EXPECT_EQ(columnWidths(*tables[0]), (std::vector<double>{120, 120, 120, 120, 10}));
    EXPECT_EQ(cells(tables[0], 1), (QStringList{"120.50", "20.50", "100.00", "أحمد", "41"}));
    // The client's own number, 57, where a running count would give 2.
    EXPECT_EQ(cells(tables[0], 2).last(), "57");
    // The client's cells carry boxes as wide as their columns and text of size 16. The supplier's
    // cells have boxes of width 0 and size 12, so the two layouts can't share one cell style.
    EXPECT_EQ(boxWidths(tables[0]->rows[1]), (std::vector<double>{120, 120, 120, 120, 10}));
    EXPECT_EQ(cellStyle(tables[0]->rows[1].cells[1]).size, 16.0);
    EXPECT_EQ(cells(tables[1], 0), (QStringList{"150.50", "50.50", "100.00", "الأجمالي"}));
    // The label cell covers the name and number columns: 120 + 10 = 130.
    EXPECT_EQ(columnWidths(*tables[1]), (std::vector<double>{120, 120, 120, 130}));

    // A supplier with only an opening balance of 250: plain number texts,
    // the sum in money text, and rows counted whatever their numbers.
    const Rows suppliers = rows(QStringLiteral("SELECT 41 AS id, 'مورد الشرق' AS name, 0 AS tot, 250.0 AS laho UNION ALL "
                                               "SELECT 9, 'مورد الغرب', 1500.0, 0"));
    // The sums are 0 + 1500 = 1500 for the invoices and 250 + 0 = 250 for the opening balances,
    // 1750 in all.
    const doc::Document s = built(partydocs::debtReport(Party::Supplier, suppliers, head, {1500, 250, 1750}));
    EXPECT_EQ(support::headOf(s)[3], "التقرير  : المتبقي للموردين  ");
    tables = tablesOf(s);
    EXPECT_EQ(cells(tables[0], 1), (QStringList{"250.00", "250.00", "0.00", "مورد الشرق", "1"}));
    // Only the row's sum has the thousands separator: 1500.0 prints as 1500.00 in its own column
    // but as 1,500.00 in the sum. The number is 2, the row's place, though its id is 9.
    EXPECT_EQ(cells(tables[0], 2), (QStringList{"1,500.00", "0.00", "1500.00", "مورد الغرب", "2"}));
    EXPECT_EQ(boxWidths(tables[0]->rows[1]), (std::vector<double>{0, 0, 0, 0, 0}));
    EXPECT_EQ(cellStyle(tables[0]->rows[1].cells[1]).size, 12.0);
    // In the totals row the parts are in money text as well, so 1500 reads 1,500.00 here and
    // 1500.00 in the row above.
    EXPECT_EQ(cells(tables[1], 0), (QStringList{"1,750.00", "250.00", "1,500.00", "الأجمالي"}));

    // An amount that is no number writes nothing.
    const Rows broken = rows(QStringLiteral("SELECT 1 AS id, 'x' AS name, 'abc' AS dmm, 0.0 AS rasid"));
    EXPECT_FALSE(partydocs::debtReport(Party::Client, broken, head, {}).ok());
}

// Every report with nothing to list writes one A4 page: its heading, the
// period line where it has one, and the column heading or the sheet's head.
TEST_F(PartyReportsTest, NothingToListWritesOnePageWithItsHeading)
{
    // Plain variables and not constants, because the writers change the units they are given.
    arabicwords::Unit unit{QStringLiteral("دينار")};
    arabicwords::Unit subunit{QStringLiteral("سنتيم")};
    // Each write is kept as a call and run inside the loop, so a file is checked and removed
    // before the next writer makes its own under the same name.
    struct Case {
        const char* name;
        std::function<Result<QString>()> write;
        QStringList expected;
    };
    const Rows none;
    // Lists of lines and invoice headers must pair up one to one. With both empty the counts agree
    // at zero, so an empty invoice report is a success and not a failure.
    const QList<Rows> noLines;
    // The arguments don't come in one order: the sums stand between the two dates in some
    // functions, before the logo or after it in others. An empty expected list marks the voucher
    // and invoice papers, which have no sum to print when nothing is listed.
    const Case cases[] = {
        {"amilsnadatpdf", [&] { return amilpdfs::amilsnadatpdf(unit, subunit, none, printDate, printTime, noLogo, true); }, {}},
        {"sdadamilpdf", [&] { return amilpdfs::sdadamilpdf(none, printDate, printTime, from, to, noLogo, 0); }, {"0.00"}},
        {"amilldmmpdf", [&] { return amilpdfs::amilldmmpdf(none, printDate, printTime, noLogo, 0, 0, 0); }, {"0.00"}},
        {"tracktasdidamilpdf",
         [&] { return amilpdfs::tracktasdidamilpdf(none, who.name, who.number, printDate, printTime, from, 0, to, noLogo); },
         {"0.00"}},
        {"allsaledamilpdf",
         [&] { return amilpdfs::allsaledamilpdf(none, who.name, who.number, printDate, printTime, from, 0, 0, to, noLogo); },
         {"0.00", "0.0"}},
        {"amilfactpdf",
         [&] { return amilpdfs::amilfactpdf(none, who.name, who.number, printDate, printTime, from, 0, 0, 0, to, noLogo); },
         {"0.00"}},
        {"amilallfactpdf",
         [&] {
             return amilpdfs::amilallfactpdf(unit, subunit, noLines, none, who.name, who.number, printDate, printTime, from,
                                             to, noLogo);
         },
         {}},
        {"amilallreturnfactpdf",
         [&] { return amilpdfs::amilallreturnfactpdf(unit, subunit, noLines, none, printDate, printTime, from, to, noLogo); },
         {}},
        {"Amiltafsilpdf",
         [&] { return amilpdfs::Amiltafsilpdf(none, who.name, who.number, printDate, printTime, from, 0, 0, 0, to, noLogo); },
         {"0.00"}},
        {"amilraspdf",
         [&] { return amilpdfs::amilraspdf(none, who.name, who.number, printDate, printTime, from, 0, 0, 0, to, noLogo); },
         {"0.00"}},
        {"mord1", [&] { return mordpdfs::mord1(none, printDate, printTime, noLogo, 0, 0, 0); }, {"0.00"}},
        {"mord2", [&] { return mordpdfs::mord2(none, who.name, who.number, printDate, printTime, from, to, noLogo); }, {"0.00"}},
        {"mord3",
         [&] { return mordpdfs::mord3(none, who.name, who.number, printDate, printTime, from, 0, 0, 0, to, noLogo); },
         {"0.00"}},
        {"mord4",
         [&] { return mordpdfs::mord4(none, who.name, who.number, printDate, printTime, from, 0, 0, 0, to, noLogo); },
         {"0.00"}},
        {"mord5",
         [&] {
             return mordpdfs::mord5(unit, subunit, noLines, none, who.name, who.number, printDate, printTime, from, to, noLogo);
         },
         {}},
        {"mord6", [&] { return mordpdfs::mord6(unit, subunit, none, printDate, printTime, noLogo, false); }, {}},
        {"mord7", [&] { return mordpdfs::mord7(none, who.name, who.number, printDate, printTime, from, 0, to, noLogo); },
         {"0.00"}},
        {"mord8",
         [&] { return mordpdfs::mord8(none, who.name, who.number, printDate, printTime, from, 0, 0, to, noLogo); },
         {"0.00", "0.0"}},
        {"mord9", [&] { return mordpdfs::mord9(none, printDate, printTime, from, to, noLogo, 0); }, {"0.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto path = c.write();
        // Ends the test on a failure, since the path is read in the next lines and a failed result
        // has none.
        ASSERT_TRUE(path.ok()) << path.failure().detail.toStdString();
        EXPECT_EQ(path.value(), m_documents.path() + QStringLiteral("/1.pdf"));
        EXPECT_EQ(support::pdfInfo(path.value()).pages, 1);
        const QString text = support::pdfPlainText(path.value());
        // A copy, because the case is constant and the heading texts common to all reports are
        // added to it. In the text taken from the file a label and its value are one space apart;
        // in the document tree there are three.
        QStringList expected = c.expected;
        expected << "Date: 2024-06-03" << "Time: 10:05:09" << "BelvoqPos";
        for (const QString& e : expected)
            EXPECT_TRUE(text.contains(e)) << e.toStdString() << "\n" << text.toStdString();
        // Without the removal a later writer that made no file could still pass on the one left
        // here, since all of them use the name 1.pdf.
        QFile::remove(path.value());
    }

    // In the tree: the column heading alone, or the sheet's head alone.
    const doc::Document pages = built(partydocs::invoicePages(Party::Supplier, partydocs::InvoicePaper::Invoices, {}, {},
                                                             head, who, words));
    // One table means that no totals table is written when there are no invoices, and its single
    // row is the column heading.
    ASSERT_EQ(tablesOf(pages).size(), 1u);
    EXPECT_EQ(tablesOf(pages)[0]->rows.size(), 1u);
    // Index 5 follows the title at 3 and the period at 4. The party is named from the argument
    // here, since there are no rows to take it from.
    EXPECT_EQ(support::headOf(pages)[5], "اسم المورد:   أحمد |رقم المورد:   7");
    const doc::Document sheets = built(partydocs::voucherSheets(Party::Client, {}, head, true, words));
    EXPECT_TRUE(tablesOf(sheets).empty());
    // The filter keeps texts that contain the title, so a count of 1 shows the sheet's head is
    // there and isn't repeated.
    EXPECT_EQ(support::headOf(sheets).filter(QStringLiteral("سند قبض عميل  ")).size(), 1);
}

TEST_F(PartyReportsTest, ALongMovementFlowsOverPagesWithItsNumbersRunningOnAndTheTotalAfterTheLastRow)
{
    // The key numbers the rows from 1 in the new table, so row n gets n as its amount and its
    // voucher number. The sum is 150 * 151 / 2 = 11325, the total passed to the report.
    exec(QStringLiteral("CREATE TABLE pays (n INTEGER PRIMARY KEY, amount REAL)"));
    for (int i = 1; i <= 150; ++i)
        exec(QStringLiteral("INSERT INTO pays (amount) VALUES (?)"), {double(i)});
    // The order is fixed by the key, so the last row of the table is known to be the one with 150.
    const Rows many = rows(QStringLiteral("SELECT '08:00:00' AS time, '2024-01-02' AS date, n AS sand, 'مورد' AS mord, "
                                          "'دفعة' AS byn, amount AS total FROM pays ORDER BY n"));
    auto path = mordpdfs::mord9(many, printDate, printTime, from, to, noLogo, 11325);
    ASSERT_TRUE(path.ok()) << path.failure().detail.toStdString();
    const int pages = support::pdfInfo(path.value()).pages;
    // Only a lower bound, but the checks below need it: page 2 must lie between the first page and
    // the last one, where the total is looked for.
    EXPECT_GE(pages, 3);
    // The heading once, on the first page; the total after the last row.
    EXPECT_TRUE(support::pdfPlainText(path.value(), 1).contains("BelvoqPos"));
    EXPECT_FALSE(support::pdfPlainText(path.value(), 2).contains("BelvoqPos"));
    EXPECT_TRUE(support::pdfPlainText(path.value(), pages).contains("11,325.00"));
    const doc::Document d = built(partydocs::paymentMovement(Party::Supplier, many, head, 11325));
    // The list of tables is gone after this line, but the reference stays good because the table
    // itself belongs to the document above.
    const doc::Table& t = *tablesOf(d)[0];
    // The column heading is not printed again on later pages either.
    EXPECT_FALSE(t.repeatHeader);
    // One heading row and 150 data rows, so index 150 is the last data row.
    ASSERT_EQ(t.rows.size(), 151u);
    EXPECT_EQ(cells(&t, 150).last(), "150");
    EXPECT_EQ(cells(&t, 150).first(), "150.00");
}

TEST_F(PartyReportsTest, InvoicesAndReturnsEachStartAPageWithNumbersRunningOnAndTheirTotalInWords)
{
    // Two purchase invoices of three and two lines; a line discount shows
    // in the stored line total.
    const Rows headers = rows(QStringLiteral(
        "SELECT '2024-01-05' AS date, 3 AS nf, 'آجل ' AS nftype, 1.5 AS rimis, 10.0 AS paye, 5.75 AS rest, 0.25 AS tax, "
        "15.75 AS total, 4.0 AS qtotal, 15.75 AS tot UNION ALL "
        "SELECT '2024-01-09', 8, '', 0.0, 2.0, 0.0, 0.0, 2.0, 2.0, 2.0"));
    // Builds a line with the column names the invoice paper reads. The total is given and not
    // worked out here, so a line may cost less than price times quantity.
    const auto line = [](const char* name, double price, double quantity, double total) {
        return Row::of({{"name", QString::fromUtf8(name)}, {"prix", price}, {"qunt", quantity}, {"total", total}});
    };
    // The outer list runs in step with the headers: the first entry holds the lines of invoice 3,
    // the second those of invoice 8. The sugar line has 2.5 * 2 = 5.00 less a discount of 0.25, so
    // 4.75, and the first invoice adds up to 5 + 4.75 + 6 = 15.75.
    const QList<Rows> lines{{line("حليب", 5.0, 1.0, 5.0), line("سكر", 2.5, 2.0, 4.75), line("ملح", 6.0, 1.0, 6.0)},
                            {line("زيت", 1.0, 1.0, 1.0), line("خبز", 0.5, 2.0, 1.0)}};
    for (Party party : {Party::Client, Party::Supplier}) {
        SCOPED_TRACE(party == Party::Client ? "client" : "supplier");
        const bool client = party == Party::Client;
        const doc::Document d = built(partydocs::invoicePages(party, partydocs::InvoicePaper::Invoices, lines, headers, head,
                                                             who, words));
        // Two invoices need one break between them; a second one would leave an empty page at the
        // end.
        EXPECT_EQ(pageBreaks(d), 1u);
        const QStringList first = support::headOf(d);
        EXPECT_EQ(first[3], client ? "التقرير  : فواتير  لعميل  " : "التقرير  : فواتير  لمورد  ");
        // The three texts after the period line: the party, a blank, and the invoice's own date,
        // type and number.
        EXPECT_EQ(first.mid(5, 3), (QStringList{client ? "اسم العميل:   أحمد |رقم العميل:   7" : "اسم المورد:   أحمد |رقم المورد:   7",
                                                "", QStringLiteral("تاريخها:   %1|نوعها:   آجل |رقم الفاتورة:   3")
                                                        .arg(bidi::ltr(QStringLiteral("2024-01-05")))}));
        const auto tables = tablesOf(d);
        // The strip of five amounts under each invoice is not among these tables, so the even
        // indexes are lines and the odd ones totals.
        ASSERT_EQ(tables.size(), 4u) << "per invoice: its lines and their totals";
        EXPECT_EQ(cells(tables[0], 0), (QStringList{"الإجمالي ", "الكمية", "السعر", "اسم المنتج", "#"}));
        // The client's "الكمية" heading as wide as its word.
        EXPECT_EQ(columnWidths(*tables[0]), (std::vector<double>{80, client ? 0.0 : 20.0, 40, 120, client ? 0.0 : 10.0}));
        // A report that worked the total out again from price and quantity would print 5.00 here.
        EXPECT_EQ(cells(tables[0], 2), (QStringList{"4.75", "2.0", "2.50", "سكر", "2"}));
        // The expected words come from the same function the reports use, so this checks that the
        // right amount is put into words, not how the words are spelled.
        EXPECT_EQ(cells(tables[1], 0), (QStringList{"15.75", "4.0", reports::inWords(15.75, 2, words)}));
        // On the supplier's side the label cell spans 40 + 120 + 10 = 170. The client's columns
        // include two sized by their text, so the widths of its totals can't be added up that way
        // and are fixed numbers.
        const std::vector<double> totalWidths = client ? std::vector<double>{86, 21, 183} : std::vector<double>{80, 20, 170};
        EXPECT_EQ(columnWidths(*tables[1]), totalWidths);
        // The second invoice numbers its lines on from the first.
        EXPECT_EQ(cells(tables[2], 1).last(), "4");
        // The first invoice used the numbers 1 to 3, so the two lines of the second are 4 and 5.
        // Starting each invoice again at 1 would break both checks.
        EXPECT_EQ(cells(tables[2], 2).last(), "5");
        // The five amounts, the last in red.
        const doc::Node& strip = d.blocks.back();
        // The last block belongs to the second invoice, whose paid part and total are 2.0 and
        // whose other amounts are 0. Each amount comes before its label.
        EXPECT_EQ(doc::texts(strip), (QStringList{"0.00", "الخصم(-)", "2.00", "إجمالي المدفوع", "0.00", "الباقي", "0.00",
                                                  "الضريبة(+)", "2.00", "الإجمالي"}));
    }
    // Starting from words that are in no setting makes it visible that the call replaced them.
    arabicwords::Unit unit{QStringLiteral("x")};
    arabicwords::Unit subunit{QStringLiteral("y")};
    auto path = mordpdfs::mord5(unit, subunit, lines, headers, who.name, who.number, printDate, printTime, from, to, noLogo);
    ASSERT_TRUE(path.ok()) << path.failure().detail.toStdString();
    EXPECT_EQ(support::pdfInfo(path.value()).pages, 2);
    EXPECT_EQ(unit.unit, QStringLiteral("دينار")) << "the caller's units take the settings' words";
    EXPECT_EQ(subunit.unit, QStringLiteral("سنتيم"));
    EXPECT_TRUE(support::pdfPlainText(path.value(), 2).contains("زيت"));

    // Returns: the first return's client on every page, the quantity summed
    // from its own lines, no five amounts.
    const Rows returns = rows(QStringLiteral("SELECT 11 AS fr_id, '2024-01-07' AS date, 9.0 AS total, 'أحمد' AS momname, "
                                             "7 AS momid UNION ALL SELECT 12, '2024-01-08', 3.0, 'غيره', 9"));
    // Returned lines use other column names than invoice lines, and their total is simply cost
    // times quantity: 3.0 * 2.0 = 6.00 for the first.
    const auto back = [](const char* name, double cost, double quantity) {
        return Row::of({{"product_name", QString::fromUtf8(name)}, {"product_cost", cost}, {"product_quantity", quantity},
                        {"cost_total", cost * quantity}});
    };
    // The first return adds up to 6 + 3 = 9 with a quantity of 2 + 2 = 4, the second to 3 with a
    // quantity of 2. The return headers hold no quantity, so the 4.0 and 2.0 expected below can
    // only come from these lines.
    const QList<Rows> returned{{back("حليب", 3.0, 2.0), back("سكر", 1.5, 2.0)}, {back("ملح", 1.5, 2.0)}};
    // The party argument is empty on purpose of the check: the name and number in the heading have
    // to come from the first return's row.
    const doc::Document r = built(partydocs::invoicePages(Party::Client, partydocs::InvoicePaper::Returns, returned, returns,
                                                         head, {}, words));
    EXPECT_EQ(pageBreaks(r), 1u);
    EXPECT_EQ(support::headOf(r)[3], "التقرير  : فواتير مرتجع مبيعات   لعميل  ");
    // A return's line has its date and number but no type, unlike an invoice's.
    EXPECT_EQ(support::headOf(r).mid(5, 3),
              (QStringList{"اسم العميل:   أحمد |رقم العميل:   7", "",
                           QStringLiteral("تاريخها:   %1|رقم الفاتورة:   11").arg(bidi::ltr(QStringLiteral("2024-01-07")))}));
    const auto rt = tablesOf(r);
    ASSERT_EQ(rt.size(), 4u);
    EXPECT_EQ(cells(rt[0], 1), (QStringList{"6.00", "2.0", "3.00", "حليب", "1"}));
    EXPECT_EQ(cells(rt[1], 0), (QStringList{"9.00", "4.0", reports::inWords(9, 2, words)}));
    // Lines run on over returns as they do over invoices: the first return has two lines, so the
    // second starts at 3.
    EXPECT_EQ(cells(rt[2], 1).last(), "3");
    EXPECT_EQ(cells(rt[3], 0), (QStringList{"3.00", "2.0", reports::inWords(3, 2, words)}));
    // Finds where the second page begins. The loop relies on the break counted above being in the
    // list.
    size_t breakAt = 0;
    while (!std::holds_alternative<doc::PageBreak>(r.blocks[breakAt].content))
        ++breakAt;
    // The heading is repeated in full after the break, so the party is again at index 5. The
    // second return's row names another client with number 9, yet the page must show the first
    // one's name and number.
    EXPECT_EQ(support::headOf(r, breakAt + 1)[5], "اسم العميل:   أحمد |رقم العميل:   7");

    // Lists and headers that do not pair up fail.
    EXPECT_FALSE(partydocs::invoicePages(Party::Client, partydocs::InvoicePaper::Invoices, {lines[0]}, headers, head, who, words).ok());
}

TEST_F(PartyReportsTest, VoucherSheetsGiveAPageEachWithTheMethodTheVoucherWasPaidBy)
{
    // The stored method codes: the balance operations (fid 0) number their
    // methods apart from the vouchers of invoices and settlements.
    struct Method {
        Party party;
        qint64 fid;
        int typeDaf;
        const char* text;
    };
    // For a balance operation 3 is cash and 1 a cheque; for other vouchers it is the other way
    // round, and 2 is a card in both. So the code 3 can't be read without the fid. The numbers 1,
    // 14 and 25 are treated alike, and a code outside 1 to 3 gives a dash.
    const Method methods[] = {
        {Party::Client, 0, 3, "  نقدا   "}, {Party::Client, 0, 2, "بطاقة"}, {Party::Client, 0, 1, "شيك"},
        {Party::Client, 1, 1, "  نقدا   "}, {Party::Client, 1, 2, "بطاقة"}, {Party::Client, 1, 3, "شيك"},
        {Party::Client, 25, 3, "شيك"},      {Party::Client, 1, 7, "—"},     {Party::Client, 0, 9, "—"},
        {Party::Supplier, 0, 3, "  نقدا   "}, {Party::Supplier, 0, 1, "شيك"}, {Party::Supplier, 1, 2, "بطاقة"},
        {Party::Supplier, 14, 3, "شيك"},      {Party::Supplier, 14, 0, "—"},
    };
    for (const Method& m : methods) {
        SCOPED_TRACE(testing::Message() << int(m.party) << " fid " << m.fid << " type_daf " << m.typeDaf);
        EXPECT_EQ(partydocs::methodText(m.party, m.fid, m.typeDaf), QString::fromUtf8(m.text));
    }

    // The client has to be added before the vouchers and get number 1 in the new file, as the
    // vouchers name that number and the join below drops those without a client.
    support::newClient({.name = QStringLiteral("أحمد")});
    // The three rows cover the method rule: code 1 with fid 1 is cash, code 3 with fid 1 is a
    // cheque, and code 2 with fid 0 is a card.
    exec(QStringLiteral("INSERT INTO sandam (sand_type, type_daf, mlgh, amil_id, date, time, byn, fid) VALUES "
                        "(1, 1, 250, 1, '2024-01-03', '10:00:00', 'دفعة أولى', 1), "
                        "(1, 3, 250.5, 1, '2024-01-04', '10:00:00', 'بشيك', 1), "
                        "(1, 2, 12, 1, '2024-01-05', '10:00:00', 'رصيد', 0)"));
    const Rows vouchers = rows(QStringLiteral("SELECT v.sand_id AS sand, v.sand_type AS type, v.type_daf AS typedaf, v.mlgh, "
                                              "v.date, v.byn, v.fid, v.time, a.amil_name AS name, a.amil_num AS mid "
                                              "FROM sandam v JOIN amil a ON a.amil_num = v.amil_id ORDER BY v.sand_id"));
    // The stored type is 1 in all three vouchers, yet the same rows are printed as receipts and as
    // payments. The flag chooses the title and the wording, not the row.
    for (bool receipt : {true, false}) {
        SCOPED_TRACE(receipt ? "receipts" : "payments");
        const doc::Document d = built(partydocs::voucherSheets(Party::Client, vouchers, head, receipt, words));
        EXPECT_EQ(pageBreaks(d), 2u);
        const auto tables = tablesOf(d);
        // Voucher n, counted from 0, has its own table at index 2n and its method table at 2n + 1.
        // So index 3 is the method of the second voucher and index 5 that of the third.
        ASSERT_EQ(tables.size(), 6u) << "the voucher and the method, three times";
        EXPECT_EQ(support::headOf(d).filter(receipt ? QStringLiteral("سند قبض عميل  ") : QStringLiteral("سند صرف عميل  ")).size(), 1);
        EXPECT_EQ(cells(tables[0], 0), (QStringList{"No :", "1", "السند رقم :"}));
        EXPECT_EQ(cells(tables[0], 1),
                  receipt ? (QStringList{"Recived From", "أحمد", " إستلمنا من السيد (ة):"})
                          : (QStringList{"Pay To Mr/Mrs", "أحمد", " تم تسليم السيد/السيدة"}));
        // The amount's label names the shop's currency, as the A4 voucher does.
        EXPECT_EQ(cells(tables[0], 2), (QStringList{"Amount دينار", reports::inWords(250, 2, words), "مبلغ  قدره :"}));
        EXPECT_EQ(cells(tables[0], 3), (QStringList{"Payment against", "دفعة أولى", " و ذلك مقابل  :"}));
        EXPECT_EQ(cells(tables[1], 0), (QStringList{"Cash or Chq", "  نقدا   ", "نقدا أو شيك :"}));
        EXPECT_EQ(cells(tables[1], 1), (QStringList{"Cheque No :", "00", "شيك رقم :"}));
        EXPECT_EQ(cells(tables[1], 2), (QStringList{"Bank :", " 00 ", " مسحوب على بنك :"}));
        EXPECT_EQ(cells(tables[3], 0)[1], "شيك");
        EXPECT_EQ(cells(tables[5], 0)[1], "بطاقة") << "a balance operation's card";
        // The second voucher's amount has a fraction, so its words must include the subunit's
        // part.
        EXPECT_EQ(cells(tables[2], 2)[1], reports::inWords(250.5, 2, words));
    }
    arabicwords::Unit unit{QStringLiteral("x")};
    arabicwords::Unit subunit{QStringLiteral("y")};
    auto path = amilpdfs::amilsnadatpdf(unit, subunit, vouchers, printDate, printTime, noLogo, true);
    ASSERT_TRUE(path.ok()) << path.failure().detail.toStdString();
    EXPECT_EQ(support::pdfInfo(path.value()).pages, 3);
    for (int page = 1; page <= 3; ++page) {
        const QString text = support::pdfPlainText(path.value(), page);
        EXPECT_TRUE(text.contains("Time: 10:05:09")) << page;
        // Pages are counted from 1 and follow the voucher order. Amounts stored without a fraction
        // still print with two decimals: 250 as 250.00 and 12 as 12.00.
        EXPECT_TRUE(text.contains(page == 2 ? "# 250.50 #" : page == 1 ? "# 250.00 #" : "# 12.00 #")) << text.toStdString();
    }

    // The supplier sheets: their own title, a gap of 20 under the logo.
    const doc::Document s = built(partydocs::voucherSheets(Party::Supplier, vouchers, head, false, words));
    // Two empty texts come before the date row, where the debt report has one, and no period line
    // follows although the head carries a period.
    EXPECT_EQ(support::headOf(s).mid(0, 5),
              (QStringList{"", "", "Date:   2024-06-03 |Time:   10:05:09 | BelvoqPos", "", "سند صرف مورد  "}));
    EXPECT_EQ(cells(tablesOf(s)[0], 2)[0], "Amount دينار");
    // An amount that is no number writes nothing.
    Rows broken = vouchers;
    // The text reads like a number but is still text, so it must be refused and not converted.
    // Only the second of three vouchers is changed, which shows that one bad voucher stops the
    // whole file.
    broken[1].set(QStringLiteral("mlgh"), QStringLiteral("250"));
    EXPECT_FALSE(mordpdfs::mord6(unit, subunit, broken, printDate, printTime, noLogo, true).ok());
}

TEST_F(PartyReportsTest, AValueOfTheWrongKindWritesNothingAndKeepsTheEarlierFile)
{
    // The file has the name the writers use, so a writer that opened or emptied it before checking
    // its rows would destroy the content.
    QFile earlier(m_documents.path() + QStringLiteral("/1.pdf"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    // Closing puts the bytes on disk and frees the file before the writers run.
    earlier.close();
    // The amount is wrong in both columns, so the same row fails whichever of them a report reads.
    const Rows textAmount = rows(QStringLiteral("SELECT '09:30:00' AS time, '2024-01-05' AS date, 12 AS sand, 'أحمد' AS mord, "
                                                "'دفعة' AS byn, 'abc' AS total, 'abc' AS mlgh"));
    const Rows textProduct = rows(QStringLiteral("SELECT 1 AS brc, 'حليب' AS Pname, 1.0 AS qunt, 'abc' AS total"));
    const Rows textInvoice = rows(QStringLiteral("SELECT '2024-01-05' AS date, 3 AS nf, '' AS type, 'abc' AS paye, "
                                                 "0.0 AS rest, 1.0 AS total"));
    // The bad value sits in the amount of a payment, the total of a product line and the paid part
    // of an invoice, with the writers taken from both the client and the supplier side.
    const std::function<Result<QString>()> writes[] = {
        [&] { return amilpdfs::sdadamilpdf(textAmount, printDate, printTime, from, to, noLogo, 0); },
        [&] { return mordpdfs::mord7(textAmount, who.name, who.number, printDate, printTime, from, 0, to, noLogo); },
        [&] { return amilpdfs::tracktasdidamilpdf(textAmount, who.name, who.number, printDate, printTime, from, 0, to, noLogo); },
        [&] { return mordpdfs::mord8(textProduct, who.name, who.number, printDate, printTime, from, 0, 0, to, noLogo); },
        [&] { return amilpdfs::amilfactpdf(textInvoice, who.name, who.number, printDate, printTime, from, 0, 0, 0, to, noLogo); },
    };
    // All five run before the file is read once below, so a single one that touched it is enough
    // to fail the last check.
    for (const auto& write : writes)
        EXPECT_FALSE(write().ok());
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), "earlier");
}

} // namespace
