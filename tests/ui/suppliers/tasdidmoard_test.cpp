// The settlement of one supplier's credit purchase invoices in the
// program's window on a real data file, driven by keys: the table and the
// figure, the search by number, the two reports read when asked, pay-all
// with its excess box, pay-one with its limit and the date it keeps, the
// vouchers printed onto a printer writing PDF files, the refresh after a
// payment, and the row menu.
#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/startup/startsequence.h"
#include "support/cashboxfile.h"
#include "support/documentsfolder.h"
#include "support/modal.h"
#include "support/openedfiles.h"
#include "support/pdftools.h"
#include "support/screentest.h"
#include "support/supplierrows.h"
#include "support/users.h"
#include "support/voucherprinter.h"
#include "ui/parties/paymentdialog.h"
#include "ui/shell/languageswitch.h"
#include "ui/shell/switchprovider.h"
#include "ui/suppliers/settlementmodel.h"
#include "ui/suppliers/tasdidmoard.h"
#include "ui/widgets/calendardialog.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>

namespace {

// Drives a supplier's settlement screen by key presses and button clicks, then checks the result
// in the window, in the stored rows and in the text of the PDFs it produces. SetUp seeds one
// supplier with six purchases, of which numbers 1, 2 and 6 appear in the table; the tests'
// expected figures derive from those amounts. The usual path runs from openScreen and selectRow to
// a PaymentDialog, then to the voucher offer, and ends in queries on the data file. The screen
// reloads some time after a payment, so a test that reads the table again has to call
// waitForRefresh first.
class TasdidmoardTest : public support::ScreenTest {
protected:
    // The order matters: the base fixture comes first, then the startup sequence that readies the
    // data file, then the rows. Purchases are numbered in the order they are added, and the tests
    // rely on those numbers, so a new purchase belongs after the last one.
    void SetUp() override
    {
        support::ScreenTest::SetUp();
        SqlDb db;
        ASSERT_TRUE(startup::runAll(db, QStringLiteral("null")).isEmpty());
        // A global setting that the expected texts depend on, such as 502.50 in the figure and the
        // cut from 100.996 to 100.99.
        pos::decimalplaces = 2;
        support::setCashBalance(1000);
        m_supplier = support::addSupplier(QStringLiteral("مؤسسة النور"), 20);
        support::addPurchase(m_supplier, 300, 300); // 1
        support::addPurchase(m_supplier, 250, 200); // 2
        support::addPurchase(m_supplier, 90, -10);  // 3: overpaid, left out of the table
        support::addPurchase(m_supplier, 80, 80, 4, 2); // 4: cancelled
        support::addPurchase(m_supplier, 60, 60, 5);    // 5: cash
        // Table rows and invoice numbers part ways here: 3, 4 and 5 are not listed, so row 2 of
        // the table is invoice 6.
        support::addPurchase(m_supplier, 700, 12.5);    // 6
        support::query(QStringLiteral("INSERT INTO buyprod (bey_id, factb_id, product_id, product_name, product_cost, "
                                      "cost_total, product_quantity) VALUES (1, 1, 1, 'sucre', 100, 300, 3)"));
        m_printer = std::make_unique<support::VoucherPrinter>();
        // The provider is a single shared instance that outlives the test, which is why TearDown
        // switches it off again.
        ASSERT_TRUE(SwitchProvider::instance().toggleSwitch1(true).ok());
    }
    void TearDown() override
    {
        (void)SwitchProvider::instance().toggleSwitch1(false);
        // Released by hand because the fixture's members are destroyed only after TearDown has
        // returned, which would be later than the base class's own clean-up.
        m_printer.reset();
        support::ScreenTest::TearDown();
    }

    // ASSERT macros cannot be used in a function that returns a value, so this one only records
    // the failure and may return null. Each caller therefore asserts on the pointer before using
    // it.
    tasdidmoard* openScreen()
    {
        auto* screen = open<tasdidmoard>(ScreenId::tasdidmoard, {m_supplier, {QStringLiteral("مؤسسة النور")}});
        EXPECT_NE(screen, nullptr);
        return screen;
    }

    // One text per invoice, its cells joined by spaces: number, time, date, total, paid and rest.
    static QStringList rows(tasdidmoard* screen)
    {
        return support::rowTexts(screen->model(), SettlementModel::Menu);
    }

    // Rows count from 0. Ctrl+Home first returns to the top, so the outcome does not depend on the
    // row that was current before: row 1 is one Down from the top, which is invoice 2.
    static void selectRow(QTableView* view, int row)
    {
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < row; ++i)
            QTest::keyClick(view, Qt::Key_Down);
    }

    // The reload that follows a change, 300 ms after it.
    static void waitForRefresh(QSignalSpy& spy)
    {
        // Printing or reading a PDF may take longer than the delay, so the signal may already be
        // in the spy. Waiting then would look for a second signal and time out. For the same
        // reason the spy has to be created before the payment is made.
        if (spy.isEmpty()) {
            ASSERT_TRUE(spy.wait(2000));
        }
    }

    // A hidden label counts as no error, even if it still holds a text; so does a label that does
    // not exist. Tests compare with an empty string to say that no error is showing.
    static QString errorUnder(PaymentDialog* d, const char* line)
    {
        auto* label = d->findChild<QLabel*>(QString::fromLatin1(line));
        return label && label->isVisible() ? label->text() : QString();
    }

    static void fill(PaymentDialog* d, const QString& amount, const QString& statement)
    {
        typeInto(d->amountField(), amount);
        typeInto(d->statementField(), statement);
    }

    qint64 m_supplier = 0;
    std::unique_ptr<support::VoucherPrinter> m_printer;
    support::DocumentsFolder m_documents;
    // take() hands over the files opened since the previous call and empties the list, so a test
    // can expect exactly one file per action.
    support::OpenedFiles m_opened;
};

// The figure is 300 + 200 + 12.50 - 10 = 502.50: the overpaid invoice lowers it without being
// listed, while the cancelled 80 and the cash 60 stay out of both.
TEST_F(TasdidmoardTest, ShowsTheOpenInvoicesTheFigureAndTheReportsAsTheyStandWhenAsked)
{
    tasdidmoard* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    // The paid column is the total less the rest: 250 - 200 = 50 for invoice 2 and 700 - 12.50 =
    // 687.50 for invoice 6.
    EXPECT_EQ(rows(screen), QStringList({"1 09:00:00 2024-03-01 300.00 0.00 300.00",
                                         "2 09:00:00 2024-03-01 250.00 50.00 200.00",
                                         "6 09:00:00 2024-03-01 700.00 687.50 12.50"}));
    // The overpaid invoice counts in the figure.
    EXPECT_EQ(screen->totalText(), QStringLiteral("502.50"));
    EXPECT_EQ(child<QLabel>(screen, "supplierName")->text(), QStringLiteral("المورد : مؤسسة النور"));
    auto* search = child<QLineEdit>(screen, "search");
    typeInto(search, QStringLiteral("6"));
    EXPECT_EQ(rows(screen).size(), 1);
    // An Arabic-Indic two has to find invoice 2 just as the Latin digit would.
    typeInto(search, QStringLiteral("٢"));
    // value(0) gives an empty string when nothing matches, so a failed search fails the comparison
    // instead of reading past the end of the list.
    EXPECT_EQ(rows(screen).value(0).left(1), QStringLiteral("2"));
    typeInto(search, QString());
    EXPECT_EQ(rows(screen).size(), 3);

    // Paid elsewhere after the screen opened: both reports show it.
    SqlDb db;
    // Written straight to the data file, behind the screen's back, so a report built from the rows
    // already loaded would still include invoice 2.
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE factb SET rest = 0, paye = 250 WHERE factb_id = 2")).ok());
    struct Case {
        tasdidmoard::ReportItem item;
        QStringList present;
        QStringList absent;
    };
    // With invoice 2 settled, 1 and 6 remain: 300 + 700 = 1000 in total, 0 + 687.50 paid and 300 +
    // 12.50 = 312.50 left. The 250.0 of invoice 2 must be gone from the summary. The figures are
    // searched as parts of the text, so 1000.0 also matches 1000.00.
    const Case cases[] = {
        {tasdidmoard::Summary, {"مؤسسة النور", "1000.0", "687.5", "312.5"}, {"250.0"}},
        {tasdidmoard::Detailed, {"sucre", "300.0"}, {}},
    };
    for (const Case& c : cases) {
        // The entry is found by the item stored in its data, not by its label or place. If none
        // matches, no file is opened and the size check below stops the test.
        for (QAction* a : screen->reportMenu()->actions()) {
            if (a->data().toInt() == c.item)
                a->trigger();
        }
        const QStringList opened = m_opened.take();
        ASSERT_EQ(opened.size(), 1);
        const QString text = support::pdfPlainText(opened.first());
        for (const QString& p : c.present)
            EXPECT_TRUE(text.contains(p)) << p.toStdString() << " not in:\n" << text.toStdString();
        for (const QString& a : c.absent)
            EXPECT_FALSE(text.contains(a)) << a.toStdString() << " in:\n" << text.toStdString();
    }
}

// The reports are asked for without waiting for the screen's reload, so their figures have to come
// from the data file and not from the table.
TEST_F(TasdidmoardTest, APaymentMadeOnTheScreenIsTakenCutAndPrintedByTheReportsAskedForAfterIt)
{
    tasdidmoard* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    selectRow(screen->view(), 0);
    pressKey(screen->view(), Qt::Key_Return);
    auto* d = shown<PaymentDialog>(QStringLiteral("payOneDialog"));
    ASSERT_NE(d, nullptr);
    // Cut to the shop's decimals, as the clients' side takes it: never
    // rounded up to 101.00.
    fill(d, QStringLiteral("100.996"), QStringLiteral("جزء"));
    pressKey(d->amountField(), Qt::Key_Return);
    QDialog* offer = shown(QStringLiteral("voucherPaper"));
    ASSERT_NE(offer, nullptr);
    // Leaving the paper offer without choosing a paper does not undo the payment, as the stored
    // rows below show.
    press(child<QPushButton>(offer, "exit"));
    EXPECT_EQ(stored("SELECT mlgh FROM sandmo"), QStringLiteral("100.99"));
    EXPECT_EQ(stored("SELECT rest, paye FROM factb WHERE factb_id = 1"), QStringLiteral("199.01|100.99"));

    struct Case {
        tasdidmoard::ReportItem item;
        QStringList present;
    };
    // Paid is 100.99 + 50 + 687.50 = 838.49 and left is 199.01 + 200 + 12.50 = 411.51. An amount
    // rounded up to 101.00 would change both sums.
    const Case cases[] = {
        {tasdidmoard::Summary, {"838.49", "411.51"}},
        {tasdidmoard::Detailed, {"100.99", "199.01"}},
    };
    for (const Case& c : cases) {
        // Drops whatever was opened earlier, so that the count below concerns this report alone.
        m_opened.take();
        for (QAction* a : screen->reportMenu()->actions()) {
            if (a->data().toInt() == c.item)
                a->trigger();
        }
        const QStringList opened = m_opened.take();
        ASSERT_EQ(opened.size(), 1);
        const QString text = support::pdfPlainText(opened.first());
        for (const QString& p : c.present)
            EXPECT_TRUE(text.contains(p)) << p.toStdString() << " not in:\n" << text.toStdString();
    }
}

// The dialog's total is 300 + 200 + 12.50 = 512.50, which is 10 more than the screen's figure
// because the overpaid invoice can take no payment. Paying 600 therefore leaves an excess of
// 87.50.
TEST_F(TasdidmoardTest, PayAllSpreadsTheAmountAndPutsATickedExcessOnTheBalance)
{
    tasdidmoard* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    QSignalSpy refreshed(screen, &tasdidmoard::refreshed);
    press(child<QPushButton>(screen, "payment"));
    auto* d = shown<PaymentDialog>(QStringLiteral("payAllDialog"));
    ASSERT_NE(d, nullptr);
    // What a pay-all can spread: the open rests only.
    EXPECT_EQ(child<QLabel>(d, "total")->text(), QStringLiteral("512.50"));
    EXPECT_EQ(d->amountText(), QStringLiteral("0"));
    auto* surplus = child<QFrame>(d, "surplusBox");

    // 0, then no statement, then an excess without the tick: nothing posted.
    const QString before = support::supplierAccountTables();
    press(d->payButton());
    EXPECT_EQ(errorUnder(d, "amountError"), S::InvalidAmountEntered());
    fill(d, QStringLiteral("600"), QString());
    // The box appears as soon as the amount typed goes over 512.50, before the pay button is
    // pressed.
    EXPECT_TRUE(surplus->isVisible());
    press(d->payButton());
    EXPECT_EQ(errorUnder(d, "statementError"), S::fillfield());
    typeInto(d->statementField(), QStringLiteral("تسديد"));
    press(d->payButton());
    // Amount and statement are both valid by now, so the unticked excess is the only thing left to
    // hold the dialog open.
    EXPECT_EQ(shown(QStringLiteral("payAllDialog")), d);
    EXPECT_EQ(support::supplierAccountTables(), before);

    // By cheque, ticked: every open invoice paid, the excess off the balance.
    pressKey(child<QToolButton>(d, "cheque"), Qt::Key_Space);
    pressKey(child<QCheckBox>(d, "surplusTick"), Qt::Key_Space);
    press(d->payButton());
    EXPECT_EQ(shown(QStringLiteral("payAllDialog")), nullptr);
    QDialog* offer = shown(QStringLiteral("voucherPaper"));
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(child<QLabel>(offer, "content")->text(), QStringLiteral("تم تسديد الفواتير بنجاح"));
    press(child<QPushButton>(offer, "a4"));
    ASSERT_EQ(m_printer->files().size(), 1);
    const QString printed = support::pdfPlainText(m_printer->files().first());
    for (const char* expected : {"سند صرف مورد", "#600.00#", "تسديد"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(expected))) << expected << " not in:\n" << printed.toStdString();

    const QString today = supplierdocuments::Stamp::now().date;
    // One voucher carries the whole 600, excess included; a cheque is stored as type_daf 3, where
    // the cash payment of the pay-one test gives 1.
    EXPECT_EQ(stored("SELECT sand_type, type_daf, mlgh, date, byn, fid, resc_num FROM sandmo"),
              QStringLiteral("2|3|600|%1|تسديد|1|1").arg(today));
    // One line per invoice, each for its full rest and tied to voucher 1. They add up to 512.50,
    // and the overpaid invoice 3 gets no line.
    EXPECT_EQ(stored("SELECT factb_id, amount, date, sandid FROM tasdidfactb"),
              QStringLiteral("1|300|%1|1\n2|200|%1|1\n6|12.5|%1|1").arg(today));
    // The supplier starts at 20, and the excess comes off that: 20 - 87.50 = -67.50.
    EXPECT_EQ(stored("SELECT rasrec FROM resc"), QStringLiteral("-67.5"));
    // A cheque leaves the box alone.
    EXPECT_DOUBLE_EQ(support::cashBalance(), 1000);
    EXPECT_TRUE(support::journalRows().isEmpty());

    // Only the overpaid invoice still counts after the reload, which gives an empty table with a
    // figure of -10.00.
    waitForRefresh(refreshed);
    EXPECT_TRUE(rows(screen).isEmpty());
    EXPECT_EQ(screen->totalText(), QStringLiteral("-10.00"));
}

TEST_F(TasdidmoardTest, PayOneStaysWithinTheRestAndKeepsItsDateForTheNext)
{
    tasdidmoard* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    QSignalSpy refreshed(screen, &tasdidmoard::refreshed);
    selectRow(screen->view(), 1);
    pressKey(screen->view(), Qt::Key_Return);
    auto* d = shown<PaymentDialog>(QStringLiteral("payOneDialog"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(child<QLabel>(d, "title")->text(), S::PayInvoiceNumber() + QStringLiteral(" 2"));
    EXPECT_EQ(child<QLabel>(d, "total")->text(), QStringLiteral("200.00"));
    // The amount cannot exceed the rest of the one invoice, so this dialog has no excess box at
    // all, not merely a hidden one.
    EXPECT_EQ(d->findChild<QFrame*>(QStringLiteral("surplusBox")), nullptr);

    const QString before = support::supplierAccountTables();
    struct Case {
        const char* amount;
        const char* statement;
        QString amountError;
        QString statementError;
    };
    // The limit is tight: 200.01 is refused, and 200 is accepted further down. A lone point shows
    // no message under either field, yet the dialog must stay open and post nothing. An empty
    // amount and a zero get different messages.
    const Case cases[] = {
        {"", "b", S::fillfield(), {}},
        {".", "b", {}, {}},
        {"0", "b", S::InvalidAmountEntered(), {}},
        {"200.01", "b", S::InvalidAmountEntered(), {}},
        {"50", "", {}, S::fillfield()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        fill(d, QString::fromLatin1(c.amount), QString::fromLatin1(c.statement));
        press(d->payButton());
        EXPECT_EQ(shown(QStringLiteral("payOneDialog")), d);
        EXPECT_EQ(errorUnder(d, "amountError"), c.amountError);
        EXPECT_EQ(errorUnder(d, "statementError"), c.statementError);
    }
    EXPECT_EQ(support::supplierAccountTables(), before);

    // A week earlier, in cash: the box pays, the roll prints.
    pressKey(child<QToolButton>(d, "date"), Qt::Key_Space);
    auto* calendar = shown<CalendarDialog>(QStringLiteral("calendarDialog"));
    ASSERT_NE(calendar, nullptr);
    // The calendar widget passes its focus to the inner grid of days, so the keys have to be sent
    // there. Up moves to the same weekday one row higher, which is seven days back.
    QWidget* days = calendar->calendar()->focusProxy();
    QTest::keyClick(days, Qt::Key_Up);
    QTest::keyClick(days, Qt::Key_Return);
    press(child<QPushButton>(calendar, "saveDate"));
    const QString weekAgo = CalendarDialog::dateText(QDate::currentDate().addDays(-7));
    fill(d, QStringLiteral("200"), QStringLiteral("فاتورة"));
    pressKey(d->amountField(), Qt::Key_Return);
    QDialog* offer = shown(QStringLiteral("voucherPaper"));
    ASSERT_NE(offer, nullptr);
    // Compared character by character, including the two spaces before the last word.
    EXPECT_EQ(child<QLabel>(offer, "content")->text(), QStringLiteral("تم تسديد الفاتورة  بنجاح"));
    press(child<QPushButton>(offer, "roll"));
    ASSERT_EQ(m_printer->files().size(), 1);
    EXPECT_TRUE(support::pdfPlainText(m_printer->files().first()).contains(QStringLiteral("فاتورة")));

    // The voucher carries the chosen date, not today's, and so do the settlement line and the cash
    // journal entry. Its fid is 2, the invoice paid.
    EXPECT_EQ(stored("SELECT sand_type, type_daf, mlgh, date, byn, fid FROM sandmo"),
              QStringLiteral("2|1|200|%1|فاتورة|2").arg(weekAgo));
    EXPECT_EQ(stored("SELECT factb_id, amount, date, sandid FROM tasdidfactb"),
              QStringLiteral("2|200|%1|1").arg(weekAgo));
    // The 200 joins the 50 paid before, which makes 250, the invoice's total.
    EXPECT_EQ(stored("SELECT rest, paye FROM factb WHERE factb_id = 2"), QStringLiteral("0|250"));
    // Cash leaves a journal entry, which the cheque did not. It shares the voucher's time, read
    // back from the data file because the test cannot know it beforehand.
    EXPECT_EQ(support::journalRows(), QStringList(QStringLiteral("200.0|%1|%2|2|فاتورة|sandmo|1")
                                                      .arg(weekAgo, stored("SELECT time FROM sandmo"))));
    // 1000 - 200 = 800. The supplier's balance stays at its starting 20, since a payment within
    // the rest has no excess to move there.
    EXPECT_DOUBLE_EQ(support::cashBalance(), 800);
    EXPECT_EQ(stored("SELECT rasrec FROM resc"), QStringLiteral("20"));

    // Paid in full, it leaves the table; the next pay-one proposes the date.
    waitForRefresh(refreshed);
    EXPECT_EQ(rows(screen).size(), 2);
    // 300 + 12.50 - 10 = 302.50, once invoice 2 no longer adds anything.
    EXPECT_EQ(screen->totalText(), QStringLiteral("302.50"));
    selectRow(screen->view(), 0);
    pressKey(screen->view(), Qt::Key_Return);
    d = shown<PaymentDialog>(QStringLiteral("payOneDialog"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(child<QToolButton>(d, "date")->text(), weekAgo);
    press(child<QPushButton>(d, "cancel"));
}

TEST_F(TasdidmoardTest, PayAllStartsOnTodayAndKeepsNothingOfAnEarlierDialog)
{
    tasdidmoard* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    const QString today = supplierdocuments::Stamp::now().date;
    const QString weekAgo = CalendarDialog::dateText(QDate::currentDate().addDays(-7));
    // The expected date is counted back from today, so this holds only for a dialog whose date is
    // still today's. The assertion inside leaves the lambda, not the test.
    const auto weeksEarlier = [this](PaymentDialog* d, int weeks) {
        pressKey(child<QToolButton>(d, "date"), Qt::Key_Space);
        auto* calendar = shown<CalendarDialog>(QStringLiteral("calendarDialog"));
        ASSERT_NE(calendar, nullptr);
        QWidget* days = calendar->calendar()->focusProxy();
        for (int i = 0; i < weeks; ++i)
            QTest::keyClick(days, Qt::Key_Up);
        QTest::keyClick(days, Qt::Key_Return);
        press(child<QPushButton>(calendar, "saveDate"));
        EXPECT_EQ(d->date(), CalendarDialog::dateText(QDate::currentDate().addDays(-7 * weeks)));
    };
    const auto payAll = [&] {
        press(child<QPushButton>(screen, "payment"));
        return shown<PaymentDialog>(QStringLiteral("payAllDialog"));
    };
    // Takes the first row, invoice 1, which stays there throughout because no payment is completed
    // in this test.
    const auto payOne = [&] {
        selectRow(screen->view(), 0);
        pressKey(screen->view(), Qt::Key_Return);
        return shown<PaymentDialog>(QStringLiteral("payOneDialog"));
    };
    const QString before = support::supplierAccountTables();

    // A date chosen in a pay-one is the next pay-one's, not the pay-all's.
    PaymentDialog* d = payOne();
    ASSERT_NE(d, nullptr);
    weeksEarlier(d, 1);
    // Cancelling is enough to keep the date: it is remembered for the next pay-one even though
    // nothing was paid.
    press(child<QPushButton>(d, "cancel"));
    d = payAll();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(child<QToolButton>(d, "date")->text(), today);

    // Nor does the pay-all keep its own date or its refusal, for itself or
    // for a pay-one.
    fill(d, QStringLiteral("10"), QString());
    press(d->payButton());
    EXPECT_EQ(errorUnder(d, "statementError"), S::fillfield());
    // Two weeks instead of one, so that a date leaking from here into the last pay-one could not
    // be mistaken for the one chosen there.
    weeksEarlier(d, 2);
    press(child<QPushButton>(d, "cancel"));
    d = payAll();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(child<QToolButton>(d, "date")->text(), today);
    EXPECT_EQ(errorUnder(d, "statementError"), QString());
    press(child<QPushButton>(d, "cancel"));
    d = payOne();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(child<QToolButton>(d, "date")->text(), weekAgo);
    press(child<QPushButton>(d, "cancel"));
    EXPECT_EQ(support::supplierAccountTables(), before);
}

TEST_F(TasdidmoardTest, TheRowMenuEditsUnderThePurchaseEditRightAndHandsTheRestOver)
{
    support::addUser(QStringLiteral("بائع"), QStringLiteral("seller"), QStringLiteral("pw"), 0, {"ison24"});
    // The two users differ only in ison12, so that right alone decides between the refusal and the
    // edit screen.
    support::addUser(QStringLiteral("مشتري"), QStringLiteral("buyer"), QStringLiteral("pw"), 0, {"ison24", "ison12"});
    for (const char* user : {"seller", "buyer"}) {
        SCOPED_TRACE(user);
        logInAtHome(QString::fromLatin1(user), QStringLiteral("pw"));
        tasdidmoard* screen = openScreen();
        ASSERT_NE(screen, nullptr);
        // Row 1 is invoice 2. The seller gets the refusal and stays on this screen; the buyer
        // moves on to the purchase screen.
        screen->runRowItem(1, tasdidmoard::Edit);
        if (QString::fromLatin1(user) == QStringLiteral("seller")) {
            EXPECT_TRUE(closeShown(QStringLiteral("notacces")));
            EXPECT_EQ(nav().top(), screen);
        } else {
            EXPECT_EQ(topScreen(), QStringLiteral("NewBuyScreen"));
        }
        // Clears the login so that the next user, and the checks after the loop, do not start with
        // the previous user's rights.
        support::resetLoginState();
    }
    tasdidmoard* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    // The menu of a row, by its key, holds the four entries.
    selectRow(screen->view(), 0);
    pressKey(screen->view(), Qt::Key_Menu);
    auto* menu = screen->findChild<QMenu*>(QStringLiteral("rowMenu"));
    ASSERT_NE(menu, nullptr);
    QStringList entries;
    for (QAction* a : menu->actions())
        entries << a->text();
    EXPECT_EQ(entries, QStringList({S::ViewInvoice(), S::EditInvoice(), S::ReturnInvoice(), S::Canceltheinvoice()}));
    menu->close();
    // View opens the invoice of the row as an A4 document.
    m_opened.take();
    // Row 0 is invoice 1, the only purchase given a product line in SetUp, hence the name 1.pdf
    // and the sucre expected on the page.
    screen->runRowItem(0, tasdidmoard::View);
    const QStringList opened = m_opened.take();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QFileInfo(opened.first()).fileName(), QStringLiteral("1.pdf"));
    const QString page = support::pdfPlainText(opened.first());
    EXPECT_TRUE(page.contains(QStringLiteral("sucre"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("300.00"))) << page.toStdString();
    // Return and cancel open the purchase return's dialogs (tests/ui/purchases).
}

// In French the two payment dialogs write their amount as the table behind
// them writes its amounts: one form of money in the view.
TEST_F(TasdidmoardTest, ThePaymentDialogsWriteTheirAmountsAsTheTableDoesInFrench)
{
    languageswitch::apply(texts::Locale{QStringLiteral("fr"), {}});
    // The language outlasts the test, so a destructor puts Arabic back; it runs even when an
    // ASSERT leaves the test early.
    struct BackToArabic {
        ~BackToArabic() { languageswitch::apply(texts::Locale{QStringLiteral("ar"), {}}); }
    } back;
    tasdidmoard* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    // Row 1 is invoice 2 with its rest of 200. The text is first checked against the French money
    // format, then used as the reference for the dialog.
    const QString rest = screen->model()->index(1, SettlementModel::Rest).data().toString();
    EXPECT_EQ(rest, money::moneyText(2, 200, u"fr"));
    selectRow(screen->view(), 1);
    pressKey(screen->view(), Qt::Key_Return);
    auto* one = shown<PaymentDialog>(QStringLiteral("payOneDialog"));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(child<QLabel>(one, "total")->text(), rest);
    one->reject();
    // Lets the events queued by closing the first dialog run before the second one is opened.
    QApplication::processEvents();

    press(child<QPushButton>(screen, "payment"));
    auto* all = shown<PaymentDialog>(QStringLiteral("payAllDialog"));
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(child<QLabel>(all, "total")->text(), QStringLiteral("512,50"));
    all->reject();
}

} // namespace
