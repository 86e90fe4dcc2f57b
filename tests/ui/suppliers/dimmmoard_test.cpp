// The supplier debts list in the program's window on a real data file,
// driven by keys: its rows, search and total, the settlement it opens and
// the list read again when that closes, the remaining-amounts document, and
// the reprint of a voucher by its number onto a printer writing PDF files.
#include "base/pos.h"
#include "data/startup/startsequence.h"
#include "support/documentsfolder.h"
#include "support/openedfiles.h"
#include "support/pdftools.h"
#include "support/qtprinters.h"
#include "support/screentest.h"
#include "support/supplierrows.h"
#include "support/voucherprinter.h"
#include "ui/suppliers/dimmmoard.h"
#include "ui/suppliers/supplierdebtsmodel.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

namespace {

// SetUp gives every test the same three suppliers and five invoices. The tests rely on the order
// in which they are added, as they name suppliers and invoices by number.
class DimmmoardTest : public support::ScreenTest {
protected:
    void SetUp() override
    {
        support::ScreenTest::SetUp();
        SqlDb db;
        // The start has to finish without a failure before rows are added, since they go into the
        // tables of the same file.
        ASSERT_TRUE(startup::runAll(db, QStringLiteral("null")).isEmpty());
        // The amounts expected in the list are texts with two decimals, such as "50.50", so the
        // setting is fixed here.
        pos::decimalplaces = 2;
        // 1: two open credit invoices, one cancelled, one unpaid cash one.
        m_alpha = support::addSupplier(QStringLiteral("Alpha"), -500);
        // The numbers are the total and what is still owed: 100 with 30 open, then 90 with 20.5
        // open. Alpha therefore owes 50.5 and has paid 139.5 of 190.
        support::addPurchase(m_alpha, 100, 30);
        support::addPurchase(m_alpha, 90, 20.5);
        // This invoice and the next must stay out of the list. Counted in, they would add 180 to
        // Alpha's 50.50; its balance of -500 is not counted either.
        support::addPurchase(m_alpha, 90, 90, 4, 2);
        support::addPurchase(m_alpha, 90, 90, 5);
        // 2: owed only its balance. 3: a large rest.
        support::addSupplier(QStringLiteral("Bravo"), 300);
        const qint64 charlie = support::addSupplier(QStringLiteral("مؤسسة النور"));
        // The fifth invoice written, which the report test updates as factb_id 5: 1500 in total
        // with 1000 open, so 500 is paid.
        support::addPurchase(charlie, 1500, 1000);
    }

    // A failure is only recorded here, because the function returns a pointer and cannot hold a
    // fatal assertion; callers check for null themselves.
    Dimmmoard* openList()
    {
        auto* list = open<Dimmmoard>(ScreenId::Dimmmoard);
        EXPECT_NE(list, nullptr);
        return list;
    }

    // Each row becomes one text with its cells parted by spaces, for example "1 Alpha 50.50" for
    // number, name and rest.
    static QStringList rows(Dimmmoard* list)
    {
        return support::rowTexts(list->model(), SupplierDebtsModel::ColumnCount);
    }

    // Finds the action by the MenuItem value kept in its data, not by its caption or place, and
    // triggers it without opening the menu. Events are processed so that a dialog or document it
    // starts is there on return.
    static void choose(Dimmmoard* list, Dimmmoard::MenuItem item)
    {
        for (QAction* a : list->menu()->actions()) {
            if (a->data().toInt() == item)
                a->trigger();
        }
        QApplication::processEvents();
    }

    qint64 m_alpha = 0;
    // Members are built before SetUp runs, so this and m_opened are in place before the list is
    // opened.
    support::DocumentsFolder m_documents;
    support::OpenedFiles m_opened;
};

TEST_F(DimmmoardTest, ListsWhatIsOwedOnCreditInvoicesAndReadsAgainAfterTheSettlement)
{
    Dimmmoard* list = openList();
    ASSERT_NE(list, nullptr);
    // 30 + 20.5 gives Alpha's 50.50, and the 1,000.00 of the other supplier brings the total to
    // 1,050.50. Bravo is missing because it has no invoice, whatever its balance.
    EXPECT_EQ(rows(list), QStringList({"1 Alpha 50.50", "3 مؤسسة النور 1,000.00"}));
    EXPECT_EQ(list->totalText(), QStringLiteral("1,050.50"));

    auto* search = child<QLineEdit>(list, "search");
    struct Case {
        const char* text;
        QStringList rows;
        const char* total;
    };
    // The search ignores case ("alp" finds Alpha) and matches inside a name, not just at its
    // start. The total follows the rows left, down to 0.00 for none, and an empty text brings back
    // all rows.
    const Case cases[] = {
        {"alp", {"1 Alpha 50.50"}, "50.50"},
        {"Bravo", {}, "0.00"},
        {"النور", {"3 مؤسسة النور 1,000.00"}, "1,000.00"},
        {"zz", {}, "0.00"},
        {"", {"1 Alpha 50.50", "3 مؤسسة النور 1,000.00"}, "1,050.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        typeInto(search, QString::fromUtf8(c.text));
        EXPECT_EQ(rows(list), c.rows);
        EXPECT_EQ(list->totalText(), QString::fromLatin1(c.total));
    }

    // Return on a line opens the settlement of that supplier; while it is
    // open an invoice is paid; leaving it shows the list as it is now.
    list->view()->setFocus();
    // Ctrl+Home makes the first line current, so that Return opens the settlement of Alpha.
    QTest::keyClick(list->view(), Qt::Key_Home, Qt::ControlModifier);
    pressKey(list->view(), Qt::Key_Return);
    EXPECT_EQ(topScreen(), QStringLiteral("tasdidmoard"));
    SqlDb db;
    // Written straight to the file while the settlement covers the list, so the list can learn of
    // it only by reading again. With 30 paid off, Alpha falls from 50.50 to 20.50 and the total
    // from 1,050.50 to 1,020.50.
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE factb SET paye = total, rest = 0 WHERE factb_id = 1")).ok());
    nav().pop();
    QApplication::processEvents();
    // The same list object must be on top again, since its rows are read through the old pointer.
    ASSERT_EQ(nav().top(), list);
    EXPECT_EQ(rows(list), QStringList({"1 Alpha 20.50", "3 مؤسسة النور 1,000.00"}));
    EXPECT_EQ(list->totalText(), QStringLiteral("1,020.50"));
}

TEST_F(DimmmoardTest, ReportShowsTheRemainingAmountsAsTheyStandWhateverTheSearch)
{
    Dimmmoard* list = openList();
    ASSERT_NE(list, nullptr);
    // Leaves only Alpha on the screen; the document must still name the other supplier.
    typeInto(child<QLineEdit>(list, "search"), QStringLiteral("alp"));
    // Paid on another workstation after the list opened.
    SqlDb db;
    // The screen was filled when 1000 was still open. Finding 1100.0 and 400.0 in the document
    // proves that it reads the file itself and does not copy the rows shown.
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE factb SET paye = 1100, rest = 400 WHERE factb_id = 5")).ok());
    choose(list, Dimmmoard::Report);
    const QStringList opened = m_opened.take();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QFileInfo(opened.first()).fileName(), QStringLiteral("1.pdf"));
    const QString text = support::pdfPlainText(opened.first());
    // Total, paid and rest for each supplier, then the sums: 190 + 1500 = 1690, 139.5 + 1100 =
    // 1239.5 and 50.5 + 400 = 450.5.
    for (const char* expected : {"Alpha", "190.0", "139.5", "50.5", "مؤسسة النور", "1500.0", "1100.0", "400.0",
                                 "1690.0", "1239.5", "450.5"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << " not in:\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Bravo")));
    EXPECT_TRUE(text.contains(list->stamp().date));
}

TEST_F(DimmmoardTest, ReprintFindsTheNumberOfTheKindAskedAndPrintsOnThePaperChosen)
{
    // The third argument is the kind, 1 for a receipt and 2 for a payment. Both kinds draw their
    // numbers from one sequence, so a number that exists can still belong to the other kind.
    const qint64 receipt = support::addSupplierVoucher(m_alpha, 1, 250.5, QStringLiteral("opening"), 0,
                                                       QStringLiteral("2024-02-03"), QStringLiteral("08:09:10"));
    const qint64 payment = support::addSupplierVoucher(m_alpha, 2, 40, QStringLiteral("settled"), 1);
    // The table below types these numbers, so the test stops if the vouchers received others.
    ASSERT_EQ(receipt, 1);
    ASSERT_EQ(payment, 2);
    support::VoucherPrinter printer;

    Dimmmoard* list = openList();
    ASSERT_NE(list, nullptr);
    enum Start { Save, Enter };
    // What must follow the number: a message, no reaction at all, or the paper choice answered
    // with the roll or with A4.
    enum Outcome { NotFound, Nothing, Roll, A4 };
    struct Case {
        const char* what;
        Dimmmoard::MenuItem item;
        const char* typed;
        Start start;
        Outcome outcome;
        // Texts of the job printed.
        QStringList printed;
    };
    // "1x" shows how the two ways differ. Enter judges the whole text, which is no number, and
    // does nothing; Save uses the last whole number the field held while it was typed, the 1
    // before the x, and prints receipt 1. An untouched field counts as 0, which no voucher has.
    const Case cases[] = {
        {"Save on the untouched field looks up 0", Dimmmoard::ReprintReceipt, "", Save, NotFound, {}},
        {"a payment's number is no receipt", Dimmmoard::ReprintReceipt, "2", Save, NotFound, {}},
        {"Enter on a text that is no whole number", Dimmmoard::ReprintReceipt, "1x", Enter, Nothing, {}},
        {"Save keeps the last whole number typed", Dimmmoard::ReprintReceipt, "1x", Save, A4,
         {"سند قبض مورد", "#250.50#", "opening", "2024-02-03", "08:09:10"}},
        {"Enter on the receipt's number", Dimmmoard::ReprintReceipt, "1", Enter, Roll, {"سند قبض", "250.5"}},
        {"a receipt's number is no payment", Dimmmoard::ReprintPayment, "1", Enter, NotFound, {}},
        {"the payment by Save", Dimmmoard::ReprintPayment, "2", Save, A4, {"سند صرف مورد", "#40.00#", "settled"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken before the dialog opens, so that the jobs of this round can be told from those of
        // earlier ones.
        const int jobs = int(printer.files().size());
        choose(list, c.item);
        QDialog* number = shown(QStringLiteral("voucherReprint"));
        ASSERT_NE(number, nullptr);
        auto* field = child<QLineEdit>(number, "voucherNumber");
        ASSERT_EQ(QApplication::focusWidget(), field);
        support::typeText(field, QString::fromLatin1(c.typed));
        if (c.start == Save)
            press(child<QPushButton>(number, "save"));
        else
            pressKey(field, Qt::Key_Return);

        switch (c.outcome) {
        case NotFound: {
            QDialog* miss = shown(QStringLiteral("voucherNotFound"));
            ASSERT_NE(miss, nullptr);
            EXPECT_EQ(child<QLabel>(miss, "content")->text(), QStringLiteral("لايوجد سند قبض بهذا الرقم"));
            press(child<QPushButton>(miss, "exit"));
            // The number dialog stays for another number.
            EXPECT_EQ(shown(QStringLiteral("voucherReprint")), number);
            press(child<QPushButton>(number, "cancel"));
            break;
        }
        case Nothing:
            // Neither the message nor the paper choice may appear, and the number dialog stays
            // open; it is cancelled so that the next round starts from the list.
            EXPECT_EQ(shown(QStringLiteral("voucherNotFound")), nullptr);
            EXPECT_EQ(shown(QStringLiteral("voucherPaper")), nullptr);
            EXPECT_EQ(shown(QStringLiteral("voucherReprint")), number);
            press(child<QPushButton>(number, "cancel"));
            break;
        case Roll:
        case A4: {
            // Once the voucher is found, the number dialog closes before the paper is chosen. Both
            // outcomes share this branch and differ only in the button pressed.
            EXPECT_EQ(shown(QStringLiteral("voucherReprint")), nullptr);
            QDialog* paper = shown(QStringLiteral("voucherPaper"));
            ASSERT_NE(paper, nullptr);
            press(child<QPushButton>(paper, c.outcome == A4 ? "a4" : "roll"));
            EXPECT_EQ(shown(QStringLiteral("voucherPaper")), nullptr);
            break;
        }
        }
        EXPECT_EQ(shown(QStringLiteral("voucherReprint")), nullptr);
        // A case without expected texts must add no job, and one with texts exactly one. Fatal,
        // because last() below has to be the file of this round.
        ASSERT_EQ(printer.files().size(), jobs + (c.printed.isEmpty() ? 0 : 1));
        if (!c.printed.isEmpty()) {
            const QString text = support::pdfPlainText(printer.files().last());
            for (const QString& expected : c.printed)
                EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " not in:\n" << text.toStdString();
        }
    }
    // Builds a list as long as the jobs with the same name in each place, so a single job sent to
    // another printer fails the comparison.
    EXPECT_EQ(printer.printers(), QStringList(printer.files().size(), QStringLiteral("test-pdf-printer")));
    // Leaving the paper choice by `S.Exit` prints nothing.
    choose(list, Dimmmoard::ReprintPayment);
    // Number 2 is the payment, so the lookup succeeds and the paper choice does open before it is
    // left.
    support::typeText(child<QLineEdit>(shown(QStringLiteral("voucherReprint")), "voucherNumber"), QStringLiteral("2"));
    press(child<QPushButton>(shown(QStringLiteral("voucherReprint")), "save"));
    press(child<QPushButton>(shown(QStringLiteral("voucherPaper")), "exit"));
    // The three jobs are those of the table, two on A4 and one on the roll.
    EXPECT_EQ(printer.files().size(), 3);
}

} // namespace
