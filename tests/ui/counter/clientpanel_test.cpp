// The customers button and the client panel of the counter, driven
// offscreen on a real data file: the panel beside the button with every
// client, the search as typed with the add button, adding a client by name
// and the refusal without the right, a pick that prices the cart, the
// close button and the drag.
#include "ui/counter/clientpanel.h"

#include "base/pos.h"
#include "base/texts/s.h"
#include "support/builders.h"
#include "support/datafile.h"
#include "support/keys.h"
#include "support/modal.h"
#include "support/shopscreen.h"
#include "support/users.h"
#include "ui/counter/counterclients.h"
#include "ui/scanning/carttablemodel.h"
#include "ui/widgets/barcodeawaretextfield.h"

#include <QApplication>
#include <QListView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using Column = CartTableModel::Column;

class ClientPanelTest : public ShopScreenFixture {
protected:
    static qint64 client(const QString& name, int prix, const QString& phone = {})
    {
        return support::newClient({.name = name, .priceMode = prix, .phone = phone});
    }

    ClientPanel* panel() const { return m_shop->clients()->panel(); }
    QWidget* customersButton() const { return m_shop->findChild<QWidget*>(QStringLiteral("customers")); }
    int listed() const { return panel()->list()->model()->rowCount(); }

    void tapCustomers() { QTest::mouseClick(customersButton(), Qt::LeftButton); }

    // Types into the panel's search field and lets its search run.
    void search(const QString& text)
    {
        BarcodeAwareTextField* field = panel()->searchField();
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        support::typeText(field, text);
        settle();
    }

    // Waits until the search the keys asked for has run.
    void settle()
    {
        auto* turn = panel()->findChild<QTimer*>(QStringLiteral("searchTurn"));
        ASSERT_NE(turn, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([turn] { return !turn->isActive(); }, 5000));
    }

    void tapRow(int row)
    {
        QListView* list = panel()->list();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
    }
};

TEST_F(ClientPanelTest, ButtonShowsThePanelBesideItWithEveryClient)
{
    client(QStringLiteral("Karim"), 1, QStringLiteral("0550 12 34 56"));
    client(QStringLiteral("Karima"), 2);
    client(QStringLiteral("نادية"), 3);
    open();
    EXPECT_FALSE(panel()->isVisible());

    tapCustomers();
    ASSERT_TRUE(panel()->isVisible());
    const QPoint button = customersButton()->mapTo(m_shop->window(), QPoint(0, 0));
    EXPECT_EQ(m_shop->state().clientPanelOffset, QPointF(button.x() - 170, button.y()));
    // Shown there, moved in as far as it takes to stay inside the window.
    const QRect shown(panel()->mapTo(m_shop->window(), QPoint(0, 0)), panel()->size());
    EXPECT_EQ(shown.topLeft(), QPoint(qMax(0, button.x() - 170), button.y()));
    EXPECT_TRUE(m_shop->window()->rect().contains(shown));
    EXPECT_EQ(listed(), 3);
    EXPECT_EQ(QApplication::focusWidget(), panel()->searchField());
    EXPECT_FALSE(m_shop->barcodeService()->isListening());
    EXPECT_EQ(panel()->list()->model()->index(0, 0).data().toString(), QStringLiteral("Karim"));

    // Part of a name lists what holds it; the exact name hides the add
    // button, one letter more shows it again.
    search(QStringLiteral("Kar"));
    EXPECT_EQ(listed(), 2);
    EXPECT_TRUE(panel()->addButton()->isVisible());
    search(QStringLiteral("Karima"));
    EXPECT_EQ(listed(), 1);
    EXPECT_FALSE(panel()->addButton()->isVisible());
    support::typeText(panel()->searchField(), QStringLiteral("s"));
    settle();
    EXPECT_EQ(listed(), 0);
    EXPECT_TRUE(panel()->addButton()->isVisible());

    // A second tap hides it, every client read again.
    tapCustomers();
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_EQ(listed(), 3);
    tapCustomers();
    EXPECT_TRUE(panel()->isVisible());
    QTest::mouseClick(panel()->findChild<QToolButton*>(QStringLiteral("clientPanelClose")), Qt::LeftButton);
    EXPECT_FALSE(panel()->isVisible());
}

TEST_F(ClientPanelTest, AddMakesTheClientForAUserWithTheRight)
{
    client(QStringLiteral("Karim"), 1);
    open();
    tapCustomers();
    search(QStringLiteral("Samir"));
    ASSERT_TRUE(panel()->addButton()->isVisible());
    QTest::mouseClick(panel()->addButton(), Qt::LeftButton);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM amil WHERE amil_name = 'Samir' AND rasif = 0")),
              1);
    EXPECT_TRUE(panel()->searchField()->text().isEmpty());
    EXPECT_FALSE(panel()->addButton()->isVisible());
    EXPECT_EQ(listed(), 1);

    // Under the lock, a user without the right to add clients is refused.
    support::addUser(QStringLiteral("Ali"), QStringLiteral("ali"), QStringLiteral("pw"));
    support::logInUser();
    search(QStringLiteral("Nadia"));
    QString refused;
    support::onNextModal([&](QWidget* dialog) {
        refused = dialog->objectName();
        dialog->close();
    });
    QTest::mouseClick(panel()->addButton(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !refused.isEmpty(); }, 5000));
    EXPECT_EQ(refused, QStringLiteral("notacces"));
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM amil WHERE amil_name = 'Nadia'")), 0);
}

TEST_F(ClientPanelTest, PickPricesTheCartAndTheDragMovesThePanel)
{
    support::newProduct({.name = QStringLiteral("أرز"), .barcode = 12, .price = 10.0, .price2 = 8.0, .stock = 20});
    const qint64 nadia = client(QStringLiteral("Nadia"), 2);
    open();
    scan(QStringLiteral("12"));
    scan(QStringLiteral("12"));
    EXPECT_EQ(labelText(QStringLiteral("totalTax")), QStringLiteral("20.00"));

    tapCustomers();
    const QPointF before = m_shop->state().clientPanelOffset;
    QWidget* title = panel()->findChild<QWidget*>(QStringLiteral("clientPanelTitle"));
    const QPoint grab = title->mapTo(panel(), QPoint(title->width() / 2, title->height() / 2));
    QTest::mousePress(panel(), Qt::LeftButton, {}, grab);
    QMouseEvent move(QEvent::MouseMove, QPointF(grab + QPoint(-40, 25)), panel()->mapToGlobal(QPointF(grab + QPoint(-40, 25))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel(), &move);
    QTest::mouseRelease(panel(), Qt::LeftButton, {}, grab + QPoint(-40, 25));
    EXPECT_EQ(m_shop->state().clientPanelOffset, before + QPointF(-40, 25));

    search(QStringLiteral("Nad"));
    ASSERT_EQ(listed(), 1);
    tapRow(0);
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_EQ(m_shop->state().counterClientId, nadia);
    EXPECT_EQ(m_shop->state().priceMode, 2);
    EXPECT_EQ(cell(0, Column::Price), QStringLiteral("8.00"));
    EXPECT_EQ(cell(0, Column::Quantity), QStringLiteral("2"));
    EXPECT_EQ(labelText(QStringLiteral("totalTax")), QStringLiteral("16.00"));
    EXPECT_TRUE(labelText(QStringLiteral("clientName")).contains(QStringLiteral("Nadia")));
}

} // namespace
