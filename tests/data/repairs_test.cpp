// Old data files brought to the current layout by the start-time repairs and
// seeds: files made here as earlier versions of the program left them.
#include "base/money.h"
#include "data/schema.h"
#include "data/sqldb.h"
#include "data/startup/startsequence.h"
#include "support/datafile.h"

#include <QTemporaryDir>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Columns and tables that the program gained after the first versions.
const QStringList laterTables{QStringLiteral("tasdidfactfromfact"), QStringLiteral("tasdidfactbfromfact"),
                              QStringLiteral("latamilprix"), QStringLiteral("cfyiftitah")};
const QMap<QString, QStringList> laterColumns{
    {QStringLiteral("products2"), {QStringLiteral("isfav"), QStringLiteral("visibl")}},
    {QStringLiteral("iadadat"),
     {QStringLiteral("ison21"), QStringLiteral("ison24"), QStringLiteral("ison32"), QStringLiteral("ison33"),
      QStringLiteral("ison34"), QStringLiteral("ison35")}},
    {QStringLiteral("fact"), {QStringLiteral("returner")}},
};

QString tableOf(const QString& statement)
{
    return statement.section(QLatin1Char('('), 0, 0).simplified().section(QLatin1Char(' '), -1);
}

// The creation script as an old program had it: without the later tables and
// columns, and with the settings column `Lang` when asked.
QString oldScript(bool withLang)
{
    QStringList out;
    for (const QString& part : schema::creationScript().split(QLatin1Char(';'))) {
        const QString statement = part.trimmed();
        if (statement.isEmpty() || laterTables.contains(tableOf(statement)))
            continue;
        const QString table = tableOf(statement);
        const int open = statement.indexOf(QLatin1Char('('));
        const int close = statement.lastIndexOf(QLatin1Char(')'));
        QStringList body;
        for (const QString& line : statement.mid(open + 1, close - open - 1).split(QLatin1Char('\n'))) {
            QString item = line.trimmed();
            if (item.endsWith(QLatin1Char(',')))
                item.chop(1);
            if (item.isEmpty() || laterColumns.value(table).contains(item.section(QLatin1Char(' '), 0, 0)))
                continue;
            body << item;
        }
        if (table == QStringLiteral("iadadat") && withLang)
            body << QStringLiteral("Lang TEXT");
        out << statement.left(open + 1) + body.join(QStringLiteral(",\n")) + QStringLiteral(")");
    }
    return out.join(QStringLiteral(";\n")) + QLatin1Char(';');
}

const QString oldRows = QStringLiteral(R"SQL(
INSERT INTO money (total_id, total) VALUES (1, 125.5);
INSERT INTO units (unit_id, unitname) VALUES (4, 'كيس');
INSERT INTO products2 (product_id, product_name, product_price, product_brc, price_cost)
  VALUES (1, 'سكر', 100, 111, 80), (2, 'شاي', 50, 222, 30);
INSERT INTO deletedprod (product_id, product_name, product_price, product_brc, price_cost)
  VALUES (7, 'قهوة', 10, 777, 5);
INSERT INTO Barcode (product_id, barcode) VALUES (1, 111), (1, 1110), (2, 222), (7, 777), (9, 999), (9, 998);
INSERT INTO fact (fact_id, fact_type, total, paye, rest, date, time) VALUES
  (1, 5, 100, 100, 0, '2023-01-05', '١٠:٠٥:٠٩'),
  (2, 4, 50, 0, 50, '2023-01-06', '09:30:00'),
  (3, 5, 20, 20, 0, '2023-01-07', '1٢:3٤:٥6');
INSERT INTO factb (factb_id, fact_type, total, paye, rest, date, time) VALUES
  (1, 5, 300, 300, 0, '2023-01-02', '٠٨:٠٠:٠٠'),
  (2, 5, 10, 10, 0, '2023-01-03', '17:45:12');
INSERT INTO addtomagaza (product_id, product_quantity, Date) VALUES (1, 5, '2023-01-01');
)SQL");

void execRaw(const QString& path, const QString& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

void writeOldFile(const QString& path, int version, bool withLang)
{
    execRaw(path, oldScript(withLang));
    execRaw(path, oldRows);
    if (withLang)
        execRaw(path, QStringLiteral("INSERT INTO iadadat (mas_id, omla, numpart, Storename, Lang, ison5) "
                                     "VALUES (1, 'درهم', 3, 'متجر النور', 'fr', 0)"));
    else
        execRaw(path, QStringLiteral("INSERT INTO iadadat (mas_id, omla, numpart, Storename, ison5) "
                                     "VALUES (1, 'درهم', 3, 'متجر النور', 0)"));
    execRaw(path, QStringLiteral("PRAGMA user_version = %1").arg(version));
}

// One line per table of the bound file: its name and its sorted columns.
std::string layout()
{
    QStringList tables;
    SqlDb db;
    for (const Row& r : support::query(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' "
                                                      "AND name NOT LIKE 'sqlite_%' ORDER BY name"))) {
        QStringList cols = db.columnsOf(r.text(QStringLiteral("name"))).value();
        cols.sort();
        tables << r.text(QStringLiteral("name")) + QStringLiteral(": ") + cols.join(QLatin1Char(' '));
    }
    return tables.join(QLatin1Char('\n')).toStdString();
}

std::string joined(const QStringList& items)
{
    return items.join(QStringLiteral(", ")).toStdString();
}


// Every row of every table and the schema text: equal dumps, equal files.
std::string dump()
{
    QStringList out;
    for (const Row& t : support::query(QStringLiteral("SELECT name, sql FROM sqlite_master ORDER BY name"))) {
        out << t.text(QStringLiteral("sql"));
        // The shadow tables of a full-text index hold no data of their own.
        if (t.text(QStringLiteral("sql")).startsWith(QStringLiteral("CREATE TABLE"))
            && !t.text(QStringLiteral("sql")).contains(QStringLiteral("WITHOUT ROWID"))) {
            for (const Row& r : support::query(QStringLiteral("SELECT * FROM \"") + t.text(QStringLiteral("name"))
                                               + QStringLiteral("\" ORDER BY rowid"))) {
                QStringList cells;
                for (const QVariant& v : r.values())
                    cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
                out << t.text(QStringLiteral("name")) + QStringLiteral(": ") + cells.join(QLatin1Char('|'));
            }
        }
    }
    return out.join(QLatin1Char('\n')).toStdString();
}

QString failuresText(const QList<startup::StepFailure>& failures)
{
    QStringList parts;
    for (const auto& f : failures)
        parts << f.step + QStringLiteral(": ") + f.failure.detail;
    return parts.join(QStringLiteral("; "));
}

class RepairsTest : public ::testing::Test {
protected:
    void TearDown() override { SqlDb::closeAll(); }

    // The layout of a new file after its first start.
    std::string newFileLayout()
    {
        SqlDb::closeAll();
        EXPECT_TRUE(SqlDb::createDataFile(m_dir.filePath(QStringLiteral("new.BELVOQ"))).ok());
        SqlDb db;
        EXPECT_TRUE(startup::runAll(db, QString()).isEmpty());
        auto l = layout();
        SqlDb::closeAll();
        return l;
    }

    // Makes an old file, runs `blocker` on it, binds it and runs the start;
    // gives the names of the steps that failed.
    std::string failingSteps(int version, bool withLang, const QString& blocker)
    {
        const QString file = m_dir.filePath(QStringLiteral("blocked.BELVOQ"));
        writeOldFile(file, version, withLang);
        SqlDb::bindPath(file);
        // Put there by this workstation once the file is open: a file that
        // comes with a trigger of its own is not opened at all.
        EXPECT_TRUE(m_db.execute(blocker).ok());
        QStringList steps;
        for (const auto& f : startup::runAll(m_db, QString()))
            steps << f.step;
        return joined(steps);
    }

    static std::string timeOf(const QString& table, qint64 id)
    {
        return support::query(QStringLiteral("SELECT time FROM ") + table + QStringLiteral(" WHERE rowid=?"), {id})
            .value(0)
            .text(QStringLiteral("time"))
            .toStdString();
    }

    QTemporaryDir m_dir;
    SqlDb m_db;
};

TEST_F(RepairsTest, OldFilesComeOutWithTheNewLayoutAndKeepTheirData)
{
    const std::string expected = newFileLayout();
    // The tables, with the name index of the products and its own tables,
    // the counter of changes to the products' names, and the users, their
    // permissions, remembered logins, the shop's login lock, the online
    // account's signer and the failed logins, the kept openings of client
    // statements, the payments filed under their client, the kept
    // purchase lines of the cost of goods sold and the mark that the user
    // id counter stands above every id the file names.
    ASSERT_EQ(std::count(expected.begin(), expected.end(), '\n'), 57);

    struct Case {
        const char* name;
        int version;
        bool withLang;
    };
    const Case cases[] = {
        {"version 1", 1, true},
        {"version 2", 2, true},
        // A file already at the current version that lacks the later columns.
        {"version 3", 3, false},
        // Rebuilt from its text (the sqlite3 shell's .dump), which leaves
        // no version mark, with and without the old settings column.
        {"rebuilt from its text", 0, true},
        {"rebuilt from its text without Lang", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SqlDb::closeAll();
        const QString file = m_dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".BELVOQ"));
        writeOldFile(file, c.version, c.withLang);
        SqlDb::bindPath(file);
        SqlDb db;
        // The fixture is as old as it claims.
        ASSERT_FALSE(db.hasColumn(QStringLiteral("products2"), QStringLiteral("visibl")));
        ASSERT_FALSE(db.hasColumn(QStringLiteral("fact"), QStringLiteral("returner")));
        ASSERT_FALSE(db.readData(QStringLiteral("SELECT * FROM latamilprix")).ok());

        const auto failures = startup::runAll(db, QStringLiteral("bG9nbw=="));
        EXPECT_TRUE(failures.isEmpty()) << failuresText(failures).toStdString();
        EXPECT_EQ(layout(), expected);

        // Settings kept, not seeded again.
        const Row settings = support::query(QStringLiteral("SELECT * FROM iadadat")).value(0);
        EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM iadadat")), 1);
        EXPECT_EQ(settings.text(QStringLiteral("Storename")).toStdString(), "متجر النور");
        EXPECT_EQ(settings.integer(QStringLiteral("numpart")), 3);
        EXPECT_TRUE(settings.isNull(QStringLiteral("store_image")));
        EXPECT_EQ(settings.integer(QStringLiteral("ison26")), 0);
        // Balance kept; no second cash-box row.
        EXPECT_EQ(support::query(QStringLiteral("SELECT total_id, total FROM money")).size(), 1);
        EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT total FROM money WHERE total_id=1")), 125.5);
        // A file that has its settings keeps its units as they are.
        EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM units")), 1);
        EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM notif WHERE id=1 AND isnotif1=0 "
                                                    "AND isnotif2=0 AND isnotif3=0")),
                  1);

        // Times in Western digits, every row marked once.
        QStringList saleTimes;
        for (const Row& r : support::query(QStringLiteral("SELECT time, checktime, returner FROM fact ORDER BY fact_id"))) {
            saleTimes << r.text(QStringLiteral("time"));
            EXPECT_EQ(r.integer(QStringLiteral("checktime")), 1);
            EXPECT_EQ(r.real(QStringLiteral("returner")), 0.0);
        }
        EXPECT_EQ(joined(saleTimes), "10:05:09, 09:30:00, 12:34:56");
        QStringList purchaseTimes;
        for (const Row& r : support::query(QStringLiteral("SELECT time, checktime FROM factb ORDER BY factb_id"))) {
            purchaseTimes << r.text(QStringLiteral("time"));
            EXPECT_EQ(r.integer(QStringLiteral("checktime")), 1);
        }
        EXPECT_EQ(joined(purchaseTimes), "08:00:00, 17:45:12");
        EXPECT_EQ(support::scalarReal(QStringLiteral("SELECT total FROM fact WHERE fact_id=2")), 50.0);

        // Barcodes of live products and of the deleted basket stay; orphans go.
        QStringList codes;
        for (const Row& r : support::query(QStringLiteral("SELECT barcode FROM Barcode ORDER BY barcode")))
            codes << r.text(QStringLiteral("barcode"));
        EXPECT_EQ(joined(codes), "111, 222, 777, 1110");
        EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT state FROM addtomagaza")), 0);

        // A second start changes nothing.
        const std::string before = dump();
        EXPECT_TRUE(startup::runAll(db, QStringLiteral("bG9nbw==")).isEmpty());
        EXPECT_EQ(dump(), before);
    }
}

// A data file of this version rebuilt with the sqlite3 shell (.dump, then
// read into a new file): its version mark is gone and everything else is
// there, the program's own objects included. It opens as it was.
TEST_F(RepairsTest, AFileRebuiltByTheShellFromItsTextOpensAsItWas)
{
    const QString path = m_dir.filePath(QStringLiteral("shop.BELVOQ"));
    ASSERT_TRUE(SqlDb::createDataFile(path).ok());
    ASSERT_TRUE(startup::runAll(m_db, QStringLiteral("bG9nbw==")).isEmpty());
    ASSERT_TRUE(m_db.execute(QStringLiteral("INSERT INTO products2 (product_id, product_name, product_price, product_brc, "
                                            "price_cost, product_quantity, price_unit) VALUES (5, 'عسل', 40, 555, 30, 7, ' ')"))
                    .ok());
    const std::string before = dump();
    SqlDb::closeAll();

    const QString rebuilt = m_dir.filePath(QStringLiteral("rebuilt.BELVOQ"));
    const QString command = QStringLiteral("sqlite3 '%1' .dump | sqlite3 '%2'").arg(path, rebuilt);
    ASSERT_EQ(std::system(command.toUtf8().constData()), 0) << "the sqlite3 shell is installed by scripts/setup";
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(rebuilt.toUtf8().constData(), &raw), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(raw, "PRAGMA user_version", -1, &st, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(st, 0), 0) << "the rebuilt file has no version mark";
        sqlite3_finalize(st);
        sqlite3_close(raw);
    }

    SqlDb::bindPath(rebuilt);
    ASSERT_TRUE(m_db.intialDb().ok());
    EXPECT_EQ(support::scalarInt(QStringLiteral("PRAGMA user_version")), schema::currentVersion);
    const auto failures = startup::runAll(m_db, QStringLiteral("bG9nbw=="));
    EXPECT_TRUE(failures.isEmpty()) << failuresText(failures).toStdString();
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM products2_search WHERE products2_search MATCH '\"عسل\"'")),
              1);
}

// An old program could leave settings empty that the new table requires; the
// upgrade gives them their defaults instead of refusing the file.
TEST_F(RepairsTest, EmptySettingsOfAnOldFileTakeTheirDefaults)
{
    const QString file = m_dir.filePath(QStringLiteral("empty settings.BELVOQ"));
    writeOldFile(file, 1, true);
    execRaw(file, QStringLiteral("DROP TABLE iadadat; CREATE TABLE iadadat (mas_id INTEGER PRIMARY KEY, omla TEXT, "
                                 "numpart INTEGER, Storename TEXT, ison5 INTEGER, Lang TEXT); "
                                 "INSERT INTO iadadat VALUES (1, NULL, NULL, 'متجر النور', NULL, 'fr')"));
    SqlDb::bindPath(file);
    const auto failures = startup::runAll(m_db, QString());
    EXPECT_TRUE(failures.isEmpty()) << failuresText(failures).toStdString();
    EXPECT_FALSE(m_db.hasColumn(QStringLiteral("iadadat"), QStringLiteral("Lang")));
    const Row settings = support::query(QStringLiteral("SELECT * FROM iadadat")).value(0);
    EXPECT_EQ(settings.text(QStringLiteral("Storename")).toStdString(), "متجر النور");
    EXPECT_EQ(settings.integer(QStringLiteral("numpart")), 2);
    EXPECT_EQ(settings.integer(QStringLiteral("ison5")), 1);
    EXPECT_EQ(settings.text(QStringLiteral("omla")).toStdString(), "");
}

TEST_F(RepairsTest, FailedTimeRepairIsReportedAndTriedAgainAtTheNextStart)
{
    EXPECT_EQ(failingSteps(2, true,
                           QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON fact "
                                          "BEGIN SELECT RAISE(ABORT, 'locked'); END")),
              "checktime");
    // Nothing of the routine stays: no column marks the file as repaired.
    EXPECT_FALSE(m_db.hasColumn(QStringLiteral("fact"), QStringLiteral("checktime")));
    EXPECT_FALSE(m_db.hasColumn(QStringLiteral("factb"), QStringLiteral("checktime")));
    EXPECT_FALSE(m_db.hasColumn(QStringLiteral("fact"), QStringLiteral("returner")));
    EXPECT_EQ(timeOf(QStringLiteral("factb"), 1), "٠٨:٠٠:٠٠");
    // The routines after it still ran.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM Barcode WHERE product_id=9")), 0);

    // An index on a column the repair could not add waits for the start
    // that adds it; the start's other indexes are made.
    const auto indexed = [&](const char* name) {
        return support::scalarInt(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = ?"),
                                  {QString::fromLatin1(name)});
    };
    EXPECT_EQ(indexed("fact_amil_sums"), 0);
    EXPECT_EQ(indexed("tasdidfact_fact_date"), 1);

    ASSERT_TRUE(m_db.execute(QStringLiteral("DROP TRIGGER refuse")).ok());
    EXPECT_TRUE(startup::runAll(m_db, QString()).isEmpty());
    EXPECT_EQ(timeOf(QStringLiteral("fact"), 1), "10:05:09");
    EXPECT_EQ(indexed("fact_amil_sums"), 1);
}

TEST_F(RepairsTest, StockNoiseOfEarlierVersionsIsCleanedAndRealDecimalsKept)
{
    support::freshDataFile(m_dir, QStringLiteral("noise.BELVOQ"));
    ASSERT_TRUE(startup::runAll(m_db, QString()).isEmpty());
    // Stocks as relative updates without a cut left them, and some that are
    // no noise at all.
    const QVariantList stored{7.4999999999999982, 7.5 + 9.123, 0.1 + 0.2 - 0.3, -2.9999999999999996, 1.23456,
                              7.5, QVariant(), qint64(3)};
    for (int i = 0; i < stored.size(); ++i) {
        ASSERT_TRUE(m_db.execute(QStringLiteral("INSERT INTO products2 (product_name, product_price, product_brc, "
                                                "price_cost, product_quantity) VALUES (?, 1, ?, 1, ?)"),
                                 {QStringLiteral("p%1").arg(i), 100 + i, stored[i]})
                        .ok());
    }
    const auto stocks = [] {
        QStringList out;
        for (const Row& r :
             support::query(QStringLiteral("SELECT product_quantity AS q FROM products2 ORDER BY product_id"))) {
            const bool none = r.isNull(QStringLiteral("q"));
            out << (none ? QStringLiteral("null") : money::shortestText(r.real(QStringLiteral("q"))));
        }
        return out.join(QLatin1Char(' ')).toStdString();
    };
    ASSERT_EQ(stocks(), "7.499999999999998 16.622999999999998 0.00000000000000005551115123125783 -2.9999999999999996 "
                        "1.23456 7.5 null 3.0");

    EXPECT_TRUE(startup::runAll(m_db, QString()).isEmpty());
    EXPECT_EQ(stocks(), "7.5 16.623 0.0 -3.0 1.23456 7.5 null 3.0");
    // A start on a clean file changes nothing.
    EXPECT_TRUE(startup::runAll(m_db, QString()).isEmpty());
    EXPECT_EQ(stocks(), "7.5 16.623 0.0 -3.0 1.23456 7.5 null 3.0");
}

TEST_F(RepairsTest, MoneyNoiseOfEarlierVersionsIsCleanedAtTheShopsDecimalsAndRealDecimalsKept)
{
    // The money the books keep as relative updates without rounding left
    // it, beside values that are no noise at all, for each count of the
    // shop's decimals.
    struct Case {
        int places;
        const char* after;
    };
    const Case cases[] = {
        {2, "amil: -0.1 0.0 10.004 3.0 null 33.4 | resc: 0.0 -0.1 | fact: 33.4/0.3 | factb: 0.0/0.8 | money: 100.0"},
        // At 3 decimals 10.004 is a multiple of the last one, and stays so.
        {3, "amil: -0.1 0.0 10.004 3.0 null 33.4 | resc: 0.0 -0.1 | fact: 33.4/0.3 | factb: 0.0/0.8 | money: 100.0"},
        // At none, -0.1 is far from a whole unit: its noise is no one's to take.
        {0, "amil: -0.1000000000000002 0.0 10.004 3.0 null 33.400000000000006 | resc: 0.0 -0.1000000000000002 | "
            "fact: 33.400000000000006/0.30000000000000004 | factb: 0.0/0.8000000000000002 | money: 100.0"},
    };
    const QVariantList balances{-0.1000000000000002, 5.551115123125783e-17, 10.004, qint64(3), QVariant(),
                                33.400000000000006};
    int file = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.places);
        SqlDb::closeAll();
        support::freshDataFile(m_dir, QStringLiteral("money%1.BELVOQ").arg(++file));
        ASSERT_TRUE(startup::runAll(m_db, QString()).isEmpty());
        const auto exec = [&](const QString& sql, const QVariantList& args = {}) {
            const Status done = m_db.execute(sql, args);
            ASSERT_TRUE(done.ok()) << done.failure().detail.toStdString();
        };
        // The file of an earlier version: never cleaned.
        exec(QStringLiteral("UPDATE iadadat SET numpart = ?, moneyplaces = NULL WHERE mas_id = 1"), {c.places});
        for (const QVariant& b : balances)
            exec(QStringLiteral("INSERT INTO amil (amil_name, rasif, dmm) VALUES ('a', ?, 0)"), {b});
        exec(QStringLiteral("INSERT INTO resc (resc_name, rasrec, resdmm) VALUES ('s', ?, 0), ('t', ?, 0)"),
             {-1.94e-16, -0.1000000000000002});
        exec(QStringLiteral("INSERT INTO fact (total, paye, rest, fact_type, amil_id, state, date, time) VALUES (40, ?, ?, 4, 1, 0, '2024-01-01', '10:00:00')"),
             {33.400000000000006, 0.1 + 0.2});
        exec(QStringLiteral("INSERT INTO factb (total, paye, rest, fact_type, moard_id, state, date, time) VALUES (1, ?, ?, 4, 1, 0, '2024-01-01', '10:00:00')"),
             {5.551115123125783e-17, 0.8000000000000002});
        exec(QStringLiteral("UPDATE money SET total = ? WHERE total_id = 1"), {100.00000000000001});

        const auto books = [] {
            const auto values = [](const char* sql) {
                QStringList out;
                for (const Row& r : support::query(QString::fromUtf8(sql))) {
                    QStringList cells;
                    for (const QVariant& v : r.values())
                        cells << (v.isNull() ? QStringLiteral("null") : money::shortestText(v.toDouble()));
                    out << cells.join(QLatin1Char('/'));
                }
                return out.join(QLatin1Char(' '));
            };
            return (QStringLiteral("amil: ") + values("SELECT rasif FROM amil ORDER BY amil_num") +
                    QStringLiteral(" | resc: ") + values("SELECT rasrec FROM resc ORDER BY resc_num") +
                    QStringLiteral(" | fact: ") + values("SELECT paye, rest FROM fact ORDER BY fact_id") +
                    QStringLiteral(" | factb: ") + values("SELECT paye, rest FROM factb ORDER BY factb_id") +
                    QStringLiteral(" | money: ") + values("SELECT total FROM money ORDER BY total_id"))
                .toStdString();
        };
        EXPECT_TRUE(startup::runAll(m_db, QString()).isEmpty());
        EXPECT_EQ(books(), c.after);
        // A start on a clean file changes nothing.
        EXPECT_TRUE(startup::runAll(m_db, QString()).isEmpty());
        EXPECT_EQ(books(), c.after);
        // Once cleaned at these decimals, a start reads the invoices no more.
        exec(QStringLiteral("UPDATE resc SET rasrec = ? WHERE resc_num = 1"), {-1.94e-16});
        EXPECT_TRUE(startup::runAll(m_db, QString()).isEmpty());
        EXPECT_EQ(support::query(QStringLiteral("SELECT rasrec FROM resc WHERE resc_num = 1"))
                      .first()
                      .real(QStringLiteral("rasrec")),
                  -1.94e-16);
    }
}

TEST_F(RepairsTest, MissingTablesAreMadeEachOnItsOwn)
{
    // An index under one of the names blocks that table; the others are made.
    EXPECT_EQ(failingSteps(3, false, QStringLiteral("CREATE INDEX tasdidfactbfromfact ON money (total)")), "faaaf");
    for (const char* table : {"tasdidfactfromfact", "cfyiftitah", "latamilprix"}) {
        SCOPED_TRACE(table);
        EXPECT_TRUE(m_db.readData(QStringLiteral("SELECT * FROM ") + QString::fromLatin1(table)).ok());
    }
    EXPECT_EQ(joined(m_db.columnsOf(QStringLiteral("latamilprix")).value()), "amil_id, prd_id, date, time, prix");
}

} // namespace
