// The purchase Pay dialog, confirm-and-print, the edit of a saved invoice
// and the import of an order, driven by keys over the program's window on
// a real data file: what each shows, what it posts or refuses, and the
// dialog after the save.
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/startup/startsequence.h"
#include "domain/purchases/basket.h"
#include "domain/purchases/state.h"
#include "support/builders.h"
#include "support/cashboxfile.h"
#include "support/modal.h"
#include "support/screentest.h"
#include "support/users.h"
#include "ui/purchases/paydialog.h"
#include "ui/purchases/purchasecheckout.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QShortcut>

namespace {

// What the purchase screen lends the checkout: its state and its keys.
class PurchaseHost : public QWidget {
public:
    // Stands in for the purchase screen around a real PurchaseCheckout. The checkout works on this
    // host's state and data file, so a test sees its effects by reading them here. The refresh
    // hook recomputes the totals and the awa hook resets the purchase, as the screen would need
    // after a change or a save.
    explicit PurchaseHost(QWidget* parent)
        : QWidget(parent)
    {
        state.decimalplaces = 2;
        state.purchaseDate = QStringLiteral("2024-06-01");
        state.hour = QStringLiteral("08:00:00");
        state.allowTerm = true;
        state.allowSurplusToBalance = true;
        PurchaseCheckout::Hooks hooks;
        hooks.refresh = [this] { purchases::calctotal(state, state.decimalplaces); };
        hooks.awa = [this] {
            ++resets;
            (void)purchases::awa(db, state, state.decimalplaces);
        };
        checkout = new PurchaseCheckout(this, state, db, nullptr, hooks);
        const auto key = [this](Qt::Key k, std::function<void()> run) {
            auto* shortcut = new QShortcut(QKeySequence(k), this);
            // With the window context a key works wherever the focus is in the window, but only
            // while that window is active. This is why the fixture's press() activates it first.
            shortcut->setContext(Qt::WindowShortcut);
            QObject::connect(shortcut, &QShortcut::activated, this, run);
        };
        key(Qt::Key_F7, [this] { checkout->hasebbey(size(), true); });
        key(Qt::Key_F2, [this] { checkout->confirmAndprint(size(), true); });
        key(Qt::Key_F4, [this] { checkout->edfact(size()); });
    }

    // Puts a product in the basket without a scan: readData adds the line, the id goes into
    // basketProductIds beside it, then the quantity is set on the matching line. The totals are
    // recomputed last, because changing a line directly does not update them.
    void add(qint64 productId, double quantity)
    {
        ASSERT_TRUE(purchases::readData(db, state, productId).value());
        state.basketProductIds.append(productId);
        for (purchases::BasketLine& l : state.basket) {
            if (l.productId() == productId)
                l.setQuantity(quantity);
        }
        purchases::calctotal(state, 2);
    }

    SqlDb db;
    purchases::NewBuyScreenState state;
    PurchaseCheckout* checkout = nullptr;
    // Counts the calls of the awa hook. A save that went through raises it by exactly one.
    int resets = 0;
};

class PurchasePayTest : public support::ScreenTest {
protected:
    // Starts from figures the tests calculate with: milk costs 10 with 5 in stock, bread costs 2
    // with 8 in stock, Nour's balance is -5 and the cash box holds 500. Milk and Nour are the
    // first of their kind in the file, so some tests write their ids as 1.
    void SetUp() override
    {
        support::ScreenTest::SetUp();
        SqlDb db;
        ASSERT_TRUE(startup::runAll(db, QStringLiteral("null")).isEmpty());
        pos::decimalplaces = 2;
        m_milk = support::newProduct({.name = QStringLiteral("Milk"), .barcode = 111, .price = 20, .price2 = {},
                                      .price3 = {}, .cost = 10, .stock = 5});
        m_bread = support::newProduct({.name = QStringLiteral("Bread"), .barcode = 222, .price = 3, .price2 = {},
                                       .price3 = {}, .cost = 2, .stock = 8});
        m_nour = support::newSupplier({.name = QStringLiteral("Nour"), .balance = -5});
        support::setCashBalance(500);
        // The window is the parent and so owns the host; the pointer kept here must not be
        // deleted.
        m_host = new PurchaseHost(m_window.get());
        m_host->resize(1200, 800);
        m_host->show();
        m_host->setFocus();
        QApplication::processEvents();
    }

    void press(Qt::Key key)
    {
        // The offscreen platform gives the window no activation back after
        // a dialog has closed.
        m_window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        QTest::keyClick(m_host, key);
        // Lets whatever the key set off take place before the test looks for a dialog.
        QApplication::processEvents();
    }

    // Null when no Pay dialog is showing, which tests also use to check that none opened. The Pay
    // dialog does not block press(), so it is driven from the test body; the dialog after a save
    // is answered through onNextModal instead.
    PurchasePayDialog* pay() { return shown<PurchasePayDialog>(QStringLiteral("purchasePayDialog")); }

    static QLineEdit* field(QWidget* d, const char* name) { return d->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    // Selecting the old text first makes the typed keys replace it. Keys are sent instead of
    // setting the text, so the dialog reacts as it does to a user. The named field must exist, as
    // the result of the search is not checked.
    static void typeInto(QWidget* d, const char* name, const QString& text)
    {
        QLineEdit* f = field(d, name);
        f->setFocus();
        f->selectAll();
        support::typeText(f, text);
        QApplication::processEvents();
    }
    // Looks for the common button class, so one helper serves both the payment chips and the
    // ordinary buttons. A name that matches nothing would crash the test.
    static void click(QWidget* d, const char* name)
    {
        d->findChild<QAbstractButton*>(QString::fromLatin1(name))->click();
        QApplication::processEvents();
    }
    // Arms the answer to the dialog after a save: its Exit.
    static void exitSavedDialog(QString* message = nullptr)
    {
        support::onNextModal([message](QWidget* d) {
            if (message)
                *message = d->findChild<QLabel*>(QStringLiteral("savedMessage"))->text();
            d->findChild<QAbstractButton*>(QStringLiteral("exit"))->click();
        });
    }

    qint64 m_milk = 0;
    qint64 m_bread = 0;
    qint64 m_nour = 0;
    PurchaseHost* m_host = nullptr;
};

TEST_F(PurchasePayTest, F7PaysTheBasketForANewSupplierAndTheSavedDialogLeavesForTheNextPurchase)
{
    m_host->add(m_milk, 2);
    m_host->add(m_bread, 1);
    press(Qt::Key_F7);
    PurchasePayDialog* dialog = pay();
    ASSERT_NE(dialog, nullptr);
    // The basket is valued at cost: 2 milks at 10 and 1 bread at 2 make 22. Rest starts at the
    // full total because nothing has been paid yet.
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("total"))->text(), QStringLiteral("22.00"));
    EXPECT_EQ(field(dialog, "rest")->text(), QStringLiteral("22.00"));

    // Paid less: the caption, nothing written, the dialog open.
    typeInto(dialog, "paid", QStringLiteral("20"));
    EXPECT_EQ(field(dialog, "rest")->text(), QStringLiteral("2.00"));
    click(dialog, "save");
    EXPECT_TRUE(dialog->isVisible());
    QLabel* caption = dialog->findChild<QLabel*>(QStringLiteral("paidError"));
    EXPECT_TRUE(caption->isVisible());
    EXPECT_EQ(caption->text(), QStringLiteral("المبلغ المدفوع أصغر من الإجمالي"));
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM factb")), 0);

    typeInto(dialog, "paid", QStringLiteral("22"));
    EXPECT_FALSE(caption->isVisible());
    typeInto(dialog, "supplier", QStringLiteral("Nouveau"));
    typeInto(dialog, "note", QStringLiteral("bon 4"));
    QString message;
    exitSavedDialog(&message);
    click(dialog, "save");

    EXPECT_EQ(message, QStringLiteral(" ") + S::Savedbill() + QStringLiteral(" 1 "));
    // Joining resc shows that the unknown name became a supplier and that the invoice points to
    // it. Its balance is 0, as a purchase paid in full leaves no debt.
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT f.fact_type, f.total, f.paye, f.rest, f.byn, r.resc_name, r.rasrec "
                                               "FROM factb f JOIN resc r ON r.resc_num = f.moard_id")),
              QStringList{QStringLiteral("5|22.0|22.0|0.0|bon 4|Nouveau|0.0")});
    // The bought quantities are added to the stock: milk 5 + 2 = 7 and bread 8 + 1 = 9.
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT product_id, product_quantity FROM products2 ORDER BY product_id")),
              (QStringList{QStringLiteral("%1|7.0").arg(m_milk), QStringLiteral("%1|9.0").arg(m_bread)}));
    // The 22 paid leaves the cash box: 500 - 22 = 478.
    EXPECT_DOUBLE_EQ(support::cashBalance(), 478);
    EXPECT_EQ(m_host->resets, 1);
    EXPECT_TRUE(m_host->state.basket.isEmpty());
    EXPECT_EQ(m_host->state.invoiceNumber, 2);

    // An empty basket: the message, no dialog.
    support::ModalCloser closer(m_window.get());
    press(Qt::Key_F7);
    EXPECT_EQ(pay(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return closer.closed() > 0; }, 5000));
    EXPECT_EQ(closer.closed(), 1);
}

TEST_F(PurchasePayTest, APickedSupplierShowsItsBalanceAndTermSetsItsDebtAgainstTheInvoice)
{
    m_host->add(m_milk, 3);
    press(Qt::Key_F7);
    PurchasePayDialog* dialog = pay();
    ASSERT_NE(dialog, nullptr);
    // The chip's number is the payment type stored with the invoice, here 4 for Term. Under it a
    // partial payment is accepted, while the cash purchase of the first test refused one.
    click(dialog, "chip4");
    typeInto(dialog, "paid", QStringLiteral("10"));
    // The letters sit in the middle of Nour, so the suggestions match inside a name and not only
    // at its start.
    typeInto(dialog, "supplier", QStringLiteral("ou"));
    auto* list = dialog->findChild<QListWidget*>(QStringLiteral("supplierSuggestions"));
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->count(), 1);
    // The item's rectangle is measured in the list's viewport, so the click has to be sent to the
    // viewport and not to the list.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QApplication::processEvents();
    QLabel* balance = dialog->findChild<QLabel*>(QStringLiteral("supplierBalance"));
    EXPECT_TRUE(balance->isVisible());
    // The balance of -5 is shown as a caption with a plain 5.00: the wording carries the sign.
    EXPECT_EQ(balance->text(), S::Uponyou() + QStringLiteral(" 5.00"));
    EXPECT_EQ(field(dialog, "supplier")->text(), QStringLiteral("Nour"));

    exitSavedDialog();
    click(dialog, "save");
    // For 3 milks the total is 30. The 10 typed and the 5 of the old balance together count as 15
    // paid, leaving a rest of 15.
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT fact_type, total, paye, rest, moard_id FROM factb")),
              QStringList{QStringLiteral("4|30.0|15.0|15.0|1")});
    // The 5 has been used up by the invoice, so the supplier's balance returns to 0. Only the 10
    // actually handed over leaves the box: 500 - 10 = 490.
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT rasrec FROM resc WHERE resc_num = ?"), {m_nour}), 0);
    EXPECT_DOUBLE_EQ(support::cashBalance(), 490);
}

// A supplier's name typed without a pick that two suppliers share: which
// one is meant is asked, and the purchase goes to the one picked; leaving
// the question writes nothing. A name of blanks only makes no supplier.
TEST_F(PurchasePayTest, ASharedNameTypedAsksWhichSupplierAndBlanksMakeNone)
{
    const qint64 other = support::newSupplier({.name = QStringLiteral("Nour"), .phone = QStringLiteral("0661")});
    m_host->add(m_bread, 1);
    press(Qt::Key_F7);
    PurchasePayDialog* dialog = pay();
    ASSERT_NE(dialog, nullptr);
    typeInto(dialog, "paid", QStringLiteral("2"));
    typeInto(dialog, "supplier", QStringLiteral("Nour"));
    click(dialog, "save");
    auto* question = shown(QStringLiteral("sameNameChoice"));
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->findChild<QLabel*>(QStringLiteral("question"))->text(), S::whichSupplierIsMeant());
    auto* list = question->findChild<QListWidget*>(QStringLiteral("parties"));
    ASSERT_EQ(list->count(), 2);
    // The phone number is what tells the two entries of the same name apart.
    EXPECT_TRUE(list->item(1)->text().contains(QStringLiteral("0661"))) << list->item(1)->text().toStdString();
    // Left: nothing is written, the dialog stays as typed.
    click(question, "cancel");
    EXPECT_EQ(shown(QStringLiteral("sameNameChoice")), nullptr);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM factb")), 0);
    // The same dialog object, not a new one, so the amount and the name typed are still in it for
    // the second press on save.
    ASSERT_EQ(pay(), dialog);

    // Asked again, the second one picked: the purchase is his.
    click(dialog, "save");
    question = shown(QStringLiteral("sameNameChoice"));
    ASSERT_NE(question, nullptr);
    list = question->findChild<QListWidget*>(QStringLiteral("parties"));
    list->setCurrentRow(1);
    // Armed only now, with the question already open, so that the next dialog to appear is the one
    // after the save.
    exitSavedDialog();
    click(question, "pick");
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT moard_id, paye FROM factb")), QStringList{QStringLiteral("%1|2.0").arg(other)});
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM resc")), 2);

    // Blanks only: a cash purchase without a supplier, none made.
    m_host->add(m_bread, 1);
    press(Qt::Key_F7);
    dialog = pay();
    ASSERT_NE(dialog, nullptr);
    typeInto(dialog, "paid", QStringLiteral("2"));
    typeInto(dialog, "supplier", QStringLiteral("   "));
    exitSavedDialog();
    click(dialog, "save");
    EXPECT_EQ(shown(QStringLiteral("sameNameChoice")), nullptr);
    // The first row belongs to the supplier picked above. The second stores 0, which stands for no
    // supplier.
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT moard_id FROM factb ORDER BY factb_id")), (QStringList{QString::number(other), "0"}));
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM resc")), 2);
}

// The exact name of one supplier typed without picking it from the
// suggestions: the press is refused with its own message and nothing is
// written; picked, the same purchase is his.
TEST_F(PurchasePayTest, OneSuppliersExactNameTypedMustBePicked)
{
    m_host->add(m_bread, 1);
    press(Qt::Key_F7);
    PurchasePayDialog* dialog = pay();
    ASSERT_NE(dialog, nullptr);
    typeInto(dialog, "paid", QStringLiteral("2"));
    typeInto(dialog, "supplier", QStringLiteral("Nour"));
    click(dialog, "save");
    // One supplier of that name leaves nothing to choose between, so no question is asked. The
    // three cases differ: an unknown name makes a supplier, a shared one asks which is meant, and
    // a single match is refused until it is picked.
    EXPECT_EQ(shown(QStringLiteral("sameNameChoice")), nullptr);
    ASSERT_EQ(pay(), dialog) << "the dialog stays as typed";
    QLabel* refusal = dialog->findChild<QLabel*>(QStringLiteral("refusal"));
    ASSERT_NE(refusal, nullptr);
    EXPECT_TRUE(refusal->isVisible());
    EXPECT_EQ(refusal->text(), S::purchaseSupplierNotPicked());
    EXPECT_TRUE(m_host->state.isNameExists);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM factb")), 0);
    // Still the one seeded supplier: the refused press did not add a second Nour.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM resc")), 1);
    EXPECT_DOUBLE_EQ(support::cashBalance(), 500);

    // Picked from the suggestions, the purchase is his.
    typeInto(dialog, "supplier", QStringLiteral("Nou"));
    auto* list = dialog->findChild<QListWidget*>(QStringLiteral("supplierSuggestions"));
    ASSERT_TRUE(list->isVisible());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QApplication::processEvents();
    // Its cause gone, the refusal goes before the next press.
    EXPECT_FALSE(refusal->isVisible()) << refusal->text().toStdString();
    exitSavedDialog();
    click(dialog, "save");
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT moard_id, paye FROM factb")), QStringList{QStringLiteral("%1|2.0").arg(m_nour)});
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM resc")), 1);
}

// The amount paid is taken cut to the shop's decimals, as every typed
// amount: 2.004 for a basket of 2.00 pays it exactly, and the box gives 2.00.
TEST_F(PurchasePayTest, ThePaidAmountIsTakenCutToTheShopsDecimals)
{
    m_host->add(m_bread, 1);
    press(Qt::Key_F7);
    PurchasePayDialog* dialog = pay();
    ASSERT_NE(dialog, nullptr);
    typeInto(dialog, "paid", QStringLiteral("2.004"));
    exitSavedDialog();
    click(dialog, "save");
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT fact_type, total, paye, rest FROM factb")),
              QStringList{QStringLiteral("5|2.0|2.0|0.0")});
    // The cash box entry is checked as well as the invoice. Taken uncut, the amount would have
    // left 497.996 in the box instead of 498.
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT amount FROM editboxmoney")), QStringList{"2.0"});
    EXPECT_DOUBLE_EQ(support::cashBalance(), 498);
}

// Term needs the right to buy on credit, tested when its chip is pressed:
// refused, the access message shows and the payment type stays.
TEST_F(PurchasePayTest, TermFollowsTheRightToBuyOnCredit)
{
    // The user logged in here lacks the right to buy on credit, so the first press on the Term
    // chip is refused.
    support::logInUser();
    m_host->add(m_milk, 1);
    press(Qt::Key_F7);
    PurchasePayDialog* dialog = pay();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->values().paymentType, purchases::codes::PayType::Cash);

    click(dialog, "chip4");
    EXPECT_EQ(dialog->values().paymentType, purchases::codes::PayType::Cash) << "refused: the payment type stays";
    // The chips must follow the value: after the refusal the cash chip is still the checked one,
    // although another was pressed.
    EXPECT_TRUE(dialog->findChild<QAbstractButton*>(QStringLiteral("chip5"))->isChecked());
    QDialog* denied = dialog->findChild<QDialog*>(QStringLiteral("notacces"));
    ASSERT_NE(denied, nullptr);
    // The access message is closed before the chip is pressed again.
    denied->reject();

    // The right is granted while the dialog stays open, and the next press obeys it. It is
    // therefore looked up at each press and not once when the dialog opens.
    support::setRight(pos::salison16, true);
    click(dialog, "chip4");
    EXPECT_EQ(dialog->values().paymentType, purchases::codes::PayType::Term);
    EXPECT_TRUE(dialog->findChild<QAbstractButton*>(QStringLiteral("chip4"))->isChecked());
    dialog->reject();
}

TEST_F(PurchasePayTest, F2PostsAtOnceAndF4BringsTheInvoiceBackToBePostedAgain)
{
    m_host->add(m_milk, 2);
    QString message;
    exitSavedDialog(&message);
    press(Qt::Key_F2);
    EXPECT_EQ(message, QStringLiteral("#1"));
    // F2 skips the Pay dialog and posts a cash purchase paid in full: 2 milks at 10 give total 20,
    // paid 20 and rest 0.
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT fact_type, total, paye, rest, rimis FROM factb")),
              QStringList{QStringLiteral("5|20.0|20.0|0.0|0.0")});
    EXPECT_DOUBLE_EQ(support::cashBalance(), 480);
    EXPECT_EQ(m_host->resets, 1);

    // F4: the number typed, Enter loads it.
    support::onNextModal([](QWidget* d) {
        auto* number = d->findChild<QLineEdit*>(QStringLiteral("numberField"));
        support::typeText(number, QStringLiteral("1"));
        QTest::keyClick(number, Qt::Key_Return);
    });
    press(Qt::Key_F4);
    ASSERT_TRUE(m_host->state.editMode);
    EXPECT_EQ(m_host->state.basket.size(), 1);
    m_host->state.basket.first().setQuantity(4);
    m_host->state.basketProductIds = {1};
    // The line was changed directly in the state, so the total has to be recomputed by hand or the
    // save would still carry the old 20.
    purchases::calctotal(m_host->state, 2);
    exitSavedDialog();
    press(Qt::Key_F2);
    // Still a single row with number 1, so saving in edit mode rewrites the invoice instead of
    // adding another.
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT factb_id, total, paye, byn FROM factb")),
              QStringList{QStringLiteral("1|40.0|40.0|")});
    // The first posting is undone before the new one counts: stock is 5 + 4 = 9, not 5 + 2 + 4 =
    // 11, and the box holds 500 - 40 = 460, not 440.
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT product_quantity FROM products2 WHERE product_id = 1")), 9);
    EXPECT_DOUBLE_EQ(support::cashBalance(), 460);
    EXPECT_FALSE(m_host->state.editMode);

    // A number no live invoice has: the alert, the basket as it was.
    m_host->add(m_bread, 1);
    support::onNextModal([](QWidget* d) {
        support::typeText(d->findChild<QLineEdit*>(QStringLiteral("numberField")), QStringLiteral("9"));
        d->findChild<QAbstractButton*>(QStringLiteral("numberDialogSave"))->click();
    });
    QString alert;
    QTimer watch;
    // The alert opens while press() is still running, so a timer looks for it every 20 ms, copies
    // its text and accepts it. The alert string is declared before the timer and so outlives it.
    QObject::connect(&watch, &QTimer::timeout, [&alert] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (box && box->isVisible() && box->objectName() == QLatin1String("messageDialog")) {
                alert = box->text();
                box->accept();
            }
        }
    });
    watch.start(20);
    press(Qt::Key_F4);
    EXPECT_TRUE(alert.contains(S::Returnedfact())) << alert.toStdString();
    EXPECT_FALSE(m_host->state.editMode);
    // The bread added before F4 is still the only line, so the failed load did not clear or
    // replace the basket.
    EXPECT_EQ(m_host->state.basket.size(), 1);
}

TEST_F(PurchasePayTest, TheMenuImportsAnOrderSavedFromThePayDialog)
{
    m_host->state.allowPurchaseOrder = true;
    m_host->add(m_milk, 2.5);
    press(Qt::Key_F7);
    PurchasePayDialog* dialog = pay();
    ASSERT_NE(dialog, nullptr);
    // Chip 1 saves the basket as an order. No paid amount is typed, and the save goes through
    // without one.
    click(dialog, "chip1");
    exitSavedDialog();
    click(dialog, "save");
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT bon_id, product_id, product_quantity FROM bonlist2")),
              QStringList{QStringLiteral("1|1|2.5")});
    // An order is kept in its own tables: no invoice is written, though the basket is emptied as
    // after a purchase.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM factb")), 0);
    EXPECT_TRUE(m_host->state.basket.isEmpty());

    support::onNextModal([](QWidget* d) {
        // The letter is ignored and the text reads as order 1.
        support::typeText(d->findChild<QLineEdit*>(QStringLiteral("numberField")), QStringLiteral("1x"));
        d->findChild<QAbstractButton*>(QStringLiteral("numberDialogSave"))->click();
    });
    m_host->checkout->handlePopupSelection(1, m_host->size(), true);
    ASSERT_EQ(m_host->state.basket.size(), 1);
    // The fractional quantity survives being stored and loaded again. The product id must come
    // back in basketProductIds too, since that list goes along with the basket lines.
    EXPECT_DOUBLE_EQ(m_host->state.basket.first().quantity(), 2.5);
    EXPECT_EQ(m_host->state.basketProductIds, QList<qint64>{1});

    m_host->checkout->handlePopupSelection(3, m_host->size(), true);
    EXPECT_TRUE(m_host->state.calculatorVisible);
}

} // namespace
