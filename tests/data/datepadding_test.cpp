// Dates that earlier versions stored with a one-digit month or day, padded
// at the start so that the period reads find their rows; and the cash
// journal's times with one-digit parts. On a real data file, through the
// start sequence.
#include "data/sqldb.h"
#include "data/startup/datepadding.h"
#include "data/startup/startsequence.h"
#include "support/datafile.h"

#include <QHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* stored;
    const char* after;
};

// Every form, and what the start leaves of it.
const Case dateCases[] = {
    {"2024-3-7", "2024-03-07"},    {"2024-03-7", "2024-03-07"},  {"2024-3-07", "2024-03-07"},
    {"2024-1-5", "2024-01-05"},    {"2024-12-1", "2024-12-01"},  {"2024-10-9", "2024-10-09"},
    {"2023-9-30", "2023-09-30"},   {"1999-2-28", "1999-02-28"},  {"2024-2-29", "2024-02-29"},
    // Already padded: untouched.
    {"2024-03-07", "2024-03-07"},  {"2024-12-31", "2024-12-31"},
    // No day once padded, or no date at all: left as it is.
    {"2024-2-30", "2024-2-30"},    {"2023-2-29", "2023-2-29"},   {"2024-13-5", "2024-13-5"},
    {"2024-3-7x", "2024-3-7x"},    {"2024-3-7-1", "2024-3-7-1"}, {"2024-03-0", "2024-03-0"},
    {"07/03/2024", "07/03/2024"},  {"abc", "abc"},               {"", ""},
    {"202-3-7", "202-3-7"},        {" 2024-3-7", " 2024-3-7"},   {"2024/3/7", "2024/3/7"},
};

// The tables whose dates the periods select on, with the column.
const std::pair<const char*, const char*> datedTables[] = {
    {"fact", "date"},        {"factb", "date"},    {"sandam", "date"},  {"sandmo", "date"},
    {"editboxmoney", "date"}, {"Masrofat", "date"}, {"freturn", "date"}, {"fbreturn", "date"},
    {"expproducts", "date"}, {"bonc2", "time"},    {"editedfact", "dayedit"},
};

QString insertOne(const QString& table, const QString& column)
{
    // The columns each table requires, filled with neutral values.
    static const QHash<QString, QString> others{
        {QStringLiteral("fact"), QStringLiteral("fact_type, time|5, '10:00:00'")},
        {QStringLiteral("factb"), QStringLiteral("fact_type, time|5, '10:00:00'")},
        {QStringLiteral("sandam"), QStringLiteral("sand_type, type_daf, mlgh|1, 1, 1")},
        {QStringLiteral("sandmo"), QStringLiteral("sand_type, type_daf, mlgh|1, 1, 1")},
        {QStringLiteral("editboxmoney"), QStringLiteral("amount, time, typename, tablee_id, type|1, '10:00:00', 'x', 0, 1")},
        {QStringLiteral("Masrofat"), QStringLiteral("foracc, byn, amount|'a', '', 1")},
        {QStringLiteral("freturn"), QStringLiteral("f_id, fact_type, time|0, 0, '10:00:00'")},
        {QStringLiteral("fbreturn"), QStringLiteral("f_id, fact_type, time|0, 0, '10:00:00'")},
        {QStringLiteral("expproducts"), QStringLiteral("product_id, product_quantity|1, 1")},
        {QStringLiteral("bonc2"), QStringLiteral("total|1")},
        {QStringLiteral("editedfact"), QStringLiteral("factid|1")},
    };
    const QStringList parts = others.value(table).split(QLatin1Char('|'));
    return QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, %4)").arg(table, column, parts.value(0), parts.value(1));
}

class DatePaddingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        support::freshDataFile(m_dir);
        ASSERT_TRUE(startup::runAll(m_db, QString()).isEmpty());
    }

    static QStringList column(const char* table, const char* name)
    {
        return support::rowLines(QStringLiteral("SELECT %2 FROM %1 ORDER BY rowid").arg(QLatin1String(table), QLatin1String(name)));
    }

    SqlDb m_db;
    QTemporaryDir m_dir;
};

TEST_F(DatePaddingTest, EveryUnpaddedDateOfTheDatedTablesIsPaddedAndNothingElseChanges)
{
    QStringList expected;
    for (const Case& c : dateCases)
        expected << QString::fromUtf8(c.after);
    for (const auto& [table, name] : datedTables) {
        for (const Case& c : dateCases) {
            const Status s = m_db.execute(insertOne(QLatin1String(table), QLatin1String(name)), {QString::fromUtf8(c.stored)});
            ASSERT_TRUE(s.ok()) << table << ": " << s.failure().detail.toStdString();
        }
    }
    const QString others = support::tablesText({{"fact", "SELECT fact_id, fact_type, time FROM fact"},
                                                {"editboxmoney", "SELECT rapp_id, amount, time, typename FROM editboxmoney"}});

    EXPECT_TRUE(startup::runAll(m_db, QString()).isEmpty());
    for (const auto& [table, name] : datedTables)
        EXPECT_EQ(column(table, name), expected) << table;
    EXPECT_EQ(support::tablesText({{"fact", "SELECT fact_id, fact_type, time FROM fact"},
                                   {"editboxmoney", "SELECT rapp_id, amount, time, typename FROM editboxmoney"}}),
              others);

    // A second start finds nothing more to do.
    const QString once = support::tablesText({{"fact", "SELECT * FROM fact"}, {"sandam", "SELECT * FROM sandam"}});
    ASSERT_TRUE(startup::padStoredDates(m_db).ok());
    EXPECT_EQ(support::tablesText({{"fact", "SELECT * FROM fact"}, {"sandam", "SELECT * FROM sandam"}}), once);
    for (const auto& [table, name] : datedTables)
        EXPECT_EQ(column(table, name), expected) << table;
}

TEST_F(DatePaddingTest, ARowOfMarchThatWasLeftOutOfMarchFallsInItAfterTheStart)
{
    for (const char* date : {"2024-3-7", "2024-03-31", "2024-3-07", "2024-4-1"})
        support::query(QStringLiteral("INSERT INTO fact (fact_type, total, date, time) VALUES (5, 1, ?, '10:00:00')"),
                       {QString::fromLatin1(date)});
    const QString inMarch = QStringLiteral("SELECT count(*) FROM fact WHERE date BETWEEN '2024-03-01' AND '2024-03-31'");
    ASSERT_EQ(support::scalarInt(inMarch), 1);
    ASSERT_TRUE(startup::padStoredDates(m_db).ok());
    EXPECT_EQ(support::scalarInt(inMarch), 3);
}

TEST_F(DatePaddingTest, TheCashJournalsTimesWithOneDigitPartsAreWrittenInFull)
{
    const Case timeCases[] = {
        {"9:5:7", "09:05:07"},   {"10:5:7", "10:05:07"}, {"9:05:07", "09:05:07"}, {"23:59:9", "23:59:09"},
        {"09:05:07", "09:05:07"}, {"25:1:1", "25:1:1"},   {"9:5", "9:5"},         {"12:05", "12:05"},
        {"a:b:c", "a:b:c"},       {"", ""},
    };
    QStringList expected;
    for (const Case& c : timeCases) {
        support::query(QStringLiteral("INSERT INTO editboxmoney (amount, date, time, typename, tablee_id, type) "
                                      "VALUES (1, '2024-03-01', ?, 'x', 0, 1)"),
                       {QString::fromUtf8(c.stored)});
        expected << QString::fromUtf8(c.after);
    }
    ASSERT_TRUE(startup::padStoredDates(m_db).ok());
    EXPECT_EQ(column("editboxmoney", "time"), expected);
    ASSERT_TRUE(startup::padStoredDates(m_db).ok());
    EXPECT_EQ(column("editboxmoney", "time"), expected);
}

// The journal is read for its times once: a start reads the rows written
// since the one before, and a file that has never been checked (no mark
// yet) is read whole the first time.
TEST_F(DatePaddingTest, TheCashJournalsTimesAreCheckedOnceARow)
{
    const auto add = [](const char* time) {
        support::query(QStringLiteral("INSERT INTO editboxmoney (amount, date, time, typename, tablee_id, type) "
                                      "VALUES (1, '2024-03-01', ?, 'x', 0, 1)"),
                       {QString::fromUtf8(time)});
    };
    // A file of an earlier version: its rows are there before the mark.
    add("9:5:7");
    support::query(QStringLiteral("UPDATE iadadat SET journaltimes = 0"));
    ASSERT_TRUE(startup::padStoredDates(m_db).ok());
    EXPECT_EQ(column("editboxmoney", "time"), QStringList({QStringLiteral("09:05:07")}));
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT journaltimes FROM iadadat")), QStringList({QStringLiteral("1")}));

    // A row below the mark is not read again; a row written since is.
    support::query(QStringLiteral("UPDATE editboxmoney SET time = '8:1:1' WHERE rowid = 1"));
    add("7:2:3");
    ASSERT_TRUE(startup::padStoredDates(m_db).ok());
    EXPECT_EQ(column("editboxmoney", "time"), QStringList({QStringLiteral("8:1:1"), QStringLiteral("07:02:03")}));
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT journaltimes FROM iadadat")), QStringList({QStringLiteral("2")}));

}

TEST_F(DatePaddingTest, TheDatesThatMayWantPaddingAreFoundOnAnIndexOfTheirOwn)
{
    // The first read of each dated table and a read from past a row: a
    // search of the table's index of such dates, no table read.
    for (const auto& [table, name] : datedTables) {
        SCOPED_TRACE(table);
        const QString t = QLatin1String(table);
        const QString c = QLatin1String(name);
        const QString index = QStringLiteral("USING COVERING INDEX %1_%2_unpadded").arg(t, c);
        for (const auto& read : {startup::unpaddedDatesOf(t, c, QString(), -1),
                                 startup::unpaddedDatesOf(t, c, QStringLiteral("2024-3-7"), 12)}) {
            const QString text = support::queryPlan(read.sql, read.args);
            EXPECT_TRUE(text.contains(index)) << text.toStdString();
        }
    }
}

// A file of an earlier version holds more such dates than one read takes:
// the reads go on from the last row read, through rows that stay as they
// are and through a day whose rows two reads share.
TEST_F(DatePaddingTest, ManyUnpaddedDatesArePaddedEveryOne)
{
    const auto add = [](const char* date, int count) {
        support::query(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                      "INSERT INTO Masrofat (foracc, byn, amount, date) SELECT 'a', '', 1, ? FROM n"),
                       {count, QString::fromLatin1(date)});
    };
    add("2024-1-1x", 1500);
    add("2024-3-7", 1000);
    add("2024-4-1", 10);
    add("2024-3-7", 1000);
    ASSERT_TRUE(startup::padStoredDates(m_db).ok());
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT date, count(*) FROM Masrofat GROUP BY date ORDER BY date")),
              QStringList({QStringLiteral("2024-03-07|2000"), QStringLiteral("2024-04-01|10"),
                           QStringLiteral("2024-1-1x|1500")}));
}

} // namespace
