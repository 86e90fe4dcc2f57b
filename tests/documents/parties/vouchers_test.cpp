// The party vouchers as printed: on A4 and on the roll, for clients and
// suppliers, sent as one job to a printer that writes a PDF file.
#include "documents/parties/partyfixture.h"

#include "base/prefs.h"
#include "documents/common/printjob.h"
#include "documents/engine/output.h"
#include "documents/engine/renderer.h"
#include "documents/parties/grap1.h"
#include "documents/parties/vouchers.h"
#include "domain/parties/voucherdebt.h"
#include "support/builders.h"
#include "support/pdftools.h"
#include "support/scopedprefs.h"
#include "support/testimages.h"

#include <QPrinter>

namespace {

using namespace partytest;
using partydocs::Party;

// Fills the data file with one client and two suppliers, with open debts for the first of each,
// and records whatever a voucher sends to the printer.
class VouchersTest : public PartyFileTest {
public:
    void SetUp() override
    {
        PartyFileTest::SetUp();
        // Deliberately other words than the "دينار" and "سنتيم" a caller passes below, so that a
        // test can tell whose currency was printed.
        exec(QStringLiteral("UPDATE iadadat SET omla = 'درهم', omlapart = 'فلس'"));
        // The copies of the print settings do not reach vouchers.
        prefs::setInteger(QStringLiteral("papercount"), 3);
        // The order of creation matters: the sales and purchases below refer to client 1 and
        // supplier 1, and a later test uses the second supplier as number 2.
        support::newClient({.name = QStringLiteral("أحمد")});
        support::newSupplier({.name = QStringLiteral("مورد الشرق")});
        support::newSupplier({.name = QStringLiteral("مورد الغرب")});
        // The bound values are type, total, rest and state; the paid amount is fixed at 0, so rest
        // equals total. Of the four sales the first two count as debt: 200 + 100 = 300.
        const QString sale = QStringLiteral("INSERT INTO fact (fact_type, total, paye, rest, amil_id, date, time, state) "
                                            "VALUES (?, ?, 0, ?, 1, '2024-05-01', '09:00:00', ?)");
        exec(sale, {4, 200.0, 200.0, 0});
        exec(sale, {4, 100.0, 100.0, 0});
        exec(sale, {5, 70.0, 70.0, 0}); // cash: no debt
        exec(sale, {4, 60.0, 60.0, 2}); // cancelled
        // Same layout for purchases. The first two count, 250 + 50 = 300, and the returned one is
        // left out.
        const QString purchase = QStringLiteral("INSERT INTO factb (fact_type, total, paye, rest, moard_id, date, time, state) "
                                                "VALUES (?, ?, 0, ?, 1, '2024-05-01', '09:00:00', ?)");
        exec(purchase, {4, 250.0, 250.0, 0});
        exec(purchase, {5, 50.0, 50.0, 0}); // any payment type counts
        exec(purchase, {4, 40.0, 40.0, 1}); // returned
    }

    // A printer that writes each job it receives to a PDF file of its own.
    doc::output::Sender pdfPrinter()
    {
        // The lambda captures this and writes to the fixture's lists, so the sender must not
        // outlive the test.
        return [this](const doc::Document& d) {
            // The path is recorded before printing starts, so m_jobs counts every call of the
            // sender, even one whose printing fails. The number comes from the list size: the
            // first job is job1.pdf.
            m_jobs.append(m_dir.filePath(QStringLiteral("job%1.pdf").arg(m_jobs.size() + 1)));
            m_documents.append(d);
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(m_jobs.last());
            // The result of the print is handed back, so a failed print reaches the caller of the
            // voucher as its status.
            return doc::output::printDirect(d, printer);
        };
    }

    support::ScopedPreferences m_prefs;
    // Runs parallel to m_documents: entry i is the PDF written from document i.
    QStringList m_jobs;
    // Hides the member of the same name inherited from the fixture, whose path() the statement
    // tests use.
    QList<doc::Document> m_documents;
};

// An image in the text form in which a voucher takes its logo.
QString pngBase64()
{
    return QString::fromLatin1(support::pngBytes(120, 40, Qt::darkBlue).toBase64());
}

// The texts of the voucher table, row by row, cells joined by "|".
QStringList voucherRows(const doc::Document& d)
{
    // Reads the first table of the document, so a voucher must contain at least one. In an A4
    // voucher row 3 is the amount and row 5, the last, is the balance.
    QStringList out;
    for (const doc::TableRow& r : doc::tables(d).front()->rows)
        out << doc::cellTexts(r).join(QLatin1Char('|'));
    return out;
}

TEST_F(VouchersTest, ClientReceiptOnA4IsOneJobWithTheDebtOfTheFileAndTheAmountInWords)
{
    // The two open credit sales, 200 + 100; the cash sale of 70 and the cancelled one of 60 stay
    // out.
    auto debt = clients::voucherDebt(m_db, 1);
    ASSERT_TRUE(debt.ok());
    EXPECT_DOUBLE_EQ(debt.value(), 300.0);

    // Both units are passed by reference and replaced during the call, so these starting words
    // must not appear on the paper.
    arabicwords::Unit unit{QStringLiteral("دينار")};
    arabicwords::Unit subunit{QStringLiteral("سنتيم")};
    const Status printed = Grap1::sandA4(unit, subunit, 17, printDate, printTime, QStringLiteral("أحمد"), 1500.5,
                                         debt.value(), QStringLiteral("دفعة على الحساب"), true, QStringLiteral("null"),
                                         pdfPrinter());
    ASSERT_TRUE(printed.ok()) << printed.failure().detail.toStdString();
    // One job, although SetUp sets papercount to 3.
    ASSERT_EQ(m_jobs.size(), 1);
    // The caller's unit words now are the shop's.
    EXPECT_EQ(unit.unit, "درهم");
    EXPECT_EQ(subunit.unit, "فلس");

    const doc::Document& d = m_documents.first();
    EXPECT_EQ(d.format.width, doc::PageFormat::a4().width);
    EXPECT_EQ(d.margins, QMarginsF(10, 20, 10, 20));
    // The blocks are checked by position: 2 is the title, 3 the date line, 5 the amount and the
    // last one the signatures. A block inserted before these shifts every index here and in the
    // tests below.
    EXPECT_EQ(doc::texts(d.blocks[2]), QStringList{"سند قبض عميل  "});
    EXPECT_EQ(doc::texts(d.blocks[3]), (QStringList{"Date:   2024-06-03 ", "Time:   10:05:09", " BelvoqPos"}));
    EXPECT_EQ(doc::texts(d.blocks[5]), QStringList{"1,500.50"});
    // Each row is the English label, the value and the Arabic label. The words state 1500.5 as
    // 1500 of the unit and 50 of the subunit.
    EXPECT_EQ(voucherRows(d), (QStringList{"No :|17|السند رقم :", "Date|2024-06-03| التاريخ ",
                                           "Rec.from Mr/Mrs|أحمد| استلمت من السيد/السيدة",
                                           // The amount's label names the shop's currency.
                                           "Amount درهم|ألف وخمسمائة درهم و خمسون فلس|مبلغ  قدره :",
                                           "Payment against|دفعة على الحساب| و ذلك مقابل  :",
                                           "\u064CRemaining Amount|300.00|   رصيد العميل عليكم"}));
    EXPECT_EQ(doc::texts(d.blocks.back()), (QStringList{" المحاسب :", " المستلم :"}));

    // Read back from the written file. The document has three blanks after "Time:", but the text
    // taken from the PDF is expected with one.
    const QString text = support::pdfPlainText(m_jobs.first());
    for (const char* expected : {"1,500.50", "300.00", "Time: 10:05:09", "Payment against", "BelvoqPos"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_EQ(support::pdfInfo(m_jobs.first()).pages, 1);
}

TEST_F(VouchersTest, FiguresAndWordsStateOneAmountOnBothPapers)
{
    // A card payment of 12.3456 at 2 places (as an older version stored
    // it): 12.34 in figures and in words, cut as every figure of the shop,
    // on every paper of both parties (never the words of 12.35).
    arabicwords::Unit unit;
    // Both units start empty and are filled by the A4 calls; the roll calls do not take them.
    arabicwords::Unit subunit;
    const double typed = 12.3456;
    ASSERT_TRUE(Grap1::sandA4(unit, subunit, 1, printDate, printTime, QStringLiteral("أحمد"), typed, 0.0,
                              QStringLiteral("بطاقة"), true, QStringLiteral("null"), pdfPrinter())
                    .ok());
    ASSERT_TRUE(Grap1::sandA4moard(unit, subunit, 2, printDate, printTime, QStringLiteral("مورد الشرق"), typed, 0.0,
                                   QStringLiteral("بطاقة"), false, QStringLiteral("null"), pdfPrinter(), 1)
                    .ok());
    ASSERT_TRUE(Grap1::sand80(3, printDate, QStringLiteral("أحمد"), QStringLiteral("بطاقة"), 1, pdfPrinter(), typed,
                              0.0, QStringLiteral("null"), QString(), QString(), QString())
                    .ok());
    ASSERT_TRUE(Grap1::sand80moard(4, printDate, QStringLiteral("مورد الشرق"), QStringLiteral("بطاقة"), false,
                                   pdfPrinter(), typed, 0.0, QStringLiteral("null"), QString(), QString(), QString(), 1)
                    .ok());
    // The documents arrive in call order: client A4, supplier A4, client roll, supplier roll.
    ASSERT_EQ(m_documents.size(), 4);

    // Computed after the calls, because unit and subunit hold the shop's words only from then on.
    const QString words = arabicwords::amountInWords(12.34, 2, unit, subunit);
    // Guards the test itself: if 12.34 and 12.35 read the same in words, the checks below could
    // not tell cutting from rounding.
    ASSERT_NE(words, arabicwords::amountInWords(12.35, 2, unit, subunit));
    EXPECT_EQ(doc::texts(m_documents[0].blocks[5]), QStringList{"12.34"});
    EXPECT_EQ(voucherRows(m_documents[0])[3], QStringLiteral("Amount درهم|%1|مبلغ  قدره :").arg(words));
    // The supplier's A4 voucher sets the figure between "#" signs; the client's prints it bare.
    EXPECT_EQ(doc::texts(m_documents[1].blocks[5]), QStringList{"#12.34#"});
    EXPECT_EQ(voucherRows(m_documents[1])[3], QStringLiteral("Amount درهم|%1|مبلغ  قدره :").arg(words));
    for (int roll : {2, 3}) {
        SCOPED_TRACE(roll);
        const QStringList texts = doc::texts(m_documents[roll]);
        const qsizetype amount = texts.indexOf(QStringLiteral("Amount"));
        // indexOf gives -1 when the label is missing, and the next line would then read the first
        // text instead of the amount.
        ASSERT_GE(amount, 0);
        EXPECT_EQ(texts[amount + 1], "12.34");
    }
}

// Above 0 the label says "عليكم", at 0 or below "لكم", for both parties. Zero thus falls on the
// other side than in the statements, and a supplier's sign is reversed too: here -300 means that
// the shop owes it 300. The balance is rounded, 12.345 to 12.35, whereas the amount paid is cut.
TEST_F(VouchersTest, TheBalanceLabelFollowsItsSignAndTheFigureIsItsMagnitude)
{
    struct Case {
        Party party;
        double balance;
        const char* label;
        const char* a4Figure;
        const char* rollFigure;
    } cases[] = {
        {Party::Client, 0.0, "   رصيد العميل لكم", "0.00", "0.00"},
        {Party::Client, -25.5, "   رصيد العميل لكم", "25.50", "25.50"},
        {Party::Client, 40.0, "   رصيد العميل عليكم", "40.00", "40.00"},
        {Party::Supplier, -300.0, "   رصيد المورد لكم", "300.00", "300.00"},
        {Party::Supplier, 12.345, "   رصيد المورد عليكم", "12.35", "12.35"},
        {Party::Client, 1227530.5, "   رصيد العميل عليكم", "1,227,530.50", "1,227,530.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        // The party and the balance are the only fields set; the other rows print from default
        // values and are not checked.
        partydocs::Voucher v;
        v.party = c.party;
        v.balance = c.balance;
        const QStringList a4 = voucherRows(partydocs::voucherA4(v));
        // The English label begins with the character U+064C, which belongs to the expected text.
        EXPECT_EQ(a4.last(), QStringLiteral("\u064CRemaining Amount|%1|%2").arg(QString::fromUtf8(c.a4Figure), QString::fromUtf8(c.label)));
        // On the roll the label and its figure are found as neighbouring texts and not as cells of
        // a table row.
        const QStringList roll = doc::texts(partydocs::voucher80(v));
        const qsizetype label = roll.indexOf(QString::fromUtf8(c.label));
        ASSERT_GE(label, 0);
        EXPECT_EQ(roll[label + 1].toStdString(), c.rollFigure);
    }
}

// The caller's 999 and -999 must not show up on paper. The printed balance is the negative of the
// stored one plus the open purchases: -(0 + 300) = -300 for the first supplier, and -(-25.5 + 0) =
// 25.5 for the second.
TEST_F(VouchersTest, SupplierVouchersPrintTheBalanceOfTheFileWhateverTheCallerPasses)
{
    arabicwords::Unit unit;
    arabicwords::Unit subunit;
    // Open purchases of 300, any payment type, and a stored balance of 0:
    // the shop owes the supplier 300.
    ASSERT_TRUE(Grap1::sandA4moard(unit, subunit, 5, printDate, printTime, QStringLiteral("مورد الشرق"), 1500.5, 999.0,
                                   QStringLiteral("تسديد"), false, QStringLiteral("null"), pdfPrinter(), 1)
                    .ok());
    // The second supplier has no purchases, so its balance comes from this stored figure alone.
    exec(QStringLiteral("UPDATE resc SET rasrec = -25.5 WHERE resc_num = 2"));
    ASSERT_TRUE(Grap1::sand80moard(6, printDate, QStringLiteral("مورد الغرب"), QStringLiteral("دفعة"), true, pdfPrinter(),
                                   80.0, -999.0, QStringLiteral("null"), QStringLiteral("0550"), QStringLiteral("وهران"),
                                   QStringLiteral("متجر النور"), 2)
                    .ok());
    ASSERT_EQ(m_jobs.size(), 2);

    const doc::Document& a4 = m_documents[0];
    EXPECT_EQ(doc::texts(a4.blocks[2]), QStringList{"سند صرف مورد"});
    EXPECT_EQ(doc::texts(a4.blocks[5]), QStringList{"#1,500.50#"});
    const QStringList rows = voucherRows(a4);
    EXPECT_EQ(rows[2], "Pay To Mr/Mrs|مورد الشرق| تم تسليم السيد/السيدة");
    // Compares only the label in front of the first "|"; the words of the amount are checked in
    // the tests above.
    EXPECT_EQ(rows[3].section(QLatin1Char('|'), 0, 0), "Amount درهم");
    EXPECT_EQ(rows[5], "\u064CRemaining Amount|300.00|   رصيد المورد لكم");
    EXPECT_EQ(unit.unit, "درهم");
    EXPECT_TRUE(support::pdfPlainText(m_jobs[0]).contains(QStringLiteral("#1,500.50#")));

    // The supplier owes the shop 25.5: "عليكم".
    const QStringList roll = doc::texts(m_documents[1]);
    // The flag passed as true gives a receipt, "سند قبض مورد"; the A4 call passed false and got
    // "سند صرف مورد".
    EXPECT_TRUE(roll.contains(QStringLiteral("سند قبض مورد")));
    const qsizetype label = roll.indexOf(QStringLiteral("   رصيد المورد عليكم"));
    ASSERT_GE(label, 0);
    EXPECT_EQ(roll[label + 1], "25.50");

    // A supplier number the file does not know prints nothing.
    EXPECT_FALSE(Grap1::sand80moard(7, printDate, QStringLiteral("م"), QString(), true, pdfPrinter(), 1.0, 0.0,
                                    QStringLiteral("null"), QString(), QString(), QString(), 42)
                     .ok());
    // Still the two earlier jobs: the unknown supplier fails before the sender is called.
    EXPECT_EQ(m_jobs.size(), 2);
    // Positive because this supplier owes the shop: the value has the sign that the voucher's
    // label follows.
    auto none = Grap1::getdin(2);
    ASSERT_TRUE(none.ok());
    EXPECT_DOUBLE_EQ(none.value(), 25.5);
}

// Kind 1 is the receipt. Kinds 0 and 2 both take the payment title and label, so the choice is "1
// or not 1" and not a plain true or false.
TEST_F(VouchersTest, TheRollVoucherCarriesTheShopLinesAndPaymentTextsForEveryKindButOne)
{
    for (int kind : {1, 0, 2}) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(Grap1::sand80(9, printDate, QStringLiteral("أحمد"), QStringLiteral("دفعة"), kind, pdfPrinter(), 250.0, 40.0,
                                  QStringLiteral(" "), QStringLiteral("0550 12"), QStringLiteral("وهران"),
                                  QStringLiteral("متجر النور"))
                        .ok());
        // Taken afresh on each pass, since the next voucher appends to the list and may move its
        // entries.
        const doc::Document& d = m_documents.last();
        EXPECT_EQ(d.flow, doc::Flow::Roll);
        EXPECT_EQ(d.margins, doc::rollMargins(0, 10)); // inside the 72 mm a roll printer prints
        const QStringList texts = doc::texts(d);
        const bool receipt = kind == 1;
        // The shop's name comes first on paper although it is the last argument, after the phone
        // number and the address.
        EXPECT_EQ(texts.mid(0, 4), (QStringList{"متجر النور", "0550 12", "وهران", receipt ? "سند قبض" : "سند صرف"}));
        EXPECT_TRUE(texts.contains(receipt ? QStringLiteral("Rec.from Mr/Mrs") : QStringLiteral("Pay To Mr/Mrs")));
        EXPECT_TRUE(texts.contains(QStringLiteral("250.00")));
        EXPECT_EQ(texts.last(), "هذا السند حراري يرجى تصويره");
        const auto info = support::pdfInfo(m_jobs.last());
        EXPECT_EQ(info.pages, 1);
        // 80 mm in points: 80 / 25.4 * 72 = 226.77.
        EXPECT_NEAR(info.pageSize.width(), 226.77, 0.5);
    }
    // One job for each of the three kinds, again regardless of papercount.
    EXPECT_EQ(m_jobs.size(), 3);
}

TEST_F(VouchersTest, ALogoThatIsNoImageTextLeavesTheOnePointBlockOnBothPapers)
{
    // Four ways of having no logo: the text "null", an empty string, a blank, and text that does
    // not decode to an image.
    for (const QString& logo : {QStringLiteral("null"), QString(), QStringLiteral(" "), QStringLiteral("@@not base64@@")}) {
        partydocs::Voucher v;
        v.logo = logo;
        for (const doc::Document& d : {partydocs::voucherA4(v), partydocs::voucher80(v)}) {
            EXPECT_TRUE(doc::images(d).empty()) << logo.toStdString();
            // On the roll the blocks sit inside a column, so the first element is one level deeper
            // than on A4.
            const doc::Node& first = d.flow == doc::Flow::Roll ? std::get<doc::Column>(d.blocks[0].content).children[0] : d.blocks[0];
            const auto* g = std::get_if<doc::Gap>(&first.content);
            // Fatal, because the next line reads through the pointer.
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(g->height, 1.0);
        }
    }
    partydocs::Voucher v;
    v.logo = pngBase64();
    const doc::Document a4 = partydocs::voucherA4(v);
    const auto images = doc::images(a4);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images.front()->fit, doc::ImageFit::Width);
    // With the fit set to Width, the 60 is the width of the logo.
    EXPECT_EQ(images.front()->size, 60.0);
    // For the roll it is enough that a voucher with a logo can be laid out.
    EXPECT_TRUE(doc::paginate(partydocs::voucher80(v)).ok());
}

TEST_F(VouchersTest, WithoutAPrinterOrWithOneNoLongerInstalledNothingIsPrinted)
{
    arabicwords::Unit unit;
    arabicwords::Unit subunit;
    // With no printer chosen, onPrinter still yields a sender, and the failure comes back through
    // the voucher's status.
    const Status none = Grap1::sandA4(unit, subunit, 1, printDate, printTime, QStringLiteral("أحمد"), 10.0, 0.0, QString(),
                                      true, QStringLiteral("null"), printjob::onPrinter(std::nullopt));
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.failure().key, "printerNotChosen");

    PrinterRecord gone;
    gone.url = QStringLiteral("printer-that-was-removed");
    gone.name = QStringLiteral("Caisse 2");
    const Status missing = Grap1::sand80(1, printDate, QStringLiteral("أحمد"), QString(), 1, printjob::onPrinter(gone), 10.0,
                                         0.0, QStringLiteral("null"), QString(), QString(), QString());
    ASSERT_FALSE(missing.ok());
    // Gone from a running print service; where none runs, the failure says
    // that instead.
    EXPECT_TRUE(missing.failure().key == "printerNotInstalled" || missing.failure().key == "printServiceDown")
        << missing.failure().key.toStdString();
    // The detail holds the printer's name, not its url, so a message can say which printer is
    // meant.
    EXPECT_EQ(missing.failure().detail, "Caisse 2");

    // No settings row: the A4 voucher fails before anything is sent.
    exec(QStringLiteral("DELETE FROM iadadat"));
    // Uses the recording sender on purpose: it notes each call before it prints, so the empty list
    // below proves that nothing was sent, and not merely that printing failed.
    EXPECT_FALSE(Grap1::sandA4(unit, subunit, 1, printDate, printTime, QStringLiteral("أحمد"), 10.0, 0.0, QString(), true,
                               QStringLiteral("null"), pdfPrinter())
                     .ok());
    EXPECT_TRUE(m_jobs.isEmpty());
}

} // namespace
