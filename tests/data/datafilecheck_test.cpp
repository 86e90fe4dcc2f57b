// How the program opens a data file: the settings of every connection it
// makes (durable commits, defensive mode, schema not trusted), and the files
// it refuses at open without changing a byte of them.
#include "data/connectionsetup.h"
#include "data/datafilecheck.h"
#include "data/snapshot.h"
#include "data/sqldb.h"
#include "data/startup/startsequence.h"

#include "support/datafile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <functional>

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
    ASSERT_EQ(seen.size(), 4);
    expectDurableAndGuarded(seen.at(2), "closing copy, source");
    expectDurableAndGuarded(seen.at(3), "closing copy, target");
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
        // One of the program's triggers, with another body.
        RefusedCase{"the_programs_trigger_changed",
                    [](const QString& p) {
                        rawScript(p, QStringLiteral("DROP TRIGGER products2_names_insert; "
                                                    "CREATE TRIGGER products2_names_insert AFTER INSERT ON products2 "
                                                    "BEGIN UPDATE money SET money = 0; END"));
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
        RefusedCase{"a_damaged_page", [](const QString& p) { spoilPage(p, 6); }, "dataFileDamaged"},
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

TEST_F(DataFileTest, AnEmptyFileBecomesADataFile)
{
    const QString path = m_dir.filePath(QStringLiteral("empty.BELVOQ"));
    writeBytes(path, QByteArray());
    ASSERT_TRUE(openAsTheProgramDoes(path).ok());
    EXPECT_EQ(support::scalarInt(QStringLiteral("PRAGMA user_version")), 3);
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

} // namespace
