// The counter and its Pay dialog in French: every amount in the shop's form
// of money (two decimals, "," before them), every quantity with the same
// mark, in the drop-down, the cart, the counts and the dialog's fields; what
// the cashier types with "," is read as the number it spells.
#include "checkoutfixture.h"

#include "base/texts/language.h"
#include "support/cashboxfile.h"
#include "support/modal.h"
#include "ui/counter/lineeditordialog.h"
#include "ui/scanning/carttablemodel.h"
#include "ui/shell/languageswitch.h"

#include <QApplication>
#include <QLabel>
#include <QTableView>
#include <QTest>

#include <functional>

namespace {

using paytest::CheckoutTest;
using Column = CartTableModel::Column;

// Runs the counter of CheckoutTest in French, with its milk at 100 and bread at 2.5. The two tests
// with a table of views gather the texts while the dialogs are open and compare them at the end.
class FrenchMoneyTest : public CheckoutTest {
protected:
    void SetUp() override
    {
        CheckoutTest::SetUp();
        languageswitch::apply(texts::Locale{QStringLiteral("fr"), {}});
    }

    // The language belongs to the whole program, so it is put back to Arabic before the base class
    // tears down; otherwise the tests run after this one would start in French.
    void TearDown() override
    {
        languageswitch::apply(texts::Locale{QStringLiteral("ar"), {}});
        CheckoutTest::TearDown();
    }
};

TEST_F(FrenchMoneyTest, EveryViewOfTheCounterShowsTheShopsFormOfMoney)
{
    const qint64 cheese = product(QStringLiteral("Cheese"), 333, 12, 0, 4.2);
    open();

    // A cart of 202.5 and 2.5 cheeses.
    fillCart();
    // The cheese becomes row 2, after milk and bread: 2.5 x 12 = 30, which makes the cart 232.50
    // and its pieces 2 + 1 + 2.5 = 5.5.
    addLine(cheese, 2.5);
    PayDialog* pay = openPay();
    ASSERT_NE(pay, nullptr);
    const QString restAtOpening = field(pay, "rest")->text();
    click(pay, QStringLiteral("payFull"));
    const QString paidInFull = field(pay, "paid")->text();
    const QString restPaidInFull = field(pay, "rest")->text();
    // 232.50 - 12.50 leaves 220.00. The paid field keeps the text as typed and is not rewritten as
    // "12,50".
    typeInto(pay, "paid", QStringLiteral("12,5"));
    const QString paidTyped = field(pay, "paid")->text();
    const QString restTyped = field(pay, "rest")->text();
    // Read as a number while the dialog is open, which shows that the comma was understood and not
    // just displayed.
    const double restKept = m_shop->state().rest;
    pay->reject();

    // The drop-down of a name typed.
    type(QStringLiteral("Chee"));
    settleSearch();
    QTableView* found = m_shop->findChild<QTableView*>(QStringLiteral("searchResultsTable"));
    ASSERT_NE(found, nullptr);
    // The cells below are read from row 0, so the search must have found the cheese alone; column
    // 1 is its stock and column 2 its price.
    ASSERT_EQ(found->model()->rowCount(), 1);
    const QString dropStock = found->model()->index(0, 1).data().toString();
    const QString dropPrice = found->model()->index(0, 2).data().toString();


    struct View {
        const char* what;
        QString shown;
        const char* expected;
    };
    const View views[] = {
        {"drop-down stock", dropStock, "4,2"},
        {"drop-down price", dropPrice, "12,00"},
        {"cart price", cell(0, Column::Price), "100,00"},
        {"cart quantity", cell(2, Column::Quantity), "2,5"},
        {"cart total", cell(2, Column::Total), "30,00"},
        {"pieces", labelText(QStringLiteral("pieceCount")), "5,5"},
        {"total", labelText(QStringLiteral("totalTax")), "232,50"},
        {"rest at opening", restAtOpening, "232,50"},
        {"paid in full", paidInFull, "232,50"},
        {"rest paid in full", restPaidInFull, "0,00"},
        {"paid as typed", paidTyped, "12,5"},
        {"rest after typing", restTyped, "220,00"},
    };
    for (const View& v : views)
        EXPECT_EQ(v.shown.toStdString(), v.expected) << v.what;
    EXPECT_DOUBLE_EQ(restKept, 220.0) << "\"12,5\" reads as 12.5";
}

// The fields a cart line is edited in start from the line's figures with ","
// and read what is typed with "," as the number it spells.
TEST_F(FrenchMoneyTest, TheFieldsOfACartLineShowAndTakeTheLanguagesMark)
{
    open();
    scan(QStringLiteral("111"));
    ASSERT_EQ(m_shop->state().cartLines.size(), 1);

    // The column tapped decides the dialog: quantity and price open a quick edit with one field,
    // the product cell the full line editor. `act` has to close what it was given, or the last
    // check fails.
    const auto onDialog = [&](int column, const std::function<void(QWidget*)>& act) {
        bool ran = false;
        support::onNextModal([&](QWidget* dialog) {
            act(dialog);
            ran = true;
        });
        tapCell(0, column);
        EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }, 5000));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    };

    QString quantityOpened;
    onDialog(Column::Quantity, [&](QWidget* dialog) {
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("quickEditField"));
        ASSERT_NE(field, nullptr);
        quantityOpened = field->text();
        type(QStringLiteral("1,5"));
        press(Qt::Key_Return);
    });
    // Kept now, since the line editor further down changes the same line from 1.5 to 2.5.
    const double quantityTyped = m_shop->state().cartLines.at(0).quantity;

    QString priceOpened;
    onDialog(Column::Price, [&](QWidget* dialog) {
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("quickEditField"));
        ASSERT_NE(field, nullptr);
        priceOpened = field->text();
        qobject_cast<QDialog*>(dialog)->reject();
    });

    QString editorPrice, editorQuantity, editorDiscount, editorAmount;
    onDialog(Column::Product, [&](QWidget* dialog) {
        auto* editor = qobject_cast<LineEditorDialog*>(dialog);
        ASSERT_NE(editor, nullptr);
        editorPrice = editor->priceField()->text();
        editorQuantity = editor->quantityField()->text();
        editorDiscount = editor->findChild<QLineEdit*>(QStringLiteral("lineEditorDiscount"))->text();
        // The editor opened on the 1.5 saved by the quantity dialog; 2.5 x 100 gives the 250,00
        // read next, before the save.
        type(QStringLiteral("2,5"));
        editorAmount = editor->findChild<QLineEdit*>(QStringLiteral("lineEditorAmount"))->text();
        press(Qt::Key_Return);
    });

    struct View {
        const char* what;
        QString shown;
        const char* expected;
    };
    // The cart cell is read here, after the editor has saved, so it shows 2,5 while the other
    // values come from the moments they were taken.
    const View views[] = {
        {"quantity dialog", quantityOpened, "1"},
        {"cart quantity after the editor", cell(0, Column::Quantity), "2,5"},
        {"price dialog", priceOpened, "100,00"},
        {"line editor price", editorPrice, "100,00"},
        {"line editor quantity", editorQuantity, "1,5"},
        {"line editor discount", editorDiscount, "0,00"},
        {"line editor amount of 2,5", editorAmount, "250,00"},
    };
    for (const View& v : views)
        EXPECT_EQ(v.shown.toStdString(), v.expected) << v.what;
    EXPECT_DOUBLE_EQ(quantityTyped, 1.5);
    EXPECT_DOUBLE_EQ(m_shop->state().cartLines.at(0).quantity, 2.5);
}

// What the cashier types with "," is posted as the number it spells.
TEST_F(FrenchMoneyTest, AnAmountTypedWithACommaIsPostedAsItReads)
{
    open();
    scan(QStringLiteral("222"));
    PayDialog* pay = openPay();
    ASSERT_NE(pay, nullptr);
    // Bread costs 2.5, so "2,5" pays it in full and the rest is 0; a comma dropped or cut off
    // would give 25 or 2 as the paid amount.
    typeInto(pay, "paid", QStringLiteral("2,5"));
    click(pay, QStringLiteral("save"));
    SavedSaleDialog* saved = shown<SavedSaleDialog>();
    ASSERT_NE(saved, nullptr);
    click(saved, QStringLiteral("exit"));
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT paye FROM fact")), 2.5);
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT rest FROM fact")), 0);
    // The fixture has sales money go into the cash box, so the paid amount must turn up there too.
    EXPECT_DOUBLE_EQ(support::cashBalance(), 2.5);
}

} // namespace
