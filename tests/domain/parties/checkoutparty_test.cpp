// The party a checkout posts for, for both kinds of party on the same cases
// and a real data file: the pick, the party found by its exact name, the
// party made for a new name with its columns, and where the two differ: a
// supplier picked and deleted since fails the posting, a picked client is
// taken as it is.
#include "data/sqldb.h"
#include "domain/parties/checkoutparty.h"
#include "support/datafile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using parties::Party;

// The names of one party's row, as the test reads them back.
struct Names {
    const char* table;
    const char* number;
    const char* name;
    const char* balance;
    const char* debt;
};

// Table and column names can't be bound as SQL parameters, so the queries paste these strings in
// with arg() and bind only the values. That lets one test body run against both tables.
Names namesOf(Party p)
{
    return p == Party::Client ? Names{"amil", "amil_num", "amil_name", "rasif", "dmm"}
                              : Names{"resc", "resc_num", "resc_name", "rasrec", "resdmm"};
}

class CheckoutPartyTest : public ::testing::TestWithParam<Party> {
protected:
    // Two rows share the name Amina on purpose: the name alone can't choose between them, only a
    // picked number can. With 4 and 6 taken, the first party made in a test gets 7.
    void SetUp() override
    {
        support::freshDataFile(m_dir);
        for (int number : {4, 6})
            support::query(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, 'Amina', 0)")
                               .arg(QString::fromLatin1(n().table), QString::fromLatin1(n().number),
                                    QString::fromLatin1(n().name), QString::fromLatin1(n().balance)),
                           {number});
    }
    // TearDown runs before the fixture's members are destroyed, so the connections are closed
    // while the temporary directory still exists.
    void TearDown() override { SqlDb::closeAll(); }

    Names n() const { return namesOf(GetParam()); }
    // Serves two checks: one more than this is the number a new party should get, and an unchanged
    // value shows that no row was added. The rows from SetUp keep MAX from being NULL.
    qint64 lastNumber() const
    {
        return support::scalarInt(
            QStringLiteral("SELECT MAX(%1) FROM %2").arg(QString::fromLatin1(n().number), QString::fromLatin1(n().table)));
    }

    // Declared before m_db, so it is destroyed after it and the directory outlives the database
    // object.
    QTemporaryDir m_dir;
    SqlDb m_db;
};

TEST_P(CheckoutPartyTest, ThePartyIsPickedFoundOrMade)
{
    struct Case {
        const char* name;
        parties::CheckoutParty request;
        qint64 id; // 0 = none, -1 = the new row
        bool created;
        // Expected foundByName. It stays false for a pick whose name is in the field, since the
        // number settled that one.
        bool found;
        bool refused;
    };
    // The cases run in order on one data file, and the parties they make stay there: "amina"
    // becomes 7, then "Amina " becomes 8. A case added before them that makes a party moves those
    // numbers on.
    const QList<Case> cases{
        {"picked, field cleared, the pick kept", {4, "", true, true}, 4, false, false, false},
        {"picked, field cleared", {4, "", true}, 0, false, false, false},
        {"picked with its name in the field", {6, "Amina", true}, 6, false, false, false},
        {"blanks only name no party and make none", {0, "   ", true}, 0, false, false, false},
        {"blanks only keep the pick where the field may be emptied", {4, " ", true, true}, 4, false, false, false},
        {"a name differing in case is another party", {0, "amina", true}, -1, true, false, false},
        {"a name with a trailing blank is another party", {0, "Amina ", true}, -1, true, false, false},
        {"a new name without the right to add", {0, "Zed", false, true}, 0, false, false, true},
        {"nothing typed, nothing picked", {0, "", true, true}, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read anew for each case, because an earlier case may have added a row.
        const qint64 next = lastNumber() + 1;
        const auto settled = parties::settleParty(m_db, GetParam(), c.request);
        // Missing the right to add is no failure: "Zed" comes back ok, with id 0 and refused set.
        // The assertion stops the test here because value() is read next.
        ASSERT_TRUE(settled.ok()) << settled.failure().detail.toStdString();
        EXPECT_EQ(settled.value().id, c.id == -1 ? next : c.id);
        EXPECT_EQ(settled.value().created, c.created);
        EXPECT_EQ(settled.value().foundByName, c.found);
        EXPECT_EQ(settled.value().refused, c.refused);
        // Checked against the table itself, so a row added without being reported in created would
        // show up.
        EXPECT_EQ(lastNumber(), c.created ? next : next - 1);
    }
}

TEST_P(CheckoutPartyTest, ANameTwoPartiesShareIsAskedAboutAndABlankNameMakesNone)
{
    // Two parties of the typed name: none is chosen by its number.
    const qint64 before = lastNumber();
    // Number 0 means nothing was picked, which leaves only the name to go by, and two rows match
    // it. The right to add is given, yet a third Amina must not be made.
    const auto shared = parties::settleParty(m_db, GetParam(), {0, QStringLiteral("Amina"), true});
    ASSERT_FALSE(shared.ok());
    EXPECT_EQ(shared.failure().key, QStringLiteral("partyNameShared"));
    // Which ones, for the question.
    const auto named = parties::sameNamed(m_db, GetParam(), QStringLiteral("Amina"));
    ASSERT_TRUE(named.ok());
    QStringList ids;
    for (const Row& r : named.value())
        ids << QString::number(r.integer(QStringLiteral("id")));
    // Lists are compared in order, so the parties must come back by rising number.
    EXPECT_EQ(ids, (QStringList{"4", "6"}));
    // Picked, it is that one.
    const auto picked = parties::settleParty(m_db, GetParam(), {6, QStringLiteral("Amina"), true});
    ASSERT_TRUE(picked.ok());
    EXPECT_EQ(picked.value().id, 6);
    // A name of blanks only is never made.
    for (const char* blank : {"", " ", "\t  "}) {
        // Called directly, since settleParty takes a blank name as no party and succeeds. Here the
        // same blank is an error, and a tab counts as blank too.
        const auto added = parties::addByName(m_db, GetParam(), QString::fromUtf8(blank));
        ASSERT_FALSE(added.ok());
        EXPECT_EQ(added.failure().key, QStringLiteral("partyNameBlank"));
    }
    EXPECT_EQ(lastNumber(), before);
}

TEST_P(CheckoutPartyTest, APartyMadeForANewNameTakesItsBalanceAndNoDebt)
{
    // The last value, 20, is the opening balance the new party must be stored with.
    const auto made = parties::settleParty(m_db, GetParam(), {0, QStringLiteral("Karim"), true, false, 20});
    ASSERT_TRUE(made.ok());
    ASSERT_TRUE(made.value().created);
    const auto added = parties::addByName(m_db, GetParam(), QStringLiteral("Nour"));
    ASSERT_TRUE(added.ok());
    // typeof shows how SQLite stored the balance, so an integer 20 in place of a real 20.0 would
    // fail. The balance column is used twice, and arg() fills both places marked %2.
    const QString sql = QStringLiteral("SELECT %1, typeof(%2), %2, %3 FROM %4 WHERE %5 = ?")
                            .arg(QString::fromLatin1(n().name), QString::fromLatin1(n().balance),
                                 QString::fromLatin1(n().debt), QString::fromLatin1(n().table),
                                 QString::fromLatin1(n().number));
    EXPECT_EQ(support::rowLines(sql, {made.value().id}), QStringList{QStringLiteral("Karim|real|20.0|0.0")});
    // addByName is given no balance, so the row starts at a real 0.0 and not at NULL.
    EXPECT_EQ(support::rowLines(sql, {added.value()}), QStringList{QStringLiteral("Nour|real|0.0|0.0")});
}

TEST_P(CheckoutPartyTest, APickedPartyDeletedSinceFailsOnlyForTheSupplier)
{
    const qint64 before = lastNumber();
    // No row has number 99. A name is typed and adding is allowed, so this also shows that a lost
    // pick doesn't turn into a new party called Gone.
    const auto settled = parties::settleParty(m_db, GetParam(), {99, QStringLiteral("Gone"), true});
    if (GetParam() == Party::Supplier) {
        ASSERT_FALSE(settled.ok());
        EXPECT_EQ(settled.failure().key.toStdString(), "supplierNotFound");
    } else {
        ASSERT_TRUE(settled.ok());
        EXPECT_EQ(settled.value().id, 99);
        EXPECT_FALSE(settled.value().created);
    }
    EXPECT_EQ(lastNumber(), before);
}

INSTANTIATE_TEST_SUITE_P(BothParties, CheckoutPartyTest, ::testing::Values(Party::Client, Party::Supplier),
                         [](const auto& info) {
                             // GoogleTest puts this after the test name in place of an index, so a
                             // failure names the kind of party. Such names must be unique and hold
                             // only letters, digits and underscores.
                             return std::string(info.param == Party::Client ? "Client" : "Supplier");
                         });

} // namespace
