// The client and supplier list documents on rows read from a real data file:
// what the tree holds (titles with their blanks, column order, widths,
// fills, totals), what the written PDF reads back, and how a client list
// and its supplier twin differ.
#include "documents/parties/partyfixture.h"

#include "documents/parties/gnpdf.h"
#include "documents/parties/grap1.h"
#include "documents/parties/partylists.h"
#include "documents/parties/rasrap.h"
#include "support/builders.h"
#include "support/pdftools.h"

#include <QFileInfo>

namespace {

using namespace partytest;
using partydocs::Party;

// Checks the four list documents, balances, debts, remaining amounts and opening balances, for
// clients and for suppliers. Rows come from the seeded data file or are made by hand where a test
// needs exact types or sums. The lists are compared as document trees, and some also go through
// the writers in Grap1, gnpdf and rasrap to check file names, text and refusals. Supplier balances
// are seeded as the clients' with the sign turned, so both sides lead to the same amounts and
// their differences in layout stand out.
const reports::DocumentHead head{printDate, printTime, QStringLiteral("null"), QString(), 2};

// The tests count on the seeding order: row numbers 1 to 4 and indexes such as bad[2] refer to the
// parties in the order SetUp creates them.
class PartyListsTest : public PartyFileTest {
public:
    void SetUp() override
    {
        PartyFileTest::SetUp();
        // The four clients cover a balance above zero with and without a phone, one below zero and
        // one of zero. The two above zero add up to 150 + 25.5 = 175.5, the total the balances
        // tests pass in.
        support::newClient({.name = QStringLiteral("أحمد بن علي"), .balance = 150, .phone = QStringLiteral("0550 12 34 56")});
        support::newClient({.name = QStringLiteral("زينب"), .balance = 25.5});
        support::newClient({.name = QStringLiteral("كريم"), .balance = -40, .phone = QStringLiteral("0661")});
        support::newClient({.name = QStringLiteral("سعاد"), .phone = QStringLiteral("0770")});
        // The signs are the reverse of the clients', so "rasrec < 0" picks suppliers with the same
        // amounts that "rasif > 0" picks among the clients.
        support::newSupplier({.name = QStringLiteral("مورد الشرق"), .balance = -150, .phone = QStringLiteral("0550 12 34 56")});
        support::newSupplier({.name = QStringLiteral("مورد الغرب"), .balance = -25.5});
        support::newSupplier({.name = QStringLiteral("مورد الجنوب"), .balance = 40, .phone = QStringLiteral("0661")});
        support::newSupplier({.name = QStringLiteral("مورد الشمال"), .phone = QStringLiteral("0770")});
    }

    static Rows clients(const char* where)
    {
        // The condition is part of the statement and cannot be a bound value, so it is put in as
        // text. Ordering by number fixes which party stands in which row.
        return rows(QStringLiteral("SELECT amil_num, amil_name, amil_number, rasif FROM amil WHERE %1 ORDER BY amil_num")
                        .arg(QLatin1String(where)));
    }
    static Rows suppliers(const char* where)
    {
        return rows(QStringLiteral("SELECT resc_num, resc_name, resc_number, rasrec FROM resc WHERE %1 ORDER BY resc_num")
                        .arg(QLatin1String(where)));
    }
};

using support::headOf;

// The gap of height 1.0 stands where a client list has its logo; a list that begins with anything
// else answers false.
bool startsWithLogoBlock(const doc::Document& d)
{
    const auto* g = std::get_if<doc::Gap>(&d.blocks.front().content);
    return g && g->height == 1.0;
}

// Unwraps a result for tests that go on to read the tree. Google Test's ASSERT macros need a
// function returning void, so a failure is recorded with EXPECT and an empty document is returned.
// failure() is read just when there is one.
doc::Document built(const Result<doc::Document>& d)
{
    EXPECT_TRUE(d.ok()) << (d.ok() ? "" : d.failure().detail.toStdString());
    return d.ok() ? d.value() : doc::Document{};
}

QStringList texts(const doc::TableRow& row)
{
    return doc::cellTexts(row);
}

// The writer and the tree builder get the same rows and total: the PDF is searched for loose
// pieces of text, the tree is compared cell by cell.
TEST_F(PartyListsTest, ClientsInCreditListIsWrittenAsTwoPdfWithTheCallersTotal)
{
    const Rows rowsRead = clients("rasif > 0");
    // The total is passed in and printed as given, not added up from the rows.
    auto path = Grap1::generateArabicPdf2(rowsRead, printDate, printTime, QStringLiteral("null"), 175.5);
    ASSERT_TRUE(path.ok()) << path.failure().detail.toStdString();
    EXPECT_EQ(path.value(), m_documents.path() + QStringLiteral("/2.pdf"));
    const QString text = support::pdfPlainText(path.value());
    // Pieces are matched anywhere in the text, so "150.0" is also found within "150.00"; the exact
    // form is checked on the tree below. The single blank after "Date:" is how the PDF text reads
    // back, where the tree holds three.
    for (const char* expected : {"Date: 2024-06-03", "Time: 10:05:09", "BelvoqPos", "0550 12 34 56", "150.0", "25.5",
                                 "175.5", "زينب"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();

    const doc::Document d = built(partydocs::balancesList(Party::Client, rowsRead, head, 175.5));
    EXPECT_TRUE(startsWithLogoBlock(d));
    // The first empty entry is the logo block and the second the blank line, which puts the title
    // at index 2.
    EXPECT_EQ(headOf(d), (QStringList{"", "", "التقرير  :العملاء المتبقي لهم أرصدة ",
                                      "Date:   2024-06-03 |Time:   10:05:09 | BelvoqPos", ""}));
    const auto tables = tablesOf(d);
    ASSERT_EQ(tables.size(), 2u);
    const doc::Table& t = *tables[0];
    EXPECT_EQ(t.sizing, doc::ColumnSizing::Content);
    // Cells are placed left to right: the record column stands at the right.
    EXPECT_EQ(texts(t.rows[0]), (QStringList{" إجمالي المتبقي للعميل", "رقم الهاتف", "الإسم", "#"}));
    // The record column has no fixed width, shown as 0, and takes its size from its content.
    EXPECT_EQ(boxWidths(t.rows[0]), (std::vector<double>{120, 120, 120, 0}));
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(texts(t.rows[1]), (QStringList{"150.00", "0550 12 34 56", "أحمد بن علي", "1"}));
    // A missing phone is a single blank.
    EXPECT_EQ(texts(t.rows[2]), (QStringList{"25.50", " ", "زينب", "2"}));
    // The phone needs this direction as much as the amount: set right to left, the groups of 0550
    // 12 34 56 would appear in reverse.
    EXPECT_EQ(cellStyle(t.rows[1].cells[0]).direction, doc::Direction::LeftToRight);
    EXPECT_EQ(cellStyle(t.rows[1].cells[1]).direction, doc::Direction::LeftToRight);
    EXPECT_EQ(cellStyle(t.rows[1].cells[2]).direction, doc::Direction::RightToLeft);
    // The record number: default font at its default size, shrunk to fit.
    EXPECT_EQ(cellStyle(t.rows[1].cells[3]).font, doc::Font::Default);
    EXPECT_TRUE(cellStyle(t.rows[1].cells[3]).shrinkToFit);
    // 16 is the cell size of the large profile, compared with the small one's 12 in the twins
    // test.
    EXPECT_EQ(cellStyle(t.rows[1].cells[2]).size, 16.0);

    const doc::Table& totals = *tables[1];
    EXPECT_EQ(texts(totals.rows[0]), (QStringList{"175.50", "الأجمالي"}));
    EXPECT_EQ(boxWidths(totals.rows[0]), (std::vector<double>{80, 170}));
    EXPECT_EQ(cellStyle(totals.rows[0].cells[0]).color, QColor(255, 82, 82));
}

// The debts list sums its rows: integers print bare, reals with a fraction
// digit, and a sum that should be zero prints 0.0, never a tiny number.
TEST_F(PartyListsTest, DebtsListSumsItsRowsAndAValueThatIsNoNumberWritesNothing)
{
    // In each row tott is tot plus laho: 150 + 0.1, 0.2 + 0.2 and -0.3 - 0.3. The first tot is an
    // integer among reals and still prints as 150.00. The laho values are chosen because 0.1 + 0.2
    // - 0.3 leaves a tiny remainder in binary floating point instead of zero.
    Rows debts{Row::of({{"id", qint64(1)}, {"name", QStringLiteral("أحمد")}, {"tot", qint64(150)}, {"laho", 0.1}, {"tott", 150.1}}),
               Row::of({{"id", qint64(2)}, {"name", QStringLiteral("زينب")}, {"tot", 0.2}, {"laho", 0.2}, {"tott", 0.4}}),
               Row::of({{"id", qint64(3)}, {"name", QStringLiteral("كريم")}, {"tot", -0.3}, {"laho", -0.3}, {"tott", -0.6}})};
    const doc::Document d = built(partydocs::debtsList(Party::Client, debts, head));
    const auto tables = tablesOf(d);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(texts(tables[0]->rows[0]),
              (QStringList{"الإجمالي", "الباقي من الرصيد الإفتتاحي", "الباقي من فواتير الأجل", "الإسم", "#"}));
    EXPECT_EQ(texts(tables[0]->rows[1]), (QStringList{"150.10", "0.10", "150.00", "أحمد", "1"}));
    // tott, laho, tot from the left: 149.9 + 0 (0.1 + 0.2 - 0.3) + 149.9.
    EXPECT_EQ(texts(tables[1]->rows[0]), (QStringList{"149.90", "0.00", "149.90", "الأجمالي"}));
    EXPECT_EQ(boxWidths(tables[1]->rows[0]), (std::vector<double>{85, 85, 85, 93}));
    EXPECT_EQ(headOf(d)[2], "التقرير  : ذمم العملاء  ");

    // A good run first, to learn the path and show that these rows can be written; the file is
    // then removed so the last check can tell whether the refused call wrote there.
    auto written = Grap1::generateArabicPdf(debts, printDate, printTime, QStringLiteral("null"));
    ASSERT_TRUE(written.ok());
    ASSERT_TRUE(QFile::remove(written.value()));
    // One text value in the middle row must stop the client and the supplier writer alike, rather
    // than count as zero in the sum.
    debts[1].set(QStringLiteral("laho"), QStringLiteral("n/a"));
    EXPECT_FALSE(Grap1::generateArabicPdf(debts, printDate, printTime, QStringLiteral("null")).ok());
    EXPECT_FALSE(gnpdf::generateArabicPdff(debts, printDate, printTime).ok());
    EXPECT_FALSE(QFileInfo::exists(written.value()));
}

// Also covers amounts printed with a thousands separator, and a null value.
TEST_F(PartyListsTest, RemainingAmountsPerClientSumsItsRowsInMoneyTextUnderTheirColumns)
{
    // The first row owes 990 although 1200 - 200 is 1000: the missing 10 is a discount. The rest
    // column must therefore be summed itself, 990 + 50.5 = 1040.5, and not worked out as total
    // less paid, which would give 1050.5.
    const Rows remaining{
        Row::of({{"id", QStringLiteral("1")}, {"name", QStringLiteral("أحمد")}, {"total", 1200.0}, {"paye", 200.0}, {"rest", 990.0}}),
        Row::of({{"id", QStringLiteral("12")}, {"name", QStringLiteral("زينب")}, {"total", 50.5}, {"paye", 0.0}, {"rest", 50.5}})};
    const doc::Document d = built(partydocs::remainingList(Party::Client, remaining, head));
    const auto tables = tablesOf(d);
    EXPECT_EQ(texts(tables[0]->rows[1]), (QStringList{"990.00", "200.00", "1,200.00", "أحمد", "1"}));
    // Every cell has the width of its heading, and the totals add up to the
    // same, so each sum stands exactly under its column.
    const std::vector<double> widths{120, 120, 120, 120, 15};
    EXPECT_EQ(boxWidths(tables[0]->rows[0]), widths);
    EXPECT_EQ(boxWidths(tables[0]->rows[2]), widths);
    // The label's 135 covers the name and record columns, 120 + 15, so both tables are 495 wide.
    EXPECT_EQ(boxWidths(tables[1]->rows[0]), (std::vector<double>{120, 120, 120, 135}));
    EXPECT_EQ(sum(boxWidths(tables[1]->rows[0])), sum(widths));
    // The discount of an invoice is in none of the sums: the rest sum is
    // the sum of the printed rests.
    EXPECT_EQ(texts(tables[1]->rows[0]), (QStringList{"1,040.50", "200.00", "1,250.50", "الأجمالي"}));

    Rows bad = remaining;
    // A null amount is an error too, not a zero.
    bad[0].set(QStringLiteral("paye"), QVariant());
    EXPECT_FALSE(partydocs::remainingList(Party::Client, bad, head).ok());
}

// Splits one signed balance into two unsigned columns and a net. The sign rule differs by party:
// for clients the net is the second column less the third, for suppliers the third less the
// second.
TEST_F(PartyListsTest, OpeningBalancesSplitEachBalanceAndKeepTheSignOfTheNet)
{
    const doc::Document d = built(partydocs::openingBalancesList(Party::Client, clients("1 = 1"), head));
    const auto tables = tablesOf(d);
    const doc::Table& t = *tables[0];
    EXPECT_EQ(texts(t.rows[0]), (QStringList{"الإجمالي", "المبلغ عليه", "المبلغ له", "الإسم", "#"}));
    // Balance 150: 0 - 150 = -150 in the net column. The client with -40 two rows on gives 40 - 0
    // = 40.
    EXPECT_EQ(texts(t.rows[1]), (QStringList{"-150.00", "0.00", "150.00", "أحمد بن علي", "1"}));
    EXPECT_EQ(texts(t.rows[3]), (QStringList{"40.00", "40.00", "0.00", "كريم", "3"}));
    // A balance of 0: zero in all three, "0.00" fixed and as money text.
    EXPECT_EQ(texts(t.rows[4]), (QStringList{"0.00", "0.00", "0.00", "سعاد", "4"}));
    // The fills belong to the columns, whatever the row holds.
    for (size_t r = 1; r < t.rows.size(); ++r) {
        // Row 0 is the heading and is skipped. Counted from the left, 0 is the net without a fill,
        // 1 and 2 the two filled columns.
        const auto f = fills(t.rows[r]);
        EXPECT_EQ(f[1], std::optional<QColor>(QColor(239, 154, 154))) << r;
        EXPECT_EQ(f[2], std::optional<QColor>(QColor(165, 214, 167))) << r;
        EXPECT_FALSE(f[0].has_value());
    }
    // Net in the clients' favour 135.50: the total keeps its sign as its
    // column does, so an equal net debt would print 135.50 instead.
    EXPECT_EQ(texts(tables[1]->rows[0]), (QStringList{"-135.50", "40.00", "175.50", "الأجمالي"}));
    EXPECT_EQ(boxWidths(tables[1]->rows[0]), (std::vector<double>{85, 85, 85, 93}));

    const doc::Document s = built(partydocs::openingBalancesList(Party::Supplier, suppliers("1 = 1"), head));
    const auto st = tablesOf(s);
    // The supplier's -150 lands in the second column where the client's 150 was in the third, and
    // yet both nets are -150.
    EXPECT_EQ(texts(st[0]->rows[1]), (QStringList{"-150.00", "150.00", "0.00", "مورد الشرق", "1"}));
    EXPECT_EQ(texts(st[0]->rows[3]), (QStringList{"40.00", "0.00", "40.00", "مورد الجنوب", "3"}));
    // 0.0 stays plain under "له" and the net, "0.00" under "عليه".
    EXPECT_EQ(texts(st[0]->rows[4]), (QStringList{"0.00", "0.00", "0.00", "مورد الشمال", "4"}));
    EXPECT_EQ(texts(st[1]->rows[0]), (QStringList{"-135.50", "175.50", "40.00", "الأجمالي"}));
    // The label is one unit narrower than in the client list, 92 against 93.
    EXPECT_EQ(boxWidths(st[1]->rows[0]), (std::vector<double>{85, 85, 85, 92}));

    // Of the three values in the condition just 40 is a seeded supplier balance, so the PDF has a
    // single row and its amount is what the text check looks for.
    auto path = rasrap::generateArabicPdf33(suppliers("rasrec IN (150, -40, 40)"), printDate, printTime);
    ASSERT_TRUE(path.ok());
    EXPECT_EQ(QFileInfo(path.value()).fileName(), "33.pdf");
    EXPECT_TRUE(support::pdfPlainText(path.value()).contains(QStringLiteral("40.0")));

    Rows bad = clients("1 = 1");
    // The third client's balance becomes text. It looks like a number, but the writer must refuse
    // it by its type.
    bad[2].set(QStringLiteral("rasif"), QStringLiteral("-40"));
    EXPECT_FALSE(Grap1::generateArabicPdf3(bad, printDate, printTime, QStringLiteral("null")).ok());
}

// Builds each list for both parties and compares them part by part. A deliberate change to one
// twin has to be entered here as well, in the table or in the checks after the loop.
TEST_F(PartyListsTest, SupplierTwinsDifferFromTheClientListsOnlyAsListed)
{
    // Holds both finished results, with what may differ between them: the supplier's title and the
    // profile that sets the cell size on each side.
    struct Twin {
        const char* name;
        Result<doc::Document> client;
        Result<doc::Document> supplier;
        const char* supplierTitle;
        partydocs::Profile clientProfile;
        partydocs::Profile supplierProfile;
    };
    const Rows debts{Row::of({{"id", qint64(1)}, {"name", QStringLiteral("أ")}, {"tot", 10.0}, {"laho", 5.0}, {"tott", 15.0}})};
    const Rows clientRemaining{
        Row::of({{"id", QStringLiteral("1")}, {"name", QStringLiteral("أ")}, {"total", 30.0}, {"paye", 10.0}, {"rest", 20.0}})};
    // The supplier rows carry the record number as an integer under moard_id, the client rows as
    // text under id. Both must print as 1.
    const Rows supplierRemaining{
        Row::of({{"moard_id", qint64(1)}, {"name", QStringLiteral("أ")}, {"total", 30.0}, {"paye", 10.0}, {"rest", 20.0}})};
    // The later checks reach into this table by index, 0 for balances and 2 for remaining, so its
    // order matters. The given sums 99, 88 and 77 differ on purpose from the row's 30, 20 and 10,
    // to show which of them get printed.
    Twin twins[] = {
        {"balances", partydocs::balancesList(Party::Client, clients("rasif > 0"), head, 175.5),
         partydocs::balancesList(Party::Supplier, suppliers("rasrec < 0"), head, 175.5),
         "التقرير  :الموردين المتبقي عندهم أرصدة ", partydocs::Profile::Large, partydocs::Profile::Small},
        {"debts", partydocs::debtsList(Party::Client, debts, head), partydocs::debtsList(Party::Supplier, debts, head),
         "التقرير  : المتبقي للموردين  ", partydocs::Profile::Large, partydocs::Profile::Small},
        {"remaining", partydocs::remainingList(Party::Client, clientRemaining, head),
         partydocs::remainingList(Party::Supplier, supplierRemaining, head, partydocs::GivenSums{99, 88, 77}),
         "التقرير  : المبالغ المتبقيه للموردين  ", partydocs::Profile::Small, partydocs::Profile::Small},
        {"opening", partydocs::openingBalancesList(Party::Client, clients("1 = 1"), head),
         partydocs::openingBalancesList(Party::Supplier, suppliers("1 = 1"), head),
         "التقرير  : الرصيد الإفتتاحي للموردين  ", partydocs::Profile::Large, partydocs::Profile::Large},
    };
    // Turns a profile into the size its body cells must have; the loop reads it from the second
    // cell of the first data row.
    const auto cellSize = [](partydocs::Profile p) { return p == partydocs::Profile::Large ? 16.0 : 12.0; };
    for (const Twin& twin : twins) {
        SCOPED_TRACE(twin.name);
        const doc::Document c = built(twin.client);
        const doc::Document s = built(twin.supplier);
        // The client list begins with the logo block, the supplier list
        // with the blank line; the rest of the head is alike but the title.
        EXPECT_TRUE(startsWithLogoBlock(c));
        EXPECT_FALSE(startsWithLogoBlock(s));
        QStringList clientHead = headOf(c);
        // Dropping the client's logo entry lines the two heads up, so that index 1 is the title in
        // both.
        clientHead.removeFirst();
        QStringList supplierHead = headOf(s);
        EXPECT_EQ(supplierHead[1].toStdString(), twin.supplierTitle);
        // The supplier's title was checked just above, so it is copied over the client's and the
        // comparison covers the rest of the head.
        clientHead[1] = supplierHead[1];
        EXPECT_EQ(clientHead, supplierHead);

        const auto ct = tablesOf(c);
        const auto st = tablesOf(s);
        ASSERT_EQ(ct.size(), 2u);
        ASSERT_EQ(st.size(), 2u);
        EXPECT_EQ(ct[0]->rows.size(), st[0]->rows.size());
        EXPECT_EQ(cellStyle(ct[0]->rows[1].cells[1]).size, cellSize(twin.clientProfile));
        EXPECT_EQ(cellStyle(st[0]->rows[1].cells[1]).size, cellSize(twin.supplierProfile));
        const QStringList ch = texts(ct[0]->rows[0]);
        const QStringList sh = texts(st[0]->rows[0]);
        ASSERT_EQ(ch.size(), sh.size());
        // Starts at 1 because the first heading may differ. The check after the loop demands that
        // it does for the balances list and does not for the other three.
        for (int i = 1; i < ch.size(); ++i)
            EXPECT_EQ(ch[i], sh[i]) << "heading " << i;
        EXPECT_EQ(ch[0] == sh[0], std::string(twin.name) != "balances");
    }

    // The listed differences of the remaining list: money text and fixed
    // widths against plain text, no fixed widths and the given sums.
    const doc::Document remainingClientDoc = built(twins[2].client);
    const doc::Document remainingSupplierDoc = built(twins[2].supplier);
    const auto remainingClient = tablesOf(remainingClientDoc);
    const auto remainingSupplier = tablesOf(remainingSupplierDoc);
    EXPECT_EQ(texts(remainingClient[0]->rows[1]), (QStringList{"20.00", "10.00", "30.00", "أ", "1"}));
    EXPECT_EQ(texts(remainingSupplier[0]->rows[1]), (QStringList{"20.00", "10.00", "30.00", "أ", "1"}));
    EXPECT_EQ(boxWidths(remainingSupplier[0]->rows[0]), (std::vector<double>{120, 120, 120, 120, 0}));
    // The supplier list fixes widths in its heading row and leaves the body cells without any,
    // whereas the client list repeats the widths in each row.
    EXPECT_EQ(boxWidths(remainingSupplier[0]->rows[1]), (std::vector<double>{0, 0, 0, 0, 0}));
    // The given sums are in the order total, rest, paid, and print from the left as rest 88, paid
    // 77, total 99.
    EXPECT_EQ(texts(remainingSupplier[1]->rows[0]), (QStringList{"88.00", "77.00", "99.00", "الأجمالي"}));
    EXPECT_EQ(boxWidths(remainingSupplier[1]->rows[0]), (std::vector<double>{85, 85, 85, 93}));

    // The balances twin shows minus `rasrec` of suppliers who owe the shop.
    const doc::Document balancesDoc = built(twins[0].supplier);
    const auto balances = tablesOf(balancesDoc);
    EXPECT_EQ(texts(balances[0]->rows[0])[0], " إجمالي المتبقي عند المورد");
    // The stored -150 prints as 150.00 and -25.5 as 25.50, without a minus sign.
    EXPECT_EQ(texts(balances[0]->rows[1]), (QStringList{"150.00", "0550 12 34 56", "مورد الشرق", "1"}));
    EXPECT_EQ(texts(balances[0]->rows[2]), (QStringList{"25.50", " ", "مورد الغرب", "2"}));
    // One unit narrower than the client's label of 170.
    EXPECT_EQ(boxWidths(balances[1]->rows[0]), (std::vector<double>{80, 169}));
}

// Empty input is valid: it gives a document with its heading row and zero sums, not a failure.
TEST_F(PartyListsTest, NoRowsGiveTheHeadingRowAloneAndZeroTotals)
{
    const doc::Document debts = built(partydocs::debtsList(Party::Client, {}, head));
    const auto debtTotals = tablesOf(debts);
    ASSERT_EQ(debtTotals[0]->rows.size(), 1u);
    EXPECT_EQ(texts(debtTotals[1]->rows[0]), (QStringList{"0.00", "0.00", "0.00", "الأجمالي"}));
    const doc::Document remainingDoc = built(partydocs::remainingList(Party::Client, {}, head));
    const auto remaining = tablesOf(remainingDoc);
    EXPECT_EQ(texts(remaining[1]->rows[0]), (QStringList{"0.00", "0.00", "0.00", "الأجمالي"}));
    const doc::Document balancesDoc = built(partydocs::balancesList(Party::Client, {}, head, 0.0));
    const auto balances = tablesOf(balancesDoc);
    EXPECT_EQ(texts(balances[1]->rows[0]), (QStringList{"0.00", "الأجمالي"}));

    // The three writers all run while the list is being built, before the first check. gg gets
    // sums of 1, 2 and 3 without any rows and must still write its single page.
    for (auto path : {gnpdf::generateArabicPdfff({}, printDate, printTime, 0.0), gnpdf::gg({}, printDate, printTime, 1, 2, 3),
                      Grap1::hh({}, printDate, printTime, QStringLiteral(" "))}) {
        ASSERT_TRUE(path.ok());
        EXPECT_EQ(support::pdfInfo(path.value()).pages, 1);
    }
}

} // namespace
