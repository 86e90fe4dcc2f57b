// The cancellation of a sales invoice and a client's debt payment at the
// real counter, driven by keys on a real data file: F3, a scanned invoice
// number and save take a sale back, stock, box and journal included; F5,
// the client picked, an amount typed on the keypad and Payment post the
// receipt, which prints on the roll with the amount posted and the debt
// left.
#include "pay/checkoutfixture.h"

#include "base/texts/s.h"
#include "support/clientfile.h"
#include "support/modal.h"
#include "support/users.h"
#include "support/voucherprinter.h"
#include "ui/parties/debtpayment.h"
#include "ui/parties/paymentdialog.h"
#include "ui/returns/cancelinvoicedialog.h"
#include "ui/scanning/invoicenumberdialog.h"
#include "ui/widgets/barcodeawaretextfield.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>

namespace {

using paytest::CheckoutTest;

// Builds on the checkout fixture, which supplies the open counter, the sale helpers and the lookup
// of shown dialogs. What is added here deals with dialogs that block and with typing into the
// invoice number dialog.
class AfterSaleRoadTest : public CheckoutTest {
protected:
    // The text of the message box `act` opens, closed at once.
    static QString messageOf(const std::function<void()>& act)
    {
        // The watcher is set before the action because a modal box keeps act() from returning
        // until it is closed. It reads the text and closes the box from inside that wait. A dialog
        // of another kind is closed too but leaves the text empty. cancel() drops a watcher that
        // never fired, so it can't catch a later dialog or write to a local that is gone.
        QString text;
        auto watch = support::onNextModal([&](QWidget* dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(dialog))
                text = box->text();
            dialog->close();
        });
        act();
        watch.cancel();
        return text;
    }

    // The dialog is activated so that it can take the typed keys. The result is null when none
    // shows, so callers assert first.
    InvoiceNumberDialog* numberDialog()
    {
        InvoiceNumberDialog* d = shown<InvoiceNumberDialog>();
        if (d)
            activate(d);
        return d;
    }
};

TEST_F(AfterSaleRoadTest, F3AScannedNumberAndSaveCancelTheSale)
{
    open();
    sellMilkAndBread();
    // The state after the sale is pinned down first. Without it, the stock of 10 and the empty box
    // checked after the cancellation could also mean that nothing was ever sold.
    ASSERT_DOUBLE_EQ(stockOf(m_milk), 9);
    ASSERT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT total FROM money")), 102.5);

    // A number with no invoice: the notice, nothing changes.
    press(Qt::Key_F3);
    InvoiceNumberDialog* ask = numberDialog();
    ASSERT_NE(ask, nullptr);
    // While the number is asked for, the counter must not listen for scans, or the digits of the
    // invoice's barcode could be taken for a product.
    EXPECT_FALSE(m_shop->barcodeService()->isListening());
    QTest::keyClicks(ask->field(), QStringLiteral("77"));
    EXPECT_EQ(messageOf([&] { QTest::keyClick(ask->field(), Qt::Key_Return); }), S::Returnedfact());

    // The printed barcode scanned into the field: zeros first, then Enter.
    press(Qt::Key_F3);
    ask = numberDialog();
    ASSERT_NE(ask, nullptr);
    // Enter on nothing leaves the dialog open.
    QTest::keyClick(ask->field(), Qt::Key_Return);
    EXPECT_TRUE(ask->isVisible());
    // The barcode carries the number padded to twelve digits; read as a number it is invoice 1,
    // and the confirmation below shows it without the zeros.
    QTest::keyClicks(ask->field(), QStringLiteral("000000000001"));
    QTest::keyClick(ask->field(), Qt::Key_Return);
    CancelInvoiceDialog* confirm = shown<CancelInvoiceDialog>();
    ASSERT_NE(confirm, nullptr);
    const QString text = confirm->findChild<QLabel*>(QStringLiteral("cancelText"))->text();
    EXPECT_EQ(text, S::cancelfact() + QStringLiteral(":1\n") + S::Amount() + QStringLiteral(" 102.50"));
    click(confirm, QStringLiteral("cancelSave"));
    EXPECT_EQ(shown<CancelInvoiceDialog>(), nullptr);

    // The invoice row stays and its state goes from 0 to 2. Its lines leave saledprod and are kept
    // in canceldsla, one row for each product.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT state FROM fact WHERE fact_id = 1")), 2);
    EXPECT_EQ(count("saledprod"), 0);
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT product_name, product_quantity FROM canceldsla ORDER BY rowid")),
              (QStringList{"Milk|1.0", "Bread|1.0"}));
    EXPECT_DOUBLE_EQ(stockOf(m_milk), 10);
    EXPECT_DOUBLE_EQ(stockOf(m_bread), 50);
    // The sale had put 102.5 in the box and the cancellation takes the same amount out. The
    // journal keeps that amount as a positive number, with the invoice's number in tablee_id.
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT total FROM money")), 0);
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT amount, type, typename, tablee_id FROM editboxmoney "
                                               "WHERE typename = 'cancelfact'")),
              QStringList{"102.5|2|cancelfact|1"});

    // The same number again: already cancelled.
    press(Qt::Key_F3);
    ask = numberDialog();
    ASSERT_NE(ask, nullptr);
    QTest::keyClicks(ask->field(), QStringLiteral("1"));
    // Saved with the button this time, where the earlier tries used Enter. A cancelled invoice
    // gives the same notice as an unknown number, and canceldsla stays at two rows, so nothing is
    // taken back twice.
    EXPECT_EQ(messageOf([&] { click(ask, QStringLiteral("numberDialogSave")); }), S::Returnedfact());
    EXPECT_EQ(count("canceldsla"), 2);
}

// A cash sale paid with more than its total, the change handed back: the
// confirmation names the invoice's total, which is what the box gives back.
TEST_F(AfterSaleRoadTest, TheConfirmationOfAnOverpaidSaleNamesItsTotal)
{
    open();
    scan(QStringLiteral("222"));
    PayDialog* pay = openPay();
    ASSERT_NE(pay, nullptr);
    // 5 is handed over for a total of 2.5. The invoice keeps both figures, paye 5 and total 2.5,
    // so a confirmation built on paye would name the wrong amount.
    type(QStringLiteral("5"));
    click(pay, QStringLiteral("save"));
    SavedSaleDialog* saved = shown<SavedSaleDialog>();
    ASSERT_NE(saved, nullptr);
    click(saved, QStringLiteral("exit"));
    ASSERT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT paye FROM fact WHERE fact_id = 1")), 5);
    ASSERT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT total FROM fact WHERE fact_id = 1")), 2.5);

    press(Qt::Key_F3);
    InvoiceNumberDialog* ask = numberDialog();
    ASSERT_NE(ask, nullptr);
    QTest::keyClicks(ask->field(), QStringLiteral("1"));
    QTest::keyClick(ask->field(), Qt::Key_Return);
    CancelInvoiceDialog* confirm = shown<CancelInvoiceDialog>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->findChild<QLabel*>(QStringLiteral("cancelText"))->text(),
              S::cancelfact() + QStringLiteral(":1\n") + S::Amount() + QStringLiteral(" 2.50"));
    click(confirm, QStringLiteral("cancelSave"));
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT amount FROM editboxmoney WHERE typename = 'cancelfact'")),
              QStringList{"2.5"});
    // Only the 2.5 that stayed in the box after the change goes out again, which leaves 0. Giving
    // back the 5 would leave -2.5.
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT total FROM money")), 0);
}

TEST_F(AfterSaleRoadTest, F3AndF5AreRefusedWithoutTheirRights)
{
    open();
    // The sale is made before the user logs in, so there is an invoice 1 whose state can be
    // checked at the end.
    sellMilkAndBread();
    support::logInUser();
    support::setRight(pos::salison7, false);
    support::setRight(pos::salison9, false);
    // Both keys are held to both checks, so neither may open its own dialog or the other's.
    for (Qt::Key key : {Qt::Key_F3, Qt::Key_F5}) {
        SCOPED_TRACE(int(key));
        m_shop->state().clientNameController.text = QStringLiteral("someone");
        press(key);
        EXPECT_EQ(shown<InvoiceNumberDialog>(), nullptr);
        EXPECT_EQ(shown<debtpayment::PartyPickerDialog>(), nullptr);
        auto* refusal = m_shop->findChild<QDialog*>(QStringLiteral("notacces"));
        EXPECT_TRUE(refusal && refusal->isVisible());
        // The refusal is closed before the next key. Left open, it would pass for the refusal of
        // that key as well.
        if (refusal)
            refusal->close();
        QApplication::processEvents();
    }
    // The right given, the dialog opens.
    support::setRight(pos::salison7, true);
    press(Qt::Key_F3);
    InvoiceNumberDialog* ask = shown<InvoiceNumberDialog>();
    ASSERT_NE(ask, nullptr);
    // Opening the dialog and leaving it cancels nothing: the invoice is still at state 0 below.
    ask->reject();
    support::setRight(pos::salison7, false);
    support::resetLoginState();
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT state FROM fact WHERE fact_id = 1")), 0);
}

TEST_F(AfterSaleRoadTest, F5APickAKeypadAmountAndPaymentPostTheReceipt)
{
    support::VoucherPrinter printer;
    const qint64 amina = support::addClient(QStringLiteral("Amina"), 0);
    // Two unpaid invoices, 100 and 50, make the debt of 150 and let the test see how one payment
    // is shared between them.
    support::addInvoice(amina, 100);
    support::addInvoice(amina, 50);
    open();
    m_shop->state().clientNameController.text = QStringLiteral("someone");

    press(Qt::Key_F5);
    // F5 empties the client name left at the counter, and the pick below fills it again with the
    // client chosen.
    EXPECT_TRUE(m_shop->state().clientNameController.text.isEmpty());
    auto* picker = shown<debtpayment::PartyPickerDialog>();
    ASSERT_NE(picker, nullptr);
    activate(picker);
    QTest::keyClicks(picker->searchField(), QStringLiteral("Ami"));
    ASSERT_EQ(picker->suggestions()->count(), 1);
    // A list takes its clicks on the viewport, and visualItemRect gives its place in the
    // viewport's own coordinates. The count of 1 checked before makes item 0 the client meant.
    QTest::mouseClick(picker->suggestions()->viewport(), Qt::LeftButton, {},
                      picker->suggestions()->visualItemRect(picker->suggestions()->item(0)).center());
    EXPECT_EQ(picker->findChild<QLabel*>(QStringLiteral("partyBalance"))->text(),
              S::Uponyou() + QStringLiteral(" 150.00"));
    EXPECT_EQ(m_shop->state().clientNameController.text, QStringLiteral("Amina"));
    click(picker, QStringLiteral("pay"));

    auto* pay = shown<PaymentDialog>();
    ASSERT_NE(pay, nullptr);
    activate(pay);
    EXPECT_EQ(pay->findChild<QLabel*>(QStringLiteral("total"))->text(), QStringLiteral("150.00"));
    // 120 on the keypad, after the "0" the form opens with.
    QAction* keys = pay->amountField()->findChild<QAction*>(QStringLiteral("keypad"));
    ASSERT_NE(keys, nullptr);
    // Set before the trigger, since the keypad sheet is modal and trigger() returns only once
    // keyDone has closed it.
    support::onNextModal([](QWidget* sheet) {
        for (const char* key : {"key1", "key2", "key0", "keyDone"})
            QTest::mouseClick(sheet->findChild<QAbstractButton*>(QString::fromLatin1(key)), Qt::LeftButton);
    });
    keys->trigger();
    EXPECT_DOUBLE_EQ(pay->amount(), 120);
    // No statement: refused, nothing written.
    click(pay, QStringLiteral("pay"));
    EXPECT_TRUE(pay->findChild<QLabel*>(QStringLiteral("statementError"))->isVisible());
    EXPECT_EQ(count("sandam"), 0);
    pay->statementField()->setFocus();
    QTest::keyClicks(pay->statementField(), QStringLiteral("part"));
    click(pay, QStringLiteral("pay"));
    EXPECT_EQ(shown<PaymentDialog>(), nullptr);

    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT sand_type, type_daf, mlgh, amil_id, byn, fid FROM sandam")),
              QStringList{QStringLiteral("1|1|120.0|%1|part|1").arg(amina)});
    // The 120 goes to the older invoice first. The first takes 100 and is settled, and the 20 left
    // over goes to the second, whose rest falls from 50 to 30.
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT rest, paye FROM fact ORDER BY fact_id")),
              (QStringList{"0.0|100.0", "30.0|20.0"}));
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT total FROM money")), 120);

    // The receipt on the roll: the amount posted and the 30 still owed.
    QDialog* offer = nullptr;
    // More than one dialog can carry this name among the counter's children, so the visible one is
    // picked.
    for (QDialog* d : m_shop->findChildren<QDialog*>(QStringLiteral("voucherPaper")))
        if (d->isVisible())
            offer = d;
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->findChild<QLabel*>(QStringLiteral("content"))->text(), QStringLiteral("تم تسديد الفواتير بنجاح"));
    click(offer, QStringLiteral("roll"));
    // Exactly one receipt is printed, and printer.text() counts from 1. The 30.0 looked for in it
    // is 150 less the 120 just paid.
    ASSERT_EQ(printer.files().size(), 1);
    const QString printed = printer.text(1);
    for (const char* part : {"120.0", "30.0", "part", "Amina"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(part))) << part << "\n" << printed.toStdString();
}

// The payment form shows the debt as it stood when it opened. The test changes the invoices behind
// it to show that the limit is checked against the table at the moment of payment.
TEST_F(AfterSaleRoadTest, F5RefusesAnAmountAboveWhatIsOwedNowAfterAnotherWorkstationPaid)
{
    const qint64 amina = support::addClient(QStringLiteral("Amina"), 0);
    support::addInvoice(amina, 100);
    support::addInvoice(amina, 50);
    open();
    press(Qt::Key_F5);
    auto* picker = shown<debtpayment::PartyPickerDialog>();
    ASSERT_NE(picker, nullptr);
    activate(picker);
    QTest::keyClicks(picker->searchField(), QStringLiteral("Ami"));
    ASSERT_EQ(picker->suggestions()->count(), 1);
    QTest::mouseClick(picker->suggestions()->viewport(), Qt::LeftButton, {},
                      picker->suggestions()->visualItemRect(picker->suggestions()->item(0)).center());
    click(picker, QStringLiteral("pay"));
    auto* pay = shown<PaymentDialog>();
    ASSERT_NE(pay, nullptr);
    activate(pay);
    ASSERT_EQ(pay->findChild<QLabel*>(QStringLiteral("total"))->text(), QStringLiteral("150.00"));

    // Meanwhile another workstation takes 120 of the debt.
    support::query(QStringLiteral("UPDATE fact SET rest = 0, paye = 100 WHERE fact_id = 1"));
    support::query(QStringLiteral("UPDATE fact SET rest = 30, paye = 20 WHERE fact_id = 2"));
    // Taken after the other payment, so the comparison below shows only what the refused attempt
    // did. It covers each place a payment could leave a trace: vouchers, invoices, the client's
    // balance and the box.
    const QString before = support::tablesText({{"sandam", "SELECT * FROM sandam"},
                                                {"fact", "SELECT fact_id, paye, rest FROM fact"},
                                                {"amil", "SELECT rasif FROM amil"},
                                                {"money", "SELECT total FROM money"}});

    // The 150 the form still shows is refused, saying why; nothing is written.
    pay->amountField()->selectAll();
    QTest::keyClicks(pay->amountField(), QStringLiteral("150"));
    pay->statementField()->setFocus();
    QTest::keyClicks(pay->statementField(), QStringLiteral("all"));
    click(pay, QStringLiteral("pay"));
    // The same form has to stay open, because the correction is made in it.
    ASSERT_EQ(shown<PaymentDialog>(), pay);
    QLabel* failure = pay->findChild<QLabel*>(QStringLiteral("failure"));
    ASSERT_NE(failure, nullptr);
    EXPECT_TRUE(failure->isVisible());
    EXPECT_EQ(failure->text(), S::clientPaymentAboveDebt());
    EXPECT_EQ(support::tablesText({{"sandam", "SELECT * FROM sandam"},
                                   {"fact", "SELECT fact_id, paye, rest FROM fact"},
                                   {"amil", "SELECT rasif FROM amil"},
                                   {"money", "SELECT total FROM money"}}),
              before);

    // What is owed now goes through.
    pay->amountField()->selectAll();
    QTest::keyClicks(pay->amountField(), QStringLiteral("30"));
    click(pay, QStringLiteral("pay"));
    EXPECT_EQ(shown<PaymentDialog>(), nullptr);
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT rest, paye FROM fact ORDER BY fact_id")),
              (QStringList{"0.0|100.0", "0.0|50.0"}));
    // One voucher in all, for 30: the refused 150 left none behind.
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT mlgh FROM sandam")), QStringList{"30.0"});
}

} // namespace
