// The rights of the stock hub's tiles and of the basket's actions, on the
// process-wide login state: which flag each one reads and whether the lock
// being off opens it.
#include "domain/stock/stockaccess.h"

#include "base/pos.h"
#include "support/datafile.h"
#include "support/users.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using stock::BasketAction;
using stock::HubTool;

// A user's state: lock, logged in, administrator, the tool's own flag.
struct State {
    const char* name;
    bool lock;
    bool loggedIn;
    bool admin;
    bool flag;
};

const State states[] = {
    {"lock off, user without the flag", false, true, false, false},
    {"lock on, user without the flag", true, true, false, false},
    {"lock on, user with the flag", true, true, false, true},
    {"lock on, administrator", true, true, true, false},
    {"lock on, nobody logged in", true, false, false, false},
    {"lock off, nobody logged in", false, false, false, false},
};

// Expected answers in the order of `states`.
struct Expect {
    const char* name;
    bool* flag; // the one flag that must open it (null: open to all)
    std::function<bool()> allowed;
    bool answers[6];
};

class StockAccessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        support::freshDataFile(m_dir);
        support::addUser(QStringLiteral("n"), QStringLiteral("u"), QStringLiteral("p"));
        support::resetLoginState();
    }
    void TearDown() override { support::resetLoginState(); }
    QTemporaryDir m_dir;
};

TEST_F(StockAccessTest, EachTileAndBasketActionReadsItsOwnFlagAndForm)
{
    const Expect expects[] = {
        // Adding products and prices are refused without the flag even with the lock off.
        {"add product", &pos::salison32, [] { return stock::allowed(HubTool::AddProduct); },
         {false, false, true, true, false, true}},
        // Displaying products opens for everyone while the lock is off.
        {"show products", &pos::salison33, [] { return stock::allowed(HubTool::ShowProducts); },
         {true, false, true, true, false, true}},
        {"categories", &pos::salison33, [] { return stock::allowed(HubTool::Categories); },
         {false, false, true, true, false, true}},
        {"price change", &pos::salison35, [] { return stock::allowed(HubTool::PriceChange); },
         {false, false, true, true, false, true}},
        {"spreadsheets", nullptr, [] { return stock::allowed(HubTool::Spreadsheets); },
         {true, true, true, true, true, true}},
        {"basket", nullptr, [] { return stock::allowed(HubTool::Basket); }, {true, true, true, true, true, true}},
        {"restore", &pos::salison32, [] { return stock::allowed(BasketAction::Restore); },
         {false, false, true, true, false, true}},
        {"delete for good", &pos::salison34, [] { return stock::allowed(BasketAction::DeleteForGood); },
         {false, false, true, true, false, true}},
    };
    for (const Expect& e : expects) {
        for (int s = 0; s < 6; ++s) {
            const State& st = states[s];
            SCOPED_TRACE(testing::Message() << e.name << ", " << st.name);
            support::resetLoginState();
            if (st.loggedIn) {
                support::logInUser(st.admin ? 1 : 0);
                if (e.flag)
                    support::setRight(*e.flag, st.flag);
            }
            support::setShopLock(st.lock);
            EXPECT_EQ(e.allowed(), e.answers[s]);
        }
    }
    // Another tool's flag opens nothing.
    support::resetLoginState();
    support::logInUser(0, {&pos::salison32, &pos::salison34});
    EXPECT_FALSE(stock::allowed(HubTool::PriceChange));
    EXPECT_FALSE(stock::allowed(HubTool::Categories));
    support::setRight(pos::salison35, true);
    EXPECT_FALSE(stock::allowed(HubTool::ShowProducts));
}

} // namespace
