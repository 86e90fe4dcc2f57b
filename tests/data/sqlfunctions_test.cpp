// The functions of our own that statements on the data file call.
#include "base/money.h"
#include "data/sqldb.h"
#include "support/datafile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class SqlFunctionsTest : public ::testing::Test {
protected:
    void SetUp() override { support::freshDataFile(m_dir); }
    void TearDown() override { SqlDb::closeAll(); }
    QTemporaryDir m_dir;
};

TEST_F(SqlFunctionsTest, Cut3DropsTheNoiseOfASumAndCutsRealDecimals)
{
    struct Case {
        QVariant in;
        const char* out; // the shortest text that reads back as the result, "null" for none
    };
    const Case cases[] = {
        {7.4999999999999982, "7.5"},           // 16.623 - 9.123: never 7.499
        {7.5 + 9.123, "16.623"},               // 16.622999999999998
        {0.1 + 0.2, "0.3"},
        {-2.9999999999999996, "-3.0"},
        {1.23456, "1.234"},                    // real decimals are cut, not rounded
        {-1.23456, "-1.234"},
        {2.0, "2.0"},
        {-0.0001, "0.0"},                      // +0, never -0
        {5.551115123125783e-17, "0.0"},
        {qint64(7), "7.0"},
        {QStringLiteral("2.5005"), "2.5"},
        {QVariant(), "null"},
    };
    SqlDb db;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        auto rows = db.readData(QStringLiteral("SELECT cut3(?) AS q"), {c.in});
        ASSERT_TRUE(rows.ok()) << rows.failure().detail.toStdString();
        const QVariant q = rows.value().first().value(QStringLiteral("q"));
        EXPECT_EQ(q.isNull() ? std::string("null") : money::shortestText(q.toDouble()).toStdString(), c.out);
    }
}

TEST_F(SqlFunctionsTest, AtPlacesTakesTheNoiseOffAMultipleOfTheLastDecimalAndKeepsRealDecimals)
{
    struct Case {
        QVariant in;
        QVariant places;
        const char* out; // the shortest text that reads back as the result, "null" for none
    };
    const Case cases[] = {
        {-0.1000000000000002, 2, "-0.1"}, // a basket return of 0.90 against a rest of 0.80
        {5.551115123125783e-17, 2, "0.0"},
        {-1.94e-16, 2, "0.0"},           // +0, never -0
        {33.400000000000006, 2, "33.4"},
        {0.1 + 0.2, 3, "0.3"},
        {10.004, 2, "10.004"},           // finer than the shop's decimals: kept
        {10.004, 3, "10.004"},
        {12345678901.230001, 2, "12345678901.23"}, // noise of a large sum: units in its last place
        {-0.1000000000000002, 0, "-0.1000000000000002"}, // far from a whole unit
        {qint64(7), 2, "7.0"},
        {0.30000000000000004, QVariant(), "0.30000000000000004"}, // no settings row
        {QVariant(), 2, "null"},
    };
    SqlDb db;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        auto rows = db.readData(QStringLiteral("SELECT at_places(?, ?) AS a"), {c.in, c.places});
        ASSERT_TRUE(rows.ok()) << rows.failure().detail.toStdString();
        const QVariant a = rows.value().first().value(QStringLiteral("a"));
        EXPECT_EQ(a.isNull() ? std::string("null") : money::shortestText(a.toDouble()).toStdString(), c.out);
    }
}

} // namespace
