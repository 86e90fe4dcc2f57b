// A shop's data file with one page overwritten at a time: the start changes
// no row of it, the reads that meet the page say the file is damaged, and
// the daily check and the closing copy's check find it.
#include "data/snapshot.h"
#include "data/sqldb.h"
#include "data/startup/startsequence.h"
#include "data/wholefilecheck.h"

#include "support/damagedfile.h"
#include "support/datafile.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace {

using support::bytesOf;

class DamagedFileTest : public ::testing::Test {
protected:
    void TearDown() override { SqlDb::closeAll(); }

    Status open(const QString& path)
    {
        SqlDb::closeAll();
        SqlDb::bindPath(path);
        return SqlDb().intialDb();
    }

    // The daily check and the closing copy find the file damaged; no copy
    // is kept and the file keeps its bytes.
    void expectBothChecksSayDamaged(const QString& path, const QByteArray& before)
    {
        const Status daily = wholefilecheck::run(path);
        ASSERT_FALSE(daily.ok());
        EXPECT_EQ(daily.failure().key, QStringLiteral("dataFileDamaged")) << daily.failure().detail.toStdString();
        const QString copy = m_dir.filePath(QStringLiteral("copy.Belvoq"));
        const Status copied = snapshot::copyDataFile(path, copy);
        ASSERT_FALSE(copied.ok());
        EXPECT_EQ(copied.failure().key, QStringLiteral("dataFileDamaged")) << copied.failure().detail.toStdString();
        EXPECT_FALSE(QFile::exists(copy));
        EXPECT_EQ(bytesOf(path), before);
    }

    QTemporaryDir m_dir;
};

// A leaf of a table overwritten, as the start finds the file.
struct DamageCase {
    const char* name;
    const char* table;
    // Whether a step of the start reads the table's own pages, and so has
    // to say so (the barcodes' orphans are found on an index of theirs).
    bool readByTheStart;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedStartTest : public DamagedFileTest, public ::testing::WithParamInterface<DamageCase> {};

// The start on the clean file changes nothing of it: on the damaged one it
// changes nothing either, and says what it met.
TEST_P(DamagedStartTest, TheStartChangesNoByteOfTheFileAndSaysItIsDamaged)
{
    const QString path = support::damageableShop(m_dir);
    const QString clean = m_dir.filePath(QStringLiteral("clean.BELVOQ"));
    ASSERT_TRUE(QFile::copy(path, clean));
    {
        const QByteArray before = bytesOf(clean);
        ASSERT_TRUE(open(clean).ok());
        SqlDb db;
        EXPECT_TRUE(startup::runAll(db, QString()).isEmpty());
        SqlDb::closeAll();
        ASSERT_EQ(bytesOf(clean), before) << "the start on the clean file writes nothing";
    }

    support::spoilAfterHeader(path, support::middleLeafOf(path, QString::fromLatin1(GetParam().table)));
    const QByteArray before = bytesOf(path);
    ASSERT_TRUE(open(path).ok()) << "the open reads the catalogue alone";
    SqlDb db;
    const auto failures = startup::runAll(db, QString());
    SqlDb::closeAll();
    EXPECT_EQ(bytesOf(path), before);
    if (GetParam().readByTheStart) {
        ASSERT_FALSE(failures.isEmpty());
    }
    for (const auto& f : failures)
        EXPECT_EQ(f.failure.key, QStringLiteral("dataFileDamaged")) << f.step.toStdString() << ": " << f.failure.detail.toStdString();
}

INSTANTIATE_TEST_SUITE_P(APageOf, DamagedStartTest,
                         ::testing::Values(DamageCase{"products", "products2", true}, DamageCase{"barcodes", "Barcode", false},
                                           DamageCase{"clients", "amil", false}, DamageCase{"invoices", "fact", false},
                                           DamageCase{"cash_box", "money", true}),
                         [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// After a step that met damage no later step runs: a file whose barcodes
// of products gone for good the start would remove keeps them, and the
// later steps (the indexes) are not made.
TEST_F(DamagedFileTest, NoStepRunsAfterOneThatMetDamage)
{
    const QString path = support::damageableShop(m_dir);
    ASSERT_TRUE(open(path).ok());
    SqlDb db;
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO Barcode (product_id, barcode) VALUES (9999, 1)")).ok());
    ASSERT_TRUE(db.execute(QStringLiteral("DROP INDEX products2_name_unit")).ok());
    const int leaf = [&] {
        SqlDb::closeAll();
        return support::middleLeafOf(path, QStringLiteral("products2"));
    }();
    support::spoilAfterHeader(path, leaf);
    const QByteArray before = bytesOf(path);

    ASSERT_TRUE(open(path).ok());
    const auto failures = startup::runAll(db, QString());
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures.first().failure.key, QStringLiteral("dataFileDamaged"));
    EXPECT_TRUE(SqlDb::damageSeen());
    SqlDb::closeAll();
    EXPECT_EQ(bytesOf(path), before);
}

// The reads of a damaged page fail as damaged, where a cell that does not
// fit its page was read as no row: every product is either read as it is
// in the clean file or refused as damaged, and the run knows the file
// damaged from then on.
TEST_F(DamagedFileTest, EveryProductIsReadAsInTheCleanFileOrRefusedAsDamaged)
{
    const QString path = support::damageableShop(m_dir);
    support::spoilAfterHeader(path, support::middleLeafOf(path, QStringLiteral("products2")));
    ASSERT_TRUE(open(path).ok());
    EXPECT_FALSE(SqlDb::damageSeen());
    SqlDb db;
    int refused = 0;
    for (int id = 1; id <= 400; ++id) {
        auto read = db.readData(QStringLiteral("SELECT product_name FROM products2 WHERE product_id = ?"), {id});
        if (!read) {
            EXPECT_EQ(read.failure().key, QStringLiteral("dataFileDamaged")) << id;
            ++refused;
            continue;
        }
        ASSERT_EQ(read.value().size(), 1) << "product " << id << " read as no row";
        EXPECT_EQ(read.value().first().text(QStringLiteral("product_name")),
                  QStringLiteral("product number %1 of the shop, a name of some length").arg(id));
    }
    EXPECT_GT(refused, 0);
    EXPECT_TRUE(SqlDb::damageSeen());
    // A table found damaged by its check says so; a whole one does not.
    EXPECT_EQ(db.checkTables({QStringLiteral("products2")}).failure().key, QStringLiteral("dataFileDamaged"));
    EXPECT_TRUE(db.checkTables({QStringLiteral("amil"), QStringLiteral("money")}).ok());
}

// One bit of a key of an index: every page reads, and only the full check
// sees the index disagree with its table.
TEST_F(DamagedFileTest, AnIndexThatDisagreesWithItsTableFailsTheDailyCheckAndTheClosingCopy)
{
    const QString path = support::damageableShop(m_dir);
    support::turnKeyBit(path, support::middleLeafOf(path, QStringLiteral("fact_amil_sums")));
    const QByteArray before = bytesOf(path);
    EXPECT_TRUE(wholefilecheck::checkFile(path, wholefilecheck::Depth::quick).ok()) << "every page reads";
    EXPECT_EQ(wholefilecheck::checkFile(path, wholefilecheck::Depth::full).failure().key, QStringLiteral("dataFileDamaged"));

    expectBothChecksSayDamaged(path, before);
}

// A file broken where the checks themselves start: they say it is damaged.
struct BrokenCase {
    const char* name;
    std::function<void(const QString& path)> damage;
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenFileTest : public DamagedFileTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenFileTest, TheDailyCheckAndTheClosingCopySayTheFileIsDamaged)
{
    const QString path = support::damageableShop(m_dir);
    GetParam().damage(path);
    const QByteArray before = bytesOf(path);

    expectBothChecksSayDamaged(path, before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenFileTest,
    ::testing::Values(
        BrokenCase{"a_page_of_the_catalogue",
                   [](const QString& p) { support::spoilAfterHeader(p, support::middleLeafOf(p, QStringLiteral("sqlite_master"))); }},
        BrokenCase{"cut_short",
                   [](const QString& p) {
                       QFile f(p);
                       ASSERT_TRUE(f.resize(f.size() * 2 / 3));
                   }},
        BrokenCase{"a_page_of_the_products",
                   [](const QString& p) { support::spoilAfterHeader(p, support::middleLeafOf(p, QStringLiteral("products2"))); }}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

} // namespace
