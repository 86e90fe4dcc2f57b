// The users and security page and its dialogs in the program's window, on a
// real data file, driven by keys and clicks: adding users, giving one rights
// in the permissions dialog and logging in as that user; the add form's
// refusals; editing and deleting; the lock that holds as soon as it is
// switched on; a permissions write that fails.
#include "base/pos.h"
#include "base/prefs.h"
#include "base/messages.h"
#include "base/texts/s.h"
#include "data/selsec.h"
#include "domain/account/login.h"
#include "domain/account/loginprefs.h"
#include "domain/account/loginthrottle.h"
#include "domain/account/permissions.h"
#include "domain/account/users.h"
#include "support/modal.h"
#include "support/users.h"
#include "ui/home/logindialog.h"
#include "ui/settings/permissionsdialog.h"
#include "ui/settings/usersandsecurityscreen.h"
#include "ui/shell/languageswitch.h"
#include "ui/widgets/customswitch.h"

#include "pagefixture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

#include <sqlite3.h>

namespace {

// Tests the users and security page by driving it as a person would, then checking the widgets,
// the login state in pos and the rows of the data file. A test prepares users and a login, stores
// the result of openPage in m_page, and works through the helpers, which search under m_page and
// so need it set first. Usernames are enciphered in the file, so idOf enciphers a name before
// looking it up. Several tests change the file through a second connection while the page is open,
// to show that rights are read from the file when an action is taken and not remembered.
class UsersPageTest : public PageTest {
protected:
    UsersAndSecurityScreen* openPage() { return open<UsersAndSecurityScreen>(ScreenId::UsersAndSecurityScreen); }

    QLineEdit* field(const char* name) { return child<QLineEdit>(m_page, QString::fromLatin1(name)); }
    // An error label is named after its field: "fullName" has "fullNameError".
    QLabel* error(const char* name) { return child<QLabel>(m_page, QString::fromLatin1(name) + QStringLiteral("Error")); }

    // Types into the fields as they stand, so they should be empty. It does not report whether the
    // user was added; callers check the count, the list or the errors.
    void fillAndAdd(const QString& name, const QString& user, const QString& password, const QString& confirmation,
                    bool administrator)
    {
        type(field("fullName"), name);
        type(field("userName"), user);
        type(field("password"), password);
        type(field("confirmation"), confirmation);
        click(child<QPushButton>(m_page, administrator ? QStringLiteral("administrator") : QStringLiteral("plainUser")));
        click(child<QPushButton>(m_page, QStringLiteral("addUser")));
    }

    // The row of a user in the list, by id.
    QWidget* row(qint64 id)
    {
        // Rows carry the user's id as a dynamic property. Null comes back for an id not listed.
        // Tests ask for the row again after a change instead of keeping the pointer.
        for (QWidget* r : m_page->findChildren<QWidget*>(QStringLiteral("userRow")))
            if (r->property("userId").toLongLong() == id)
                return r;
        return nullptr;
    }

    QStringList listed()
    {
        QStringList users;
        // findChildren returns hidden widgets too, so a row drops out of this list only when it is
        // removed, not when it is merely hidden. An entry reads as username, slash, type.
        for (QWidget* r : m_page->findChildren<QWidget*>(QStringLiteral("userRow")))
            users << r->findChild<QLabel*>(QStringLiteral("rowUsername"))->text() + QLatin1Char('/')
                         + r->findChild<QLabel*>(QStringLiteral("rowType"))->text();
        return users;
    }

    qint64 idOf(const QString& username)
    {
        // The lookup by equality works because a name enciphers to the same text each time.
        const QString enciphered = support::testCipher().ewncrypt(username).value();
        const Rows rows = support::query(QStringLiteral("SELECT id FROM artists WHERE username = ?"), {enciphered});
        // 0 stands for no such user, the same value pos::iduser has when nobody is logged in.
        return rows.isEmpty() ? 0 : rows.first().integer("id");
    }

    qint64 count(const QString& table) { return support::scalarInt(QStringLiteral("SELECT count(*) FROM ") + table); }

    UsersAndSecurityScreen* m_page = nullptr;
};

TEST_F(UsersPageTest, AddedUserGetsRightsInTheDialogAndHasThemAtLogin)
{
    m_page = openPage();
    ASSERT_NE(m_page, nullptr);
    // The caption before a type is chosen; once an administrator has been added it reads
    // differently, as checked below.
    EXPECT_EQ(child<QPushButton>(m_page, QStringLiteral("addUser"))->text(), QStringLiteral("إضافة المستخدم"));
    fillAndAdd(QStringLiteral("المالك"), QStringLiteral("owner"), QStringLiteral("pw1"), QStringLiteral("pw1"), true);
    // The first administrator, made on a file without users, is logged in
    // to make the others.
    EXPECT_EQ(pos::iduser, idOf(QStringLiteral("owner")));
    EXPECT_EQ(pos::typeuser, 1);
    EXPECT_EQ(child<QPushButton>(m_page, QStringLiteral("addUser"))->text(), QStringLiteral("إضافة مدير"));
    fillAndAdd(QStringLiteral("بائع"), QStringLiteral("seller"), QStringLiteral("s3cret"), QStringLiteral("s3cret"), false);
    EXPECT_EQ(listed(), QStringList({QStringLiteral("owner/مدير"), QStringLiteral("seller/مستخدم")}));
    // A successful add empties all four fields, which lets fillAndAdd be called again.
    for (const char* name : {"fullName", "userName", "password", "confirmation"})
        EXPECT_TRUE(field(name)->text().isEmpty()) << name;
    const qint64 seller = idOf(QStringLiteral("seller"));
    ASSERT_NE(seller, 0);

    click(row(seller)->findChild<QToolButton*>(QStringLiteral("rowPermissions")));
    auto* dialog = shown<PermissionsDialogg>(QStringLiteral("permissionsDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(child<QLabel>(dialog, QStringLiteral("userName"))->text(), QStringLiteral("بائع"));
    // The status line is off at first and turns on further down, after main switches have been
    // clicked.
    EXPECT_EQ(child<QLabel>(dialog, QStringLiteral("status"))->text(), QStringLiteral("✖ معطل"));

    // Inventory: the main switch, then two entries.
    click(child<QPushButton>(dialog, QStringLiteral("category_inventory")));
    // The switches inside the entries share the name "switch", so the entry is found first and its
    // switch within it. It stays disabled until the category's main switch is on.
    auto* add = child<QWidget>(dialog, QStringLiteral("entry_add"))->findChild<CustomSwitch*>(QStringLiteral("switch"));
    EXPECT_FALSE(add->isEnabled());
    click(child<CustomSwitch>(dialog, QStringLiteral("mainSwitch")));
    EXPECT_TRUE(add->isEnabled());
    click(add);
    click(child<QWidget>(dialog, QStringLiteral("entry_delete"))->findChild<CustomSwitch*>(QStringLiteral("switch")));
    // Sales: the main switch and the discount.
    click(child<QPushButton>(dialog, QStringLiteral("category_sales")));
    // The main switch is looked up again after the change of category; the same object name now
    // stands for the one of sales.
    click(child<CustomSwitch>(dialog, QStringLiteral("mainSwitch")));
    click(child<QWidget>(dialog, QStringLiteral("entry_discount"))->findChild<CustomSwitch*>(QStringLiteral("switch")));
    EXPECT_EQ(child<QLabel>(dialog, QStringLiteral("status"))->text(), QStringLiteral("✔ مفعل"));
    // Sales is the open category by now, so the dot on the inventory button is what tells that
    // inventory is on. isVisibleTo asks about the dot relative to the dialog, whatever the state
    // of the window around it.
    EXPECT_TRUE(child<QPushButton>(dialog, QStringLiteral("category_inventory"))
                    ->findChild<QLabel*>(QStringLiteral("dot"))
                    ->isVisibleTo(dialog));
    click(child<QPushButton>(dialog, QStringLiteral("save")));
    // A save that succeeds closes the dialog; the last test covers one that fails.
    EXPECT_EQ(shown<PermissionsDialogg>(QStringLiteral("permissionsDialog")), nullptr);

    // The seller logs in through the login dialog and holds those rights.
    pos::salison20 = true; // left from someone else's login
    // Shown and not executed, so the test keeps control and can send the keys itself. Return in
    // the password field submits the login.
    LoginDialog login(pos::sqldb(), support::testCipher(), account::readRows(pos::sqldb()), QString(), m_window.get());
    login.show();
    type(login.findChild<QLineEdit*>(QStringLiteral("userName")), QStringLiteral("seller"));
    auto* password = login.findChild<QLineEdit*>(QStringLiteral("password"));
    type(password, QStringLiteral("s3cret"));
    QTest::keyClick(password, Qt::Key_Return);
    // Until now the owner was logged in, so this id proves that the login replaced it. It is fatal
    // because the flags below mean nothing otherwise.
    ASSERT_EQ(pos::iduser, seller);
    EXPECT_EQ(pos::typeuser, 0);
    // Gathers the columns whose flags are on after the login. Five switches were clicked, two main
    // ones and three entries, and five columns are expected. The comparison is exact, so a flag
    // left on from before would add a column and fail.
    QStringList on;
    for (const account::FlagColumn& f : account::flagColumns())
        if (*f.flag)
            on << f.column;
    EXPECT_EQ(on, QStringList({QStringLiteral("ison"), QStringLiteral("ison3"), QStringLiteral("ison31"),
                               QStringLiteral("ison32"), QStringLiteral("ison34")}));
}

TEST_F(UsersPageTest, AddFormSaysWhatIsMissingAndKeepsWhatWasTyped)
{
    m_page = openPage();
    click(child<QPushButton>(m_page, QStringLiteral("addUser")));
    EXPECT_TRUE(error("fullName")->isVisible());
    EXPECT_EQ(error("fullName")->text(), S::userNameRequired());

    type(field("fullName"), QStringLiteral("Owner"));
    EXPECT_FALSE(error("fullName")->isVisible()); // typing clears it
    type(field("userName"), QStringLiteral("owner"));
    type(field("password"), QStringLiteral("abc"));
    // One letter off from "abc", so the mismatch is the one thing wrong with the form.
    type(field("confirmation"), QStringLiteral("abd"));
    click(child<QPushButton>(m_page, QStringLiteral("administrator")));
    click(child<QPushButton>(m_page, QStringLiteral("addUser")));
    EXPECT_EQ(error("confirmation")->text(), S::userPasswordsDiffer());
    EXPECT_TRUE(error("confirmation")->isVisible());
    // The refusal leaves even the password in place, so the next attempt needs only the
    // confirmation corrected.
    EXPECT_EQ(field("password")->text(), QStringLiteral("abc"));
    EXPECT_EQ(count(QStringLiteral("artists")), 0);

    // A login name in use is refused without a word; the form keeps its texts.
    support::logInAs(support::addUser(QStringLiteral("x"), QStringLiteral("owner"), QStringLiteral("p"), 1));
    // Backspace and "c" turn "abd" into "abc". The passwords now match, and the login name already
    // in use is the only reason left to refuse.
    QTest::keyClick(field("confirmation"), Qt::Key_Backspace);
    type(field("confirmation"), QStringLiteral("c"));
    click(child<QPushButton>(m_page, QStringLiteral("addUser")));
    for (const char* name : {"fullName", "userName", "password", "confirmation"})
        EXPECT_FALSE(error(name)->isVisible()) << name;
    EXPECT_EQ(field("userName")->text(), QStringLiteral("owner"));
    // The one row is the user added directly above, not one from the form.
    EXPECT_EQ(count(QStringLiteral("artists")), 1);
}

TEST_F(UsersPageTest, EditAndDeleteThroughTheRowButtons)
{
    const qint64 owner = support::addUser(QStringLiteral("المالك"), QStringLiteral("owner"), QStringLiteral("pw"), 1);
    const qint64 seller = support::addUser(QStringLiteral("بائع"), QStringLiteral("seller"), QStringLiteral("1234"));
    // Once the file has users, the page opens only for an administrator.
    support::logInAs(owner);
    m_page = openPage();

    // The edit dialog shows the names, never the password; a name in use
    // keeps it open with the reason.
    click(row(seller)->findChild<QToolButton*>(QStringLiteral("rowEdit")));
    QDialog* edit = shown(QStringLiteral("userEditDialog"));
    ASSERT_NE(edit, nullptr);
    auto* username = child<QLineEdit>(edit, QStringLiteral("editUsername"));
    EXPECT_EQ(child<QLineEdit>(edit, QStringLiteral("editName"))->text(), QStringLiteral("بائع"));
    EXPECT_EQ(username->text(), QStringLiteral("seller"));
    EXPECT_TRUE(child<QLineEdit>(edit, QStringLiteral("editPassword"))->text().isEmpty());
    // Typing replaces a selection; without this the new name would be added to "seller".
    username->selectAll();
    type(username, QStringLiteral("owner"));
    click(child<QPushButton>(edit, QStringLiteral("editSave")));
    // The same dialog must still be open, not a new one in its place.
    ASSERT_EQ(shown(QStringLiteral("userEditDialog")), edit);
    EXPECT_EQ(child<QLabel>(edit, QStringLiteral("editUsernameError"))->text(), S::userLoginTaken());
    username->selectAll();
    type(username, QStringLiteral("till"));
    click(child<QPushButton>(edit, QStringLiteral("editSave")));
    EXPECT_EQ(shown(QStringLiteral("userEditDialog")), nullptr);
    EXPECT_EQ(listed(), QStringList({QStringLiteral("owner/مدير"), QStringLiteral("till/مستخدم")}));
    // The password field was left empty when saving, and the old password still works with the new
    // name: an empty field keeps the password.
    EXPECT_EQ(account::attemptLogin(pos::sqldb(), support::testCipher(), QStringLiteral("till"), QStringLiteral("1234")),
              account::LoginCheck::LoggedIn);
    // The attempt above logged the seller in. The deletes below need the administrator, so that
    // state is dropped and the owner put back.
    support::resetLoginState();
    support::logInAs(owner);

    // The only administrator stays, with the refusal; a plain user goes.
    click(row(owner)->findChild<QToolButton*>(QStringLiteral("rowDelete")));
    QDialog* confirm = shown(QStringLiteral("userDeleteConfirmation"));
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(child<QLabel>(confirm, QStringLiteral("question"))->text().contains(QStringLiteral("المالك")));
    // The question is asked first even for the only administrator; the refusal comes after the
    // answer, and both users are still there.
    ASSERT_TRUE(support::clickButton(confirm, QStringLiteral("حذف")));
    QDialog* refusal = shown(QStringLiteral("userDeleteRefusal"));
    ASSERT_NE(refusal, nullptr);
    ASSERT_TRUE(support::clickButton(refusal, QStringLiteral("فهمت")));
    EXPECT_EQ(count(QStringLiteral("artists")), 2);

    click(row(seller)->findChild<QToolButton*>(QStringLiteral("rowDelete")));
    // Cancelling deletes nothing. The second round confirms and removes the seller.
    ASSERT_TRUE(support::clickButton(shown(QStringLiteral("userDeleteConfirmation")), QStringLiteral("إلغاء")));
    EXPECT_EQ(count(QStringLiteral("artists")), 2);
    click(row(seller)->findChild<QToolButton*>(QStringLiteral("rowDelete")));
    ASSERT_TRUE(support::clickButton(shown(QStringLiteral("userDeleteConfirmation")), QStringLiteral("حذف")));
    // Lets pending events run before the list is read.
    QApplication::processEvents();
    EXPECT_EQ(listed(), QStringList({QStringLiteral("owner/مدير")}));
    // The rights row goes with the user, so no row is left under that id.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM salhyat WHERE id_aml = ?"), {seller}), 0);
}

TEST_F(UsersPageTest, SearchFiltersTheListAndUnreadableRowsAreMarked)
{
    support::logInAs(support::addUser(QStringLiteral("Omar"), QStringLiteral("till1"), QStringLiteral("p"), 1));
    support::addUser(QStringLiteral("Ali"), QStringLiteral("till2"), QStringLiteral("p"));
    const qint64 broken = support::addUser(QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("p"));
    // Puts a text in the column that the cipher cannot read back. The page must still list the
    // row, with a marker in place of the username.
    support::query(QStringLiteral("UPDATE artists SET username = 'not a cipher text' WHERE id = ?"), {broken});
    m_page = openPage();
    EXPECT_EQ(listed(), QStringList({QStringLiteral("till1/مدير"), QStringLiteral("till2/مستخدم"),
                                     S::userRecordUnreadable() + QStringLiteral("/مستخدم")}));
    // "ALI" matches the full name "Ali" whatever the case; the username "till2" does not contain
    // it. The unreadable row drops out as well.
    type(child<QLineEdit>(m_page, QStringLiteral("search")), QStringLiteral("ALI"));
    QApplication::processEvents();
    EXPECT_EQ(listed(), QStringList({QStringLiteral("till2/مستخدم")}));
}

TEST_F(UsersPageTest, OnlyALoggedInAdministratorAsTheFileHoldsItNow)
{
    const qint64 seller = support::addUser(QStringLiteral("بائع"), QStringLiteral("seller"), QStringLiteral("p"));
    const qint64 owner = support::addUser(QStringLiteral("المالك"), QStringLiteral("owner"), QStringLiteral("p"), 1);

    // A plain user logged in, or nobody, whatever the lock and the old
    // preference say: the denial over an empty page, which leaves once the
    // denial is closed.
    prefs::setBoolean(QStringLiteral("isl"), false);
    // Four rounds: the lock on and off, each with a plain user and with nobody logged in. All must
    // end in the same denial.
    for (const bool lock : {true, false}) {
        for (const qint64 who : {seller, qint64(0)}) {
            SCOPED_TRACE(testing::Message() << "lock " << lock << " user " << who);
            support::setShopLock(lock);
            // Logs out whoever the round before left, so that a round with id 0 really has nobody.
            support::resetLoginState();
            if (who != 0)
                support::logInAs(who);
            m_page = openPage();
            ASSERT_NE(m_page, nullptr);
            QDialog* denied = shown(QStringLiteral("notacces"));
            ASSERT_NE(denied, nullptr);
            EXPECT_FALSE(child<QWidget>(m_page, QStringLiteral("listPanel"))->isVisible());
            // The rows are not built at all, which is stricter than the hidden panel checked
            // above.
            EXPECT_TRUE(m_page->findChildren<QWidget*>(QStringLiteral("userRow")).isEmpty());
            denied->findChild<QPushButton*>()->click();
            QApplication::processEvents();
            // Only the pointer is compared, since the page may be gone by now.
            EXPECT_NE(nav().top(), m_page);
        }
    }
    // The key is removed so that the later check for its absence can show that the page does not
    // write it.
    prefs::remove(QStringLiteral("isl"));

    // The administrator: the page opens, and its switch is the shop's lock
    // in the data file, not a preference.
    support::setShopLock(true);
    support::logInAs(owner);
    m_page = openPage();
    ASSERT_EQ(shown(QStringLiteral("notacces")), nullptr);
    auto* lock = child<CustomSwitch>(m_page, QStringLiteral("lockSwitch"));
    EXPECT_TRUE(lock->value());
    click(lock);
    // The click writes the lock to the file at once; there is no separate save.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT lockon FROM loginsetting WHERE id = 1")), 0);
    EXPECT_FALSE(prefs::contains(QStringLiteral("isl")));
    click(lock);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT lockon FROM loginsetting WHERE id = 1")), 1);

    // The permissions dialog opened, then the administrator demoted on
    // another workstation: its save is refused.
    click(row(seller)->findChild<QToolButton*>(QStringLiteral("rowPermissions")));
    auto* dialog = shown<PermissionsDialogg>(QStringLiteral("permissionsDialog"));
    ASSERT_NE(dialog, nullptr);
    click(child<CustomSwitch>(dialog, QStringLiteral("mainSwitch")));
    // The change goes round this process, whose login state still says administrator. Only a fresh
    // look at the file when saving can refuse.
    support::onSecondConnection(QStringLiteral("UPDATE artists SET type = 0 WHERE id = %1").arg(owner));
    click(child<QPushButton>(dialog, QStringLiteral("save")));
    QDialog* denied = shown(QStringLiteral("notacces"));
    ASSERT_NE(denied, nullptr);
    // The refused save leaves the dialog open and the seller's right unwritten, although the
    // switch was on.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT ison FROM salhyat WHERE id_aml = ?"), {seller}), 0);
    denied->findChild<QPushButton*>()->click();
    dialog->reject();

    // Nor may the demoted one add a user or switch the lock.
    fillAndAdd(QStringLiteral("ثالث"), QStringLiteral("third"), QStringLiteral("p"), QStringLiteral("p"), true);
    ASSERT_NE(shown(QStringLiteral("notacces")), nullptr);
    shown(QStringLiteral("notacces"))->findChild<QPushButton*>()->click();
    // Still the seller and the owner: the refused add wrote nothing.
    EXPECT_EQ(count(QStringLiteral("artists")), 2);
    click(lock);
    ASSERT_NE(shown(QStringLiteral("notacces")), nullptr);
    shown(QStringLiteral("notacces"))->findChild<QPushButton*>()->click();
    // The click was refused, so the file keeps 1 and the switch shows on again, in step with it.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT lockon FROM loginsetting WHERE id = 1")), 1);
    EXPECT_TRUE(lock->value());

    // Deleted on another workstation: logged out, and told so.
    support::onSecondConnection(QStringLiteral("DELETE FROM artists WHERE id = %1").arg(owner));
    // The seller's row is still on the page from before, so its button can be clicked. The click
    // makes the page look the logged-in user up and find no row.
    click(row(seller)->findChild<QToolButton*>(QStringLiteral("rowEdit")));
    QDialog* gone = shown(QStringLiteral("notacces"));
    ASSERT_NE(gone, nullptr);
    EXPECT_EQ(child<QLabel>(gone, QStringLiteral("content"))->text(), S::rightsUserGone());
    // The login state is cleared too: 0 means nobody is logged in.
    EXPECT_EQ(pos::iduser, 0);
}

// On a file without users the page is open, and says why a plain user cannot
// come first.
TEST_F(UsersPageTest, TheFirstUserMustBeAnAdministratorAndThePageSaysSo)
{
    m_page = openPage();
    ASSERT_EQ(shown(QStringLiteral("notacces")), nullptr);
    auto* why = child<QLabel>(m_page, QStringLiteral("typeError"));
    // The reason stays hidden until a plain user is actually tried.
    EXPECT_FALSE(why->isVisible());
    fillAndAdd(QStringLiteral("بائع"), QStringLiteral("seller"), QStringLiteral("p"), QStringLiteral("p"), false);
    EXPECT_EQ(count(QStringLiteral("artists")), 0);
    EXPECT_TRUE(why->isVisible());
    EXPECT_EQ(why->text(), S::rightsFirstUserAdmin());
    EXPECT_EQ(field("userName")->text(), QStringLiteral("seller"));
    // The refusal kept the texts, so changing the type and clicking again is enough.
    click(child<QPushButton>(m_page, QStringLiteral("administrator")));
    click(child<QPushButton>(m_page, QStringLiteral("addUser")));
    EXPECT_EQ(count(QStringLiteral("artists")), 1);
    EXPECT_FALSE(why->isVisible());
    // The file has a single user here, so the query needs no condition; 1 is the administrator
    // type.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT type FROM artists")), 1);
}

// The administrator asks for the old users file: its users come in beside
// the file's own, a login name here already stays out, and what came is said.
TEST_F(UsersPageTest, TheAdministratorMovesTheOldUsersAndIsToldWho)
{
    const securete::Cipher c = support::testCipher();
    support::logInAs(support::addUser(QStringLiteral("المالك"), QStringLiteral("owner"), QStringLiteral("p"), 1));
    const QString old = selsec::oldUsersFilePath();
    // The folder may not exist yet, and SQLite creates a missing file but not a missing directory.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(old).absolutePath()));
    {
        // The old file is a separate database, so it is written with SQLite directly. It is closed
        // again before the page reads it.
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(old.toUtf8().constData(), &h), SQLITE_OK);
        // Two old users: a plain one with a new login name, and an administrator whose login name
        // "owner" is already in the data file. The four values go in with one arg call, which
        // replaces the markers in a single pass, so a percent sign inside a value is not taken for
        // another marker.
        const QByteArray sql =
            QStringLiteral("CREATE TABLE artists (id INTEGER PRIMARY KEY, name TEXT, username TEXT, pass TEXT, "
                           "state INTEGER, type INTEGER);"
                           "INSERT INTO artists VALUES (3, '%1', '%2', 'x', 0, 0);"
                           "INSERT INTO artists VALUES (4, '%3', '%4', 'x', 0, 1);")
                .arg(c.ewncrypt(QStringLiteral("قديم")).value(), c.ewncrypt(QStringLiteral("oldtill")).value(),
                     c.ewncrypt(QStringLiteral("آخر")).value(), c.ewncrypt(QStringLiteral("owner")).value())
                .toUtf8();
        ASSERT_EQ(sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(h);
    }
    m_page = openPage();
    click(child<QPushButton>(m_page, QStringLiteral("moveOldUsers")));
    auto* note = qobject_cast<QMessageBox*>(shown(QStringLiteral("movedUsers")));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->text().contains(QStringLiteral("قديم")));
    // Users who came in are named. The one who stayed out is only counted, so the note holds the
    // number 1 and not that name.
    EXPECT_FALSE(note->text().contains(QStringLiteral("آخر")));
    EXPECT_TRUE(note->text().contains(S::rightsUsersAlreadyThere().arg(1)));
    note->close();
    // The moved user keeps type 0 and is listed as a plain user, beside the owner already here.
    EXPECT_EQ(listed(), QStringList({QStringLiteral("owner/مدير"), QStringLiteral("oldtill/مستخدم")}));
    // Removed so that a later test does not find old users to move.
    QFile::remove(old);
}

// A name held after failed logins (here by a workstation whose clock is a
// year ahead) shows a lift button on its row; the administrator's click
// lets the user in at once. A lift asked by an administrator demoted
// meanwhile is refused.
TEST_F(UsersPageTest, TheAdministratorLiftsAHeldNamesWait)
{
    const qint64 seller = support::addUser(QStringLiteral("بائع"), QStringLiteral("seller"), QStringLiteral("pw"));
    const qint64 till = support::addUser(QStringLiteral("صندوق"), QStringLiteral("till"), QStringLiteral("pw"));
    const qint64 owner = support::addUser(QStringLiteral("المالك"), QStringLiteral("owner"), QStringLiteral("p"), 1);
    // 365 days are 31,536,000 seconds. Failures stamped that far ahead give a hold that cannot run
    // out while the test runs.
    const qint64 ahead = QDateTime::currentSecsSinceEpoch() + 365LL * 24 * 3600;
    SqlDb db;
    for (const char* name : {"seller", "till"}) {
        // The free failures are used up for both names. Two are held so that lifting one can be
        // shown to leave the other alone.
        for (int i = 0; i < account::freeFailures; ++i)
            ASSERT_TRUE(account::countFailure(db, QString::fromLatin1(name), ahead).ok());
    }
    support::logInAs(owner);
    m_page = openPage();
    // The owner has no failed logins, so the row has no lift button.
    EXPECT_EQ(row(owner)->findChild<QToolButton*>(QStringLiteral("rowLift")), nullptr);
    auto* lift = row(seller)->findChild<QToolButton*>(QStringLiteral("rowLift"));
    ASSERT_NE(lift, nullptr);
    EXPECT_EQ(lift->text(), S::rightsLiftHold());
    ASSERT_NE(row(till)->findChild<QToolButton*>(QStringLiteral("rowLift")), nullptr);

    click(lift);
    EXPECT_FALSE(account::isHeld(db, QStringLiteral("seller")));
    // The row is looked up again: with the hold gone, its button is gone too.
    EXPECT_EQ(row(seller)->findChild<QToolButton*>(QStringLiteral("rowLift")), nullptr);
    // The other held name still waits.
    EXPECT_TRUE(account::isHeld(db, QStringLiteral("till")));
    // Measured by this machine's clock, not the one a year ahead.
    EXPECT_GT(account::secondsToWait(db, QStringLiteral("till"), QDateTime::currentSecsSinceEpoch()), 0);

    // The demotion reaches the file only, so the page on screen still offers the button, and the
    // refusal has to come at the click.
    support::onSecondConnection(QStringLiteral("UPDATE artists SET type = 0 WHERE id = %1").arg(owner));
    click(row(till)->findChild<QToolButton*>(QStringLiteral("rowLift")));
    QDialog* denied = shown(QStringLiteral("notacces"));
    ASSERT_NE(denied, nullptr);
    denied->findChild<QPushButton*>()->click();
    // The denied click changed nothing: the name is held as before.
    EXPECT_TRUE(account::isHeld(db, QStringLiteral("till")));

    // The owner's login is dropped first. The seller then gets in on the first try, with no wait
    // left from the counted failures.
    support::resetLoginState();
    EXPECT_EQ(account::attemptLogin(db, support::testCipher(), QStringLiteral("seller"), QStringLiteral("pw")),
              account::LoginCheck::LoggedIn);
}

// Under the lock switch, what switching it off means, in the page's
// language.
TEST_F(UsersPageTest, TheLockSwitchSaysWhatLoginsOffMean)
{
    support::logInAs(support::addUser(QStringLiteral("المالك"), QStringLiteral("owner"), QStringLiteral("p"), 1));
    for (const char* code : {"ar", "fr", "en"}) {
        SCOPED_TRACE(code);
        languageswitch::apply(texts::Locale{QString::fromLatin1(code), {}});
        // Opened anew for each language, and m_page then points to the latest page, which is the
        // one checked.
        m_page = openPage();
        auto* note = child<QLabel>(m_page, QStringLiteral("lockOffNote"));
        EXPECT_TRUE(note->isVisible());
        EXPECT_EQ(note->text(), S::rightsLockOffMeans());
        // The same text reached by its key, so the function in S and the entry in the messages
        // must agree in each language.
        EXPECT_EQ(note->text(), messages::byKey(QStringLiteral("rightsLockOffMeans")));
        // It stands under the switch.
        const auto* lock = child<CustomSwitch>(m_page, QStringLiteral("lockSwitch"));
        // Both positions are mapped into the page, since the widgets may have different parents.
        // The note's top must lie below the switch's lower edge.
        EXPECT_GT(note->mapTo(m_page, QPoint(0, 0)).y(), lock->mapTo(m_page, QPoint(0, lock->height())).y());
    }
    // The language outlives this test, and other tests here compare with Arabic texts, so it is
    // set back.
    languageswitch::apply(texts::Locale{QStringLiteral("ar"), {}});
    EXPECT_TRUE(S::rightsLockOffMeans().startsWith(QStringLiteral("عند إيقاف تسجيل الدخول")));
}

TEST_F(UsersPageTest, FailedPermissionsWriteKeepsTheDialogOpenAndSaysSo)
{
    const qint64 seller = support::addUser(QStringLiteral("بائع"), QStringLiteral("seller"), QStringLiteral("p"));
    support::logInAs(support::addUser(QStringLiteral("المالك"), QStringLiteral("owner"), QStringLiteral("p"), 1));
    m_page = openPage();
    click(row(seller)->findChild<QToolButton*>(QStringLiteral("rowPermissions")));
    auto* dialog = shown<PermissionsDialogg>(QStringLiteral("permissionsDialog"));
    ASSERT_NE(dialog, nullptr);
    // No category was clicked, so this is the main switch of sales, the one the dialog opens on;
    // the last check reads it under that name.
    click(child<CustomSwitch>(dialog, QStringLiteral("mainSwitch")));
    // The trigger is made after the dialog has opened, so loading the rights works and only the
    // write fails. It aborts updates of the rights table and leaves reads alone.
    ASSERT_TRUE(SqlDb()
                    .executeScript(QStringLiteral(
                        "CREATE TRIGGER refuse BEFORE UPDATE ON salhyat BEGIN SELECT RAISE(ABORT, 'no'); END"))
                    .ok());
    click(child<QPushButton>(dialog, QStringLiteral("save")));
    // Unlike a successful save, this one must not close the dialog, or the choices would be lost
    // with it.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(child<QLabel>(dialog, QStringLiteral("failure"))->text(), S::permissionsNotSaved());
    EXPECT_TRUE(child<QLabel>(dialog, QStringLiteral("failure"))->isVisible());
    EXPECT_TRUE(dialog->form().mainValue(QStringLiteral("sales"))); // the choices stay for another try
}

} // namespace
