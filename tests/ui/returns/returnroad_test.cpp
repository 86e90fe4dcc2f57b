// Sales returns through the real screens, driven by keys on a real data
// file: a whole invoice from the counter's menu with its number scanned, a
// basket of products scanned in return mode and paid back with F7, and the
// undo of a return; then the rows they wrote.
#include "ui/counter/pay/checkoutfixture.h"

#include "base/texts/s.h"
#include "domain/returns/invoicereturn.h"
#include "domain/sales/postsale.h"
#include "domain/sales/salefixture.h"
#include "support/builders.h"
#include "support/modal.h"
#include "support/screendriver.h"
#include "ui/counter/countermenu.h"
#include "ui/returns/basketreturndialog.h"
#include "ui/returns/invoicereturndialog.h"
#include "ui/returns/returndonedialog.h"
#include "ui/returns/returnentry.h"
#include "ui/returns/returntypedialog.h"
#include "ui/returns/undoreturndialog.h"
#include "ui/scanning/invoicenumberdialog.h"
#include "ui/widgets/barcodeawaretextfield.h"
#include "ui/widgets/customswitch.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCalendarWidget>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>

namespace {

using paytest::CheckoutTest;

// Fixture for returns on top of the checkout one, which supplies the shop window, the data file
// and the products. The sums rest on milk at 100 with a stock of 10 and bread at 2.50 with a stock
// of 50: two milks and a bread make 202.50. Tests prepare rows directly or through the domain
// calls, act through menus, dialogs and keys, and then compare whole rows read back as text. In an
// empty file milk is product 1, bread product 2, and the first invoice and the first return are
// both number 1.
class ReturnRoadTest : public CheckoutTest {
protected:
    // Two milks and a bread sold for cash, as the counter posts them.
    qint64 sellCash(qint64 clientId = 0)
    {
        // The sale is posted through the domain call and not through the screens, so a test starts
        // with a finished invoice and drives only the return.
        sales::SaleInput in;
        for (const auto& [id, quantity] : {std::pair{m_milk, 2.0}, std::pair{m_bread, 1.0}}) {
            CartLine line;
            line.product = support::query(QStringLiteral("SELECT * FROM products2 WHERE product_id = ?"), {id}).first();
            // The line takes the price from the product row just read, so the invoice total
            // follows the data file.
            line.ppp = line.product.real(QStringLiteral("product_price"));
            line.quantity = quantity;
            in.lines.append(line);
        }
        // 2 x 100 + 1 x 2.50: paid in full, so the invoice leaves no debt that a return would have
        // to settle first.
        in.paid = 202.5;
        in.cashBoxOn = true;
        // A client id of 0 is a walk-in sale, which also goes without a name.
        in.pickedClientId = clientId;
        in.clientName = clientId ? QStringLiteral("Amina") : QString();
        // A fixed day in the past, so that a return dated today can be told from the sale's own
        // date.
        in.date = QStringLiteral("2024-05-01");
        in.time = QStringLiteral("10:00:00");
        const auto posted = sales::postSale(m_db, in);
        EXPECT_TRUE(posted.ok());
        // A refused sale has already failed the test through EXPECT; the 0 merely gives the caller
        // a value, as ASSERT cannot be used in a function that returns one.
        return posted.ok() ? posted.value().factId : 0;
    }

    void exec(const char* sql, const QVariantList& args = {})
    {
        const Status done = m_db.execute(QString::fromUtf8(sql), args);
        ASSERT_TRUE(done.ok()) << sql;
    }

    qint64 addClient(const char* name)
    {
        return support::newClient({.name = QString::fromUtf8(name)});
    }

    // The counter's menu opened from its button and the entry of `value`
    // chosen.
    void chooseMenu(int value)
    {
        QTest::mouseClick(m_shop->findChild<QToolButton*>(QStringLiteral("counterMenuButton")), Qt::LeftButton);
        QMenu* menu = nullptr;
        // More than one menu of this name can be a child of the shop once a test has opened it
        // twice, so the visible one is taken.
        for (QMenu* m : m_shop->findChildren<QMenu*>(QStringLiteral("counterMenu"))) {
            if (m->isVisible())
                menu = m;
        }
        ASSERT_NE(menu, nullptr);
        for (QAction* a : menu->actions()) {
            if (a->data().toInt() == value) {
                // Triggering an action from code does not close its menu. The popup is closed
                // first so that it no longer holds mouse and keyboard when the action brings up
                // its dialog.
                menu->close();
                a->trigger();
                return;
            }
        }
        FAIL() << "no menu entry " << value;
    }

    // The number dialog's field with the focus, as a scanner fills it: the
    // number padded with zeros, then Enter.
    void scanIntoNumberDialog(const QString& code)
    {
        InvoiceNumberDialog* number = shown<InvoiceNumberDialog>();
        ASSERT_NE(number, nullptr);
        activate(number);
        // The digits go to whatever has the focus, so the field must already have it without a
        // click.
        ASSERT_EQ(QApplication::focusWidget(), number->field());
        // The reader must be paused while the dialog is up, or it would compete with the field for
        // the same keys and take the number for a product code.
        EXPECT_FALSE(m_shop->barcodeService()->isListening());
        type(code);
        press(Qt::Key_Return);
    }

    // The counter into return mode through the menu's "products": the reader
    // listens again once the choice has closed.
    void enterReturnMode()
    {
        chooseMenu(countermenu::Returns);
        ReturnTypeDialog* choice = shown<ReturnTypeDialog>();
        ASSERT_NE(choice, nullptr);
        click(choice, QStringLiteral("returnProducts"));
        EXPECT_EQ(shown<ReturnTypeDialog>(), nullptr);
        ASSERT_TRUE(m_shop->state().returnMode);
        tapEmptyArea();
        // Listening comes back through the event loop and not at once, so it is awaited; a code
        // scanned earlier could be missed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_shop->barcodeService()->isListening(); }));
    }

    // Gives an empty text when no notice is visible, which is how a test sees that a notice has
    // closed.
    QString noticeText() const
    {
        for (QDialog* d : m_shop->findChildren<QDialog*>(QStringLiteral("returnNotice"))) {
            if (d->isVisible())
                return d->findChild<QLabel*>(QStringLiteral("noticeText"))->text();
        }
        return {};
    }

    // Joins the labels of the visible done dialog. Without one the text is empty, so a caller's
    // contains check fails instead of reading through a null pointer.
    QString doneText() const
    {
        ReturnDoneDialog* done = shown<ReturnDoneDialog>();
        return done ? support::allLabels(done) : QString();
    }

    // One line per row, with the columns parted by a bar, so a single comparison covers values,
    // order and row count. Queries that expect more than one row name their ORDER BY, as SQL
    // promises no order without it.
    static QString tableText(const char* sql)
    {
        return salestest::rowsOf(QString::fromLatin1(sql)).join(QLatin1Char('\n'));
    }

    static QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }
};

TEST_F(ReturnRoadTest, AWholeInvoiceFromTheMenuWithItsNumberScanned)
{
    const qint64 factId = sellCash();
    open();
    chooseMenu(countermenu::Returns);
    ReturnTypeDialog* choice = shown<ReturnTypeDialog>();
    ASSERT_NE(choice, nullptr);
    click(choice, QStringLiteral("returnInvoice"));
    // Eleven zeros and the number 1 make a code of twelve digits, 000000000001, which the dialog
    // has to read as invoice 1.
    scanIntoNumberDialog(QStringLiteral("00000000000") + QString::number(factId));

    InvoiceReturnDialog* dialog = shown<InvoiceReturnDialog>();
    ASSERT_NE(dialog, nullptr);
    activate(dialog);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("invoiceTotal"))->text(), QStringLiteral("202.50"));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("invoicePaid"))->text(), QStringLiteral("202.50"));
    // A walk-in invoice always gives the money back out of the cashier.
    auto* deduct = dialog->findChild<CustomSwitch*>(QStringLiteral("deductSwitch"));
    ASSERT_TRUE(deduct->value());
    // The click is meant to have no effect: the switch must still be on afterwards, and no label
    // for a client's balance may appear.
    QTest::mouseClick(deduct, Qt::LeftButton);
    EXPECT_TRUE(deduct->value());
    EXPECT_FALSE(dialog->findChild<QLabel*>(QStringLiteral("toClient"))->isVisible());
    // This note is looked for again below, as the couse of the cash row.
    typeInto(dialog, "returnNote", QStringLiteral("broken"));
    click(dialog, QStringLiteral("returnSave"));

    EXPECT_FALSE(dialog->isVisible());
    const QString done = doneText();
    EXPECT_TRUE(done.contains(S::invoicereturnedsuccessfully())) << done.toStdString();
    EXPECT_TRUE(done.contains(S::Theamountwasdeductedfromhecashier() + QStringLiteral(" 202.50"))) << done.toStdString();
    click(shown<ReturnDoneDialog>(), QStringLiteral("returnDoneClose"));
    EXPECT_EQ(shown<ReturnDoneDialog>(), nullptr);

    // State 1 marks the invoice as returned. Its lines leave saledprod and turn up in retprod2, so
    // the two tables are checked together.
    EXPECT_EQ(tableText("SELECT state FROM fact").toStdString(), "1");
    EXPECT_EQ(tableText("SELECT count(*) FROM saledprod").toStdString(), "0");
    // The row points at invoice 1, has client 0 with an empty name, and carries today's date and
    // not the sale's. A refundmode of 1 stands for money out of the cashier.
    EXPECT_EQ(tableText("SELECT f_id, total, momid, momname, date, refundmode FROM freturn").toStdString(),
              ("1|202.5|0||" + today() + "|1").toStdString());
    // The cost columns hold what was charged: 2 x 100 = 200 for the milk and 1 x 2.50 for the
    // bread.
    EXPECT_EQ(tableText("SELECT product_id, product_cost, cost_total, product_quantity FROM retprod2 ORDER BY rowid")
                  .toStdString(),
              "1|100.0|200.0|2.0\n2|2.5|2.5|1.0");
    // The sale took the milk from 10 to 8 and the return brings it back to 10; the bread goes from
    // 50 to 49 and back.
    EXPECT_EQ(stockOf(m_milk), 10);
    EXPECT_EQ(stockOf(m_bread), 50);
    // The sale put 202.50 into the box and the return took the same out, which leaves zero.
    EXPECT_EQ(tableText("SELECT total FROM money").toStdString(), "0.0");
    EXPECT_EQ(tableText("SELECT amount, type, couse, typename, tablee_id, date FROM editboxmoney WHERE typename = 'refact'")
                  .toStdString(),
              ("202.5|0|broken|refact|1|" + today()).toStdString());
    // The counter itself is left as it was.
    EXPECT_FALSE(m_shop->state().returnMode);
}

TEST_F(ReturnRoadTest, ABasketScannedInReturnModeAndPaidBackWithF7)
{
    // An old return numbered 4 makes the next one 5. That keeps the return's number apart from the
    // invoice numbers, which start at 1 in this file.
    exec("INSERT INTO freturn (fr_id, f_id, fact_type, total, state, momid, momname, date, time) "
         "VALUES (4, 0, 0, 1, 0, 0, '', '2024-01-01', '09:00:00')");
    open();
    enterReturnMode();
    EXPECT_EQ(m_shop->state().factNumber, 5);

    // Out of stock is no refusal for what comes back.
    exec("UPDATE products2 SET product_quantity = 0 WHERE product_id = ?", {m_milk});
    // With the block on and the milk at 0, a sale would be the case to refuse; in return mode both
    // products must still give a line.
    m_shop->state().blockOutOfStock = true;
    fillCart();
    ASSERT_EQ(rows(), 2);

    press(Qt::Key_F7);
    BasketReturnDialog* dialog = shown<BasketReturnDialog>();
    ASSERT_NE(dialog, nullptr);
    activate(dialog);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("basketTotal"))->text(), QStringLiteral("202.50"));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("basketReturnTitle"))->text(), S::Facre() + QStringLiteral("5"));
    // The note has the focus and pauses the reader.
    EXPECT_EQ(QApplication::focusWidget(), field(dialog, "returnNote"));
    type(QStringLiteral("box"));

    // Saving without a client and without the cash refund is refused.
    click(dialog, QStringLiteral("returnSave"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("returnError"))->text(), S::returnNeedsClient());
    // The one row is the old return seeded above, so the refused save has written none.
    EXPECT_EQ(tableText("SELECT count(*) FROM freturn").toStdString(), "1");

    // No client of this name exists yet. Saving has to create it, and as the first client it gets
    // number 1, which the return row then carries.
    typeInto(dialog, "returnClient", QStringLiteral("Karim"));
    click(dialog, QStringLiteral("returnSave"));
    EXPECT_FALSE(dialog->isVisible());
    const QString done = doneText();
    EXPECT_TRUE(done.contains(S::Theamounthasbeecustomerbalance() + QStringLiteral(" 202.5"))) << done.toStdString();
    click(shown<ReturnDoneDialog>(), QStringLiteral("returnDoneClose"));

    // A refundmode of 2 stands for the client's balance, where 1 is the cashier. The f_id is 0
    // because a basket belongs to no invoice.
    EXPECT_EQ(tableText("SELECT fr_id, f_id, total, momid, momname, refundmode FROM freturn WHERE fr_id = 5").toStdString(),
              "5|0|202.5|1|Karim|2");
    EXPECT_EQ(tableText("SELECT product_id, product_quantity FROM retprod2 WHERE fr_id = 5 ORDER BY rowid").toStdString(),
              "1|2.0\n2|1.0");
    // The new client owes nothing, so the whole 202.50 becomes its rasif.
    EXPECT_EQ(tableText("SELECT amil_name, rasif FROM amil").toStdString(), "Karim|202.5");
    // The milk was set to 0 and gains 2; the bread gains 1 on its 50.
    EXPECT_EQ(stockOf(m_milk), 2);
    EXPECT_EQ(stockOf(m_bread), 51);
    // Money that goes onto a balance never touches the box, so there must be no cash row.
    EXPECT_EQ(tableText("SELECT count(*) FROM editboxmoney").toStdString(), "0");
    // The counter waits for the next sale.
    EXPECT_FALSE(m_shop->state().returnMode);
    EXPECT_EQ(rows(), 0);
    // The counter is back on the sales numbering. No invoice was posted here, so the next is 1 and
    // not 6.
    EXPECT_EQ(m_shop->state().factNumber, 1);
    EXPECT_TRUE(m_shop->state().noteController.text.isEmpty());
}

// Keyed in by hand: the search field has the focus as the mode opens, and
// a code typed a third of a second a key, then Enter, adds its line as a
// scanned code does; Pay then opens the return dialog.
TEST_F(ReturnRoadTest, ACodeKeyedInByHandInReturnModeAddsItsLine)
{
    open();
    chooseMenu(countermenu::Returns);
    ReturnTypeDialog* choice = shown<ReturnTypeDialog>();
    ASSERT_NE(choice, nullptr);
    click(choice, QStringLiteral("returnProducts"));
    ASSERT_TRUE(m_shop->state().returnMode);
    // The window manager gives the counter its activation back.
    m_shop->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_shop.get()));
    const QWidget* search = m_shop->findChild<QWidget*>(QStringLiteral("productSearch"));
    // The focus arrives through window events after the activation, so it is awaited; keys sent
    // too early would miss the search field.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == search; }));

    qint64 now = 0;
    // The reader takes its time from this variable and not from the real clock, so the gaps
    // between keys are exact and the test need not wait. The unit is the microsecond: 300000 is
    // 0.3 seconds.
    m_shop->barcodeService()->setClock([&now] { return now; });
    for (const char key : {'1', '1', '1'}) {
        now += 300000;
        QTest::keyClick(support::keyTarget(m_shop->window()), key);
    }
    // Enter gets the same gap as the digits, so its timing does not mark the code as scanned
    // either.
    now += 300000;
    press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows() == 1; }));
    // The code 111 belongs to the milk, so the typed digits were searched as a barcode.
    EXPECT_EQ(m_shop->state().cartLines.first().productId(), m_milk);

    press(Qt::Key_F7);
    BasketReturnDialog* dialog = shown<BasketReturnDialog>();
    ASSERT_NE(dialog, nullptr);
    click(dialog, QStringLiteral("returnCancel"));
}

TEST_F(ReturnRoadTest, TheBasketDialogCancelKeepsTheReturnAndACashRefundLeavesTheBox)
{
    open();
    enterReturnMode();
    scan(QStringLiteral("222"));
    press(Qt::Key_F7);
    BasketReturnDialog* dialog = shown<BasketReturnDialog>();
    ASSERT_NE(dialog, nullptr);
    click(dialog, QStringLiteral("returnCancel"));
    EXPECT_FALSE(dialog->isVisible());
    // Cancelling closes just the dialog: the mode and the scanned line stay, so F7 can open it
    // again on the same basket.
    EXPECT_TRUE(m_shop->state().returnMode);
    EXPECT_EQ(rows(), 1);

    press(Qt::Key_F7);
    dialog = shown<BasketReturnDialog>();
    ASSERT_NE(dialog, nullptr);
    activate(dialog);
    // A day tapped in the calendar stays when its Cancel closes it.
    support::onNextModal([](QWidget* calendar) {
        // This runs inside the calendar's own event loop, which starts with the click on
        // returnDate further down. The handler must be set before that click, because the click
        // does not return until the calendar has closed.
        auto* month = calendar->findChild<QCalendarWidget*>(QStringLiteral("calendar"));
        month->setSelectedDate(QDate(2024, 2, 29));
        // Enter on the day grid, wherever the focus is.
        QTest::keyClick(month->findChild<QAbstractItemView*>(), Qt::Key_Return);
        QTest::mouseClick(calendar->findChild<QPushButton*>(QStringLiteral("todayDate")), Qt::LeftButton);
    });
    click(dialog, QStringLiteral("returnDate"));
    EXPECT_EQ(button(dialog, QStringLiteral("returnDate"))->text(), QStringLiteral("2024-02-29"));
    // With the cash refund on, no client is needed, so the save that was refused without either
    // goes through here.
    QTest::mouseClick(dialog->findChild<CustomSwitch*>(QStringLiteral("cashRefundSwitch")), Qt::LeftButton);
    click(dialog, QStringLiteral("returnSave"));
    EXPECT_TRUE(doneText().contains(S::Theamountwasdeductedfromhecashier() + QStringLiteral(" 2.50")));

    // The return carries the day picked in the calendar, with client 0 and refundmode 1.
    EXPECT_EQ(tableText("SELECT total, momid, date, refundmode FROM freturn").toStdString(), "2.5|0|2024-02-29|1");
    // The box starts at 0 here, as nothing was sold, and a refund may take it below zero.
    EXPECT_EQ(tableText("SELECT total FROM money").toStdString(), "-2.5");
    // The cash row has the shop's current day and not the picked one: the return may be dated
    // back, but the money leaves the box now.
    EXPECT_EQ(tableText("SELECT amount, type, typename, tablee_id, date FROM editboxmoney").toStdString(),
              ("2.5|0|refact|1|" + Shop::dateStr()).toStdString());
}

TEST_F(ReturnRoadTest, TheBasketClientIsPickedFromItsSuggestionsWithWhatItOwes)
{
    const qint64 amina = addClient("Amina");
    addClient("Amir");
    // An unpaid invoice of 30 for Amina: nothing paid, all 30 still in rest. The return has to
    // settle this before anything goes to the balance.
    exec("INSERT INTO fact (fact_type, total, paye, rest, amil_id, date, time, state) "
         "VALUES (4, 30, 0, 30, ?, '2024-01-01', '09:00:00', 0)",
         {amina});
    open();
    enterReturnMode();
    scan(QStringLiteral("111"));
    press(Qt::Key_F7);
    BasketReturnDialog* dialog = shown<BasketReturnDialog>();
    ASSERT_NE(dialog, nullptr);
    activate(dialog);
    // The three letters begin both names, so two suggestions are expected, with Amina first.
    typeInto(dialog, "returnClient", QStringLiteral("Ami"));
    auto* list = dialog->findChild<QListWidget*>(QStringLiteral("returnClientSuggestions"));
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->count(), 2);
    // The item's rectangle is in viewport coordinates, so the click goes to the viewport and not
    // to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(field(dialog, "returnClient")->text(), QStringLiteral("Amina"));
    auto* debt = dialog->findChild<QLabel*>(QStringLiteral("clientDebt"));
    EXPECT_TRUE(debt->isVisible());
    EXPECT_EQ(debt->text(), QStringLiteral("30.00"));
    click(dialog, QStringLiteral("returnSave"));

    // The 100 back pays the 30 owed first.
    EXPECT_EQ(tableText("SELECT paye, rest FROM fact").toStdString(), "30.0|0.0");
    // One milk gives 100 back: 30 closes the old invoice, and the remaining 70 goes to the
    // balance.
    EXPECT_EQ(tableText("SELECT rasif FROM amil WHERE amil_num = 1").toStdString(), "70.0");
}

TEST_F(ReturnRoadTest, TheNumberDialogKeepsDigitsAndRefusesWhatIsNoLiveInvoice)
{
    const qint64 factId = sellCash();
    // The invoice is returned beforehand through the domain call, so its number exists but no
    // longer stands for a live invoice.
    ASSERT_TRUE(returns::returnInvoice(m_db, {factId, true, true, today(), {}}).ok());
    open();
    chooseMenu(countermenu::Returns);
    click(shown<ReturnTypeDialog>(), QStringLiteral("returnInvoice"));
    InvoiceNumberDialog* number = shown<InvoiceNumberDialog>();
    ASSERT_NE(number, nullptr);
    activate(number);
    // Enter on an empty field does nothing.
    press(Qt::Key_Return);
    EXPECT_TRUE(number->isVisible());
    // The letter is dropped as it is typed, and the digit before it stays.
    type(QStringLiteral("1a"));
    EXPECT_EQ(number->field()->text(), QStringLiteral("1"));
    // The invoice is already returned.
    click(number, QStringLiteral("numberDialogSave"));
    EXPECT_FALSE(number->isVisible());
    EXPECT_EQ(noticeText(), S::Returnedfact());
    EXPECT_EQ(shown<InvoiceReturnDialog>(), nullptr);
    // This is the return made at the start; the refused number must not add a second.
    EXPECT_EQ(tableText("SELECT count(*) FROM freturn").toStdString(), "1");
}

TEST_F(ReturnRoadTest, AFailedReturnIsShownInTheDialogWhichStaysWithNothingWritten)
{
    const qint64 client = addClient("Amina");
    const qint64 factId = sellCash(client);
    // The trigger makes the database refuse the returned lines, which brings the failure about in
    // the middle of the posting and not in a check before it.
    exec("CREATE TRIGGER injected BEFORE INSERT ON retprod2 BEGIN SELECT RAISE(ABORT, 'injected'); END");
    open();
    std::vector<int> done;
    // The dialog is opened by the direct call and not by the menu, so that the callback can be
    // watched: it adds an entry each time it runs.
    returnentry::returnfactshop(m_shop.get(), m_shop->windowSize(), true, factId, nullptr, [&] { done.push_back(1); });
    InvoiceReturnDialog* dialog = shown<InvoiceReturnDialog>();
    ASSERT_NE(dialog, nullptr);
    activate(dialog);
    // A client's invoice: the money may go onto its balance instead.
    auto* deduct = dialog->findChild<CustomSwitch*>(QStringLiteral("deductSwitch"));
    ASSERT_TRUE(deduct->value());
    QTest::mouseClick(deduct, Qt::LeftButton);
    EXPECT_FALSE(deduct->value());
    EXPECT_TRUE(dialog->findChild<QLabel*>(QStringLiteral("toClient"))->isVisible());
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("invoiceClient"))->text(), QStringLiteral("Amina"));

    click(dialog, QStringLiteral("returnSave"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->findChild<QLabel*>(QStringLiteral("returnError"))->text().isEmpty());
    // The save button must work again after a failure, since the same dialog is used for the
    // second try.
    EXPECT_TRUE(button(dialog, QStringLiteral("returnSave"))->isEnabled());
    // The invoice is still live and no return row is left, so whatever was written before the
    // refused line has been rolled back. The callback must not have run either.
    EXPECT_EQ(tableText("SELECT state FROM fact").toStdString(), "0");
    EXPECT_EQ(tableText("SELECT count(*) FROM freturn").toStdString(), "0");
    EXPECT_TRUE(done.empty());

    // Mended, the same press posts, and the calling screen is told.
    exec("DROP TRIGGER injected");
    click(dialog, QStringLiteral("returnSave"));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(done.size(), 1u);
    EXPECT_TRUE(doneText().contains(S::Theamounthasbeecustomerbalance()));
    // The invoice was paid in full and the client owes nothing, so all 202.50 goes to the balance.
    // The sandam row records the same amount.
    EXPECT_EQ(tableText("SELECT rasif FROM amil").toStdString(), "202.5");
    EXPECT_EQ(tableText("SELECT byn, mlgh, fid FROM sandam").toStdString(), "rf|202.5|1");

    // The number of an invoice that is no longer live: the refusal, and no call.
    click(shown<ReturnDoneDialog>(), QStringLiteral("returnDoneClose"));
    // A different value is pushed this time; the count staying at 1 shows that a refused number
    // does not call back.
    returnentry::returnfactshop(m_shop.get(), m_shop->windowSize(), true, factId, nullptr, [&] { done.push_back(2); });
    EXPECT_EQ(shown<InvoiceReturnDialog>(), nullptr);
    EXPECT_EQ(noticeText(), S::Returnedfact());
    EXPECT_EQ(done.size(), 1u);
}

TEST_F(ReturnRoadTest, AReturnIsUndoneFromTheMenuTheWayItPaid)
{
    const qint64 factId = sellCash();
    ASSERT_TRUE(returns::returnInvoice(m_db, {factId, true, true, today(), {}}).ok());
    open();

    // A number without a live return: the not-found notice, nothing written.
    chooseMenu(countermenu::CancelReturn);
    // The one return in the file has number 1, so 7 finds none.
    scanIntoNumberDialog(QStringLiteral("7"));
    EXPECT_EQ(noticeText(), S::Returnedfact());
    press(Qt::Key_Escape);
    EXPECT_TRUE(noticeText().isEmpty());

    chooseMenu(countermenu::CancelReturn);
    // This code is the return's number and not the invoice's, padded as a scanner sends it; both
    // happen to be 1 here.
    scanIntoNumberDialog(QStringLiteral("000000000001"));
    UndoReturnDialog* confirm = shown<UndoReturnDialog>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->findChild<QLabel*>(QStringLiteral("undoTitle"))->text(),
              S::CancelReturnInvoice() + QStringLiteral("  1"));
    // The switch shows the way the return paid; it does not choose it.
    auto* shownWay = confirm->findChild<CustomSwitch*>(QStringLiteral("refundToCashbox"));
    EXPECT_TRUE(shownWay->value());
    QTest::mouseClick(shownWay, Qt::LeftButton);
    EXPECT_TRUE(shownWay->value());
    click(confirm, QStringLiteral("undoReturn"));
    EXPECT_FALSE(confirm->isVisible());
    EXPECT_EQ(noticeText(), S::InvoiceReturnedSuccessfully());

    // The undo turns the whole return round: the invoice is live again, the return row is deleted,
    // and the lines are back in saledprod in their old order.
    EXPECT_EQ(tableText("SELECT state FROM fact").toStdString(), "0");
    EXPECT_EQ(tableText("SELECT count(*) FROM freturn").toStdString(), "0");
    EXPECT_EQ(tableText("SELECT product_id, product_quantity, product_tax, rimis FROM saledprod ORDER BY rowid").toStdString(),
              "1|2.0|0.0|0.0\n2|1.0|0.0|0.0");
    // 10 less the 2 sold. The return had raised it to 10, and the undo takes those two out again.
    EXPECT_EQ(stockOf(m_milk), 8);
    // The box went from 202.50 to 0 with the return and gets the 202.50 back with its undo.
    EXPECT_EQ(tableText("SELECT total FROM money").toStdString(), "202.5");
    // The type is 0 here as it is on the row of a return, so the typename is what tells an undo
    // from a return.
    EXPECT_EQ(tableText("SELECT amount, type, typename, date FROM editboxmoney WHERE typename = 'rerefact'").toStdString(),
              ("202.5|0|rerefact|" + today()).toStdString());
}

} // namespace
