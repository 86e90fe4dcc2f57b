// The purchase returns and cancellations in the program's window on a real
// data file, driven by keys: from the supplier settlement screen's row menu
// (the invoice given), and by number (typed into the number dialog), each
// to its confirmation and the rows it wrote.
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/startup/startsequence.h"
#include "support/builders.h"
#include "support/cashboxfile.h"
#include "support/cuttext.h"
#include "support/modal.h"
#include "support/screentest.h"
#include "support/supplierrows.h"
#include "ui/returns/purchasereturnentry.h"
#include "ui/shell/switchprovider.h"
#include "ui/suppliers/tasdidmoard.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Drives supplier purchase returns and cancellations through their dialogs, then reads the tables
// and the cash box to see what was written. SetUp builds one product, one supplier and three
// invoices, and the tests name these by the numbers 1, 2 and 3, so the order of insertion matters.
// The dialogs stay open after the call that opens them returns, so a test finds one by its object
// name, fills it and presses its button before looking for the next. Money that left the box is
// expected back there, while other paid money is set against the supplier's balance.
class PurchaseReturnRoadTest : public support::ScreenTest {
protected:
    void SetUp() override
    {
        support::ScreenTest::SetUp();
        SqlDb db;
        // An empty result counts as success. A failed assertion here ends SetUp, and GoogleTest
        // then skips the test body but still runs TearDown.
        ASSERT_TRUE(startup::runAll(db, QStringLiteral("null")).isEmpty());
        // The texts expected in the tests, such as "50.00" and ":0.00", need two decimals.
        pos::decimalplaces = 2;
        support::setCashBalance(1000);
        // The stock of 10 is not raised by the invoices below, whose lines go straight into
        // buyprod. Taking one invoice back lowers it by 2, so the first test looks for 8 and then
        // 6.
        m_sugar = support::newProduct({.name = QStringLiteral("sucre"), .barcode = 111, .price = 120, .price2 = {},
                                       .price3 = {}, .cost = 100, .stock = 10});
        // 20 is the balance that resc.rasrec starts from, and the purchases added below leave it
        // alone. Setting 50 against it gives -30, and 300 gives -280.
        m_supplier = support::addSupplier(QStringLiteral("مؤسسة النور"), 20);
        support::addPurchase(m_supplier, 300, 300);  // 1: nothing paid
        support::addPurchase(m_supplier, 250, 200);  // 2: 50 paid
        support::addPurchase(m_supplier, 60, 0, 5);  // 3: cash, paid from the box
        // The invoice number is bound to both bey_id and factb_id, so each invoice gets a single
        // line of 2 pieces whose id equals its own.
        for (int invoice : {1, 2, 3})
            support::query(QStringLiteral("INSERT INTO buyprod (bey_id, factb_id, product_id, product_name, "
                                          "product_cost, cost_total, product_quantity) "
                                          "VALUES (?1, ?1, ?2, 'sucre', 100, 200, 2)"),
                           {invoice, m_sugar});
        // This row of type 2, tied to invoice 3 by typename and tablee_id, marks its 60 as having
        // left the box. Invoice 2 has no such row, so its 50 counts as paid without the box. The
        // balance of 1000 set above is not lowered by the row.
        support::query(QStringLiteral("INSERT INTO editboxmoney (amount, date, time, couse, typename, tablee_id, type) "
                                      "VALUES (60, '2024-03-01', '09:00:00', '', 'factb', 3, 2)"));
        ASSERT_TRUE(SwitchProvider::instance().toggleSwitch1(true).ok());
    }
    void TearDown() override
    {
        (void)SwitchProvider::instance().toggleSwitch1(false);
        // The switch is put back before this, because the provider is shared through instance()
        // and does not belong to the fixture.
        support::ScreenTest::TearDown();
    }

    // Gives an empty text when the dialog is not up, so a caller's contains() check fails as an
    // expectation instead of reading through a null pointer.
    QString doneText()
    {
        QDialog* done = shown(QStringLiteral("returnDoneDialog"));
        return done ? support::allLabels(done) : QString();
    }

    qint64 m_supplier = 0;
    qint64 m_sugar = 0;
};

TEST_F(PurchaseReturnRoadTest, TheSupplierScreenReturnsAndCancelsTheInvoiceOfItsRow)
{
    auto* screen = open<tasdidmoard>(ScreenId::tasdidmoard, {m_supplier, {QStringLiteral("مؤسسة النور")}});
    ASSERT_NE(screen, nullptr);
    // Row 1 is invoice 2, of which 50 was paid without the box: the money
    // goes onto the supplier's account.
    screen->runRowItem(1, tasdidmoard::Return);
    // Saving may delete the dialog as well as hide it. QPointer turns null on deletion, which
    // keeps the visibility check after the press valid in both cases.
    QPointer<QDialog> dialog = shown(QStringLiteral("purchaseReturnDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(child<QLabel>(dialog, "invoicePaid")->text().toStdString(), "50.00");
    EXPECT_TRUE(child<QLabel>(dialog, "toSupplier")->isVisible());
    typeInto(child<QLineEdit>(dialog, "returnNote"), QStringLiteral("abimé"));
    press(child<QPushButton>(dialog, "returnSave"));
    EXPECT_TRUE(!dialog || !dialog->isVisible());
    EXPECT_TRUE(doneText().contains(S::amounthasbeenbalancesupplier().trimmed() + QStringLiteral(" 50.00"))) << doneText().toStdString();
    press(child<QPushButton>(shown(QStringLiteral("returnDoneDialog")), "returnDoneClose"));
    // The tests meet three values here: 0 for an untouched invoice, 1 after a return and 2 after a
    // cancellation.
    EXPECT_EQ(stored("SELECT state FROM factb WHERE factb_id = 2").toStdString(), "1");
    // The 50 already paid is taken off the opening balance: 20 - 50 = -30.
    EXPECT_EQ(stored("SELECT rasrec FROM resc").toStdString(), "-30");
    // The account entry carries the 50 in mlgh and the invoice number in fid, which links it to
    // the invoice it came from.
    EXPECT_EQ(stored("SELECT sand_type, type_daf, mlgh, byn, fid FROM sandmo").toStdString(), "2|3|50|rfb|2");
    EXPECT_EQ(stored("SELECT fbr_id, product_quantity FROM retprod").toStdString(), "2|2");
    EXPECT_EQ(stored("SELECT product_quantity FROM products2").toStdString(), "8");

    // Row 0 is invoice 1, nothing paid: its cancellation says so and moves no money.
    screen->runRowItem(0, tasdidmoard::Cancel);
    // The return of invoice 2 has not shifted the rows, so row 0 still stands for invoice 1.
    QPointer<QDialog> confirm = shown(QStringLiteral("purchaseCancelDialog"));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(child<QLabel>(confirm, "cancelText")->text(), S::Cancelamountmord() + QStringLiteral(":0.00"));
    press(child<QPushButton>(confirm, "cancelSave"));
    EXPECT_TRUE(!confirm || !confirm->isVisible());
    EXPECT_EQ(stored("SELECT state FROM factb WHERE factb_id = 1").toStdString(), "2");
    // The cancelled line is kept in canceldbey under its invoice number, as the returned one was
    // in retprod. Both then have to be gone from buyprod, or the goods would count as bought and
    // taken back at once.
    EXPECT_EQ(stored("SELECT factb_id, product_quantity FROM canceldbey").toStdString(), "1|2");
    EXPECT_EQ(stored("SELECT count(*) FROM buyprod WHERE factb_id IN (1, 2)").toStdString(), "0");
    EXPECT_EQ(stored("SELECT product_quantity FROM products2").toStdString(), "6");
    // Neither invoice had a box row, so the balance stays at its starting 1000.
    EXPECT_DOUBLE_EQ(support::cashBalance(), 1000);
}

TEST_F(PurchaseReturnRoadTest, ByNumberTheInvoiceIsFoundOnceAndItsCashComesBack)
{
    int done = 0;
    // Goes from the type dialog through the number dialog, because the number passed in is 0. The
    // confirmation, or the notice, is left open for the caller to check.
    const auto returnByNumber = [&](const QString& number) {
        newbuyscrre::retutnfactbi3(m_window->size(), m_window.get(), true, 0, nullptr, [&] { ++done; });
        press(child<QPushButton>(shown(QStringLiteral("returnTypeDialog")), "returnInvoice"));
        QDialog* ask = shown(QStringLiteral("invoiceNumberDialog"));
        EXPECT_NE(ask, nullptr);
        // EXPECT_NE records the failure but goes on, so the null case has to leave here before the
        // field is looked up.
        if (!ask)
            return;
        auto* field = child<QLineEdit>(ask, "numberField");
        // Only digits land in the field; Enter on an empty field does nothing.
        pressKey(field, Qt::Key_Return);
        EXPECT_TRUE(ask->isVisible());
        typeInto(field, number + QStringLiteral("x"));
        EXPECT_EQ(field->text(), number);
        pressKey(field, Qt::Key_Return);
    };

    returnByNumber(QStringLiteral("3"));
    QDialog* dialog = shown(QStringLiteral("purchaseReturnDialog"));
    ASSERT_NE(dialog, nullptr);
    // The cash purchase left the box, and the box is kept: the cash way is on.
    auto* toBox = child<QWidget>(dialog, "toCashBoxSwitch");
    EXPECT_TRUE(toBox->isEnabled());
    EXPECT_FALSE(child<QLabel>(dialog, "toSupplier")->isVisible());
    press(child<QPushButton>(dialog, "returnSave"));
    EXPECT_TRUE(doneText().contains(S::TAddingamountashbox().trimmed() + QStringLiteral(" 60.00"))) << doneText().toStdString();
    press(child<QPushButton>(shown(QStringLiteral("returnDoneDialog")), "returnDoneClose"));
    // 1000 + 60: the setup row recorded the outflow without touching the balance, so the return
    // lands above the starting amount.
    EXPECT_DOUBLE_EQ(support::cashBalance(), 1060);
    // The counter entry has type 1 where the purchase's own row has type 2. The filter on typename
    // keeps that older row out of the result.
    EXPECT_EQ(stored("SELECT amount, type, typename, tablee_id FROM editboxmoney WHERE typename = 'refactb'")
                  .toStdString(),
              "60|1|refactb|3");
    EXPECT_EQ(done, 0); // a return by number leaves the purchase screen as it was

    // The same number again: the not-found notice, nothing written.
    const QString before = stored("SELECT * FROM fbreturn");
    // Invoice 3 has been returned by now, so the search by number must no longer offer it.
    returnByNumber(QStringLiteral("3"));
    EXPECT_EQ(shown(QStringLiteral("purchaseReturnDialog")), nullptr);
    QDialog* notice = shown(QStringLiteral("returnNotice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(support::allLabels(notice).contains(S::Returnedfact()));
    notice->reject();
    EXPECT_EQ(stored("SELECT * FROM fbreturn"), before);

    // "products" hands over to the purchase screen's return mode.
    newbuyscrre::retutnfactbi3(m_window->size(), m_window.get(), true, 0, nullptr, [&] { ++done; });
    // The counter was still 0 before this press, so a 1 afterwards shows that this choice runs the
    // callback, and runs it once.
    press(child<QPushButton>(shown(QStringLiteral("returnTypeDialog")), "returnProducts"));
    EXPECT_EQ(done, 1);

    // With the purchases' cash switch off, the cash way cannot be chosen.
    newbuyscrre::retutnfactbi3(m_window->size(), m_window.get(), false, 2, nullptr, {});
    // Number 2 was passed in place of 0, so the return dialog comes up directly, with no type or
    // number dialog before it.
    dialog = shown(QStringLiteral("purchaseReturnDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(child<QWidget>(dialog, "toCashBoxSwitch")->isEnabled());
    press(child<QPushButton>(dialog, "returnCancel"));
    // Leaving by the cancel button must write nothing, so the state is still 0.
    EXPECT_EQ(stored("SELECT state FROM factb WHERE factb_id = 2").toStdString(), "0");
}

// One invoice settled in two ways must have its money split on return: 200 to the box and 300 to
// the supplier's account, together the full 500.
TEST_F(PurchaseReturnRoadTest, ByNumberATermPurchaseGivesTheBoxItsCashAndTheDebtItCoveredBackToTheDebt)
{
    // Invoice 4: a term purchase of 500, 200 paid from the box and 300 set
    // against what the supplier owed the shop.
    const qint64 id = support::addPurchase(m_supplier, 500, 0);
    // The SQL below writes 4 as a literal, so the test stops here if SetUp ever adds a different
    // number of purchases.
    ASSERT_EQ(id, 4);
    support::query(QStringLiteral("INSERT INTO buyprod (bey_id, factb_id, product_id, product_name, product_cost, "
                                  "cost_total, product_quantity) VALUES (4, 4, ?, 'sucre', 100, 200, 2)"),
                   {m_sugar});
    // The two payments add up to the total of 500. Only the 200 gets a matching box row below, and
    // that is what sets it apart from the 300.
    support::query(QStringLiteral("INSERT INTO tasdidfactb (factb_id, date, time, amount, sandid, byn) VALUES "
                                  "(4, '2024-03-01', '09:00:00', 300, 0, 'bsd'), "
                                  "(4, '2024-03-01', '09:00:00', 200, 0, 'bs')"));
    support::query(QStringLiteral("INSERT INTO editboxmoney (amount, date, time, couse, typename, tablee_id, type) "
                                  "VALUES (200, '2024-03-01', '09:00:00', '', 'factb', 4, 2)"));

    newbuyscrre::retutnfactbi3(m_window->size(), m_window.get(), true, 0, nullptr, {});
    press(child<QPushButton>(shown(QStringLiteral("returnTypeDialog")), "returnInvoice"));
    QDialog* ask = shown(QStringLiteral("invoiceNumberDialog"));
    ASSERT_NE(ask, nullptr);
    typeInto(child<QLineEdit>(ask, "numberField"), QStringLiteral("4"));
    pressKey(child<QLineEdit>(ask, "numberField"), Qt::Key_Return);
    QDialog* dialog = shown(QStringLiteral("purchaseReturnDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(child<QWidget>(dialog, "toCashBoxSwitch")->isEnabled());
    press(child<QPushButton>(dialog, "returnSave"));

    // The box takes back the 200 that left it, the supplier owes the 300 again.
    const QString text = doneText();
    EXPECT_TRUE(text.contains(S::TAddingamountashbox().trimmed() + QStringLiteral(" 200.00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(S::amounthasbeenbalancesupplier().trimmed() + QStringLiteral(" 300.00"))) << text.toStdString();
    press(child<QPushButton>(shown(QStringLiteral("returnDoneDialog")), "returnDoneClose"));
    // 1000 + 200. Had the whole 500 gone to the box, this would read 1500.
    EXPECT_DOUBLE_EQ(support::cashBalance(), 1200);
    // 20 - 300 = -280, with the 200 from the box left out of the account.
    EXPECT_EQ(stored("SELECT rasrec FROM resc").toStdString(), "-280");
    EXPECT_EQ(stored("SELECT sand_type, mlgh, byn, fid FROM sandmo").toStdString(), "2|300|rfb|4");
    EXPECT_EQ(stored("SELECT amount, type, typename, tablee_id FROM editboxmoney WHERE typename = 'refactb'")
                  .toStdString(),
              "200|1|refactb|4");
}

TEST_F(PurchaseReturnRoadTest, TheSupplierAccountLineReadsWholeOnceTheBoxIsLeftOut)
{
    newbuyscrre::retutnfactbi3(m_window->size(), m_window.get(), true, 0, nullptr, {});
    press(child<QPushButton>(shown(QStringLiteral("returnTypeDialog")), "returnInvoice"));
    QDialog* ask = shown(QStringLiteral("invoiceNumberDialog"));
    ASSERT_NE(ask, nullptr);
    typeInto(child<QLineEdit>(ask, "numberField"), QStringLiteral("2"));
    pressKey(child<QLineEdit>(ask, "numberField"), Qt::Key_Return);
    QDialog* dialog = shown(QStringLiteral("purchaseReturnDialog"));
    ASSERT_NE(dialog, nullptr);
    // The click is made only when the supplier line is hidden. If it is already showing, a click
    // would switch the money back to the box and hide it.
    auto* toBox = child<QWidget>(dialog, "toCashBoxSwitch");
    // The money goes to the supplier's account when the box is left out.
    if (!child<QLabel>(dialog, "toSupplier")->isVisible())
        QTest::mouseClick(toBox, Qt::LeftButton);
    ASSERT_TRUE(child<QLabel>(dialog, "toSupplier")->isVisible());
    // The line has to be visible first, which the assertion above secures, or the check could pass
    // without having measured it. On failure the cut texts are printed one to a line.
    const QStringList cut = support::cutTexts(dialog);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
    press(child<QPushButton>(dialog, "returnCancel"));
}

TEST_F(PurchaseReturnRoadTest, CancellingByNumberTellsTheCodeAndKeepsTheLastNumberTyped)
{
    int done = 0;
    newbuyscrre::cancelfactbey(m_window->size(), 0, m_window.get(), nullptr, true, [&] { ++done; });
    QDialog* ask = shown(QStringLiteral("invoiceNumberDialog"));
    ASSERT_NE(ask, nullptr);
    auto* field = child<QLineEdit>(ask, "numberField");
    // The field gets 3 and then an empty text, and the confirmation must still name invoice 3.
    typeInto(field, QStringLiteral("3"));
    typeInto(field, QString());
    press(child<QPushButton>(ask, "numberDialogSave"));
    QDialog* confirm = shown(QStringLiteral("purchaseCancelDialog"));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(child<QLabel>(confirm, "cancelText")->text(), S::cancelfact() + QStringLiteral(":3"));
    press(child<QPushButton>(confirm, "cancelSave"));
    // Unlike a return by number, a completed cancellation runs the callback.
    EXPECT_EQ(done, 1);
    EXPECT_DOUBLE_EQ(support::cashBalance(), 1060);
    EXPECT_EQ(stored("SELECT amount, type, typename, tablee_id FROM editboxmoney WHERE typename = 'cancelfactb'")
                  .toStdString(),
              "60|1|cancelfactb|3");

    // Nothing typed: number 0, the not-found text and OK only.
    newbuyscrre::cancelfactbey(m_window->size(), 0, m_window.get(), nullptr, true, [&] { ++done; });
    // The 3 from the earlier dialog must not carry over into this new one.
    press(child<QPushButton>(shown(QStringLiteral("invoiceNumberDialog")), "numberDialogSave"));
    confirm = shown(QStringLiteral("purchaseCancelDialog"));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(child<QLabel>(confirm, "cancelText")->text(), S::Returnedfact());
    press(child<QPushButton>(confirm, "cancelOk"));
    // Closing the not-found text with OK leaves the callback alone, so the count stays at 1.
    EXPECT_EQ(done, 1);
}

} // namespace
