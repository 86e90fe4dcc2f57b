// Parked carts through the real counter by keys, across leaving the counter
// and opening it again: a cart left in a slot comes back when its slot is
// pressed, in whichever order the slots are pressed, and a cart built on the
// counter opened again is parked apart from it.
#include "ui/counter/shop.h"

#include "base/texts/s.h"
#include "support/modal.h"
#include "support/shopscreen.h"
#include "ui/scanning/carttablemodel.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>

#include <gtest/gtest.h>

namespace {

using Column = CartTableModel::Column;

class ParkedRoadTest : public ShopScreenFixture {
protected:
    void SetUp() override
    {
        ShopScreenFixture::SetUp();
        product(QStringLiteral("سكر"), 12, 10.5, 0, 50);
        product(QStringLiteral("شاي"), 34, 3, 0, 50);
        product(QStringLiteral("ملح"), 56, 1, 0, 50);
    }

    // F6, then the slot's button reached from the current one with Tab or
    // Shift+Tab, and Enter. `whileOpen` runs first, with the dialog open.
    void takeSlot(int slot, const std::function<void()>& whileOpen = {})
    {
        const int current = m_shop->state().basketSlot;
        bool shown = false;
        support::onNextModal([&](QWidget*) {
            shown = true;
            if (whileOpen)
                whileOpen();
            for (int i = current; i < slot; ++i)
                press(Qt::Key_Tab);
            for (int i = current; i > slot; --i)
                press(Qt::Key_Backtab);
            press(Qt::Key_Return);
        });
        press(Qt::Key_F6);
        ASSERT_TRUE(shown);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        ASSERT_EQ(m_shop->state().basketSlot, slot);
    }

    // The back button and "مغادرة" in the leave confirmation; then the
    // counter opens again, as from the home screen.
    void leaveAndReopen()
    {
        support::onNextModal([](QWidget* dialog) { EXPECT_TRUE(support::clickButton(dialog, QStringLiteral("مغادرة"))); });
        QTest::mouseClick(m_shop->findChild<QToolButton*>(QStringLiteral("back")), Qt::LeftButton);
        open();
        ASSERT_EQ(m_shop->state().basketSlot, 1);
        ASSERT_EQ(rows(), 0);
    }

    // F6 and "تصفية سلات البيع": every slot empty, slot 1 current.
    void clearAllSlots()
    {
        support::onNextModal([](QWidget* dialog) { EXPECT_TRUE(support::clickButton(dialog, S::Clearsalesbaskets())); });
        press(Qt::Key_F6);
        ASSERT_EQ(m_shop->state().basketSlot, 1);
    }

    // The products of the cart on screen, in order.
    QString cart() const
    {
        QStringList names;
        for (int row = 0; row < rows(); ++row)
            names << cell(row, Column::Product);
        return names.join(QLatin1Char(','));
    }
};

TEST_F(ParkedRoadTest, ACartLeftInItsSlotComesBackWhenTheSlotIsPressed)
{
    for (int first : {1, 2}) {
        SCOPED_TRACE(first);
        open();
        clearAllSlots();
        scan(QStringLiteral("12"));
        scan(QStringLiteral("34"));
        leaveAndReopen();
        // Slot 1 pressed at once, or after slot 2.
        if (first == 2) {
            takeSlot(2);
            EXPECT_EQ(cart(), QString());
        }
        takeSlot(1);
        EXPECT_EQ(cart(), QStringLiteral("سكر,شاي"));
    }
}

TEST_F(ParkedRoadTest, TwoParkedSlotsComeBackInEitherOrder)
{
    for (const QList<int>& order : {QList<int>{1, 2}, QList<int>{2, 1}}) {
        SCOPED_TRACE(order.first());
        open();
        clearAllSlots();
        scan(QStringLiteral("12"));
        takeSlot(2);
        scan(QStringLiteral("56"));
        scan(QStringLiteral("56"));
        leaveAndReopen();

        for (int slot : order) {
            takeSlot(slot);
            EXPECT_EQ(cart(), slot == 1 ? QStringLiteral("سكر") : QStringLiteral("ملح"));
        }
        // And back to the first: each slot kept its own cart.
        takeSlot(order.first());
        EXPECT_EQ(cart(), order.first() == 1 ? QStringLiteral("سكر") : QStringLiteral("ملح"));
        EXPECT_EQ(cell(0, Column::Quantity), order.first() == 1 ? QStringLiteral("1") : QStringLiteral("2"));
    }
}

TEST_F(ParkedRoadTest, AnotherCustomerServedOnTheCounterOpenedAgainParksApart)
{
    // One customer's cart is left in slot 1; the counter opens again and a
    // second customer is served there before slot 1 is taken back.
    for (int parkWith : {2, 1}) {
        SCOPED_TRACE(parkWith);
        open();
        clearAllSlots();
        scan(QStringLiteral("12"));
        leaveAndReopen();
        scan(QStringLiteral("56"));
        scan(QStringLiteral("56"));

        // Slot 2 is free: the second cart goes there. Pressing 1 instead
        // brings the first cart back and says where the second one went.
        QString note;
        takeSlot(parkWith, [&] {
            if (parkWith != 1)
                return;
            // The note that follows the dialog.
            support::onNextModal([&](QWidget* message) {
                note = support::allLabels(message);
                EXPECT_TRUE(support::clickButton(message, S::OK()));
            });
        });
        if (parkWith == 1) {
            EXPECT_TRUE(note.contains(S::parkedCartKeptIn() + QStringLiteral(" 2"))) << note.toStdString();
            EXPECT_EQ(cart(), QStringLiteral("سكر"));
        } else {
            EXPECT_EQ(cart(), QStringLiteral("ملح"));
        }

        // Each cart comes back as it was parked, in either order.
        for (int slot : {1, 2, 1}) {
            takeSlot(slot);
            EXPECT_EQ(cart(), slot == 1 ? QStringLiteral("سكر") : QStringLiteral("ملح"));
            EXPECT_EQ(cell(0, Column::Quantity), slot == 1 ? QStringLiteral("1") : QStringLiteral("2"));
        }
    }
}

} // namespace
