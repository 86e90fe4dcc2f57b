// The login card and the users page in a real window (Xvfb with openbox),
// driven by X pointer clicks and keys, in Arabic and in French: a data file
// without users opens no login card and makes its first administrator on the
// users page, which says why a plain user cannot come first; a name that
// failed five times waits, and the card says how long. With POS_SHOTS_DIR
// set, each state is also saved as a screenshot there.
#include "base/config.h"
#include "base/pos.h"
#include "base/prefs.h"
#include "base/texts/language.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "data/startup/startsequence.h"
#include "support/datafile.h"
#include "support/users.h"
#include "ui/home/logindialog.h"
#include "ui/home/modernhomescreen.h"
#include "ui/settings/usersandsecurityscreen.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/myapp.h"
#include "ui/shell/navigator.h"
#include "ui/shell/screens.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int waitMs = 10000;

class RightsWindowTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
            << "these tests need a real X server: run them through scripts/in-window";
        // The old users file lives under the documents folder: the test's own.
        m_home = qgetenv("HOME");
        qputenv("HOME", m_dir.path().toUtf8());
        support::freshDataFile(m_dir);
        SqlDb db;
        const auto failures = startup::runAll(db, QString());
        ASSERT_TRUE(failures.isEmpty()) << failures.first().failure.detail.toStdString();
        QFile env(m_dir.filePath(QStringLiteral("test.env")));
        ASSERT_TRUE(env.open(QIODevice::WriteOnly));
        env.write("USERS_CIPHER_KEY=" + support::testCipherKey.toUtf8() + "\n");
        env.close();
        ASSERT_TRUE(config::loadFrom(env.fileName()).ok());
        support::resetLoginState();
        prefs::setText(QStringLiteral("app_language"), QString::fromLatin1(GetParam()));
        m_window = std::make_unique<MainWindow>();
        m_window->setGeometry(0, 0, 1366, 768);
        m_window->show();
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get(), waitMs));
        const QString lang = QString::fromLatin1(GetParam());
        ASSERT_TRUE(QTest::qWaitFor([lang] { return texts::localeName() == lang; }, waitMs));
    }

    void TearDown() override
    {
        m_window.reset();
        QApplication::processEvents();
        support::resetLoginState();
        SqlDb::closeAll();
        qputenv("HOME", m_home);
    }

    Navigator& nav() { return m_window->root().navigator(); }

    void click(QWidget* w)
    {
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w->window(), waitMs));
        const QPoint at = w->mapToGlobal(w->rect().center());
        run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                         QStringLiteral("click"), QStringLiteral("1")});
    }

    // Text typed as the X server delivers it to the window with the focus.
    void typeText(const QString& text)
    {
        run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
        QApplication::processEvents();
    }

    void key(const QString& name)
    {
        run(QStringLiteral("xdotool"), {QStringLiteral("key"), name});
        QApplication::processEvents();
    }

    void run(const QString& program, const QStringList& args)
    {
        QProcess p;
        p.start(program, args);
        ASSERT_TRUE(p.waitForStarted(waitMs)) << program.toStdString() << " is missing (scripts/setup installs it)";
        ASSERT_TRUE(QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, waitMs));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }

    // The whole display, when the run asks for pictures.
    void shot(const QString& name)
    {
        const QString dir = qEnvironmentVariable("POS_SHOTS_DIR");
        if (dir.isEmpty())
            return;
        // Let the window manager and the paint settle on the screen first.
        QTest::qWait(300);
        QApplication::processEvents();
        run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                       QDir(dir).filePath(name + QLatin1Char('-') + QString::fromLatin1(GetParam())
                                                          + QStringLiteral(".png"))});
    }

    ModernHomeScreen* home()
    {
        screens::push(nav().top(), ScreenId::ModernHomeScreen);
        auto* h = qobject_cast<ModernHomeScreen*>(nav().top());
        EXPECT_NE(h, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return h && h->isVisible(); }, waitMs));
        QApplication::processEvents();
        return h;
    }

    template <typename T>
    T* shownDialog() const
    {
        for (T* d : m_window->findChildren<T*>()) {
            if (d->isVisible())
                return d;
        }
        return nullptr;
    }

    QTemporaryDir m_dir;
    QByteArray m_home;
    std::unique_ptr<MainWindow> m_window;
};

TEST_P(RightsWindowTest, WithoutUsersNoLoginCardAndTheUsersPageMakesTheFirstAdministrator)
{
    ModernHomeScreen* h = home();
    ASSERT_NE(h, nullptr);
    // Nothing over the home screen: the window keeps the keyboard.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_window->isActiveWindow(); }, waitMs));
    QTest::qWait(200);
    EXPECT_EQ(shownDialog<LoginDialog>(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    shot(QStringLiteral("no-users-home"));

    screens::push(nav().top(), ScreenId::UsersAndSecurityScreen);
    UsersAndSecurityScreen* page = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            page = qobject_cast<UsersAndSecurityScreen*>(nav().top());
            return page && page->isVisible();
        },
        waitMs));
    const auto fill = [&](const char* name, const QString& text) {
        click(page->findChild<QLineEdit*>(QString::fromLatin1(name)));
        typeText(text);
    };
    fill("fullName", QStringLiteral("Owner"));
    fill("userName", QStringLiteral("owner"));
    fill("password", QStringLiteral("pw"));
    fill("confirmation", QStringLiteral("pw"));
    click(page->findChild<QPushButton*>(QStringLiteral("plainUser")));
    click(page->findChild<QPushButton*>(QStringLiteral("addUser")));
    auto* why = page->findChild<QLabel*>(QStringLiteral("typeError"));
    ASSERT_NE(why, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return why->isVisible(); }, waitMs));
    EXPECT_EQ(why->text(), S::rightsFirstUserAdmin());
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM artists")), 0);
    shot(QStringLiteral("first-user-plain-refused"));

    click(page->findChild<QPushButton*>(QStringLiteral("administrator")));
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
    support::addUser(QStringLiteral("Owner"), QStringLiteral("owner"), QStringLiteral("pw"), 1);
    home();
    LoginDialog* login = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            login = shownDialog<LoginDialog>();
            return login && login->isActiveWindow();
        },
        waitMs));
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

INSTANTIATE_TEST_SUITE_P(Languages, RightsWindowTest, ::testing::Values("ar", "fr"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
