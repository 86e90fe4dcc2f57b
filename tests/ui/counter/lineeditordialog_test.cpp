// The line editor of a cart row, driven offscreen by keys on a real data
// file: Enter and the Save button save alike while the keypad's Enter does
// not, the level buttons and the rights that enable the fields, the pack
// question, the stock and below-cost alerts, a refused text said under its
// field, and the cost row.
#include "ui/counter/lineeditordialog.h"

#include "base/pos.h"
#include "base/texts/s.h"
#include "support/builders.h"
#include "support/datafile.h"
#include "support/modal.h"
#include "support/shopscreen.h"
#include "support/users.h"
#include "ui/scanning/carttablemodel.h"
#include "ui/widgets/barcodeawaretextfield.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Column = CartTableModel::Column;

// Tests reach the editor through edit(), which runs the checks while the dialog is open. Products
// and shop switches are written before open(); results are then read from the widgets, the
// counter's state and the data file.
class LineEditorDialogTest : public ShopScreenFixture {
protected:
    // Taps the product cell of a row and runs `act` in the editor it opens.
    void edit(int row, const std::function<void(LineEditorDialog*)>& act)
    {
        // `ran` also tells whether the right dialog came up: a failed ASSERT_NE leaves just this
        // lambda, `ran` stays false and the wait below fails the test.
        bool ran = false;
        support::onNextModal([&](QWidget* dialog) {
            auto* editor = qobject_cast<LineEditorDialog*>(dialog);
            ASSERT_NE(editor, nullptr);
            act(editor);
            ran = true;
        });
        tapCell(row, Column::Product);
        EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }, 5000));
        // `act` must close the editor itself, by a save, Cancel or Escape; a dialog left open
        // fails here.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }

    // Types into one field of the dialog as a tap and the keys would.
    static void typeInto(QLineEdit* field, const QString& text)
    {
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    static double stockOf(qint64 id)
    {
        return support::scalarReal(QStringLiteral("SELECT product_quantity FROM products2 WHERE product_id = ?"), {id});
    }
};

// One line of price 10.99 goes through four edits: 2 saved by Enter, 3 saved by the button, then 9
// dropped twice, so the cart must end at 3.
TEST_F(LineEditorDialogTest, EnterAndSaveWriteTheLineTheKeypadEnterDoesNot)
{
    const qint64 id = product(QStringLiteral("سكر"), 12, 10.99);
    open();
    scan(QStringLiteral("12"));
    ASSERT_EQ(rows(), 1);

    edit(0, [&](LineEditorDialog* editor) {
        // The title is the name, two spaces and then the unit in brackets; this product has no
        // unit, so the two spaces end the text.
        EXPECT_EQ(editor->findChild<QLabel*>(QStringLiteral("lineEditorTitle"))->text(), QStringLiteral("سكر  "));
        // The quantity has the focus, its text selected: typing replaces it.
        EXPECT_EQ(editor->focusWidget(), editor->quantityField());
        EXPECT_EQ(editor->quantityField()->selectedText(), QStringLiteral("1"));
        EXPECT_FALSE(m_shop->barcodeService()->isListening());
        EXPECT_EQ(editor->priceField()->text(), QStringLiteral("10.99"));
        type(QStringLiteral("2"));
        // 2 x 10.99 = 21.98: the amount follows the typing, before anything is saved.
        EXPECT_EQ(editor->findChild<QLineEdit*>(QStringLiteral("lineEditorAmount"))->text(), QStringLiteral("21.98"));
        press(Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_DOUBLE_EQ(m_shop->state().cartLines.at(0).quantity, 1.0);
        press(Qt::Key_Return);
        EXPECT_FALSE(editor->isVisible());
    });
    EXPECT_EQ(cell(0, Column::Quantity), QStringLiteral("2"));
    EXPECT_EQ(cell(0, Column::Total), QStringLiteral("21.98"));
    EXPECT_EQ(labelText(QStringLiteral("totalTax")), QStringLiteral("21.98"));

    edit(0, [&](LineEditorDialog* editor) {
        type(QStringLiteral("3"));
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("lineEditorSave")), Qt::LeftButton);
    });
    EXPECT_EQ(cell(0, Column::Quantity), QStringLiteral("3"));
    EXPECT_EQ(labelText(QStringLiteral("totalTax")), QStringLiteral("32.97"));

    // Cancel and Escape leave the line as it was.
    edit(0, [&](LineEditorDialog* editor) {
        type(QStringLiteral("9"));
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("lineEditorCancel")), Qt::LeftButton);
    });
    edit(0, [&](LineEditorDialog*) {
        type(QStringLiteral("9"));
        press(Qt::Key_Escape);
    });
    EXPECT_EQ(cell(0, Column::Quantity), QStringLiteral("3"));
    // Three pieces are in the cart and the stock is still 10: editing a line takes nothing from
    // it.
    EXPECT_DOUBLE_EQ(stockOf(id), 10.0);
}

TEST_F(LineEditorDialogTest, LevelsAndTheRightsGovernTheFields)
{
    support::setShopSwitch(QStringLiteral("ison5"), 1);
    support::newProduct({.name = QStringLiteral("أرز"), .barcode = 12, .price = 10.0, .price2 = 12.0,
                         .price3 = 14.0, .stock = 20, .unit = QStringLiteral("كلغ")});
    open();
    scan(QStringLiteral("12"));

    edit(0, [&](LineEditorDialog* editor) {
        EXPECT_EQ(editor->findChild<QLabel*>(QStringLiteral("lineEditorTitle"))->text(),
                  QStringLiteral("أرز  [كلغ]"));
        for (int level = 1; level <= 3; ++level)
            EXPECT_TRUE(editor->levelButton(level)->isEnabled());
        EXPECT_TRUE(editor->priceField()->isEnabled());
        EXPECT_TRUE(editor->discountField()->isEnabled());
        // Levels count from 1 and match price, price2 and price3, so level 3 puts 14.00 in the
        // field.
        QTest::mouseClick(editor->levelButton(3), Qt::LeftButton);
        EXPECT_EQ(editor->priceField()->text(), QStringLiteral("14.00"));
        // The chosen level is recognised by its colour in the style sheet, so a change of that
        // colour in the dialog has to be made here as well.
        EXPECT_TRUE(editor->levelButton(3)->styleSheet().contains(QStringLiteral("#43a047")));
        EXPECT_FALSE(editor->levelButton(1)->styleSheet().contains(QStringLiteral("#43a047")));
        // A discount shows the price after it at the next redraw.
        typeInto(editor->discountField(), QStringLiteral("4"));
        typeInto(editor->quantityField(), QStringLiteral("2"));
        EXPECT_TRUE(editor->findChild<QWidget*>(QStringLiteral("lineEditorNet"))->isVisible());
        EXPECT_EQ(editor->findChild<QLabel*>(QStringLiteral("lineEditorNet"))->text(), QStringLiteral("10.00"));
        // 4 off 14.00 leaves 10.00, and 4 / 14 = 28.57 percent.
        EXPECT_EQ(editor->findChild<QLineEdit*>(QStringLiteral("lineEditorPercent"))->text(),
                  QStringLiteral("28.57"));
        press(Qt::Key_Return);
    });
    EXPECT_EQ(cell(0, Column::Price), QStringLiteral("10.00"));
    EXPECT_EQ(cell(0, Column::Total), QStringLiteral("20.00"));

    // A user without the price and discount rights, under the lock: only
    // the quantity can be changed.
    support::addUser(QStringLiteral("Ali"), QStringLiteral("ali"), QStringLiteral("pw"));
    // The counter stays open while the user changes: the rights must take effect on the next
    // editor without opening the counter again.
    support::logInUser();
    edit(0, [&](LineEditorDialog* editor) {
        for (int level = 1; level <= 3; ++level)
            EXPECT_FALSE(editor->levelButton(level)->isEnabled());
        EXPECT_FALSE(editor->priceField()->isEnabled());
        EXPECT_FALSE(editor->discountField()->isEnabled());
        EXPECT_TRUE(editor->quantityField()->isEnabled());
        type(QStringLiteral("5"));
        press(Qt::Key_Return);
    });
    EXPECT_EQ(cell(0, Column::Quantity), QStringLiteral("5"));
    // The disabled fields keep their values through the save: the discount of 4 given earlier
    // still holds, so the price stays 10.00.
    EXPECT_EQ(cell(0, Column::Price), QStringLiteral("10.00"));

    // With the price right the shop must still allow price changes.
    support::setRight(pos::salison4, true);
    // Set directly on the open counter's state: the right alone must not enable the field, both
    // conditions have to hold.
    m_shop->state().allowPriceChange = false;
    edit(0, [&](LineEditorDialog* editor) {
        EXPECT_FALSE(editor->priceField()->isEnabled());
        press(Qt::Key_Escape);
    });
}

TEST_F(LineEditorDialogTest, PacksTheStockAlertBelowCostAndRefusedTexts)
{
    support::setShopSwitch(QStringLiteral("ison2"), 1);
    // The box is created first because the piece refers to it by id through `superunit`; one box
    // holds 6 pieces (`unitval`).
    const qint64 boxId = support::newProduct({.barcode = 900, .stock = 4, .unit = QStringLiteral("علبة"),
                                              .unitval = 6.0});
    const qint64 pieceId = support::newProduct({.barcode = 100, .price = 10.0, .cost = 5, .stock = 3,
                                                .unit = QStringLiteral("قطعة"), .superunit = boxId});
    product(QStringLiteral("وحيد"), 200, 5, 0, 2);
    open();
    scan(QStringLiteral("100"));
    scan(QStringLiteral("200"));
    ASSERT_EQ(rows(), 2);

    // "No" leaves the editor open with what was typed; OK opens the packs.
    edit(0, [&](LineEditorDialog* editor) {
        type(QStringLiteral("10"));
        QString asked;
        // This handler is for the question that opens over the editor, so it is set before Enter
        // is pressed. `asked` can be checked right after the press because the press returns once
        // the question has closed.
        support::onNextModal([&](QWidget* question) {
            asked = qobject_cast<QMessageBox*>(question)->text();
            press(Qt::Key_Escape);
        });
        press(Qt::Key_Return);
        // 10 pieces wanted with 3 in stock leaves 7 missing; at 6 to a box that takes 2 boxes,
        // rounded up.
        EXPECT_EQ(asked, S::LessQunt2() + QStringLiteral("2 X قطعة"));
        EXPECT_TRUE(editor->isVisible());
        EXPECT_DOUBLE_EQ(stockOf(boxId), 4.0);
        support::onNextModal([&](QWidget*) { press(Qt::Key_Return); });
        press(Qt::Key_Return);
    });
    EXPECT_EQ(cell(0, Column::Quantity), QStringLiteral("10"));
    // Two boxes of 6 join the 3 pieces, 3 + 12 = 15, and the boxes go from 4 to 2. The 10 in the
    // cart are not taken off.
    EXPECT_DOUBLE_EQ(stockOf(pieceId), 15.0);
    EXPECT_DOUBLE_EQ(stockOf(boxId), 2.0);

    // Beyond the stock of a product without packs: the editor closes on
    // the stock alert.
    QString alert;
    edit(1, [&](LineEditorDialog*) {
        type(QStringLiteral("3"));
        support::onNextModal([&](QWidget* shown) {
            alert = support::allLabels(shown);
            press(Qt::Key_Escape);
        });
        press(Qt::Key_Return);
    });
    // The alert may come up after edit() has returned, so its text is waited for here; that is why
    // `alert` lives outside the edit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !alert.isEmpty(); }, 5000));
    EXPECT_TRUE(alert.contains(QStringLiteral("الكمية المدخلة اكبر من المتوفرة")));
    EXPECT_EQ(cell(1, Column::Quantity), QStringLiteral("1"));

    // Below the cost the alert comes over the editor, which stays; a text
    // that cannot be saved is said under its field.
    edit(1, [&](LineEditorDialog* editor) {
        // 5 - 0.5 = 4.50 is under the product's cost. The quantity stays at 1, within the stock of
        // 2, so the stock alert does not come into play.
        typeInto(editor->discountField(), QStringLiteral("0.5"));
        QString below;
        support::onNextModal([&](QWidget* shown) {
            below = qobject_cast<QMessageBox*>(shown)->text();
            press(Qt::Key_Escape);
        });
        press(Qt::Key_Return);
        EXPECT_EQ(below, S::pricelesscost());
        EXPECT_TRUE(editor->isVisible());

        typeInto(editor->quantityField(), QStringLiteral("0"));
        press(Qt::Key_Return);
        auto* error = editor->findChild<QLabel*>(QStringLiteral("lineEditorQuantityError"));
        EXPECT_TRUE(error->isVisible());
        EXPECT_EQ(error->text(), S::quantityNotValid());
        // A valid quantity clears the message as it is typed, without another Enter.
        typeInto(editor->quantityField(), QStringLiteral("1"));
        EXPECT_FALSE(error->isVisible());
        // A discount of 6 on a price of 5 would take the price below zero, so it is refused under
        // its own field.
        typeInto(editor->discountField(), QStringLiteral("6"));
        press(Qt::Key_Return);
        auto* discountError = editor->findChild<QLabel*>(QStringLiteral("lineEditorDiscountError"));
        EXPECT_TRUE(discountError->isVisible());
        EXPECT_EQ(discountError->text(), S::discountNotValid());
        press(Qt::Key_Escape);
    });
    // 0.5 and 6 were both typed, yet neither was saved: the line's discount is still 0.
    EXPECT_DOUBLE_EQ(m_shop->state().cartLines.at(1).rimis, 0.0);
}

// Just name, code and price are given here; the stock of 10 and the cost of 5.00 expected below
// are what the product() helper fills in.
TEST_F(LineEditorDialogTest, CostRowFollowsTheSettingAndATapHidesIt)
{
    product(QStringLiteral("سكر"), 12, 10);
    open();
    scan(QStringLiteral("12"));
    edit(0, [&](LineEditorDialog* editor) {
        // With the setting off the row is not built at all, so the check is for null and not for a
        // hidden widget.
        EXPECT_EQ(editor->findChild<QWidget*>(QStringLiteral("lineEditorCostRow")), nullptr);
        EXPECT_EQ(editor->findChild<QLabel*>(QStringLiteral("lineEditorStock"))->text(), QStringLiteral("10"));
        press(Qt::Key_Escape);
    });

    support::setShopSwitch(QStringLiteral("ison6"), 1);
    open();
    scan(QStringLiteral("12"));
    edit(0, [&](LineEditorDialog* editor) {
        QWidget* row = editor->findChild<QWidget*>(QStringLiteral("lineEditorCostRow"));
        ASSERT_NE(row, nullptr);
        auto* cost = editor->findChild<QLabel*>(QStringLiteral("lineEditorCost"));
        EXPECT_EQ(cost->text(), QStringLiteral("5.00"));
        QTest::mouseClick(row, Qt::LeftButton);
        // Hidden, the label holds a picture in place of the figure; the next tap brings the figure
        // back.
        EXPECT_TRUE(cost->text().isEmpty());
        EXPECT_FALSE(cost->pixmap().isNull());
        QTest::mouseClick(row, Qt::LeftButton);
        EXPECT_EQ(cost->text(), QStringLiteral("5.00"));
        press(Qt::Key_Escape);
    });
}

} // namespace
