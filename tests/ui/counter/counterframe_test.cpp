// The frame of the counter screen, driven offscreen on a real data file:
// the header's date for a permitted user, the menu and its rights, the
// function keys and their settings, the parked-carts picture and the
// favourites button, and leaving through the confirmation, which parks the
// cart.
#include "ui/counter/shop.h"

#include "base/bidi.h"
#include "base/helpers.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/counter/cart.h"
#include "domain/counter/parkedcarts.h"
#include "support/builders.h"
#include "support/datafile.h"
#include "support/modal.h"
#include "support/shopscreen.h"
#include "support/users.h"
#include "ui/counter/countertoolrow.h"
#include "ui/shell/languageswitch.h"
#include "ui/shell/navigator.h"
#include "ui/shell/screens.h"
#include "ui/widgets/overlaydialog.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class CounterScreenTest : public ShopScreenFixture {
protected:
    QMenu* openMenu()
    {
        QTest::mouseClick(m_shop->findChild<QToolButton*>(QStringLiteral("counterMenuButton")), Qt::LeftButton);
        QMenu* menu = nullptr;
        for (QMenu* m : m_shop->findChildren<QMenu*>(QStringLiteral("counterMenu"))) {
            if (m->isVisible())
                menu = m;
        }
        return menu;
    }

    // Chooses the menu entry of `value`; gives the text of what it opens.
    QString menuEntry(int value)
    {
        QString text;
        bool answered = false;
        QMenu* menu = openMenu();
        EXPECT_NE(menu, nullptr);
        QAction* chosen = nullptr;
        for (QAction* a : menu->actions()) {
            if (a->data().toInt() == value)
                chosen = a;
        }
        EXPECT_NE(chosen, nullptr);
        menu->close();
        support::ModalWatch watch = support::onNextModal(
            [&](QWidget* dialog) {
                text = qobject_cast<QMessageBox*>(dialog) ? qobject_cast<QMessageBox*>(dialog)->text()
                                                          : support::allLabels(dialog);
                // A number dialog is left with its Cancel, the counter's other
                // dialogs by a tap outside, messages by their first button.
                auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("numberDialogCancel"));
                const auto buttons = dialog->findChildren<QPushButton*>();
                if (cancel)
                    cancel->click();
                else if (auto* overlay = qobject_cast<OverlayDialog*>(dialog))
                    overlay->reject();
                else if (!buttons.isEmpty())
                    buttons.first()->click();
                answered = true;
            },
            400);
        if (chosen)
            chosen->trigger();
        (void)QTest::qWaitFor([&] { return answered; }, 2000);
        watch.cancel();
        return text;
    }

    // A logged-in user, not an administrator, under the login lock, with
    // one right set as told.
    static void userWith(bool flagOn, bool& flag)
    {
        support::logInUser();
        support::setRight(flag, flagOn);
    }
};

TEST_F(CounterScreenTest, SaleDateChangesOnlyForAPermittedUserAndTheSetting)
{
    open();
    auto* date = m_shop->findChild<QPushButton*>(QStringLiteral("dateText"));
    ASSERT_NE(date, nullptr);

    // A user without the date right is refused, even with the setting off.
    userWith(false, pos::salison5);
    QString refused;
    support::onNextModal([&](QWidget* dialog) {
        refused = dialog->objectName();
        press(Qt::Key_Escape);
    });
    QTest::mouseClick(date, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !refused.isEmpty(); }, 5000));
    EXPECT_EQ(refused, QStringLiteral("notacces"));

    // With the right but the setting off, nothing at all.
    support::setRight(pos::salison5, true);
    EXPECT_TRUE(noteOf([&] { QTest::mouseClick(date, Qt::LeftButton); }).isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    m_shop->state().allowDateChange = true;
    // Only the date text answers: not the box around it, nor its label.
    QWidget* dateBox = m_shop->findChild<QWidget*>(QStringLiteral("dateBox"));
    EXPECT_TRUE(noteOf([&] { QTest::mouseClick(dateBox, Qt::LeftButton, {}, QPoint(4, dateBox->height() / 2)); })
                    .isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Enter on a day makes it the sale date at once, with two digits for day
    // and month; the close cross keeps it.
    support::onNextModal([&](QWidget* dialog) {
        auto* calendar = dialog->findChild<QCalendarWidget*>(QStringLiteral("calendar"));
        calendar->setSelectedDate(QDate(2025, 3, 7));
        press(Qt::Key_Return);
        EXPECT_EQ(Shop::dateStr(), QStringLiteral("2025-03-07"));
        EXPECT_EQ(date->text(), bidi::ltr(QStringLiteral("2025-03-07")));
        QTest::mouseClick(dialog->findChild<QToolButton*>(QStringLiteral("closeCalendar")), Qt::LeftButton);
    });
    QTest::mouseClick(date, Qt::LeftButton);
    EXPECT_EQ(Shop::dateStr(), QStringLiteral("2025-03-07"));

    // Cancel puts today back.
    support::onNextModal([&](QWidget* dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("todayDate")), Qt::LeftButton);
    });
    QTest::mouseClick(date, Qt::LeftButton);
    EXPECT_EQ(Shop::dateStr(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}

TEST_F(CounterScreenTest, MenuDispatchesOnTheEntryValueWithTheReturnRight)
{
    open();
    QMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    QList<int> values;
    for (QAction* a : menu->actions())
        values << a->data().toInt();
    EXPECT_EQ(values, (QList<int>{0, 2, 1, 3, 4}));
    EXPECT_EQ(menu->actions().at(1)->text(), S::Returnproducts() + QStringLiteral(" / ") + S::salesbill());
    menu->close();

    // With the lock off every entry passes its test; the reprint and the
    // quote import ask for a number; the calculator opens over the counter,
    // without a dialog; the returns ask for the kind of return and for the
    // invoice whose return is undone.
    EXPECT_TRUE(menuEntry(0).contains(S::reprintbill()));
    EXPECT_TRUE(menuEntry(1).contains(S::importfrmdispprice()));
    EXPECT_TRUE(menuEntry(2).contains(S::ChooseRtype()));
    EXPECT_TRUE(menuEntry(3).isEmpty());
    EXPECT_TRUE(m_shop->state().calculatorOpen);
    EXPECT_TRUE(menuEntry(4).contains(S::CancelReturnInvoice()));

    // Without the return right, returns and cancelled returns are refused;
    // without the cancel right, the reprint; the quote import asks for none.
    userWith(false, pos::salison8);
    EXPECT_TRUE(menuEntry(2).contains(S::Notacess()));
    EXPECT_TRUE(menuEntry(4).contains(S::Notacess()));
    EXPECT_TRUE(menuEntry(0).contains(S::Notacess()));
    EXPECT_TRUE(menuEntry(1).contains(S::importfrmdispprice()));
    support::setRight(pos::salison8, true);
    EXPECT_TRUE(menuEntry(2).contains(S::ChooseRtype()));
    support::setRight(pos::salison7, true);
    EXPECT_TRUE(menuEntry(0).contains(S::reprintbill()));

    // The cancel-return entry follows the language.
    languageswitch::apply(texts::Locale{QStringLiteral("en"), {}});
    menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions().at(4)->text(), QStringLiteral("Cancel a return invoice"));
    EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("reprint the bill"));
    menu->close();
}

TEST_F(CounterScreenTest, FunctionKeysFollowTheirSettings)
{
    // Without fast sale F1 and F2 do nothing at all, keys or buttons.
    support::setShopSwitch(QStringLiteral("ison14"), 0);
    open();
    EXPECT_TRUE(noteOfKey(Qt::Key_F1).isEmpty());
    EXPECT_TRUE(noteOfKey(Qt::Key_F2).isEmpty());
    EXPECT_TRUE(noteOf([&] {
        QTest::mouseClick(m_shop->findChild<QWidget*>(QStringLiteral("functionKey1")), Qt::LeftButton);
    }).isEmpty());
    // F3 asks for the number of the invoice to cancel, F5 for the client
    // whose debt is paid.
    for (auto [key, name] : {std::pair{Qt::Key_F3, "invoiceNumberDialog"}, std::pair{Qt::Key_F5, "partyPicker"}}) {
        press(key);
        QDialog* shownDialog = nullptr;
        for (QDialog* d : m_shop->findChildren<QDialog*>())
            if (d->isVisible())
                shownDialog = d;
        ASSERT_NE(shownDialog, nullptr) << key;
        EXPECT_EQ(shownDialog->objectName().toStdString(), name);
        shownDialog->reject();
        QApplication::processEvents();
    }
    // F4 asks for the number of the invoice to edit.
    QString opened;
    support::onNextModal([&](QWidget* dialog) {
        opened = dialog->objectName();
        press(Qt::Key_Escape);
    });
    press(Qt::Key_F4);
    EXPECT_EQ(opened, QStringLiteral("invoiceNumberDialog"));
    // The Pay key and its button with an empty cart: the empty-cart message.
    EXPECT_TRUE(noteOfKey(Qt::Key_F7).contains(S::Emptycart()));
    EXPECT_TRUE(noteOf([&] {
        QTest::mouseClick(m_shop->findChild<QWidget*>(QStringLiteral("functionKey7")), Qt::LeftButton);
    }).contains(S::Emptycart()));

    // With fast sale, F1 on an empty cart says so, and is ready again after.
    support::setShopSwitch(QStringLiteral("ison14"), 1);
    open();
    EXPECT_TRUE(noteOfKey(Qt::Key_F1).contains(S::Emptycart()));
    EXPECT_TRUE(noteOfKey(Qt::Key_F1).contains(S::Emptycart()));
}

TEST_F(CounterScreenTest, ParkedCartsPictureAndFavouritesButtonFollowTheState)
{
    open();
    QWidget* f6 = m_shop->findChild<QWidget*>(QStringLiteral("functionKey6"));
    EXPECT_EQ(f6->property("picture").toString(), QStringLiteral("img/1.png"));
    m_shop->state().basketSlot = 4;
    m_shop->rebuild();
    EXPECT_EQ(f6->property("picture").toString(), QStringLiteral("img/4.png"));
    EXPECT_EQ(CounterToolRow::slotPicture(3), QStringLiteral("img/3.png"));
    EXPECT_EQ(CounterToolRow::slotPicture(0), QStringLiteral("img/4.png"));
    EXPECT_EQ(f6->toolTip(), QStringLiteral("سلات البيع"));
    EXPECT_EQ(m_shop->findChild<QWidget*>(QStringLiteral("favouritesButton")), nullptr);

    support::setShopSwitch(QStringLiteral("ison35"), 1);
    open();
    QWidget* favourites = m_shop->findChild<QWidget*>(QStringLiteral("favouritesButton"));
    ASSERT_NE(favourites, nullptr);
    EXPECT_TRUE(favourites->isVisible());
}

TEST_F(CounterScreenTest, LeavingThroughTheConfirmationParksTheCart)
{
    const qint64 id = product(QStringLiteral("سكر"), 12, 10);
    Navigator nav;
    nav.push(new QLabel(QStringLiteral("home")));
    QPointer<Shop> shop = qobject_cast<Shop*>(screens::make(ScreenId::Shop, {}));
    nav.push(shop);
    nav.resize(1366, 768);
    nav.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&nav));
    shop->state().basketSlot = 3;
    ASSERT_TRUE(counter::readDataaa(m_db, shop->state(), id).ok());
    shop->rebuild();
    auto* back = shop->findChild<QToolButton*>(QStringLiteral("back"));

    // Stay: nothing is stored; the function keys are dead under the dialog.
    support::onNextModal([&](QWidget* dialog) {
        {
            support::ModalCloser over(dialog);
            QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_F6);
            QApplication::processEvents();
            EXPECT_EQ(QApplication::activeModalWidget(), dialog);
            EXPECT_EQ(over.closed(), 0);
        }
        EXPECT_EQ(QApplication::activeModalWidget(), dialog);
        EXPECT_TRUE(support::clickButton(dialog, QStringLiteral("البقاء")));
    });
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_TRUE(pos::loadList(counter::parkedCartKey(3)).value().isEmpty());
    EXPECT_EQ(nav.top(), shop.data());

    // A back request of the navigator asks the same.
    support::onNextModal([&](QWidget* dialog) { EXPECT_TRUE(support::clickButton(dialog, QStringLiteral("البقاء"))); });
    EXPECT_FALSE(nav.maybePop());
    EXPECT_EQ(nav.depth(), 2);

    // Leave: the cart goes under its slot and a fresh home screen is alone.
    support::onNextModal([&](QWidget* dialog) { EXPECT_TRUE(support::clickButton(dialog, QStringLiteral("مغادرة"))); });
    QTest::mouseClick(back, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shop.isNull());
    EXPECT_EQ(nav.depth(), 1);
    EXPECT_EQ(nav.top()->objectName(), QStringLiteral("ModernHomeScreen"));
    const auto parked = pos::loadList(counter::parkedCartKey(3));
    ASSERT_TRUE(parked.ok());
    ASSERT_EQ(parked.value().size(), 1);
    EXPECT_EQ(parked.value().first().value(QStringLiteral("product_id")).toLongLong(), id);
}

} // namespace
