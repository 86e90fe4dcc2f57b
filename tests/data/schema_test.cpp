// A new data file has exactly the declared layout: every table, every
// column's type, constraint and default, names in their declared case.
#include "data/schema.h"
#include "data/selsec.h"
#include "support/datafile.h"
#include "support/testpaths.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ExpectedColumn {
    QString table, name, type;
    bool notNull = false;
    bool primaryKey = false;
    bool autoIncrement = false;
    QString defaultValue; // empty: none
    bool appended = false;
};

// Each line holds table, name, type and constraints, split at "|"; the fourth field must be
// present even when empty, since p[3] is read unconditionally. Lines keep their file order, which
// the column comparison depends on.
QList<ExpectedColumn> expectedColumns()
{
    QFile f(support::testSourceDir() + QStringLiteral("/data/expected_schema.txt"));
    // An ASSERT can't be used in a function that returns a value. If the open fails, the list
    // comes back empty and the table count in the caller stops the test.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QList<ExpectedColumn> out;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList p = line.split(QLatin1Char('|'));
        ExpectedColumn c;
        c.table = p[0];
        c.name = p[1];
        c.type = p[2];
        const QString cons = p[3];
        c.notNull = cons.contains(QLatin1String("NOT NULL"));
        c.primaryKey = cons.contains(QLatin1String("PRIMARY KEY"));
        c.autoIncrement = cons.contains(QLatin1String("AUTOINCREMENT"));
        c.appended = cons.contains(QLatin1String("appended"));
        // Takes the default as written up to the next space, so "NOT NULL DEFAULT 0" gives "0".
        // Quotes around a text default stay, as they do in SQLite's dflt_value.
        const auto m = QRegularExpression(QStringLiteral("DEFAULT (\\S+)")).match(cons);
        if (m.hasMatch())
            c.defaultValue = m.captured(1);
        out << c;
    }
    return out;
}

class SchemaTest : public ::testing::Test {
protected:
    void SetUp() override { support::freshDataFile(m_dir); }
    QTemporaryDir m_dir;
};

TEST_F(SchemaTest, NewFileHasEveryTableInScriptOrderAndVersion3)
{
    const QStringList expected{
        "prdunits", "units", "taxes", "class", "fact", "bonc", "bonc2", "bonlist2", "bonlist", "saledprod",
        "canceldsla", "factb", "tasdidfactb", "tasdidfact", "buyprod", "canceldbey", "fromboxmoney", "money",
        "editboxmoney", "resc", "amil", "sandam", "sandmo", "fbreturn", "freturn", "retprod", "retprod2",
        "expproducts", "magazaout", "magazaoutprod", "products2", "deletedprod", "Barcode", "Masrofat",
        "iadadat", "editedfact", "addtomagaza", "notif", "tasdidfactfromfact", "tasdidfactbfromfact",
        "latamilprix", "cfyiftitah"};
    EXPECT_EQ(schema::tableNames(), expected);

    QStringList inFile;
    // Rowid order in sqlite_master follows creation in a new file. The name filter drops SQLite's
    // own tables, such as the sqlite_sequence that AUTOINCREMENT brings.
    for (const Row& r : support::query(QStringLiteral(
             "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid")))
        inFile << r.text(QStringLiteral("name"));
    // The six login and user tables must come after the 42 of the schema, which makes the 48
    // below.
    EXPECT_EQ(inFile, expected + QStringList({"artists", "salhyat", "artists_remember", "loginsetting",
                                              "hostedsigner", "loginfailures"}));
    EXPECT_EQ(inFile.size(), 48);
    EXPECT_EQ(support::scalarInt(QStringLiteral("PRAGMA user_version")), 3);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM money")), 0);
}

TEST_F(SchemaTest, EveryColumnMatchesItsDeclaration)
{
    QMap<QString, QList<ExpectedColumn>> byTable;
    for (const ExpectedColumn& c : expectedColumns()) {
        // Columns marked appended are left out, so one turning up in a new file fails the column
        // count.
        if (!c.appended)
            byTable[c.table] << c;
    }
    ASSERT_EQ(byTable.size(), 42);

    for (auto it = byTable.cbegin(); it != byTable.cend(); ++it) {
        const QString table = it.key();
        const Rows info = support::query(QStringLiteral("PRAGMA table_info(") + table + QLatin1Char(')'));
        const QString sql = support::query(QStringLiteral("SELECT sql FROM sqlite_master WHERE name=?"), {table})
                                .value(0)
                                .text(QStringLiteral("sql"));
        // Stops here on a mismatch, because the loop uses one index for both lists.
        ASSERT_EQ(info.size(), it.value().size()) << table.toStdString();
        bool anyAutoIncrement = false;
        for (int i = 0; i < info.size(); ++i) {
            const ExpectedColumn& e = it.value().at(i);
            const Row& r = info.at(i);
            const std::string where = (table + QLatin1Char('.') + e.name).toStdString();
            EXPECT_EQ(r.text(QStringLiteral("name")), e.name) << where;
            EXPECT_EQ(r.text(QStringLiteral("type")), e.type) << where;
            EXPECT_EQ(r.integer(QStringLiteral("notnull")) != 0, e.notNull) << where;
            EXPECT_EQ(r.text(QStringLiteral("dflt_value")), e.defaultValue) << where;
            // pk is the column's place in the key, not a flag. The two-column key is checked by
            // order after the loop instead.
            if (table != QLatin1String("latamilprix")) {
                EXPECT_EQ(r.integer(QStringLiteral("pk")) != 0, e.primaryKey) << where;
            }
            anyAutoIncrement = anyAutoIncrement || e.autoIncrement;
        }
        // table_info doesn't report AUTOINCREMENT, so it is looked for in the CREATE text, once
        // for the whole table.
        EXPECT_EQ(sql.contains(QLatin1String("AUTOINCREMENT")), anyAutoIncrement) << table.toStdString();
    }
    // The one two-column key.
    const Rows key = support::query(QStringLiteral("SELECT name FROM pragma_table_info('latamilprix') WHERE pk>0 ORDER BY pk"));
    ASSERT_EQ(key.size(), 2);
    EXPECT_EQ(key[0].text(QStringLiteral("name")), QStringLiteral("amil_id"));
    EXPECT_EQ(key[1].text(QStringLiteral("name")), QStringLiteral("prd_id"));
}

TEST_F(SchemaTest, UsersTablesHaveTheirColumns)
{
    const Rows artists = support::query(QStringLiteral("PRAGMA table_info(artists)"));
    QStringList names;
    for (const Row& r : artists)
        names << r.text(QStringLiteral("name"));
    EXPECT_EQ(names, (QStringList{"id", "name", "username", "pass", "state", "type"}));

    const Rows salhyat = support::query(QStringLiteral("PRAGMA table_info(salhyat)"));
    // One id column and 48 flags. Flag i sits at i - 1 in the permission list, so column 48 is
    // compared with entry 47.
    ASSERT_EQ(salhyat.size(), 49);
    EXPECT_EQ(salhyat[0].text(QStringLiteral("name")), QStringLiteral("id_aml"));
    for (int i = 1; i < salhyat.size(); ++i) {
        EXPECT_EQ(salhyat[i].text(QStringLiteral("name")), selsec::permissionColumns().at(i - 1));
        EXPECT_EQ(salhyat[i].text(QStringLiteral("dflt_value")), QStringLiteral("0"));
    }
    EXPECT_FALSE(selsec::permissionColumns().contains(QStringLiteral("ison10")));
    EXPECT_FALSE(selsec::permissionColumns().contains(QStringLiteral("ison36")));

    // Making them again keeps what is there.
    SqlDb db;
    // This row shows whether the second creation is harmless: a table dropped and remade would
    // count 0.
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO artists (name, username, pass, type) VALUES ('a','b','c',1)")).ok());
    ASSERT_TRUE(selsec::createUserTables(db).ok());
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM artists")), 1);
}

TEST_F(SchemaTest, RowsKeepDeclaredNameCase)
{
    SqlDb db;
    // The values are bound, so the quotes in the name need no escaping and "null" is stored as
    // text, not as SQL NULL.
    ASSERT_TRUE(db.insertData(QStringLiteral("INSERT INTO products2 (product_name, product_price, product_brc, "
                                             "price_cost, Date_lim) VALUES (?, ?, ?, ?, ?)"),
                              {QStringLiteral("it's \"quoted\""), 1.5, 123, 1.0, QStringLiteral("null")})
                    .ok());
    const Row r = support::query(QStringLiteral("SELECT * FROM products2")).value(0);
    // TAX isn't among the inserted columns; it appears because SELECT * returns the whole declared
    // row.
    EXPECT_TRUE(r.contains(QStringLiteral("TAX")));
    EXPECT_TRUE(r.contains(QStringLiteral("Date_lim")));
    EXPECT_EQ(r.text(QStringLiteral("product_name")), QStringLiteral("it's \"quoted\""));
    EXPECT_EQ(r.names().first(), QStringLiteral("product_id"));
}

} // namespace
