// The permission test in its three forms, on what the data file holds now.
#include "base/pos.h"
#include "domain/account/access.h"
#include "base/prefs.h"
#include "domain/account/permissions.h"
#include "domain/account/login.h"
#include "domain/account/shoplock.h"
#include "domain/account/users.h"
#include "support/child.h"
#include "support/datafile.h"
#include "support/users.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using account::Guard;

struct Case {
    const char* name;
    bool usersExist;
    bool lock;
    qint64 user;
    bool found;
    int type;
    bool right;
    bool standard;
    bool adminOnly;
    bool withoutLock;
};

const Case cases[] = {
    // name                                  exist lock user found type right  std    admin  nolock
    {"lock off, user without right",         true, false, 4, true, 0, false,   true,  false, false},
    {"lock off, user with right",            true, false, 4, true, 0, true,    true,  false, true},
    {"lock on, user without right",          true, true,  4, true, 0, false,   false, false, false},
    {"lock on, user with right",             true, true,  4, true, 0, true,    true,  false, true},
    {"lock on, administrator, no right",     true, true,  4, true, 1, false,   true,  true,  true},
    {"lock off, administrator",              true, false, 4, true, 1, false,   true,  true,  true},
    // Nobody logged in: the lock refuses while someone could log in, and
    // the administrators' actions want an administrator even without it ...
    {"lock on, nobody, users exist",         true, true,  0, false, 0, false,  false, false, false},
    {"lock on, nobody, right",               true, true,  0, false, 0, true,   false, false, false},
    {"lock off, nobody",                     true, false, 0, false, 0, false,  true,  false, true},
    // ... and a data file without users works without a login.
    {"lock on, nobody, no users",            false, true, 0, false, 0, false,  true,  true,  true},
    // A user whose row is gone passes nothing, whatever it held.
    {"lock off, user gone",                  true, false, 4, false, 1, true,   false, false, false},
    // A type other than 1 is no administrator.
    {"lock on, type 2",                      true, true,  4, true, 2, false,   false, false, false},
};

TEST(AccessTest, EveryGuardOnEveryState)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        account::Access a;
        a.usersExist = c.usersExist;
        a.lock = c.lock;
        a.iduser = c.user;
        a.userFound = c.found;
        a.typeuser = c.type;
        a.right = c.right;
        EXPECT_EQ(account::passes(a, Guard::Standard), c.standard);
        EXPECT_EQ(account::passes(a, Guard::AdminOnly), c.adminOnly);
        EXPECT_EQ(account::passes(a, Guard::WithoutLock), c.withoutLock);
    }
}

class ProcessAccessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        support::freshDataFile(m_dir);
        support::resetLoginState();
    }
    void TearDown() override { support::resetLoginState(); }
    QTemporaryDir m_dir;
    SqlDb m_db;
};

TEST_F(ProcessAccessTest, NobodyLoggedInIsRefusedOnceAUserExists)
{
    // No user yet: the file works without a login.
    EXPECT_TRUE(account::allowed(pos::salison));
    EXPECT_TRUE(account::allowedForAdmin());
    support::addUser(QStringLiteral("n"), QStringLiteral("u"), QStringLiteral("p"));
    EXPECT_FALSE(account::allowed(pos::salison));
    EXPECT_FALSE(account::allowed(pos::salison3, Guard::WithoutLock));
    EXPECT_FALSE(account::allowedForAdmin());
    // A flag left set by an earlier login opens nothing.
    pos::salison = true;
    pos::typeuser = 1;
    EXPECT_FALSE(account::allowed(pos::salison));
    EXPECT_FALSE(account::allowedForAdmin());
    // An administrator switched the lock off: all but the administrators' actions.
    support::setShopLock(false);
    EXPECT_TRUE(account::allowed(pos::salison));
    EXPECT_FALSE(account::allowedForAdmin());
}

// A file whose users table is there but cannot be read counts as one with
// users, so the test refuses; only a file without the table counts as one
// without users.
TEST_F(ProcessAccessTest, UnreadableUsersAreRefused)
{
    SqlDb db;
    ASSERT_TRUE(db.executeScript(QStringLiteral("DROP TABLE salhyat; DROP TABLE artists")).ok());
    EXPECT_TRUE(account::allowed(pos::salison));
    ASSERT_TRUE(db.executeScript(QStringLiteral("CREATE VIEW artists AS SELECT id FROM no_such_table")).ok());
    EXPECT_FALSE(account::allowed(pos::salison));
    EXPECT_FALSE(account::allowedForAdmin());
}

// The workstation's old lock preference opens nothing while the file holds
// users: the lock is the data file's.
TEST_F(ProcessAccessTest, TheLockPreferenceOffOpensNothing)
{
    support::addUser(QStringLiteral("a"), QStringLiteral("admin"), QStringLiteral("p"), 1);
    const qint64 cashier = support::addUser(QStringLiteral("c"), QStringLiteral("cashier"), QStringLiteral("p"), 0,
                                            {"ison"});
    prefs::setBoolean(QStringLiteral("isl"), false);
    EXPECT_FALSE(account::allowed(pos::salison20));
    EXPECT_FALSE(account::allowedForAdmin());
    pos::iduser = cashier;
    account::getsalhyatuser(m_db, cashier);
    EXPECT_TRUE(account::allowed(pos::salison));
    EXPECT_FALSE(account::allowed(pos::salison20));
    EXPECT_FALSE(account::allowedForAdmin());
    // Nor can a cashier switch the shop's lock off.
    EXPECT_FALSE(account::setLoginLock(m_db, false).ok());
    EXPECT_TRUE(account::loginLock(m_db));
    prefs::remove(QStringLiteral("isl"));
}

// Each test reads the user's row and right as the data file holds them now:
// changes made through another connection (another workstation) hold at the
// next guarded action.
TEST_F(ProcessAccessTest, RightsFollowTheDataFileNotTheLoginCopy)
{
    const qint64 admin = support::logInUser(1);
    const qint64 second = support::addUser(QStringLiteral("b"), QStringLiteral("boss2"), QStringLiteral("p"), 1);
    EXPECT_TRUE(account::allowedForAdmin());
    EXPECT_TRUE(account::setLoginLock(m_db, false).ok());
    EXPECT_FALSE(account::loginLock(m_db));
    EXPECT_TRUE(account::setLoginLock(m_db, true).ok());

    // Demoted elsewhere: no administrator here from the next action on.
    support::onSecondConnection(QStringLiteral("UPDATE artists SET type = 0 WHERE id = %1").arg(admin));
    EXPECT_EQ(pos::typeuser, 1);  // the login copy still says administrator
    EXPECT_FALSE(account::allowedForAdmin());
    EXPECT_FALSE(account::allowed(pos::salison20));
    EXPECT_FALSE(account::setLoginLock(m_db, false).ok());

    // A right given and taken elsewhere holds at once, whatever the flag says.
    support::onSecondConnection(QStringLiteral("UPDATE salhyat SET ison20 = 1 WHERE id_aml = %1").arg(admin));
    EXPECT_FALSE(pos::salison20);
    EXPECT_TRUE(account::allowed(pos::salison20));
    pos::salison20 = true;
    support::onSecondConnection(QStringLiteral("UPDATE salhyat SET ison20 = 0 WHERE id_aml = %1").arg(admin));
    EXPECT_FALSE(account::allowed(pos::salison20));

    // Deleted elsewhere: logged out here, and told once.
    support::onSecondConnection(
        QStringLiteral("DELETE FROM salhyat WHERE id_aml = %1; DELETE FROM artists WHERE id = %1").arg(admin));
    EXPECT_FALSE(account::takeUserGone());
    EXPECT_FALSE(account::allowed(pos::salison));
    EXPECT_EQ(pos::iduser, 0);
    EXPECT_EQ(pos::typeuser, 0);
    EXPECT_TRUE(account::takeUserGone());
    EXPECT_FALSE(account::takeUserGone());
    EXPECT_FALSE(account::allowedForAdmin());
    (void)second;
}

// Another workstation at the users page: deletes the user of args[1], then
// makes the user of login name args[2] and type args[3] through the page's
// own functions, and prints the new user's id.
int replaceUserElsewhere(const QStringList& args)
{
    SqlDb::bindPath(args.value(0));
    SqlDb db;
    auto deleted = account::deleteUser(db, args.value(1).toLongLong());
    if (!deleted || deleted.value() != account::Deletion::Deleted)
        return 2;
    const account::NewUser user{QStringLiteral("new ") + args.value(2), args.value(2), QStringLiteral("new pw"),
                                args.value(3).toInt()};
    auto made = account::addUser(db, support::testCipher(), user);
    if (!made) {
        std::fprintf(stderr, "%s\n", qPrintable(made.failure().detail));
        return 1;
    }
    std::printf("%lld\n", static_cast<long long>(made.value()));
    return 0;
}

const bool replaceRegistered = support::registerChild(QStringLiteral("replace-user"), &replaceUserElsewhere);

// A login open on this workstation names its user for good: once the user
// is deleted on another workstation, the next user made there (the highest
// id gone, or the same login name made again) is never taken for it. The
// login ends at the next guarded action, which says why.
TEST_F(ProcessAccessTest, ADeletedUsersLoginNeverPassesAsTheNextUserMade)
{
    ASSERT_TRUE(replaceRegistered);
    const struct {
        const char* name;
        const char* login;
        int type;
    } cases[] = {
        {"a new administrator made", "boss2", 1},
        {"the same login name made again", "cashier", 0},
    };
    const securete::Cipher cipher = support::testCipher();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        support::freshDataFile(m_dir, QString::fromLatin1(c.login) + QStringLiteral(".BELVOQ"));
        support::resetLoginState();
        support::addUser(QStringLiteral("owner"), QStringLiteral("owner"), QStringLiteral("p"), 1);
        // The cashier is the last user made: the highest id.
        const qint64 cashier = support::addUser(QStringLiteral("c"), QStringLiteral("cashier"), QStringLiteral("1234"),
                                                0, {"ison", "ison20"});
        support::setShopLock(true);
        ASSERT_EQ(account::attemptLogin(m_db, cipher, QStringLiteral("cashier"), QStringLiteral("1234")),
                  account::LoginCheck::LoggedIn);
        ASSERT_TRUE(account::allowed(pos::salison));

        support::ChildProcess elsewhere(QStringLiteral("replace-user"),
                                        {SqlDb::boundPath(), QString::number(cashier), QString::fromLatin1(c.login),
                                         QString::number(c.type)});
        ASSERT_EQ(elsewhere.wait(), 0) << elsewhere.output().toStdString();
        const qint64 made = elsewhere.output().trimmed().split(QLatin1Char('\n')).last().toLongLong();
        EXPECT_NE(made, cashier);
        EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM artists WHERE id = ?"), {cashier}), 0);

        // Nothing passes as the new user; the login is over, and said so once.
        EXPECT_FALSE(account::allowedForAdmin());
        EXPECT_EQ(pos::iduser, 0);
        EXPECT_TRUE(account::takeUserGone());
        EXPECT_FALSE(account::allowed(pos::salison, Guard::WithoutLock));
        EXPECT_FALSE(account::allowed(pos::salison20));
        EXPECT_FALSE(account::takeUserGone());
    }
}

// A copy of a flag is no flag: only the process-wide flags name a right.
TEST_F(ProcessAccessTest, ACopyOfAFlagNamesNoRight)
{
    support::logInUser(0, {&pos::salison});
    EXPECT_TRUE(account::allowed(pos::salison));
    const bool copy = pos::salison;
    EXPECT_FALSE(account::allowed(copy));
}

} // namespace
