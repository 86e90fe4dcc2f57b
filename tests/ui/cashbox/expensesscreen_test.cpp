// The movement list by keys on a real data file: the two lists with the
// search kept across them, the details, and the cancellation of a row
// behind its right and its confirmation, with the balance put back.
#include "cashboxscreens.h"

#include "domain/cashbox/boxoperation.h"
#include "domain/cashbox/expense.h"
#include "ui/cashbox/actiondialog.h"
#include "ui/cashbox/expensesscreen.h"

#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>

namespace {

using cashboxtest::CashBoxScreenTest;
using cashbox::BoxOperation;
using cashbox::ExpenseMethod;
using List = CashListModel::List;

// Each test starts from the same four rows, written straight through the domain functions before
// the screen opens, and then works the screen by keys. The helpers read the table's model, so they
// see what the current list and search let through. askDelete ends at the confirmation, and the
// test itself chooses the button. Results are checked twice: on the screen, and in the tables
// through the support readers.
class ExpensesScreenTest : public CashBoxScreenTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it makes the data file, sets the balance to 100 and
        // shows the window that the rows and the screen depend on.
        CashBoxScreenTest::SetUp();
        SqlDb db;
        // The hour is given with one digit on purpose: the details test expects it back as
        // "09:05:07".
        const QString day = QStringLiteral("2024-05-01"), hour = QStringLiteral("9:05:07");
        ASSERT_TRUE(cashbox::saveOperation(db, {BoxOperation::Deposit, 100, day, hour, QStringLiteral("rent back")}).ok());
        ASSERT_TRUE(cashbox::saveOperation(db, {BoxOperation::Withdrawal, 40, day, hour, QStringLiteral("float")}).ok());
        ASSERT_TRUE(cashbox::saveExpense(db, {QStringLiteral("Rent"), QStringLiteral("May"), day, hour,
                                              ExpenseMethod::Cash, 30, true})
                        .ok());
        // The last field is true for both expenses, yet this one leaves the box alone because it
        // is paid by card; the total of 130 below has no 12.5 in it.
        ASSERT_TRUE(cashbox::saveExpense(db, {QStringLiteral("Water"), QStringLiteral("bill"), day, hour,
                                              ExpenseMethod::Card, 12.5, true})
                        .ok());
        // 100 + 100 - 40 - 30
        ASSERT_DOUBLE_EQ(support::cashBalance(), 130.0);
    }

    ExpensesScreen* openScreen()
    {
        // EXPECT is used since gtest's ASSERT macros work only in functions that return void. A
        // null screen is therefore reported here but still handed to the caller.
        ExpensesScreen* screen = open<ExpensesScreen>(ScreenId::ExpensesScreen);
        EXPECT_NE(screen, nullptr);
        return screen;
    }

    // Gives the display texts of one column from top to bottom, so a comparison checks the filter
    // and the row order together.
    static QStringList column(ExpensesScreen* screen, int column)
    {
        QStringList out;
        QAbstractItemModel* m = screen->table()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, column).data().toString();
        return out;
    }

    // Reads the first stacked widget found under the screen; another one added ahead of it would
    // change what this reports.
    static QString areaShown(ExpensesScreen* screen)
    {
        return screen->findChild<QStackedWidget*>()->currentWidget()->objectName();
    }

    // The row selected, then Delete; gives the confirmation.
    ActionDialog* askDelete(ExpensesScreen* screen, int row)
    {
        QTableView* table = screen->table();
        table->setFocus();
        // Delete acts on the current row, so the index is set before the key is sent. The
        // confirmation has to open without blocking, or keyClick would not return and the lookup
        // below would not run. The result is null when no such dialog is visible, which the test
        // of the refused right relies on.
        table->setCurrentIndex(table->model()->index(row, 0));
        QTest::keyClick(table, Qt::Key_Delete);
        return shown<ActionDialog>(screen, QStringLiteral("deleteConfirmation"));
    }
};

TEST_F(ExpensesScreenTest, ListsAndTheSearchKeptAcrossThem)
{
    ExpensesScreen* screen = openScreen();
    EXPECT_EQ(screen->shownList(), List::Expenses);
    EXPECT_EQ(column(screen, CashListModel::Number), (QStringList{"#1", "#2"}));
    EXPECT_EQ(column(screen, CashListModel::Kind), (QStringList{"Rent", "Water"}));
    // 12.5 is shown padded to the two decimals, and the trailing space belongs to the cell text.
    EXPECT_EQ(column(screen, CashListModel::Amount), (QStringList{"30.00 ", "12.50 "}));
    EXPECT_EQ(screen->model()->headerData(CashListModel::Kind, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("لحساب"));

    // Lower-case "rent" finds the account "Rent", so the match ignores case. On the other list the
    // same text finds the statement "rent back" and drops "float".
    typeInto(child<QLineEdit>(screen, "search"), QStringLiteral("rent"));
    EXPECT_EQ(column(screen, CashListModel::Number), QStringList{"#1"});
    // The other list is filtered by the same text at once.
    press(child<QPushButton>(screen, "movementsList"));
    EXPECT_EQ(screen->shownList(), List::Movements);
    EXPECT_EQ(column(screen, CashListModel::Statement), QStringList{"rent back"});
    EXPECT_EQ(column(screen, CashListModel::Kind), QStringList{QStringLiteral("إضافة للصندوق")});
    EXPECT_EQ(child<QLineEdit>(screen, "search")->text().toStdString(), "rent");

    typeInto(child<QLineEdit>(screen, "search"), QStringLiteral("nothing"));
    EXPECT_EQ(areaShown(screen).toStdString(), "emptyView");
    // An empty text leaves the field cleared, because typeInto removes the old text before typing.
    // Both movements come back in the order they were saved.
    typeInto(child<QLineEdit>(screen, "search"), QString());
    EXPECT_EQ(column(screen, CashListModel::Kind),
              (QStringList{QStringLiteral("إضافة للصندوق"), QStringLiteral(" خصم من الصندوق")}));
    // The button of the list shown changes nothing.
    press(child<QPushButton>(screen, "movementsList"));
    EXPECT_EQ(screen->shownList(), List::Movements);
}

TEST_F(ExpensesScreenTest, DetailsOfAMovement)
{
    ExpensesScreen* screen = openScreen();
    press(child<QPushButton>(screen, "movementsList"));
    screen->table()->setFocus();
    // Row 1 is the withdrawal of 40, the second movement saved, hence "#2" in the title checked
    // below.
    screen->table()->setCurrentIndex(screen->table()->model()->index(1, 0));
    QTest::keyClick(screen->table(), Qt::Key_Return);
    QDialog* details = shown(screen, QStringLiteral("entryDetails"));
    ASSERT_NE(details, nullptr);
    const QString labels = support::allLabels(details);
    EXPECT_TRUE(labels.contains(QStringLiteral(" الحركة رقم \"#2"))) << labels.toStdString();
    for (const char* text : {" خصم من الصندوق", "2024-05-01", "09:05:07", "40.00 ", "float"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text;
    press(child<QToolButton>(details, "closeDetails"));
    EXPECT_EQ(shown(screen, QStringLiteral("entryDetails")), nullptr);
}

TEST_F(ExpensesScreenTest, DeletingARowPutsTheBalanceBackAfterItsConfirmation)
{
    struct Case {
        const char* name;
        List list;
        int row;
        double balance;
        const char* notice;
    };
    // The cases build on each other and their order matters. From 130, cancelling the deposit of
    // 100 gives 30, the withdrawal of 40 gives 70, the cash expense of 30 gives 100, and the card
    // expense leaves 100. The row is 0 throughout because the row above has just gone.
    const Case cases[] = {
        {"a deposit", List::Movements, 0, 30.0, "تم الغاء المبلغ بنجاح "},
        {"a withdrawal", List::Movements, 0, 70.0, "تم الغاء المبلغ بنجاح "},
        {"a cash expense", List::Expenses, 0, 100.0, "تم الغاء حركة المصروف بنجاح "},
        {"a card expense", List::Expenses, 0, 100.0, "تم الغاء حركة المصروف بنجاح "},
    };
    ExpensesScreen* screen = openScreen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        press(child<QPushButton>(screen, c.list == List::Expenses ? "expensesList" : "movementsList"));
        // Counted after the list button is pressed, so that the number belongs to the list the row
        // is deleted from.
        const int before = screen->model()->rowCount();
        ActionDialog* ask = askDelete(screen, c.row);
        ASSERT_NE(ask, nullptr);
        EXPECT_TRUE(support::allLabels(ask).contains(QStringLiteral("هل أنت متأكد من حذف الحركة رقم ")));
        press(buttonOf(ask, QStringLiteral("حذف")));

        EXPECT_DOUBLE_EQ(support::cashBalance(), c.balance);
        EXPECT_EQ(snackbarText().toStdString(), "✓ تم حذف السند بنجاح");
        QDialog* notice = shown(screen, QStringLiteral("cancelledNotice"));
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(support::allLabels(notice).contains(QString::fromUtf8(c.notice)));
        // The notice is closed before the next case, which needs the screen's own buttons again.
        press(child<QPushButton>(notice, "continue"));
        EXPECT_EQ(screen->model()->rowCount(), before - 1);
    }
    EXPECT_TRUE(support::depositRows().isEmpty());
    EXPECT_TRUE(support::expenseRows().isEmpty());
    // The journal ends empty too: cancelling these rows removes their entries and leaves no entry
    // for the cancellation, unlike the voucher cancellations.
    EXPECT_TRUE(support::journalRows().isEmpty());
    EXPECT_EQ(areaShown(screen).toStdString(), "emptyView");
}

TEST_F(ExpensesScreenTest, CancelOrARefusedRightOrAFailureChangesNothing)
{
    ExpensesScreen* screen = openScreen();
    // A snapshot of the tables as one string, so that a change anywhere in them shows in a single
    // comparison.
    const QString before = support::cashBoxTables();

    ActionDialog* ask = askDelete(screen, 0);
    ASSERT_NE(ask, nullptr);
    press(buttonOf(ask, QStringLiteral("إلغاء")));
    EXPECT_EQ(support::cashBoxTables(), before);
    EXPECT_TRUE(snackbarText().isEmpty());

    // The journal refuses the delete: the red bar says so, nothing moves and
    // the row stays in the list.
    ASSERT_TRUE(SqlDb().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON editboxmoney "
                                               "BEGIN SELECT RAISE(ABORT, 'disk full'); END"))
                    .ok());
    // Row 0 of the expenses is the cash one, which has a journal entry to delete, so the trigger
    // fires. The abort must undo the whole cancellation, including whatever was done before the
    // journal was reached.
    ask = askDelete(screen, 0);
    ASSERT_NE(ask, nullptr);
    press(buttonOf(ask, QStringLiteral("حذف")));
    // Only the start is compared, since the rest of the message carries the cause of the failure.
    EXPECT_TRUE(snackbarText().startsWith(QStringLiteral("خطأ في حذف السند: "))) << snackbarText().toStdString();
    EXPECT_EQ(shown(screen, QStringLiteral("cancelledNotice")), nullptr);
    EXPECT_EQ(support::cashBoxTables(), before);
    EXPECT_EQ(screen->model()->rowCount(), 2);

    // Without the cash-box right the delete asks nothing.
    userWith({&pos::salison39});
    // The right is checked before the question: no confirmation appears, and the refusal dialog
    // stands in its place.
    EXPECT_EQ(askDelete(screen, 0), nullptr);
    EXPECT_NE(shown(screen, QStringLiteral("notacces")), nullptr);
    EXPECT_EQ(support::cashBoxTables(), before);
}

} // namespace
