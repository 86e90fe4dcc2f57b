// The users page's rules on a real data file: what the add form refuses and
// what it writes, the edit dialog's checks, the delete that keeps the last
// administrator, and the list as the page shows it.
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/account/login.h"
#include "domain/account/remember.h"
#include "domain/account/userform.h"
#include "domain/account/users.h"
#include "support/datafile.h"
#include "support/users.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using account::AddRefusal;
using account::EditRefusal;

// Drives the users page's functions on a fresh data file and judges them by the rows left in
// `artists` and `salhyat`, not by the returned value alone. A refused form or deletion is still an
// ok() result that carries the reason; a result that is not ok() means the storage failed, as with
// a refusing trigger or a dropped table. Several tests finish with attemptLogin, which ties what
// the forms write to what login accepts and loads into the process-wide state.
class UserFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        support::freshDataFile(m_dir);
        support::resetLoginState();
    }
    void TearDown() override
    {
        support::resetLoginState();
        // Runs before the members are destroyed, so the connections are closed while the temporary
        // directory still exists. On Windows an open file would keep that directory from being
        // removed.
        SqlDb::closeAll();
    }

    qint64 users() { return support::scalarInt(QStringLiteral("SELECT count(*) FROM artists")); }
    qint64 permissionRows() { return support::scalarInt(QStringLiteral("SELECT count(*) FROM salhyat")); }
    // A full snapshot of the table, sorted by id so that two snapshots can be compared with ==.
    // Any changed column makes them differ, the stored password included.
    QList<QVariantMap> userRows()
    {
        QList<QVariantMap> rows;
        for (const Row& r : support::query(QStringLiteral("SELECT * FROM artists ORDER BY id")))
            rows << r.toMap();
        return rows;
    }

    QTemporaryDir m_dir;
    SqlDb m_db;
    // Has to match the cipher behind support::addUser, because the tests log in and list users
    // through this one.
    securete::Cipher m_cipher = support::testCipher();
};

TEST_F(UserFormTest, AddRefusesWhatCannotBeAUserAndWritesNothing)
{
    // Each form carries one fault. The empty password has an equally empty confirmation, so the
    // two agree and only emptiness is left to refuse, and all but the last form ask for an
    // administrator, which keeps the first-user rule out of their way.
    const struct {
        const char* name;
        account::AddForm form;
        AddRefusal refused;
    } cases[] = {
        {"empty full name", {"", "u", "p", "p", true}, AddRefusal::NameEmpty},
        {"blank full name", {"   ", "u", "p", "p", true}, AddRefusal::NameEmpty},
        {"empty user name", {"n", "", "p", "p", true}, AddRefusal::UsernameEmpty},
        {"empty password", {"n", "u", "", "", true}, AddRefusal::PasswordEmpty},
        {"confirmation unlike the password", {"n", "u", "secret", "Secret", true}, AddRefusal::ConfirmationDiffers},
        {"first user not an administrator", {"n", "u", "p", "p", false}, AddRefusal::FirstUserNotAdministrator},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto added = account::addFromForm(m_db, m_cipher, c.form);
        ASSERT_TRUE(added.ok());
        EXPECT_EQ(added.value().refused, c.refused);
        // The last case depends on this as well: it only concerns the first user while the table
        // is still empty.
        EXPECT_EQ(users(), 0);
        EXPECT_EQ(permissionRows(), 0);
    }
    EXPECT_FALSE(account::isSilent(AddRefusal::ConfirmationDiffers));
    // The first user must be an administrator, and the form says so.
    EXPECT_FALSE(account::isSilent(AddRefusal::FirstUserNotAdministrator));
    EXPECT_EQ(account::refusalText(AddRefusal::FirstUserNotAdministrator), S::rightsFirstUserAdmin());
}

TEST_F(UserFormTest, AddWritesAnEncipheredUserWithEveryFlagOffAndRefusesNamesInUse)
{
    auto first = account::addFromForm(m_db, m_cipher, {"المالك", "owner", "pw", "pw", true});
    ASSERT_TRUE(first.ok());
    // The refusal is optional, and an empty one means the user was written. The test must stop
    // otherwise, since userId is used below.
    ASSERT_FALSE(first.value().refused);
    const Row row = support::query(QStringLiteral("SELECT * FROM artists WHERE id = ?"), {first.value().userId}).value(0);
    EXPECT_EQ(row.integer("type"), 1);
    // Enciphering the same text again has to give the same result; without that, neither this
    // comparison nor the search for names in use could work.
    EXPECT_EQ(row.text("name"), m_cipher.ewncrypt(QStringLiteral("المالك")).value());
    EXPECT_EQ(row.text("username"), m_cipher.ewncrypt(QStringLiteral("owner")).value());
    // The password is stored as a hash, not enciphered like the names, so only its form is checked
    // here; the logins check that it matches.
    EXPECT_TRUE(securete::isPasswordHash(row.text("pass")));
    const Row flags = support::query(QStringLiteral("SELECT * FROM salhyat WHERE id_aml = ?"), {first.value().userId}).value(0);
    for (const QString& column : flags.names()) {
        // id_aml holds the owner's id, not a right, so it is not zero.
        if (column != QLatin1String("id_aml")) {
            EXPECT_EQ(flags.integer(column), 0) << column.toStdString();
        }
    }

    // Names are compared exactly as typed, in their enciphered form.
    const struct {
        // The cases run in order on one data file. The second is refused and writes nothing, which
        // leaves its full name free for the third; "Owner" differs from the existing "owner" only
        // in case and is accepted.
        const char* name;
        account::AddForm form;
        std::optional<AddRefusal> refused;
    } cases[] = {
        {"full name in use", {"المالك", "other", "p", "p", false}, AddRefusal::NameExists},
        {"user name in use", {"بائع", "owner", "p", "p", false}, AddRefusal::UsernameExists},
        {"plain user once an administrator exists", {"بائع", "Owner", "p", "p", false}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Counted anew in each round because an accepted form adds a row: the two refusals leave
        // one user, the third case makes it two.
        const qint64 before = users();
        auto added = account::addFromForm(m_db, m_cipher, c.form);
        ASSERT_TRUE(added.ok());
        EXPECT_EQ(added.value().refused, c.refused);
        EXPECT_EQ(users(), before + (c.refused ? 0 : 1));
        // Each user has one permission row, so a refusal must not leave a stray one and an
        // accepted form must add its own.
        EXPECT_EQ(permissionRows(), users());
    }
    EXPECT_EQ(account::attemptLogin(m_db, m_cipher, QStringLiteral("Owner"), QStringLiteral("p")),
              account::LoginCheck::LoggedIn);
    EXPECT_EQ(pos::typeuser, 0);
}

TEST_F(UserFormTest, EditChecksNamesAndKeepsTheStoredPasswordWhenNoneIsTyped)
{
    const qint64 owner = support::addUser(QStringLiteral("المالك"), QStringLiteral("owner"), QStringLiteral("pw"), 1);
    // ison3 is set so that the login after the edit can show that the permission row was kept.
    const qint64 seller =
        support::addUser(QStringLiteral("بائع"), QStringLiteral("seller"), QStringLiteral("1234"), 0, {"ison3"});

    // Apart from the fault under test, each form holds the seller's own names. The last one uses
    // names nobody has, so that only the missing user 99 can be the reason.
    const struct {
        const char* name;
        qint64 user;
        account::EditForm form;
        EditRefusal refused;
    } refusals[] = {
        {"empty display name", seller, {" ", "seller", ""}, EditRefusal::NameEmpty},
        {"empty login name", seller, {"بائع", "", ""}, EditRefusal::UsernameEmpty},
        {"another user's display name", seller, {"المالك", "seller", ""}, EditRefusal::NameTaken},
        {"another user's login name", seller, {"بائع", "owner", ""}, EditRefusal::UsernameTaken},
        {"user deleted meanwhile", 99, {"x", "y", ""}, EditRefusal::Missing},
    };
    // Taken once, before the loop: a refused edit that wrote anything would fail its own case and
    // those after it.
    const QList<QVariantMap> before = userRows();
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.name);
        auto edited = account::editFromForm(m_db, m_cipher, c.user, c.form);
        ASSERT_TRUE(edited.ok());
        EXPECT_EQ(edited.value(), c.refused);
        EXPECT_EQ(userRows(), before);
    }

    // Its own names pass; an empty password keeps the stored one.
    auto kept = account::editFromForm(m_db, m_cipher, seller, {"بائع الصباح", "seller", ""});
    ASSERT_TRUE(kept.ok());
    // No value means no refusal, so false is the success answer here.
    EXPECT_FALSE(kept.value());
    // The old password still opens the account, which shows the empty field did not overwrite the
    // hash. The same login loads the name, type and flags checked next.
    EXPECT_EQ(account::attemptLogin(m_db, m_cipher, QStringLiteral("seller"), QStringLiteral("1234")),
              account::LoginCheck::LoggedIn);
    EXPECT_EQ(pos::nameuser, QStringLiteral("بائع الصباح"));
    EXPECT_TRUE(pos::salison3); // the permission row stays
    EXPECT_EQ(pos::typeuser, 0);

    auto changed = account::editFromForm(m_db, m_cipher, seller, {"بائع الصباح", "morning", "5678"});
    ASSERT_TRUE(changed.ok());
    EXPECT_FALSE(changed.value());
    // The old password must stop working, not merely the new one start; the login name changed in
    // the same edit.
    EXPECT_EQ(account::attemptLogin(m_db, m_cipher, QStringLiteral("morning"), QStringLiteral("1234")),
              account::LoginCheck::WrongCredentials);
    EXPECT_EQ(account::attemptLogin(m_db, m_cipher, QStringLiteral("morning"), QStringLiteral("5678")),
              account::LoginCheck::LoggedIn);
    // Editing the seller must not touch another user's row: the owner is still an administrator.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT type FROM artists WHERE id = ?"), {owner}), 1);
}

TEST_F(UserFormTest, DeleteKeepsTheLastAdministratorAndTakesEverythingOfTheUserAtOnce)
{
    const qint64 first = support::addUser(QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("p"), 1);
    const qint64 second = support::addUser(QStringLiteral("b"), QStringLiteral("b"), QStringLiteral("p"), 1);
    const qint64 seller = support::addUser(QStringLiteral("c"), QStringLiteral("c"), QStringLiteral("p"), 0);
    // Type 2 is neither the plain 0 nor the administrator's 1. With one administrator left,
    // deleting this user is refused too, while the plain user can go.
    const qint64 odd = support::addUser(QStringLiteral("d"), QStringLiteral("d"), QStringLiteral("p"), 2);
    // A second permission row of the same user goes too.
    support::query(QStringLiteral("INSERT INTO salhyat (id_aml) VALUES (?)"), {seller});
    // Gives the seller a row in artists_remember, which the deletion has to clear as well.
    ASSERT_TRUE(account::rememberUser(m_db, seller).ok());

    using account::Deletion;
    // The steps share one data file, so their order carries the meaning. Two users of type 1 exist
    // at first and one after the first step, which is why the same request succeeds for `first`
    // and is refused for `second`.
    const struct {
        const char* name;
        qint64 user;
        Deletion outcome;
    } steps[] = {
        {"one of two administrators", first, Deletion::Deleted},
        {"the administrator left", second, Deletion::LastAdministrator},
        {"a type that is neither", odd, Deletion::LastAdministrator},
        {"a plain user", seller, Deletion::Deleted},
        {"a user already deleted", seller, Deletion::Missing},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        auto deleted = account::deleteUser(m_db, s.user);
        ASSERT_TRUE(deleted.ok());
        EXPECT_EQ(deleted.value(), s.outcome);
        // Missing counts as gone: the seller was deleted one step earlier, so there are no rows to
        // find either.
        const bool gone = s.outcome != Deletion::LastAdministrator;
        EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM artists WHERE id = ?"), {s.user}), gone ? 0 : 1);
        // The seller began with two permission rows, so a count of 0 shows that both went; a
        // refused user keeps the single one.
        EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM salhyat WHERE id_aml = ?"), {s.user}),
                  gone ? 0 : 1);
    }
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM artists_remember")), 0);

    // A user added next, which may take a freed id, starts with every right off.
    auto added = account::addFromForm(m_db, m_cipher, {"e", "e", "p", "p", false});
    ASSERT_TRUE(added.ok());
    // Raised by hand so that a false after the login shows the login lowered it.
    pos::salison = true;
    ASSERT_EQ(account::attemptLogin(m_db, m_cipher, QStringLiteral("e"), QStringLiteral("p")),
              account::LoginCheck::LoggedIn);
    EXPECT_FALSE(pos::salison);
}

TEST_F(UserFormTest, DeleteThatFailsHalfWayLeavesTheUserWhole)
{
    const qint64 seller = support::addUser(QStringLiteral("c"), QStringLiteral("c"), QStringLiteral("p"), 0, {"ison"});
    // The last step refuses: the permission row deleted before it comes back.
    ASSERT_TRUE(m_db.executeScript(
                        QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON artists BEGIN SELECT RAISE(ABORT, 'no'); END"))
                    .ok());
    EXPECT_FALSE(account::deleteUser(m_db, seller).ok());
    // Reads the value, not just the row count: a blank row put in place of the old one would give
    // 0.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT ison FROM salhyat WHERE id_aml = ?"), {seller}), 1);
    EXPECT_EQ(users(), 1);
}

TEST_F(UserFormTest, ListShowsUnreadableRowsAndFiltersByEitherName)
{
    support::addUser(QStringLiteral("Omar Seller"), QStringLiteral("till1"), QStringLiteral("p"));
    support::addUser(QStringLiteral("المالك"), QStringLiteral("OWNER"), QStringLiteral("p"), 1);
    const qint64 broken = support::addUser(QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("p"));
    // Only the full name is spoiled; the login name still deciphers, so the row can be listed and
    // found by it.
    support::query(QStringLiteral("UPDATE artists SET name = 'not a cipher text' WHERE id = ?"), {broken});

    // Renders each listed user as login name/full name, with ? for a field that has no readable
    // value.
    const auto names = [this](const QString& search) {
        QStringList shown;
        for (const account::ListedUser& u : account::listUsers(m_db, m_cipher, search).value())
            shown << u.username.value_or(QStringLiteral("?")) + QLatin1Char('/') + u.name.value_or(QStringLiteral("?"));
        return shown;
    };
    // Rows come in the order they were added, and the spoiled one is shown as "x/?" instead of
    // being left out.
    EXPECT_EQ(names({}), QStringList({"till1/Omar Seller", "OWNER/المالك", "x/?"}));
    // The search ignores case: "owner" finds OWNER by login name, and "seller" below finds Omar
    // Seller by full name.
    EXPECT_EQ(names(QStringLiteral("owner")), QStringList({"OWNER/المالك"}));
    EXPECT_EQ(names(QStringLiteral("seller")), QStringList({"till1/Omar Seller"}));
    EXPECT_EQ(names(QStringLiteral("x")), QStringList({"x/?"}));

    ASSERT_TRUE(m_db.executeScript(QStringLiteral("DROP TABLE artists")).ok());
    EXPECT_FALSE(account::listUsers(m_db, m_cipher).ok());
}

} // namespace
