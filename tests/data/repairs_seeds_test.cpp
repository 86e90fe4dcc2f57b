// The rows a data file is given at start: a new file's seeds, files that
// already hold some of them, and two workstations starting together.
#include "base/pos.h"
#include "data/sqldb.h"
#include "data/startup/seeds.h"
#include "data/startup/startsequence.h"
#include "support/child.h"
#include "support/datafile.h"

#include <QTemporaryDir>

#include <cstdio>

#include <gtest/gtest.h>

namespace {

// Runs the start sequence on temporary data files and reads the tables back to see which rows it
// wrote, kept or left alone. Writes go through the fixture's SqlDb, while the checks use the
// support queries, which take no database object and so depend on the file bound at that moment.
// The binding and pos::decimalplaces are shared by the whole process, so a test that changes
// either has to put it back or leave that to the teardown.
const QString logo = QStringLiteral("iVBORw0KGgo=");

class SeedsTest : public ::testing::Test {
protected:
    void SetUp() override { support::freshDataFile(m_dir); }
    void TearDown() override
    {
        // Runs before the members are destroyed, so the connections are closed by the time m_dir
        // removes the files.
        SqlDb::closeAll();
        // getNOP writes this global; without the reset, the 3 left by the decimal places test
        // would carry over into later tests.
        pos::decimalplaces = 2;
    }
    QTemporaryDir m_dir;
    SqlDb m_db;
};

TEST_F(SeedsTest, NewFileGetsExactlyTheSeedRows)
{
    // The list holds the steps that failed, so an empty one means the whole sequence went through.
    const auto failures = startup::runAll(m_db, logo);
    EXPECT_TRUE(failures.isEmpty());

    EXPECT_EQ(support::query(QStringLiteral("SELECT * FROM money")).size(), 1);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT total_id FROM money")), 1);
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT total FROM money")), 0.0);

    QStringList units;
    // Gluing each id to its name lets one comparison check ids, names and count together: id 1
    // with the first name starts the expected text.
    for (const Row& r : support::query(QStringLiteral("SELECT unit_id, unitname FROM units ORDER BY unit_id")))
        units << QString::number(r.integer(QStringLiteral("unit_id"))) + r.text(QStringLiteral("unitname"));
    EXPECT_EQ(units.join(QLatin1Char(' ')).toStdString(), "1كرتونة 2علبة 3قطعة");

    const Rows settings = support::query(QStringLiteral("SELECT * FROM iadadat"));
    // Has to stop the test here, since first() on an empty list is not allowed.
    ASSERT_EQ(settings.size(), 1);
    const Row& s = settings.first();
    EXPECT_EQ(s.integer(QStringLiteral("mas_id")), 1);
    EXPECT_EQ(s.integer(QStringLiteral("numpart")), 2);
    EXPECT_EQ(s.text(QStringLiteral("omla")).toStdString(), "دينار");
    EXPECT_EQ(s.text(QStringLiteral("omlapart")).toStdString(), "سنتيم");
    EXPECT_EQ(s.text(QStringLiteral("Storename")).toStdString(), "BelvoqPOS");
    // The one image passed to runAll ends up in both columns.
    EXPECT_EQ(s.text(QStringLiteral("store_image")).toStdString(), logo.toStdString());
    EXPECT_EQ(s.text(QStringLiteral("signator")).toStdString(), logo.toStdString());
    // Every other column takes its declared default.
    EXPECT_TRUE(s.isNull(QStringLiteral("blad")));
    EXPECT_TRUE(s.isNull(QStringLiteral("address")));
    EXPECT_EQ(s.integer(QStringLiteral("ison3")), 1);
    EXPECT_EQ(s.integer(QStringLiteral("ison17")), 1);
    EXPECT_EQ(s.integer(QStringLiteral("ison2")), 0);
    EXPECT_EQ(s.integer(QStringLiteral("ison26")), 0);

    const Rows alerts = support::query(QStringLiteral("SELECT * FROM notif"));
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first().integer(QStringLiteral("id")), 1);
    EXPECT_EQ(alerts.first().integer(QStringLiteral("isnotif1")) + alerts.first().integer(QStringLiteral("isnotif2"))
                  + alerts.first().integer(QStringLiteral("isnotif3")),
              0);

    // Only the first pair names its type; the bare braces after it are converted to that type.
    for (const auto& [table, column] :
         {std::pair{"products2", "wsf"}, {"iadadat", "ison26"}, {"addtomagaza", "state"}, {"fact", "userid"},
          {"fact", "checktime"}, {"factb", "checktime"}}) {
        SCOPED_TRACE(std::string(table) + "." + column);
        EXPECT_TRUE(m_db.hasColumn(QString::fromLatin1(table), QString::fromLatin1(column)));
    }
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM fact")), 0);
}

TEST_F(SeedsTest, SeedsNeverOverwriteWhatIsThere)
{
    // These rows take id 1, the same key the seeds use, and are in place before the start runs.
    ASSERT_TRUE(m_db.execute(QStringLiteral("INSERT INTO money (total_id, total) VALUES (1, 40.25)")).ok());
    ASSERT_TRUE(m_db.execute(QStringLiteral("INSERT INTO notif (id, isnotif1, isnotif2, isnotif3) VALUES (1, 1, 0, 1)"))
                    .ok());
    ASSERT_TRUE(m_db.execute(QStringLiteral("INSERT INTO iadadat (mas_id, omla, numpart, Storename) "
                                            "VALUES (1, 'يورو', 3, 'دكان')"))
                    .ok());

    EXPECT_TRUE(startup::runAll(m_db, logo).isEmpty());

    EXPECT_EQ(support::query(QStringLiteral("SELECT * FROM money")).size(), 1);
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT total FROM money")), 40.25);
    // Both flags were stored as 1, so the sum is 2; a seed row written over them would bring it to
    // 0.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT isnotif1 + isnotif3 FROM notif")), 2);
    EXPECT_EQ(support::query(QStringLiteral("SELECT * FROM iadadat")).value(0).text(QStringLiteral("Storename"))
                  .toStdString(),
              "دكان");
    // Settings present: the unit names are not seeded.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM units")), 0);
}

TEST_F(SeedsTest, UnitSeedGivesTheNamesAsTheyWereBefore)
{
    // The result is what was read before the seeding: empty on the first call although three rows
    // are now stored, and those three on the second.
    const Rows first = startup::_getItems(m_db).value();
    EXPECT_TRUE(first.isEmpty());
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM units")), 3);
    const Rows second = startup::_getItems(m_db).value();
    EXPECT_EQ(second.size(), 3);
    EXPECT_EQ(second.first().text(QStringLiteral("unitname")).toStdString(), "كرتونة");
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM units")), 3);
}

TEST_F(SeedsTest, DecimalPlacesComeFromTheSettingsRow)
{
    // 5 differs from the seeded 2, so a failed read that still changed the value would show.
    pos::decimalplaces = 5;
    // No settings row yet: the value stays.
    EXPECT_FALSE(startup::getNOP(m_db).ok());
    EXPECT_EQ(pos::decimalplaces, 5);

    ASSERT_TRUE(startup::ss(m_db, logo).ok());
    ASSERT_TRUE(startup::getNOP(m_db).ok());
    EXPECT_EQ(pos::decimalplaces, 2);
    ASSERT_TRUE(m_db.execute(QStringLiteral("UPDATE iadadat SET numpart = 3")).ok());
    ASSERT_TRUE(startup::getNOP(m_db).ok());
    EXPECT_EQ(pos::decimalplaces, 3);
}

// Child: one workstation's start on the file given.
const bool starterRegistered = support::registerChild(QStringLiteral("start-seeds"), [](const QStringList& args) {
    SqlDb::bindPath(args.value(0));
    SqlDb db;
    const auto failures = startup::runAll(db, QStringLiteral("bG9nbw=="));
    for (const auto& f : failures)
        std::fprintf(stderr, "%s: %s\n", qPrintable(f.step), qPrintable(f.failure.detail));
    // The parent test reads this through wait(), so a single failed step makes it fail.
    return failures.isEmpty() ? 0 : 1;
});

TEST_F(SeedsTest, TwoWorkstationsStartingTogetherSeedOnce)
{
    ASSERT_TRUE(starterRegistered);
    // Kept before closing, as both children and the later rebinding need the path.
    const QString file = SqlDb::boundPath();
    SqlDb::closeAll();
    support::ChildProcess one(QStringLiteral("start-seeds"), {file});
    // Started before the first is waited for, so that the two starts can overlap; waiting in
    // between would run them one after the other.
    support::ChildProcess two(QStringLiteral("start-seeds"), {file});
    EXPECT_EQ(one.wait(), 0) << one.output().toStdString();
    EXPECT_EQ(two.wait(), 0) << two.output().toStdString();

    SqlDb::bindPath(file);
    for (const char* table : {"money", "iadadat", "notif"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(table)), 1);
    }
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM units")), 3);
}

} // namespace
