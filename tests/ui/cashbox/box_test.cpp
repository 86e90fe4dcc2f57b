// The cash box screen by keys on a real data file: deposits and withdrawals
// with the balance card, the checks of the form, the rights of each
// operation, the date dialog and the switches' confirmation.
#include "cashboxscreens.h"

#include "base/texts/s.h"
#include "ui/cashbox/actiondialog.h"
#include "ui/cashbox/box.h"
#include "ui/shell/languageswitch.h"
#include "ui/widgets/calendardialog.h"
#include "ui/widgets/customswitch.h"

#include <QCalendarWidget>
#include <QScrollArea>
#include <QToolButton>

namespace {

using cashboxtest::CashBoxScreenTest;

// The helpers look their widgets up on the top page at each call, so they act on the box opened
// last, also when a test opens several.
class BoxTest : public CashBoxScreenTest {
protected:
    // EXPECT_NE records a failure but does not stop the test, so the result can be null.
    Box* openBox()
    {
        Box* box = open<Box>(ScreenId::Box);
        EXPECT_NE(box, nullptr);
        return box;
    }

    QLineEdit* amount() { return child<QLineEdit>(nav().top(), "amount"); }
    QLineEdit* statement() { return child<QLineEdit>(nav().top(), "statement"); }
    QPushButton* save() { return child<QPushButton>(nav().top(), "save"); }
    QString balanceCard() { return child<QLabel>(nav().top(), "balance")->text(); }
    // isVisible() is true only while the label's parents are visible too, so this needs the window
    // shown.
    bool errorShown(const char* name) { return child<QLabel>(nav().top(), name)->isVisible(); }

    // Saves with the operation and the date the form has at that moment, and does not check
    // whether the save was accepted.
    void fillAndSave(const QString& amountText, const QString& statementText)
    {
        typeInto(amount(), amountText);
        typeInto(statement(), statementText);
        press(save());
    }
};

// The box starts at 100.00: 50 paid in gives 150.00, and 200.5 taken out then gives -50.50. The
// deposit is saved with Enter in the statement field, the withdrawal with the button.
TEST_F(BoxTest, DepositAndWithdrawalByKeysMoveTheBalanceCard)
{
    Box* box = openBox();
    EXPECT_EQ(balanceCard(), QStringLiteral("100.00"));
    // The amount field has the focus, its "0.00" selected: typing replaces it.
    EXPECT_EQ(QApplication::focusWidget(), amount());
    EXPECT_EQ(amount()->selectedText(), QStringLiteral("0.00"));
    // Typed straight into the field rather than through typeInto, so that the selection alone
    // makes "50" take the place of "0.00".
    QTest::keyClicks(amount(), QStringLiteral("50"));
    typeInto(statement(), QStringLiteral("رأس مال"));
    QTest::keyClick(statement(), Qt::Key_Return);

    const QString today = box->date();
    const QStringList rows = support::depositRows();
    ASSERT_EQ(rows.size(), 1);
    // The row holds the amount as a plain real, 50.0, where the card shows two decimals.
    EXPECT_TRUE(rows.first().startsWith(QStringLiteral("50.0|") + today)) << rows.first().toStdString();
    EXPECT_TRUE(rows.first().endsWith(QStringLiteral("|رأس مال|1"))) << rows.first().toStdString();
    EXPECT_EQ(balanceCard(), QStringLiteral("150.00"));
    // The form is cleared for the next one; the date and the operation stay.
    EXPECT_EQ(amount()->text(), QStringLiteral("0.00"));
    EXPECT_TRUE(statement()->text().isEmpty());
    EXPECT_EQ(box->date(), today);

    // A withdrawal beyond the balance takes it below 0.
    press(child<QPushButton>(box, "withdrawal"));
    // The text of the save button follows the operation chosen.
    EXPECT_EQ(save()->text(), S::desgamountashbox0());
    fillAndSave(QStringLiteral("200.5"), QStringLiteral("مورد"));
    EXPECT_EQ(balanceCard(), QStringLiteral("-50.50"));
    EXPECT_EQ(box->operation(), cashbox::BoxOperation::Withdrawal);
    // The journal has a row for the deposit as well as for the withdrawal, the later one last.
    EXPECT_EQ(support::journalRows().size(), 2);
    EXPECT_TRUE(support::journalRows().last().startsWith(QStringLiteral("200.5|") + today));
    EXPECT_TRUE(support::journalRows().last().contains(QStringLiteral("|2|مورد|frombox|2")));
}

// The third decimal is cut, not rounded: 10.995 is written as 10.99, where rounding up would give
// 11.00. The deposit row, the journal row and the card (100 + 10.99 = 110.99) must agree on the
// cut amount.
TEST_F(BoxTest, AnAmountFinerThanTheShopsDecimalsIsSavedCutToThem)
{
    openBox();
    fillAndSave(QStringLiteral("10.995"), QStringLiteral("float"));
    const QStringList rows = support::depositRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows.first().startsWith(QStringLiteral("10.99|"))) << rows.first().toStdString();
    ASSERT_EQ(support::journalRows().size(), 1);
    EXPECT_TRUE(support::journalRows().first().startsWith(QStringLiteral("10.99|")));
    EXPECT_EQ(balanceCard(), QStringLiteral("110.99"));
}

TEST_F(BoxTest, AmountAndStatementErrorsWriteNothing)
{
    openBox();
    // Compared after each case with this one state, so a row written by any of them shows.
    const QString before = support::cashBoxTables();
    struct Case {
        const char* amount;
        const char* statement;
        bool amountError;
        bool statementError;
    };
    const Case cases[] = {
        {"", "rent", true, false},
        {".", "rent", true, false},
        {"0", "rent", true, false},
        {"0", "", true, false},   // never both
        {"25", "", false, true},
        {"abc", "rent", true, false}, // the field keeps no letters
        {"0.004", "rent", true, false}, // nothing left at the shop's 2 decimals
    };
    // The cases share one form, so an error left by the case before has to go when the next is
    // saved: after "0" without a statement, "25" without one must show the statement's error
    // alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " / " + c.statement);
        fillAndSave(QString::fromLatin1(c.amount), QString::fromLatin1(c.statement));
        EXPECT_EQ(errorShown("amountError"), c.amountError);
        EXPECT_EQ(errorShown("statementError"), c.statementError);
        EXPECT_EQ(support::cashBoxTables(), before);
    }
    // The last case, 0.004, is cut to 0 and leaves the amount's error showing, which the next key
    // then takes away.
    EXPECT_EQ(child<QLabel>(nav().top(), "amountError")->text(), S::fillfield());
    // Typing in the field takes its error away.
    QTest::keyClicks(amount(), QStringLiteral("1"));
    EXPECT_FALSE(errorShown("amountError"));
}

TEST_F(BoxTest, WithdrawalWithoutItsRightWritesNothingAndClearsTheForm)
{
    // Neither of these two rights allows a withdrawal, yet the deposit at the end succeeds with
    // them.
    userWith({&pos::salison20, &pos::salison38});
    Box* box = openBox();
    press(child<QPushButton>(box, "withdrawal"));
    // Taken after the operation is chosen and before the save, so that a difference can only come
    // from the save.
    const QString before = support::cashBoxTables();
    fillAndSave(QStringLiteral("30"), QStringLiteral("سحب"));
    QDialog* denied = shown(box, QStringLiteral("notacces"));
    ASSERT_NE(denied, nullptr);
    EXPECT_EQ(support::allLabels(denied).contains(S::Notacess()), true);
    denied->close();
    EXPECT_EQ(support::cashBoxTables(), before);
    EXPECT_EQ(amount()->text(), QStringLiteral("0.00"));
    EXPECT_TRUE(statement()->text().isEmpty());

    // The same user may deposit.
    press(child<QPushButton>(box, "deposit"));
    fillAndSave(QStringLiteral("30"), QStringLiteral("إيداع"));
    EXPECT_EQ(shown(box, QStringLiteral("notacces")), nullptr);
    // 100 + 30: the refused withdrawal has taken nothing off.
    EXPECT_DOUBLE_EQ(support::cashBalance(), 130.0);
}

TEST_F(BoxTest, DateChosenInTheCalendarIsTheDateOfTheOperation)
{
    Box* box = openBox();
    press(child<QToolButton>(box, "date"));
    auto* dialog = shown<CalendarDialog>(box, QStringLiteral("calendarDialog"));
    ASSERT_NE(dialog, nullptr);
    // A week earlier, chosen with Enter: the date changes at once.
    QWidget* days = dialog->calendar()->focusProxy();
    ASSERT_NE(days, nullptr);
    QTest::keyClick(days, Qt::Key_Up);
    QTest::keyClick(days, Qt::Key_Return);
    const QString weekAgo = CalendarDialog::dateText(QDate::currentDate().addDays(-7));
    // Checked before saveDate is pressed: Enter on the day already sets the date of the box, and
    // the button's text is checked after the dialog is saved.
    EXPECT_EQ(box->date(), weekAgo);
    press(child<QPushButton>(dialog, "saveDate"));
    EXPECT_EQ(child<QToolButton>(box, "date")->text(), weekAgo);

    fillAndSave(QStringLiteral("10"), QStringLiteral("x"));
    // value(0) gives an empty string when no row was written, so the check fails instead of
    // reading past the end of the list.
    EXPECT_TRUE(support::depositRows().value(0).startsWith(QStringLiteral("10.0|") + weekAgo));

    // Cancel in the dialog puts today back.
    press(child<QToolButton>(box, "date"));
    dialog = shown<CalendarDialog>(box, QStringLiteral("calendarDialog"));
    ASSERT_NE(dialog, nullptr);
    // A save leaves the date as it is, so the box still has the day of a week ago until this
    // button is pressed.
    press(child<QPushButton>(dialog, "todayDate"));
    EXPECT_EQ(box->date(), CalendarDialog::dateText(QDate::currentDate()));
}

// The space key only asks; the answer decides. Three rounds on the sales switch follow: refused,
// turned on, turned off again. The dialog is looked up anew in each round.
TEST_F(BoxTest, SwitchTurnsOnlyThroughItsConfirmation)
{
    Box* box = openBox();
    auto* sales = child<CustomSwitch>(box, "boxSwitch0");
    auto* expenses = child<CustomSwitch>(box, "boxSwitch2");
    ASSERT_NE(sales, nullptr);

    // Cancel: nothing changes.
    QTest::keyClick(sales, Qt::Key_Space);
    auto* ask = shown<ActionDialog>(box, QStringLiteral("switchConfirmation"));
    ASSERT_NE(ask, nullptr);
    // Box02 is the question while the switch is off, Box01 the one while it is on.
    EXPECT_TRUE(support::allLabels(ask).contains(S::Box02()));
    press(ask->rejectButton());
    EXPECT_FALSE(SwitchProvider::instance().isOn());
    EXPECT_FALSE(sales->value());

    // Save: the switch turns, for every screen and for the next start.
    QTest::keyClick(sales, Qt::Key_Space);
    ask = shown<ActionDialog>(box, QStringLiteral("switchConfirmation"));
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->acceptButton()->text(), S::save());
    press(ask->acceptButton());
    // The turn must reach the provider the screens share, the switch itself and the stored
    // preference, while the expenses switch beside it stays off.
    EXPECT_TRUE(SwitchProvider::instance().isOn());
    EXPECT_TRUE(sales->value());
    EXPECT_EQ(prefs::boolean(QStringLiteral("isOn")), std::optional<bool>(true));
    EXPECT_FALSE(expenses->value());

    // Asked again, it offers to turn it off.
    QTest::keyClick(sales, Qt::Key_Space);
    ask = shown<ActionDialog>(box, QStringLiteral("switchConfirmation"));
    ASSERT_NE(ask, nullptr);
    EXPECT_TRUE(support::allLabels(ask).contains(S::Box01()));
    press(ask->acceptButton());
    // Ending switched off also matters to later tests, as the provider is one instance for the
    // whole process.
    EXPECT_FALSE(SwitchProvider::instance().isOn());
}

// In French the amount field writes "," before the decimals, as the
// balance card does, and what is typed with it is the amount deposited.
TEST_F(BoxTest, InFrenchTheAmountFieldSpeaksFrenchAndIsTakenAsItReads)
{
    // Applied before the box opens, so that its fields are filled in French from the start; the
    // last line sets Arabic again for the tests that follow.
    languageswitch::apply(texts::Locale{QStringLiteral("fr"), {}});
    Box* box = openBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(amount()->text(), QStringLiteral("0,00"));
    EXPECT_EQ(balanceCard(), QStringLiteral("100,00"));
    fillAndSave(QStringLiteral("12,5"), QStringLiteral("fond"));
    // 100 + 12.5: the typed comma counts as the decimal separator. The row below keeps a point,
    // 12.5, whatever the language of the screen.
    EXPECT_EQ(balanceCard(), QStringLiteral("112,50"));
    EXPECT_EQ(amount()->text(), QStringLiteral("0,00"));
    const QStringList rows = support::depositRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows.first().startsWith(QStringLiteral("12.5|"))) << rows.first().toStdString();
    languageswitch::apply(texts::Locale{QStringLiteral("ar"), {}});
}

// At 1366 x 768 the balance card shows whole without scrolling, in each
// language.
TEST_F(BoxTest, TheBalanceCardShowsWholeAt1366x768InEveryLanguage)
{
    m_window->resize(1366, 768);
    for (const char* code : {"ar", "fr", "en"}) {
        languageswitch::apply(texts::Locale{QString::fromLatin1(code), {}});
        // A new box for each language, opened after the switch, so the layout measured is the one
        // made for its texts.
        Box* box = openBox();
        ASSERT_NE(box, nullptr);
        // Lets the pending layout run; the positions read below would be out of date without it.
        QApplication::processEvents();
        const auto* card = child<QWidget>(box, "balanceCard");
        const auto* scroll = box->findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        const QRect shown = scroll->viewport()->rect();
        // The card's rectangle is brought into the viewport's coordinates, so that contains()
        // compares like with like. It checks all four edges: a card cut off at the side fails as
        // well as one that ends too low.
        const QRect placed(card->mapTo(scroll->viewport(), QPoint(0, 0)), card->size());
        EXPECT_TRUE(shown.contains(placed)) << code << ": the card lies at " << placed.top() << " to "
                                            << placed.bottom() << ", the view ends at " << shown.bottom();
    }
    languageswitch::apply(texts::Locale{QStringLiteral("ar"), {}});
}

} // namespace
