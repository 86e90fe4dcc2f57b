// Which column of `salhyat` loads which process-wide flag, and how the
// permissions dialog's values land in the columns.
#include "base/pos.h"
#include "domain/account/permissions.h"
#include "support/datafile.h"
#include "support/users.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks that a user's rights load from and save to `salhyat` correctly, on a data file prepared
// afresh for each test. The hand-written table pairs column names with flag pointers and serves as
// the yardstick: the loading tests raise flags, call getsalhyatuser and read back which ones still
// stand. The saving tests go the other way, handing Updatesalahyat a list of booleans and reading
// the row back with SQL. Because the flags are process-wide, the login state is reset on both
// sides of each test.
struct Mapping {
    const char* column;
    bool* flag;
};

// Written out by hand from the flag table, independently of the code's list.
const Mapping mappings[] = {
    {"ison", &pos::salison},     {"ison2", &pos::salison2},   {"ison3", &pos::salison3},
    {"ison4", &pos::salison4},   {"ison5", &pos::salison5},   {"ison6", &pos::salison6},
    {"ison7", &pos::salison7},   {"ison8", &pos::salison8},   {"ison9", &pos::salison9},
    {"ison11", &pos::salison11}, {"ison12", &pos::salison12}, {"ison13", &pos::salison13},
    {"ison14", &pos::salison14}, {"ison15", &pos::salison15}, {"ison16", &pos::salison16},
    {"ison17", &pos::salison17}, {"ison18", &pos::salison18}, {"ison19", &pos::salison19},
    {"ison20", &pos::salison20}, {"ison21", &pos::salison21}, {"ison22", &pos::salison22},
    {"ison23", &pos::salison23}, {"ison24", &pos::salison24}, {"ison25", &pos::salison25},
    {"ison26", &pos::salison26}, {"ison27", &pos::salison27}, {"ison28", &pos::salison28},
    {"ison29", &pos::salison29}, {"ison30", &pos::salison30}, {"ison31", &pos::salison31},
    {"ison32", &pos::salison32}, {"ison33", &pos::salison33}, {"ison34", &pos::salison34},
    {"ison35", &pos::salison35}, {"ison37", &pos::salison37}, {"ison38", &pos::salison38},
    {"ison39", &pos::salison39}, {"ison40", &pos::salison40}, {"ison41", &pos::salison41},
    {"ison44", &pos::salison44}, {"ison45", &pos::salison45},
};

// Names come out in the order of `mappings`, whatever order the flags were set in, so expected
// lists must follow that order. A flag missing from the table goes unnoticed here.
QStringList flagsOn()
{
    QStringList on;
    for (const Mapping& m : mappings)
        if (*m.flag)
            on << QString::fromLatin1(m.column);
    return on;
}

// The loading tests start from true, so a flag the loader merely leaves alone shows up as a wrong
// result; starting from false would hide it.
void setAllFlags(bool value)
{
    for (const Mapping& m : mappings)
        *m.flag = value;
}

class PermissionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        support::freshDataFile(m_dir);
        support::resetLoginState();
    }
    void TearDown() override { support::resetLoginState(); }

    // Declared before m_db and so destroyed after it: the directory is removed once the handle
    // object is gone.
    QTemporaryDir m_dir;
    SqlDb m_db;
};

TEST_F(PermissionsTest, EachColumnLoadsItsOwnFlagOnly)
{
    for (const Mapping& m : mappings) {
        SCOPED_TRACE(m.column);
        // Using the column name as login name keeps the users apart, since all of them stay in the
        // one data file.
        const qint64 id = support::addUser(QStringLiteral("n"), QString::fromLatin1(m.column), QStringLiteral("p"), 0,
                                            {QString::fromLatin1(m.column)});
        setAllFlags(true);
        account::getsalhyatuser(m_db, id);
        // For ison7 the list must be exactly {"ison7"}: its own flag survives and the other 40 in
        // the table are cleared.
        EXPECT_EQ(flagsOn(), QStringList{QString::fromLatin1(m.column)});
    }
}

TEST_F(PermissionsTest, StoredOnlyColumnsLoadNothing)
{
    const qint64 id = support::addUser(QStringLiteral("n"), QStringLiteral("u"), QStringLiteral("p"), 0,
                                        {"ison42", "ison43", "ison46", "ison50"});
    // With everything raised first, an empty result proves two things: the four columns feed no
    // flag in the table, and the load still lowered the rest.
    setAllFlags(true);
    account::getsalhyatuser(m_db, id);
    EXPECT_TRUE(flagsOn().isEmpty());
}

TEST_F(PermissionsTest, UserWithoutRowInheritsNoEarlierRights)
{
    const qint64 rich = support::addUser(QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("p"), 0,
                                          {"ison", "ison20", "ison45"});
    const qint64 bare = support::addUser(QStringLiteral("b"), QStringLiteral("b"), QStringLiteral("p"), 0, {}, support::PermissionRow::Missing);
    // Order matters: this load leaves three flags raised, and the next one must lower them
    // although it finds no row to read.
    account::getsalhyatuser(m_db, rich);
    EXPECT_EQ(flagsOn(), QStringList({"ison", "ison20", "ison45"}));
    account::getsalhyatuser(m_db, bare);
    EXPECT_TRUE(flagsOn().isEmpty());
}

TEST_F(PermissionsTest, UnreadableTableTurnsEveryFlagOff)
{
    // A query that fails must end in no rights at all, not in the flags as they were. The id
    // passed below does not matter, as there is no table to look in.
    support::query(QStringLiteral("DROP TABLE salhyat"));
    setAllFlags(true);
    account::getsalhyatuser(m_db, 1);
    EXPECT_TRUE(flagsOn().isEmpty());
}

TEST_F(PermissionsTest, SavedValuesLandInTheDialogsColumnOrder)
{
    // Values are matched to columns by position, and the order is not numeric: ison20 comes
    // between ison35 and ison37, at index 33.
    const QStringList order{"ison",   "ison2",  "ison3",  "ison4",  "ison5",  "ison6",  "ison7",  "ison8",  "ison9",
                            "ison11", "ison12", "ison13", "ison14", "ison15", "ison16", "ison17", "ison18", "ison19",
                            "ison21", "ison22", "ison23", "ison24", "ison25", "ison26", "ison27", "ison28", "ison29",
                            "ison30", "ison31", "ison32", "ison33", "ison34", "ison35", "ison20", "ison37", "ison38",
                            "ison39", "ison40", "ison41", "ison42", "ison43", "ison44", "ison45"};
    ASSERT_EQ(account::savedColumns(), order);

    // ison46 is outside the saved columns. It is set here so that each save can be seen to leave
    // it alone.
    const qint64 id = support::addUser(QStringLiteral("n"), QStringLiteral("u"), QStringLiteral("p"), 0, {"ison46"});
    for (int i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(order[i].toStdString());
        // Exactly one value is true per round, so a shifted or swapped column shows at once. With
        // i = 33 only ison20 may become 1, while ison21, at index 18, stays 0.
        QList<bool> values(order.size(), false);
        values[i] = true;
        ASSERT_TRUE(account::Updatesalahyat(m_db, id, values).ok());
        const Row row = support::query(QStringLiteral("SELECT * FROM salhyat WHERE id_aml = ?"), {id}).value(0);
        for (const QString& c : order)
            EXPECT_EQ(row.integer(c), c == order[i] ? 1 : 0) << c.toStdString();
        EXPECT_EQ(row.integer(QStringLiteral("ison46")), 1);
    }
}

TEST_F(PermissionsTest, SavingForUserWithoutRowCreatesIt)
{
    const qint64 id = support::addUser(QStringLiteral("n"), QStringLiteral("u"), QStringLiteral("p"), 0, {}, support::PermissionRow::Missing);
    // 43 is the length of the column list checked above, and index 0 is ison.
    QList<bool> values(43, false);
    values[0] = true;
    ASSERT_TRUE(account::Updatesalahyat(m_db, id, values).ok());
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT ison FROM salhyat WHERE id_aml = ?"), {id}), 1);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM salhyat WHERE id_aml = ?"), {id}), 1);
}

TEST_F(PermissionsTest, SavingForUnknownUserOrWithWrongCountWritesNothing)
{
    // No user 99 exists. That is not reported as a failure, whereas a list one value short, below,
    // is.
    EXPECT_TRUE(account::Updatesalahyat(m_db, 99, QList<bool>(43, true)).ok());
    const qint64 id = support::addUser(QStringLiteral("n"), QStringLiteral("u"), QStringLiteral("p"));
    EXPECT_FALSE(account::Updatesalahyat(m_db, id, QList<bool>(42, true)).ok());
    // Both lists were all true, so a write from either call would leave a row with ison = 1; one
    // count covers both.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM salhyat WHERE ison = 1")), 0);
}

} // namespace
