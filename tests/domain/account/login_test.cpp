// Logging in and out against `artists` on a real data file.
#include "base/cipher.h"
#include "base/pos.h"
#include "base/prefs.h"
#include "domain/account/login.h"
#include "domain/account/loginprefs.h"
#include "domain/account/loginthrottle.h"
#include "domain/account/remember.h"
#include "domain/account/shoplock.h"
#include "domain/account/startpage.h"
#include "domain/account/users.h"
#include "support/datafile.h"
#include "support/users.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <limits>
#include <optional>

#include <functional>

#include <gtest/gtest.h>

namespace {

using account::LoginCheck;
using account::LoginStart;

class LoginTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        support::freshDataFile(m_dir);
        support::resetLoginState();
        m_cashier = support::addUser(QStringLiteral("أمين الصندوق"), QStringLiteral("cashier"),
                                      QStringLiteral("1234"), 0, {"ison", "ison20"});
        m_owner = support::addUser(QStringLiteral("المالك"), QStringLiteral("owner"), QStringLiteral("s3cret"), 1,
                                    {"ison40"});
    }
    void TearDown() override { support::resetLoginState(); }

    LoginCheck login(const QString& user, const QString& password)
    {
        return account::attemptLogin(m_db, m_cipher, user, password);
    }

    QTemporaryDir m_dir;
    SqlDb m_db;
    securete::Cipher m_cipher = support::testCipher();
    qint64 m_cashier = 0;
    qint64 m_owner = 0;
};

TEST_F(LoginTest, RightPasswordSetsTheWholeLoginState)
{
    ASSERT_EQ(login(QStringLiteral("cashier"), QStringLiteral("1234")), LoginCheck::LoggedIn);
    EXPECT_EQ(pos::iduser, m_cashier);
    EXPECT_EQ(pos::nameuser, QStringLiteral("أمين الصندوق"));
    EXPECT_EQ(pos::typeuser, 0);
    EXPECT_EQ(pos::islogin, 1);
    EXPECT_TRUE(pos::salison);
    EXPECT_TRUE(pos::salison20);
    EXPECT_FALSE(pos::salison40);
    EXPECT_EQ(account::getmoadfid(), m_cashier);
}

TEST_F(LoginTest, WrongOrMissingCredentialsLogNobodyIn)
{
    const struct {
        const char* name;
        QString user;
        QString password;
        LoginCheck expected;
    } cases[] = {
        {"wrong password", "cashier", "4321", LoginCheck::WrongCredentials},
        {"other user's password", "cashier", "s3cret", LoginCheck::WrongCredentials},
        {"capitals differ", "Cashier", "1234", LoginCheck::WrongCredentials},
        {"trailing blank in name", "cashier ", "1234", LoginCheck::WrongCredentials},
        {"trailing blank in password", "cashier", "1234 ", LoginCheck::WrongCredentials},
        {"unknown user", "nobody", "1234", LoginCheck::WrongCredentials},
        {"empty password", "cashier", "", LoginCheck::MissingFields},
        {"empty name", "", "1234", LoginCheck::MissingFields},
        {"both empty", "", "", LoginCheck::MissingFields},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(login(c.user, c.password), c.expected);
        EXPECT_EQ(pos::iduser, 0);
        EXPECT_EQ(pos::islogin, 0);
    }
    // Fewer than five failures of the name: the right password logs in at once.
    EXPECT_EQ(login(QStringLiteral("cashier"), QStringLiteral("1234")), LoginCheck::LoggedIn);
}

// From the fifth failure of a name on, the next attempt waits, longer after
// each further failure; the count is the data file's, so every workstation
// sees it, and it keeps no name in plain.
TEST_F(LoginTest, AfterFiveFailuresANameWaitsLongerEachTime)
{
    const qint64 t0 = 1'000'000;
    const auto at = [&](const QString& user, const QString& password, qint64 t) {
        return account::attemptLogin(m_db, m_cipher, user, password, t);
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(at(QStringLiteral("cashier"), QStringLiteral("bad"), t0), LoginCheck::WrongCredentials);
        EXPECT_EQ(account::secondsToWait(m_db, QStringLiteral("cashier"), t0), 0);
    }
    EXPECT_EQ(at(QStringLiteral("cashier"), QStringLiteral("bad"), t0), LoginCheck::WrongCredentials);
    EXPECT_EQ(account::secondsToWait(m_db, QStringLiteral("cashier"), t0), 30);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT failures FROM loginfailures")), 5);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM loginfailures WHERE namekey LIKE '%cashier%'")), 0);

    // While it waits even the right password is not looked at.
    EXPECT_EQ(at(QStringLiteral("cashier"), QStringLiteral("1234"), t0 + 29), LoginCheck::Waiting);
    EXPECT_EQ(pos::iduser, 0);
    EXPECT_EQ(account::secondsToWait(m_db, QStringLiteral("cashier"), t0 + 29), 1);
    // Another name is not held up.
    EXPECT_EQ(at(QStringLiteral("owner"), QStringLiteral("s3cret"), t0 + 1), LoginCheck::LoggedIn);
    account::logout(m_db);

    // The sixth failure doubles the wait.
    EXPECT_EQ(at(QStringLiteral("cashier"), QStringLiteral("bad"), t0 + 30), LoginCheck::WrongCredentials);
    EXPECT_EQ(account::secondsToWait(m_db, QStringLiteral("cashier"), t0 + 30), 60);
    EXPECT_EQ(at(QStringLiteral("cashier"), QStringLiteral("1234"), t0 + 89), LoginCheck::Waiting);
    EXPECT_EQ(at(QStringLiteral("cashier"), QStringLiteral("1234"), t0 + 90), LoginCheck::LoggedIn);
    // A login clears the count.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM loginfailures")), 0);

    // Unknown names wait the same way, so the answer tells no name apart.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(at(QStringLiteral("nobody"), QStringLiteral("x"), t0), LoginCheck::WrongCredentials);
    EXPECT_EQ(at(QStringLiteral("nobody"), QStringLiteral("x"), t0 + 1), LoginCheck::Waiting);

    const std::pair<int, int> waits[] = {{4, 0}, {5, 30}, {6, 60}, {7, 120}, {8, 240}, {9, 300}, {40, 300}};
    for (const auto& [failures, wait] : waits)
        EXPECT_EQ(account::delayAfter(failures), wait) << failures;
}

// An unknown name costs one password hash as a known one does: the time of
// the answer does not tell which names exist.
TEST_F(LoginTest, AnUnknownNameCostsAsMuchAsAKnownOne)
{
    // A user with a hash of the program's own strength.
    support::query(QStringLiteral("INSERT INTO artists (name, username, pass, type) VALUES (?, ?, ?, 0)"),
                   {m_cipher.ewncrypt(QStringLiteral("n")).value(), m_cipher.ewncrypt(QStringLiteral("real")).value(),
                    securete::hashPassword(QStringLiteral("right")).value()});
    const auto timed = [&](const QString& user) {
        QElapsedTimer t;
        t.start();
        EXPECT_EQ(login(user, QStringLiteral("wrong")), LoginCheck::WrongCredentials);
        return t.nsecsElapsed();
    };
    // The fastest of several tries each, taken in turns, so that a busy
    // moment of the machine slows both names alike; the failures are
    // forgotten each round, so that neither name comes to wait.
    qint64 fastestKnown = std::numeric_limits<qint64>::max();
    qint64 fastestUnknown = std::numeric_limits<qint64>::max();
    for (int i = 0; i < 5; ++i) {
        fastestKnown = std::min(fastestKnown, timed(QStringLiteral("real")));
        fastestUnknown = std::min(fastestUnknown, timed(QStringLiteral("ghost")));
        support::query(QStringLiteral("DELETE FROM loginfailures"));
    }
    const double known = double(fastestKnown);
    const double unknown = double(fastestUnknown);
    // An unknown name that skipped the hash answers in a small part of a
    // hash's time; within a factor of three is room for a busy machine.
    EXPECT_GT(unknown, known / 3) << "known " << known / 1e6 << " ms, unknown " << unknown / 1e6 << " ms";
    EXPECT_LT(unknown, known * 3) << "known " << known / 1e6 << " ms, unknown " << unknown / 1e6 << " ms";
}

// A workstation's clock may be set either way between its failures and its
// asks. A wait never lasts longer than its length on the clock that asks:
// failures stamped ahead count as made when first asked about; failures
// stamped behind have waited already. A name held does not hold another one.
TEST_F(LoginTest, AWaitNeverOutlastsItsLengthOnTheAskingClock)
{
    const qint64 t0 = 1'800'000'000;
    const qint64 year = 365LL * 24 * 3600;
    const struct {
        const char* name;
        int failures;
        qint64 stampedAt;  // the failing workstation's clock
        int waitAtT0;      // on the asking workstation's clock, at t0
    } cases[] = {
        {"five failures a year ahead", 5, t0 + year, 30},
        {"ten failures a year ahead", 10, t0 + year, 300},
        {"five failures a minute ahead", 5, t0 + 60, 30},
        {"five failures ten seconds behind", 5, t0 - 10, 20},
        {"ten failures a year behind", 10, t0 - year, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        support::query(QStringLiteral("DELETE FROM loginfailures"));
        for (int i = 0; i < c.failures; ++i)
            ASSERT_TRUE(account::countFailure(m_db, QStringLiteral("cashier"), c.stampedAt).ok());
        EXPECT_EQ(account::secondsToWait(m_db, QStringLiteral("cashier"), t0), c.waitAtT0);
        // Asked again later, the wait has run on the asking clock.
        EXPECT_EQ(account::secondsToWait(m_db, QStringLiteral("cashier"), t0 + 5), std::max(c.waitAtT0 - 5, 0));
        if (c.waitAtT0 > 0) {
            EXPECT_EQ(account::attemptLogin(m_db, m_cipher, QStringLiteral("cashier"), QStringLiteral("1234"),
                                            t0 + c.waitAtT0 - 1),
                      LoginCheck::Waiting);
            // Meanwhile another name logs in.
            EXPECT_EQ(account::attemptLogin(m_db, m_cipher, QStringLiteral("owner"), QStringLiteral("s3cret"), t0),
                      LoginCheck::LoggedIn);
            account::logout(m_db);
        }
        EXPECT_EQ(account::attemptLogin(m_db, m_cipher, QStringLiteral("cashier"), QStringLiteral("1234"),
                                        t0 + c.waitAtT0),
                  LoginCheck::LoggedIn);
        account::logout(m_db);
    }

    // The failures stay counted whatever the clocks: after a year-behind
    // hold that has run out, the next failure waits its full length from now.
    support::query(QStringLiteral("DELETE FROM loginfailures"));
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(account::countFailure(m_db, QStringLiteral("cashier"), t0 - year).ok());
    EXPECT_EQ(account::secondsToWait(m_db, QStringLiteral("cashier"), t0), 0);
    EXPECT_EQ(account::attemptLogin(m_db, m_cipher, QStringLiteral("cashier"), QStringLiteral("bad"), t0),
              LoginCheck::WrongCredentials);
    EXPECT_EQ(account::secondsToWait(m_db, QStringLiteral("cashier"), t0), 120);
    // Another workstation whose clock is a year ahead finds no wait; the
    // asking one still waits its own length.
    EXPECT_EQ(account::secondsToWait(m_db, QStringLiteral("cashier"), t0 + year), 0);
    EXPECT_EQ(account::secondsToWait(m_db, QStringLiteral("cashier"), t0 + 100), 20);
}

// Two workstations of one shop whose clocks are ten minutes apart share the
// failures of a name: what the one behind writes never moves the shared
// stamp back nor ends the other's hold, each hold runs its length on the
// clock of the workstation that asks, and guesses made in turns on both are
// held as if made on one.
TEST_F(LoginTest, TwoWorkstationsTenMinutesApartHoldANameTogether)
{
    const qint64 t0 = 1'800'000'000;
    const qint64 behind = 600;
    account::FailureSightings a;
    account::FailureSightings b;
    const QString name = QStringLiteral("cashier");
    const auto stamp = [] { return support::scalarInt(QStringLiteral("SELECT lastfail FROM loginfailures")); };

    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(account::countFailure(m_db, name, t0, a).ok());
    EXPECT_EQ(account::secondsToWait(m_db, name, t0 + 1, a), 29);
    // The workstation behind tries the name once: a sixth failure.
    ASSERT_TRUE(account::countFailure(m_db, name, t0 + 2 - behind, b).ok());
    EXPECT_EQ(stamp(), t0) << "the stamp never moves back";
    EXPECT_EQ(account::secondsToWait(m_db, name, t0 + 3 - behind, b), 59);
    EXPECT_EQ(stamp(), t0);
    // A holds the sixth failure's length from when it learns of it.
    EXPECT_EQ(account::secondsToWait(m_db, name, t0 + 3, a), 60);
    EXPECT_EQ(account::secondsToWait(m_db, name, t0 + 62, a), 1);
    EXPECT_EQ(account::secondsToWait(m_db, name, t0 + 63, a), 0);
    EXPECT_EQ(account::secondsToWait(m_db, name, t0 + 61 - behind, b), 1);
    EXPECT_EQ(account::secondsToWait(m_db, name, t0 + 62 - behind, b), 0);

    // Twenty seconds of guesses in turns from a fresh count: the five free
    // ones, then both wait.
    support::query(QStringLiteral("DELETE FROM loginfailures"));
    int checked = 0;
    for (int s = 0; s < 20; ++s) {
        account::FailureSightings& ws = s % 2 == 0 ? a : b;
        const qint64 now = s % 2 == 0 ? t0 + 100 + s : t0 + 100 + s - behind;
        if (account::secondsToWait(m_db, name, now, ws) > 0)
            continue;
        ASSERT_TRUE(account::countFailure(m_db, name, now, ws).ok());
        ++checked;
    }
    EXPECT_EQ(checked, account::freeFailures);
}

// An administrator lifts a name's wait; nobody else can.
TEST_F(LoginTest, OnlyAnAdministratorLiftsAWait)
{
    const qint64 ahead = QDateTime::currentSecsSinceEpoch() + 365LL * 24 * 3600;
    for (int i = 0; i < 9; ++i)
        ASSERT_TRUE(account::countFailure(m_db, QStringLiteral("cashier"), ahead).ok());
    EXPECT_TRUE(account::isHeld(m_db, QStringLiteral("cashier")));
    EXPECT_FALSE(account::isHeld(m_db, QStringLiteral("owner")));

    // Nobody logged in, or a plain user: refused, the wait stays.
    const qint64 other = support::addUser(QStringLiteral("بائع"), QStringLiteral("seller"), QStringLiteral("pw"));
    for (const qint64 who : {qint64(0), other}) {
        SCOPED_TRACE(who);
        support::resetLoginState();
        if (who != 0)
            support::logInAs(who);
        const Status lifted = account::liftHold(m_db, QStringLiteral("cashier"));
        ASSERT_FALSE(lifted.ok());
        EXPECT_EQ(lifted.failure().key, QStringLiteral("rightsLiftAdminOnly"));
        EXPECT_TRUE(account::isHeld(m_db, QStringLiteral("cashier")));
    }

    support::resetLoginState();
    ASSERT_EQ(login(QStringLiteral("owner"), QStringLiteral("s3cret")), LoginCheck::LoggedIn);
    ASSERT_TRUE(account::liftHold(m_db, QStringLiteral("cashier")).ok());
    EXPECT_FALSE(account::isHeld(m_db, QStringLiteral("cashier")));
    account::logout(m_db);
    EXPECT_EQ(login(QStringLiteral("cashier"), QStringLiteral("1234")), LoginCheck::LoggedIn);
}

// A workstation whose lock preference of older versions was off worked
// without logins; once the lock is the shop's and on, each login card says
// so until an administrator logs in: a cashier's login does not end it.
// Anything else says nothing, and the old preference goes.
TEST_F(LoginTest, TheLockMovedIsToldWhereWorkWentWithoutLoginsUntilAnAdministratorLogsIn)
{
    enum class Lock { NoRow, On, Off };
    const struct {
        const char* name;
        std::optional<bool> oldPreference;
        Lock lock;
        bool users;
        bool told;
    } cases[] = {
        {"preference off, the file as older versions left it", false, Lock::NoRow, true, true},
        {"preference off, lock on", false, Lock::On, true, true},
        {"preference off, lock switched off", false, Lock::Off, true, false},
        {"preference on", true, Lock::NoRow, true, false},
        {"no preference", std::nullopt, Lock::NoRow, true, false},
        {"preference off, no users", false, Lock::NoRow, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        support::query(QStringLiteral("DELETE FROM loginsetting"));
        if (c.lock != Lock::NoRow)
            support::setShopLock(c.lock == Lock::On);
        if (!c.users)
            support::query(QStringLiteral("DELETE FROM artists"));
        if (c.oldPreference)
            prefs::setBoolean(QStringLiteral("isl"), *c.oldPreference);
        EXPECT_EQ(account::lockMovedNotice(m_db), c.told);
        EXPECT_EQ(prefs::contains(QStringLiteral("isl")), c.told);
        EXPECT_EQ(account::lockMovedNotice(m_db), c.told) << "told at the next card too";
        if (c.users) {
            EXPECT_EQ(login(QStringLiteral("cashier"), QStringLiteral("1234")), LoginCheck::LoggedIn);
            account::logout(m_db);
            EXPECT_EQ(account::lockMovedNotice(m_db), c.told) << "a cashier is not whom it addresses";
            EXPECT_EQ(login(QStringLiteral("owner"), QStringLiteral("s3cret")), LoginCheck::LoggedIn);
            account::logout(m_db);
        }
        EXPECT_FALSE(account::lockMovedNotice(m_db));
        EXPECT_FALSE(prefs::contains(QStringLiteral("isl")));
    }
}

TEST_F(LoginTest, OldEncipheredPasswordLogsInAndIsStoredHashed)
{
    // A record as older versions wrote it: every text enciphered, the
    // password too ("admin" under the test key, made with openssl).
    const qint64 old = m_db.insertData(QStringLiteral("INSERT INTO artists (name, username, pass, type) VALUES (?, ?, ?, 1)"),
                                       {m_cipher.ewncrypt(QStringLiteral("قديم")).value(),
                                        m_cipher.ewncrypt(QStringLiteral("legacy")).value(),
                                        QStringLiteral("0bfPC68vdB69vK516zf/Ig==")})
                             .value();
    EXPECT_EQ(login(QStringLiteral("legacy"), QStringLiteral("admin ")), LoginCheck::WrongCredentials);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM artists WHERE pass = '0bfPC68vdB69vK516zf/Ig=='")), 1);

    ASSERT_EQ(login(QStringLiteral("legacy"), QStringLiteral("admin")), LoginCheck::LoggedIn);
    EXPECT_EQ(pos::iduser, old);
    EXPECT_EQ(pos::nameuser, QStringLiteral("قديم"));
    const Row row = support::query(QStringLiteral("SELECT * FROM artists WHERE id = ?"), {old}).value(0);
    EXPECT_TRUE(securete::isPasswordHash(row.text("pass")));
    EXPECT_TRUE(securete::verifyPassword(QStringLiteral("admin"), row.text("pass")));
    // Names stay enciphered.
    EXPECT_EQ(m_cipher.decrypt(row.text("username")).value(), QStringLiteral("legacy"));

    account::logout(m_db);
    EXPECT_EQ(login(QStringLiteral("legacy"), QStringLiteral("admin")), LoginCheck::LoggedIn);
}

TEST_F(LoginTest, NextLoginReplacesTypeAndFlags)
{
    ASSERT_EQ(login(QStringLiteral("owner"), QStringLiteral("s3cret")), LoginCheck::LoggedIn);
    EXPECT_EQ(pos::typeuser, 1);
    EXPECT_TRUE(pos::salison40);
    account::logout(m_db);
    ASSERT_EQ(login(QStringLiteral("cashier"), QStringLiteral("1234")), LoginCheck::LoggedIn);
    EXPECT_EQ(pos::typeuser, 0);
    EXPECT_FALSE(pos::salison40);
    EXPECT_TRUE(pos::salison);
}

TEST_F(LoginTest, LogoutClearsStateTypeAndFlags)
{
    ASSERT_EQ(login(QStringLiteral("owner"), QStringLiteral("s3cret")), LoginCheck::LoggedIn);
    account::logout(m_db);
    EXPECT_EQ(pos::iduser, 0);
    EXPECT_TRUE(pos::nameuser.isEmpty());
    EXPECT_EQ(pos::islogin, 0);
    EXPECT_EQ(pos::typeuser, 0);
    EXPECT_FALSE(pos::salison40);
    EXPECT_EQ(account::getmoadfid(), 0);
}

TEST_F(LoginTest, LoginFlowKeepsADialogLoginOfThisRun)
{
    EXPECT_EQ(account::startLogin(m_db, m_cipher), LoginStart::ShowDialog);
    ASSERT_EQ(login(QStringLiteral("cashier"), QStringLiteral("1234")), LoginCheck::LoggedIn);
    EXPECT_EQ(account::startLogin(m_db, m_cipher), LoginStart::AlreadyLoggedIn);
    account::logout(m_db);
    EXPECT_EQ(account::startLogin(m_db, m_cipher), LoginStart::ShowDialog);
}

class RememberTest : public LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        account::setRememberMeValue(true);
    }

    // A new run of the program on this workstation: the login state is gone,
    // the preferences and the data file stay.
    void restart()
    {
        pos::iduser = 0;
        pos::nameuser.clear();
        pos::typeuser = 0;
        pos::islogin = 0;
        pos::isnavigated = false;
    }
};

TEST_F(RememberTest, RememberedUserIsLoggedInAgainWithoutDialog)
{
    ASSERT_EQ(login(QStringLiteral("cashier"), QStringLiteral("1234")), LoginCheck::LoggedIn);
    restart();
    pos::salison = false;
    EXPECT_EQ(account::startLogin(m_db, m_cipher), LoginStart::Remembered);
    EXPECT_EQ(pos::iduser, m_cashier);
    EXPECT_EQ(pos::nameuser, QStringLiteral("أمين الصندوق"));
    EXPECT_TRUE(pos::salison);
    // A remembered login is not a dialog login: each new home screen of the
    // run logs the user in again silently.
    EXPECT_EQ(pos::islogin, 0);
    EXPECT_EQ(account::startLogin(m_db, m_cipher), LoginStart::Remembered);
}

TEST_F(RememberTest, EditedLastUserIdLogsNobodyIn)
{
    ASSERT_EQ(login(QStringLiteral("cashier"), QStringLiteral("1234")), LoginCheck::LoggedIn);
    restart();
    // Someone at the workstation points the last user at the administrator.
    account::setmoadf(m_owner);
    EXPECT_EQ(account::startLogin(m_db, m_cipher), LoginStart::ShowDialog);
    EXPECT_EQ(pos::iduser, 0);
    EXPECT_EQ(pos::typeuser, 0);
}

TEST_F(RememberTest, NoTokenOrRememberingOffShowsTheDialog)
{
    // Remembering switched on after the last login: no token yet.
    account::setRememberMeValue(false);
    ASSERT_EQ(login(QStringLiteral("cashier"), QStringLiteral("1234")), LoginCheck::LoggedIn);
    account::setRememberMeValue(true);
    restart();
    EXPECT_EQ(account::startLogin(m_db, m_cipher), LoginStart::ShowDialog);

    ASSERT_EQ(login(QStringLiteral("cashier"), QStringLiteral("1234")), LoginCheck::LoggedIn);
    restart();
    account::setRememberMeValue(false);
    EXPECT_EQ(account::startLogin(m_db, m_cipher), LoginStart::ShowDialog);
}

TEST_F(RememberTest, LogoutDeletedUserAndNewPasswordEndTheRemembering)
{
    const struct {
        const char* name;
        std::function<void()> end;
    } cases[] = {
        {"logout", [this] { account::logout(m_db); }},
        {"user deleted", [this] { support::query(QStringLiteral("DELETE FROM artists WHERE id = ?"), {m_cashier}); }},
        {"password changed",
         [this] {
             ASSERT_TRUE(account::upda(m_db, m_cipher, m_cashier, QStringLiteral("أمين الصندوق"),
                                       QStringLiteral("cashier"), QStringLiteral("9999"))
                             .ok());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        support::freshDataFile(m_dir, QString::fromLatin1(c.name));
        m_cashier = support::addUser(QStringLiteral("أمين الصندوق"), QStringLiteral("cashier"), QStringLiteral("1234"));
        // Another user, so that the file keeps users when the cashier goes.
        support::addUser(QStringLiteral("المالك"), QStringLiteral("owner"), QStringLiteral("s3cret"), 1);
        ASSERT_EQ(login(QStringLiteral("cashier"), QStringLiteral("1234")), LoginCheck::LoggedIn);
        c.end();
        restart();
        EXPECT_EQ(account::startLogin(m_db, m_cipher), LoginStart::ShowDialog);
        EXPECT_EQ(pos::iduser, 0);
    }
}

TEST_F(LoginTest, ChangedPasswordIsStoredHashedAndKeptWhenNotGiven)
{
    ASSERT_TRUE(account::upda(m_db, m_cipher, m_cashier, QStringLiteral("كاشير"), QStringLiteral("till1"),
                              QStringLiteral("abcd"))
                    .ok());
    const QString pass = support::query(QStringLiteral("SELECT pass FROM artists WHERE id = ?"), {m_cashier})
                             .value(0)
                             .text("pass");
    EXPECT_TRUE(securete::isPasswordHash(pass));
    EXPECT_EQ(login(QStringLiteral("till1"), QStringLiteral("abcd")), LoginCheck::LoggedIn);
    EXPECT_EQ(pos::nameuser, QStringLiteral("كاشير"));

    ASSERT_TRUE(account::upda(m_db, m_cipher, m_cashier, QStringLiteral("كاشير"), QStringLiteral("till2"),
                              std::nullopt)
                    .ok());
    EXPECT_EQ(support::query(QStringLiteral("SELECT pass FROM artists WHERE id = ?"), {m_cashier}).value(0).text("pass"),
              pass);
    EXPECT_EQ(login(QStringLiteral("till2"), QStringLiteral("abcd")), LoginCheck::LoggedIn);
    EXPECT_FALSE(account::upda(m_db, m_cipher, 999, QStringLiteral("x"), QStringLiteral("y"), std::nullopt).ok());
}

TEST_F(LoginTest, AddedUserStartsWithEveryFlagOff)
{
    const auto id = account::addUser(m_db, m_cipher, {QStringLiteral("جديد"), QStringLiteral("new"), QStringLiteral("pw"), 0});
    ASSERT_TRUE(id.ok());
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM salhyat WHERE id_aml = ? AND ison = 0"), {id.value()}), 1);
    pos::salison = true;
    ASSERT_EQ(login(QStringLiteral("new"), QStringLiteral("pw")), LoginCheck::LoggedIn);
    EXPECT_FALSE(pos::salison);
}

TEST_F(LoginTest, DrawerRefreshShowsTheLastUsersName)
{
    account::setmoadf(m_owner);
    EXPECT_TRUE(account::refreshDisplayName(m_db, m_cipher));
    EXPECT_EQ(pos::nameuser, QStringLiteral("المالك"));
    support::query(QStringLiteral("UPDATE artists SET name = 'not a cipher text' WHERE id = ?"), {m_owner});
    EXPECT_FALSE(account::refreshDisplayName(m_db, m_cipher));
    EXPECT_EQ(pos::nameuser, QStringLiteral("المالك"));
    account::setmoadf(0);
    EXPECT_TRUE(account::refreshDisplayName(m_db, m_cipher));
    EXPECT_TRUE(pos::nameuser.isEmpty());
}

TEST(StartPageTest, OpensAtMostOncePerRun)
{
    const struct {
        const char* name;
        QVariant stored;  // invalid: absent
        account::StartPage expected;
    } cases[] = {
        {"absent", QVariant(), account::StartPage::None},
        {"zero", 0, account::StartPage::None},
        {"sales", 1, account::StartPage::Sales},
        {"reports", 8, account::StartPage::Reports},
        {"nine", 9, account::StartPage::None},
        {"negative", -1, account::StartPage::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        support::resetLoginState();
        if (c.stored.isValid())
            prefs::setInteger(QStringLiteral("initalpage"), c.stored.toLongLong());
        EXPECT_EQ(account::takeStartPage(), c.expected);
        EXPECT_TRUE(pos::isnavigated);
        EXPECT_EQ(account::takeStartPage(), account::StartPage::None);
    }
    support::resetLoginState();
}

TEST(StartPageTest, EachPageHasItsFlag)
{
    using account::StartPage;
    const std::pair<StartPage, const bool*> table[] = {
        {StartPage::Sales, &pos::salison},      {StartPage::Purchases, &pos::salison11},
        {StartPage::Customers, &pos::salison26}, {StartPage::Suppliers, &pos::salison21},
        {StartPage::CashBox, &pos::salison20},  {StartPage::Stock, &pos::salison31},
        {StartPage::Expenses, &pos::salison39}, {StartPage::Reports, &pos::salison40},
        {StartPage::None, nullptr},
    };
    for (const auto& [page, flag] : table)
        EXPECT_EQ(account::startPageFlag(page), flag) << int(page);
}

} // namespace
