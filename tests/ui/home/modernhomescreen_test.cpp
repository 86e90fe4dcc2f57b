// The home screen on a real data file, driven by keys offscreen: the login
// through its dialog, the guarded cards and drawer entries, the start page
// and the close request of the window.
#include "base/bidi.h"
#include "base/config.h"
#include "base/pos.h"
#include "base/prefs.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "data/startup/startsequence.h"
#include "domain/account/login.h"
#include "domain/account/loginprefs.h"
#include "support/datafile.h"
#include "support/users.h"
#include "ui/home/featurecard.h"
#include "ui/home/homedrawer.h"
#include "ui/home/homeentries.h"
#include "ui/home/homehooks.h"
#include "ui/home/logindialog.h"
#include "ui/home/modernhomescreen.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/myapp.h"
#include "ui/shell/navigator.h"
#include "ui/shell/placeholderpage.h"
#include "ui/shell/screens.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QMenu>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

namespace {

// These numbers are positions in homeentries::cards() and homeentries::drawerEntries().
// CardsAndDrawerEntriesWithTheirGuards below pins those orders, so moving a card or entry means
// changing both places.
constexpr int salesCard = 0;
constexpr int customersCard = 1;
constexpr int printerEntry = 1;
constexpr int usersEntry = 3;

// The window is not built in SetUp but by the first openHome(), so a test can first write
// preferences, users or an old users file that the start-up of the home screen has to find.
class HomeScreenTest : public ::testing::Test {
protected:
    // The order matters: the folder and the data file come first, then the process-wide login
    // state, then the cipher key. A failed ASSERT here skips the test body, but TearDown still
    // runs and restores the process.
    void SetUp() override
    {
        // The old users file lives under the documents folder: keep it in
        // the test's own folder.
        m_home = qgetenv("HOME");
        // Tests that plant an old users file put it under Documents inside m_dir, which is where
        // the program finds it once HOME points there.
        qputenv("HOME", m_dir.path().toUtf8());
        // The home screen loads the shop's decimals (3 below) into the
        // process: TearDown gives the next suite the places it had.
        m_places = pos::decimalplaces;
        support::freshDataFile(m_dir);
        // Three decimals differ from the initial 2 of m_places, so a test that reads 3 afterwards
        // knows that it came from this row.
        support::query(QStringLiteral("INSERT INTO iadadat (mas_id, omla, numpart, Storename) VALUES (1, 'DZD', 3, ?)"),
                       {QStringLiteral("متجر النور")});
        support::resetLoginState();
        // This value belongs to the process and not to the fixture, so one left by an earlier test
        // would carry over into the bell of the next.
        pos::bellseen = 0;

        QFile env(m_dir.filePath(QStringLiteral("test.env")));
        ASSERT_TRUE(env.open(QIODevice::WriteOnly));
        // The key has to match support::testCipher(), with which the tests encrypt the rows of the
        // old users file. With another key those names could not be read back.
        env.write("USERS_CIPHER_KEY=" + support::testCipherKey.toUtf8() + "\n");
        // QFile buffers its writes. Closing flushes the line to the disk before loadFrom opens the
        // file by its name.
        env.close();
        ASSERT_TRUE(config::loadFrom(env.fileName()).ok());
    }

    void TearDown() override
    {
        // The window goes first, while the login state and decimals its pages work with are still
        // in place. The events its destruction leaves behind are then handled before the state is
        // reset.
        m_window.reset();
        QApplication::processEvents();
        support::resetLoginState();
        pos::decimalplaces = m_places;
        qputenv("HOME", m_home);
    }

    // Needs the window, so it may be called only after openHome() has run in the test.
    Navigator& nav() { return m_window->root().navigator(); }

    // Opens the program's window with a home screen on top, as the splash
    // leaves it, and lets its start-up work run.
    ModernHomeScreen* openHome()
    {
        // A second call in the same test keeps the window and replaces just its pages. That is how
        // the tests get a later home screen of the same run.
        if (!m_window) {
            m_window = std::make_unique<MainWindow>();
            m_window->resize(1200, 800);
            m_window->show();
            m_window->activateWindow();
            // Keyboard focus needs an active window, and the logins are typed by keys. EXPECT is
            // used because ASSERT returns without a value, which does not compile in a function
            // that returns a pointer.
            EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        }
        // The whole stack is replaced, so the depth is 1 afterwards whatever was open. Pointers to
        // an earlier home screen must not be used any more; take the one returned here.
        screens::pushAndRemoveAll(nav().top(), ScreenId::ModernHomeScreen);
        QApplication::processEvents();
        return home();
    }

    // Looks at the bottom of the stack, so it finds the home screen also while another page covers
    // it. value(0) gives null for an empty stack, and the cast gives null for a page of another
    // type.
    ModernHomeScreen* home() { return qobject_cast<ModernHomeScreen*>(nav().pages().value(0)); }

    // A placeholder page tells its screen through screenName(), a real page through its object
    // name. Tests can therefore compare one string for both kinds; it is empty when there is no
    // page.
    QString topScreen()
    {
        QWidget* top = nav().top();
        if (auto* p = qobject_cast<PlaceholderPage*>(top))
            return p->screenName();
        return top ? top->objectName() : QString();
    }

    // Types into the login card that is already open on the current home screen. It does not check
    // that the login succeeded, since one test expects a refusal, so callers look at pos::iduser
    // or at what opens next. A failed ASSERT in here leaves this helper but not the calling test.
    void logInThroughDialog(const QString& user, const QString& password)
    {
        LoginDialog* dialog = home()->loginDialog();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->isVisible());
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("userName"));
        auto* pass = dialog->findChild<QLineEdit*>(QStringLiteral("password"));
        // The field may already hold a name when the card opens, and keyClicks would add to it.
        name->clear();
        QTest::keyClicks(name, user);
        QTest::keyClicks(pass, password);
        // Return in the password field submits the card, so no button is looked up.
        QTest::keyClick(pass, Qt::Key_Return);
        QApplication::processEvents();
    }

    // Searches the dialogs below the current home screen and skips hidden ones, because a closed
    // dialog can remain as a child. Null therefore means that none is showing, not that none was
    // ever made.
    QDialog* shownDialog(const QString& objectName)
    {
        // A dialog may be opened from a queued event, so pending events run before the search.
        QApplication::processEvents();
        for (QDialog* d : home()->findChildren<QDialog*>(objectName))
            if (d->isVisible())
                return d;
        return nullptr;
    }

    // Activates the card as a keyboard user would, then lets events run, so that the page or the
    // denial dialog is there when the caller checks.
    void tap(FeatureCard* card)
    {
        card->setFocus();
        QTest::keyClick(card, Qt::Key_Return);
        QApplication::processEvents();
    }

    // Declared before the window, so it is destroyed after it: members go in reverse order, and
    // the folder with the data file is removed last.
    QTemporaryDir m_dir;
    QByteArray m_home;
    int m_places = 2;
    std::unique_ptr<MainWindow> m_window;
};

TEST_F(HomeScreenTest, HeaderShowsShopNameDateAndRunningClock)
{
    ModernHomeScreen* h = openHome();
    EXPECT_EQ(h->findChild<QLabel*>(QStringLiteral("storeName"))->text(), bidi::isolate(QStringLiteral("متجر النور")));
    // The label shows the date with its direction marks from bidi::ltr, while dateText() returns
    // it bare. That is why the two checks compare against different strings.
    EXPECT_EQ(h->findChild<QLabel*>(QStringLiteral("dateText"))->text(),
              bidi::ltr(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
    EXPECT_EQ(h->dateText(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    const QString clock = h->findChild<QLabel*>(QStringLiteral("clock"))->text();
    // The clock moves while the test runs, so its form is checked and not its value.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(clock).hasMatch()) << clock.toStdString();
    // Opening the home screen has loaded numpart from the shop's row, which SetUp wrote as 3.
    EXPECT_EQ(pos::decimalplaces, 3);
}

// Once the background check (or any read) found the file damaged, the home
// screen says so with the way out, without a new build of the screen.
TEST_F(HomeScreenTest, ADamagedFileIsShownWithTheWayOut)
{
    ModernHomeScreen* h = openHome();
    auto* banner = h->findChild<QLabel*>(QStringLiteral("dataFileDamaged"));
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->isVisible());
    SqlDb::noteDamage(SqlDb::boundPath());
    // The banner is not expected at once. qWaitFor keeps handling events while it polls, for at
    // most 5000 ms, and the label is the one found before the damage, so the same screen has to
    // update itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return banner->isVisible(); }, 5000));
    EXPECT_EQ(banner->text(), S::dataFileDamagedBanner());
}

TEST_F(HomeScreenTest, CardsFollowThePermissionTestOfTheLoggedInUser)
{
    prefs::setBoolean(QStringLiteral("isl"), true);
    // The right ison26 sets the flag of the clients card, pos::salison26. The sales card hangs on
    // pos::salison, which this user lacks, so one login covers a refused and an allowed card.
    support::addUser(QStringLiteral("بائع"), QStringLiteral("seller"), QStringLiteral("pw"), 0, {"ison26"});
    ModernHomeScreen* h = openHome();
    logInThroughDialog(QStringLiteral("seller"), QStringLiteral("pw"));
    ASSERT_NE(pos::iduser, 0);
    // After a login the dialog may be gone or just hidden; both count as closed.
    EXPECT_FALSE(h->loginDialog() && h->loginDialog()->isVisible());

    // No right to the sales counter: the denial dialog, and no page.
    tap(h->card(salesCard));
    QDialog* denied = shownDialog(QStringLiteral("notacces"));
    ASSERT_NE(denied, nullptr);
    EXPECT_EQ(denied->findChild<QLabel*>(QStringLiteral("content"))->text(), S::Notacess());
    // A depth of 1 is the home screen alone, so the denial pushed nothing beneath its dialog.
    EXPECT_EQ(nav().depth(), 1);
    // The search names no button and takes the first one found. The text check below makes sure
    // that it is the cancel button before it is clicked.
    auto* cancel = denied->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), S::Cancel());
    cancel->click();
    EXPECT_EQ(shownDialog(QStringLiteral("notacces")), nullptr);

    // The clients card is allowed.
    tap(h->card(customersCard));
    EXPECT_EQ(topScreen(), QStringLiteral("Cleint"));
}

TEST_F(HomeScreenTest, DrawerEntriesAndUserBlock)
{
    prefs::setBoolean(QStringLiteral("isl"), true);
    // The user gets no rights at all. The printer entry has to open for him nevertheless, and the
    // administrators' entry has to refuse him.
    support::addUser(QStringLiteral("بائع"), QStringLiteral("seller"), QStringLiteral("pw"));
    ModernHomeScreen* h = openHome();
    logInThroughDialog(QStringLiteral("seller"), QStringLiteral("pw"));

    h->openDrawer();
    ASSERT_TRUE(h->drawerOpen());
    EXPECT_EQ(h->drawer()->findChild<QLabel*>(QStringLiteral("drawerUserName"))->text(), QStringLiteral("بائع"));
    EXPECT_TRUE(h->drawer()->findChild<QPushButton*>(QStringLiteral("drawerLogout"))->isVisible());

    // Users and security is for administrators; the printer is for all.
    h->drawer()->entryButton(usersEntry)->click();
    // The ASSERT protects the next line, which looks the dialog up again and uses it without a
    // check.
    ASSERT_NE(shownDialog(QStringLiteral("notacces")), nullptr);
    shownDialog(QStringLiteral("notacces"))->close();
    EXPECT_EQ(nav().depth(), 1);
    h->drawer()->entryButton(printerEntry)->click();
    EXPECT_EQ(topScreen(), QStringLiteral("ModernAppPrinter"));
}

TEST_F(HomeScreenTest, LogoutReplacesTheHomeScreenAndAsksAgain)
{
    support::addUser(QStringLiteral("بائع"), QStringLiteral("seller"), QStringLiteral("pw"));
    ModernHomeScreen* first = openHome();
    logInThroughDialog(QStringLiteral("seller"), QStringLiteral("pw"));
    first->openDrawer();
    first->drawer()->findChild<QPushButton*>(QStringLiteral("drawerLogout"))->click();
    // Two rounds, so that work queued while the first one runs is also done before the checks.
    QApplication::processEvents();
    QApplication::processEvents();

    EXPECT_EQ(account::getmoadfid(), 0);
    EXPECT_EQ(pos::iduser, 0);
    ModernHomeScreen* second = home();
    ASSERT_NE(second, nullptr);
    // The first screen may be destroyed by now. Its pointer is compared here but must not be
    // followed.
    EXPECT_NE(second, first);
    EXPECT_EQ(nav().depth(), 1);
    // The data file still has a user, so the new home screen asks for a login by itself.
    ASSERT_NE(second->loginDialog(), nullptr);
    EXPECT_TRUE(second->loginDialog()->isVisible());
    second->openDrawer();
    EXPECT_TRUE(second->drawer()->findChild<QPushButton*>(QStringLiteral("drawerLogin"))->isVisible());
}

TEST_F(HomeScreenTest, StartPageOpensOncePerRun)
{
    prefs::setBoolean(QStringLiteral("isl"), true);
    // The number is a position in homeentries::startPageNames(): 0 is the home screen, 1 is sales,
    // which opens Shop. The right ison given below is the one that page needs.
    prefs::setInteger(QStringLiteral("initalpage"), 1);
    support::addUser(QStringLiteral("بائع"), QStringLiteral("seller"), QStringLiteral("pw"), 0, {"ison"});
    openHome();
    logInThroughDialog(QStringLiteral("seller"), QStringLiteral("pw"));
    EXPECT_EQ(topScreen(), QStringLiteral("Shop"));
    // The start page lies on top of the home screen instead of replacing it, so going back leads
    // home.
    EXPECT_EQ(nav().depth(), 2);

    // A later login in the same run opens nothing.
    account::logout(home()->db());
    // This also removes the Shop page of the first login. The depth is 1 before the second login,
    // and it would become 2 if the start page opened again.
    openHome();
    logInThroughDialog(QStringLiteral("seller"), QStringLiteral("pw"));
    EXPECT_EQ(nav().depth(), 1);
}

TEST_F(HomeScreenTest, RefusedStartPageShowsTheDenialInstead)
{
    prefs::setBoolean(QStringLiteral("isl"), true);
    // Position 2 is purchases, whose screen NewBuyScreen is guarded by pos::salison11. The user
    // has just ison, so the login succeeds and the start page is refused.
    prefs::setInteger(QStringLiteral("initalpage"), 2);
    support::addUser(QStringLiteral("بائع"), QStringLiteral("seller"), QStringLiteral("pw"), 0, {"ison"});
    openHome();
    logInThroughDialog(QStringLiteral("seller"), QStringLiteral("pw"));
    EXPECT_NE(shownDialog(QStringLiteral("notacces")), nullptr);
    EXPECT_EQ(nav().depth(), 1);
    // A refused start page counts as done too, so the denial does not come back at the next login
    // of the run.
    EXPECT_TRUE(pos::isnavigated);
}

TEST_F(HomeScreenTest, UsersOfTheOldFileAreOfferedAtTheFirstStart)
{
    // The folder lies in the test's own directory, which HOME names since SetUp. No users are
    // added to the data file, as the old ones are offered to a file without users.
    const QString folder = QDir(m_dir.path()).filePath(QStringLiteral("Documents/Belvoqpos/data"));
    ASSERT_TRUE(QDir().mkpath(folder));
    sqlite3* old = nullptr;
    // sqlite3_open expects a UTF-8 path and creates the file when it is absent.
    ASSERT_EQ(sqlite3_open(QDir(folder).filePath(QStringLiteral("testDB.sqlite")).toUtf8().constData(), &old), SQLITE_OK);
    const securete::Cipher c = support::testCipher();
    // The name, user name and password are stored encrypted, the state and type in clear. All
    // three values go into one arg() call, which fills the places in a single pass; chained calls
    // could take a percent sign with a digit inside an encrypted value for the next place.
    const QByteArray sql = QStringLiteral(
                               "CREATE TABLE artists (id INTEGER PRIMARY KEY, name TEXT, username TEXT, pass TEXT, "
                               "state INTEGER, type INTEGER);"
                               "INSERT INTO artists VALUES (4, '%1', '%2', '%3', 0, 1);")
                               .arg(c.ewncrypt(QStringLiteral("القديم")).value(), c.ewncrypt(QStringLiteral("old")).value(),
                                    c.ewncrypt(QStringLiteral("pw")).value())
                               .toUtf8();
    ASSERT_EQ(sqlite3_exec(old, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    // Closed before the home screen starts, so that the old file is complete and no connection of
    // the test is still open on it.
    sqlite3_close(old);

    ModernHomeScreen* h = openHome();
    // What was moved is said, by name.
    QDialog* note = shownDialog(QStringLiteral("movedUsers"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(qobject_cast<QMessageBox*>(note)->text().contains(QStringLiteral("القديم")));
    note->close();
    auto* picker = h->loginDialog()->findChild<QComboBox*>(QStringLiteral("userPicker"));
    ASSERT_NE(picker, nullptr);
    // The data file began without users, so the single name in the picker is the one that was
    // moved.
    EXPECT_EQ(picker->count(), 1);
    EXPECT_EQ(picker->itemText(0), QStringLiteral("القديم"));
    logInThroughDialog(QStringLiteral("old"), QStringLiteral("pw"));
    EXPECT_EQ(pos::nameuser, QStringLiteral("القديم"));
    // The type 1 of the old row is kept: the moved user logs in as an administrator.
    EXPECT_EQ(pos::typeuser, 1);
}

// An old users file planted with an administrator: a file that has users
// gains nobody from it, says nothing, and the planted name cannot log in.
TEST_F(HomeScreenTest, APlantedOldFileGivesNobodyToAFileWithUsers)
{
    // This one user makes the difference from the test above. The old file is built in the same
    // way and with the right key, so unreadable rows are not what keeps it out.
    support::addUser(QStringLiteral("بائع"), QStringLiteral("seller"), QStringLiteral("pw"));
    const QString folder = QDir(m_dir.path()).filePath(QStringLiteral("Documents/Belvoqpos/data"));
    ASSERT_TRUE(QDir().mkpath(folder));
    sqlite3* old = nullptr;
    ASSERT_EQ(sqlite3_open(QDir(folder).filePath(QStringLiteral("testDB.sqlite")).toUtf8().constData(), &old), SQLITE_OK);
    const securete::Cipher c = support::testCipher();
    const QByteArray sql = QStringLiteral(
                               "CREATE TABLE artists (id INTEGER PRIMARY KEY, name TEXT, username TEXT, pass TEXT, "
                               "state INTEGER, type INTEGER);"
                               "INSERT INTO artists VALUES (1, '%1', '%2', '%3', 0, 1);")
                               .arg(c.ewncrypt(QStringLiteral("planted")).value(),
                                    c.ewncrypt(QStringLiteral("planted")).value(), c.ewncrypt(QStringLiteral("pw")).value())
                               .toUtf8();
    ASSERT_EQ(sqlite3_exec(old, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(old);

    ModernHomeScreen* h = openHome();
    EXPECT_EQ(shownDialog(QStringLiteral("movedUsers")), nullptr);
    // Counts in the shop's data file, not in the old one, whose table has the same name. The 1 is
    // the seller added above.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM artists")), 1);
    EXPECT_EQ(h->loginDialog()->findChild<QComboBox*>(QStringLiteral("userPicker"))->count(), 1);
    logInThroughDialog(QStringLiteral("planted"), QStringLiteral("pw"));
    // The card was filled in and submitted, yet no user is logged in.
    EXPECT_EQ(pos::iduser, 0);
}

// A file without users: no login card (nobody could log in), everything
// opens, and the users page makes the first administrator.
TEST_F(HomeScreenTest, WithoutUsersNoLoginCardOpens)
{
    ModernHomeScreen* h = openHome();
    // Three views of the same fact: the screen holds no login dialog, none is visible below it,
    // and no modal window of any kind blocks the program.
    EXPECT_EQ(h->loginDialog(), nullptr);
    EXPECT_EQ(shownDialog(QStringLiteral("loginDialog")), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    h->openDrawer();
    h->drawer()->findChild<QPushButton*>(QStringLiteral("drawerLogin"))->click();
    EXPECT_EQ(h->loginDialog(), nullptr);
    // The message belongs to the window and not to the home screen, so the search starts at
    // window().
    auto* note = h->window()->findChild<QLabel*>(QStringLiteral("snackbar"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), S::rightsNoUsersYet());
    h->openDrawer();
    h->drawer()->entryButton(usersEntry)->click();
    // The users entry is for administrators, but while the file has no users the guard lets it
    // through. Without that nobody could make the first administrator.
    EXPECT_EQ(topScreen(), QStringLiteral("UsersAndSecurityScreen"));
    EXPECT_EQ(shownDialog(QStringLiteral("notacces")), nullptr);

    // The first administrator made and logged in there, the drawer left
    // open under the page says who is logged in once the page goes, and
    // its block offers no login.
    support::logInAs(support::addUser(QStringLiteral("المالك"), QStringLiteral("owner"), QStringLiteral("pw"), 1));
    nav().pop();
    QApplication::processEvents();
    // The home screen is the same object as before the page was pushed. Its drawer was filled
    // while nobody was logged in, so it has to refresh itself when the page goes.
    ASSERT_TRUE(h->isVisible());
    ASSERT_TRUE(h->drawerOpen());
    EXPECT_FALSE(h->drawer()->findChild<QPushButton*>(QStringLiteral("drawerLogin"))->isVisible());
    EXPECT_TRUE(h->drawer()->findChild<QPushButton*>(QStringLiteral("drawerLogout"))->isVisible());
    EXPECT_EQ(h->drawer()->findChild<QLabel*>(QStringLiteral("drawerUserName"))->text(), pos::nameuser);
    // A login asked for over a logged-in user opens no login card.
    h->drawer()->findChild<QPushButton*>(QStringLiteral("drawerLogin"))->click();
    // click() also works on a hidden button. This therefore tests that the login request itself is
    // refused, not merely that the button is out of sight.
    EXPECT_EQ(h->loginDialog(), nullptr);
    EXPECT_EQ(shownDialog(QStringLiteral("loginDialog")), nullptr);
}

// The online account of the shop is the administrators' business.
TEST_F(HomeScreenTest, TheAccountEntryIsForAdministratorsOnly)
{
    // The last of the twelve drawer entries, guarded by Guard::AdminOnly in the table further
    // down.
    constexpr int accountEntry = 11;
    // The seller holds two rights, and ison44 even opens another drawer entry. Rights of this kind
    // must not stand in for being an administrator.
    support::addUser(QStringLiteral("بائع"), QStringLiteral("seller"), QStringLiteral("pw"), 0, {"ison", "ison44"});
    support::addUser(QStringLiteral("المالك"), QStringLiteral("owner"), QStringLiteral("pw"), 1);
    ModernHomeScreen* h = openHome();
    logInThroughDialog(QStringLiteral("seller"), QStringLiteral("pw"));
    ASSERT_NE(pos::iduser, 0);
    h->openDrawer();
    h->drawer()->entryButton(accountEntry)->click();
    QDialog* denied = shownDialog(QStringLiteral("notacces"));
    ASSERT_NE(denied, nullptr);
    denied->close();
    EXPECT_EQ(nav().depth(), 1);

    account::logout(h->db());
    // The pointer is taken anew because openHome() removes the screen it pointed to. The logout
    // above still needed the database of that old screen.
    h = openHome();
    logInThroughDialog(QStringLiteral("owner"), QStringLiteral("pw"));
    h->openDrawer();
    h->drawer()->entryButton(accountEntry)->click();
    EXPECT_EQ(shownDialog(QStringLiteral("notacces")), nullptr);
    EXPECT_EQ(topScreen(), QStringLiteral("Signinpage"));
}

TEST_F(HomeScreenTest, CloseRequestAsksAndStaysOrCloses)
{
    support::addUser(QStringLiteral("بائع"), QStringLiteral("seller"), QStringLiteral("pw"));
    ModernHomeScreen* h = openHome();
    logInThroughDialog(QStringLiteral("seller"), QStringLiteral("pw"));
    // Counts the exit requests from here to the end of the test, over both attempts to close.
    QSignalSpy exits(&m_window->root(), &MyApp::exitRequested);

    m_window->close();
    QDialog* ask = shownDialog(QStringLiteral("closeConfirmation"));
    ASSERT_NE(ask, nullptr);
    // close() has returned, but the window refused the close event and put up the question
    // instead.
    EXPECT_TRUE(m_window->isVisible());
    auto* stay = ask->findChild<QPushButton*>(QStringLiteral("stay"));
    EXPECT_EQ(stay->text(), S::Cancel());
    stay->click();
    EXPECT_EQ(shownDialog(QStringLiteral("closeConfirmation")), nullptr);
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_EQ(exits.count(), 0);

    // The earlier answer to stay is not remembered: the second request asks again.
    m_window->close();
    ask = shownDialog(QStringLiteral("closeConfirmation"));
    ASSERT_NE(ask, nullptr);
    auto* close = ask->findChild<QPushButton*>(QStringLiteral("closeProgram"));
    EXPECT_EQ(close->text(), QStringLiteral("إغلاق البرنامج"));
    close->click();
    // One request in total, so the refused attempt added none and the accepted one was not sent
    // twice.
    EXPECT_EQ(exits.count(), 1);
    Q_UNUSED(h);
}

TEST_F(HomeScreenTest, BellShowsNewsUntilAnAlertIsChosenInThisRun)
{
    QStringList built;
    // The hook replaces the building of a document by a note of which alert was chosen. It refers
    // to a local list, so it must be taken out before the test returns.
    HomeHooks::instance().bellDocument = [&built](ModernHomeScreen&, const QString& alert) { built << alert; };
    ModernHomeScreen* h = openHome();
    auto* bell = h->findChild<QToolButton*>(QStringLiteral("bell"));
    EXPECT_FALSE(bell->property("news").toBool());
    h->addAlert(QStringLiteral("منتجات على وشك النفاذ"));
    h->addAlert(QStringLiteral("منتجات على وشك النفاذ"));
    // The same text was added twice and is kept once.
    EXPECT_EQ(h->alerts().size(), 1);
    EXPECT_TRUE(bell->property("news").toBool());

    // The signal is emitted by hand, so the menu fills itself as it would when opened, without a
    // popup that waits for input.
    bell->menu()->aboutToShow();
    ASSERT_EQ(bell->menu()->actions().size(), 1);
    bell->menu()->actions().first()->trigger();
    EXPECT_EQ(built, QStringList{QStringLiteral("منتجات على وشك النفاذ")});
    EXPECT_FALSE(bell->property("news").toBool());

    // A later home screen of the run shows no news either.
    h = openHome();
    // A different text from the first alert, so the silence comes from the choice made earlier in
    // the run and not from a repeated alert.
    h->addAlert(QStringLiteral("منتجات منتهية الصلاحية"));
    EXPECT_FALSE(h->findChild<QToolButton*>(QStringLiteral("bell"))->property("news").toBool());
    HomeHooks::instance().bellDocument = nullptr;
}

TEST_F(HomeScreenTest, UpdateEntryOpensTheDownloadOnlyWhenANewerVersionIsKnown)
{
    constexpr int updateEntry = 2;
    int published = 0;
    // The answer is given at once, inside the call, and reads published by reference. Changing the
    // variable is enough to change what the next check reports.
    HomeHooks::instance().checkUpdates = [&published](auto done) { done(published); };
    ModernHomeScreen* h = openHome();
    EXPECT_EQ(h->loginDialog(), nullptr);  // no users: no login card

    // The entry is clicked without opening the drawer, since click() does not need a visible
    // button. An answer of 0 leads to the page that says the program is up to date.
    h->drawer()->entryButton(updateEntry)->click();
    EXPECT_EQ(topScreen(), QStringLiteral("UpToDateScreen"));
    // Back to the home screen, so that topScreen() next reports the newly pushed page and not this
    // one.
    nav().pop();
    published = -1;
    h->drawer()->entryButton(updateEntry)->click();
    EXPECT_EQ(topScreen(), QStringLiteral("MyDownloadScreen"));
    nav().pop();
    // Once found on this home screen, a failed later check changes nothing.
    published = 0;
    h->drawer()->entryButton(updateEntry)->click();
    EXPECT_EQ(topScreen(), QStringLiteral("MyDownloadScreen"));
    // The hooks outlive the test, while the hook refers to its local variable.
    HomeHooks::instance().checkUpdates = nullptr;
}

// Needs no window or data file, so it runs without the fixture.
TEST(HomeEntriesTest, StartPageNamesInSettingsOrder)
{
    // The position in this list is the number kept in the preference initalpage. A changed order
    // would send shops to another start page than the one they chose.
    const QStringList names = homeentries::startPageNames();
    ASSERT_EQ(names.size(), 9);
    EXPECT_EQ(names, QStringList({S::HomeScreen(), S::sales(), S::purchases(), S::customers(), S::suppliers(),
                                  S::cashier(), S::stock(), S::expenses(), S::enquiries()}));
    using account::StartPage;
    // The first name, the home screen itself, has no page to open, so eight screens are checked
    // against nine names.
    EXPECT_EQ(homeentries::screenOf(StartPage::Sales), ScreenId::Shop);
    EXPECT_EQ(homeentries::screenOf(StartPage::Purchases), ScreenId::NewBuyScreen);
    EXPECT_EQ(homeentries::screenOf(StartPage::Customers), ScreenId::Cleint);
    EXPECT_EQ(homeentries::screenOf(StartPage::Suppliers), ScreenId::Delivery);
    EXPECT_EQ(homeentries::screenOf(StartPage::CashBox), ScreenId::Box);
    EXPECT_EQ(homeentries::screenOf(StartPage::Stock), ScreenId::Iventory);
    EXPECT_EQ(homeentries::screenOf(StartPage::Expenses), ScreenId::Masrofat);
    EXPECT_EQ(homeentries::screenOf(StartPage::Reports), ScreenId::NewRapportScreen);
}

TEST(HomeEntriesTest, CardsAndDrawerEntriesWithTheirGuards)
{
    // The flags are compared by address, not by value. This proves which right guards a card,
    // where two flags that are both false would look alike.
    const struct {
        ScreenId screen;
        const bool* flag;
    } cards[] = {
        {ScreenId::Shop, &pos::salison},          {ScreenId::Cleint, &pos::salison26},
        {ScreenId::Box, &pos::salison20},         {ScreenId::Masrofat, &pos::salison39},
        {ScreenId::NewBuyScreen, &pos::salison11}, {ScreenId::Delivery, &pos::salison21},
        {ScreenId::Iventory, &pos::salison31},    {ScreenId::NewRapportScreen, &pos::salison40},
    };
    // A fatal check, because the loop below indexes up to 7 and would read past a shorter list.
    ASSERT_EQ(homeentries::cards().size(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(homeentries::cards()[i].screen, cards[i].screen) << i;
        EXPECT_EQ(homeentries::cards()[i].flag, cards[i].flag) << i;
    }

    using homeentries::Guard;
    // Guard::Flag comes with a pointer to its flag, the two other guards with null. The position
    // is part of the contract: 1 is the printer, 3 the users and 11 the online account, as used by
    // the tests above.
    const struct {
        Guard guard;
        const bool* flag;
    } entries[] = {
        {Guard::Flag, &pos::salison44}, {Guard::None, nullptr}, {Guard::None, nullptr},
        {Guard::AdminOnly, nullptr},    {Guard::Flag, &pos::salison41}, {Guard::Flag, &pos::salison45},
        {Guard::Flag, &pos::salison20}, {Guard::Flag, &pos::salison20}, {Guard::None, nullptr},
        // The online account is the administrators'.
        {Guard::None, nullptr},         {Guard::None, nullptr},         {Guard::AdminOnly, nullptr},
    };
    ASSERT_EQ(homeentries::drawerEntries().size(), 12);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(homeentries::drawerEntries()[i].guard, entries[i].guard) << i;
        EXPECT_EQ(homeentries::drawerEntries()[i].flag, entries[i].flag) << i;
    }
}

// A shop that worked without logins at this workstation (its old lock
// preference off), on a file as the previous version leaves it: each login
// card says why it now holds the screen and where an administrator switches
// logins off, a cashier's login through it aside, until an administrator
// has logged in through one; the cards after that do not.
TEST_F(HomeScreenTest, EveryLoginCardTellsAWorkstationThatWorkedWithoutLoginsUntilAnAdministratorLogsIn)
{
    // The users are added first, and the table is then turned into its older form. The start-up
    // steps below thus meet a file that already has users but no login setting.
    support::addUser(QStringLiteral("المالك"), QStringLiteral("owner"), QStringLiteral("pw"), 1);
    support::addUser(QStringLiteral("بائع"), QStringLiteral("seller"), QStringLiteral("pw"));
    support::usersTableOfOlderVersions();
    ASSERT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM loginsetting")), 0);
    prefs::setBoolean(QStringLiteral("isl"), false);
    SqlDb db;
    // An empty result means that no step reported a failure. This has to run before the first home
    // screen, because the notice depends on what these steps make of the old preference.
    ASSERT_TRUE(startup::runAll(db, QStringLiteral("null")).isEmpty());

    // Tells whether the current card shows its notice and checks the wording whenever it does. A
    // missing card or label is recorded as a failure, so a false return alone means that the
    // notice is there but hidden.
    const auto noticeShown = [this] {
        LoginDialog* card = home()->loginDialog();
        EXPECT_NE(card, nullptr);
        auto* notice = card ? card->findChild<QLabel*>(QStringLiteral("notice")) : nullptr;
        EXPECT_NE(notice, nullptr);
        if (!notice)
            return false;
        if (notice->isVisible()) {
            EXPECT_EQ(notice->text(), S::rightsLockMoved().arg(S::usersSec()));
        }
        return notice->isVisible();
    };
    openHome();
    EXPECT_TRUE(noticeShown());
    // A cashier logs in first: the card still logs in as before, and the
    // next card tells it again.
    logInThroughDialog(QStringLiteral("seller"), QStringLiteral("pw"));
    EXPECT_NE(pos::iduser, 0);
    account::logout(home()->db());
    openHome();
    EXPECT_TRUE(noticeShown()) << "the administrator it addresses has not seen it";

    logInThroughDialog(QStringLiteral("owner"), QStringLiteral("pw"));
    // Fatal, since the last part has a meaning only if it was an administrator who logged in.
    ASSERT_EQ(pos::typeuser, 1);
    account::logout(home()->db());
    openHome();
    // The card still opens, as the lambda insists on one. Just the notice is gone.
    EXPECT_FALSE(noticeShown());
    // contains() is asked instead of the value, because a removed preference and a stored false
    // would read alike.
    EXPECT_FALSE(prefs::contains(QStringLiteral("isl")));
}

} // namespace
