// The purchase screen's supplier panel on a real data file: the search, the
// exact-name test, the add under the right to add suppliers and the choice.
#include "domain/purchases/supplierpanel.h"
#include "domain/purchases/state.h"

#include "data/sqldb.h"
#include "support/builders.h"
#include "support/datafile.h"
#include "support/supplierrows.h"

#include <gtest/gtest.h>

namespace {

using purchases::NewBuyScreenState;

// Drives the purchase screen's supplier search, add and choice against a data file, with one
// screen state per test carrying the outcome from call to call. Searches and a successful add fill
// the state's supplier list, which the tests read back by name. Refused adds are checked by
// comparing the supplier account tables before and after. Choosing and clearing take the state
// alone, without the database.
class PurchaseSupplierPanelTest : public support::CounterFileTest {
protected:
    QStringList names(const NewBuyScreenState& state)
    {
        QStringList n;
        for (const Row& r : state.suppliers)
            n << r.text(QStringLiteral("resc_name"));
        return n;
    }
};

TEST_F(PurchaseSupplierPanelTest, SearchListsByContainedNameAndTellsAnExactOne)
{
    support::addSupplier(QStringLiteral("ACME"), 0, QStringLiteral("0550"));
    support::addSupplier(QStringLiteral("Beta's"));
    support::addSupplier(QStringLiteral("Gamma"));
    NewBuyScreenState state;

    ASSERT_TRUE(purchases::getmoards(m_db, state, QStringLiteral(" ")).ok());
    EXPECT_EQ(names(state), (QStringList{"ACME", "Beta's", "Gamma"}));
    EXPECT_EQ(state.suppliers.first().text(QStringLiteral("resc_number")), QStringLiteral("0550"));

    struct Case {
        const char* text;
        QStringList listed;
        bool known;
    };
    const Case cases[] = {
        {"acme", {"ACME"}, false}, // the list ignores the case, the exact test does not
        {"ACME", {"ACME"}, true},
        {"'", {"Beta's"}, false},
        {" ", {}, false},
        {"zzz", {}, false},
    };
    // The cases share one state and run in order, so after ACME has set supplierNameKnown the
    // quote case also checks that the next search turns it back to false. The quote must reach the
    // search as plain text, or it would end an SQL string early.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(purchases::supplierSearchEdited(m_db, state, QString::fromUtf8(c.text)).ok());
        // The empty list in the blank's case is not its expected result: that search brings back
        // all three suppliers, so their count is checked instead.
        if (QString::fromUtf8(c.text) == QLatin1String(" "))
            EXPECT_EQ(state.suppliers.size(), 3);
        else
            EXPECT_EQ(names(state), c.listed);
        EXPECT_EQ(state.supplierNameKnown, c.known);
    }
}

TEST_F(PurchaseSupplierPanelTest, AddNeedsTheRightAndLeavesTheSupplierUnchosen)
{
    NewBuyScreenState state;
    const QString before = support::supplierAccountTables();
    auto refused = purchases::addPanelSupplier(m_db, state, QStringLiteral("New's"), false);
    ASSERT_TRUE(refused.ok());
    // A missing right is not a failure: the call succeeds and holds false, whereas the blank names
    // below, sent with the right, fail with a key.
    EXPECT_FALSE(refused.value());
    EXPECT_EQ(support::supplierAccountTables(), before);

    // A name of blanks only makes no supplier.
    for (const char* blank : {"", "   "}) {
        auto blanks = purchases::addPanelSupplier(m_db, state, QString::fromUtf8(blank), true);
        ASSERT_FALSE(blanks.ok());
        EXPECT_EQ(blanks.failure().key, QStringLiteral("partyNameBlank"));
        EXPECT_EQ(support::supplierAccountTables(), before);
    }

    auto added = purchases::addPanelSupplier(m_db, state, QStringLiteral("New's"), true);
    ASSERT_TRUE(added.ok());
    EXPECT_TRUE(added.value());
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT resc_name, rasrec, resdmm, resc_address FROM resc")),
              QStringList{"New's|0.0|0.0|null"});
    // No search has run on this state, so the name can be listed only because the add refilled the
    // list.
    EXPECT_EQ(names(state), QStringList{"New's"});
    EXPECT_EQ(state.idmom, 0);
    EXPECT_TRUE(state.supplierName.isEmpty());

    // Set by hand, so that false afterwards shows that choosing closes the panel.
    state.supplierPanelVisible = true;
    purchases::chooseSupplier(state, state.suppliers.first());
    EXPECT_EQ(state.supplierName, QStringLiteral("New's"));
    EXPECT_NE(state.idmom, 0);
    EXPECT_FALSE(state.supplierPanelVisible);

    state.supplierPanelVisible = true;
    purchases::clearSupplier(state);
    EXPECT_EQ(state.idmom, 0);
    EXPECT_TRUE(state.supplierName.isEmpty());
    EXPECT_FALSE(state.supplierPanelVisible);
}

} // namespace
