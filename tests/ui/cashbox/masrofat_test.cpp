// The expense screen by keys on a real data file: the account suggestions,
// the question before a save (the warning above the balance read at that
// press), what each payment method writes, the field errors, and one press
// of OK writing one expense.
#include "cashboxscreens.h"

#include "base/texts/s.h"
#include "domain/cashbox/expense.h"
#include "ui/cashbox/actiondialog.h"
#include "ui/cashbox/masrofat.h"

#include <QListWidget>
#include <QPointer>

namespace {

using cashboxtest::CashBoxScreenTest;
using cashbox::ExpenseMethod;

// Each test fills the form through its fields and presses save, which either shows field errors or
// opens a question; accepting the question is what writes. The support readers then show the
// expense row, the box balance and the journal. The base set-up leaves the switches off, so a test
// that expects cash to leave the box turns the third one on before it opens the screen.
class MasrofatTest : public CashBoxScreenTest {
protected:
    Masrofat* openScreen()
    {
        Masrofat* screen = open<Masrofat>(ScreenId::Masrofat);
        EXPECT_NE(screen, nullptr);
        return screen;
    }

    // Searches the page on top, so the expense screen must be open before this or fill is used.
    QLineEdit* field(const char* name) { return child<QLineEdit>(nav().top(), name); }

    void fill(const QString& account, const QString& statement, const QString& amount)
    {
        typeInto(field("account"), account);
        typeInto(field("statement"), statement);
        typeInto(field("amount"), amount);
    }

    // Save pressed; gives the question it opened.
    ActionDialog* pressSave(Masrofat* screen)
    {
        press(child<QPushButton>(screen, "save"));
        // Null means that no question is open, which is how the field error test sees that the
        // save was turned down.
        return screen->question();
    }

    static void seed(const char* account)
    {
        SqlDb db;
        // Saved as a card expense with the last field false, so seeding the account names leaves
        // the balance at 100.
        ASSERT_TRUE(cashbox::saveExpense(db, {QString::fromLatin1(account), QStringLiteral("old"),
                                              QStringLiteral("2024-01-01"), QStringLiteral("09:00:00"),
                                              ExpenseMethod::Card, 5, false})
                        .ok());
    }
};

TEST_F(MasrofatTest, SuggestionsOfferEachAccountOnceAndAreChosenByKeys)
{
    seed("Electricity");
    seed("Electronics");
    // The repeated account must not give a second suggestion: three expenses, two entries.
    seed("Electricity");
    Masrofat* screen = openScreen();
    EXPECT_EQ(QApplication::focusWidget(), field("account"));
    support::typeText(field("account"), QStringLiteral("elec"));
    QListWidget* list = screen->suggestions();
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text().toStdString(), "Electricity");
    EXPECT_EQ(list->item(1)->text().toStdString(), "Electronics");

    // The first Down goes to the field and leads into the list at "Electricity"; the second goes
    // to the list and moves to "Electronics", which Return then puts into the field.
    QTest::keyClick(field("account"), Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(field("account")->text().toStdString(), "Electronics");
    EXPECT_FALSE(list->isVisible());

    // A name nobody used yet hides the list and stays as typed: a new account.
    typeInto(field("account"), QStringLiteral("Internet"));
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(field("account")->text().toStdString(), "Internet");
}

TEST_F(MasrofatTest, CashExpenseConfirmedTakesItsAmountOutWhileTheSwitchIsOn)
{
    ASSERT_TRUE(SwitchProvider::instance().toggleSwitch2(true).ok());
    Masrofat* screen = openScreen();
    // The date is kept from before the save, to compare with the stored row and to see that
    // emptying the form leaves it alone.
    const QString today = screen->date();
    fill(QStringLiteral("Rent"), QStringLiteral("May"), QStringLiteral("30"));
    ActionDialog* ask = pressSave(screen);
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->objectName().toStdString(), "expenseConfirmation");
    EXPECT_TRUE(support::allLabels(ask).contains(QStringLiteral("سيتم إضافة المبلغ ")));
    EXPECT_EQ(ask->acceptButton()->text(), S::OK());
    press(ask->acceptButton());

    EXPECT_EQ(screen->question(), nullptr);
    ASSERT_EQ(support::expenseRows().size(), 1);
    EXPECT_TRUE(support::expenseRows().first().startsWith(QStringLiteral("Rent|May|") + today));
    // The row ends with the payment method and the amount: 1 for cash, then 30.0.
    EXPECT_TRUE(support::expenseRows().first().endsWith(QStringLiteral("|1|30.0")));
    EXPECT_DOUBLE_EQ(support::cashBalance(), 70.0);
    ASSERT_EQ(support::journalRows().size(), 1);
    EXPECT_TRUE(support::journalRows().first().endsWith(QStringLiteral("|2|May|masrof|1")));
    // The fields are emptied; the date and the method stay.
    EXPECT_TRUE(field("account")->text().isEmpty());
    EXPECT_TRUE(field("statement")->text().isEmpty());
    // The amount goes back to "0" and not to an empty text as the other two fields do.
    EXPECT_EQ(field("amount")->text().toStdString(), "0");
    EXPECT_EQ(screen->method(), ExpenseMethod::Cash);
    EXPECT_EQ(screen->date(), today);
}

TEST_F(MasrofatTest, CashAboveTheBalanceWarnsAndMaySaveAllTheSame)
{
    ASSERT_TRUE(SwitchProvider::instance().toggleSwitch2(true).ok());
    Masrofat* screen = openScreen();
    // Another workstation has taken 60 out since the screen opened: the
    // press reads the balance again.
    support::setCashBalance(40.0);
    fill(QStringLiteral("Rent"), QStringLiteral("May"), QStringLiteral("50"));
    // 50 is above the 40 now in the box but below the 100 it held when the screen opened, so the
    // warning appears only if the balance is read at this press.
    ActionDialog* ask = pressSave(screen);
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->objectName().toStdString(), "expenseWarning");
    EXPECT_TRUE(support::allLabels(ask).contains(S::Big()));

    // No writes nothing and keeps the form.
    press(ask->rejectButton());
    EXPECT_TRUE(support::expenseRows().isEmpty());
    EXPECT_EQ(field("account")->text().toStdString(), "Rent");

    // Nothing is typed again: the second question comes from the form that the refusal left filled
    // in.
    ask = pressSave(screen);
    ASSERT_NE(ask, nullptr);
    press(ask->acceptButton());
    EXPECT_EQ(support::expenseRows().size(), 1);
    // 40 - 50: an accepted warning lets the balance go below zero.
    EXPECT_DOUBLE_EQ(support::cashBalance(), -10.0);
}

TEST_F(MasrofatTest, CardAndChequeNeverWarnNorTouchTheBox)
{
    ASSERT_TRUE(SwitchProvider::instance().toggleSwitch2(true).ok());
    Masrofat* screen = openScreen();
    // 5000 is far above the 100 in the box, so a cash expense would bring the warning here. The
    // method is pressed on each pass because it stays as it was after a save.
    for (const char* method : {"method2", "method3"}) {
        SCOPED_TRACE(method);
        press(child<QPushButton>(screen, method));
        fill(QStringLiteral("Stock"), QStringLiteral("big"), QStringLiteral("5000"));
        ActionDialog* ask = pressSave(screen);
        ASSERT_NE(ask, nullptr);
        EXPECT_EQ(ask->objectName().toStdString(), "expenseConfirmation");
        press(ask->acceptButton());
    }
    const QStringList rows = support::expenseRows();
    ASSERT_EQ(rows.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(rows[i].startsWith(QStringLiteral("Stock|big|") + screen->date())) << rows[i].toStdString();
        // Rows come in the order saved, so i + 2 gives method 2 for the first and 3 for the
        // second, for example "|2|5000.0".
        EXPECT_TRUE(rows[i].endsWith(QStringLiteral("|%1|5000.0").arg(i + 2))) << rows[i].toStdString();
    }
    EXPECT_DOUBLE_EQ(support::cashBalance(), 100.0);
    EXPECT_TRUE(support::journalRows().isEmpty());
}

TEST_F(MasrofatTest, AnAmountFinerThanTheShopsDecimalsIsSavedCutToThem)
{
    ASSERT_TRUE(SwitchProvider::instance().toggleSwitch2(true).ok());
    Masrofat* screen = openScreen();
    fill(QStringLiteral("Rent"), QStringLiteral("May"), QStringLiteral("12.3456"));
    ActionDialog* ask = pressSave(screen);
    ASSERT_NE(ask, nullptr);
    press(ask->acceptButton());
    ASSERT_EQ(support::expenseRows().size(), 1);
    // 12.3456 is cut to 12.34, where rounding would give 12.35. The expense, the box (100 - 12.34
    // = 87.66) and the journal must agree on the cut figure, or the balance would drift from its
    // entries.
    EXPECT_TRUE(support::expenseRows().first().endsWith(QStringLiteral("|1|12.34")))
        << support::expenseRows().first().toStdString();
    EXPECT_DOUBLE_EQ(support::cashBalance(), 87.66);
    ASSERT_EQ(support::journalRows().size(), 1);
    EXPECT_TRUE(support::journalRows().first().startsWith(QStringLiteral("12.34|")));
}

TEST_F(MasrofatTest, FieldErrorsInTheirOrderWriteNothing)
{
    Masrofat* screen = openScreen();
    // Asks whether the label is visible and not whether it has a text, since a hidden label may
    // still hold its message.
    const auto shownError = [screen](const char* name) { return child<QLabel>(screen, name)->isVisible(); };
    struct Case {
        const char* account;
        const char* statement;
        const char* amount;
        const char* error;
    };
    // Each case has one bad field. "." is not a number, and 0.004 is above zero as typed but
    // becomes 0.00 at two decimals, so the check has to look at the cut amount.
    const Case cases[] = {
        {"", "May", "30", "accountError"},
        {"Rent", "", "30", "statementError"},
        {"Rent", "May", ".", "amountError"},
        {"Rent", "May", "0", "amountError"},
        {"Rent", "May", "0.004", "amountError"}, // nothing left at the shop's 2 decimals
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        fill(QString::fromLatin1(c.account), QString::fromLatin1(c.statement), QString::fromLatin1(c.amount));
        EXPECT_EQ(pressSave(screen), nullptr);
        // Goes through the three labels to see that the expected one shows and that the error of
        // the case before has been hidden again.
        for (const char* name : {"accountError", "statementError", "amountError"})
            EXPECT_EQ(shownError(name), std::string(name) == c.error) << name;
    }
    EXPECT_EQ(child<QLabel>(screen, "accountError")->text(), S::fillfield());
    EXPECT_EQ(child<QLabel>(screen, "amountError")->text(), S::InvalidAmountEntered());
    EXPECT_TRUE(support::expenseRows().isEmpty());
}

TEST_F(MasrofatTest, OkPressedTwiceWritesOneExpense)
{
    Masrofat* screen = openScreen();
    fill(QStringLiteral("Rent"), QStringLiteral("May"), QStringLiteral("30"));
    // A QPointer becomes null when the dialog is destroyed, so the test can tell whether a second
    // accept is still possible.
    QPointer<ActionDialog> ask = pressSave(screen);
    ASSERT_FALSE(ask.isNull());
    // Called directly and not through press, which handles pending events: with nothing handled in
    // between, a dialog that is closed with a deferred delete is still there for the second call.
    ask->accept();
    if (ask)
        ask->accept();
    EXPECT_EQ(support::expenseRows().size(), 1);
    // A failed save keeps the dialog open, says why, and writes nothing.
    ASSERT_TRUE(SqlDb().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Masrofat "
                                               "BEGIN SELECT RAISE(ABORT, 'disk full'); END"))
                    .ok());
    fill(QStringLiteral("Rent"), QStringLiteral("June"), QStringLiteral("30"));
    ask = pressSave(screen);
    ASSERT_FALSE(ask.isNull());
    press(ask->acceptButton());
    ASSERT_FALSE(ask.isNull());
    EXPECT_TRUE(ask->isVisible());
    EXPECT_TRUE(child<QLabel>(ask, "dialogFailure")->isVisible());
    // The button must work again after the failure, so that the same question can be accepted once
    // more.
    EXPECT_TRUE(ask->acceptButton()->isEnabled());
    EXPECT_EQ(support::expenseRows().size(), 1);
    EXPECT_EQ(field("statement")->text().toStdString(), "June");
}

} // namespace
