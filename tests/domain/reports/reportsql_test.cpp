// The SQL pieces the reports share, run on a real data file.
#include "data/sqldb.h"
#include "domain/reports/reportsql.h"
#include "support/datafile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A stored value of every kind, in a column of each affinity, reads as
// its number when it is one and as 0 otherwise, keeping its kind.
TEST(ReportSql, ANumberIsTheStoredNumberAndZeroForAnythingElse)
{
    QTemporaryDir dir;
    support::freshDataFile(dir);
    support::query(QStringLiteral("CREATE TABLE kinds (t TEXT, r REAL, i INTEGER, n)"));
    struct Case {
        const char* stored;  // as written into each column
        const char* asText;  // what a TEXT column then reads as
        const char* asReal;  // a REAL column
        const char* asInt;   // an INTEGER column
        const char* asNone;  // a column of no type
    };
    const Case cases[] = {
        {"12", "0", "12.0", "12", "12"},
        {"2.5", "0", "2.5", "2.5", "2.5"},
        {"-1e308", "0", "-1.0e+308", "-1.0e+308", "-1.0e+308"},
        {"9223372036854775807", "0", "9.2233720368547758078e+18", "9223372036854775807", "9223372036854775807"},
        {"'12'", "0", "12.0", "12", "0"},
        {"' 3'", "0", "3.0", "3", "0"},
        {"'x'", "0", "0", "0", "0"},
        {"''", "0", "0", "0", "0"},
        {"x'01'", "0", "0", "0", "0"},
        {"NULL", "0", "0", "0", "0"},
    };
    for (const Case& c : cases) {
        const QString stored = QString::fromLatin1(c.stored);
        support::query(QStringLiteral("DELETE FROM kinds"));
        support::query(QStringLiteral("INSERT INTO kinds VALUES (%1, %1, %1, %1)").arg(stored));
        const Row r = support::query(QStringLiteral("SELECT quote(%1) AS t, quote(%2) AS r, quote(%3) AS i, quote(%4) AS n FROM kinds")
                                         .arg(reportsql::number(QStringLiteral("t")), reportsql::number(QStringLiteral("r")),
                                              reportsql::number(QStringLiteral("i")), reportsql::number(QStringLiteral("n"))))
                          .value(0);
        EXPECT_EQ(r.text(QStringLiteral("t")), QString::fromLatin1(c.asText)) << c.stored;
        EXPECT_EQ(r.text(QStringLiteral("r")), QString::fromLatin1(c.asReal)) << c.stored;
        EXPECT_EQ(r.text(QStringLiteral("i")), QString::fromLatin1(c.asInt)) << c.stored;
        EXPECT_EQ(r.text(QStringLiteral("n")), QString::fromLatin1(c.asNone)) << c.stored;
    }
    // An expression as well as a column.
    EXPECT_EQ(support::query(QStringLiteral("SELECT %1 AS v").arg(reportsql::number(QStringLiteral("1 + 2")))).value(0).integer(
                  QStringLiteral("v")),
              3);
}

} // namespace
