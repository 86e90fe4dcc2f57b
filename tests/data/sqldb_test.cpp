// The data layer on real files: opening by stored version, units of work,
// bound values, one connection per file, two workstations on one file.
#include "data/sqldb.h"

#include "base/prefs.h"
#include "support/child.h"
#include "support/datafile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include <sqlite3.h>

#include <cmath>

#include <gtest/gtest.h>

namespace {

// Makes a file outside the data layer, as an older or newer program left it.
void writeRawFile(const QString& path, int version, const QString& script)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    const QString all = script + QStringLiteral(";PRAGMA user_version=%1;").arg(version);
    char* err = nullptr;
    ASSERT_EQ(sqlite3_exec(db, all.toUtf8().constData(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_close(db);
}

// Reads the version on a handle of its own, so the answer comes from the file and not from what
// SqlDb holds. The path must exist already: on a missing one SQLite would report 0 rather than
// fail.
int storedVersion(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr);
    sqlite3_step(st);
    const int v = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return v;
}

// For tests that choose their own files. TearDown runs before the members are destroyed, so the
// connections are closed by the time QTemporaryDir deletes the files under them.
class SqlDbTest : public ::testing::Test {
protected:
    void TearDown() override { SqlDb::closeAll(); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

TEST_F(SqlDbTest, OpeningFollowsTheStoredVersion)
{
    // An old layout with one row. It still has Lang, stores ison3 as 0 and has no ison5, so an
    // upgrade can be checked for dropping a column, keeping a stored value and filling in a
    // default.
    const QString settingsWithLang = QStringLiteral(
        "CREATE TABLE money (total_id INTEGER PRIMARY KEY, total REAL);"
        "CREATE TABLE iadadat (mas_id INTEGER NOT NULL PRIMARY KEY, omla TEXT NOT NULL, numpart INTEGER, "
        "Storename TEXT, Lang TEXT, ison3 INTEGER);"
        "INSERT INTO iadadat VALUES (1, 'دينار', 3, 'متجري', 'ar', 0)");

    // failureKey is compared only when the opening fails, so the cases that open leave it empty.
    struct Case {
        const char* name;
        int version;
        bool opens;
        int versionAfter;
        const char* failureKey;
    };
    // Version 3 is where an opening ends: 1 and 2 are raised to it, 3 stays, and 4 and 9 are
    // refused with their number unchanged.
    const Case cases[] = {
        {"v1", 1, true, 3, ""},
        {"v2", 2, true, 3, ""},
        {"v3", 3, true, 3, ""},
        {"v4", 4, false, 4, "dataFileTooNew"},
        {"v9", 9, false, 9, "dataFileTooNew"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lets go of the former case's file before the next one is bound, since a bound path
        // otherwise holds for the whole run.
        SqlDb::closeAll();
        const QString file = path(QString::fromLatin1(c.name) + QStringLiteral(".BELVOQ"));
        // The tables are the same in all five cases and only the stored number differs, so the
        // outcome depends on the number and not on the shape of the tables.
        writeRawFile(file, c.version, settingsWithLang);
        SqlDb::bindPath(file);
        SqlDb db;
        const Status opened = db.intialDb();
        EXPECT_EQ(opened.ok(), c.opens);
        if (!opened.ok()) {
            EXPECT_EQ(opened.failure().key, QString::fromLatin1(c.failureKey));
        }
        // Checked for refused files too: a file from a newer layout must keep its own number, or
        // the program that wrote it would misjudge it later.
        EXPECT_EQ(storedVersion(file), c.versionAfter);
        if (!c.opens)
            continue;
        const QStringList cols = db.columnsOf(QStringLiteral("iadadat")).value();
        // Versions 1 and 2 lose the old column; 3 is left as it is.
        EXPECT_EQ(cols.contains(QStringLiteral("Lang")), c.version == 3);
        const Row settings = db.readData(QStringLiteral("SELECT * FROM iadadat")).value().value(0);
        EXPECT_EQ(settings.text(QStringLiteral("Storename")), QStringLiteral("متجري"));
        EXPECT_EQ(settings.integer(QStringLiteral("numpart")), 3);
        if (c.version < 3) {
            EXPECT_EQ(cols.size(), 40);
            // Switches the old file lacked take their declared defaults.
            EXPECT_EQ(settings.integer(QStringLiteral("ison5")), 1);
            // The row stored 0 here, so the upgrade has to copy the old value and not put a
            // default in its place.
            EXPECT_EQ(settings.integer(QStringLiteral("ison3")), 0);
            // The read has to fail: once the upgrade is over, no table may remain under this name.
            EXPECT_FALSE(db.readData(QStringLiteral("SELECT * FROM iadadat_new")).ok());
        }
    }
}

TEST_F(SqlDbTest, MissingFileIsAnErrorAndIsNotCreated)
{
    const QString file = path(QStringLiteral("gone.BELVOQ"));
    SqlDb::bindPath(file);
    SqlDb db;
    // There is no intialDb() call before this, so the read itself has to open the file. SQLite's
    // plain open would create an empty file here; the data layer has to report the missing one
    // instead.
    const auto r = db.readData(QStringLiteral("SELECT 1"));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.failure().key, QStringLiteral("dataFileMissing"));
    EXPECT_FALSE(QFile::exists(file));

    // Only the explicit creation makes one, with any missing folder.
    const QString nested = path(QStringLiteral("a/b/new.BELVOQ"));
    ASSERT_TRUE(SqlDb::createDataFile(nested).ok());
    EXPECT_TRUE(QFile::exists(nested));
    // A second creation on the same path is refused, so an existing data file is not replaced by
    // an empty one.
    EXPECT_FALSE(SqlDb::createDataFile(nested).ok());
}

TEST_F(SqlDbTest, PathComesFromThePreferenceAndStaysForTheRun)
{
    const QString first = path(QStringLiteral("first.BELVOQ"));
    const QString second = path(QStringLiteral("second.BELVOQ"));
    ASSERT_TRUE(SqlDb::createDataFile(first).ok());
    ASSERT_TRUE(SqlDb::createDataFile(second).ok());
    // Starts with nothing bound, so that the next statement has to take its path from the
    // preference.
    SqlDb::closeAll();

    prefs::setText(QStringLiteral("datapath"), first);
    SqlDb db;
    // The first statement settles the path. The preference then changes, but the second row must
    // still go to the first file: a count of 2 below proves it, where following the preference
    // would leave one row in each file.
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO money (total) VALUES (1)")).ok());
    prefs::setText(QStringLiteral("datapath"), second);
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO money (total) VALUES (2)")).ok());
    EXPECT_EQ(SqlDb::boundPath(), first);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM money")), 2);
    // Removed so that no later test picks up a path into this test's deleted folder.
    prefs::remove(QStringLiteral("datapath"));
}

TEST_F(SqlDbTest, FailingCreationRollsBackWholly)
{
    // Version 0 but already holding one of the script's tables.
    const QString file = path(QStringLiteral("half.BELVOQ"));
    writeRawFile(file, 0, QStringLiteral("CREATE TABLE fact (x INTEGER)"));
    SqlDb::bindPath(file);
    SqlDb db;
    // A file with tables and no layout version is written only on the
    // user's word; given, the creation meets the table and fails whole.
    ASSERT_EQ(db.intialDb().failure().key, QStringLiteral("dataFileOtherProgram"));
    SqlDb::allowOtherProgramFile(file);
    // The same call that was refused above now gets as far as creating the tables, because the
    // file was allowed by its path.
    const Status s = db.intialDb();
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.failure().key, QStringLiteral("dataFileCreateFailed"));
    // The version has to be rolled back with the tables. A file stamped as current but holding
    // half a layout would be taken for a complete one at the next opening.
    EXPECT_EQ(storedVersion(file), 0);
    sqlite3* raw = nullptr;
    sqlite3_open(file.toUtf8().constData(), &raw);
    sqlite3_stmt* st = nullptr;
    // sqlite_master lists indexes, views and triggers as well as tables, so anything the failed
    // creation left behind would raise the count above 1.
    sqlite3_prepare_v2(raw, "SELECT count(*) FROM sqlite_master", -1, &st, nullptr);
    sqlite3_step(st);
    EXPECT_EQ(sqlite3_column_int(st, 0), 1); // only the table that was there
    sqlite3_finalize(st);
    sqlite3_close(raw);
}

// For tests that need a ready data file. GoogleTest builds the members before it calls SetUp, so
// m_db exists before the file does and must not need it until its first statement.
class SqlDbDataTest : public ::testing::Test {
protected:
    void SetUp() override { support::freshDataFile(m_dir); }
    void TearDown() override { SqlDb::closeAll(); }
    QTemporaryDir m_dir;
    SqlDb m_db;
};

TEST_F(SqlDbDataTest, StatementResults)
{
    // insertData answers with the id of the new row, which is 1 for the first row of an empty
    // table.
    EXPECT_EQ(m_db.insertData(QStringLiteral("INSERT INTO money (total) VALUES (?)"), {5.5}).value(), 1);
    // The SELECT yields no row, so nothing is inserted and the answer is 0. SQLite's own last
    // insert id would still be 1 from the line above, so it can't be passed on unchecked.
    EXPECT_EQ(m_db.insertData(QStringLiteral("INSERT INTO money (total) SELECT 1 WHERE 0")).value(), 0);
    // updateData answers with the number of rows changed. The total goes from 5.5 to 8.0, which is
    // read back further down.
    EXPECT_EQ(m_db.updateData(QStringLiteral("UPDATE money SET total = total + ? WHERE total_id = ?"), {2.5, 1})
                  .value(),
              1);
    // Matching no row is a success with a count of 0, not a failure.
    EXPECT_EQ(m_db.updateData(QStringLiteral("UPDATE money SET total = 0 WHERE total_id = 99")).value(), 0);
    // A read after an update must not report that update's count.
    (void)m_db.readData(QStringLiteral("SELECT * FROM money"));
    EXPECT_EQ(m_db.insertData(QStringLiteral("INSERT INTO money (total) SELECT 1 WHERE 0")).value(), 0);
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT total FROM money")), 8.0);
    // A placeholder without a value is a failure. SQLite alone would treat it as NULL and quietly
    // find no rows.
    EXPECT_EQ(m_db.readData(QStringLiteral("SELECT * FROM money WHERE total_id=?"), {}).ok(), false);
    EXPECT_FALSE(m_db.readData(QStringLiteral("SELECT * FROM nosuchtable")).ok());
    // One row deleted also shows that the two inserts without a source row added nothing.
    EXPECT_EQ(m_db.deleteData(QStringLiteral("DELETE FROM money")).value(), 1);
}

TEST_F(SqlDbDataTest, BoundValuesKeepArabicTextBlobsAndNulls)
{
    // Quotes, a semicolon and a whole statement inside the name: bound as a value it stays plain
    // text, whereas pasted into the SQL it would end the string early.
    const QString name = QStringLiteral("زبون ' \" ; DROP TABLE amil; --");
    // The length is given because the first byte is zero; without it QByteArray would stop there
    // and be empty. The byte 0xff is not valid UTF-8, so a detour through text would damage the
    // blob and show up below.
    const QByteArray blob("\x00\x01\xff", 3);
    const qint64 id = m_db.insertData(QStringLiteral("INSERT INTO amil (amil_name, amil_address, amil_bc, rasif) "
                                                     "VALUES (?, ?, ?, ?)"),
                                      {name, blob, QVariant(), 1234567890123.25})
                          .value();
    const Row r = m_db.readData(QStringLiteral("SELECT * FROM amil WHERE amil_num=?"), {id}).value().value(0);
    EXPECT_EQ(r.text(QStringLiteral("amil_name")), name);
    EXPECT_EQ(r.value(QStringLiteral("amil_address")).toByteArray(), blob);
    EXPECT_TRUE(r.isNull(QStringLiteral("amil_bc")));
    // This number has an exact double form, quarter included, so a loss on the way would come from
    // the binding or the reading and not from the literal.
    EXPECT_DOUBLE_EQ(r.real(QStringLiteral("rasif")), 1234567890123.25);
    // Integers come back as 64-bit values, so large ids are not cut to an int.
    EXPECT_EQ(r.value(QStringLiteral("amil_num")).typeId(), QMetaType::LongLong);
    EXPECT_EQ(r.integer(QStringLiteral("prix")), 1); // declared default
}

// Streamed reads give the cells Row would give, stop when asked, read the
// same statement again from inside a read, and report a failure.
TEST_F(SqlDbDataTest, StreamedReadsMatchRowsByIndex)
{
    // Balances run 1.25, 2.5, 3.75, 5 and 6.25. Odd rows have a null code and even ones the text "
    // 7", so both a null and a text with a leading blank are read as integers by the two ways of
    // reading.
    for (int i = 1; i <= 5; ++i)
        (void)m_db.insertData(QStringLiteral("INSERT INTO amil (amil_name, rasif, amil_bc) VALUES (?, ?, ?)"),
                              {QStringLiteral("زبون %1").arg(i), i * 1.25, i % 2 ? QVariant() : QVariant(" 7")});
    // The order of the columns matters: the streamed cells below are taken by index 0 to 3, while
    // Row finds them by name. ORDER BY makes the two result lists comparable row by row.
    const QString sql = QStringLiteral("SELECT amil_num, amil_name, rasif, amil_bc FROM amil WHERE rasif > ? ORDER BY amil_num");
    const Rows rows = m_db.readData(sql, {0}).value();

    struct Client {
        qint64 id;
        QString name;
        double balance;
        bool noCode;
        qint64 code;
    };
    const auto clients = m_db.readInto<Client>(sql, {0}, [](const sqliteraw::Cells& c) {
        return Client{c.integer(0), c.text(1), c.real(2), c.isNull(3), c.integer(3)};
    });
    ASSERT_TRUE(clients.ok());
    ASSERT_EQ(clients.value().size(), rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const Client& c = clients.value().at(i);
        EXPECT_EQ(c.id, rows[i].integer(QStringLiteral("amil_num")));
        EXPECT_EQ(c.name, rows[i].text(QStringLiteral("amil_name")));
        EXPECT_DOUBLE_EQ(c.balance, rows[i].real(QStringLiteral("rasif")));
        EXPECT_EQ(c.noCode, rows[i].isNull(QStringLiteral("amil_bc")));
        EXPECT_EQ(c.code, rows[i].integer(QStringLiteral("amil_bc")));
    }

    int seen = 0;
    int inner = 0;
    // Stopping early is a success, so the result must be true although two of the five rows were
    // not read.
    ASSERT_TRUE(m_db.streamData(sql, {0}, [&](const sqliteraw::Cells& c) {
        // The same statement inside a read runs on a statement of its own.
        inner += m_db.readData(sql, {c.real(2)}).value().size();
        // True asks for the next row and false ends the read, so the third row is the last one
        // seen.
        return ++seen < 3;
    }));
    EXPECT_EQ(seen, 3);
    // Each inner read counts the balances above the current row's: four above 1.25, three above
    // 2.5 and two above 3.75. An inner read that shared the outer statement would reset it and
    // upset both counts.
    EXPECT_EQ(inner, 4 + 3 + 2);

    EXPECT_FALSE(m_db.streamData(QStringLiteral("SELECT * FROM nosuchtable"), {}, [](const sqliteraw::Cells&) {
        return true;
    }));
    // The statement has one placeholder and gets no value, which fails here just as it does for
    // readData.
    EXPECT_FALSE(m_db.streamData(sql, {}, [](const sqliteraw::Cells&) { return true; }));
    // Inside a unit of work the read sees the unit's own writes.
    auto inTx = m_db.transaction([&](Tx&) {
        (void)m_db.updateData(QStringLiteral("UPDATE amil SET rasif = 0"));
        int n = 0;
        // The comma expression counts the row and then returns true to go on. Taking value() makes
        // a failed read fail the whole unit, so it can't pass for a read that found no rows.
        m_db.streamData(sql, {0}, [&](const sqliteraw::Cells&) { return ++n, true; }).value();
        return Result<int>(n);
    });
    // The unit has just set every balance to 0, so none is above 0. Reading the state from before
    // the unit would count 5.
    EXPECT_EQ(inTx.value(), 0);
}

// The statement cache makes room while a streamed read is stepping its
// statement: the read goes on to its last row.
TEST_F(SqlDbDataTest, AStreamedReadOutlivesTheCacheMakingRoom)
{
    for (int i = 1; i <= 4; ++i)
        (void)m_db.insertData(QStringLiteral("INSERT INTO amil (amil_name, rasif) VALUES (?, ?)"),
                              {QStringLiteral("زبون %1").arg(i), i});
    QStringList names;
    ASSERT_TRUE(m_db.streamData(QStringLiteral("SELECT amil_name FROM amil ORDER BY amil_num"), {},
                                [&](const sqliteraw::Cells& c) {
                                    // More distinct statements than the cache holds.
                                    for (int n = 0; n < 600; ++n)
                                        (void)m_db.readData(QStringLiteral("SELECT %1 AS n").arg(n)).value();
                                    // The name is read after the inner statements, not before
                                    // them, so a streamed statement that had been reset or
                                    // finalized to make room would spoil this very cell as well as
                                    // the rows after it.
                                    names.append(c.text(0));
                                    return true;
                                }));
    EXPECT_EQ(names, (QStringList{"زبون 1", "زبون 2", "زبون 3", "زبون 4"}));
}

// A statement is known again by its text, whatever memory holds the text:
// a text changed after it ran, texts made anew at each call (whose memory
// may be that of an earlier one) and a text of the same characters made
// apart each run as themselves.
TEST_F(SqlDbDataTest, EachStatementRunsAsItsOwnText)
{
    // Runs the text and returns its single cell, so the number that comes back tells which
    // statement really ran.
    const auto number = [&](const QString& sql) {
        return m_db.readData(sql).value().value(0).integer(QStringLiteral("n"));
    };
    QString sql = QStringLiteral("SELECT 1 AS n");
    // Gives the string memory of its own. A literal's characters are read-only, so the first write
    // would otherwise move the text elsewhere, and a cache that recognised statements by address
    // would not be caught.
    sql.detach();
    EXPECT_EQ(number(sql), 1);
    // Index 7 is the digit, right after the seven characters of "SELECT ". The length stays the
    // same, so neither address nor length need tell the two texts apart.
    sql[7] = QLatin1Char('2');
    EXPECT_EQ(number(sql), 2);
    sql.replace(7, 1, QStringLiteral("3"));
    EXPECT_EQ(number(sql), 3);
    // Forty calls go through twelve texts, so each one comes up three or four times, and each
    // string is freed before the next is made.
    for (int n = 0; n < 40; ++n)
        EXPECT_EQ(number(QStringLiteral("SELECT %1 AS n").arg(n % 12)), n % 12);
    EXPECT_EQ(number(QStringLiteral("SELECT 1 AS n")), 1);
    // Has the same characters as the literal above but is built at run time, in other memory, and
    // must give the same answer.
    EXPECT_EQ(number(QString::fromUtf8("SELECT 1 AS n")), 1);
}

// The bytes of a text cell are SQLite's own UTF-8, a null none.
TEST_F(SqlDbDataTest, StreamedTextCellsAlsoGiveTheirBytes)
{
    (void)m_db.insertData(QStringLiteral("INSERT INTO amil (amil_name, amil_bc) VALUES (?, NULL)"),
                          {QStringLiteral("حليب Lait")});
    QByteArray name;
    // Starts as false, so only the callback can make it true.
    bool nullIsEmpty = false;
    m_db.streamData(QStringLiteral("SELECT amil_name, amil_bc FROM amil"), {}, [&](const sqliteraw::Cells& c) {
            // Copied at once: SQLite's text pointers hold only until the statement steps on or is
            // reset, and the bytes are compared after the read has ended.
            name = c.utf8(0).toByteArray();
            nullIsEmpty = c.utf8(1).isEmpty();
            return false;
        })
        .value();
    EXPECT_EQ(QString::fromUtf8(name), QStringLiteral("حليب Lait"));
    EXPECT_TRUE(nullIsEmpty);
}

// A long read shares the texts and names its rows repeat: every row still
// reads its own text, whether it repeats the row before it, differs from it
// in a byte of the same length, is empty or none; and a statement taken
// again after its table gained a column names the new column.
TEST_F(SqlDbDataTest, StreamedRowsReadTheirOwnTextsAndNames)
{
    // The order is the point: a repeat, a change, a return to an earlier text, then "abc" and
    // "abd", which differ in one byte at equal length. The empty text, the null and the last "abd"
    // check that nothing carries over from the row before.
    const QVariantList addresses{QStringLiteral("حليب"), QStringLiteral("حليب"), QStringLiteral("خبز"),
                             QStringLiteral("حليب"), QStringLiteral("abc"),  QStringLiteral("abd"),
                             QStringLiteral(""),     QVariant(),             QStringLiteral("abd")};
    for (const QVariant& address : addresses)
        m_db.insertData(QStringLiteral("INSERT INTO amil (amil_name, amil_address) VALUES ('x', ?)"), {address}).value();
    const QString sql = QStringLiteral("SELECT * FROM amil ORDER BY amil_num");
    // Streamed cells are read by index, and with SELECT * the index depends on the table, so it is
    // looked up from the names. A missing column gives -1, which the next line catches.
    const int at = int(m_db.readData(sql).value().value(0).names().indexOf(QStringLiteral("amil_address")));
    ASSERT_GE(at, 0);
    QVariantList read;
    QVariantList asValues;
    m_db.streamData(sql, {}, [&](const sqliteraw::Cells& c) {
            // Null is asked for first, to keep it apart from the empty text. The next line takes
            // the same cell through value(), which has to make that distinction by itself.
            read << (c.isNull(at) ? QVariant() : QVariant(c.text(at)));
            asValues << c.value(at);
            return true;
        })
        .value();
    ASSERT_EQ(read.size(), addresses.size());
    for (int i = 0; i < addresses.size(); ++i) {
        // A null QVariant and one holding an empty string are not equal, so this comparison also
        // catches the two being mixed up.
        EXPECT_EQ(read.at(i), addresses.at(i)) << i;
        EXPECT_EQ(asValues.at(i), addresses.at(i)) << i;
    }

    // Runs the statement once before the table changes, so that the same text is already known
    // when it is run again below.
    const Rows before = m_db.readData(sql).value();
    ASSERT_FALSE(before.isEmpty());
    EXPECT_FALSE(before.first().contains(QStringLiteral("added")));
    // SQLite recompiles a prepared statement by itself when the schema has changed, so its columns
    // can grow between two runs. Column names remembered from the first run would then be one
    // short.
    m_db.execute(QStringLiteral("ALTER TABLE amil ADD COLUMN added TEXT DEFAULT 'new'")).value();
    const Rows after = m_db.readData(sql).value();
    ASSERT_FALSE(after.isEmpty());
    EXPECT_EQ(after.first().text(QStringLiteral("added")), QStringLiteral("new"));
    QStringList streamed;
    m_db.streamData(sql, {}, [&](const sqliteraw::Cells& c) {
            for (int i = 0; i < c.count(); ++i)
                streamed << c.name(i);
            return false;
        })
        .value();
    // Both ways of reading must agree on the names and on their order.
    EXPECT_EQ(streamed, after.first().names());
    EXPECT_TRUE(streamed.contains(QStringLiteral("added")));
}

// Rows built in code one after the other with the same names keep each
// their own values; a name given twice keeps its first place and last value.
TEST(RowOf, RowsWithTheSameNamesKeepTheirOwnValues)
{
    // The first two rows have the same names in the same order and the third has them reversed, so
    // rows may share a list of names only if its order matches too.
    const Row a = Row::of({{QStringLiteral("n"), 1}, {QStringLiteral("t"), QStringLiteral("x")}});
    const Row b = Row::of({{QStringLiteral("n"), 2}, {QStringLiteral("t"), QStringLiteral("y")}});
    const Row c = Row::of({{QStringLiteral("t"), 3}, {QStringLiteral("n"), 4}});
    const Row twice = Row::of({{QStringLiteral("n"), 5}, {QStringLiteral("t"), 6}, {QStringLiteral("n"), 7}});
    EXPECT_EQ(a.integer(QStringLiteral("n")), 1);
    EXPECT_EQ(a.text(QStringLiteral("t")), QStringLiteral("x"));
    EXPECT_EQ(b.integer(QStringLiteral("n")), 2);
    EXPECT_EQ(b.text(QStringLiteral("t")), QStringLiteral("y"));
    EXPECT_EQ(c.names(), (QStringList{QStringLiteral("t"), QStringLiteral("n")}));
    EXPECT_EQ(c.integer(QStringLiteral("n")), 4);
    EXPECT_EQ(twice.names(), (QStringList{QStringLiteral("n"), QStringLiteral("t")}));
    EXPECT_EQ(twice.integer(QStringLiteral("n")), 7);
    // A copy that gains a name must not add it to the row it was copied from, nor to rows made
    // later with the same two names, which the last line checks.
    Row changed = b;
    changed.set(QStringLiteral("extra"), 8);
    EXPECT_FALSE(b.contains(QStringLiteral("extra")));
    EXPECT_EQ(Row::of({{QStringLiteral("n"), 9}, {QStringLiteral("t"), 10}}).names(), b.names());
}

// Every connection reads loosely stored dates in SQL as the screens read
// them: digits made Western, a one-digit month or day padded, only days of
// the calendar.
TEST_F(SqlDbDataTest, StoredDatesReadInStatements)
{
    struct Case {
        QVariant stored;
        QVariant read;
    };
    // Accepted texts come back as a padded Western date; the others come back null. A real
    // calendar decides, so 30 February and month 13 fail, as do a missing or a fourth part,
    // slashes, and a number in place of text.
    const Case cases[] = {
        {QStringLiteral("2024-03-05"), QStringLiteral("2024-03-05")},
        {QStringLiteral("2024-3-5"), QStringLiteral("2024-03-05")},
        {QStringLiteral(" 2024-12-1 "), QStringLiteral("2024-12-01")},
        {QStringLiteral("٢٠٢٤-٠٣-٠٩"), QStringLiteral("2024-03-09")},
        {QStringLiteral("2024-02-30"), QVariant()},
        {QStringLiteral("2024-13-01"), QVariant()},
        {QStringLiteral("2024-03"), QVariant()},
        {QStringLiteral("2024-3-5-1"), QVariant()},
        {QStringLiteral("null"), QVariant()},
        {QStringLiteral(""), QVariant()},
        {QStringLiteral("2024/3/5"), QVariant()},
        {QVariant(20240305), QVariant()},
        {QVariant(), QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        const QVariant read =
            m_db.readData(QStringLiteral("SELECT stored_date(?) AS d"), {c.stored}).value().value(0).value(QStringLiteral("d"));
        // Nullness is compared apart from the text, because a null would turn into an empty string
        // and look like an empty answer.
        EXPECT_EQ(read.isNull(), c.read.isNull());
        if (!c.read.isNull()) {
            EXPECT_EQ(read.toString(), c.read.toString());
        }
    }
    // Shows why the function matters in comparisons. As plain text '2024-3-5' sorts after
    // '2024-03-10', because '3' is greater than '0'; read as '2024-03-05' it comes before, and the
    // answer is 1.
    EXPECT_EQ(m_db.readData(QStringLiteral("SELECT stored_date('2024-3-5') < '2024-03-10' AS before")).value().value(0).integer(
                  QStringLiteral("before")),
              1);

    // Padding alone, whether or not the text names a day; digits alone.
    struct Text {
        QVariant stored;
        QVariant padded;
        QVariant western;
    };
    // The padding works on dashes alone: what lies between the first and second dash, and all that
    // follows the second, is filled with zeros to two characters. So "2024--" gives "2024-00-00",
    // while in "2024-3-5-1" the rest "5-1" is already longer than two and stays. A text without a
    // dash is unchanged.
    const Text texts[] = {
        {QStringLiteral("2024-03-05"), QStringLiteral("2024-03-05"), QStringLiteral("2024-03-05")},
        {QStringLiteral("2024-3-5"), QStringLiteral("2024-03-05"), QStringLiteral("2024-3-5")},
        {QStringLiteral("٢٠٢٤-٥-٣"), QStringLiteral("2024-05-03"), QStringLiteral("2024-5-3")},
        {QStringLiteral("2024-3"), QStringLiteral("2024-03"), QStringLiteral("2024-3")},
        {QStringLiteral("2024--"), QStringLiteral("2024-00-00"), QStringLiteral("2024--")},
        {QStringLiteral("2024-3-5-1"), QStringLiteral("2024-03-5-1"), QStringLiteral("2024-3-5-1")},
        {QStringLiteral("-1-2-05-06"), QStringLiteral("-01-2-05-06"), QStringLiteral("-1-2-05-06")},
        {QStringLiteral("soon"), QStringLiteral("soon"), QStringLiteral("soon")},
        {QStringLiteral("١١:٠٥:٠٠"), QStringLiteral("11:05:00"), QStringLiteral("11:05:00")},
        {QVariant(), QVariant(), QVariant()},
    };
    for (const Text& t : texts) {
        SCOPED_TRACE(t.stored.toString().toStdString());
        const Row r = m_db.readData(QStringLiteral("SELECT padded_date(?) AS p, western_digits(?) AS w"),
                                    {t.stored, t.stored})
                          .value()
                          .value(0);
        EXPECT_EQ(r.isNull(QStringLiteral("p")), t.padded.isNull());
        EXPECT_EQ(r.text(QStringLiteral("p")), t.padded.toString());
        EXPECT_EQ(r.text(QStringLiteral("w")), t.western.toString());
    }
}

TEST_F(SqlDbDataTest, RoundHalfRoundsAsTheCartRoundsALinesTax)
{
    // Halves go away from zero on both sides: 0.125 gives 0.13 and -0.125 gives -0.13. The last
    // cases cover a negative that rounds to zero, far more places than a double holds, and a null,
    // which stays null.
    const struct {
        QVariant x;
        int places;
        QVariant rounded;
    } cases[] = {
        {0.125, 2, 0.13}, {-0.125, 2, -0.13}, {0.375, 2, 0.38}, {0.999, 2, 1.0}, {2.5, 0, 3.0},
        {1.005, 2, 1.0}, // the product 100.49999999999999, as money::roundHalfAwayFromZero
        {-0.001, 2, 0.0}, {7, 20, 7.0}, {QVariant(), 2, QVariant()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x.toString().toStdString());
        const Row r = m_db.readData(QStringLiteral("SELECT round_half(?, ?) AS r"), {c.x, c.places}).value().value(0);
        EXPECT_EQ(r.isNull(QStringLiteral("r")), c.rounded.isNull());
        EXPECT_DOUBLE_EQ(r.real(QStringLiteral("r")), c.rounded.toDouble());
        // Zero and negative zero compare equal above, so the sign has to be asked for separately.
        if (c.rounded == QVariant(0.0)) {
            EXPECT_FALSE(std::signbit(r.real(QStringLiteral("r")))) << "no negative zero";
        }
    }
}

TEST_F(SqlDbDataTest, TransactionCommitsOrLeavesNothing)
{
    // What the action returns becomes the value of the result, here 42, once the unit has been
    // committed.
    auto ok = m_db.transaction([&](Tx& tx) {
        tx.db().insertData(QStringLiteral("INSERT INTO money (total) VALUES (1)")).value();
        Batch b = tx.batch();
        b.insert(QStringLiteral("INSERT INTO units (unit_id, unitname) VALUES (?, ?)"), {1, QStringLiteral("قطعة")});
        b.update(QStringLiteral("UPDATE money SET total = total + ?"), {4});
        // The batch runs its statements in the order they were added, so the 1 inserted above
        // becomes 5. The value() call is what makes a failed batch stop the action.
        b.apply().value();
        return 42;
    });
    ASSERT_TRUE(ok.ok());
    EXPECT_EQ(ok.value(), 42);
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT total FROM money")), 5.0);

    // A failing statement halfway: the rows before it are gone too.
    Status failed = m_db.transaction([&](Tx& tx) {
        tx.db().execute(QStringLiteral("UPDATE money SET total = 100")).value();
        tx.db().execute(QStringLiteral("INSERT INTO units (unit_id, unitname) VALUES (2, 'x')")).value();
        // Calling value() on a failed result throws out of the action, and transaction() turns
        // that into a rollback and a failed Status. Without value() the failure would have to be
        // looked at by hand.
        tx.db().execute(QStringLiteral("INSERT INTO nosuchtable VALUES (1)")).value();
    });
    EXPECT_FALSE(failed.ok());
    EXPECT_FALSE(m_db.inTransaction());
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT total FROM money")), 5.0);
    // The one unit left is from the first transaction; the row with id 2 went with the rollback.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM units")), 1);

    // A batch whose second statement fails.
    Status batchFailed = m_db.transaction([&](Tx& tx) {
        Batch b = tx.batch();
        b.update(QStringLiteral("UPDATE money SET total = 7"));
        // Id 1 is already taken, so this statement fails after the update before it has run, and
        // the total must be 5 again and not 7.
        b.insert(QStringLiteral("INSERT INTO units (unit_id, unitname) VALUES (1, 'dup')"));
        b.apply().value();
    });
    EXPECT_FALSE(batchFailed.ok());
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT total FROM money")), 5.0);

    // An action that returns a failure rolls back as well.
    Result<int> refused = m_db.transaction([&](Tx& tx) -> Result<int> {
        tx.db().execute(QStringLiteral("UPDATE money SET total = 0")).value();
        // Nothing is thrown here: the returned failure alone causes the rollback, and its key
        // reaches the caller unchanged.
        return Failure::ofKey(QStringLiteral("somethingWrong"));
    });
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.failure().key, QStringLiteral("somethingWrong"));
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT total FROM money")), 5.0);
}

// A timer that fires while a transaction waits in the event loop must not
// slip its statement into that transaction (to be lost with it): it is
// refused, and the transaction that waited rolls back with a clear failure.
TEST_F(SqlDbDataTest, AStatementFromATimerNeverJoinsATransactionThatWaits)
{
    const auto units = [] { return support::scalarInt(QStringLiteral("SELECT count(*) FROM units")); };
    struct Case {
        const char* name;
        // The flag is passed by reference because it changes while the wait is going on; a copy
        // would stay false.
        std::function<void(const bool& timerRan)> wait;
    };
    const Case cases[] = {
        {"a local event loop, as a dialog runs",
         [](const bool&) {
             // The timer due at once fires inside this loop, well before the one that ends it
             // after 20 ms.
             QEventLoop loop;
             QTimer::singleShot(20, &loop, &QEventLoop::quit);
             loop.exec();
         }},
        {"processEvents until the timer ran",
         [](const bool& timerRan) {
             // The deadline keeps a timer that does not fire from hanging the run; the check of
             // timerRan after the transaction then reports it.
             QElapsedTimer clock;
             clock.start();
             while (!timerRan && clock.elapsed() < 2000)
                 QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool timerRan = false;
        // Optional, so that a timer that did not run can be told from one whose statement was
        // refused.
        std::optional<Status> fromTimer;
        std::optional<Status> nestedFromTimer;
        // Set up before the transaction, but it can fire only once events are processed, and that
        // first happens inside c.wait(). It writes to this round's local variables, so it has to
        // fire before the round ends.
        QTimer::singleShot(0, [&] {
            timerRan = true;
            fromTimer = m_db.execute(QStringLiteral("INSERT INTO units (unit_id, unitname) VALUES (10, 'timer')"));
            // A transaction started from the timer must not join the open one, although one
            // started by the action itself would.
            nestedFromTimer = m_db.transaction([](Tx& tx) {
                tx.db().execute(QStringLiteral("INSERT INTO units (unit_id, unitname) VALUES (12, 'timer')")).value();
            });
        });
        // The action's own statement succeeds and nothing in it fails. The unit is lost only
        // because the event loop brought in a foreign statement while it was open.
        const Status waited = m_db.transaction([&](Tx& tx) {
            tx.db().execute(QStringLiteral("INSERT INTO units (unit_id, unitname) VALUES (11, 'action')")).value();
            c.wait(timerRan);
        });

        ASSERT_TRUE(timerRan);
        ASSERT_TRUE(fromTimer && nestedFromTimer);
        for (const Status& refused : {*fromTimer, *nestedFromTimer}) {
            ASSERT_FALSE(refused.ok());
            EXPECT_TRUE(refused.failure().key.isEmpty()) << "a technical failure";
            EXPECT_TRUE(refused.failure().detail.contains(QStringLiteral("event loop")));
        }
        ASSERT_FALSE(waited.ok());
        EXPECT_TRUE(waited.failure().detail.contains(QStringLiteral("event loop")));
        EXPECT_FALSE(m_db.inTransaction());
        // Rows 10, 11 and 12 must all be missing. This also lets the next case use the same ids
        // again.
        EXPECT_EQ(units(), 0) << "neither the action's row nor the timer's";
    }

    // Once the transaction is over, timers and units of work run as before.
    bool timerRan = false;
    QTimer::singleShot(0, [&] {
        // The flag takes the result of the insert and not just the fact of running, so a statement
        // that is still refused makes the wait below run out.
        timerRan = m_db.execute(QStringLiteral("INSERT INTO units (unit_id, unitname) VALUES (10, 'timer')")).ok();
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return timerRan; }, 5000));
    EXPECT_TRUE(m_db.transaction([](Tx& tx) {
                        tx.db().execute(QStringLiteral("INSERT INTO units (unit_id, unitname) VALUES (11, 'x')")).value();
                    })
                    .ok());
    EXPECT_EQ(units(), 2);
}

TEST_F(SqlDbDataTest, InnerTransactionJoinsTheOuterOne)
{
    Status outer = m_db.transaction([&](Tx& tx) {
        tx.db().execute(QStringLiteral("INSERT INTO money (total) VALUES (1)")).value();
        // Another instance, but on the same connection, so its transaction can join the open one
        // instead of waiting for its lock.
        SqlDb other;
        Status inner = other.transaction([&](Tx& t) {
            t.db().execute(QStringLiteral("INSERT INTO money (total) VALUES (2)")).value();
        });
        // Throws if the inner unit failed, so the rest of the action runs only after a success.
        inner.value();
        EXPECT_TRUE(m_db.inTransaction());
        // An inner failure that the outer action ignores still dooms the unit.
        Result<int> ignored = other.transaction([&](Tx&) -> Result<int> { return Failure::ofKey(QStringLiteral("x")); });
        EXPECT_FALSE(ignored.ok());
    });
    // The action ended normally, yet the unit fails and both inserted rows are gone: an inner unit
    // can't be undone alone, so its failure has to take the outer one with it.
    EXPECT_FALSE(outer.ok());
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM money")), 0);

    // The same nesting with nothing failing: the inner end leaves the unit open, and both rows are
    // there after the outer one commits.
    Status both = m_db.transaction([&](Tx& tx) {
        tx.db().execute(QStringLiteral("INSERT INTO money (total) VALUES (1)")).value();
        m_db.transaction([&](Tx& t) { t.db().execute(QStringLiteral("INSERT INTO money (total) VALUES (2)")).value(); })
            .value();
    });
    EXPECT_TRUE(both.ok());
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM money")), 2);
}

// Another workstation on the same file, on a handle of its own that never
// waits for a lock: it writes in an open transaction and tries to commit.
class OtherStation {
public:
    // Opened directly with SQLite because SqlDb instances share one connection, and locks work
    // only between connections. No busy timeout is set, so a taken lock is reported at once.
    explicit OtherStation(const QString& file) { sqlite3_open(file.toUtf8().constData(), &m_db); }
    ~OtherStation()
    {
        // Gives up a transaction that is still open. If there is none, SQLite returns an error,
        // which is ignored.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
    }
    // Takes the write lock at once and leaves the transaction open for commit(). Returns SQLite's
    // result code.
    int begin(double total)
    {
        const std::string sql = "BEGIN IMMEDIATE; INSERT INTO money (total) VALUES (" + std::to_string(total) + ")";
        return sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    // A commit that answers SQLITE_BUSY leaves the transaction open, so the same one can be tried
    // again later without a new begin().
    int commit() { return sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr); }

private:
    sqlite3* m_db = nullptr;
};

qint64 moneyRows(SqlDb& db)
{
    // Taking value() turns a failed read into an exception, so it can't pass for a count of 0.
    return db.readData(QStringLiteral("SELECT count(*) AS n FROM money")).value().value(0).integer(QStringLiteral("n"));
}

// The reads of a snapshot, row reads and streamed ones, inner snapshots
// too, see the file as it was when it began: another workstation's commit
// waits until it ends, and is seen after it.
TEST_F(SqlDbDataTest, ReadsInASnapshotSeeOneStateOfTheFile)
{
    ASSERT_TRUE(m_db.execute(QStringLiteral("INSERT INTO money (total) VALUES (1)")).ok());
    OtherStation other(SqlDb::boundPath());
    Status s = m_db.readSnapshot([&] {
        EXPECT_TRUE(m_db.inReadSnapshot());
        EXPECT_FALSE(m_db.inTransaction());
        EXPECT_EQ(moneyRows(m_db), 1);
        // A writer may start beside a reader and prepare its changes; it is the commit that needs
        // the file to itself.
        ASSERT_EQ(other.begin(2), SQLITE_OK);
        EXPECT_EQ(other.commit(), SQLITE_BUSY) << "the other commit waits for the snapshot";
        EXPECT_EQ(moneyRows(m_db), 1);
        double streamed = 0;
        m_db.streamData(QStringLiteral("SELECT TOTAL(total) FROM money"), {}, [&](const sqliteraw::Cells& c) {
                streamed = c.real(0);
                return true;
            })
            .value();
        // Only the first row is counted. With the other station's pending 2 the sum would be 3.
        EXPECT_DOUBLE_EQ(streamed, 1.0);
        // An inner snapshot joins the outer one and does not end it.
        SqlDb another;
        EXPECT_EQ(another.readSnapshot([&] { return moneyRows(another); }).value(), 1);
        EXPECT_TRUE(m_db.inReadSnapshot());
        // Still busy after the inner snapshot has ended, which proves that the outer one kept its
        // lock.
        EXPECT_EQ(other.commit(), SQLITE_BUSY);
        EXPECT_EQ(moneyRows(m_db), 1);
    });
    ASSERT_TRUE(s.ok());
    EXPECT_FALSE(m_db.inReadSnapshot());
    // The transaction begun inside the snapshot is still open and goes through at this third
    // attempt.
    EXPECT_EQ(other.commit(), SQLITE_OK);
    EXPECT_EQ(moneyRows(m_db), 2);

    // Inside a transaction a snapshot joins it: its reads see the
    // transaction's own rows, and the transaction writes on after it.
    Status tx = m_db.transaction([&](Tx& t) {
        t.db().execute(QStringLiteral("INSERT INTO money (total) VALUES (3)")).value();
        // Two committed rows and the transaction's own new one make 3.
        EXPECT_EQ(m_db.readSnapshot([&] { return moneyRows(m_db); }).value(), 3);
        // Inside a transaction no read snapshot remains marked as open, or the insert that follows
        // would be refused as a write within one.
        EXPECT_FALSE(m_db.inReadSnapshot());
        t.db().execute(QStringLiteral("INSERT INTO money (total) VALUES (4)")).value();
    });
    ASSERT_TRUE(tx.ok());
    EXPECT_EQ(moneyRows(m_db), 4);
}

// Whatever ends a snapshot, its lock is given back at once (another
// workstation commits straight away after it) and the connection reads and
// writes as before; a write or a unit of work inside it is refused.
TEST_F(SqlDbDataTest, ASnapshotEndsCleanlyWhateverStopsIt)
{
    struct Case {
        const char* name;
        std::function<Status(SqlDb&)> run;
        QString failureHas;   // empty: the call throws
    };
    const Case cases[] = {
        {"a failed read taken with value()",
         [](SqlDb& db) {
             return db.readSnapshot([&] {
                 (void)moneyRows(db);
                 db.readData(QStringLiteral("SELECT * FROM nosuchtable")).value();
             });
         },
         QStringLiteral("nosuchtable")},
        {"an action that returns a failure",
         [](SqlDb& db) {
             // The run functions all return a Status, so the failure is taken out of the
             // Result<int>. The second argument of ofKey is the detail, the part that failureHas
             // is searched in.
             return Status(db.readSnapshot([&]() -> Result<int> {
                               (void)moneyRows(db);
                               return Failure::ofKey(QStringLiteral("somethingWrong"), QStringLiteral("refused"));
                           })
                               .failure());
         },
         QStringLiteral("refused")},
        {"a write inside",
         [](SqlDb& db) {
             return db.readSnapshot(
                 [&] { db.execute(QStringLiteral("INSERT INTO money (total) VALUES (9)")).value(); });
         },
         QStringLiteral("read snapshot")},
        {"a batch inside",
         [](SqlDb& db) {
             return db.readSnapshot([&] {
                 // Built on the database directly and not through a Tx, so the refusal has to come
                 // from the batch itself.
                 Batch b(db);
                 b.insert(QStringLiteral("INSERT INTO money (total) VALUES (9)"));
                 b.apply().value();
             });
         },
         QStringLiteral("read snapshot")},
        {"a streamed write inside",
         [](SqlDb& db) {
             return db.readSnapshot([&] {
                 // RETURNING makes the insert yield rows, so it can go through the call meant for
                 // reading. It has to be refused for what it does, not for the method used.
                 db.streamData(QStringLiteral("INSERT INTO money (total) VALUES (9) RETURNING total"), {},
                               [](const sqliteraw::Cells&) { return true; })
                     .value();
             });
         },
         QStringLiteral("read snapshot")},
        {"a unit of work inside",
         [](SqlDb& db) {
             return db.readSnapshot([&] {
                 // Nesting works one way only: a snapshot joins a transaction, but a transaction
                 // can't join a snapshot.
                 db.transaction([&](Tx& tx) {
                       tx.db().execute(QStringLiteral("INSERT INTO money (total) VALUES (9)")).value();
                   })
                     .value();
             });
         },
         QStringLiteral("read snapshot")},
        {"another exception",
         [](SqlDb& db) {
             return db.readSnapshot([&] {
                 (void)moneyRows(db);
                 // An exception that does not stand for a Failure is passed on to the caller
                 // instead of becoming a Status, but the snapshot must end all the same.
                 throw std::runtime_error("not a failure");
             });
         },
         QString()},
    };
    // The rows expected in money. Each case adds two after its snapshot, one from the other
    // station and one from this connection, so the seven cases end at 14.
    qint64 committed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.failureHas.isEmpty()) {
            EXPECT_THROW(c.run(m_db), std::runtime_error);
        } else {
            const Status s = c.run(m_db);
            ASSERT_FALSE(s.ok());
            EXPECT_TRUE(s.failure().detail.contains(c.failureHas)) << s.failure().detail.toStdString();
        }
        EXPECT_FALSE(m_db.inReadSnapshot());
        EXPECT_FALSE(m_db.inTransaction());
        EXPECT_EQ(moneyRows(m_db), committed) << "nothing written inside the snapshot";
        {
            // The inner block closes the other station before this connection writes. Its begin()
            // and commit() do not wait, so a lock left over from the snapshot would show at once.
            OtherStation other(SqlDb::boundPath());
            ASSERT_EQ(other.begin(1), SQLITE_OK);
            EXPECT_EQ(other.commit(), SQLITE_OK) << "the lock was given back";
        }
        ++committed;
        EXPECT_TRUE(m_db.transaction([](Tx& tx) {
                            tx.db().execute(QStringLiteral("INSERT INTO money (total) VALUES (2)")).value();
                        })
                        .ok());
        ++committed;
        EXPECT_EQ(moneyRows(m_db), committed);
    }
}

TEST_F(SqlDbDataTest, InstancesShareOneConnection)
{
    SqlDb a;
    SqlDb b;
    Status s = a.transaction([&](Tx&) {
        // Writes through the second instance while the first holds the transaction. On a
        // connection of its own it would run into the first one's write lock.
        b.execute(QStringLiteral("INSERT INTO money (total) VALUES (3)")).value();
        // Visible through the other instance inside the same transaction.
        EXPECT_EQ(pos::sqldb().readData(QStringLiteral("SELECT * FROM money")).value().size(), 1);
    });
    EXPECT_TRUE(s.ok());
}

TEST_F(SqlDbDataTest, MissingProbeTableDoesNotStopStatements)
{
    // Statements on other tables must work without this one, so nothing the data layer does around
    // a statement may rely on it.
    ASSERT_TRUE(m_db.execute(QStringLiteral("DROP TABLE money")).ok());
    EXPECT_TRUE(m_db.insertData(QStringLiteral("INSERT INTO units (unit_id, unitname) VALUES (1, 'a')")).ok());
    EXPECT_EQ(m_db.readData(QStringLiteral("SELECT * FROM units")).value().size(), 1);
}

// Child: adds `count` rows to `money`, each in its own immediate transaction.
const bool writerRegistered = support::registerChild(QStringLiteral("money-writer"), [](const QStringList& args) {
    // The child is a process of its own and inherits no binding, so it gets the path as its first
    // argument. A missing count reads as 0 and adds nothing.
    SqlDb::bindPath(args.value(0));
    SqlDb db;
    const int count = args.value(1).toInt();
    for (int i = 0; i < count; ++i) {
        Status s = db.transaction([&](Tx& tx) {
            tx.db().execute(QStringLiteral("INSERT INTO money (total) VALUES (?)"), {i}).value();
            // Appends to what is stored, so an update made from a stale value would lose a letter.
            // The final length therefore counts the updates that really took effect.
            tx.db().execute(QStringLiteral("UPDATE units SET unitname = unitname || 'x' WHERE unit_id = 1")).value();
        });
        // Any failed unit, a lock not obtained included, ends the child with code 1, which the
        // parent sees from wait().
        if (!s.ok())
            return 1;
    }
    return 0;
});

TEST_F(SqlDbDataTest, TwoProcessesWritingTheSameFileBothSucceed)
{
    ASSERT_TRUE(writerRegistered);
    // The children only update this row, so it has to exist first, with an empty name for the
    // length to start at 0.
    ASSERT_TRUE(m_db.execute(QStringLiteral("INSERT INTO units (unit_id, unitname) VALUES (1, '')")).ok());
    const QString file = SqlDb::boundPath();
    // Both children are started before either is waited for, so that their transactions compete
    // for the file.
    support::ChildProcess one(QStringLiteral("money-writer"), {file, QStringLiteral("150")});
    support::ChildProcess two(QStringLiteral("money-writer"), {file, QStringLiteral("150")});
    EXPECT_EQ(one.wait(), 0) << one.output().toStdString();
    EXPECT_EQ(two.wait(), 0) << two.output().toStdString();
    // Two children with 150 rows each make 300, and the name has grown by one letter for each of
    // those transactions.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM money")), 300);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT length(unitname) FROM units")), 300);
}

} // namespace
