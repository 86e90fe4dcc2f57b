// The account statements and opening-balance movements of a client or a
// supplier on movements stored in a real data file: the running balance,
// the totals and the final row with its caption by sign, the supplier's
// decimal texts, the signed figure of the opening movements, and what the
// written PDF reads back.
#include "documents/parties/partyfixture.h"

#include "base/bidi.h"
#include "documents/common/numbertext.h"
#include "documents/parties/amilpdfs.h"
#include "documents/parties/mordpdfs.h"
#include "documents/parties/statements.h"
#include "support/pdftools.h"

#include <QFile>

#include <cmath>

namespace {

using namespace partytest;
using partydocs::Party;

const QString from = QStringLiteral("2024-01-01");
const QString to = QStringLiteral("2024-01-31");
// The period pair ends up in the heading, where the later date is written before the earlier one.
const reports::DocumentHead head{printDate, printTime, QStringLiteral("null"), QString(), 2, std::make_pair(from, to)};
// The same two words go to the builders and to reports::inWords, so the expected amount in words
// is computed rather than typed out.
const reports::CurrencyWords words{{QStringLiteral("دينار")}, {QStringLiteral("سنتيم")}};
const partydocs::PartyName who{QStringLiteral("أحمد"), 7};

class StatementsTest : public PartyFileTest {
public:
    // The base fixture is set up first, because the table is then created in the data file it
    // prepares.
    void SetUp() override
    {
        PartyFileTest::SetUp();
        // Untyped columns: each value keeps the type it was stored with, as
        // the report centre's rows do (reals, the integer 0, decimal texts).
        exec(QStringLiteral("CREATE TABLE movements (n INTEGER PRIMARY KEY, date TEXT, byn TEXT, laho, alih, rasdid)"));
    }

    // Replaces all rows with one per pair, so each call starts a fresh account. alih must be at
    // least as long as laho, since the loop runs over laho and indexes both. The dates are plain
    // text from i + 1: row 0 gives 2024-01-01, and a list of 90 runs on to 2024-01-90.
    void store(const QVariantList& laho, const QVariantList& alih)
    {
        exec(QStringLiteral("DELETE FROM movements"));
        for (int i = 0; i < laho.size(); ++i) {
            exec(QStringLiteral("INSERT INTO movements (date, byn, laho, alih, rasdid) VALUES (?, ?, ?, ?, 999)"),
                 {QStringLiteral("2024-01-%1").arg(i + 1, 2, 10, QLatin1Char('0')), QStringLiteral("حركة %1").arg(i + 1),
                  laho[i], alih[i]});
        }
    }
    // Queries again at each call, so it returns what the latest store() wrote. Ordering by n keeps
    // insertion order, which the running balance depends on.
    static Rows movements() { return rows(QStringLiteral("SELECT date, byn, laho, alih, rasdid FROM movements ORDER BY n")); }
};

// Unwraps a builder's result. A failure is recorded with its detail and an empty document is
// returned, because a fatal assertion cannot be used in a function that returns a value. Callers
// therefore check the table count before they index.
doc::Document built(const Result<doc::Document>& d)
{
    EXPECT_TRUE(d.ok()) << (d.ok() ? "" : d.failure().detail.toStdString());
    return d.ok() ? d.value() : doc::Document{};
}

// The cells of one column of the main table, top to bottom, heading left out.
QStringList columnCells(const doc::Table& t, int column)
{
    // Columns count from 0 at the left, and the index depends on the report: credits are column 3
    // in a statement but column 2 in the opening movements, which have no balance column.
    QStringList out;
    for (size_t r = 1; r < t.rows.size(); ++r)
        out << doc::cellTexts(t.rows[r])[column];
    return out;
}

// Each row adds to the balance of the row above: alih - laho for a client, laho - alih for a
// supplier. For "client owes" that is 100 - 0 = 100, then 100 - 40 = 60, then 60 + 15.5 = 75.5.
// For "supplier owed" it is 150, then 150 - 40 = 110, then 110 + 12.5 = 122.5.
TEST_F(StatementsTest, TheRunningBalanceTotalsAndFinalRowFollowEachSideOfTheAccount)
{
    struct Case {
        const char* what;
        Party party;
        QVariantList laho, alih;
        // In the order balance, credit, debit. For a client statement the balance is debit -
        // credit, as in 115.5 - 40 = 75.5, which is the reverse of the sign used by the opening
        // movements below. Suppliers pass nothing here.
        std::optional<partydocs::StatementTotals> given;
        QStringList balances;  // the "الرصيد" column
        QStringList credits;   // the "له" column
        QString creditTotal, debitTotal, finalFigure, caption;
        double said; // what the words say
    };
    // The caption carries the sign and the figure is the magnitude. A client above 0 gets "عليكم"
    // and below 0 "لكم"; a supplier gets the opposite. Zero falls to "عليكم" for both. The
    // supplier captions have a blank at each end, which is part of the expected text.
    const Case cases[] = {
        // A client's balance grows with what it owes; its final row is the
        // caller's figure, not the table's.
        {"client owes", Party::Client, {0.0, 40.0, 0.0}, {100.0, 0.0, 15.5}, partydocs::StatementTotals{75.5, 40, 115.5},
         {"100.00", "60.00", "75.50"}, {"0.00", "40.00", "0.00"}, "40.00", "115.50", "75.50", "الأجمالي عليكم", 75.5},
        {"client in credit", Party::Client, {300.0, 0.0}, {0.0, 50.0}, partydocs::StatementTotals{-250, 300, 50},
         {"-300.00", "-250.00"}, {"300.00", "0.00"}, "300.00", "50.00", "250.00", "الأجمالي لكم", 250},
        {"client at zero", Party::Client, {20.0}, {20.0}, partydocs::StatementTotals{0, 20, 20}, {"0.00"}, {"20.00"},
         "20.00", "20.00", "0.00", "الأجمالي عليكم", 0},
        // Negative sums print without their sign.
        {"client's negative totals", Party::Client, {-10.0}, {-30.0}, partydocs::StatementTotals{-20, -10, -30},
         {"-20.00"}, {"-10.00"}, "10.00", "30.00", "20.00", "الأجمالي لكم", 20},
        // A supplier's balance is what the shop owes it; its amounts may be
        // decimal texts and print at the shop's decimals without grouping;
        // it adds up its own totals.
        {"supplier owed", Party::Supplier, {QStringLiteral("150.0"), 0.0, 12.5}, {QStringLiteral("0.00"), 40.0, qint64(0)},
         std::nullopt, {"150.00", "110.00", "122.50"}, {"150.00", "0.00", "12.50"}, "162.50", "40.00", "122.50",
         " الأجمالي لكم ", 122.5},
        {"supplier owing", Party::Supplier, {0.0}, {60.25}, std::nullopt, {"-60.25"}, {"0.00"}, "0.00", "60.25", "60.25",
         " الأجمالي عليكم ", 60.25},
        {"supplier at zero", Party::Supplier, {5.0}, {5.0}, std::nullopt, {"0.00"}, {"5.00"}, "5.00", "5.00", "0.00",
         " الأجمالي عليكم ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store(c.laho, c.alih);
        const doc::Document d = built(partydocs::statement(c.party, movements(), head, who, c.given, words));
        const auto tables = tablesOf(d);
        // Main table, totals row and final row, in that order. The check is fatal because the
        // lines below index all three.
        ASSERT_EQ(tables.size(), 3u);
        const doc::Table& t = *tables[0];
        // Left to right: the statement, the balance, the debit, the credit, the date, "#".
        EXPECT_EQ(doc::cellTexts(t.rows[0]), (QStringList{"البيان", "الرصيد", "عليه", "له", "التاريخ", "#"}));
        // These add up to 450, and so do the two tables below. In the totals row 240 covers the
        // statement and balance columns (180 + 60) and 90 covers the date and "#" (80 + 10), so
        // each total sits under its own column. The final row's 120 spans both amount columns.
        // Changing one width means changing the others.
        EXPECT_EQ(columnWidths(t), (std::vector<double>{180, 60, 60, 60, 80, 10}));
        EXPECT_EQ(columnCells(t, 1), c.balances) << "the stored rasdid 999 is not read";
        EXPECT_EQ(columnCells(t, 3), c.credits);
        // Cell 2 is the debit, on red, and cell 3 the credit, on green.
        EXPECT_EQ(fills(t.rows[1])[2], std::optional<QColor>(QColor(239, 154, 154)));
        EXPECT_EQ(fills(t.rows[1])[3], std::optional<QColor>(QColor(165, 214, 167)));
        // The debit total comes before the credit total, following the column order and not the
        // order of the fields in StatementTotals.
        EXPECT_EQ(doc::cellTexts(tables[1]->rows[0]), (QStringList{"", c.debitTotal, c.creditTotal, ""}));
        EXPECT_EQ(columnWidths(*tables[1]), (std::vector<double>{240, 60, 60, 90}));
        EXPECT_EQ(doc::cellTexts(tables[2]->rows[0]),
                  (QStringList{reports::inWords(c.said, 2, words), c.finalFigure, c.caption}));
        EXPECT_EQ(columnWidths(*tables[2]), (std::vector<double>{240, 120, 90}));
        // The figure keeps this text colour in every case, whichever side the balance falls on.
        EXPECT_EQ(cellStyle(tables[2]->rows[0].cells[1]).color, QColor(255, 82, 82));
    }
}

TEST_F(StatementsTest, StatementsWriteTheirHeadingAndFlowOverPagesWithNumbersRunningOn)
{
    QVariantList laho;
    QVariantList alih;
    // Each row moves a client's balance by 3 - 1 = 2, so 90 rows give a balance of 180, credits of
    // 90 and debits of 270, the three figures passed below.
    for (int i = 0; i < 90; ++i) {
        laho << 1.0;
        alih << 3.0;
    }
    store(laho, alih);
    // The three totals stand between the two dates of the period, in the order balance, credit,
    // debit.
    auto path = amilpdfs::Amiltafsilpdf(movements(), who.name, who.number, printDate, printTime, from, 180, 90, 270, to,
                                        QStringLiteral("null"));
    ASSERT_TRUE(path.ok()) << path.failure().detail.toStdString();
    EXPECT_EQ(path.value(), m_documents.path() + QStringLiteral("/1.pdf"));
    // A lower bound, so that small layout changes do not break the test; what matters is that the
    // rows spill over several pages.
    EXPECT_GE(support::pdfInfo(path.value()).pages, 3);
    // The totals follow the last movement, so they are looked for on the final page.
    const QString last = support::pdfPlainText(path.value(), support::pdfInfo(path.value()).pages);
    for (const char* expected : {"90", "180.00", "270.00"})
        EXPECT_TRUE(last.contains(QString::fromUtf8(expected))) << expected << "\n" << last.toStdString();
    const QString first = support::pdfPlainText(path.value(), 1);
    for (const char* expected : {"Date: 2024-06-03", "Time: 10:05:09", "BelvoqPos", "2024-01-31", "أحمد"})
        EXPECT_TRUE(first.contains(QString::fromUtf8(expected))) << expected;

    // The document is built again from the same rows to check its structure, such as the heading
    // blocks and row numbers, which the text of a PDF does not show.
    const doc::Document d = built(partydocs::statement(Party::Client, movements(), head, who,
                                                       partydocs::StatementTotals{180, 90, 270}, words));
    EXPECT_EQ(support::headOf(d),
              (QStringList{"", "", "Date:   2024-06-03 |Time:   10:05:09 | BelvoqPos", "التقرير  : كشف حساب عميل -تفصيلي  ",
                           QStringLiteral(" %1 | الى | %2 | من الفترة ").arg(bidi::ltr(to), bidi::ltr(from)),
                           "اسم العميل:   أحمد |رقم العميل:   7", ""}));
    const doc::Table& t = *tablesOf(d)[0];
    // 90 movements and the heading row.
    ASSERT_EQ(t.rows.size(), 91u);
    EXPECT_FALSE(t.repeatHeader);
    // The last cell is the "#" column; its number counts through the whole table and does not
    // restart on a new page.
    EXPECT_EQ(doc::cellTexts(t.rows[90]).last(), "90");

    // The supplier twin: its own title and party words, from the same rows.
    auto supplier = mordpdfs::mord2(movements(), QStringLiteral("مورد الشرق"), 3, printDate, printTime, from, to,
                                    QStringLiteral("null"));
    ASSERT_TRUE(supplier.ok()) << supplier.failure().detail.toStdString();
    // No totals are given, just as mord2 takes none: the supplier statement sums its own rows.
    const doc::Document s = built(partydocs::statement(Party::Supplier, movements(), head, {QStringLiteral("مورد الشرق"), 3},
                                                       std::nullopt, words));
    EXPECT_EQ(support::headOf(s)[3], "التقرير  : كشف حساب مورد  ");
    EXPECT_EQ(support::headOf(s)[5], "اسم المورد:   مورد الشرق |رقم المورد:   3");
    // The same rows seen from the supplier's side: 1 - 3 = -2 each, so -180 after 90 rows, where
    // the client stood at 180. Unlike the final row, this column keeps the minus.
    EXPECT_EQ(doc::cellTexts(tablesOf(s)[0]->rows[90])[1], "-180.00");
}

// The marker file stands at the path a client statement is written to, so a failed call that
// opened its output too early would destroy the marker.
TEST_F(StatementsTest, AStatementThatCannotBeBuiltWritesNothingAndKeepsTheEarlierFile)
{
    QFile earlier(m_documents.path() + QStringLiteral("/1.pdf"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();

    // A client's amounts must be numbers; a supplier's text must read as one.
    store({QStringLiteral("150.0")}, {0.0});
    EXPECT_FALSE(amilpdfs::Amiltafsilpdf(movements(), who.name, who.number, printDate, printTime, from, 0, 0, 0, to,
                                         QStringLiteral("null"))
                     .ok());
    // The first test shows a supplier accepting the text "150.0"; here the text is no number at
    // all.
    store({QStringLiteral("abc")}, {0.0});
    EXPECT_FALSE(mordpdfs::mord2(movements(), who.name, who.number, printDate, printTime, from, to, QStringLiteral("null")).ok());
    // The supplier statement and the client's opening movements need both currency words.
    store({1.0}, {0.0});
    // Only the second currency word is removed, so the settings row itself is still there.
    exec(QStringLiteral("UPDATE iadadat SET omlapart = NULL"));
    EXPECT_FALSE(mordpdfs::mord2(movements(), who.name, who.number, printDate, printTime, from, to, QStringLiteral("null")).ok());
    EXPECT_FALSE(amilpdfs::amilraspdf(movements(), who.name, who.number, printDate, printTime, from, 1, 1, 0, to,
                                      QStringLiteral("null"))
                     .ok());
    // Read after the four failures and before the successful calls, because the client statement
    // that follows writes to this same 1.pdf.
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), "earlier");
    earlier.close();
    // The client statement and the supplier's opening movements go on
    // without it.
    EXPECT_TRUE(amilpdfs::Amiltafsilpdf(movements(), who.name, who.number, printDate, printTime, from, -1, 1, 0, to,
                                        QStringLiteral("null"))
                    .ok());
    // The supplier's opening movements print no amount in words, so the missing currency word does
    // not matter to them. The balance of 1 is credit 1 - debit 0; the client statement above takes
    // the same movement as -1.
    EXPECT_TRUE(mordpdfs::mord3(movements(), who.name, who.number, printDate, printTime, from, 1, 1, 0, to,
                                QStringLiteral("null"))
                    .ok());
}

// All cases share the same rows while their totals differ, which shows that the totals row prints
// the caller's figures and not a sum. The rows hold credits of 150 and debits of 120.5, yet one
// case prints 275 and 120.
TEST_F(StatementsTest, OpeningMovementsPrintTheirValuesAsGivenAndTheBalanceWithItsOwnSign)
{
    store({150.0, QStringLiteral("0.00"), qint64(0)}, {qint64(0), QStringLiteral("0.0"), 120.5});
    struct Case {
        const char* what;
        Party party;
        partydocs::StatementTotals totals; // balance = credit - debit
        QString figure;
        // False for the supplier, whose final row leaves the words cell empty.
        bool words;
        QColor credit, debit;
        QString title;
    };
    // 150 - 29.5 = 120.5 and 0 - 120.5 = -120.5. The caption is the same for either sign, so the
    // minus in the figure is what tells the two sides apart. The supplier's fills are paler than
    // the client's.
    const Case cases[] = {
        {"credits beyond the debits", Party::Client, {120.5, 150, 29.5}, "120.50", true, QColor(165, 214, 167),
         QColor(239, 154, 154), "التقرير  : كشف بحركة الرصيد الافتتاحي  لعميل  "},
        {"debits beyond the credits", Party::Client, {-120.5, 0, 120.5}, "-120.50", true, QColor(165, 214, 167),
         QColor(239, 154, 154), "التقرير  : كشف بحركة الرصيد الافتتاحي  لعميل  "},
        {"nothing", Party::Client, {0, 0, 0}, "0.00", true, QColor(165, 214, 167), QColor(239, 154, 154),
         "التقرير  : كشف بحركة الرصيد الافتتاحي  لعميل  "},
        {"credits of 275 less debits of 120", Party::Client, {155, 275, 120}, "155.00", true, QColor(165, 214, 167),
         QColor(239, 154, 154), "التقرير  : كشف بحركة الرصيد الافتتاحي  لعميل  "},
        {"supplier twin", Party::Supplier, {120.5, 150, 29.5}, "120.50", false, QColor(200, 230, 201),
         QColor(255, 205, 210), "التقرير  : كشف بحركة الرصيد الافتتاحي  لمورد  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const doc::Document d = built(partydocs::openingMovement(c.party, movements(), head, who, c.totals, words));
        EXPECT_EQ(support::headOf(d)[3], c.title);
        const auto tables = tablesOf(d);
        ASSERT_EQ(tables.size(), 3u);
        const doc::Table& t = *tables[0];
        EXPECT_EQ(doc::cellTexts(t.rows[0]), (QStringList{"البيان", "عليه", "له", "التاريخ", "#"}));
        // 390 in total, as in the two tables below: without a balance column the blank cell of the
        // totals row is 180 and not 240.
        EXPECT_EQ(columnWidths(t), (std::vector<double>{180, 60, 60, 80, 10}));
        // A real, a decimal text, the integer 0: each at the shop's decimals.
        EXPECT_EQ(columnCells(t, 2), (QStringList{"150.00", "0.00", "0.00"}));
        EXPECT_EQ(columnCells(t, 1), (QStringList{"0.00", "0.00", "120.50"}));
        EXPECT_EQ(fills(t.rows[1])[1], std::optional<QColor>(c.debit));
        EXPECT_EQ(fills(t.rows[1])[2], std::optional<QColor>(c.credit));
        EXPECT_EQ(cellStyle(t.rows[1].cells[3]).direction, doc::Direction::RightToLeft);
        // The caller's totals with their sign.
        EXPECT_EQ(doc::cellTexts(tables[1]->rows[0]),
                  (QStringList{"", doctext::money(c.totals.debit, 2), doctext::money(c.totals.credit, 2), ""}));
        EXPECT_EQ(columnWidths(*tables[1]), (std::vector<double>{180, 60, 60, 90}));
        // The words state the magnitude even where the figure is negative: -120.50 is printed
        // beside the words for 120.5.
        const QString said = c.words ? reports::inWords(std::abs(c.totals.balance), 2, words) : QString();
        EXPECT_EQ(doc::cellTexts(tables[2]->rows[0]), (QStringList{said, c.figure, "الأجمالي"}));
        EXPECT_EQ(columnWidths(*tables[2]), (std::vector<double>{180, 120, 90}));
    }
    // A total below 0 keeps its minus.
    const doc::Document negative = built(partydocs::openingMovement(Party::Client, {}, head, who, {10, -5, -15}, words));
    // Here -5 - (-15) = 10, so the balance is positive while both totals are negative. A statement
    // would print 15.00 and 5.00 for the same totals.
    EXPECT_EQ(doc::cellTexts(tablesOf(negative)[1]->rows[0]), (QStringList{"", "-15.00", "-5.00", ""}));
    // With no movements the table still has its heading row, and the totals are printed as given.
    EXPECT_EQ(tablesOf(negative)[0]->rows.size(), 1u);
}

} // namespace
