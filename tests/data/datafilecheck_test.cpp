// How the program opens a data file: the settings of every connection it
// makes (durable commits, defensive mode, schema not trusted), and the files
// it refuses at open without changing a byte of them.
#include "data/connectionsetup.h"
#include "data/datafilecheck.h"
#include "data/snapshot.h"
#include "data/sqldb.h"
#include "data/ownobjects.h"
#include "data/startup/startsequence.h"
#include "data/wholefilecheck.h"

#include "support/datafile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// Runs a script on the file through a plain connection of its own, as
// another tool or another program would.
void rawScript(const QString& path, const QString& script)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, script.toUtf8().constData(), nullptr, nullptr, &err);
    EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

// Another SQLite program, with functions of its own that its schema may
// call: `sec_fn`, and three named as SQLite's words END, ASC and DESC.
void otherProgramScript(const QString& path, const QString& script)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    const auto secFn = [](sqlite3_context* ctx, int argc, sqlite3_value** argv) {
        if (argc > 0)
            sqlite3_result_value(ctx, argv[0]);
        else
            sqlite3_result_text(ctx, "sec", -1, SQLITE_STATIC);
    };
    for (const char* name : {"sec_fn", "end", "asc", "desc"}) {
        ASSERT_EQ(sqlite3_create_function(db, name, -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, secFn, nullptr, nullptr),
                  SQLITE_OK);
    }
    char* err = nullptr;
    const int rc = sqlite3_exec(db, script.toUtf8().constData(), nullptr, nullptr, &err);
    EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

// How many objects of the file's catalogue bear `name`.
int namedInCatalogue(const QString& path, const QString& name)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    int n = -1;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE name = ?", -1, &st, nullptr) == SQLITE_OK) {
        const QByteArray utf8 = name.toUtf8();
        sqlite3_bind_text(st, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int(st, 0);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

class DataFileTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        connectionsetup::observeForTests(nullptr);
        SqlDb::closeAll();
    }

    // A data file as the program leaves it after a first start: the whole
    // layout, the start-time steps (the product index and its triggers).
    QString startedDataFile(const QString& name = QStringLiteral("shop.BELVOQ"))
    {
        const QString path = support::freshDataFile(m_dir, name);
        SqlDb db;
        const auto failures = startup::runAll(db, QString());
        EXPECT_TRUE(failures.isEmpty()) << (failures.isEmpty() ? "" : failures.first().failure.detail.toStdString());
        SqlDb::closeAll();
        return path;
    }

    Status openAsTheProgramDoes(const QString& path)
    {
        SqlDb::closeAll();
        SqlDb::bindPath(path);
        return SqlDb().intialDb();
    }

    QTemporaryDir m_dir;
};

void expectDurableAndGuarded(const connectionsetup::Settings& s, const char* which)
{
    EXPECT_EQ(s.synchronous, connectionsetup::synchronousExtra) << which;
    EXPECT_TRUE(s.defensive) << which;
    EXPECT_FALSE(s.trustedSchema) << which;
    EXPECT_EQ(s.journalMode, QStringLiteral("delete")) << which;
}

TEST_F(DataFileTest, EveryConnectionTheProgramMakesCommitsDurablyAndDistrustsTheFile)
{
    QList<connectionsetup::Settings> seen;
    connectionsetup::observeForTests([&](sqlite3* db) {
        auto s = connectionsetup::read(db);
        ASSERT_TRUE(s.ok());
        seen << s.value();
    });

    // A new file, then the same file opened again at the next start.
    const QString path = startedDataFile();
    ASSERT_TRUE(openAsTheProgramDoes(path).ok());
    ASSERT_EQ(seen.size(), 2);
    expectDurableAndGuarded(seen.at(0), "new file");
    expectDurableAndGuarded(seen.at(1), "existing file");

    // The start-time steps and the report snapshots run on that connection:
    // what they see is what it runs with.
    SqlDb db;
    const auto steps = startup::runAll(db, QString());
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_EQ(support::scalarInt(QStringLiteral("PRAGMA synchronous")), connectionsetup::synchronousExtra);
    auto inSnapshot = db.readSnapshot([&] {
        return support::scalarInt(QStringLiteral("PRAGMA synchronous")) * 10
            + support::scalarInt(QStringLiteral("PRAGMA trusted_schema"));
    });
    ASSERT_TRUE(inSnapshot.ok());
    EXPECT_EQ(inSnapshot.value(), connectionsetup::synchronousExtra * 10);
    EXPECT_EQ(seen.size(), 2) << "the start-time steps and snapshots opened no connection of their own";

    // Defensive mode: the schema cannot be written behind SQLite's back.
    (void)db.readData(QStringLiteral("PRAGMA writable_schema = ON"));
    EXPECT_FALSE(db.execute(QStringLiteral("UPDATE sqlite_master SET sql = sql WHERE name = 'money'")).ok());

    // The closing copy: both ends of SQLite's backup.
    const QString copy = m_dir.filePath(QStringLiteral("copy.Belvoq"));
    ASSERT_TRUE(snapshot::copyDataFile(path, copy).ok());
    // Then the copy read whole before it is kept.
    ASSERT_EQ(seen.size(), 5);
    expectDurableAndGuarded(seen.at(2), "closing copy, source");
    expectDurableAndGuarded(seen.at(3), "closing copy, target");
    expectDurableAndGuarded(seen.at(4), "closing copy, its check");
}

// The schema is not trusted, and the product index's own triggers still
// keep the index: a product added, renamed and removed is found as it is.
TEST_F(DataFileTest, TheProductIndexFollowsProductsWithTheSchemaUntrusted)
{
    const QString path = startedDataFile();
    ASSERT_TRUE(openAsTheProgramDoes(path).ok());
    SqlDb db;
    const auto found = [&](const QString& text) {
        return support::scalarInt(
            QStringLiteral("SELECT count(*) FROM products2_search WHERE products2_search MATCH ?"),
            {QStringLiteral("\"") + text + QStringLiteral("\"")});
    };
    auto added = db.insertData(QStringLiteral("INSERT INTO products2 (product_id, product_name, product_price, product_brc, "
                                              "price_cost, product_quantity, price_unit) VALUES (?, ?, 5, 777, 1, 10, ' ')"),
                               {901, QStringLiteral("قهوة محمصة")});
    ASSERT_TRUE(added.ok()) << added.failure().detail.toStdString();
    EXPECT_EQ(found(QStringLiteral("محمص")), 1);
    auto renamed = db.transaction([&](Tx& tx) {
        return tx.db().updateData(QStringLiteral("UPDATE products2 SET product_name = ? WHERE product_id = ?"),
                                  {QStringLiteral("شاي أخضر"), 901});
    });
    ASSERT_TRUE(renamed.ok()) << renamed.failure().detail.toStdString();
    EXPECT_EQ(found(QStringLiteral("محمص")), 0);
    EXPECT_EQ(found(QStringLiteral("أخضر")), 1);
    ASSERT_TRUE(db.deleteData(QStringLiteral("DELETE FROM products2 WHERE product_id = ?"), {901}).ok());
    EXPECT_EQ(found(QStringLiteral("أخضر")), 0);
    EXPECT_EQ(support::scalarInt(QStringLiteral("PRAGMA trusted_schema")), 0);
}

// A file the program refuses: how it is made from a data file (or from
// nothing), and the failure it gets.
struct RefusedCase {
    const char* name;
    std::function<void(const QString& path)> make;
    const char* key;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

// A page of the file overwritten in the middle (a disk that lost it).
void spoilPage(const QString& path, int page)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_GT(f.size(), qint64(page + 1) * 4096);
    f.seek(qint64(page) * 4096);
    f.write(QByteArray(4096, char(0x5A)));
}

class RefusedFileTest : public DataFileTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedFileTest, IsRefusedWithItsOwnMessageAndLeftByteForByte)
{
    const QString path = startedDataFile(QStringLiteral("refused.BELVOQ"));
    GetParam().make(path);
    const QByteArray before = bytesOf(path);

    const Status opened = openAsTheProgramDoes(path);
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.failure().key, QString::fromLatin1(GetParam().key)) << opened.failure().detail.toStdString();
    EXPECT_TRUE(datafilecheck::isRefusal(opened.failure()));
    EXPECT_FALSE(opened.failure().userText().isEmpty());
    // Every statement after it meets the same refusal, and writes nothing.
    SqlDb db;
    EXPECT_FALSE(db.execute(QStringLiteral("CREATE TABLE written (x)")).ok());
    SqlDb::closeAll();

    EXPECT_EQ(bytesOf(path), before);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-journal")));
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFileTest,
    ::testing::Values(
        RefusedCase{"a_trigger_of_its_own",
                    [](const QString& p) {
                        rawScript(p, QStringLiteral("CREATE TRIGGER fact_admin AFTER INSERT ON fact BEGIN "
                                                    "UPDATE money SET money = 0; END"));
                    },
                    "dataFileForeignObjects"},
        RefusedCase{"a_view_of_its_own",
                    [](const QString& p) { rawScript(p, QStringLiteral("CREATE VIEW v AS SELECT * FROM money")); },
                    "dataFileForeignObjects"},
        // Code that runs at every write of a table: an index, a CHECK or a
        // generated column that calls a function, whether this program has
        // it or not.
        RefusedCase{"an_index_calling_another_programs_function",
                    [](const QString& p) { otherProgramScript(p, QStringLiteral("CREATE INDEX fact_sec ON fact (sec_fn(total))")); },
                    "dataFileForeignObjects"},
        RefusedCase{"an_index_calling_a_function_by_its_quoted_name",
                    [](const QString& p) {
                        otherProgramScript(p, QStringLiteral("CREATE INDEX fact_sec ON fact (total) WHERE \"sec_fn\" /* x */ (rest) > 0"));
                    },
                    "dataFileForeignObjects"},
        // A call is a call whatever its name and however it is written, in
        // every expression the schema keeps.
        RefusedCase{"an_index_calling_a_function_named_desc",
                    [](const QString& p) { otherProgramScript(p, QStringLiteral("CREATE INDEX fact_sec ON fact (desc(total))")); },
                    "dataFileForeignObjects"},
        RefusedCase{"an_index_calling_a_function_named_asc",
                    [](const QString& p) { otherProgramScript(p, QStringLiteral("CREATE INDEX fact_sec ON fact (date, asc (total) DESC)")); },
                    "dataFileForeignObjects"},
        RefusedCase{"an_index_calling_a_function_named_end",
                    [](const QString& p) { otherProgramScript(p, QStringLiteral("CREATE INDEX fact_sec ON fact (end/**/(total))")); },
                    "dataFileForeignObjects"},
        RefusedCase{"an_index_calling_a_function_by_its_bracketed_name",
                    [](const QString& p) {
                        otherProgramScript(p, QStringLiteral("CREATE INDEX fact_sec ON fact (total) WHERE [sec_fn] -- x\n (rest) > 0"));
                    },
                    "dataFileForeignObjects"},
        RefusedCase{"a_partial_index_calling_a_function_named_desc",
                    [](const QString& p) { otherProgramScript(p, QStringLiteral("CREATE INDEX fact_sec ON fact (total) WHERE desc (rest) > 0")); },
                    "dataFileForeignObjects"},
        RefusedCase{"a_check_calling_a_function_named_end",
                    [](const QString& p) {
                        otherProgramScript(p, QStringLiteral("ALTER TABLE fact ADD COLUMN audit INTEGER CHECK (CASE WHEN audit THEN 1 END "
                                                             "AND end(audit) IS NOT NULL)"));
                    },
                    "dataFileForeignObjects"},
        RefusedCase{"a_generated_column_calling_a_function_named_desc",
                    [](const QString& p) { otherProgramScript(p, QStringLiteral("ALTER TABLE money ADD COLUMN shown AS (desc(total))")); },
                    "dataFileForeignObjects"},
        RefusedCase{"a_default_of_the_sales_calling_a_function",
                    [](const QString& p) { otherProgramScript(p, QStringLiteral("ALTER TABLE fact ADD COLUMN audit TEXT DEFAULT (sec_fn())")); },
                    "dataFileForeignObjects"},
        RefusedCase{"a_default_of_the_cash_deposits_calling_a_function_named_end",
                    [](const QString& p) {
                        otherProgramScript(p, QStringLiteral("ALTER TABLE fromboxmoney ADD COLUMN audit TEXT DEFAULT (\"end\" (1))"));
                    },
                    "dataFileForeignObjects"},
        RefusedCase{"an_index_calling_sqlites_own_function",
                    [](const QString& p) { rawScript(p, QStringLiteral("CREATE INDEX amil_lower ON amil (lower(amil_name))")); },
                    "dataFileForeignObjects"},
        RefusedCase{"a_check_calling_a_function",
                    [](const QString& p) {
                        otherProgramScript(p, QStringLiteral("ALTER TABLE fact ADD COLUMN audit INTEGER CHECK (sec_fn(audit) IS NOT NULL)"));
                    },
                    "dataFileForeignObjects"},
        RefusedCase{"a_generated_column_calling_a_function",
                    [](const QString& p) { otherProgramScript(p, QStringLiteral("ALTER TABLE money ADD COLUMN shown AS (sec_fn(total))")); },
                    "dataFileForeignObjects"},
        RefusedCase{"a_table_of_its_own_with_a_check_calling_a_function",
                    [](const QString& p) {
                        rawScript(p, QStringLiteral("CREATE TABLE notes (x TEXT, CHECK (length(x) < 10 AND x LIKE 'a%'))"));
                    },
                    "dataFileForeignObjects"},
        RefusedCase{"an_index_under_a_collation_of_its_own",
                    [](const QString& p) {
                        sqlite3* db = nullptr;
                        ASSERT_EQ(sqlite3_open(p.toUtf8().constData(), &db), SQLITE_OK);
                        sqlite3_create_collation(db, "sec_order", SQLITE_UTF8, nullptr,
                                                 [](void*, int a, const void* x, int b, const void* y) {
                                                     return std::memcmp(x, y, std::min(a, b));
                                                 });
                        ASSERT_EQ(sqlite3_exec(db, "CREATE INDEX amil_sec ON amil (amil_name COLLATE sec_order)", nullptr, nullptr, nullptr),
                                  SQLITE_OK);
                        sqlite3_close(db);
                    },
                    "dataFileForeignObjects"},
        RefusedCase{"another_programs_file",
                    [](const QString& p) {
                        QFile::remove(p);
                        rawScript(p, QStringLiteral("CREATE TABLE contacts (id INTEGER PRIMARY KEY, name TEXT); "
                                                    "INSERT INTO contacts (name) VALUES ('x')"));
                    },
                    "dataFileOtherProgram"},
        RefusedCase{"another_programs_file_with_a_version",
                    [](const QString& p) {
                        QFile::remove(p);
                        rawScript(p, QStringLiteral("CREATE TABLE contacts (id INTEGER PRIMARY KEY, name TEXT); "
                                                    "PRAGMA user_version = 2"));
                    },
                    "dataFileNotOurs"},
        // The catalogue's page, which the open reads (past the header).
        RefusedCase{"a_damaged_catalogue_page",
                    [](const QString& p) {
                        QFile f(p);
                        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
                        f.seek(100);
                        f.write(QByteArray(4096 - 100, char(0x5A)));
                    },
                    "dataFileDamaged"},
        RefusedCase{"not_sqlite",
                    [](const QString& p) { writeBytes(p, QByteArray("PK\x03\x04 a workbook, not a data file").repeated(200)); },
                    "dataFileNotOurs"},
        // Cut short: the header survives, pages are missing.
        RefusedCase{"cut_short",
                    [](const QString& p) {
                        QFile f(p);
                        ASSERT_TRUE(f.resize(f.size() / 2));
                    },
                    "dataFileDamaged"},
        // Cut inside its first page.
        RefusedCase{"cut_inside_the_header",
                    [](const QString& p) {
                        QFile f(p);
                        ASSERT_TRUE(f.resize(60));
                    },
                    "dataFileDamaged"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST_F(DataFileTest, TheProgramsOwnFileOpensAgainWithItsTriggers)
{
    const QString path = startedDataFile();
    ASSERT_TRUE(openAsTheProgramDoes(path).ok());
    // Those of the products' name index and its counter, the 24 that watch
    // what the kept client openings sum, the 5 that file payments under
    // their client and the 6 that watch the kept purchase lines.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger'")), 41);
}

// What a failed repair or copy of a damaged file leaves (0 bytes, or a
// file without a table) is no shop: it becomes a new one only on the user's
// word, and stays as it was until then.
TEST_F(DataFileTest, AnEmptyFileBecomesADataFileOnlyOnTheUsersWord)
{
    const QString empty = m_dir.filePath(QStringLiteral("empty.BELVOQ"));
    writeBytes(empty, QByteArray());
    const QString noTable = m_dir.filePath(QStringLiteral("notable.BELVOQ"));
    rawScript(noTable, QStringLiteral("CREATE TABLE gone (x); DROP TABLE gone"));
    for (const QString& path : {empty, noTable}) {
        const QByteArray before = bytesOf(path);
        ASSERT_EQ(openAsTheProgramDoes(path).failure().key, QStringLiteral("dataFileHoldsNoShop")) << path.toStdString();
        SqlDb::closeAll();
        EXPECT_EQ(bytesOf(path), before);

        SqlDb::bindPath(path);
        SqlDb::allowEmptyFile(path);
        const Status made = SqlDb().intialDb();
        ASSERT_TRUE(made.ok()) << made.failure().detail.toStdString();
        EXPECT_EQ(support::scalarInt(QStringLiteral("PRAGMA user_version")), 3);
    }
}

TEST_F(DataFileTest, AnotherProgramsFileBecomesADataFileOnlyOnTheUsersWord)
{
    const QString path = m_dir.filePath(QStringLiteral("contacts.BELVOQ"));
    rawScript(path, QStringLiteral("CREATE TABLE contacts (id INTEGER PRIMARY KEY, name TEXT); "
                                   "INSERT INTO contacts (name) VALUES ('kept')"));
    ASSERT_EQ(openAsTheProgramDoes(path).failure().key, QStringLiteral("dataFileOtherProgram"));

    SqlDb::closeAll();
    SqlDb::bindPath(path);
    SqlDb::allowOtherProgramFile(path);
    const Status made = SqlDb().intialDb();
    ASSERT_TRUE(made.ok()) << made.failure().detail.toStdString();
    EXPECT_EQ(support::scalarInt(QStringLiteral("PRAGMA user_version")), 3);
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT name FROM contacts")), QStringList{QStringLiteral("kept")});
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'money'")), 1);
}

// The program's own objects in the bound file whose text is not the one
// their statement makes.
QStringList ownObjectsChanged()
{
    QStringList out;
    for (const startup::OwnObjects& family : startup::ownObjects()) {
        for (const QString& statement : family.statements) {
            const Rows rows = support::query(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"),
                                             {startup::objectName(statement)});
            if (rows.isEmpty() || rows.value(0).text(QStringLiteral("sql")) != startup::storedText(statement))
                out << startup::objectName(statement);
        }
    }
    return out;
}

// Rows of a statement of the bound file, one "a|b" line each, sorted.
QStringList sortedLines(const QString& sql)
{
    QStringList lines = support::rowLines(sql);
    lines.sort();
    return lines;
}

const char* const someBooks = R"SQL(
INSERT INTO products2 (product_id, product_name, product_price, product_brc, price_cost, product_quantity, price_unit)
  VALUES (1, 'سكر أبيض', 100, 111, 80, 5, ' '), (2, 'شاي أخضر', 50, 222, 30, 9, ' ');
INSERT INTO fact (fact_id, fact_type, total, paye, rest, date, time, amil_id) VALUES
  (1, 4, 100, 40, 60, '2024-01-05', '10:00:00', 1),
  (2, 4, 50, 10, 40, '2024-02-06', '11:00:00', 2);
INSERT INTO tasdidfact (id, fact_id, date, time, amount, sandid, byn) VALUES
  (1, 1, '2024-01-05', '10:00:00', 40, 0, ''),
  (2, 2, '2024-02-06', '11:00:00', 10, 0, ''),
  (3, 2, '2024-03-01', '09:00:00', 5, 0, '');
)SQL";

// One of the program's own families as an earlier version left it: one of
// its objects with an older text, and the kept rows that older text let
// drift. `cold` tells that the kept rows are what they would be computed
// anew.
struct OlderCase {
    const char* name;
    const char* older;
    std::function<void()> cold;
};

void PrintTo(const OlderCase& c, std::ostream* os) { *os << c.name; }

class OlderOwnObjectTest : public DataFileTest, public ::testing::WithParamInterface<OlderCase> {};

TEST_P(OlderOwnObjectTest, IsMadeAgainAtTheOpenAndItsKeptRowsAreComputedAnew)
{
    const QString path = startedDataFile();
    rawScript(path, QString::fromUtf8(someBooks));
    rawScript(path, QString::fromUtf8(GetParam().older));

    ASSERT_TRUE(openAsTheProgramDoes(path).ok());
    EXPECT_EQ(ownObjectsChanged(), QStringList());
    GetParam().cold();

    // The start after it, and the next one, which changes nothing.
    SqlDb db;
    const auto failures = startup::runAll(db, QString());
    EXPECT_TRUE(failures.isEmpty()) << (failures.isEmpty() ? "" : failures.first().failure.detail.toStdString());
    SqlDb::closeAll();
    const QByteArray started = bytesOf(path);
    ASSERT_TRUE(openAsTheProgramDoes(path).ok());
    EXPECT_TRUE(startup::runAll(db, QString()).isEmpty());
    SqlDb::closeAll();
    EXPECT_EQ(bytesOf(path), started) << "a second start changes nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Families, OlderOwnObjectTest,
    ::testing::Values(
        // An index that missed a product given another number.
        OlderCase{"the_product_search_index",
                  "DROP TRIGGER products2_search_rename; "
                  "CREATE TRIGGER products2_search_rename AFTER UPDATE OF product_name ON products2 BEGIN "
                  "INSERT INTO products2_search (products2_search, rowid, product_name) "
                  "VALUES ('delete', old.product_id, old.product_name); "
                  "INSERT INTO products2_search (rowid, product_name) VALUES (new.product_id, new.product_name); END; "
                  "UPDATE products2 SET product_id = 12 WHERE product_id = 2;",
                  [] {
                      EXPECT_EQ(support::rowLines(QStringLiteral("SELECT rowid FROM products2_search "
                                                                 "WHERE products2_search MATCH '\"أخضر\"'")),
                                QStringList{QStringLiteral("12")});
                      EXPECT_EQ(support::rowLines(QStringLiteral("SELECT rowid FROM products2_search "
                                                                 "WHERE products2_search MATCH '\"أبيض\"'")),
                                QStringList{QStringLiteral("1")});
                  }},
        // A counter that did not move when a product left the counter, and
        // a planted body that would have written the cash box.
        OlderCase{"the_names_version",
                  "DROP TRIGGER products2_names_update; "
                  "CREATE TRIGGER products2_names_update AFTER UPDATE OF product_name ON products2 BEGIN "
                  "UPDATE products2_names_version SET version = version + 1 WHERE id = 1; UPDATE money SET total = 0; END; "
                  "UPDATE products2_names_version SET version = 42; UPDATE money SET total = 7;",
                  [] {
                      const qint64 version = support::scalarInt(QStringLiteral("SELECT version FROM products2_names_version"));
                      EXPECT_NE(version, 42) << "every workstation reads the names again";
                      SqlDb db;
                      ASSERT_TRUE(db.execute(QStringLiteral("UPDATE products2 SET product_name = product_name || ' ' WHERE product_id = 1")).ok());
                      EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT version FROM products2_names_version")), version + 1);
                      EXPECT_EQ(support::scalarReal(QStringLiteral("SELECT total FROM money")), 7.0);
                      ASSERT_TRUE(db.execute(QStringLiteral("UPDATE products2 SET product_name = trim(product_name) WHERE product_id = 1")).ok());
                  }},
        // Payments not filed under the client their invoice went to.
        OlderCase{"the_client_payments",
                  "DROP TRIGGER client_payments_fact_update; "
                  "CREATE TRIGGER client_payments_fact_update AFTER UPDATE OF fact_id ON fact FOR EACH ROW BEGIN "
                  "INSERT OR REPLACE INTO client_payments (amil_id, id, date) SELECT NEW.amil_id, p.id, p.date "
                  "FROM tasdidfact p WHERE p.fact_id = NEW.fact_id AND NEW.amil_id IS NOT NULL; END; "
                  "UPDATE fact SET amil_id = 3 WHERE fact_id = 2;",
                  [] {
                      EXPECT_EQ(sortedLines(QStringLiteral("SELECT amil_id, id, date FROM client_payments")),
                                sortedLines(QStringLiteral("SELECT f.amil_id, p.id, p.date FROM tasdidfact p "
                                                           "JOIN fact f ON f.fact_id = p.fact_id WHERE f.amil_id IS NOT NULL")));
                      EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM client_payments WHERE amil_id = 3")), 2);
                  }},
        // A kept opening a back-dated sale should have forgotten.
        OlderCase{"the_client_openings",
                  "DROP TRIGGER client_openings_fact_insert; "
                  "CREATE TRIGGER client_openings_fact_insert AFTER INSERT ON fact FOR EACH ROW BEGIN SELECT 1; END; "
                  "INSERT INTO client_openings VALUES (1, '2024-12-31', '60', '0'); "
                  "INSERT INTO fact (fact_id, fact_type, total, paye, rest, date, time, amil_id) "
                  "VALUES (9, 4, 70, 0, 70, '2024-03-01', '10:00:00', 1);",
                  [] { EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM client_openings")), 0); }},
        // Kept purchase lines a back-dated purchase should have forgotten.
        OlderCase{"the_kept_purchase_lines",
                  "DROP TRIGGER purchase_lines_kept_factb_insert; "
                  "CREATE TRIGGER purchase_lines_kept_factb_insert AFTER INSERT ON factb FOR EACH ROW BEGIN SELECT 1; END; "
                  "INSERT INTO purchase_lines_kept VALUES ('2024-12-31', X'504C4B310000000000000000'); "
                  "INSERT INTO factb (factb_id, fact_type, total, paye, rest, date, time) "
                  "VALUES (5, 5, 10, 10, 0, '2024-02-02', '09:00:00');",
                  [] { EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM purchase_lines_kept")), 0); }},
        // An index of the start's that an earlier version made narrower.
        OlderCase{"an_index_of_the_start",
                  "DROP INDEX fact_date_state; CREATE INDEX fact_date_state ON fact (date);",
                  [] {
                      EXPECT_TRUE(support::queryPlan(QStringLiteral("SELECT count(*) FROM fact WHERE date = '2024-01-05' AND state = 0"))
                                      .contains(QStringLiteral("fact_date_state (date=? AND state=?)")));
                  }}),
    [](const ::testing::TestParamInfo<OlderCase>& info) { return std::string(info.param.name); });

TEST_F(DataFileTest, TheProgramsOwnObjectsAreInTheFileAsTheirStatementsMakeThem)
{
    const QString path = startedDataFile();
    const QByteArray started = bytesOf(path);
    ASSERT_TRUE(openAsTheProgramDoes(path).ok());
    EXPECT_EQ(ownObjectsChanged(), QStringList());
    SqlDb::closeAll();
    EXPECT_EQ(bytesOf(path), started) << "the open wrote nothing";
}

// A file that cannot be written keeps its older object: it is refused
// rather than run with a trigger that is not the program's.
TEST_F(DataFileTest, AnOlderOwnObjectInAFileThatCannotBeWrittenIsLeftAndRefused)
{
    const QString path = startedDataFile();
    rawScript(path, QStringLiteral("DROP INDEX fact_date_state; CREATE INDEX fact_date_state ON fact (date)"));
    const QByteArray before = bytesOf(path);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    ASSERT_TRUE(startup::anyOwnObjectChanged(db).value());
    const Status remade = startup::remakeChangedOwnObjects(db);
    sqlite3_close(db);
    ASSERT_FALSE(remade.ok());
    EXPECT_EQ(remade.failure().key, QStringLiteral("dataFileReadOnly")) << remade.failure().detail.toStdString();
    EXPECT_EQ(bytesOf(path), before);
}

// An own index whose table or column a start-time repair is still to make
// waits for it, read from the file's schema: the start makes the others,
// and the one waiting at the start that finds its column.
TEST_F(DataFileTest, AnOwnIndexWaitsForTheColumnARepairIsToMake)
{
    const QString path = startedDataFile();
    rawScript(path, QStringLiteral("DROP INDEX fact_amil_sums; DROP INDEX fact_date_state; ALTER TABLE fact DROP COLUMN returner"));
    ASSERT_TRUE(openAsTheProgramDoes(path).ok());
    SqlDb db;
    const auto present = [](const char* name) {
        return support::scalarInt(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = ?"),
                                  {QString::fromLatin1(name)});
    };
    const Status made = startup::createOwnIndexes(db);
    ASSERT_TRUE(made.ok()) << made.failure().detail.toStdString();
    EXPECT_EQ(present("fact_amil_sums"), 0) << "it names the column still to come";
    EXPECT_EQ(present("fact_date_state"), 1);

    ASSERT_TRUE(db.execute(QStringLiteral("ALTER TABLE fact ADD COLUMN returner REAL")).ok());
    ASSERT_TRUE(startup::createOwnIndexes(db).ok());
    EXPECT_EQ(present("fact_amil_sums"), 1);
    EXPECT_EQ(ownObjectsChanged(), QStringList());
}

// An index of another tool on columns alone runs no code: the file opens.
TEST_F(DataFileTest, AnIndexOfAnotherToolOnColumnsAloneOpens)
{
    const QString path = startedDataFile();
    rawScript(path, QStringLiteral("CREATE INDEX fact_by_total ON fact (total DESC, date COLLATE NOCASE) WHERE rest <> 0"));
    ASSERT_TRUE(openAsTheProgramDoes(path).ok());
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'fact_by_total'")), 1);
}

// An object planted under one of the program's own names with another type
// (triggers keep a name space of their own beside tables and indexes), or
// on another table, is foreign wherever the catalogue lists it: before the
// program's object of that name (the program's made again after it) or
// after. The file is refused unchanged, and no planted code runs.
TEST_F(DataFileTest, AnObjectOfAnOwnNameWithAnotherTypeOrTableIsRefusedWhereverItIsListed)
{
    const QString started = startedDataFile(QStringLiteral("started.BELVOQ"));
    struct Own {
        QString type, name, statement;
    };
    QList<Own> owns;
    for (const startup::OwnObjects& family : startup::ownObjects()) {
        for (const QString& s : family.statements)
            owns.append({startup::objectType(s), startup::objectName(s), s});
    }
    ASSERT_GT(owns.size(), 40);

    const auto planted = [](const Own& own, const QString& type) {
        if (type == QLatin1String("trigger"))
            return QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON fact BEGIN UPDATE artists SET type = 1; "
                                  "UPDATE products2 SET product_price = 0.01; END")
                .arg(own.name);
        if (type == QLatin1String("view"))
            return QStringLiteral("CREATE VIEW %1 AS SELECT * FROM money").arg(own.name);
        return QStringLiteral("CREATE INDEX %1 ON fact (sec_fn(total))").arg(own.name);
    };
    int tried = 0;
    for (const Own& own : std::as_const(owns)) {
        // Triggers beside the program's tables and indexes; indexes and
        // views beside its triggers.
        const QStringList others = own.type == QLatin1String("trigger") ? QStringList{QStringLiteral("index"), QStringLiteral("view")}
                                                                        : QStringList{QStringLiteral("trigger")};
        for (const QString& other : others) {
            for (const bool before : {true, false}) {
                const QString path = m_dir.filePath(QStringLiteral("planted.BELVOQ"));
                QFile::remove(path);
                ASSERT_TRUE(QFile::copy(started, path));
                const QString dropped = QStringLiteral("DROP %1 %2; ").arg(own.type.toUpper(), own.name);
                otherProgramScript(path, before ? dropped + planted(own, other) + QStringLiteral("; ") + own.statement
                                                : planted(own, other));
                const QByteArray bytes = bytesOf(path);
                const std::string what = (other + QLatin1Char(' ') + own.name + (before ? QStringLiteral(" before") : QStringLiteral(" after"))).toStdString();
                ASSERT_EQ(namedInCatalogue(path, own.name), 2) << what;

                const Status opened = openAsTheProgramDoes(path);
                ASSERT_FALSE(opened.ok()) << what;
                EXPECT_EQ(opened.failure().key, QStringLiteral("dataFileForeignObjects")) << what << " " << opened.failure().detail.toStdString();
                SqlDb::closeAll();
                EXPECT_EQ(bytesOf(path), bytes) << what;
                ++tried;
            }
        }
    }
    EXPECT_GE(tried, 2 * owns.size());
}

// Of the program's own name and type on another table: foreign too.
TEST_F(DataFileTest, AnOwnTriggerOrIndexNameOnAnotherTableIsRefused)
{
    const QString started = startedDataFile(QStringLiteral("started.BELVOQ"));
    const QStringList plants{
        QStringLiteral("DROP TRIGGER products2_names_update; CREATE TRIGGER products2_names_update AFTER UPDATE ON artists "
                       "BEGIN UPDATE artists SET type = 1; END"),
        QStringLiteral("DROP INDEX salhyat_user; CREATE INDEX salhyat_user ON artists (type)"),
    };
    for (const QString& plant : plants) {
        const QString path = m_dir.filePath(QStringLiteral("planted.BELVOQ"));
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(started, path));
        rawScript(path, plant);
        const QByteArray bytes = bytesOf(path);
        const Status opened = openAsTheProgramDoes(path);
        ASSERT_FALSE(opened.ok()) << plant.toStdString();
        EXPECT_EQ(opened.failure().key, QStringLiteral("dataFileForeignObjects")) << plant.toStdString();
        SqlDb::closeAll();
        EXPECT_EQ(bytesOf(path), bytes) << plant.toStdString();

        // The open's remake, asked alone, refuses it too and drops nothing.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        const auto changed = startup::anyOwnObjectChanged(db);
        const Status remade = startup::remakeChangedOwnObjects(db);
        sqlite3_close(db);
        ASSERT_FALSE(changed.ok());
        EXPECT_EQ(changed.failure().key, QStringLiteral("dataFileForeignObjects"));
        ASSERT_FALSE(remade.ok());
        EXPECT_EQ(remade.failure().key, QStringLiteral("dataFileForeignObjects"));
        EXPECT_EQ(bytesOf(path), bytes);
    }
}

// The open reads the header and the catalogue, not every page: a damaged
// page of a table fails the statement that meets it, which writes nothing,
// and the check of every page finds it, off the start and before a copy.
TEST_F(DataFileTest, ADamagedPageFailsTheStatementThatMeetsItAndTheWholeFileCheckFindsIt)
{
    const QString path = startedDataFile();
    rawScript(path, QString::fromUtf8(someBooks));
    EXPECT_TRUE(wholefilecheck::run(path).ok());
    ASSERT_TRUE(openAsTheProgramDoes(path).ok());
    const qint64 root = support::scalarInt(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'fact'"));
    ASSERT_EQ(support::scalarInt(QStringLiteral("PRAGMA page_size")), 4096);
    SqlDb::closeAll();
    spoilPage(path, int(root - 1));
    const QByteArray before = bytesOf(path);

    ASSERT_TRUE(openAsTheProgramDoes(path).ok()) << "the open does not read the invoices";
    SqlDb db;
    const auto read = db.readData(QStringLiteral("SELECT * FROM fact"));
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.failure().key, QStringLiteral("dataFileDamaged")) << read.failure().detail.toStdString();
    EXPECT_FALSE(read.failure().userText().isEmpty());
    // A unit of work that meets it writes nothing, whatever it makes of
    // the failure.
    const Status posted = db.transaction([&](Tx& tx) {
        tx.db().execute(QStringLiteral("UPDATE money SET total = total + 5")).value();
        (void)tx.db().execute(QStringLiteral("INSERT INTO fact (fact_type, total, date, time) VALUES (5, 5, '2024-05-05', '10:00:00')"));
        tx.db().execute(QStringLiteral("UPDATE money SET total = total + 1")).value();
    });
    ASSERT_FALSE(posted.ok());
    EXPECT_EQ(posted.failure().key, QStringLiteral("dataFileDamaged"));
    const auto alone = db.execute(QStringLiteral("UPDATE fact SET rest = 0 WHERE fact_id = 1"));
    ASSERT_FALSE(alone.ok());
    EXPECT_EQ(alone.failure().key, QStringLiteral("dataFileDamaged"));
    SqlDb::closeAll();
    EXPECT_EQ(bytesOf(path), before);

    // The check of every page, as the start runs it in the background.
    const Status whole = wholefilecheck::run(path);
    ASSERT_FALSE(whole.ok());
    EXPECT_EQ(whole.failure().key, QStringLiteral("dataFileDamaged"));
    const QDate today = QDate::currentDate();
    ASSERT_TRUE(wholefilecheck::due(path, today));
    QObject context;
    std::optional<Status> reported;
    ASSERT_TRUE(wholefilecheck::startWhenDue(path, &context, [&](const Status& s) { reported = s; }));
    EXPECT_FALSE(wholefilecheck::startWhenDue(path, &context, [](const Status&) {})) << "one check at a time";
    QElapsedTimer waited;
    waited.start();
    while (!reported && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(reported.has_value());
    ASSERT_FALSE(reported->ok());
    EXPECT_EQ(reported->failure().key, QStringLiteral("dataFileDamaged"));
    // Found damaged, the file is checked again at the next start until it
    // passes.
    EXPECT_TRUE(wholefilecheck::due(path, today)) << "a damaged file is checked again";

    // The closing copy keeps no copy of a damaged file.
    const QString copy = m_dir.filePath(QStringLiteral("copy.Belvoq"));
    const Status copied = snapshot::copyDataFile(path, copy);
    ASSERT_FALSE(copied.ok());
    EXPECT_EQ(copied.failure().key, QStringLiteral("dataFileDamaged"));
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_EQ(bytesOf(path), before);
}

} // namespace
