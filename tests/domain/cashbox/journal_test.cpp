// The meaning of the cash journal on a real data file: the direction of a
// row by its kind, `type` and amount, the same rule in SQL, the type each
// kind stores, and the net of a source and its removal before a re-post.
#include "data/sqldb.h"
#include "domain/cashbox/boxmoney.h"
#include "domain/cashbox/journal.h"
#include "support/cashboxfile.h"
#include "support/datafile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using cashbox::Direction;
using cashbox::Kind;

constexpr Direction In = Direction::In;
constexpr Direction Out = Direction::Out;
constexpr Direction None = Direction::None;

class JournalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        support::freshDataFile(m_dir);
        support::setCashBalance(100.0);
    }
    void TearDown() override { SqlDb::closeAll(); }

    void addRow(const QString& kind, qint64 id, int type, double amount)
    {
        ASSERT_TRUE(m_db.execute(QStringLiteral("INSERT INTO editboxmoney (amount, date, time, type, couse, typename, "
                                                "tablee_id) VALUES (?, '2024-05-01', '10:00:00', ?, '', ?, ?)"),
                                 {amount, type, kind, id})
                        .ok());
    }

    QTemporaryDir m_dir;
    SqlDb m_db;
};

// Every kind with the types 1, 2, 0 and one no writer uses.
TEST_F(JournalTest, DirectionOfEveryKindAndType)
{
    struct Case {
        const char* kind;
        Direction type1, type2, type0, type7;
    };
    const Case cases[] = {
        {"fact", In, Out, None, None},
        {"sandam", In, Out, None, None},
        {"sandmo", In, Out, None, None},
        {"frombox", In, Out, None, None},
        {"cancelfact", In, Out, None, None},
        {"cancelfactb", In, Out, None, None},
        {"cancelsandam", In, Out, None, None},
        {"cancelsandmo", In, Out, None, None},
        {"refact", Out, Out, Out, Out},
        {"factb", Out, Out, Out, Out},
        {"masrof", Out, Out, Out, Out},
        {"rerefact", In, In, In, In},
        {"refactb", In, In, In, In},
        // Kinds this program does not know are read by their type.
        {"avance", In, Out, None, None},
        {"FACT", In, Out, None, None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const Kind kind = cashbox::kindOf(QString::fromLatin1(c.kind));
        EXPECT_EQ(cashbox::direction(kind, 1, 10.0), c.type1);
        EXPECT_EQ(cashbox::direction(kind, 2, 10.0), c.type2);
        EXPECT_EQ(cashbox::direction(kind, 0, 10.0), c.type0);
        EXPECT_EQ(cashbox::direction(kind, 7, 10.0), c.type7);
    }
    // Opening balances carry their sign in the amount, whatever the type.
    for (int type : {0, 1, 2}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(cashbox::direction(Kind::Cfy, type, 250.0), In);
        EXPECT_EQ(cashbox::direction(Kind::Cfy, type, 0.0), In);
        EXPECT_EQ(cashbox::direction(Kind::Cfy, type, -40.0), Out);
        EXPECT_DOUBLE_EQ(cashbox::movement(Kind::Cfy, type, -40.0), -40.0);
    }
    EXPECT_EQ(cashbox::kindOf(QStringLiteral("cfy")), Kind::Cfy);
    EXPECT_EQ(cashbox::typeName(Kind::Refactb).toStdString(), "refactb");
    EXPECT_TRUE(cashbox::typeName(Kind::Unknown).isEmpty());
}

// A period's movement summed in SQL agrees with the rows counted one by one,
// and with what the rows moved: a purchase return (type 2) came in, a sales
// return (type 0) went out, a sale's change went out.
TEST_F(JournalTest, MovementOfRowsAndInSqlAgree)
{
    addRow(QStringLiteral("fact"), 1, 1, 150.0);
    addRow(QStringLiteral("fact"), 1, 2, 50.0);
    addRow(QStringLiteral("refact"), 1, 0, 30.0);
    addRow(QStringLiteral("rerefact"), 1, 0, 30.0);
    addRow(QStringLiteral("factb"), 4, 2, 200.0);
    addRow(QStringLiteral("refactb"), 4, 2, 80.0);
    addRow(QStringLiteral("masrof"), 2, 2, 12.5);
    addRow(QStringLiteral("cfy"), 0, 0, -7.25);
    addRow(QStringLiteral("cfy"), 0, 0, 1000.0);
    addRow(QStringLiteral("frombox"), 3, 0, 99.0);
    addRow(QStringLiteral("avance"), 3, 1, 5.0);

    double rowByRow = 0;
    for (const Row& r : support::query(QStringLiteral("SELECT * FROM editboxmoney")))
        rowByRow += cashbox::movement(r);
    const double expected = 150 - 50 - 30 + 30 - 200 + 80 - 12.5 - 7.25 + 1000 + 0 + 5;
    EXPECT_DOUBLE_EQ(rowByRow, expected);
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT TOTAL(") + cashbox::movementSql(QStringLiteral("e"))
                                         + QStringLiteral(") FROM editboxmoney e")),
                     expected);
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT TOTAL(") + cashbox::movementSql()
                                         + QStringLiteral(") FROM editboxmoney WHERE typename = 'refactb'")),
                     80.0);
}

TEST_F(JournalTest, WritersStoreTheTypeOfTheirKind)
{
    struct Case {
        Kind kind;
        int in, out; // -1: that way is refused
    };
    const Case cases[] = {
        {Kind::Frombox, 1, 2},      {Kind::Fact, 1, 2},          {Kind::Sandam, 1, 2},
        {Kind::Sandmo, 1, 2},       {Kind::CancelFact, 1, 2},    {Kind::CancelFactb, 1, 2},
        {Kind::CancelSandam, 1, 2}, {Kind::CancelSandmo, 1, 2},  {Kind::Masrof, -1, 2},
        {Kind::Factb, -1, 2},       {Kind::Refact, -1, 0},       {Kind::Rerefact, 0, -1},
        {Kind::Refactb, 2, -1},     {Kind::Cfy, -1, -1},         {Kind::Unknown, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(cashbox::typeName(c.kind).toStdString());
        EXPECT_EQ(cashbox::storedType(c.kind, In), c.in);
        EXPECT_EQ(cashbox::storedType(c.kind, Out), c.out);
        EXPECT_EQ(cashbox::storedType(c.kind, None), -1);
        // What is written reads back the way it was meant.
        if (c.in >= 0) {
            EXPECT_EQ(cashbox::direction(c.kind, c.in, 1.0), In);
        }
        if (c.out >= 0) {
            EXPECT_EQ(cashbox::direction(c.kind, c.out, 1.0), Out);
        }
    }
}

TEST_F(JournalTest, PostedMovementsMoveTheBalanceByTheirDirection)
{
    const QString d = QStringLiteral("2024-05-01"), t = QStringLiteral("10:00:00");
    ASSERT_TRUE(cashbox::post(m_db, {Kind::Refactb, In, 80.0, d, t, QStringLiteral("ret"), 4}, 2).ok());
    ASSERT_TRUE(cashbox::post(m_db, {Kind::Refact, Out, 30.0, d, t, QString(), 2}, 2).ok());
    EXPECT_DOUBLE_EQ(support::cashBalance(), 150.0);
    EXPECT_EQ(support::journalRows(), (QStringList{"80.0|2024-05-01|10:00:00|2|ret|refactb|4",
                                                   "30.0|2024-05-01|10:00:00|0||refact|2"}));

    // A negative or endless amount, a way the kind cannot go, or a kind no
    // one writes: nothing at all.
    const QString before = support::cashBoxTables();
    for (const cashbox::Movement& m : {cashbox::Movement{Kind::Fact, In, -5.0, d, t, {}, 1},
                                       cashbox::Movement{Kind::Fact, In, qInf(), d, t, {}, 1},
                                       cashbox::Movement{Kind::Masrof, In, 5.0, d, t, {}, 1},
                                       cashbox::Movement{Kind::Cfy, In, 5.0, d, t, {}, 0},
                                       cashbox::Movement{Kind::Fact, None, 5.0, d, t, {}, 1}})
        EXPECT_FALSE(cashbox::post(m_db, m, 2).ok());
    EXPECT_EQ(support::cashBoxTables(), before);
}

TEST_F(JournalTest, NetOfASourceAndItsRemoval)
{
    // Sale 1 paid 150 with 50 handed back; sale 2 nothing; purchase 1 paid
    // out 200; a row of another source with the same number.
    addRow(QStringLiteral("fact"), 1, 1, 150.0);
    addRow(QStringLiteral("fact"), 1, 2, 50.0);
    addRow(QStringLiteral("factb"), 1, 2, 200.0);
    addRow(QStringLiteral("sandam"), 1, 1, 15.0);
    addRow(QStringLiteral("refact"), 1, 0, 40.0);

    struct Case {
        Kind kind;
        qint64 id;
        double net;
        int rows;
    };
    for (const Case& c : {Case{Kind::Fact, 1, 100.0, 2}, Case{Kind::Fact, 2, 0.0, 0}, Case{Kind::Factb, 1, -200.0, 1},
                          Case{Kind::Sandam, 1, 15.0, 1}, Case{Kind::Refact, 1, 0.0, 1}}) {
        SCOPED_TRACE(cashbox::typeName(c.kind).toStdString() + " " + std::to_string(c.id));
        const auto net = cashbox::netOf(m_db, c.kind, c.id);
        ASSERT_TRUE(net.ok());
        EXPECT_DOUBLE_EQ(net.value().net, c.net);
        EXPECT_EQ(net.value().rows, c.rows);
    }

    // Before a re-post: the sale's rows go and its 100 leaves the box; the
    // purchase's rows go and its 200 comes back. Other sources stay.
    ASSERT_TRUE(cashbox::removeSource(m_db, Kind::Fact, 1).ok());
    EXPECT_DOUBLE_EQ(support::cashBalance(), 0.0);
    ASSERT_TRUE(cashbox::removeSource(m_db, Kind::Factb, 1).ok());
    EXPECT_DOUBLE_EQ(support::cashBalance(), 200.0);
    const auto none = cashbox::removeSource(m_db, Kind::Fact, 2);
    ASSERT_TRUE(none.ok());
    EXPECT_EQ(none.value().rows, 0);
    EXPECT_DOUBLE_EQ(support::cashBalance(), 200.0);
    EXPECT_EQ(support::journalRows(), (QStringList{"15.0|2024-05-01|10:00:00|1||sandam|1",
                                                   "40.0|2024-05-01|10:00:00|0||refact|1"}));
}

TEST_F(JournalTest, RemovalThatCannotMoveTheBalanceKeepsTheRows)
{
    addRow(QStringLiteral("fact"), 1, 1, 150.0);
    ASSERT_TRUE(m_db.execute(QStringLiteral("DELETE FROM money")).ok());
    const auto removed = cashbox::removeSource(m_db, Kind::Fact, 1);
    ASSERT_FALSE(removed.ok());
    EXPECT_EQ(removed.failure().key.toStdString(), "cashBoxRowMissing");
    EXPECT_EQ(support::journalRows().size(), 1);
}

} // namespace
