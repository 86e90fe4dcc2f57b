// The purchase screen's returns, cancellation and supplier payment in the
// program's window on a real data file, driven by keys: F3 with a number
// scanned into its dialog, return mode with scanned products and Pay, and
// F5 with the supplier picked, the amount keyed on the keypad and the
// voucher printed onto a printer writing PDF files.
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/startup/startsequence.h"
#include "domain/purchases/posting.h"
#include "support/builders.h"
#include "support/cashboxfile.h"
#include "support/laterclock.h"
#include "support/modal.h"
#include "support/pdftools.h"
#include "support/screentest.h"
#include "support/supplierrows.h"
#include "support/voucherprinter.h"
#include "ui/parties/debtpayment.h"
#include "ui/parties/paymentdialog.h"
#include "ui/purchases/newbuyscreen.h"
#include "ui/purchases/purchasekeys.h"
#include "ui/returns/purchasebasketreturndialog.h"
#include "ui/scanning/carttableview.h"
#include "ui/shell/screenappbar.h"
#include "ui/shell/switchprovider.h"
#include "ui/widgets/barcodeawaretextfield.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

namespace {

// The amounts in these tests follow from what SetUp stores: 1000 in the cash box, ten pieces of
// sugar at a cost of 100, and a supplier who is owed nothing. A purchase made by purchase() is two
// pieces, so 200.
class PurchaseScreenRoadTest : public support::ScreenTest {
protected:
    void SetUp() override
    {
        support::ScreenTest::SetUp();
        SqlDb db;
        // When an ASSERT fails here, googletest skips the test body but still runs TearDown, which
        // therefore has to cope with m_printer not being set yet.
        ASSERT_TRUE(startup::runAll(db, QStringLiteral("null")).isEmpty());
        // A global setting. The texts compared below, such as "200.00", need two decimals.
        pos::decimalplaces = 2;
        support::setCashBalance(1000);
        // Cost and price differ on purpose: two pieces make 200 at cost and 240 at price, so a
        // total built from the wrong one shows up.
        m_sugar = support::newProduct({.name = QStringLiteral("sucre"), .barcode = 111, .price = 120, .price2 = {},
                                       .price3 = {}, .cost = 100, .stock = 10});
        m_supplier = support::addSupplier(QStringLiteral("Karim"), 0);
        ASSERT_TRUE(SwitchProvider::instance().toggleSwitch1(true).ok());
        m_printer = std::make_unique<support::VoucherPrinter>();
    }
    // Undoes SetUp in reverse order. The switch belongs to a shared instance that outlives the
    // test, so leaving it on would carry over into the next one.
    void TearDown() override
    {
        m_printer.reset();
        (void)SwitchProvider::instance().toggleSwitch1(false);
        support::ScreenTest::TearDown();
    }

    // A purchase saved as the Pay dialog saves it; gives its number.
    qint64 purchase(purchases::codes::PayType type, double paid)
    {
        // The quantity is fixed at two, for a total of 200. The caller's `paid` decides what stays
        // owed: Cash with 200 leaves nothing, Term with 0 leaves the whole 200.
        SqlDb db;
        purchases::PurchaseInput in;
        // The line is built from the stored product row, so it carries the cost the data file
        // holds.
        const Rows sugar = support::query(QStringLiteral("SELECT * FROM products2 WHERE product_id = ?"), {m_sugar});
        purchases::BasketLine line = purchases::BasketLine::fromProduct(sugar.first());
        line.setQuantity(2);
        in.lines = {line};
        in.payType = type;
        in.paid = paid;
        in.pickedSupplierId = m_supplier;
        in.supplierName = QStringLiteral("Karim");
        // With the box on, a cash purchase of 200 takes it from 1000 down to 800.
        in.cashBoxOn = true;
        in.date = QStringLiteral("2024-05-01");
        in.time = QStringLiteral("09:00:00");
        in.orderDate = in.date;
        const auto posted = purchases::savePurchase(db, in);
        // ASSERT macros work only in functions returning void, so a failed save is reported here
        // and the test goes on with the number 0.
        EXPECT_TRUE(posted.ok()) << (posted.ok() ? "" : posted.failure().detail.toStdString());
        return posted.ok() ? posted.value().savedNumber : 0;
    }

    NewBuyScreen* openScreen()
    {
        // The first argument 0 opens a new purchase. The F5 test passes a stored purchase's number
        // there and gets the screen in edit mode.
        auto* screen = open<NewBuyScreen>(ScreenId::NewBuyScreen, {0, {}});
        EXPECT_NE(screen, nullptr);
        return screen;
    }

    // The screen's window active, as the user works in it.
    static void activate(NewBuyScreen* screen)
    {
        // Qt has no focus widget while none of the program's windows is active, and functionKey()
        // sends its key to the focus widget, so activation has to be complete before any key is
        // sent.
        if (QApplication::activeWindow() != screen->window()) {
            screen->window()->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(screen->window()));
        }
    }

    // A code as the scanner types it, to `target`.
    static void scan(QWidget* target, const QString& code)
    {
        // The digits come first and Return ends the code. Pending events are then run, so the
        // caller sees the result of the scan.
        QTest::keyClicks(target, code);
        QTest::keyClick(target, Qt::Key_Return);
        QApplication::processEvents();
    }

    // A code scanned while the basket has the focus: the reader takes it.
    static void scanIntoBasket(NewBuyScreen* screen, const QString& code)
    {
        activate(screen);
        screen->basketView()->setFocus();
        scan(screen->basketView(), code);
    }

    // A function key pressed on the screen, its basket holding the focus.
    static void functionKey(NewBuyScreen* screen, Qt::Key key)
    {
        activate(screen);
        screen->basketView()->setFocus();
        // The key goes to whichever widget really has the focus, and so takes the route of a
        // user's key press instead of being handed to the screen.
        QTest::keyClick(QApplication::focusWidget(), key);
        QApplication::processEvents();
    }

    qint64 m_supplier = 0;
    qint64 m_sugar = 0;
    // Set up last and released first. Its list of files grows with each printed voucher, which is
    // how the F5 test counts them.
    std::unique_ptr<support::VoucherPrinter> m_printer;
};

// Cancelling has to undo both effects of the purchase: the 200 taken from the box and the two
// pieces added to the stock of ten.
TEST_F(PurchaseScreenRoadTest, F3CancelsThePurchaseWhoseNumberIsScanned)
{
    const qint64 cash = purchase(purchases::codes::PayType::Cash, 200);
    // Proves that the money left the box; without this the final 1000 would also hold if the
    // purchase had never touched it.
    ASSERT_EQ(support::cashBalance(), 800);
    NewBuyScreen* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    functionKey(screen, Qt::Key_F3);
    QDialog* ask = shown(QStringLiteral("invoiceNumberDialog"));
    ASSERT_NE(ask, nullptr);
    auto* field = child<QLineEdit>(ask, "numberField");
    // A scanner types into whatever has the focus, so the dialog must open with the cursor already
    // in its number field.
    ASSERT_EQ(QApplication::focusWidget(), field);
    // The Return that ends the code also confirms the number, so no button is pressed before the
    // next dialog.
    scan(field, QString::number(cash));
    // QPointer turns null when the dialog is deleted, which lets the check after the press accept
    // a dialog that is either hidden or gone.
    QPointer<QDialog> confirm = shown(QStringLiteral("purchaseCancelDialog"));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(child<QLabel>(confirm, "cancelText")->text(), S::cancelfact() + QStringLiteral(":1"));
    press(child<QPushButton>(confirm, "cancelSave"));
    EXPECT_TRUE(!confirm || !confirm->isVisible());
    // The purchase stays in the table with state 2; its row is not deleted.
    EXPECT_EQ(stored("SELECT state FROM factb").toStdString(), "2");
    EXPECT_EQ(stored("SELECT product_quantity FROM products2").toStdString(), "10");
    EXPECT_DOUBLE_EQ(support::cashBalance(), 1000);
}

// Follows a return that names no purchase: two pieces worth 200 go back to a supplier who is owed
// exactly 200, so the debt is cleared.
TEST_F(PurchaseScreenRoadTest, ReturnModeSendsTheScannedBasketBackToThePickedSupplier)
{
    purchase(purchases::codes::PayType::Term, 0); // 200 owed to Karim
    NewBuyScreen* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    // The menu by its button, its return entry by keys, then "products".
    support::onNextPopup([](QWidget* menu) {
        EXPECT_EQ(menu->objectName(), QStringLiteral("purchaseMenu"));
        // Two presses of Down reach the return entry, so this depends on the order of the menu's
        // entries.
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    activate(screen);
    // No field has the focus, so the reader takes the keys typed: the menu
    // button is clicked.
    QTest::mouseClick(screen->findChild<ScreenAppBar*>()->menuButton(), Qt::LeftButton);
    QApplication::processEvents();
    press(child<QPushButton>(shown(QStringLiteral("returnTypeDialog")), "returnProducts"));
    ASSERT_TRUE(screen->state().returnMode);
    // Returns are numbered apart from purchases: purchase 1 is already stored, and the first
    // return still gets number 1.
    EXPECT_EQ(screen->state().invoiceNumber, 1);

    scanIntoBasket(screen, QStringLiteral("111"));
    scanIntoBasket(screen, QStringLiteral("111"));
    // Scanning the same code again raises the quantity of the existing line and adds no second
    // one.
    ASSERT_EQ(screen->state().basket.size(), 1);
    EXPECT_DOUBLE_EQ(screen->state().basket.first().quantity(), 2);

    functionKey(screen, Qt::Key_F7);
    QPointer<QDialog> dialog = shown(QStringLiteral("purchaseBasketReturnDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(child<QLabel>(dialog, "basketReturnTitle")->text(), S::Facre() + QStringLiteral("1"));
    // Two pieces at the cost of 100; at the selling price it would read 240.00.
    EXPECT_EQ(child<QLabel>(dialog, "basketTotal")->text().toStdString(), "200.00");
    // Neither the cash box nor a supplier: refused, nothing written.
    press(child<QPushButton>(dialog, "returnSave"));
    EXPECT_EQ(child<QLabel>(dialog, "returnError")->text(), S::returnNeedsSupplier());
    EXPECT_EQ(stored("SELECT count(*) FROM fbreturn").toStdString(), "0");

    auto* supplier = child<QLineEdit>(dialog, "returnSupplier");
    typeInto(supplier, QStringLiteral("Kar"));
    auto* list = child<QListWidget>(dialog, "returnSupplierSuggestions");
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->count(), 1);
    list->setFocus();
    list->setCurrentRow(0);
    // The signal is emitted by hand in place of a mouse click, after the row has been made
    // current.
    Q_EMIT list->itemClicked(list->item(0));
    EXPECT_FALSE(list->isVisible());
    typeInto(child<QLineEdit>(dialog, "returnNote"), QStringLiteral("broken"));
    // A second press reaching the dialog before it goes posts nothing more.
    child<QPushButton>(dialog, "returnSave")->click();
    // Pending events have not been run since the click, so the dialog object still exists and can
    // take the second save.
    ASSERT_FALSE(dialog.isNull());
    // Watching starts before events are processed, so a reset that arrives during them is counted;
    // the wait further down is needed only if none has come yet.
    QSignalSpy reset(screen, &NewBuyScreen::resetDone);
    // Calling save() directly goes round the button, so even a disabled button would not be what
    // stops the second posting.
    static_cast<PurchaseBasketReturnDialog*>(dialog.data())->save();
    QApplication::processEvents();
    EXPECT_TRUE(!dialog || !dialog->isVisible());
    QDialog* done = shown(QStringLiteral("returnDoneDialog"));
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(support::allLabels(done).contains(S::amounthasbeenbalancesupplier() + QStringLiteral(" 200.00\n")
                                                  + S::Facre() + QStringLiteral("1")))
        << support::allLabels(done).toStdString();

    // One row only, so the second save wrote nothing. f_id is 0 because the basket was scanned and
    // not taken from a purchase.
    EXPECT_EQ(stored("SELECT fbr_id, f_id, total, momid, momname FROM fbreturn").toStdString(), "1|0|200|1|Karim");
    EXPECT_EQ(stored("SELECT fbr_id, product_quantity FROM retprod").toStdString(), "1|2");
    // The return paid off the open credit purchase: paid went from 0 to 200 and the rest from 200
    // to 0.
    EXPECT_EQ(stored("SELECT paye, rest FROM factb").toStdString(), "200|0");
    // Ten, plus two bought, less two returned. A return posted twice would leave 8.
    EXPECT_EQ(stored("SELECT product_quantity FROM products2").toStdString(), "10");
    // The screen goes back to a new purchase.
    ASSERT_TRUE(reset.count() > 0 || reset.wait(5000));
    EXPECT_FALSE(screen->state().returnMode);
    EXPECT_TRUE(screen->state().basket.isEmpty());
}

// Karim is owed 400 over two purchases. A cash payment of 250 and a card payment of 150 clear it,
// and the cash box may change for the first only.
TEST_F(PurchaseScreenRoadTest, F5PaysTheSupplierWithTheKeypadAndPrintsTheVoucher)
{
    purchase(purchases::codes::PayType::Term, 0); // 200 owed
    purchase(purchases::codes::PayType::Term, 0); // 200 more
    // The screen edits another supplier's open credit purchase: what it
    // still owes is not Karim's.
    const qint64 other = support::addSupplier(QStringLiteral("Nadia"), 0);
    const qint64 edited = support::addPurchase(other, 900, 900);
    // The edited purchase gets one line of nine pieces at 100, which matches its 900. ?1 is used
    // twice, so the line's own id equals the purchase's number.
    support::query(QStringLiteral("INSERT INTO buyprod (bey_id, factb_id, product_id, product_name, product_cost, "
                                  "cost_total, product_quantity) VALUES (?1, ?1, ?2, 'sucre', 100, 900, 9)"),
                   {edited, m_sugar});
    auto* screen = open<NewBuyScreen>(ScreenId::NewBuyScreen, {edited, {}});
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->state().editMode);
    // Leftover text, to show that F5 empties the supplier field before the picker is used.
    screen->state().supplierController.text = QStringLiteral("typed before");
    functionKey(screen, Qt::Key_F5);
    EXPECT_TRUE(screen->state().supplierController.text.isEmpty());
    QPointer<debtpayment::PartyPickerDialog> picker = shown<debtpayment::PartyPickerDialog>(QStringLiteral("partyPicker"));
    ASSERT_NE(picker, nullptr);
    // The payment is posted 45 s after the screen opened: the voucher
    // carries that moment, not the screen's time.
    moment::ClockOverride clock(support::clockLaterThan(screen->state().hour, 45));
    const QString paidAt = moment::timeNow();
    // If both times were equal, the time check on the stored voucher could not tell which of them
    // was written.
    ASSERT_NE(paidAt, screen->state().hour);
    // Typed in lower case, to show that the search ignores case; Nadia does not match, so one
    // suggestion is left.
    typeInto(picker->searchField(), QStringLiteral("kar"));
    ASSERT_EQ(picker->suggestions()->count(), 1);
    picker->pick(0);
    // 200 + 200. Nadia's 900 stays out although her purchase is the one open on the screen.
    EXPECT_EQ(child<QLabel>(picker, "partyBalance")->text(), S::Foryou() + QStringLiteral(" 400.00"));
    EXPECT_EQ(screen->state().supplierController.text.toStdString(), "Karim");
    press(child<QPushButton>(picker, "pay"));

    QPointer<PaymentDialog> pay = shown<PaymentDialog>(QStringLiteral("paymentDialog"));
    ASSERT_NE(pay, nullptr);
    // 5, 0, 0 keyed after the "0": 500 is above the 400 owed, and the shop
    // keeps no excess: refused whichever way the amount came.
    QAction* keys = pay->amountField()->findChild<QAction*>(QStringLiteral("keypad"));
    ASSERT_NE(keys, nullptr);
    // The handler has to be in place before the keypad is triggered, since it acts on the next
    // modal window to appear.
    support::onNextModal([](QWidget* sheet) {
        for (const char* key : {"key5", "key0", "key0", "keyDone"})
            QTest::mouseClick(sheet->findChild<QAbstractButton*>(QString::fromLatin1(key)), Qt::LeftButton);
    });
    keys->trigger();
    // The digits are added after the "0" already in the field, so the text is "0500" and its value
    // 500.
    EXPECT_EQ(pay->amountText(), QStringLiteral("0500"));
    support::typeText(pay->statementField(), QStringLiteral("settled"));
    // A copy of the account tables taken before the refused press; comparing it afterwards shows
    // that nothing at all was written.
    const QString before = support::supplierAccountTables();
    press(pay->payButton());
    EXPECT_EQ(support::supplierAccountTables(), before);
    typeInto(pay->amountField(), QStringLiteral("250"));
    press(pay->payButton());
    EXPECT_TRUE(!pay || !pay->isVisible());

    QDialog* offer = shown(QStringLiteral("voucherPaper"));
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(child<QLabel>(offer, "content")->text(), S::Tasdidfacts());
    press(child<QPushButton>(offer, "a4"));
    ASSERT_EQ(m_printer->files().size(), 1);
    const QString printed = support::pdfPlainText(m_printer->files().first());
    for (const char* expected : {"سند صرف مورد", "#250.00#", "settled", "Karim"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(expected))) << expected << " not in:\n" << printed.toStdString();

    // type_daf is 1 for this cash payment and 2 for the card payment below.
    EXPECT_EQ(stored("SELECT sand_type, type_daf, mlgh, byn, fid, time FROM sandmo").toStdString(),
              ("2|1|250|settled|1|" + paidAt).toStdString());
    // The payment fills the purchases in order: 200 settles number 1 and the remaining 50 goes to
    // number 2. Rows with sandid 0 do not come from a voucher and are left out.
    EXPECT_EQ(stored("SELECT factb_id, amount, sandid FROM tasdidfactb WHERE sandid <> 0").toStdString(),
              "1|200|1\n2|50|1");
    EXPECT_EQ(stored("SELECT rest FROM factb WHERE factb_id = ?", {edited}).toStdString(), "900");
    // The box movement names its source: voucher 1 in table sandmo.
    EXPECT_EQ(stored("SELECT amount, type, couse, typename, tablee_id FROM editboxmoney").toStdString(),
              "250|2|rfa|sandmo|1");
    // 1000 less 250. The credit purchases took nothing from the box.
    EXPECT_DOUBLE_EQ(support::cashBalance(), 750);

    // A second payment, by card, its voucher on the roll: the box stays.
    functionKey(screen, Qt::Key_F5);
    picker = shown<debtpayment::PartyPickerDialog>(QStringLiteral("partyPicker"));
    ASSERT_NE(picker, nullptr);
    typeInto(picker->searchField(), QStringLiteral("kar"));
    picker->pick(0);
    // 400 less the 250 already paid.
    EXPECT_EQ(child<QLabel>(picker, "partyBalance")->text(), S::Foryou() + QStringLiteral(" 150.00"));
    press(child<QPushButton>(picker, "pay"));
    pay = shown<PaymentDialog>(QStringLiteral("paymentDialog"));
    ASSERT_NE(pay, nullptr);
    press(pay->findChild<QToolButton*>(QStringLiteral("card")));
    typeInto(pay->amountField(), QStringLiteral("150"));
    support::typeText(pay->statementField(), QStringLiteral("rest"));
    press(pay->payButton());
    offer = shown(QStringLiteral("voucherPaper"));
    ASSERT_NE(offer, nullptr);
    press(child<QPushButton>(offer, "roll"));
    // The count includes the first voucher, so the roll is the last file.
    ASSERT_EQ(m_printer->files().size(), 2);
    const QString roll = support::pdfPlainText(m_printer->files().last());
    for (const char* expected : {"سند صرف مورد", "150", "rest", "Karim"})
        EXPECT_TRUE(roll.contains(QString::fromUtf8(expected))) << expected << " not in:\n" << roll.toStdString();
    EXPECT_EQ(stored("SELECT type_daf, mlgh FROM sandmo WHERE sand_id = 2").toStdString(), "2|150");
    // Of number 2, 150 was still open after the first payment, and the card payment covers exactly
    // that.
    EXPECT_EQ(stored("SELECT rest FROM factb WHERE factb_id IN (1, 2) ORDER BY factb_id").toStdString(), "0\n0");
    EXPECT_DOUBLE_EQ(support::cashBalance(), 750);
}

} // namespace
