// The road of a sale whose line is edited and whose client is picked,
// through the real screens by keys on a real data file: a code scanned, the
// row tapped, quantity and discount typed, Enter; the client found in the
// panel and tapped, the cart priced at its level; F7, paid, saved; the
// invoice, its line, the stock and the cash box as written.
#include "checkoutfixture.h"

#include "support/keys.h"
#include "support/modal.h"
#include "ui/counter/clientpanel.h"
#include "ui/counter/counterclients.h"
#include "ui/counter/lineeditordialog.h"
#include "ui/scanning/carttablemodel.h"
#include "ui/widgets/barcodeawaretextfield.h"

#include <QListView>

namespace {

using Column = CartTableModel::Column;
using paytest::CheckoutTest;

using EditedLineRoadTest = CheckoutTest;

TEST_F(EditedLineRoadTest, EditTheLinePickTheClientPay)
{
    const qint64 tax = support::addTaxRate(10);
    support::query(QStringLiteral("UPDATE products2 SET TAX = ?, product_price2 = 80 WHERE product_id = ?"),
                   {tax, m_milk});
    const qint64 nadia = support::newClient({.name = QStringLiteral("Nadia"), .priceMode = 2});
    open();
    scan(QStringLiteral("111"));
    ASSERT_EQ(rows(), 1);

    // The row tapped: three pieces, 5 off each, Enter.
    bool edited = false;
    support::onNextModal([&](QWidget* dialog) {
        auto* editor = qobject_cast<LineEditorDialog*>(dialog);
        ASSERT_NE(editor, nullptr);
        type(QStringLiteral("3"));
        QLineEdit* discount = editor->discountField();
        discount->setFocus(Qt::MouseFocusReason);
        discount->selectAll();
        QTest::keyClicks(discount, QStringLiteral("5"));
        press(Qt::Key_Return);
        edited = !editor->isVisible();
    });
    tapCell(0, Column::Product);
    ASSERT_TRUE(QTest::qWaitFor([&] { return edited; }, 5000));
    EXPECT_EQ(cell(0, Column::Quantity), QStringLiteral("3"));
    EXPECT_EQ(cell(0, Column::Price), QStringLiteral("95.00"));
    // 300 + 3 x 10 of tax - 15.
    EXPECT_EQ(labelText(QStringLiteral("totalTax")), QStringLiteral("315.00"));

    // The client of the second price, found by part of the name.
    QTest::mouseClick(m_shop->findChild<QWidget*>(QStringLiteral("customers")), Qt::LeftButton);
    ClientPanel* panel = m_shop->clients()->panel();
    ASSERT_TRUE(panel->isVisible());
    support::typeText(panel->searchField(), QStringLiteral("Nad"));
    QListView* list = panel->list();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount() == 1; }, 5000));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(cell(0, Column::Price), QStringLiteral("75.00"));
    // 240 + 3 x 8 of tax - 15.
    EXPECT_EQ(labelText(QStringLiteral("totalTax")), QStringLiteral("249.00"));

    PayDialog* pay = openPay();
    ASSERT_NE(pay, nullptr);
    typeInto(pay, "paid", QStringLiteral("249"));
    click(pay, QStringLiteral("save"));
    ASSERT_NE(shown<SavedSaleDialog>(), nullptr);

    const Rows invoice = support::query(QStringLiteral("SELECT fact_type, total, paye, rest, amil_id FROM fact"));
    ASSERT_EQ(invoice.size(), 1);
    EXPECT_EQ(invoice.first().integer(QStringLiteral("fact_type")), 5);
    EXPECT_DOUBLE_EQ(invoice.first().real(QStringLiteral("total")), 249.0);
    EXPECT_DOUBLE_EQ(invoice.first().real(QStringLiteral("rest")), 0.0);
    EXPECT_EQ(invoice.first().integer(QStringLiteral("amil_id")), nadia);
    const Rows line = support::query(
        QStringLiteral("SELECT product_price, product_quantity, rimis, product_tax FROM saledprod"));
    ASSERT_EQ(line.size(), 1);
    EXPECT_DOUBLE_EQ(line.first().real(QStringLiteral("product_price")), 80.0);
    EXPECT_DOUBLE_EQ(line.first().real(QStringLiteral("product_quantity")), 3.0);
    EXPECT_DOUBLE_EQ(line.first().real(QStringLiteral("rimis")), 5.0);
    EXPECT_DOUBLE_EQ(line.first().real(QStringLiteral("product_tax")), 8.0);
    EXPECT_DOUBLE_EQ(stockOf(m_milk), 7.0);
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT total FROM money")), 249.0);
}

} // namespace
