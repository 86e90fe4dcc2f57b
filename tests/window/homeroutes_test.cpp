// The two scanning screens opened from the home screen by each way a cashier
// reaches it, in a real window: after the login card closed by Escape, after
// a login, after a logout and a new login, coming back from another screen,
// and after a dialog of the home screen. Each time the first two codes
// scanned (13 digits and Enter, 30 ms apart) go into the basket, before any
// click on the screen. And a home card opens on the first tap after coming
// back from another screen.
#include "window/realwindow.h"

#include "ui/cashbox/box.h"
#include "ui/home/closeconfirmation.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using namespace realwindow;

constexpr int cashBoxCard = 2;
constexpr int stockCard = 6;
constexpr int suppliersCard = 5;

enum class Way { LoginCardEscaped, AfterLogin, AfterLogout, BackFromScreen, AfterHomeDialog };
enum class Scanning { Counter, Purchases };

using Case = std::tuple<const char*, Way, Scanning>;

const char* wayName(Way w)
{
    switch (w) {
    case Way::LoginCardEscaped:
        return "LoginCardEscaped";
    case Way::AfterLogin:
        return "AfterLogin";
    case Way::AfterLogout:
        return "AfterLogout";
    case Way::BackFromScreen:
        return "BackFromScreen";
    case Way::AfterHomeDialog:
        return "AfterHomeDialog";
    }
    return "";
}

QStringList digits(qint64 code)
{
    QStringList names;
    for (const QChar c : QString::number(code))
        names << QString(c);
    return names;
}

class HomeRouteTest : public RealWindowBase<Case> {
protected:
    const char* language() const override { return std::get<0>(GetParam()); }

    ModernHomeScreen* top() { return qobject_cast<ModernHomeScreen*>(nav().top()); }

    // The home screen pushed as the data file's hand-over leaves it, shown
    // in the active window, its start (the login card) run.
    ModernHomeScreen* pushHome()
    {
        screens::push(nav().top(), ScreenId::ModernHomeScreen);
        return shownHome();
    }

    ModernHomeScreen* shownHome()
    {
        ModernHomeScreen* h = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                h = top();
                return h && h->isVisible() && (m_window->isActiveWindow() || h->loginDialog());
            },
            waitMs));
        // The login card is opened by the screen's start, in a later turn of
        // the loop than its showing.
        QApplication::processEvents();
        QApplication::processEvents();
        return h;
    }

    void waitForHomeActive(ModernHomeScreen* h)
    {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return nav().top() == h && h->isVisible() && m_window->isActiveWindow() && !QApplication::activeModalWidget(); },
            waitMs));
    }

    // A login typed into the card as a cashier types it.
    void logIn(ModernHomeScreen* h)
    {
        LoginDialog* login = activeDialog<LoginDialog>();
        ASSERT_NE(login, nullptr);
        click(login->findChild<QLineEdit*>(QStringLiteral("userName")));
        keys({QStringLiteral("ctrl+a"), QStringLiteral("a"), QStringLiteral("d"), QStringLiteral("m"), QStringLiteral("i"),
              QStringLiteral("n")});
        click(login->findChild<QLineEdit*>(QStringLiteral("password")));
        keys({QStringLiteral("p"), QStringLiteral("w"), QStringLiteral("Return")});
        waitForHomeActive(h);
        ASSERT_NE(pos::islogin, 0);
    }

    void addAdmin()
    {
        support::addUser(QStringLiteral("مدير"), QStringLiteral("admin"), QStringLiteral("pw"), 1);
        support::resetLoginState();
        pos::islogin = 0;
    }

    // Back from a screen opened by `card`, by its back arrow.
    ModernHomeScreen* visitAndComeBack(ModernHomeScreen* h, int card)
    {
        click(h->card(card));
        QWidget* screen = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                screen = nav().top();
                return screen != h && screen->isVisible() && m_window->isActiveWindow();
            },
            waitMs));
        return screen != h ? backHome(screen) : nullptr;
    }

    // The home screen reached by `way`, shown in the active window.
    ModernHomeScreen* reach(Way way)
    {
        switch (way) {
        case Way::LoginCardEscaped: {
            support::resetLoginState();
            pos::islogin = 0;
            ModernHomeScreen* h = pushHome();
            if (!h)
                return nullptr;
            // A file without users needs no login, and its card does not
            // open: the home screen the shop met after Escape is the one it
            // now meets at once. (A card on a file with users is closed only
            // by a login, which AfterLogin takes.)
            if (h->loginDialog()) {
                keys({QStringLiteral("Escape")});
            }
            waitForHomeActive(h);
            return h;
        }
        case Way::AfterLogin: {
            addAdmin();
            ModernHomeScreen* h = pushHome();
            if (h)
                logIn(h);
            return h;
        }
        case Way::AfterLogout: {
            addAdmin();
            ModernHomeScreen* h = pushHome();
            if (!h)
                return nullptr;
            logIn(h);
            click(h->findChild<QAbstractButton*>(QStringLiteral("menuButton")));
            QAbstractButton* logout = nullptr;
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    logout = h->findChild<QAbstractButton*>(QStringLiteral("drawerLogout"));
                    return logout && logout->isVisible();
                },
                waitMs));
            click(logout);
            // The home screen is made anew, its login card open.
            EXPECT_TRUE(QTest::qWaitFor([&] { return top() && top() != h; }, waitMs));
            h = shownHome();
            if (h)
                logIn(h);
            return h;
        }
        case Way::BackFromScreen: {
            ModernHomeScreen* h = pushHome();
            return h ? visitAndComeBack(h, purchasesCard) : nullptr;
        }
        case Way::AfterHomeDialog: {
            ModernHomeScreen* h = pushHome();
            if (!h)
                return nullptr;
            // The window's close button asks first; the cashier stays.
            keys({QStringLiteral("alt+F4")});
            auto* ask = activeDialog<CloseConfirmation>();
            EXPECT_NE(ask, nullptr);
            if (ask)
                click(ask->findChild<QAbstractButton*>(QStringLiteral("stay")));
            waitForHomeActive(h);
            return h;
        }
        }
        return nullptr;
    }

    // Lines in the basket of the screen on top.
    int lines() const
    {
        if (auto* shop = qobject_cast<Shop*>(m_window->root().navigator().top()))
            return int(shop->state().cartLines.size());
        if (auto* buy = qobject_cast<NewBuyScreen*>(m_window->root().navigator().top()))
            return int(buy->state().basket.size());
        return -1;
    }
};

TEST_P(HomeRouteTest, TheScanningScreenTakesTheFirstScans)
{
    const auto [lang, way, scanning] = GetParam();
    ModernHomeScreen* h = reach(way);
    ASSERT_NE(h, nullptr);
    ASSERT_FALSE(HasFatalFailure());
    click(h->card(scanning == Scanning::Counter ? salesCard : purchasesCard));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QWidget* screen = nav().top();
            const bool right = scanning == Scanning::Counter ? qobject_cast<Shop*>(screen) != nullptr
                                                             : qobject_cast<NewBuyScreen*>(screen) != nullptr;
            return right && screen->isVisible() && m_window->isActiveWindow();
        },
        waitMs));
    keys(digits(oilCode) << QStringLiteral("Return"));
    keys(digits(riceCode) << QStringLiteral("Return"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return lines() == 2; }, waitMs)) << lines() << " lines";
}

std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    const auto [lang, way, scanning] = info.param;
    return std::string(lang) + "_" + wayName(way) + (scanning == Scanning::Counter ? "_Counter" : "_Purchases");
}

INSTANTIATE_TEST_SUITE_P(Ways, HomeRouteTest,
                         ::testing::Combine(::testing::Values("ar", "fr"),
                                            ::testing::Values(Way::LoginCardEscaped, Way::AfterLogin, Way::AfterLogout,
                                                              Way::BackFromScreen, Way::AfterHomeDialog),
                                            ::testing::Values(Scanning::Counter, Scanning::Purchases)),
                         caseName);

// A code typed while the program is busy for a moment (a repaint, a loaded
// machine): the keys typed meanwhile are read in one burst after the pause,
// and are still one code.
TEST_P(RealWindowTest, ThePurchaseScreenTakesAScanTypedWhileTheProgramIsBusy)
{
    NewBuyScreen* screen = openFromHome<NewBuyScreen>(purchasesCard);
    ASSERT_NE(screen, nullptr);
    m_keys.stallAt = m_keys.presses + 4;
    m_keys.stallMs = 300;
    keys(digits(oilCode) << QStringLiteral("Return"));
    m_keys.stallAt = -1;
    keys(digits(riceCode) << QStringLiteral("Return"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen->state().basket.size() == 2; }, waitMs))
        << screen->state().basket.size() << " lines";
}

// Back from another screen, one tap on a card opens it.
TEST_P(RealWindowTest, AHomeCardOpensOnTheFirstTapAfterComingBack)
{
    ModernHomeScreen* h = home();
    ASSERT_NE(h, nullptr);
    for (const int from : {cashBoxCard, stockCard, suppliersCard, purchasesCard, salesCard}) {
        SCOPED_TRACE(from);
        click(h->card(from));
        QWidget* screen = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                screen = nav().top();
                return screen != h && screen->isVisible() && m_window->isActiveWindow();
            },
            waitMs));
        h = backHome(screen);
        ASSERT_NE(h, nullptr);
        click(h->card(cashBoxCard));
        EXPECT_TRUE(QTest::qWaitFor([&] { return qobject_cast<Box*>(nav().top()) && nav().top()->isVisible(); }, waitMs))
            << "the cash box card did not open on one tap";
        if (!qobject_cast<Box*>(nav().top()))
            continue;
        h = backHome(nav().top());
        ASSERT_NE(h, nullptr);
    }
}

} // namespace
