// The program's window on a real X server with a window manager, as a shop
// runs it: scanner codes and keys typed as the X server delivers them (a
// wedge scanner types its code as key presses, a few milliseconds apart,
// ended by Enter), to whatever window and widget really have the focus. The
// offscreen platform cannot show what these check: which window the window
// manager activates and where the focus goes when a screen or a dialog
// opens. Run by scripts/in-window (ctest does), never offscreen.
#include "window/realwindow.h"

#include "base/money.h"

#include <gtest/gtest.h>

namespace {

using namespace realwindow;

TEST_P(RealWindowTest, TheCounterOpenedFromItsCardTakesTheFirstScans)
{
    Shop* shop = openFromHome<Shop>(salesCard);
    ASSERT_NE(shop, nullptr);
    scan(QStringLiteral("111"), 30);
    scan(QStringLiteral("222"), 5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shop->state().cartLines.size() == 2; }, waitMs))
        << shop->state().cartLines.size() << " lines";
}

TEST_P(RealWindowTest, ThePurchaseScreenOpenedFromItsCardTakesTheFirstScans)
{
    NewBuyScreen* screen = openFromHome<NewBuyScreen>(purchasesCard);
    ASSERT_NE(screen, nullptr);
    scan(QStringLiteral("111"), 30);
    scan(QStringLiteral("222"), 5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen->state().basket.size() == 2; }, waitMs))
        << screen->state().basket.size() << " lines";
}

// A login at home first, as a shop with users starts: the user types the
// name and password into the login card and presses Enter, then taps the
// purchase card and scans at once, before any click on the screen.
TEST_P(RealWindowTest, ThePurchaseScreenOpenedAfterALoginAtHomeTakesTheFirstScans)
{
    support::addUser(QStringLiteral("مدير"), QStringLiteral("admin"), QStringLiteral("pw"), 1);
    support::resetLoginState();
    pos::islogin = 0;
    screens::push(nav().top(), ScreenId::ModernHomeScreen);
    auto* h = qobject_cast<ModernHomeScreen*>(nav().top());
    ASSERT_NE(h, nullptr);
    LoginDialog* login = activeDialog<LoginDialog>();
    ASSERT_NE(login, nullptr);
    click(login->findChild<QLineEdit*>(QStringLiteral("userName")));
    keys({QStringLiteral("a"), QStringLiteral("d"), QStringLiteral("m"), QStringLiteral("i"), QStringLiteral("n")});
    click(login->findChild<QLineEdit*>(QStringLiteral("password")));
    keys({QStringLiteral("p"), QStringLiteral("w"), QStringLiteral("Return")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownDialog<LoginDialog>() && m_window->isActiveWindow(); }, waitMs));
    ASSERT_NE(pos::islogin, 0);

    click(h->card(purchasesCard));
    NewBuyScreen* screen = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            screen = qobject_cast<NewBuyScreen*>(nav().top());
            return screen && screen->isVisible();
        },
        waitMs));
    scan(QStringLiteral("111"), 30);
    scan(QStringLiteral("222"), 30);
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen->state().basket.size() == 2; }, waitMs))
        << screen->state().basket.size() << " lines";
}

// The next customer is scanned while the saved invoice still shows: the
// dialog closes, the code starts the next cart, and F7 then pays it. Escape
// closes the dialog too.
TEST_P(RealWindowTest, ACodeScannedOverTheSavedInvoiceStartsTheNextCart)
{
    Shop* shop = openFromHome<Shop>(salesCard);
    ASSERT_NE(shop, nullptr);
    for (const char* leave : {"a code", "Escape"}) {
        SCOPED_TRACE(leave);
        scan(QStringLiteral("111"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return shop->state().cartLines.size() == 1; }, waitMs));
        keys({QStringLiteral("F7")});
        PayDialog* pay = activeDialog<PayDialog>();
        ASSERT_NE(pay, nullptr);
        // The amount paid has the focus, its text selected.
        keys({QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")});
        QPushButton* save = pay->findChild<QPushButton*>(QStringLiteral("save"));
        ASSERT_NE(save, nullptr);
        click(save);
        SavedSaleDialog* saved = activeDialog<SavedSaleDialog>();
        ASSERT_NE(saved, nullptr);

        if (QByteArray(leave) == "Escape") {
            keys({QStringLiteral("Escape")});
            EXPECT_TRUE(QTest::qWaitFor([&] { return !shownDialog<SavedSaleDialog>(); }, waitMs));
            EXPECT_TRUE(shop->state().cartLines.isEmpty());
            continue;
        }
        scan(QStringLiteral("222"), 30);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !shownDialog<SavedSaleDialog>(); }, waitMs));
        ASSERT_TRUE(QTest::qWaitFor([&] { return shop->state().cartLines.size() == 1; }, waitMs))
            << shop->state().cartLines.size() << " lines";
        EXPECT_EQ(shop->state().cartLines.first().product.text(QStringLiteral("product_name")), QStringLiteral("Bread"));
        keys({QStringLiteral("F7")});
        PayDialog* next = activeDialog<PayDialog>();
        ASSERT_NE(next, nullptr);
        // In the shop's form of the language shown.
        EXPECT_EQ(next->findChild<QLabel*>(QStringLiteral("total"))->text(), money::moneyText(2, 2.5));
        keys({QStringLiteral("Escape")});
        EXPECT_TRUE(QTest::qWaitFor([&] { return !shownDialog<PayDialog>(); }, waitMs));
        shop->state().cartLines.clear();
        shop->rebuild();
    }
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM fact")), 2);
}

// The purchase screen's Pay dialog as a shop uses it: codes scanned, F7,
// the amount typed where the dialog puts the focus, Save clicked.
TEST_P(RealWindowTest, ThePurchasePayDialogTakesTheAmountTypedAfterTheScans)
{
    NewBuyScreen* screen = openFromHome<NewBuyScreen>(purchasesCard);
    ASSERT_NE(screen, nullptr);
    scan(QStringLiteral("111"));
    scan(QStringLiteral("222"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->state().basket.size() == 2; }, waitMs));
    keys({QStringLiteral("F7")});
    PurchasePayDialog* pay = activeDialog<PurchasePayDialog>();
    ASSERT_NE(pay, nullptr);
    // The paid amount has the focus: what is typed replaces it.
    keys({QStringLiteral("ctrl+a"), QStringLiteral("1"), QStringLiteral("0")});
    EXPECT_EQ(pay->findChild<QLineEdit*>(QStringLiteral("paid"))->text(), QStringLiteral("10"));
    support::onNextModal([](QWidget* saved) { saved->findChild<QAbstractButton*>(QStringLiteral("exit"))->click(); });
    click(pay->findChild<QPushButton*>(QStringLiteral("save")));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return support::scalarInt(QStringLiteral("SELECT count(*) FROM factb")) == 1 && !shownDialog<PurchasePayDialog>(); },
        waitMs));
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT total, paye, rest FROM factb")), QStringList{QStringLiteral("10.0|10.0|0.0")});
    EXPECT_TRUE(screen->state().basket.isEmpty());
}

// Home is the root once the data file is chosen: Escape and Backspace that
// reach it (one meant for a dialog that had just closed) leave it shown.
TEST_P(RealWindowTest, BackKeysOnTheHomeScreenStayThere)
{
    ModernHomeScreen* h = home();
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(nav().depth(), 2);
    keys({QStringLiteral("Escape"), QStringLiteral("Escape"), QStringLiteral("BackSpace"), QStringLiteral("alt+Left")});
    EXPECT_EQ(nav().top(), h);
    EXPECT_EQ(nav().depth(), 2);
    EXPECT_TRUE(h->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Languages, RealWindowTest, ::testing::Values("ar", "fr"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
