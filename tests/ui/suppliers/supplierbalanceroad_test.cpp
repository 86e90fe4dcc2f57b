// The main road of the supplier accounts, by keys in the program's window on
// a real data file: from the home screen's suppliers card, an opening
// balance posted in the balances screen and its voucher printed on A4, then
// the supplier's credit invoices paid all at once from the debts list and
// that voucher printed on A4, both onto a printer writing PDF files; every
// row the two postings wrote is read back.
#include "base/pos.h"
#include "data/startup/startsequence.h"
#include "support/cashboxfile.h"
#include "support/pdftools.h"
#include "support/screentest.h"
#include "support/supplierrows.h"
#include "support/voucherprinter.h"
#include "ui/home/featurecard.h"
#include "ui/parties/partybalancemodel.h"
#include "ui/parties/paymentdialog.h"
#include "ui/shell/pagebar.h"
#include "ui/shell/switchprovider.h"
#include "ui/suppliers/delivery.h"
#include "ui/suppliers/dimmmoard.h"
#include "ui/suppliers/rasresc.h"
#include "ui/suppliers/settlementmodel.h"
#include "ui/suppliers/tasdidmoard.h"
#include "ui/widgets/hubtile.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>

namespace {

// Walks one road from the login to the cash box in a single test, so each step starts from what
// the step before left. The screens lie on a stack: a tile or a row pushes the next one, the back
// button uncovers the same object below, and casting nav().top() proves which screen is up. A
// posting goes from the PaymentDialog to the offer of paper and on to the printer, whose files
// printedText reads back. Both postings change the same balance and the same cash, so the closing
// figures hold only for these amounts.
class SupplierBalanceRoadTest : public support::ScreenTest {
protected:
    void SetUp() override
    {
        support::ScreenTest::SetUp();
        SqlDb db;
        ASSERT_TRUE(startup::runAll(db, QStringLiteral("null")).isEmpty());
        pos::decimalplaces = 2;
        m_printer = std::make_unique<support::VoucherPrinter>();
        // SwitchProvider is reached through one shared instance, so a switch left on would carry
        // over into later tests; TearDown turns it off again.
        ASSERT_TRUE(SwitchProvider::instance().toggleSwitch1(true).ok());
    }
    void TearDown() override
    {
        (void)SwitchProvider::instance().toggleSwitch1(false);
        m_printer.reset();
        support::ScreenTest::TearDown();
    }

    static void firstRow(QTableView* view)
    {
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    }

    // Jobs count from 1 in the order of printing. value() gives an empty path for a job that was
    // not printed, where a plain index would run out of range.
    QString printedText(int job) const
    {
        return support::pdfPlainText(m_printer->files().value(job - 1));
    }

    std::unique_ptr<support::VoucherPrinter> m_printer;
};

TEST_F(SupplierBalanceRoadTest, AnOpeningBalanceAndAPayAllFromTheSuppliersCardEachPrintTheirVoucher)
{
    // A plain user with just three rights, so the road also has to get past the permission tests
    // on its way.
    support::addUser(QStringLiteral("محاسب"), QStringLiteral("clerk"), QStringLiteral("pw"), 0,
                     {"ison21", "ison24", "ison25"});
    support::setCashBalance(1000);
    const qint64 supplier = support::addSupplier(QStringLiteral("مؤسسة النور"));
    support::addPurchase(supplier, 400, 300);
    support::addPurchase(supplier, 250, 250);

    ModernHomeScreen* home = logInAtHome(QStringLiteral("clerk"), QStringLiteral("pw"));
    ASSERT_NE(home, nullptr);
    pressKey(home->card(5), Qt::Key_Return);
    auto* hub = qobject_cast<Delivery*>(nav().top());
    ASSERT_NE(hub, nullptr);

    // The opening balance: the shop owes the supplier 150 more, paid in cash.
    pressKey(hub->tile(2), Qt::Key_Return);
    auto* balances = qobject_cast<Rasresc*>(nav().top());
    ASSERT_NE(balances, nullptr);
    firstRow(balances->view());
    pressKey(balances->view(), Qt::Key_Return);
    auto* operation = shown<PaymentDialog>(QStringLiteral("operationDialog"));
    ASSERT_NE(operation, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), operation->amountField());
    support::typeText(operation->amountField(), QStringLiteral("150"));
    typeInto(operation->statementField(), QStringLiteral("رصيد افتتاحي"));
    pressKey(operation->statementField(), Qt::Key_Return);
    QDialog* offer = shown(QStringLiteral("voucherPaper"));
    ASSERT_NE(offer, nullptr);
    press(child<QPushButton>(offer, "a4"));
    ASSERT_EQ(m_printer->files().size(), 1);
    for (const char* expected : {"سند قبض مورد", "#150.00#", "رصيد افتتاحي", "مؤسسة النور"})
        EXPECT_TRUE(printedText(1).contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                           << printedText(1).toStdString();
    EXPECT_EQ(balances->model()->index(0, 2).data().toString(), QStringLiteral("150.00"));
    press(balances->findChild<PageBar*>()->backButton());
    ASSERT_EQ(nav().top(), hub);

    // The debts list, the supplier's invoices, and one payment of 600 over
    // the 550 owed, the 50 left put on the balance.
    pressKey(hub->tile(3), Qt::Key_Return);
    auto* debts = qobject_cast<Dimmmoard*>(nav().top());
    ASSERT_NE(debts, nullptr);
    // 300 + 250 are still open on the two invoices; the 150 just posted to the balance is not part
    // of this total.
    EXPECT_EQ(debts->totalText(), QStringLiteral("550.00"));
    firstRow(debts->view());
    pressKey(debts->view(), Qt::Key_Return);
    auto* settlement = qobject_cast<tasdidmoard*>(nav().top());
    ASSERT_NE(settlement, nullptr);
    // Made ahead of the payment, because a spy records only the signals sent after its creation.
    QSignalSpy refreshed(settlement, &tasdidmoard::refreshed);
    pressKey(child<QPushButton>(settlement, "payment"), Qt::Key_Space);
    auto* pay = shown<PaymentDialog>(QStringLiteral("payAllDialog"));
    ASSERT_NE(pay, nullptr);
    support::typeText(pay->amountField(), QStringLiteral("600"));
    typeInto(pay->statementField(), QStringLiteral("تسديد"));
    pressKey(child<QCheckBox>(pay, "surplusTick"), Qt::Key_Space);
    press(pay->payButton());
    offer = shown(QStringLiteral("voucherPaper"));
    ASSERT_NE(offer, nullptr);
    press(child<QPushButton>(offer, "a4"));
    ASSERT_EQ(m_printer->files().size(), 2);
    for (const char* expected : {"سند صرف مورد", "#600.00#", "تسديد"})
        EXPECT_TRUE(printedText(2).contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                           << printedText(2).toStdString();
    // The refresh may already have come while the voucher was being handled. wait() waits for a
    // further signal, so calling it then could run into its two-second limit and fail.
    if (refreshed.isEmpty()) {
        ASSERT_TRUE(refreshed.wait(2000));
    }
    EXPECT_EQ(settlement->model()->rowCount(), 0);
    EXPECT_EQ(settlement->totalText(), QStringLiteral("0.00"));
    press(settlement->findChild<PageBar*>()->backButton());
    ASSERT_EQ(nav().top(), debts);
    EXPECT_EQ(debts->totalText(), QStringLiteral("0.00"));

    const QString today = supplierdocuments::Stamp::now().date;
    // arg() replaces every %1 in the text, so one call dates both rows.
    EXPECT_EQ(stored("SELECT sand_id, sand_type, type_daf, mlgh, date, byn, fid, resc_num FROM sandmo"),
              QStringLiteral("1|1|3|150|%1|رصيد افتتاحي|0|1\n2|2|1|600|%1|تسديد|1|1").arg(today));
    // Of the 600, invoice 1 takes 300 and invoice 2 takes 250, both under voucher 2; the surplus
    // has no row here.
    EXPECT_EQ(stored("SELECT factb_id, amount, date, sandid, byn FROM tasdidfactb"),
              QStringLiteral("1|300|%1|2|تسديد\n2|250|%1|2|تسديد").arg(today));
    // Invoice 1 had 400 - 300 = 100 paid before, hence 400 now.
    EXPECT_EQ(stored("SELECT factb_id, rest, paye FROM factb"), QStringLiteral("1|0|400\n2|0|250"));
    // The 150 of the opening balance less the surplus of 50.
    EXPECT_EQ(stored("SELECT rasrec FROM resc"), QStringLiteral("100"));
    // Each voucher has one cash row, tied to its sand_id by tablee_id: 150 in as type 1, 600 out
    // as type 2. The second row holds "rfa" where the first holds the typed statement.
    EXPECT_EQ(stored("SELECT amount, type, couse, typename, tablee_id FROM editboxmoney"),
              QStringLiteral("150|1|رصيد افتتاحي|sandmo|1\n600|2|rfa|sandmo|2"));
    // The whole 600 leaves the cash, surplus included, so 550 remain.
    EXPECT_DOUBLE_EQ(support::cashBalance(), 1000 + 150 - 600);
}

} // namespace
