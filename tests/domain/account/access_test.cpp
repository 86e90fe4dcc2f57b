// The permission test in its three forms.
#include "base/pos.h"
#include "domain/account/access.h"
#include "domain/account/loginprefs.h"
#include "support/datafile.h"
#include "support/users.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using account::Guard;

struct Case {
    const char* name;
    bool lock;
    qint64 user;
    int type;
    bool usersExist;
    bool flag;
    bool standard;
    bool adminOnly;
    bool withoutLock;
};

const Case cases[] = {
    // name                                 lock user type exist flag   std    admin  nolock
    {"lock off, user without flag",         false, 4, 0, true, false,   true,  true,  false},
    {"lock off, user with flag",            false, 4, 0, true, true,    true,  true,  true},
    {"lock on, user without flag",          true,  4, 0, true, false,   false, false, false},
    {"lock on, user with flag",             true,  4, 0, true, true,    true,  false, true},
    {"lock on, administrator, no flag",     true,  4, 1, true, false,   true,  true,  true},
    {"lock off, administrator",             false, 4, 1, true, false,   true,  true,  true},
    // Nobody logged in: the lock refuses while someone could log in ...
    {"lock on, nobody, users exist",        true,  0, 0, true, false,   false, false, false},
    {"lock on, nobody, users exist, flag",  true,  0, 0, true, true,    false, false, false},
    // ... and a data file without users stays open for its set-up.
    {"lock on, nobody, no users",           true,  0, 0, false, false,  true,  true,  true},
    {"lock off, nobody",                    false, 0, 0, true, false,   true,  true,  true},
    // Flags or a type left from an earlier login open nothing.
    {"lock on, nobody, stale admin type",   true,  0, 1, true, true,    false, false, false},
};

TEST(AccessTest, EveryGuardOnEveryState)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const account::Access a{c.lock, c.user, c.type, c.usersExist};
        EXPECT_EQ(account::passes(a, Guard::Standard, c.flag), c.standard);
        EXPECT_EQ(account::passes(a, Guard::AdminOnly, c.flag), c.adminOnly);
        EXPECT_EQ(account::passes(a, Guard::WithoutLock, c.flag), c.withoutLock);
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
};

TEST_F(ProcessAccessTest, NobodyLoggedInUnderLockIsRefusedOnceAUserExists)
{
    pos::islock = true;
    EXPECT_TRUE(account::allowed(false));
    EXPECT_TRUE(account::allowedForAdmin());
    support::addUser(QStringLiteral("n"), QStringLiteral("u"), QStringLiteral("p"));
    EXPECT_FALSE(account::allowed(false));
    EXPECT_FALSE(account::allowedForAdmin());
    pos::islock = false;
    EXPECT_TRUE(account::allowed(false));
}

// The lock holds when the users cannot be read; only a file without the users
// table at all counts as one without users.
TEST_F(ProcessAccessTest, UnreadableUsersUnderLockAreRefused)
{
    pos::islock = true;
    SqlDb db;
    ASSERT_TRUE(db.executeScript(QStringLiteral("DROP TABLE artists")).ok());
    EXPECT_TRUE(account::allowed(false));
    ASSERT_TRUE(db.executeScript(QStringLiteral("CREATE VIEW artists AS SELECT id FROM no_such_table")).ok());
    EXPECT_FALSE(account::allowed(false));
    EXPECT_FALSE(account::allowedForAdmin());
}

TEST_F(ProcessAccessTest, LoggedInUserIsJudgedByFlagAndType)
{
    pos::islock = true;
    pos::iduser = support::addUser(QStringLiteral("n"), QStringLiteral("u"), QStringLiteral("p"));
    EXPECT_FALSE(account::allowed(pos::salison));
    pos::salison = true;
    EXPECT_TRUE(account::allowed(pos::salison));
    EXPECT_FALSE(account::allowedForAdmin());
    pos::typeuser = 1;
    EXPECT_TRUE(account::allowedForAdmin());
}

// The users and settings pages judge by the lock as stored now, whatever
// copy the home screen took at its start, and by the user's type as the data
// file holds it now.
TEST_F(ProcessAccessTest, PagesFollowTheStoredLockAndTheStoredType)
{
    SqlDb db;
    const qint64 admin = support::addUser(QStringLiteral("a"), QStringLiteral("admin"), QStringLiteral("p"), 1);
    const qint64 user = support::addUser(QStringLiteral("u"), QStringLiteral("user"), QStringLiteral("p"), 0, {"ison44"});
    const struct {
        const char* name;
        bool storedLock;
        qint64 who;
        bool adminOnly;
        bool storeFlag;
    } cases[] = {
        {"stored lock off, nobody", false, 0, true, true},
        {"stored lock off, administrator", false, admin, true, true},
        {"stored lock off, user", false, user, true, true},
        {"stored lock on, nobody", true, 0, false, false},
        {"stored lock on, administrator", true, admin, true, true},
        {"stored lock on, user", true, user, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        account::setLock(c.storedLock);
        pos::islock = !c.storedLock; // the start-time copy says the opposite
        pos::iduser = c.who;
        pos::typeuser = c.who == admin ? 1 : 0;
        pos::salison44 = c.who == user;
        EXPECT_EQ(account::allowedNow(db, false, Guard::AdminOnly), c.adminOnly);
        EXPECT_EQ(account::allowedNow(db, pos::salison44, Guard::Standard), c.storeFlag);
    }

    // An administrator deleted meanwhile, or a user whose login-time type
    // says administrator, is judged by the row.
    account::setLock(true);
    pos::iduser = user;
    pos::typeuser = 1;
    EXPECT_FALSE(account::allowedNow(db, false, Guard::AdminOnly));
    pos::iduser = admin;
    support::query(QStringLiteral("DELETE FROM artists WHERE id = ?"), {admin});
    EXPECT_FALSE(account::allowedNow(db, false, Guard::AdminOnly));
}

} // namespace
