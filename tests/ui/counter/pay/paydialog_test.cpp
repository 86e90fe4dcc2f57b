// The Pay dialog over the real counter, driven offscreen on a real data
// file: what it shows, what a press of save posts or refuses, and what the
// dialogs after it print and reset.
#include "checkoutfixture.h"

#include "base/money.h"
#include "base/texts/s.h"
#include "domain/catalogue/productrecord.h"
#include "support/datafile.h"
#include "support/modal.h"
#include "support/users.h"
#include "ui/counter/pay/creditlimitdialog.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>

namespace {

using paytest::CheckoutTest;

// Plays the cashier's part in whole sales and looks for the outcome in three places: the dialogs
// on screen, the counter's state in memory and the tables of the data file. A typical test opens
// the counter, fills the cart to a total of 202.50, opens the Pay dialog and drives it by typing
// and clicking. Switches, rights and clients have to be in place before the step that depends on
// them. The stock of m_milk is the usual sign of a posting: it starts at 10, falls to 8 when the
// full cart is sold and stays at 10 after a refusal or a quote.
class PayDialogTest : public CheckoutTest {};

TEST_F(PayDialogTest, AnExactCashSaleIsPostedThenPrintedOnTheSavedInvoicesPrint)
{
    open();
    fillCart();
    PayDialog* pay = openPay();
    ASSERT_NE(pay, nullptr);
    // Two Milk at 100 and one Bread at 2.50 make 2 x 100 + 2.50 = 202.50. With nothing paid yet,
    // the rest equals the total.
    EXPECT_EQ(pay->findChild<QLabel*>(QStringLiteral("total"))->text().toStdString(), "202.50");
    EXPECT_EQ(field(pay, "paid")->text().toStdString(), "0");
    EXPECT_EQ(field(pay, "rest")->text().toStdString(), "202.50");

    typeInto(pay, "paid", QStringLiteral("202.5"));
    EXPECT_EQ(field(pay, "rest")->text().toStdString(), "0.00");
    click(pay, QStringLiteral("save"));

    EXPECT_FALSE(pay->isVisible());
    SavedSaleDialog* saved = shown<SavedSaleDialog>();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->kind(), SavedSaleDialog::Kind::Invoice);
    EXPECT_EQ(saved->number(), 1);
    EXPECT_EQ(saved->findChild<QLabel*>(QStringLiteral("number"))->text().toStdString(), "#1");
    EXPECT_EQ(count("fact"), 1);
    EXPECT_DOUBLE_EQ(stockOf(m_milk), 8);
    EXPECT_DOUBLE_EQ(stockOf(m_bread), 49);
    // The counter still shows the sale until the dialog is left.
    EXPECT_EQ(m_shop->state().cartLines.size(), 2);

    // Set only now, after the counter was opened and the sale saved, and still two copies come
    // out: the number of copies is looked up when printing.
    prefs::setInteger(QStringLiteral("papercount"), 2);
    click(saved, QStringLiteral("print"));
    EXPECT_FALSE(saved->isVisible());
    EXPECT_EQ(m_copies.size(), 2);
    EXPECT_TRUE(m_shop->state().cartLines.isEmpty());
    // The number moves on to the one the next invoice will take, and the client goes back to 0, so
    // nothing of this sale carries over to the next customer.
    EXPECT_EQ(m_shop->state().factNumber, 2);
    EXPECT_EQ(m_shop->state().idamil, 0);

    // The next customer's first scan reaches the counter again.
    scan(QStringLiteral("222"));
    EXPECT_EQ(m_shop->state().cartLines.size(), 1);
}

// The amount paid is taken cut to the shop's decimals, as every typed
// amount: 202.504 pays a cart of 202.50 exactly.
TEST_F(PayDialogTest, ThePaidAmountIsTakenCutToTheShopsDecimals)
{
    open();
    fillCart();
    PayDialog* pay = openPay();
    ASSERT_NE(pay, nullptr);
    typeInto(pay, "paid", QStringLiteral("202.504"));
    click(pay, QStringLiteral("save"));
    ASSERT_NE(shown<SavedSaleDialog>(), nullptr);
    // The cut comes before the rest is worked out and before the cash box is credited: 202.504
    // kept whole would leave a rest of -0.004 here and 202.504 in the box below.
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT total, paye, rest FROM fact")),
              QStringList{"202.5|202.5|0.0"});
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT total FROM money")), 202.5);
}

// The cashier goes on to the next customer without touching the saved
// invoice's dialog: Escape or Enter leave it as Exit does, and a code
// scanned into it leaves it so and starts the next cart, no key of it lost.
TEST_F(PayDialogTest, TheSavedInvoiceGivesWayToTheNextCustomer)
{
    // keys and code are alternatives: a case with an empty code presses its keys, the other one
    // scans its code. linesAfter is the size of the cart once the dialog is gone, 1 only where the
    // scan has begun the next sale.
    struct Case {
        const char* name;
        QList<Qt::Key> keys;
        QString code;
        int linesAfter;
    };
    const QList<Case> cases{
        {"Escape", {Qt::Key_Escape}, {}, 0},
        {"Enter", {Qt::Key_Return}, {}, 0},
        {"keypad Enter", {Qt::Key_Enter}, {}, 0},
        {"a code scanned", {}, QStringLiteral("222"), 1},
    };
    open();
    // One counter and one data file serve all the cases, so invoices pile up from pass to pass and
    // the expected numbers are worked out from this count.
    qint64 invoices = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scan(QStringLiteral("111"));
        PayDialog* pay = openPay();
        ASSERT_NE(pay, nullptr);
        // The cart is a single Milk at 100, so this pays it exactly.
        typeInto(pay, "paid", QStringLiteral("100"));
        click(pay, QStringLiteral("save"));
        ++invoices;
        SavedSaleDialog* saved = shown<SavedSaleDialog>();
        ASSERT_NE(saved, nullptr);
        activate(saved);

        if (c.code.isEmpty()) {
            for (Qt::Key k : c.keys)
                press(k);
        } else {
            scan(c.code);
        }
        // Lets the events still queued by the keys or the scan be handled before the screen and
        // the state are read.
        QApplication::processEvents();
        EXPECT_EQ(shown<SavedSaleDialog>(), nullptr);
        EXPECT_EQ(count("fact"), invoices);
        // factNumber is the number of the invoice to come: after the first pass one invoice exists
        // and this reads 2.
        EXPECT_EQ(m_shop->state().factNumber, invoices + 1);
        ASSERT_EQ(m_shop->state().cartLines.size(), c.linesAfter);
        if (c.linesAfter > 0) {
            EXPECT_EQ(m_shop->state().cartLines.first().product.integer(QStringLiteral("product_id")), m_bread);
            EXPECT_DOUBLE_EQ(m_shop->state().cartLines.first().quantity, 1);
            // The next sale goes on with F7.
            PayDialog* next = openPay();
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(next->findChild<QLabel*>(QStringLiteral("total"))->text().toStdString(), "2.50");
            next->reject();
            QApplication::processEvents();
        }
        // The scan case leaves a Bread in the cart. Each pass has to start from an empty one, or
        // the 100 typed as paid would no longer match the total; rebuild() follows because the
        // state was changed directly, not through an action of the counter.
        m_shop->state().cartLines.clear();
        m_shop->rebuild();
    }
}

TEST_F(PayDialogTest, RefusalsShowUnderTheAmountPaidAndWriteNothing)
{
    open();
    fillCart();
    PayDialog* pay = openPay();
    ASSERT_NE(pay, nullptr);
    QLabel* error = pay->findChild<QLabel*>(QStringLiteral("paidError"));

    struct Case {
        const char* paid;
        const char* text;
    };
    // 100 is a good number but below 202.50, and 20x is no number at all. 1e300 does read as a
    // number, so it gets the message about too many digits and not the one 20x gets.
    const Case cases[] = {
        {"100", "المبلغ المدفوع أصغر من الإجمالي"},
        {"20x", "المبلغ المدفوع ليس رقما."},
        // More digits than money keeps to the cent: the cash box would no
        // longer equal its journal.
        {"100000000000000000", "هذا الرقم يحتوي على أرقام كثيرة جدا."},
        {"1e300", "هذا الرقم يحتوي على أرقام كثيرة جدا."},
    };
    // The same dialog takes every case without being reopened, so each refusal has to leave it fit
    // for another try.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paid);
        typeInto(pay, "paid", QString::fromUtf8(c.paid));
        EXPECT_FALSE(error->isVisible()) << "typing clears the error";
        click(pay, QStringLiteral("save"));
        EXPECT_TRUE(pay->isVisible());
        EXPECT_TRUE(error->isVisible());
        EXPECT_EQ(error->text().toStdString(), c.text);
        EXPECT_EQ(pay->values().isSaving, 0) << "back on its form";
        // The invoices, the cash journal, the cash box and the stock are checked together, so a
        // refusal that came after part of the sale was written would show in one of them.
        EXPECT_EQ(count("fact"), 0);
        EXPECT_EQ(count("editboxmoney"), 0);
        EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT total FROM money")), 0);
        EXPECT_DOUBLE_EQ(stockOf(m_milk), 10);
    }
    EXPECT_EQ(shown<SavedSaleDialog>(), nullptr);
}

TEST_F(PayDialogTest, APressOfSaveOnAFileHeldElsewhereWaitsTheBoundOnceAndSaysNothingWasSaved)
{
    open();
    fillCart();
    PayDialog* pay = openPay();
    ASSERT_NE(pay, nullptr);
    typeInto(pay, "paid", QStringLiteral("202.5"));
    // The counter's own reads after its first paint (the names, then the
    // categories last) are done before: they are actions of their own, each
    // with its own wait.
    QTRY_VERIFY(m_shop->state().categoriesRead);
    QString said;
    // Stays at -1 if no error box comes up, which then fails the lower bound checked below.
    qint64 waited = -1;
    QElapsedTimer clock;
    {
        // The file is held for as long as this object lives; the closing brace of the block ends
        // the hold, which is what lets the second press of save succeed.
        const support::FileHeldElsewhere other(1000);
        ASSERT_TRUE(other.held());
        // Registered before the press, because the box has to be answered while the press is still
        // being handled. The clock is read first, so the time spent on the box itself is not
        // counted.
        support::onNextModal([&](QWidget* error) {
            waited = clock.elapsed();
            said = qobject_cast<QMessageBox*>(error)->text();
            qobject_cast<QMessageBox*>(error)->accept();
        });
        clock.start();
        click(pay, QStringLiteral("save"));
    }
    EXPECT_EQ(said, S::dataFileBusy());
    // Once in all, not once per read: a press that waited the bound on each
    // of its reads took several bounds; a loaded machine adds far less.
    EXPECT_GE(waited, 1000);
    EXPECT_LT(waited, 3 * 1000);
    EXPECT_EQ(count("fact"), 0);
    EXPECT_DOUBLE_EQ(stockOf(m_milk), 10);
    // Back on its form; once the file is free the same press posts.
    ASSERT_TRUE(pay->isVisible());
    // The amount is not typed again: the failed press has kept 202.5 in the form.
    click(pay, QStringLiteral("save"));
    EXPECT_EQ(count("fact"), 1);
}

TEST_F(PayDialogTest, AProductDeletedWhileInTheCartIsNamedAndCanBeTakenOut)
{
    open();
    fillCart();
    PayDialog* pay = openPay();
    ASSERT_NE(pay, nullptr);
    typeInto(pay, "paid", QStringLiteral("202.5"));
    // Another workstation empties the product into the deleted basket.
    ASSERT_TRUE(catalogue::moveToDeletedBasket(pos::sqldb(), m_bread).ok());

    QString asked;
    // Reads the question and answers it in one go. clickButton is checked too, so a question
    // without the button for taking the product out fails here.
    support::onNextModal([&](QWidget* question) {
        asked = qobject_cast<QMessageBox*>(question)->text();
        EXPECT_TRUE(support::clickButton(question, S::removeFromCart()));
    });
    click(pay, QStringLiteral("save"));
    EXPECT_TRUE(asked.contains(QStringLiteral("«Bread»"))) << asked.toStdString();
    // The Milk could have been sold on its own, yet nothing is written: one missing product stops
    // the whole sale, and taking it out does not resume the save by itself.
    EXPECT_EQ(count("fact"), 0);
    EXPECT_EQ(count("saledprod"), 0);
    EXPECT_DOUBLE_EQ(stockOf(m_milk), 10);
    // The dialog has closed over the cart without the bread; paid again, it posts.
    EXPECT_FALSE(pay->isVisible());
    ASSERT_EQ(m_shop->state().cartLines.size(), 1);
    EXPECT_EQ(m_shop->state().cartLines.first().productId(), m_milk);

    PayDialog* again = openPay();
    ASSERT_NE(again, nullptr);
    // Without the Bread the total is 2 x 100 = 200.
    typeInto(again, "paid", QStringLiteral("200"));
    click(again, QStringLiteral("save"));
    EXPECT_EQ(count("fact"), 1);
    EXPECT_DOUBLE_EQ(stockOf(m_milk), 8);
}

TEST_F(PayDialogTest, ATapOutsideOrCancelClosesWithoutEffect)
{
    open();
    fillCart();
    for (bool tapOutside : {true, false}) {
        SCOPED_TRACE(tapOutside);
        PayDialog* pay = openPay();
        ASSERT_NE(pay, nullptr);
        // Typed before each closing, so that the 0 found at the last opening shows the amount was
        // dropped and not merely never entered.
        typeInto(pay, "paid", QStringLiteral("202.5"));
        // The click is sent to the Pay dialog's own widget, three pixels from its top left corner.
        // That spot counts as outside only while the form inside the dialog does not reach it.
        if (tapOutside)
            QTest::mouseClick(pay, Qt::LeftButton, {}, QPoint(3, 3));
        else
            click(pay, QStringLiteral("cancel"));
        EXPECT_FALSE(pay->isVisible());
        EXPECT_EQ(m_shop->state().cartLines.size(), 2);
        EXPECT_EQ(count("fact"), 0);
    }
    // The next opening starts again from nothing paid.
    PayDialog* again = openPay();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(field(again, "paid")->text().toStdString(), "0");
}

TEST_F(PayDialogTest, ADoublePressPostsOneInvoice)
{
    open();
    fillCart();
    PayDialog* pay = openPay();
    ASSERT_NE(pay, nullptr);
    typeInto(pay, "paid", QStringLiteral("202.5"));
    QPushButton* save = button(pay, QStringLiteral("save"));
    // Space presses the button that has the focus. Two keys and a click() follow each other with
    // no pause, and the button is still used after the first press has posted the sale, so the
    // dialog must outlive its own closing.
    save->setFocus();
    QTest::keyClick(save, Qt::Key_Space);
    QTest::keyClick(save, Qt::Key_Space);
    save->click();
    EXPECT_EQ(count("fact"), 1);
    EXPECT_EQ(count("saledprod"), 2);
    EXPECT_DOUBLE_EQ(stockOf(m_milk), 8);
    // findChildren returns hidden dialogs as well, so a second one lying unseen would also be
    // counted.
    EXPECT_EQ(m_shop->findChildren<SavedSaleDialog*>().size(), 1);
}

TEST_F(PayDialogTest, AnOverpaidCashSaleWithTheBoxTickedCreditsTheTypedClient)
{
    support::setShopSwitch(QStringLiteral("ison11"), 1);
    open();
    fillCart();
    PayDialog* pay = openPay();
    ASSERT_NE(pay, nullptr);
    QCheckBox* surplus = pay->findChild<QCheckBox*>(QStringLiteral("surplusBox"));
    EXPECT_FALSE(surplus->isVisible());
    typeInto(pay, "paid", QStringLiteral("250"));
    // 202.50 - 250 = -47.50. A negative rest means too much was paid, and that is when the surplus
    // box comes into view.
    EXPECT_EQ(field(pay, "rest")->text().toStdString(), "-47.50");
    ASSERT_TRUE(surplus->isVisible());
    surplus->setChecked(true);
    typeInto(pay, "client", QStringLiteral("Karim"));
    click(pay, QStringLiteral("save"));
    // Karim is not on file, so his details are asked first; the saved invoice can be expected only
    // after this dialog is cancelled.
    QDialog* details = m_shop->findChild<QDialog*>(QStringLiteral("clientInfoDialog"));
    ASSERT_NE(details, nullptr);
    click(details, QStringLiteral("cancel"));
    ASSERT_NE(shown<SavedSaleDialog>(), nullptr);
    const Rows clients = support::query(QStringLiteral("SELECT amil_name, rasif FROM amil"));
    ASSERT_EQ(clients.size(), 1);
    EXPECT_EQ(clients.first().text(QStringLiteral("amil_name")).toStdString(), "Karim");
    // The client is credited with the surplus, 250 - 202.50 = 47.50, while the cash box below
    // takes the full 250, since all of it was handed over.
    EXPECT_DOUBLE_EQ(clients.first().real(QStringLiteral("rasif")), 47.5);
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT total FROM money")), 250);
}

// A client's name typed without a pick that two clients share: which one is
// meant is asked, and the sale goes to the one picked, never to the lower
// number on its own.
TEST_F(PayDialogTest, ASharedClientNameTypedAsksWhichClientIsMeant)
{
    // The two clients share name and credit limit, so the phone is the only thing in the list that
    // can tell them apart. This one is created first and serves as the wrong answer.
    const qint64 first =
        support::newClient({.name = QStringLiteral("Amina"), .creditLimit = 0, .phone = QStringLiteral("0661")});
    const qint64 second =
        support::newClient({.name = QStringLiteral("Amina"), .creditLimit = 0, .phone = QStringLiteral("0770")});
    open();
    fillCart();
    PayDialog* pay = openPay();
    ASSERT_NE(pay, nullptr);
    typeInto(pay, "paid", QStringLiteral("250"));
    QCheckBox* surplus = pay->findChild<QCheckBox*>(QStringLiteral("surplusBox"));
    ASSERT_TRUE(surplus->isVisible());
    surplus->setChecked(true);
    typeInto(pay, "client", QStringLiteral("Amina"));
    click(pay, QStringLiteral("save"));
    QDialog* question = m_shop->findChild<QDialog*>(QStringLiteral("sameNameChoice"));
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(question->isVisible());
    auto* list = question->findChild<QListWidget*>(QStringLiteral("parties"));
    ASSERT_EQ(list->count(), 2);
    EXPECT_TRUE(list->item(1)->text().contains(QStringLiteral("0770"))) << list->item(1)->text().toStdString();
    // The question is asked before the posting, so no invoice exists while it is open.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM fact")), 0);
    // The second row is picked on purpose: a sale that fell back on the first match would credit
    // the other Amina, and both balances are checked below.
    list->setCurrentRow(1);
    click(question, QStringLiteral("pick"));
    ASSERT_NE(shown<SavedSaleDialog>(), nullptr);
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT rasif FROM amil WHERE amil_num = ?"), {first}), 0);
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT rasif FROM amil WHERE amil_num = ?"), {second}), 47.5);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT amil_id FROM fact")), second);
}

// The client line gives the balance as money, in the shop's form: grouped
// thousands and the shop's decimals.
TEST_F(PayDialogTest, TheClientLineShowsTheBalanceAsMoney)
{
    const qint64 amina =
        support::newClient({.name = QStringLiteral("Amina"), .creditLimit = 0, .phone = QStringLiteral("0661")});
    // The debt is put straight into the table as an unpaid sale of type 4. No rasif is set for the
    // client, so the balance shown has to come from this invoice.
    support::query(QStringLiteral("INSERT INTO fact (fact_type, total, paye, rest, amil_id, state, date, time) "
                                  "VALUES (4, 1234.5, 0, 1234.5, ?, 0, '2024-01-01', '10:00:00')"),
                   {amina});
    open();
    fillCart();
    PayDialog* pay = openPay();
    ASSERT_NE(pay, nullptr);
    typeInto(pay, "client", QStringLiteral("Ami"));
    QListWidget* suggestions = pay->findChild<QListWidget*>(QStringLiteral("clientSuggestions"));
    ASSERT_TRUE(suggestions->isVisible());
    ASSERT_EQ(suggestions->count(), 1);
    // A list view receives the mouse on its viewport, and visualItemRect gives its rectangle in
    // the viewport's coordinates, so the click has to be sent there and not to the list itself.
    QTest::mouseClick(suggestions->viewport(), Qt::LeftButton, {},
                      suggestions->visualItemRect(suggestions->item(0)).center());
    QLabel* balance = pay->findChild<QLabel*>(QStringLiteral("clientBalance"));
    ASSERT_TRUE(balance->isVisible());
    EXPECT_EQ(balance->text(), S::Uponyou() + QStringLiteral(" 1,234.50"));
    pay->reject();
}

TEST_F(PayDialogTest, ACreditSaleOverTheCeilingIsRefusedAndKeepsTheCartTheClientAndTheAmounts)
{
    support::setShopSwitch(QStringLiteral("ison3"), 1);
    const qint64 amina =
        support::newClient({.name = QStringLiteral("Amina"), .creditLimit = 150, .phone = QStringLiteral("0661")});
    // With 30 owed out of a ceiling of 150, there is room for 120 more on credit.
    support::query(QStringLiteral("INSERT INTO fact (fact_type, total, paye, rest, amil_id, state, date, time) "
                                  "VALUES (4, 30, 0, 30, ?, 0, '2024-01-01', '10:00:00')"),
                   {amina});
    open();
    fillCart();
    PayDialog* pay = openPay();
    ASSERT_NE(pay, nullptr);

    click(pay, QStringLiteral("chip4"));
    EXPECT_EQ(m_shop->state().payType, 4);
    QLabel* clientError = pay->findChild<QLabel*>(QStringLiteral("clientError"));
    // The missing client is reported as soon as credit is chosen, without waiting for save. Typing
    // takes the message away, even before a client is picked.
    EXPECT_TRUE(clientError->isVisible());
    EXPECT_EQ(clientError->text().toStdString(), "يجب إدخال اسم العميل");

    typeInto(pay, "client", QStringLiteral("Ami"));
    EXPECT_FALSE(clientError->isVisible());
    QListWidget* suggestions = pay->findChild<QListWidget*>(QStringLiteral("clientSuggestions"));
    ASSERT_TRUE(suggestions->isVisible());
    ASSERT_EQ(suggestions->count(), 1);
    EXPECT_EQ(suggestions->item(0)->text().toStdString(), "Amina\n0661");
    const QRect row = suggestions->visualItemRect(suggestions->item(0));
    QTest::mouseClick(suggestions->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_FALSE(suggestions->isVisible());
    // Picking a suggestion replaces the three letters typed with the full name.
    EXPECT_EQ(field(pay, "client")->text().toStdString(), "Amina");
    QLabel* balance = pay->findChild<QLabel*>(QStringLiteral("clientBalance"));
    EXPECT_TRUE(balance->isVisible());
    EXPECT_EQ(balance->text(), S::Uponyou() + QStringLiteral(" 30.00"));

    typeInto(pay, "paid", QStringLiteral("20"));
    // 202.50 - 20 leaves 182.50 to go on credit, more than the 120 still open.
    const QString restBefore = field(pay, "rest")->text();
    // Copied by value, so whatever happens to the counter's cart during the refusal does not reach
    // the copy it is compared with.
    const QList<CartLine> cartBefore = m_shop->state().cartLines;
    const qint64 numberBefore = m_shop->state().factNumber;

    // 30 owed already and 182.5 more pass a ceiling of 150.
    click(pay, QStringLiteral("save"));
    CreditLimitDialog* refusal = shown<CreditLimitDialog>();
    ASSERT_NE(refusal, nullptr);
    EXPECT_TRUE(pay->isVisible()) << "the Pay dialog stays under the refusal";
    // The one invoice is the debt inserted above; the refused sale has added none.
    EXPECT_EQ(count("fact"), 1);
    EXPECT_EQ(count("saledprod"), 0);
    EXPECT_DOUBLE_EQ(stockOf(m_milk), 10);
    EXPECT_EQ(refusal->findChild<QLabel*>(QStringLiteral("title"))->text(), S::Theterminvoiceannotbesaved());
    // What the refusal is about, and where its button goes.
    EXPECT_EQ(refusal->findChild<QLabel*>(QStringLiteral("figures"))->text(),
              S::creditCeilingFigures().arg(money::moneyText(2, 30), money::moneyText(2, 150),
                                            money::moneyText(2, 30 + m_shop->state().rest)));
    EXPECT_EQ(refusal->findChild<QPushButton*>(QStringLiteral("back"))->text(), S::backToPayment());
    refusal->reject();
    EXPECT_TRUE(refusal->isVisible()) << "only its button closes it";
    click(refusal, QStringLiteral("back"));
    EXPECT_FALSE(refusal->isVisible());

    // Back in the Pay dialog as it was: the cart, the client, the amounts.
    ASSERT_TRUE(pay->isVisible());
    EXPECT_EQ(m_shop->state().cartLines.size(), cartBefore.size());
    for (int i = 0; i < cartBefore.size(); ++i) {
        EXPECT_EQ(m_shop->state().cartLines.at(i).productId(), cartBefore.at(i).productId());
        EXPECT_DOUBLE_EQ(m_shop->state().cartLines.at(i).quantity, cartBefore.at(i).quantity);
    }
    EXPECT_EQ(m_shop->state().idamil, amina);
    EXPECT_EQ(m_shop->state().payType, 4);
    EXPECT_EQ(field(pay, "client")->text().toStdString(), "Amina");
    EXPECT_EQ(field(pay, "paid")->text(), QStringLiteral("20"));
    EXPECT_EQ(field(pay, "rest")->text(), restBefore);
    EXPECT_EQ(m_shop->state().factNumber, numberBefore);

    // The cashier takes the whole amount in cash instead: the sale lands.
    click(pay, QStringLiteral("chip5"));
    // The whole amount takes the place of the 20 typed earlier, so nothing is left on credit and
    // the ceiling no longer stands in the way.
    click(pay, QStringLiteral("payFull"));
    click(pay, QStringLiteral("save"));
    EXPECT_FALSE(pay->isVisible());
    EXPECT_EQ(count("fact"), 2);
    EXPECT_DOUBLE_EQ(stockOf(m_milk), 8);
    // Tested with an if and not asserted: the saved invoice is not the subject here and is only
    // closed when it is there.
    if (auto* saved = shown<SavedSaleDialog>())
        saved->reject();
}

TEST_F(PayDialogTest, AQuoteMovesNoStockAndPrintsFromItsOwnDialog)
{
    support::setShopSwitch(QStringLiteral("ison4"), 1);
    open();
    fillCart();
    PayDialog* pay = openPay();
    ASSERT_NE(pay, nullptr);
    click(pay, QStringLiteral("chip1"));
    click(pay, QStringLiteral("save"));

    SavedSaleDialog* saved = shown<SavedSaleDialog>();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->kind(), SavedSaleDialog::Kind::Quote);
    EXPECT_EQ(saved->findChild<QLabel*>(QStringLiteral("number"))->text(),
              QStringLiteral(" 1 ") + S::SavedDP() + QStringLiteral(" "));
    EXPECT_EQ(count("fact"), 0);
    // A quote goes to tables of its own, one row in bonc and one in bonlist for each line of the
    // cart, and leaves the invoices, the stock and the cash box as they were.
    EXPECT_EQ(count("bonc"), 1);
    EXPECT_EQ(count("bonlist"), 2);
    EXPECT_DOUBLE_EQ(stockOf(m_milk), 10);
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT total FROM money")), 0);

    click(saved, QStringLiteral("print"));
    EXPECT_TRUE(saved->isVisible()) << "the quote's dialog stays after printing";
    ASSERT_EQ(m_copies.size(), 1);
    EXPECT_TRUE(m_shop->state().cartLines.isEmpty());
    click(saved, QStringLiteral("exit"));
    EXPECT_FALSE(saved->isVisible());
}

TEST_F(PayDialogTest, CreditAndDiscountFollowTheUsersRights)
{
    support::setShopSwitch(QStringLiteral("ison3"), 1);
    support::logInUser();
    open();
    fillCart();
    PayDialog* pay = openPay();
    ASSERT_NE(pay, nullptr);
    EXPECT_FALSE(field(pay, "discount")->isEnabled());
    EXPECT_FALSE(field(pay, "percent")->isEnabled());

    click(pay, QStringLiteral("chip4"));
    // 5 is the cash type, in force since the dialog was opened; the refused press must not leave a
    // half-made change to 4.
    EXPECT_EQ(m_shop->state().payType, 5) << "refused: the payment type stays";
    QDialog* denied = pay->findChild<QDialog*>(QStringLiteral("notacces"));
    ASSERT_NE(denied, nullptr);
    // Closed before the next press, so that chip4 is pressed with nothing left over the Pay
    // dialog.
    denied->reject();

    // Granted while the dialog is open, and the very next press obeys it: the right is looked up
    // at each press and not once at opening.
    support::setRight(pos::salison6, true);
    click(pay, QStringLiteral("chip4"));
    EXPECT_EQ(m_shop->state().payType, 4);
    pay->reject();

    // The discount right, under the lock or not.
    support::setRight(pos::salison3, true);
    PayDialog* again = openPay();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(field(again, "discount")->isEnabled());
}

TEST_F(PayDialogTest, AnEmptyCartShowsOnlyTheEmptyCartMessage)
{
    open();
    // The other tests treat a null from openPay as a failure; here it is the result wanted, as no
    // Pay dialog may come up over an empty cart.
    EXPECT_EQ(openPay(), nullptr);
    auto* message = m_shop->findChild<QDialog*>(QStringLiteral("emptyBasket"));
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isVisible());
}

TEST_F(PayDialogTest, TheFastSaleKeysPostAtOnce)
{
    support::setShopSwitch(QStringLiteral("ison14"), 1);
    prefs::setBoolean(QStringLiteral("bool6"), true);
    prefs::setInteger(QStringLiteral("papercount"), 2);
    open();

    // Nothing in the cart: the message, nothing written, the key works again.
    press(Qt::Key_F1);
    EXPECT_EQ(count("fact"), 0);
    // Had the flag stayed off after the message, the next F1 would be ignored and the sale below
    // would not be posted.
    EXPECT_TRUE(m_shop->state().allowFastSale);
    auto* message = m_shop->findChild<QDialog*>(QStringLiteral("emptyBasket"));
    ASSERT_NE(message, nullptr);
    // Deleted and not just hidden, because the end of this test looks for emptyBasket by name and
    // must find none.
    delete message;

    fillCart();
    press(Qt::Key_F1);
    EXPECT_EQ(count("fact"), 1);
    // F1 goes from cart to paper with no dialog between: the sale is posted as paid in full and
    // the two copies set by papercount are printed.
    EXPECT_EQ(m_copies.size(), 2);
    EXPECT_TRUE(m_shop->state().cartLines.isEmpty());
    EXPECT_EQ(m_shop->state().factNumber, 2);
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT total FROM money")), 202.5);

    // F2: the saved-invoice dialog; the keys do nothing until it is left.
    fillCart();
    press(Qt::Key_F2);
    SavedSaleDialog* saved = shown<SavedSaleDialog>();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->number(), 2);
    // Here the cart is emptied while the saved-invoice dialog is still up, unlike a sale made in
    // the Pay dialog, whose cart stays until that dialog is left.
    EXPECT_TRUE(m_shop->state().cartLines.isEmpty());
    press(Qt::Key_F1);
    press(Qt::Key_F2);
    EXPECT_EQ(count("fact"), 2);
    // The cart is empty, so the unchanged count of invoices proves little by itself: a working key
    // would have posted nothing either, but it would have raised this message.
    EXPECT_EQ(m_shop->findChild<QDialog*>(QStringLiteral("emptyBasket")), nullptr) << "the keys were off";
    click(saved, QStringLiteral("exit"));
    EXPECT_TRUE(m_shop->state().allowFastSale);
    // The two copies are those F1 printed earlier.
    EXPECT_EQ(m_copies.size(), 2) << "Exit prints nothing";
}

} // namespace
