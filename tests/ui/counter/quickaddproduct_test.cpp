// The quick add-product dialog of the counter, driven offscreen on a real
// data file: the product typed in and saved lands in the cart and can be
// scanned at once; refused fields say why and keep the dialog open; only its
// own buttons close it; a user without the right never sees it.
#include "ui/counter/quickaddproductdialog.h"

#include "base/pos.h"
#include "base/texts/s.h"
#include "support/builders.h"
#include "support/datafile.h"
#include "support/keys.h"
#include "support/modal.h"
#include "support/shopscreen.h"
#include "support/users.h"
#include "ui/scanning/carttablemodel.h"
#include "ui/widgets/barcodeawaretextfield.h"
#include "ui/widgets/customswitch.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using Column = CartTableModel::Column;
using Field = counter::QuickAddField;

// The dialog is modal, so what a test does in it is passed in as a function and runs while the
// dialog is open; cart and data file are checked after openDialog() returns.
class QuickAddProductTest : public ShopScreenFixture {
protected:
    // Taps the tool row's button and runs `act` in what it opens.
    void openDialog(const std::function<void(QWidget*)>& act)
    {
        // The click may come back before the handler has run, so the flag is waited for. The wait
        // also keeps `act` and `ran`, both captured by reference, alive until the handler is done
        // with them.
        bool ran = false;
        support::onNextModal([&](QWidget* dialog) {
            act(dialog);
            ran = true;
        });
        QTest::mouseClick(m_shop->findChild<QWidget*>(QStringLiteral("addProduct")), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }, 5000));
    }

    // Selects what the field holds so that the new text replaces it, and types it as keys instead
    // of calling setText(), so whatever the field does to typed input takes effect: "5a" in the
    // barcode field ends as "5".
    static void fill(QuickAddProductDialog* d, Field which, const QString& text)
    {
        QLineEdit* f = d->field(which);
        f->setFocus(Qt::MouseFocusReason);
        f->selectAll();
        support::typeText(f, text);
    }

    // Finds push buttons by object name; the dialog's close button is a QToolButton and has to be
    // looked up separately.
    static void click(QWidget* d, const char* name)
    {
        QTest::mouseClick(d->findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    }
};

TEST_F(QuickAddProductTest, SavedProductGoesIntoTheCartAndScansAtOnce)
{
    product(QStringLiteral("خبز"), 5, 2);
    open();
    scan(QStringLiteral("5"));
    openDialog([&](QWidget* dialog) {
        auto* d = qobject_cast<QuickAddProductDialog*>(dialog);
        ASSERT_NE(d, nullptr);
        // The opening time's twelve digits, selected, so a scan replaces them.
        QLineEdit* barcode = d->field(Field::Barcode);
        EXPECT_EQ(d->focusWidget(), barcode);
        EXPECT_EQ(barcode->text().size(), 12);
        EXPECT_EQ(barcode->selectedText(), barcode->text());
        EXPECT_FALSE(m_shop->barcodeService()->isListening());
        // Typed with no selecting or clearing first: the barcode holds just these digits
        // afterwards because the dialog opened with its text selected.
        type(QStringLiteral("6130777"));
        EXPECT_EQ(barcode->text(), QStringLiteral("6130777"));
        fill(d, Field::Name, QStringLiteral("قهوة"));
        fill(d, Field::Price, QStringLiteral("250"));
        fill(d, Field::Cost, QStringLiteral("200"));
        fill(d, Field::Quantity, QStringLiteral("2.5"));
        // Enter in a field does not save.
        press(Qt::Key_Return);
        EXPECT_TRUE(d->isVisible());
        // Saving closes the dialog at once, so this is the last thing done to its fields.
        click(d, "quickAddSave");
        EXPECT_FALSE(d->isVisible());
    });
    ASSERT_EQ(rows(), 2);
    EXPECT_EQ(cell(1, Column::Product), QStringLiteral("قهوة"));
    EXPECT_EQ(cell(1, Column::Quantity), QStringLiteral("2.5"));
    // 2.5 x 250 = 625; with the bread already in the cart at 2, the total is 627.
    EXPECT_EQ(cell(1, Column::Total), QStringLiteral("625.00"));
    EXPECT_EQ(labelText(QStringLiteral("totalTax")), QStringLiteral("627.00"));
    // The typed quantity becomes the stock, and the line in the cart takes nothing off it yet: it
    // still reads 2.5.
    EXPECT_EQ(support::scalarReal(QStringLiteral("SELECT product_quantity FROM products2 WHERE product_brc = 6130777")),
              2.5);

    // Its barcode row is there: a scan adds one more.
    scan(QStringLiteral("6130777"));
    EXPECT_EQ(cell(1, Column::Quantity), QStringLiteral("3.5"));

    // A service, hidden from the lists.
    openDialog([&](QWidget* dialog) {
        auto* d = qobject_cast<QuickAddProductDialog*>(dialog);
        // The barcode is left as the dialog proposes it; the fields typed here are enough to save.
        fill(d, Field::Name, QStringLiteral("توصيل"));
        fill(d, Field::Price, QStringLiteral("40"));
        fill(d, Field::Cost, QStringLiteral("0"));
        fill(d, Field::Quantity, QStringLiteral("1"));
        QTest::mouseClick(d->findChild<CustomSwitch*>(QStringLiteral("quickAddService")), Qt::LeftButton);
        QTest::mouseClick(d->findChild<CustomSwitch*>(QStringLiteral("quickAddHide")), Qt::LeftButton);
        // The two kinds exclude each other: switching the service on turns the product switch off
        // without a tap of its own.
        EXPECT_TRUE(d->findChild<CustomSwitch*>(QStringLiteral("quickAddService"))->value());
        EXPECT_FALSE(d->findChild<CustomSwitch*>(QStringLiteral("quickAddIsProduct"))->value());
        click(d, "quickAddSave");
    });
    ASSERT_EQ(rows(), 3);
    const Rows service =
        support::query(QStringLiteral("SELECT price_unit, product_quantity, visibl FROM products2 WHERE product_name = ?"),
                       {QStringLiteral("توصيل")});
    ASSERT_EQ(service.size(), 1);
    EXPECT_EQ(service.first().text(QStringLiteral("price_unit")), QStringLiteral("خدمة"));
    // A service keeps no stock: the quantity of 1 typed above is stored as 0.
    EXPECT_DOUBLE_EQ(service.first().real(QStringLiteral("product_quantity")), 0.0);
    // The column reads the other way round from its name: 1 marks a product hidden from the lists.
    EXPECT_EQ(service.first().integer(QStringLiteral("visibl")), 1);
}

TEST_F(QuickAddProductTest, RefusedFieldsSayWhyAndOnlyItsButtonsCloseIt)
{
    // Its barcode 5 is the code in use that the dialog has to refuse further down.
    product(QStringLiteral("خبز"), 5, 2);
    open();
    // Taken before the dialog opens, to prove at the end that none of the refused saves wrote a
    // product.
    const qint64 products = support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM products2"));
    openDialog([&](QWidget* dialog) {
        auto* d = qobject_cast<QuickAddProductDialog*>(dialog);
        click(d, "quickAddSave");
        EXPECT_TRUE(d->error(Field::Name)->isVisible());
        EXPECT_EQ(d->error(Field::Name)->text(), S::fillfield());
        fill(d, Field::Name, QStringLiteral("x"));
        EXPECT_FALSE(d->error(Field::Name)->isVisible());

        // With the name filled in, the next save gets as far as the empty price. The error goes
        // away when its field is typed in, not at the next save.
        click(d, "quickAddSave");
        EXPECT_EQ(d->error(Field::Price)->text(), S::fillfield());
        fill(d, Field::Price, QStringLiteral("5"));
        // A cost of 6 against a price of 5 is refused; the 4 typed later passes, so the save after
        // it can reach the barcode check.
        fill(d, Field::Cost, QStringLiteral("6"));
        fill(d, Field::Quantity, QStringLiteral("1"));
        click(d, "quickAddSave");
        EXPECT_TRUE(d->error(Field::Cost)->isVisible());
        EXPECT_EQ(d->error(Field::Cost)->text(), S::costAbovePrice());

        // The field takes digits only; a code in use turns it red.
        fill(d, Field::Cost, QStringLiteral("4"));
        fill(d, Field::Barcode, QStringLiteral("5a"));
        EXPECT_EQ(d->field(Field::Barcode)->text(), QStringLiteral("5"));
        click(d, "quickAddSave");
        EXPECT_EQ(d->error(Field::Barcode)->text(), QStringLiteral("هذا الباركود مرتبط بمنتج اخر"));
        EXPECT_TRUE(d->field(Field::Barcode)->styleSheet().contains(QStringLiteral("#e53935")));
        // No product has the code 6, but no save is needed to see the error go: typing in the
        // field clears both the text and the red.
        fill(d, Field::Barcode, QStringLiteral("6"));
        EXPECT_FALSE(d->error(Field::Barcode)->isVisible());
        EXPECT_FALSE(d->field(Field::Barcode)->styleSheet().contains(QStringLiteral("#e53935")));

        // Neither a tap outside nor Escape loses what was typed.
        QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_TRUE(d->isVisible());
        press(Qt::Key_Escape);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->field(Field::Name)->text(), QStringLiteral("x"));
        click(d, "quickAddCancel");
        EXPECT_FALSE(d->isVisible());
    });
    openDialog([&](QWidget* d) {
        QTest::mouseClick(d->findChild<QToolButton*>(QStringLiteral("quickAddClose")), Qt::LeftButton);
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM products2")), products);
    EXPECT_EQ(rows(), 0);
}

TEST_F(QuickAddProductTest, AUserWithoutTheRightGetsTheRefusal)
{
    support::addUser(QStringLiteral("Ali"), QStringLiteral("ali"), QStringLiteral("pw"));
    open();
    // Logged in after the counter was opened: the right is looked at when the button is tapped,
    // and granting it further down takes effect without opening the counter again.
    support::logInUser();
    QString shown;
    openDialog([&](QWidget* dialog) {
        // The object name tells which dialog came up, the refusal or the form, so one helper
        // covers both cases.
        shown = dialog->objectName();
        press(Qt::Key_Escape);
        dialog->close();
    });
    EXPECT_EQ(shown, QStringLiteral("notacces"));

    support::setRight(pos::salison32, true);
    openDialog([&](QWidget* dialog) {
        shown = dialog->objectName();
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("quickAddCancel")), Qt::LeftButton);
    });
    EXPECT_EQ(shown, QStringLiteral("quickAddProduct"));
}

} // namespace

namespace {

// At 1366 x 768 the whole form shows without scrolling, down to the last
// switch row, and the dialog stays inside the window.
TEST_F(QuickAddProductTest, TheFormShowsWholeDownToItsLastSwitchAt1366x768)
{
    open();
    openDialog([&](QWidget* dialog) {
        // Lets the layout settle first; sizes read earlier might not be the final ones.
        QApplication::processEvents();
        auto* scroll = dialog->findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        // A scroll bar whose maximum is 0 has nowhere to go: the form fits its viewport.
        EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
        const QWidget* last = dialog->findChild<QWidget*>(QStringLiteral("quickAddHideRow"));
        ASSERT_NE(last, nullptr);
        // The row's rectangle is carried over to the viewport's coordinates, since its own are
        // relative to its parent; contains() then asks for the whole row, not just a part of it.
        const QRect placed(last->mapTo(scroll->viewport(), QPoint(0, 0)), last->size());
        EXPECT_TRUE(scroll->viewport()->rect().contains(placed));
        const QWidget* panel = dialog->findChild<QWidget*>(QStringLiteral("overlayPanel"));
        ASSERT_NE(panel, nullptr);
        EXPECT_LE(panel->height(), 768);
        click(dialog, "quickAddCancel");
    });
}

} // namespace
