// The client debts by keys in the program's window on a real data file:
// from the clients hub to the debts list, its search and the reminder handed
// to a recording launcher, then one client's settle screen, a payment of
// all the invoices in part and one of the last invoice, each receipt printed
// on the roll, the refusals that write nothing, and the lists read again;
// every row the postings wrote is read back. Then the invoice menu: the
// edit right, and the return and the cancel not built yet.
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/startup/startsequence.h"
#include "platform/printing/printerapp.h"
#include "platform/urllauncher.h"
#include "support/cashboxfile.h"
#include "support/clientfile.h"
#include "support/keys.h"
#include "support/laterclock.h"
#include "support/modal.h"
#include "support/pdfprinter.h"
#include "support/pdftools.h"
#include "support/screentest.h"
#include "ui/clients/belvoqposdialog.h"
#include "ui/clients/cleint.h"
#include "ui/clients/clientdebtsmodel.h"
#include "ui/clients/dimmamil.h"
#include "ui/clients/settleinvoicesmodel.h"
#include "ui/clients/tasdidfacts.h"
#include "ui/parties/paymentdialog.h"
#include "ui/parties/voucherprint.h"
#include "ui/returns/invoicereturndialog.h"
#include "ui/shell/pagebar.h"
#include "ui/shell/switchprovider.h"
#include "ui/widgets/hubtile.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

class ClientDebtsRoadTest : public support::ScreenTest {
protected:
    void SetUp() override
    {
        support::ScreenTest::SetUp();
        SqlDb db;
        ASSERT_TRUE(startup::runAll(db, QStringLiteral("null")).isEmpty());
        pos::decimalplaces = 2;
        support::query(QStringLiteral("UPDATE iadadat SET omla = 'دينار', omlapart = 'سنتيم', numpart = 2, "
                                      "Storename = 'متجر النور', phone = '0550 11 22 33' WHERE mas_id = 1"));
        support::setCashBalance(100);
        // Client cash goes into the box.
        ASSERT_TRUE(SwitchProvider::instance().toggleSwitch(true).ok());
        m_printer = std::make_unique<support::PdfPrinter>();
        printerapp::invoicePrinter = support::PdfPrinter::record();
        m_before = voucherprint::setSender(m_printer->sender());
        auto launcher = std::make_unique<urllauncher::RecordingLauncher>(QStringList{QStringLiteral("https")});
        m_launcher = launcher.get();
        m_launcherBefore = urllauncher::setLauncher(std::move(launcher));

        // Ali owes 30 and 50 on credit, less a balance of 20 in his favour
        // on nothing; his paid and cash invoices are no debt. Omar owes 40.
        m_ali = support::addClient(QStringLiteral("علي"), -20);
        support::query(QStringLiteral("UPDATE amil SET amil_number = '+213 (550) 12-34-56' WHERE amil_num = ?"),
                       {m_ali});
        m_omar = support::addClient(QStringLiteral("عمر"), 0);
        m_first = support::addInvoice(m_ali, 30);
        m_omarInvoice = support::addInvoice(m_omar, 40);
        support::addInvoice(m_ali, 25, 0, 5);
        support::addInvoice(m_ali, 0, 60);
        m_second = support::addInvoice(m_ali, 50);
    }
    void TearDown() override
    {
        urllauncher::setLauncher(std::move(m_launcherBefore));
        voucherprint::setSender(m_before);
        printerapp::invoicePrinter.reset();
        support::ScreenTest::TearDown();
    }

    static void firstRow(QTableView* view)
    {
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    }

    // The debts list as "number name owed" lines.
    static QStringList listed(Dimmamil* screen)
    {
        QStringList out;
        const ClientDebtsModel* m = screen->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << QStringLiteral("%1 %2 %3")
                       .arg(m->index(r, ClientDebtsModel::Number).data().toString(),
                            m->index(r, ClientDebtsModel::Name).data().toString(),
                            m->index(r, ClientDebtsModel::Owed).data().toString());
        return out;
    }

    QString printedText(int job) const { return support::pdfPlainText(m_printer->files().value(job - 1)); }

    void expectPrinted(int job, std::initializer_list<const char*> parts) const
    {
        const QString text = printedText(job);
        for (const char* part : parts)
            EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    }

    // The settle screen's open payment dialog after `open` ran.
    PaymentDialog* paymentDialog() { return shown<PaymentDialog>(QStringLiteral("paymentDialog")); }

    // The receipt offered after a payment, printed on the roll.
    void printOnRoll()
    {
        QDialog* offer = shown(QStringLiteral("paidDialog"));
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(child<QLabel>(offer, "content")->text(), "تم تسديد الفواتير بنجاح");
        press(child<QPushButton>(offer, "roll"));
        EXPECT_EQ(shown(QStringLiteral("paidDialog")), nullptr);
    }

    Tasdidfacts* settleScreenOfAli()
    {
        auto* debts = open<Dimmamil>(ScreenId::Dimmamil);
        EXPECT_NE(debts, nullptr);
        if (!debts)
            return nullptr;
        firstRow(debts->view());
        pressKey(debts->view(), Qt::Key_Return);
        return qobject_cast<Tasdidfacts*>(nav().top());
    }

    // The text of the report of the settle screen's menu entry `item`, as
    // the file the launcher was asked to open holds it.
    QString reportText(Tasdidfacts* settle, int item)
    {
        const qsizetype before = m_launcher->launched().size();
        for (QAction* a : settle->reportMenu()->actions()) {
            if (a->data().toInt() == item)
                a->trigger();
        }
        QStringList files;
        for (qsizetype i = before; i < m_launcher->launched().size(); ++i) {
            if (m_launcher->launched().at(i).isLocalFile())
                files << m_launcher->launched().at(i).toLocalFile();
        }
        EXPECT_EQ(files.size(), 1);
        return files.isEmpty() ? QString() : support::pdfPlainText(files.first());
    }

    std::unique_ptr<support::PdfPrinter> m_printer;
    printjob::Sender m_before;
    urllauncher::RecordingLauncher* m_launcher = nullptr;
    std::unique_ptr<urllauncher::Launcher> m_launcherBefore;
    qint64 m_ali = 0;
    qint64 m_omar = 0;
    qint64 m_first = 0;
    qint64 m_second = 0;
    qint64 m_omarInvoice = 0;
};

TEST_F(ClientDebtsRoadTest, FromTheHubADebtorIsRemindedAndPaysAllThenOneInvoiceWithEachReceiptPrinted)
{
    auto* hub = open<Cleint>(ScreenId::Cleint);
    ASSERT_NE(hub, nullptr);
    pressKey(hub->tile(3), Qt::Key_Return);
    auto* debts = qobject_cast<Dimmamil*>(nav().top());
    ASSERT_NE(debts, nullptr);
    EXPECT_EQ(listed(debts), (QStringList{"1 علي 80.00", "2 عمر 40.00"}));
    EXPECT_EQ(debts->totalText(), "120.00");

    // The search narrows the list and its total; cleared, all come back.
    typeInto(debts->searchField(), QStringLiteral("عم"));
    EXPECT_EQ(listed(debts), QStringList{"2 عمر 40.00"});
    EXPECT_EQ(debts->totalText(), "40.00");
    typeInto(debts->searchField(), QString());
    EXPECT_EQ(listed(debts).size(), 2);

    // The reminder of Ali's line: what the invoices leave less his balance,
    // sent through the web page when no messaging app is installed.
    firstRow(debts->view());
    QTest::keyClick(debts->view(), Qt::Key_End);
    ASSERT_EQ(debts->view()->currentIndex().column(), int(ClientDebtsModel::Message));
    pressKey(debts->view(), Qt::Key_Return);
    auto* reminder = shown<BelvoqPosDialog>(QStringLiteral("belvoqPosDialog"));
    ASSERT_NE(reminder, nullptr);
    EXPECT_EQ(child<QLineEdit>(reminder, "clientName")->text(), "علي");
    EXPECT_EQ(child<QLineEdit>(reminder, "phone")->text(), "+213 (550) 12-34-56");
    EXPECT_EQ(child<QPlainTextEdit>(reminder, "message")->toPlainText(),
              " علي \n نود إعلامكم بالدين المستحق عليكم بقيمة \n 100.0 دينار");
    press(child<QToolButton>(reminder, "sendBusiness"));
    EXPECT_EQ(shown<BelvoqPosDialog>(QStringLiteral("belvoqPosDialog")), nullptr);
    ASSERT_EQ(m_launcher->launched().size(), 1);
    const QString sent = m_launcher->launched().first().toString(QUrl::FullyEncoded);
    EXPECT_TRUE(sent.startsWith(QStringLiteral("https://wa.me/213550123456?text=%20%D8%B9%D9%84%D9%8A%20%0A")))
        << sent.toStdString();
    EXPECT_EQ(m_launcher->asked().size(), 3);

    // Ali's settle screen: his two open credit invoices, oldest first.
    firstRow(debts->view());
    pressKey(debts->view(), Qt::Key_Return);
    auto* settle = qobject_cast<Tasdidfacts*>(nav().top());
    ASSERT_NE(settle, nullptr);
    ASSERT_EQ(settle->model()->rowCount(), 2);
    EXPECT_EQ(settle->model()->invoiceAt(0).integer(QStringLiteral("fact_id")), m_first);
    EXPECT_EQ(settle->model()->invoiceAt(1).integer(QStringLiteral("fact_id")), m_second);
    EXPECT_EQ(settle->totalText(), "80.00");
    // Both payments are posted a while after the screen opened: they carry
    // the moment they were posted.
    const QString openedAt = settle->time();
    moment::ClockOverride clock(support::clockLaterThan(openedAt, 45));
    const QString paidAt = moment::timeNow();
    ASSERT_NE(paidAt, openedAt);

    // Payment of all: an amount above what is owed is held until the tick,
    // then a part of it, 45, closes the first invoice and pays 15 on the second.
    pressKey(settle->paymentButton(), Qt::Key_Space);
    PaymentDialog* pay = paymentDialog();
    ASSERT_NE(pay, nullptr);
    support::typeText(pay->amountField(), QStringLiteral("0"));
    typeInto(pay->statementField(), QStringLiteral("تسديد"));
    press(pay->payButton());
    EXPECT_EQ(child<QLabel>(pay, "amountError")->text(), S::InvalidAmountEntered());
    typeInto(pay->amountField(), QStringLiteral("90"));
    press(pay->payButton());
    ASSERT_EQ(paymentDialog(), pay);
    EXPECT_TRUE(child<QCheckBox>(pay, "surplusTick")->isVisible());
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT count(*) FROM sandam")), QStringList{"0"});
    typeInto(pay->amountField(), QStringLiteral("45"));
    pressKey(pay->amountField(), Qt::Key_Return);
    EXPECT_EQ(paymentDialog(), nullptr);
    printOnRoll();
    ASSERT_EQ(m_printer->files().size(), 1);
    // The roll shows the amount and what is still owed after the payment:
    // 35 on the invoices less the balance of 20.
    expectPrinted(1, {"45.0", "55.0", "تسديد", "متجر النور"});
    ASSERT_EQ(settle->model()->rowCount(), 1);
    EXPECT_EQ(settle->totalText(), "35.00");

    // Payment of the one invoice left: above its rest refused, its rest taken.
    firstRow(settle->view());
    pressKey(settle->view(), Qt::Key_Return);
    pay = paymentDialog();
    ASSERT_NE(pay, nullptr);
    typeInto(pay->amountField(), QStringLiteral("35.01"));
    typeInto(pay->statementField(), QStringLiteral("دفعة"));
    press(pay->payButton());
    EXPECT_EQ(child<QLabel>(pay, "amountError")->text(), S::InvalidAmountEntered());
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT count(*) FROM sandam")), QStringList{"1"});
    typeInto(pay->amountField(), QStringLiteral("35"));
    press(pay->payButton());
    EXPECT_EQ(paymentDialog(), nullptr);
    printOnRoll();
    ASSERT_EQ(m_printer->files().size(), 2);
    expectPrinted(2, {"35.0", "20.0", "دفعة"});
    EXPECT_EQ(settle->model()->rowCount(), 0);
    EXPECT_EQ(settle->totalText(), "0.00");

    // Back on the debts list, read again: Ali owes nothing on his invoices.
    press(settle->findChild<PageBar*>()->backButton());
    ASSERT_EQ(nav().top(), debts);
    EXPECT_EQ(listed(debts), QStringList{"2 عمر 40.00"});
    EXPECT_EQ(debts->totalText(), "40.00");

    const QString today = settle->paymentDate();
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT sand_id, sand_type, type_daf, mlgh, amil_id, date, time, byn, "
                                               "fid FROM sandam")),
              (QStringList{QStringLiteral("1|1|1|45.0|1|%1|%2|تسديد|1").arg(today, paidAt),
                           QStringLiteral("2|1|1|35.0|1|%1|%2|دفعة|1").arg(today, paidAt)}));
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT fact_id, amount, sandid FROM tasdidfact ORDER BY id")),
              (QStringList{QStringLiteral("%1|30.0|1").arg(m_first), QStringLiteral("%1|15.0|1").arg(m_second),
                           QStringLiteral("%1|35.0|2").arg(m_second)}));
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT fact_id, rest, paye FROM fact ORDER BY fact_id")),
              (QStringList{QStringLiteral("%1|0.0|30.0").arg(m_first), QStringLiteral("%1|40.0|0.0").arg(m_omarInvoice),
                           "3|25.0|0.0", "4|0.0|60.0", QStringLiteral("%1|0.0|50.0").arg(m_second)}));
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT rasif FROM amil WHERE amil_num = ?"), {m_ali}), -20);
    EXPECT_DOUBLE_EQ(support::cashBalance(), 180);
    EXPECT_EQ(support::journalRows().size(), 2);
}

TEST_F(ClientDebtsRoadTest, TheInvoiceMenuCancelsReturnsAndEdits)
{
    const qint64 third = support::addInvoice(m_ali, 10);
    Tasdidfacts* settle = settleScreenOfAli();
    ASSERT_NE(settle, nullptr);
    ASSERT_EQ(settle->model()->rowCount(), 3);
    const auto openMenu = [&] {
        firstRow(settle->view());
        pressKey(settle->view(), Qt::Key_Menu);
        return shown(QStringLiteral("invoiceMenu"));
    };

    // The cancel asks first; its Cancel changes nothing.
    QDialog* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    press(child<QPushButton>(menu, "cancel"));
    EXPECT_EQ(shown(QStringLiteral("invoiceMenu")), nullptr);
    QDialog* confirm = shown(QStringLiteral("cancelInvoiceDialog"));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(child<QLabel>(confirm, "cancelText")->text(), S::Existdmm());
    press(child<QPushButton>(confirm, "cancelClose"));
    EXPECT_EQ(shown(QStringLiteral("cancelInvoiceDialog")), nullptr);
    EXPECT_EQ(settle->model()->rowCount(), 3);
    // Saved, the invoice is cancelled and the screen reads its invoices again.
    menu = openMenu();
    ASSERT_NE(menu, nullptr);
    press(child<QPushButton>(menu, "cancel"));
    confirm = shown(QStringLiteral("cancelInvoiceDialog"));
    ASSERT_NE(confirm, nullptr);
    press(child<QPushButton>(confirm, "cancelSave"));
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT state FROM fact WHERE fact_id = ?"), {m_first}),
              QStringList{"2"});
    ASSERT_EQ(settle->model()->rowCount(), 2);
    EXPECT_EQ(settle->totalText(), "60.00");

    // The return of the first invoice left: once posted, the screen reads
    // its invoices again and that one has left them.
    menu = openMenu();
    ASSERT_NE(menu, nullptr);
    press(child<QPushButton>(menu, "return"));
    auto* back = shown<InvoiceReturnDialog>(QStringLiteral("invoiceReturnDialog"));
    ASSERT_NE(back, nullptr);
    press(child<QPushButton>(back, "returnSave"));
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT state FROM fact WHERE fact_id = ?"), {m_second}),
              QStringList{"1"});
    closeShown(QStringLiteral("returnDoneDialog"));
    ASSERT_EQ(settle->model()->rowCount(), 1);
    EXPECT_EQ(settle->model()->invoiceAt(0).integer(QStringLiteral("fact_id")), third);
    EXPECT_EQ(settle->totalText(), "10.00");

    // Edit opens the counter on the invoice in the settle screen's place.
    menu = openMenu();
    ASSERT_NE(menu, nullptr);
    press(child<QPushButton>(menu, "edit"));
    EXPECT_EQ(topScreen(), "Shop");
    ASSERT_EQ(nav().depth(), 2);
    EXPECT_EQ(nav().pages().first()->objectName(), "Dimmamil");
}

TEST_F(ClientDebtsRoadTest, AnEmptyStatementOfThePayAllStaysSaidUntilItIsEdited)
{
    Tasdidfacts* settle = settleScreenOfAli();
    ASSERT_NE(settle, nullptr);
    const auto statementLine = [](PaymentDialog* d) {
        auto* line = child<QLabel>(d, "statementError");
        return line->isVisible() ? line->text() : QString();
    };
    const auto payAll = [&] {
        pressKey(settle->paymentButton(), Qt::Key_Space);
        return paymentDialog();
    };
    const auto payOne = [&] {
        firstRow(settle->view());
        pressKey(settle->view(), Qt::Key_Return);
        return paymentDialog();
    };
    const auto cancel = [&](PaymentDialog* d) {
        press(child<QPushButton>(d, "cancel"));
        EXPECT_EQ(paymentDialog(), nullptr);
    };
    const auto again = [&](PaymentDialog* d, auto open) {
        cancel(d);
        return open();
    };

    // Refused for its empty statement, then cancelled: the next pay-all
    // opens saying it again, the pay-one does not.
    PaymentDialog* pay = payAll();
    ASSERT_NE(pay, nullptr);
    EXPECT_EQ(statementLine(pay), QString());
    typeInto(pay->amountField(), QStringLiteral("10"));
    press(pay->payButton());
    EXPECT_EQ(statementLine(pay), S::fillfield());
    ASSERT_NE(pay = again(pay, payAll), nullptr);
    EXPECT_EQ(statementLine(pay), S::fillfield());
    ASSERT_NE(pay = again(pay, payOne), nullptr);
    EXPECT_EQ(statementLine(pay), QString());
    // The pay-one's own refusal leaves the pay-all's as it was.
    typeInto(pay->amountField(), QStringLiteral("5"));
    press(pay->payButton());
    EXPECT_EQ(statementLine(pay), S::fillfield());
    ASSERT_NE(pay = again(pay, payAll), nullptr);
    EXPECT_EQ(statementLine(pay), S::fillfield());

    // Edited, it is gone, also from the next opening.
    typeInto(pay->statementField(), QStringLiteral("تسديد"));
    EXPECT_EQ(statementLine(pay), QString());
    ASSERT_NE(pay = again(pay, payAll), nullptr);
    EXPECT_EQ(statementLine(pay), QString());
    cancel(pay);
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT count(*) FROM sandam")), QStringList{"0"});
}

TEST_F(ClientDebtsRoadTest, AReceiptFinerThanTheShopsDecimalsIsTakenCutAndTheReportsReadTheBooksWhenAsked)
{
    Tasdidfacts* settle = settleScreenOfAli();
    ASSERT_NE(settle, nullptr);
    // 12.3456 paid on the first invoice of 30: taken as 12.34 everywhere.
    firstRow(settle->view());
    pressKey(settle->view(), Qt::Key_Return);
    PaymentDialog* pay = paymentDialog();
    ASSERT_NE(pay, nullptr);
    typeInto(pay->amountField(), QStringLiteral("12.3456"));
    typeInto(pay->statementField(), QStringLiteral("دفعة"));
    press(pay->payButton());
    EXPECT_EQ(paymentDialog(), nullptr);
    printOnRoll();
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT mlgh FROM sandam")), QStringList{"12.34"});
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT amount FROM tasdidfact")), QStringList{"12.34"});
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT rest, paye FROM fact WHERE fact_id = ?"), {m_first}),
              QStringList{"17.66|12.34"});
    EXPECT_DOUBLE_EQ(support::cashBalance(), 112.34);
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT amount FROM editboxmoney")), QStringList{"12.34"});
    const QString roll = printedText(1);
    EXPECT_TRUE(roll.contains(QStringLiteral("12.34"))) << roll.toStdString();
    EXPECT_FALSE(roll.contains(QStringLiteral("12.35"))) << roll.toStdString();

    // A crumb that is nothing at the shop's decimals is refused under the
    // amount and writes nothing.
    pressKey(settle->paymentButton(), Qt::Key_Space);
    pay = paymentDialog();
    ASSERT_NE(pay, nullptr);
    typeInto(pay->amountField(), QStringLiteral("0.004"));
    typeInto(pay->statementField(), QStringLiteral("كسر"));
    press(pay->payButton());
    ASSERT_EQ(paymentDialog(), pay);
    EXPECT_EQ(child<QLabel>(pay, "amountError")->text(), S::amountBelowPlaces().arg(QStringLiteral("0.01")));
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT count(*) FROM sandam")), QStringList{"1"});
    pay->reject();

    // Both reports, asked for after the payment, print the invoice as the
    // books hold it now: 12.34 paid, 17.66 left.
    for (int item : {int(SettleScreen::DetailedReport), int(SettleScreen::TotalsReport)}) {
        SCOPED_TRACE(item);
        const QString text = reportText(settle, item);
        for (const char* part : {"12.34", "17.66"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    }
}

} // namespace
