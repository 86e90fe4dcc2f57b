// The move of the old users file into the data file: at start only into a
// file without users, on an administrator's ask into one with users.
#include "data/selsec.h"
#include "data/startup/startsequence.h"
#include "support/datafile.h"
#include "support/users.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Runs statements on an old users file, as older versions left it.
void onOldFile(const QString& path, const char* sql)
{
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &h), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(h, sql, nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(h);
}

QStringList oldTables(const QString& path)
{
    sqlite3* h = nullptr;
    QStringList names;
    if (sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return names;
}

constexpr const char* oldUsers = R"SQL(
CREATE TABLE artists (id INTEGER NOT NULL PRIMARY KEY, name TEXT NOT NULL, username TEXT NOT NULL,
                      pass TEXT NOT NULL, state INTEGER NOT NULL DEFAULT 0, type INTEGER NOT NULL);
INSERT INTO artists VALUES (5, 'nameA', 'userA', 'passA', 0, 0);
INSERT INTO artists VALUES (9, 'nameB', 'userB', 'passB', 3, 1);
)SQL";

// Older files may lack flag columns; the missing ones start off.
constexpr const char* oldPermissions = R"SQL(
CREATE TABLE salhyat (id_aml INTEGER NOT NULL, ison INTEGER NOT NULL DEFAULT 0, ison11 INTEGER NOT NULL DEFAULT 0,
                      ison20 INTEGER NOT NULL DEFAULT 0, ison50 INTEGER NOT NULL DEFAULT 0);
INSERT INTO salhyat VALUES (9, 1, 0, 1, 1);
INSERT INTO salhyat VALUES (5, 0, 1, 0, 0);
INSERT INTO salhyat VALUES (77, 1, 1, 1, 1);
)SQL";

// The bytes of a file, to show that the move never writes the old one.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class OldUsersMoveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        support::freshDataFile(m_dir);
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("Belvoqpos/data")));
        m_old = m_dir.filePath(QStringLiteral("Belvoqpos/data/testDB.sqlite"));
    }

    // A user of the data file, so that moved users cannot keep their ids by chance.
    void oneUserAlready()
    {
        support::query(QStringLiteral("INSERT INTO artists (name, username, pass, type) VALUES ('n0', 'u0', 'p0', 1)"));
    }

    qint64 newIdOf(const QString& username)
    {
        return support::scalarInt(QStringLiteral("SELECT id FROM artists WHERE username = ?"), {username});
    }

    qint64 users() { return support::scalarInt(QStringLiteral("SELECT count(*) FROM artists")); }

    QTemporaryDir m_dir;
    QString m_old;
    SqlDb m_db;
};

// Into a file that has no users: moved at start, each with a new id and its
// own permission row; the old file is only read.
TEST_F(OldUsersMoveTest, UsersMoveWithNewIdsAndKeepTheirOwnPermissions)
{
    onOldFile(m_old, oldUsers);
    onOldFile(m_old, oldPermissions);
    // Ids of the data file start beyond the old ones' reach only by chance:
    // take some first, then leave the file without users.
    support::query(QStringLiteral("INSERT INTO artists (id, name, username, pass, type) VALUES (40, 'x', 'x', 'x', 1)"));
    support::query(QStringLiteral("DELETE FROM artists"));
    const QByteArray before = bytesOf(m_old);

    const auto report = selsec::conart(m_db, m_old);
    ASSERT_TRUE(report.ok()) << report.failure().detail.toStdString();
    EXPECT_EQ(report.value().users, 2);
    EXPECT_EQ(report.value().permissionRows, 2);
    EXPECT_EQ(report.value().orphanRows, 1);
    EXPECT_EQ(report.value().names, QStringList({"nameA", "nameB"}));

    const Rows moved = support::query(QStringLiteral("SELECT name, username, pass, state, type FROM artists ORDER BY id"));
    ASSERT_EQ(moved.size(), 2);
    EXPECT_EQ(moved[0].text("name"), QStringLiteral("nameA"));
    EXPECT_EQ(moved[0].text("pass"), QStringLiteral("passA"));
    EXPECT_EQ(moved[1].text("username"), QStringLiteral("userB"));
    EXPECT_EQ(moved[1].integer("state"), 3);
    EXPECT_EQ(moved[1].integer("type"), 1);

    const qint64 a = newIdOf(QStringLiteral("userA"));
    const qint64 b = newIdOf(QStringLiteral("userB"));
    EXPECT_NE(a, 5);
    EXPECT_NE(b, 9);
    const Rows pa = support::query(QStringLiteral("SELECT * FROM salhyat WHERE id_aml = ?"), {a});
    const Rows pb = support::query(QStringLiteral("SELECT * FROM salhyat WHERE id_aml = ?"), {b});
    ASSERT_EQ(pa.size(), 1);
    ASSERT_EQ(pb.size(), 1);
    EXPECT_EQ(pa[0].integer("ison11"), 1);
    EXPECT_EQ(pa[0].integer("ison"), 0);
    EXPECT_EQ(pb[0].integer("ison"), 1);
    EXPECT_EQ(pb[0].integer("ison20"), 1);
    EXPECT_EQ(pb[0].integer("ison50"), 1);
    EXPECT_EQ(pb[0].integer("ison2"), 0);
    // The row of an id that named no old user goes nowhere.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM salhyat")), 2);

    // Read only: the old file is as it was.
    EXPECT_EQ(oldTables(m_old), QStringList({"artists", "salhyat"}));
    EXPECT_EQ(bytesOf(m_old), before);
}

// A planted old file holding an administrator: a file that has users never
// gains one at start, not even at the next start.
TEST_F(OldUsersMoveTest, AFileWithUsersGainsNoneFromTheOldFileAtStart)
{
    oneUserAlready();
    onOldFile(m_old, "CREATE TABLE artists (id INTEGER PRIMARY KEY, name TEXT, username TEXT, pass TEXT, state INTEGER, "
                     "type INTEGER); INSERT INTO artists VALUES (1, 'planted', 'planted', 'x', 0, 1);"
                     "CREATE TABLE salhyat (id_aml INTEGER, ison INTEGER); INSERT INTO salhyat VALUES (1, 1);");
    for (int start = 0; start < 2; ++start) {
        const auto report = selsec::conart(m_db, m_old);
        ASSERT_TRUE(report.ok());
        EXPECT_EQ(report.value().users, 0);
    }
    EXPECT_EQ(users(), 1);
    EXPECT_EQ(newIdOf(QStringLiteral("planted")), 0);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM salhyat")), 0);
}

// Asked for by an administrator, the move adds to a file with users, leaving
// out the login names it holds, so a second ask adds nobody twice.
TEST_F(OldUsersMoveTest, AnAdministratorsMoveLeavesOutTheNamesThere)
{
    oneUserAlready();
    onOldFile(m_old, oldUsers);
    onOldFile(m_old, oldPermissions);
    support::query(QStringLiteral("INSERT INTO artists (name, username, pass, type) VALUES ('other', 'userB', 'p', 0)"));
    const auto report = selsec::conart(m_db, m_old, selsec::MoveWhen::AdministratorAsked);
    ASSERT_TRUE(report.ok());
    EXPECT_EQ(report.value().users, 1);
    EXPECT_EQ(report.value().alreadyThere, 1);
    EXPECT_EQ(report.value().permissionRows, 1);
    EXPECT_EQ(report.value().orphanRows, 2);
    EXPECT_EQ(users(), 3);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT ison11 FROM salhyat WHERE id_aml = ?"),
                                 {newIdOf(QStringLiteral("userA"))}),
              1);
    const auto again = selsec::conart(m_db, m_old, selsec::MoveWhen::AdministratorAsked);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.value().users, 0);
    EXPECT_EQ(again.value().alreadyThere, 2);
    EXPECT_EQ(users(), 3);
}

TEST_F(OldUsersMoveTest, SecondStartMovesNothing)
{
    onOldFile(m_old, oldUsers);
    onOldFile(m_old, oldPermissions);
    ASSERT_TRUE(selsec::conart(m_db, m_old).ok());
    const auto again = selsec::conart(m_db, m_old);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.value().users, 0);
    EXPECT_EQ(users(), 2);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM salhyat")), 2);
}

TEST_F(OldUsersMoveTest, UsersWithoutPermissionTableGetNoRow)
{
    onOldFile(m_old, oldUsers);
    const auto report = selsec::conart(m_db, m_old);
    ASSERT_TRUE(report.ok());
    EXPECT_EQ(report.value().users, 2);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM salhyat")), 0);
}

// A missing old file, or a missing folder, moves nothing and is never made.
TEST_F(OldUsersMoveTest, AMissingFileIsNeverCreated)
{
    const QString nowhere = m_dir.filePath(QStringLiteral("nofolder/data/testDB.sqlite"));
    for (const QString& path : {m_old, nowhere}) {
        const auto report = selsec::conart(m_db, path);
        ASSERT_TRUE(report.ok());
        EXPECT_EQ(report.value().users, 0);
        EXPECT_FALSE(QFile::exists(path));
    }
    EXPECT_EQ(users(), 0);
}

// The login tables are the start's to make, once; the move, which the home
// screen runs at every build, only reads when it has nobody to move.
TEST_F(OldUsersMoveTest, MissingTablesAreMadeByTheStartAndTheMoveWritesNothing)
{
    support::query(QStringLiteral("DROP TABLE salhyat"));
    oneUserAlready();
    // Another workstation in the middle of a posting holds the write lock.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(SqlDb::boundPath().toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    qputenv("POS_LOCK_WAIT_MS", "6000");
    QElapsedTimer took;
    took.start();
    const auto moved = selsec::conart(m_db, m_old);
    const qint64 ms = took.elapsed();
    qunsetenv("POS_LOCK_WAIT_MS");
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_TRUE(moved.ok()) << moved.failure().detail.toStdString();
    EXPECT_LT(ms, 3000) << "the move waited for the write lock";
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'salhyat'")), 0);

    EXPECT_TRUE(startup::runAll(m_db, QString()).isEmpty());
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'salhyat'")), 1);
}

// The copy lands whole or not at all; once the cause is gone the next start
// moves everything.
TEST_F(OldUsersMoveTest, FailedCopyLeavesBothFilesAsTheyWere)
{
    onOldFile(m_old, oldUsers);
    onOldFile(m_old, oldPermissions);
    const QByteArray before = bytesOf(m_old);
    support::query(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON salhyat BEGIN SELECT RAISE(ABORT, 'refused'); END"));

    EXPECT_FALSE(selsec::conart(m_db, m_old).ok());
    EXPECT_EQ(users(), 0);
    EXPECT_EQ(bytesOf(m_old), before);

    support::query(QStringLiteral("DROP TRIGGER refuse"));
    const auto report = selsec::conart(m_db, m_old);
    ASSERT_TRUE(report.ok());
    EXPECT_EQ(report.value().users, 2);
    EXPECT_EQ(report.value().permissionRows, 2);
}

TEST(OldUsersFileTest, PathUnderDocumentsBelvoqposData)
{
    EXPECT_TRUE(selsec::oldUsersFilePath().endsWith(QStringLiteral("/Belvoqpos/data/testDB.sqlite")));
}

} // namespace

// The users table gives each id once: a user made after one was deleted
// never gets that id, which a login open elsewhere may still hold.
class UserIdsTest : public ::testing::Test {
protected:
    void SetUp() override { support::freshDataFile(m_dir); }

    qint64 addUser(const char* login, int type = 0)
    {
        SqlDb db;
        return db
            .insertData(QStringLiteral("INSERT INTO artists (name, username, pass, type) VALUES ('n', ?, 'p', ?)"),
                        {QString::fromLatin1(login), type})
            .valueOr(-1);
    }
    void deleteUser(qint64 id)
    {
        support::query(QStringLiteral("DELETE FROM salhyat WHERE id_aml = ?"), {id});
        support::query(QStringLiteral("DELETE FROM artists WHERE id = ?"), {id});
    }
    static QString usersText()
    {
        return support::tablesText({{"artists", "SELECT * FROM artists ORDER BY id"},
                                    {"salhyat", "SELECT * FROM salhyat ORDER BY rowid"}});
    }
    static QString usersTableSql()
    {
        return support::query(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'artists'"))
            .value(0)
            .text(QStringLiteral("sql"));
    }

    QTemporaryDir m_dir;
};

TEST_F(UserIdsTest, ANewFileNeverGivesADeletedUsersIdAgain)
{
    EXPECT_TRUE(usersTableSql().contains(QLatin1String("AUTOINCREMENT")));
    addUser("owner", 1);
    const qint64 cashier = addUser("cashier");
    deleteUser(cashier);
    const qint64 next = addUser("boss", 1);
    EXPECT_GT(next, cashier);
    deleteUser(next);
    EXPECT_GT(addUser("cashier"), next);
}

// A file whose users table older versions made: the start makes it give
// ids once, every user and permission kept, and no id that the users tables
// still name (a permission row or a remembered login left by a user deleted
// before) is given again.
TEST_F(UserIdsTest, TheStartMakesAnOlderUsersTableGiveIdsOnce)
{
    support::usersTableOfOlderVersions();
    addUser("owner", 1);
    const qint64 cashier = addUser("cashier");
    support::query(QStringLiteral("INSERT INTO salhyat (id_aml, ison, ison20) VALUES (?, 1, 1)"), {cashier});
    // The older form gives the highest id again once its user is gone.
    const qint64 gone = addUser("gone");
    deleteUser(gone);
    ASSERT_EQ(addUser("again"), gone);
    // Left behind by users deleted by older versions.
    support::query(QStringLiteral("INSERT INTO salhyat (id_aml) VALUES (7)"));
    support::query(QStringLiteral("INSERT INTO artists_remember (tokenhash, id_aml) VALUES ('t', 9)"));
    const QString before = usersText();
    ASSERT_FALSE(usersTableSql().contains(QLatin1String("AUTOINCREMENT")));

    SqlDb db;
    ASSERT_TRUE(startup::runAll(db, QStringLiteral("null")).isEmpty());
    EXPECT_TRUE(usersTableSql().contains(QLatin1String("AUTOINCREMENT")));
    EXPECT_EQ(usersText(), before);
    const qint64 next = addUser("new");
    EXPECT_EQ(next, 10);
    deleteUser(next);
    EXPECT_EQ(addUser("newer"), 11);

    // The next start finds the table as it wants it and leaves it.
    const QString after = usersText();
    ASSERT_TRUE(startup::runAll(db, QStringLiteral("null")).isEmpty());
    EXPECT_EQ(usersText(), after);
    EXPECT_EQ(addUser("last"), 12);
}

// An older table without users, or none at all: nothing to keep, and the
// table that the start leaves gives ids once.
TEST_F(UserIdsTest, AnEmptyOrMissingUsersTable)
{
    support::usersTableOfOlderVersions();
    SqlDb db;
    const Status once = selsec::giveUserIdsOnce(db);
    ASSERT_TRUE(once.ok()) << once.failure().detail.toStdString();
    EXPECT_TRUE(usersTableSql().contains(QLatin1String("AUTOINCREMENT")));
    EXPECT_EQ(addUser("first", 1), 1);

    support::query(QStringLiteral("DROP TABLE salhyat"));
    support::query(QStringLiteral("DROP TABLE artists"));
    ASSERT_TRUE(selsec::giveUserIdsOnce(db).ok());
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'artists'")), 0);
}

// A seller deleted before the upgrade still names its id on its invoices
// (`fact.userid`), and a login table row left behind names another: the
// next user made gets an id above them all, on a file whose users table is
// of older versions and on one whose table gave ids once already (a start
// of the version before raised it above the users tables alone). Raised
// once: the next starts leave the counter where the users made since put it.
TEST_F(UserIdsTest, TheNextUserGetsAnIdAboveEverySellerAndRowThatNamesOne)
{
    struct Case {
        const char* name;
        bool olderTable;
    };
    for (const Case& c : {Case{"users table of older versions", true}, Case{"users table that gave ids once", false}}) {
        SCOPED_TRACE(c.name);
        support::freshDataFile(m_dir, QStringLiteral("%1.BELVOQ").arg(c.olderTable));
        if (c.olderTable)
            support::usersTableOfOlderVersions();
        support::query(QStringLiteral("ALTER TABLE fact ADD COLUMN userid INTEGER NOT NULL DEFAULT 0"));
        addUser("owner", 1);
        const qint64 cashier = addUser("cashier");
        support::query(QStringLiteral("INSERT INTO fact (fact_type, total, paye, rest, date, time, userid) "
                                      "VALUES (1, 10, 10, 0, '2025-01-02', '10:00:00', ?)"),
                       {cashier + 5});
        // A user deleted before the version that made the table give ids
        // once: its sales and its permission row stay.
        support::query(QStringLiteral("INSERT INTO salhyat (id_aml) VALUES (?)"), {cashier + 2});
        ASSERT_EQ(support::scalarInt(QStringLiteral("SELECT max(id) FROM artists")), cashier);

        SqlDb db;
        const auto failures = startup::runAll(db, QStringLiteral("null"));
        ASSERT_TRUE(failures.isEmpty()) << failures.first().failure.detail.toStdString();
        const qint64 next = addUser("new");
        EXPECT_EQ(next, cashier + 6);
        EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM fact WHERE userid = ?"), {next}), 0);

        // Raised once: a start after it gives the next id after the last.
        deleteUser(next);
        ASSERT_TRUE(startup::runAll(db, QStringLiteral("null")).isEmpty());
        EXPECT_EQ(addUser("newer"), next + 1);
        SqlDb::closeAll();
    }
}
