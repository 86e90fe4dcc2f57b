// The cash-box and expense documents from small fixtures: what their trees
// hold (columns from the left, amounts at the shop's decimals in the rows and
// money text in the sums, words with their sign), what the written PDF reads back, and
// a movement list long enough for several pages.
#include "documents/parties/partyfixture.h"

#include "base/bidi.h"

#include "documents/cashbox/boxpdfs.h"
#include "documents/cashbox/pdfmasrof.h"
#include "support/pdftools.h"

#include <QRegularExpression>

namespace {

using namespace partytest;
using boxpdfs::CashSums;
using reports::DocumentHead;

// Both the document builders and the expected words take these units, so the two sides name the
// currency alike. Line ends that need the sub-unit's absence look for centime's text.
const arabicwords::Unit dinar{QStringLiteral("دينار")};
const arabicwords::Unit centime{QStringLiteral("سنتيم")};

DocumentHead headWith(int places = 2, const QString& logo = QStringLiteral("null"))
{
    return DocumentHead{printDate, printTime, logo, QStringLiteral("متجر النور"), places,
                        std::make_pair(QStringLiteral("2024-01-01"), QStringLiteral("2024-01-31"))};
}

// laho is the amount paid in and alih the amount taken out. Both are QVariant, so that one row can
// hold an integer zero beside a double, and both kinds have to print with the same decimals.
Row movement(qint64 tid, const QVariant& in, const QVariant& out, const QString& byn)
{
    return Row::of({{QStringLiteral("tid"), tid},
                    {QStringLiteral("date"), QStringLiteral("2024-01-05")},
                    {QStringLiteral("time"), QStringLiteral("09:00:00")},
                    {QStringLiteral("laho"), in},
                    {QStringLiteral("alih"), out},
                    {QStringLiteral("byn"), byn},
                    {QStringLiteral("name"), QString()}});
}

// Cell 0 is the leftmost one, so the Arabic label or running number that a reader meets first is
// the last entry. Row 0 of a list is its header, and the data starts at row 1.
QStringList rowTexts(const doc::Table* t, size_t row)
{
    return doc::cellTexts(t->rows.at(row));
}

// The expected words are computed, not spelled out, so a comparison with them proves the amount,
// places and units that reached the document, but not the wording. The sign therefore needs a
// check of its own.
QString words(double amount, int places = 2)
{
    return arabicwords::amountInWords(amount, places, dinar, centime);
}

// Adds nothing to the base fixture and only gives these cases their own suite name. The settings
// table, exec and the documents folder come from PartyFileTest.
class CashDocsTest : public PartyFileTest {};

// Works on the document tree alone, with no PDF written. The tables come in a fixed order: the
// movement list, the sums of both directions, the net, and the balance of the box.
TEST_F(CashDocsTest, CashMovementRowsAreAtTheShopsDecimalsAndTheSumsMoneyWithWords)
{
    // One row pays in, one takes out and one does neither. The zeros are integers and the other
    // amounts doubles, so 0.00 in the expected rows shows that the type makes no difference.
    const Rows rows{movement(7, 1500.0, qint64(0), QStringLiteral("إيداع")), movement(9, qint64(0), 12.5, QStringLiteral("خصم")),
                    movement(11, qint64(0), qint64(0), QStringLiteral("لا شيء"))};
    // The sums are in, out, box balance and net, in that order. They are printed as given and not
    // worked out from the rows: the rows would give a net of 1487.50, yet -0.50 is expected below.
    const doc::Document d =
        boxpdfs::cashMovementDocument(rows, headWith(), CashSums{1500, 12.5, 2000, -0.5}, dinar, centime);
    EXPECT_EQ(d.margins, QMarginsF(5, 5, 5, 5));
    // The period line is laid out for reading from the right, so %1 on the left takes the end date
    // and %2 the start date. Each date is wrapped by bidi::ltr, and the expected text has to do
    // the same to match.
    EXPECT_EQ(support::headOf(d),
              (QStringList{"", "Date:   2024-06-03 |Time:   10:05:09 | BelvoqPos", " التقرير  : حركة الصندوق  ",
                           QStringLiteral(" %1 | الى | %2 | من الفترة ")
                               .arg(bidi::ltr(QStringLiteral("2024-01-31")), bidi::ltr(QStringLiteral("2024-01-01"))),
                           ""}));
    const auto tables = doc::tables(d);
    // An ASSERT and not an EXPECT, because the indexes 0 to 3 below would read past the end of a
    // shorter vector.
    ASSERT_EQ(tables.size(), 4u);
    const doc::Table* list = tables[0];
    EXPECT_EQ(list->widths, (std::vector<double>{195, 50, 50, 30, 15, 10}));
    EXPECT_FALSE(list->repeatHeader);
    EXPECT_EQ(rowTexts(list, 0), (QStringList{"البيان", "سحب", "  إيداع ", "التاريخ", "ر , ح ", "#"}));
    // Amounts in the rows have no thousands separator, while the sums below do: 1500.00 here
    // against 1,500.00 there. The last two cells are the movement's own number, 7, and the running
    // number, which starts at 1.
    EXPECT_EQ(rowTexts(list, 1), (QStringList{"إيداع", "0.00", "1500.00", "2024-01-05", "7", "1"}));
    EXPECT_EQ(rowTexts(list, 2), (QStringList{"خصم", "12.50", "0.00", "2024-01-05", "9", "2"}));
    EXPECT_EQ(rowTexts(list, 3), (QStringList{"لا شيء", "0.00", "0.00", "2024-01-05", "11", "3"}));
    // Cell 1 is the amount taken out, in red, and cell 2 the amount paid in, in green. The sums
    // row repeats the colours at the same indexes.
    EXPECT_EQ(fills(list->rows[1])[1], reports::lightRed());
    EXPECT_EQ(fills(list->rows[1])[2], reports::lightGreen());

    // The first three widths repeat those of the list, and 55 is 30 + 15 + 10, its last three
    // columns together. That keeps each sum under its own column; a width changed in one table has
    // to change in the other.
    EXPECT_EQ(tables[1]->widths, (std::vector<double>{195, 50, 50, 55}));
    EXPECT_EQ(rowTexts(tables[1], 0), (QStringList{"", "12.50", "1,500.00", "الإجمالي"}));
    EXPECT_EQ(fills(tables[1]->rows[0])[1], reports::lightRed());
    EXPECT_EQ(fills(tables[1]->rows[0])[2], reports::lightGreen());
    // A net between -1 and 0 keeps its sign in words.
    const QString net = words(-0.5);
    // Needed beside the comparison below, which has the same function on its expected side and
    // would still pass if that function dropped the sign. The whole part of -0.5 is 0, so the sign
    // cannot come from there.
    EXPECT_TRUE(net.startsWith(QStringLiteral("سالب"))) << net.toStdString();
    EXPECT_EQ(rowTexts(tables[2], 0), (QStringList{net, "-0.50", "إجمالي العمليات"}));
    EXPECT_EQ(rowTexts(tables[3], 0), (QStringList{words(2000), "2,000.00", "الرصيد في الصندوق"}));

    // Without decimals the money has no point and the words no sub-unit.
    const doc::Document whole =
        boxpdfs::cashMovementDocument({}, headWith(0), CashSums{0, 0, 1234.56, -3}, dinar, centime);
    const auto wholeTables = doc::tables(whole);
    ASSERT_EQ(wholeTables.size(), 4u);
    EXPECT_EQ(wholeTables[0]->rows.size(), 1u); // the header row alone
    const doc::Document wholeRows =
        boxpdfs::cashMovementDocument({movement(3, 20.0, qint64(0), QStringLiteral("إيداع"))}, headWith(0), CashSums{20, 0, 20, 20},
                                      dinar, centime);
    EXPECT_EQ(rowTexts(doc::tables(wholeRows)[0], 1), (QStringList{"إيداع", "0", "20", "2024-01-05", "3", "1"}));
    EXPECT_EQ(rowTexts(wholeTables[1], 0), (QStringList{"", "0", "0", "الإجمالي"}));
    // 1234.56 without decimals is rounded up to 1,235, not cut to 1,234.
    EXPECT_EQ(rowTexts(wholeTables[3], 0)[1].toStdString(), "1,235");
    EXPECT_FALSE(rowTexts(wholeTables[3], 0)[0].contains(centime.unit));
    EXPECT_TRUE(rowTexts(wholeTables[2], 0)[0].startsWith(QStringLiteral("سالب")));
}

// What the written file reads: each row's amount in the form of the sums
// beside it, never its shortest text.
TEST_F(CashDocsTest, TheWrittenCashMovementPrintsItsRowsInTheFormOfItsSums)
{
    // Round amounts whose shortest text differs from the printed form: 20.0 against 20.00, 12.2
    // against 12.20. The sums passed below fit them: 20 + 12.2 = 32.2, and 32.2 - 2.7 = 29.5.
    const Rows rows{movement(1, 20.0, qint64(0), QStringLiteral("إيداع")), movement(2, 12.2, qint64(0), QStringLiteral("بيع")),
                    movement(3, qint64(0), 2.7, QStringLiteral("خصم"))};
    // Both units go in empty; the call takes them by reference and fills them with the currency
    // names of the settings row.
    arabicwords::Unit unit, subunit;
    const auto path = boxpdfs::Boxpdf1(unit, subunit, rows, QStringLiteral("2024-01-01"), QStringLiteral("2024-01-31"),
                                       printDate, 32.2, 2.7, 1029.5, 29.5, printTime, QStringLiteral("null"));
    ASSERT_TRUE(path.ok()) << path.failure().detail.toStdString();
    const QString text = support::pdfText(path.value());
    for (const char* figure : {"20.00", "12.20", "2.70", "0.00", "32.20", "29.50", "1,029.50"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(figure))) << figure << "\n" << text.toStdString();
    // The \b keeps the right form from matching: in 20.00 the text 20.0 is followed by another
    // digit, so there is no word boundary, while a bare 20.0 has one. The last pattern finds a
    // zero standing alone between spaces or line ends.
    for (const char* shortest : {"20\\.0\\b", "12\\.2\\b", "2\\.7\\b", "(^|\\s)0(\\s|$)"})
        EXPECT_FALSE(text.contains(QRegularExpression(QString::fromLatin1(shortest)))) << shortest << "\n" << text.toStdString();
}

// Text that gives no picture must not make the document fail. The block at the top is still there,
// as a gap of height 1, so the blocks after it keep their places.
TEST_F(CashDocsTest, ALogoThatIsNoImageLeavesTheOnePointBlock)
{
    for (const char* logo : {"null", "", " ", "not base64 at all!"}) {
        SCOPED_TRACE(logo);
        const doc::Document d =
            boxpdfs::cashMovementDocument({}, headWith(2, QString::fromLatin1(logo)), CashSums{}, dinar, centime);
        // The content of a block is a variant, and get_if gives a null pointer when it holds
        // something other than a gap. The ASSERT after it guards the read of the height.
        const auto* g = std::get_if<doc::Gap>(&d.blocks.front().content);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->height, 1.0);
    }
}

TEST_F(CashDocsTest, ALongMovementListGoesOnOverThePagesWithItsNumbering)
{
    // Has to come before the call, which reads the currency names from this row.
    exec(QStringLiteral("UPDATE iadadat SET omla = 'درهم', omlapart = 'فلس'"));
    Rows rows;
    // The numbers run from 1001 to 1130 and the running numbers from 1 to 130, so the last row can
    // be told by either one.
    for (int i = 1; i <= 130; ++i)
        rows << movement(1000 + i, 1000.0, qint64(0), QStringLiteral("move"));
    arabicwords::Unit unit, subunit;
    const auto path = boxpdfs::Boxpdf1(unit, subunit, rows, QStringLiteral("2024-01-01"), QStringLiteral("2024-01-31"),
                                       printDate, 8515, 0, 8515, 8515, printTime, QStringLiteral("null"));
    ASSERT_TRUE(path.ok()) << path.failure().detail.toStdString();
    EXPECT_EQ(path.value(), m_documents.path() + QStringLiteral("/1.pdf"));
    // The caller's units now hold the shop's currency names.
    EXPECT_EQ(unit.unit, QStringLiteral("درهم"));
    EXPECT_EQ(subunit.unit, QStringLiteral("فلس"));

    const support::PdfInfo info = support::pdfInfo(path.value());
    // With fewer than three pages, the second page would be the last one or not exist, and the
    // checks on a page in the middle would prove nothing.
    ASSERT_GE(info.pages, 3);
    // 595.28 points is the width of an A4 page: 210 mm / 25.4 * 72.
    EXPECT_NEAR(info.pageSize.width(), 595.28, 0.5);
    const QString first = support::pdfText(path.value(), 1);
    const QString last = support::pdfText(path.value(), info.pages);
    EXPECT_TRUE(first.contains(QStringLiteral("Date:"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("move")));
    // Each running number shrinks to its narrow column and stays whole,
    // whatever the ink of its last digit.
    for (int n = 10; n <= 20; ++n)
        EXPECT_TRUE(first.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(n)))) << n;
    // The head and the header row are printed once, on the first page.
    const QString second = support::pdfPlainText(path.value(), 2);
    // The written counterpart of repeatHeader being false in the tree.
    EXPECT_FALSE(second.contains(QStringLiteral("Date:")));
    EXPECT_FALSE(second.contains(QStringLiteral("البيان"))) << second.toStdString();
    // The numbering goes on to the last row, and the sums follow it.
    EXPECT_TRUE(last.contains(QStringLiteral("1130"))) << last.toStdString();
    // The word boundaries matter here: a plain search for 130 would also be satisfied by the
    // movement number 1130.
    EXPECT_TRUE(last.contains(QRegularExpression(QStringLiteral("\\b130\\b")))) << last.toStdString();
    // The rows add up to 130,000, so 8,515.00 can only be a sum handed to the call. The 1000.00
    // below has no separator and so comes from a row, which shows that rows and sums share the
    // last page.
    EXPECT_TRUE(last.contains(QStringLiteral("8,515.00"))) << last.toStdString();
    EXPECT_TRUE(last.contains(QStringLiteral("1000.00")));

    // A missing settings row ends the call with no document.
    exec(QStringLiteral("DELETE FROM iadadat"));
    // Stays at the end, since the call above cannot succeed once the settings row is gone.
    EXPECT_FALSE(boxpdfs::Boxpdf1(unit, subunit, rows, QString(), QString(), printDate, 0, 0, 0, 0, printTime,
                                  QStringLiteral("null"))
                     .ok());
}

TEST_F(CashDocsTest, CapitalAndZakatPrintTheirAmountsSubtotalsAndTotal)
{
    // The order is card, cheque, stock, box, then two pairs that are subtracted. 1000 + 200 + 100
    // + 50 = 1,350; 300 - 20 = 280; 10 - 400 = -390. The capital is 1350 + 280 - 390 = 1,240.
    const reportdata::AssetAmounts capitalAmounts{100, 50, 1000, 200, 300, 20, 400, 10};
    const doc::Document capital = boxpdfs::capitalDocument(headWith(), capitalAmounts);
    QStringList head = support::headOf(capital);
    ASSERT_GE(head.size(), 6);
    EXPECT_EQ(head[2], QStringLiteral(" التقرير  : رأس المال  "));
    // Here the start date is put first and the end date second, the reverse of the period line of
    // the cash movement.
    EXPECT_EQ(head[5], QStringLiteral(" *عمود بطاقه ,شيك يعتمد على الفتره المحدده الفتره المحدده من   ")
                           + bidi::ltr(QStringLiteral("2024-01-01")) + QStringLiteral(" الي ")
                           + bidi::ltr(QStringLiteral("2024-01-31")));
    auto tables = doc::tables(capital);
    ASSERT_EQ(tables.size(), 4u);
    EXPECT_EQ(tables[0]->widths, (std::vector<double>{100, 50, 50, 100, 80}));
    EXPECT_EQ(rowTexts(tables[0], 0), (QStringList{"الإجمالي", "الشيك", "  بطاقة ", "الرصيد الصندوق", "الجرد "}));
    EXPECT_EQ(rowTexts(tables[0], 1), (QStringList{"1,350.00", "50.00", "100.00", "200.00", "1,000.00"}));
    EXPECT_EQ(rowTexts(tables[1], 1), (QStringList{"280.00", "20.00", "300.00"}));
    EXPECT_EQ(rowTexts(tables[2], 1), (QStringList{"-390.00", "400.00", "10.00"}));
    EXPECT_EQ(rowTexts(tables[3], 0), QStringList{"رأس المال"});
    EXPECT_EQ(rowTexts(tables[3], 1), QStringList{"1,240.00"});

    // Only the stock differs from the capital amounts, 1500 for 1000, and its column is headed as
    // valued at the selling price. The first subtotal becomes 1,850, the total 1850 + 280 - 390 =
    // 1,740, and 2.5% of that is 43.50, in a fifth table of its own.
    const reportdata::AssetAmounts zakatAmounts{100, 50, 1500, 200, 300, 20, 400, 10};
    const doc::Document zakat = boxpdfs::zakatDocument(headWith(), zakatAmounts);
    EXPECT_EQ(support::headOf(zakat)[2], QStringLiteral(" التقرير  : حساب الزكاة  "));
    tables = doc::tables(zakat);
    ASSERT_EQ(tables.size(), 5u);
    EXPECT_EQ(rowTexts(tables[0], 0)[4], QStringLiteral("قيمة المخزون\n بسعر البيع "));
    EXPECT_EQ(rowTexts(tables[0], 1)[0].toStdString(), "1,850.00");
    EXPECT_EQ(rowTexts(tables[3], 0), QStringList{"الإجمالي"});
    EXPECT_EQ(rowTexts(tables[3], 1), QStringList{"1,740.00"});
    EXPECT_EQ(rowTexts(tables[4], 0), QStringList{"الزكاة 2.5%"});
    EXPECT_EQ(rowTexts(tables[4], 1), QStringList{"43.50"});

    // Both written and read back.
    const auto path = boxpdfs::zakat(QStringLiteral("2024-01-01"), QStringLiteral("2024-01-31"), printDate, printTime,
                                     QStringLiteral("null"), 100, 50, 1500, 200, 300, 20, 400, 10);
    ASSERT_TRUE(path.ok());
    const QString text = support::pdfText(path.value());
    // The call takes the eight amounts as plain arguments, in the order of zakatAmounts, so the
    // file has to show the same totals as the tree.
    for (const char* figure : {"1,850.00", "1,740.00", "43.50", "BelvoqPos"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(figure))) << figure << "\n" << text.toStdString();
    const auto capitalPath = boxpdfs::Boxpdf2(QStringLiteral("2024-01-01"), QStringLiteral("2024-01-31"), printDate,
                                              printTime, QStringLiteral("null"), 0, 0, 0, 0, 0, 0, 0, 0);
    ASSERT_TRUE(capitalPath.ok());
    // With every amount zero a document is still written, and it prints 0.00 and not blanks.
    EXPECT_TRUE(support::pdfText(capitalPath.value()).contains(QStringLiteral("0.00")));
}

// foracc is the account the expense belongs to and byn its description. amount is a double, so the
// 250 passed below is stored as 250.0 and printed as 250.00.
Row expense(qint64 id, const QString& account, const QString& byn, double amount)
{
    return Row::of({{QStringLiteral("hrka"), qint64(0)},
                    {QStringLiteral("mas_id"), id},
                    {QStringLiteral("foracc"), account},
                    {QStringLiteral("byn"), byn},
                    {QStringLiteral("date"), QStringLiteral("2024-01-09")},
                    {QStringLiteral("time"), QStringLiteral("08:00:00")},
                    {QStringLiteral("amount"), amount}});
}

TEST_F(CashDocsTest, ExpenseDocumentsPrintRowsTotalsAndWords)
{
    const DocumentHead head = headWith();
    // 0.1 + 0.2 + 0.3 in that order is 0.6000000000000001: printed at the
    // shop's places, without the noise.
    const Rows rows{expense(3, QStringLiteral("كراء"), QStringLiteral("يناير"), 0.1),
                    expense(4, QStringLiteral("كهرباء"), QStringLiteral("فاتورة"), 0.2),
                    expense(5, QStringLiteral("كراء"), QStringLiteral("فبراير"), 250)};
    // The third row alone is 250, so this total is not the sum of the rows. The 0.60 expected
    // below shows that the document prints the total it is handed.
    const double total = 0.1 + 0.2 + 0.3;
    const doc::Document list = pdfmasrof::expenseListDocument(rows, head, total, dinar, centime);
    EXPECT_EQ(list.margins, QMarginsF(10, 20, 10, 20));
    // The line ends with the shop's name from the head, where the cash movement prints a fixed
    // text.
    EXPECT_EQ(support::headOf(list)[1], QStringLiteral("Date:   2024-06-03 |Time:   10:05:09 | متجر النور"));
    EXPECT_EQ(support::headOf(list)[2], QStringLiteral("التقرير  : تقرير بالمصروفات  "));
    auto tables = doc::tables(list);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0]->widths, (std::vector<double>{120, 120, 80, 80, 30, 15}));
    EXPECT_EQ(rowTexts(tables[0], 0), (QStringList{"البيان", "لحساب", "المبلغ", "التاريخ", "ر,ح,م", "#"}));
    EXPECT_EQ(rowTexts(tables[0], 3), (QStringList{"فبراير", "كراء", "250.00", "2024-01-09", "5", "3"}));
    // 240 is 120 + 120 and 125 is 80 + 30 + 15, so the total stands under the amount column of the
    // list.
    EXPECT_EQ(tables[1]->widths, (std::vector<double>{240, 80, 125}));
    EXPECT_EQ(rowTexts(tables[1], 0), (QStringList{words(total), "0.60", ""}));
    EXPECT_EQ(support::cellStyle(tables[1]->rows[0].cells[1]).color, reports::totalRed());

    // These rows are already grouped, one for each account, under total_amount. Their sum, 250.1 +
    // 0.2, is the 250.3 passed as the total.
    const Rows accounts{Row::of({{QStringLiteral("foracc"), QStringLiteral("كراء")}, {QStringLiteral("total_amount"), 250.1}}),
                        Row::of({{QStringLiteral("foracc"), QStringLiteral("كهرباء")}, {QStringLiteral("total_amount"), 0.2}})};
    const doc::Document byAccount = pdfmasrof::accountTotalsDocument(accounts, head, 250.3, dinar, centime);
    EXPECT_EQ(support::headOf(byAccount)[2], QStringLiteral("التقرير  : تقرير بالمصروفات حسب الحساب  "));
    tables = doc::tables(byAccount);
    ASSERT_EQ(tables.size(), 2u);
    // The columns are sized by their content, unlike the fixed widths of the expense list.
    EXPECT_EQ(tables[0]->sizing, doc::ColumnSizing::Content);
    EXPECT_EQ(rowTexts(tables[0], 0), (QStringList{"المبلغ", "لحساب", "#"}));
    EXPECT_EQ(rowTexts(tables[0], 1), (QStringList{"250.10", "كراء", "1"}));
    EXPECT_EQ(rowTexts(tables[0], 2), (QStringList{"0.20", "كهرباء", "2"}));
    // The amount comes first and its words second, the reverse of the expense list.
    EXPECT_EQ(rowTexts(tables[1], 0), (QStringList{"250.30", words(250.3)}));

    // No expenses at all: the list keeps its header row, and the total is still printed as 0.00
    // with its words. The account's name gets a line of its own in the head.
    const doc::Document oneAccount =
        pdfmasrof::accountExpensesDocument({}, head, 0, QStringLiteral("كراء"), dinar, centime);
    const QStringList accountHead = support::headOf(oneAccount);
    EXPECT_EQ(accountHead[2], QStringLiteral(" التقرير  : تقرير بالمصروفات حسب الحساب  "));
    EXPECT_EQ(accountHead[3], QStringLiteral(" لحساب  : كراء  "));
    tables = doc::tables(oneAccount);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0]->rows.size(), 1u);
    EXPECT_EQ(tables[0]->widths, (std::vector<double>{180, 70, 40, 30, 10}));
    EXPECT_EQ(rowTexts(tables[1], 0), (QStringList{words(0), "0.00", ""}));

    // Written through the report centre's call, with the shop's names.
    exec(QStringLiteral("UPDATE iadadat SET omla = 'درهم', omlapart = 'فلس'"));
    arabicwords::Unit unit, subunit;
    const auto path = pdfmasrof::pdfmasrof1(unit, subunit, rows, QStringLiteral("2024-01-01"), QStringLiteral("2024-01-31"),
                                            printDate, total, printTime, QStringLiteral("null"), QStringLiteral("Shop"));
    ASSERT_TRUE(path.ok());
    EXPECT_EQ(unit.unit, QStringLiteral("درهم"));
    const QString text = support::pdfText(path.value());
    EXPECT_TRUE(text.contains(QStringLiteral("250.00"))) << text.toStdString();
    // The unrounded total was passed to the call, so its long form would show up here if the
    // rounding were left out on the way to the file.
    EXPECT_FALSE(text.contains(QStringLiteral("0.6000000000000001")));
    // For this call and the next only success is checked; what their documents hold is checked on
    // the trees above.
    ASSERT_TRUE(pdfmasrof::pdfmasrof2(unit, subunit, accounts, QString(), QString(), printDate, 250.3, printTime,
                                      QStringLiteral("null"), QStringLiteral("Shop"))
                    .ok());
    ASSERT_TRUE(pdfmasrof::pdfmasrof3(unit, subunit, rows, QString(), QString(), printDate, 250.3, printTime,
                                      QStringLiteral("null"), QStringLiteral("Shop"), QStringLiteral("كراء"))
                    .ok());
}

} // namespace
