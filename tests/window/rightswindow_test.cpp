// The login card and the users page in a real window (Xvfb with openbox),
// driven by X pointer clicks and keys, in Arabic and in French: a data file
// without users opens no login card and makes its first administrator on the
// users page, which says why a plain user cannot come first; a name that
// failed five times waits, and the card says how long; a shop that worked
// without logins is told why the card now comes; the users page lifts a
// held name's wait. With POS_SHOTS_DIR set, each state is also saved as a
// screenshot there.
#include "window/realwindow.h"

#include "base/pos.h"
#include "base/texts/s.h"
#include "domain/account/login.h"
#include "domain/account/loginthrottle.h"
#include "support/users.h"
#include "ui/home/logindialog.h"
#include "ui/home/modernhomescreen.h"
#include "ui/settings/usersandsecurityscreen.h"
#include "ui/shell/navigator.h"
#include "ui/shell/screens.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace realwindow;

class RightsWindowTest : public RealWindowTest {
protected:
    void SetUp() override
    {
        // The old users file lives under the documents folder: the test's own.
        m_home = qgetenv("HOME");
        qputenv("HOME", m_dir.path().toUtf8());
        RealWindowTest::SetUp();
    }

    void TearDown() override
    {
        RealWindowTest::TearDown();
        qputenv("HOME", m_home);
    }

    // The data file as made: no users, the login asked as the program's own
    // settings say, no products.
    void prepareShop() override {}

    // The users page pushed over the screen on top, once shown; null when
    // it does not come.
    UsersAndSecurityScreen* openUsersPage()
    {
        screens::push(nav().top(), ScreenId::UsersAndSecurityScreen);
        UsersAndSecurityScreen* page = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                page = qobject_cast<UsersAndSecurityScreen*>(nav().top());
                return page && page->isVisible();
            },
            waitMs));
        return page && page->isVisible() ? page : nullptr;
    }

    // With the shop's one administrator, the home screen and over it the
    // login card, active; null when it does not come.
    LoginDialog* loginCardOfOwner()
    {
        support::addUser(QStringLiteral("Owner"), QStringLiteral("owner"), QStringLiteral("pw"), 1);
        return loginCard();
    }

    // The home screen and over it the login card, active; null when it does
    // not come.
    LoginDialog* loginCard()
    {
        shownHome();
        LoginDialog* login = nullptr;
        const bool came = QTest::qWaitFor(
            [&] {
                login = shownDialog<LoginDialog>();
                return login && login->isActiveWindow();
            },
            waitMs);
        return came ? login : nullptr;
    }

    QByteArray m_home;
};

TEST_P(RightsWindowTest, WithoutUsersNoLoginCardAndTheUsersPageMakesTheFirstAdministrator)
{
    ModernHomeScreen* h = shownHome();
    ASSERT_NE(h, nullptr);
    // Nothing over the home screen: the window keeps the keyboard.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_window->isActiveWindow(); }, waitMs));
    // The login card would open in a later turn of the loop than the
    // home screen's showing (its start is posted): let those turns run.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(shownDialog<LoginDialog>(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    shot(QStringLiteral("no-users-home"));

    UsersAndSecurityScreen* page = openUsersPage();
    ASSERT_NE(page, nullptr);
    // Each step once the page has taken it: the text in its field, the
    // type chosen. A click sent meanwhile would be aimed where the button
    // stood before the page laid itself out again.
    const auto fill = [&](const char* name, const QString& text) {
        auto* field = page->findChild<QLineEdit*>(QString::fromLatin1(name));
        click(field);
        typeText(text);
        EXPECT_TRUE(QTest::qWaitFor([&] { return field && field->text() == text; }, waitMs)) << name;
    };
    const auto choose = [&](const char* name) {
        auto* option = page->findChild<QPushButton*>(QString::fromLatin1(name));
        click(option);
        EXPECT_TRUE(QTest::qWaitFor([&] { return option && option->isChecked(); }, waitMs)) << name;
    };
    fill("fullName", QStringLiteral("Owner"));
    fill("userName", QStringLiteral("owner"));
    fill("password", QStringLiteral("pw"));
    fill("confirmation", QStringLiteral("pw"));
    choose("plainUser");
    click(page->findChild<QPushButton*>(QStringLiteral("addUser")));
    auto* why = page->findChild<QLabel*>(QStringLiteral("typeError"));
    ASSERT_NE(why, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return why->isVisible(); }, waitMs));
    EXPECT_EQ(why->text(), S::rightsFirstUserAdmin());
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM artists")), 0);
    shot(QStringLiteral("first-user-plain-refused"));

    choose("administrator");
    click(page->findChild<QPushButton*>(QStringLiteral("addUser")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return support::scalarInt(QStringLiteral("SELECT count(*) FROM artists WHERE type = 1")) == 1; }, waitMs));
    EXPECT_FALSE(why->isVisible());
    EXPECT_NE(pos::iduser, 0);
    EXPECT_EQ(pos::typeuser, 1);
    shot(QStringLiteral("first-administrator-made"));
}

TEST_P(RightsWindowTest, TheLoginCardSaysHowLongANameWaits)
{
    LoginDialog* login = loginCardOfOwner();
    ASSERT_NE(login, nullptr);
    click(login->findChild<QLineEdit*>(QStringLiteral("userName")));
    typeText(QStringLiteral("owner"));
    QLabel* message = nullptr;
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        auto* password = login->findChild<QLineEdit*>(QStringLiteral("password"));
        password->clear();
        click(password);
        typeText(QStringLiteral("bad"));
        key(QStringLiteral("Return"));
        QDialog* error = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (QDialog* d : login->findChildren<QDialog*>(QStringLiteral("loginError")))
                    if (d->isVisible())
                        error = d;
                return error != nullptr;
            },
            waitMs));
        message = error->findChild<QLabel*>(QStringLiteral("message"));
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->text().contains(S::rightsLoginWait().arg(30)), i == 5) << message->text().toStdString();
        if (i == 5)
            shot(QStringLiteral("login-wait"));
        error->close();
        QApplication::processEvents();
    }
    EXPECT_EQ(pos::iduser, 0);
}

// The login card in the window's language: its title, prompt, hints and
// button, and the error a login with empty fields shows over it.
TEST_P(RightsWindowTest, TheLoginCardSpeaksTheWindowsLanguage)
{
    LoginDialog* login = loginCardOfOwner();
    ASSERT_NE(login, nullptr);
    const bool fr = QString::fromLatin1(GetParam()) == QLatin1String("fr");
    const auto* title = login->findChild<QLabel*>(QStringLiteral("title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), fr ? QStringLiteral("Connexion") : QStringLiteral("تسجيل دخول"));
    EXPECT_EQ(login->findChild<QPushButton*>(QStringLiteral("loginButton"))->text(),
              fr ? QStringLiteral("Se connecter") : QStringLiteral("تسجيل الدخول"));
    shot(QStringLiteral("login-card"));

    click(login->findChild<QPushButton*>(QStringLiteral("loginButton")));
    QDialog* error = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (QDialog* d : login->findChildren<QDialog*>(QStringLiteral("loginError")))
                if (d->isVisible() && d->isActiveWindow())
                    error = d;
            return error != nullptr;
        },
        waitMs));
    EXPECT_EQ(error->findChild<QLabel*>(QStringLiteral("message"))->text(),
              fr ? QStringLiteral("Veuillez remplir tous les champs") : QStringLiteral("يرجى ملء جميع الحقول"));
    shot(QStringLiteral("login-error"));
    error->close();
    QApplication::processEvents();
    EXPECT_EQ(pos::iduser, 0);
}

// A shop whose workstation worked without logins, on a file as the previous
// version leaves it: the login card says why it now holds the screen,
// stands whole on the screen with its word, and logs in by keys. A cashier
// logs in first: the next card says it again, until the administrator it
// addresses has logged in.
TEST_P(RightsWindowTest, TheLoginCardOfAShopThatWorkedWithoutLoginsSaysWhyUntilAnAdministratorLogsIn)
{
    support::addUser(QStringLiteral("Owner"), QStringLiteral("owner"), QStringLiteral("pw"), 1);
    support::addUser(QStringLiteral("Seller"), QStringLiteral("seller"), QStringLiteral("pw"));
    support::usersTableOfOlderVersions();
    prefs::setBoolean(QStringLiteral("isl"), false);
    SqlDb db;
    ASSERT_TRUE(startup::runAll(db, QString()).isEmpty());
    const auto logInByKeys = [&](LoginDialog* login, const QString& user) {
        click(login->findChild<QLineEdit*>(QStringLiteral("userName")));
        typeText(user);
        click(login->findChild<QLineEdit*>(QStringLiteral("password")));
        typeText(QStringLiteral("pw"));
        key(QStringLiteral("Return"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return pos::iduser != 0; }, waitMs)) << user.toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_window->isActiveWindow(); }, waitMs));
    };
    const auto noticeOf = [](LoginDialog* login) { return login->findChild<QLabel*>(QStringLiteral("notice")); };

    LoginDialog* login = loginCard();
    ASSERT_NE(login, nullptr);
    QLabel* notice = noticeOf(login);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), S::rightsLockMoved().arg(S::usersSec()));
    // Every line of it shows.
    EXPECT_GE(notice->height(), notice->heightForWidth(notice->width()));
    auto* button = login->findChild<QPushButton*>(QStringLiteral("loginButton"));
    const QRect screen = login->screen()->geometry();
    EXPECT_TRUE(screen.contains(QRect(login->mapToGlobal(QPoint(0, 0)), login->size())));
    EXPECT_TRUE(screen.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())));
    shot(QStringLiteral("login-card-logins-now-the-shops"));
    logInByKeys(login, QStringLiteral("seller"));
    ASSERT_EQ(pos::typeuser, 0);

    account::logout(db);
    login = loginCard();
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(noticeOf(login)->isVisible()) << "the cashier is not whom it addresses";
    shot(QStringLiteral("login-card-logins-now-the-shops-after-a-cashier"));
    logInByKeys(login, QStringLiteral("owner"));
    ASSERT_EQ(pos::typeuser, 1);

    account::logout(db);
    login = loginCard();
    ASSERT_NE(login, nullptr);
    EXPECT_FALSE(noticeOf(login)->isVisible());
}

// The users page of a logged-in administrator: the line under the lock
// switch, and a held name's lift button, clicked with the pointer.
TEST_P(RightsWindowTest, TheUsersPageLiftsAHeldNameAndSaysWhatLoginsOffMean)
{
    const qint64 owner = support::addUser(QStringLiteral("Owner"), QStringLiteral("owner"), QStringLiteral("pw"), 1);
    const qint64 seller = support::addUser(QStringLiteral("Seller"), QStringLiteral("seller"), QStringLiteral("pw"));
    SqlDb db;
    const qint64 ahead = QDateTime::currentSecsSinceEpoch() + 365LL * 24 * 3600;
    for (int i = 0; i < account::freeFailures; ++i)
        ASSERT_TRUE(account::countFailure(db, QStringLiteral("seller"), ahead).ok());
    support::logInAs(owner);
    home();
    UsersAndSecurityScreen* page = openUsersPage();
    ASSERT_NE(page, nullptr);
    auto* note = page->findChild<QLabel*>(QStringLiteral("lockOffNote"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), S::rightsLockOffMeans());
    QWidget* sellerRow = nullptr;
    for (QWidget* r : page->findChildren<QWidget*>(QStringLiteral("userRow")))
        if (r->property("userId").toLongLong() == seller)
            sellerRow = r;
    ASSERT_NE(sellerRow, nullptr);
    auto* lift = sellerRow->findChild<QToolButton*>(QStringLiteral("rowLift"));
    ASSERT_NE(lift, nullptr);
    EXPECT_TRUE(lift->isVisible());
    // The whole button shows inside the page.
    EXPECT_TRUE(page->rect().contains(QRect(lift->mapTo(page, QPoint(0, 0)), lift->size())));
    shot(QStringLiteral("users-page-held-name"));

    click(lift);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !account::isHeld(db, QStringLiteral("seller")); }, waitMs));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (QWidget* r : page->findChildren<QWidget*>(QStringLiteral("userRow")))
                if (r->property("userId").toLongLong() == seller && r->isVisible())
                    return r->findChild<QToolButton*>(QStringLiteral("rowLift")) == nullptr;
            return false;
        },
        waitMs));
    shot(QStringLiteral("users-page-wait-lifted"));
}

INSTANTIATE_TEST_SUITE_P(Languages, RightsWindowTest, ::testing::Values("ar", "fr"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
