// The counter's client panel on a real data file: the list for a search
// text and the exact-name test behind the add button, adding a client by
// name, the rights to add clients and products, and a pick per price mode
// with the tax of one piece following the new prices.
#include "domain/counter/clientpick.h"

#include "base/pos.h"
#include "data/sqldb.h"
#include "domain/counter/cart.h"
#include "domain/counter/quickadd.h"
#include "domain/counter/shopstate.h"
#include "support/builders.h"
#include "support/datafile.h"
#include "support/users.h"

#include <gtest/gtest.h>

namespace {

using counter::ShopState;
using support::Product;

class ClientPickTest : public support::CounterFileTest {
protected:
    void TearDown() override
    {
        support::resetLoginState();
        support::CounterFileTest::TearDown();
    }

    static qint64 client(const QString& name, const QVariant& prix = 1, const QString& phone = {})
    {
        auto rows = support::query(QStringLiteral("INSERT INTO amil (amil_name, amil_number, prix, rasif, dmm) "
                                                  "VALUES (?, ?, ?, 0, 0) RETURNING amil_num"),
                                   {name, phone, prix});
        return rows.isEmpty() ? 0 : rows.first().integer(QStringLiteral("amil_num"));
    }

    QStringList names() const
    {
        QStringList out;
        for (const Row& row : m_state.clientRows)
            out << row.text(QStringLiteral("amil_name"));
        return out;
    }

    ShopState m_state;
};

TEST_F(ClientPickTest, SearchListsByPartOfTheNameAndTellsAnExactName)
{
    client(QStringLiteral("Karim Saidi"), 1, QStringLiteral("0550 12 34 56"));
    client(QStringLiteral("karima"));
    client(QStringLiteral("أحمد"));

    struct Case {
        QString text;
        QStringList names;
        bool exists;
    };
    const Case cases[] = {
        {QString(), {QStringLiteral("Karim Saidi"), QStringLiteral("karima"), QStringLiteral("أحمد")}, false},
        {QStringLiteral(" "), {QStringLiteral("Karim Saidi"), QStringLiteral("karima"), QStringLiteral("أحمد")}, false},
        {QStringLiteral("karim"), {QStringLiteral("Karim Saidi"), QStringLiteral("karima")}, false},
        // The exact name hides the add button; one letter more shows it.
        {QStringLiteral("karima"), {QStringLiteral("karima")}, true},
        {QStringLiteral("karimaa"), {}, false},
        {QStringLiteral("Karim saidi"), {QStringLiteral("Karim Saidi")}, false},
        {QStringLiteral("حمد"), {QStringLiteral("أحمد")}, false},
        // "%" and "_" are letters of a name, no wildcards.
        {QStringLiteral("%"), {}, false},
        {QStringLiteral("k_rim"), {}, false},
        {QStringLiteral("' OR 1=1 --"), {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        ASSERT_TRUE(counter::clientSearchChanged(m_db, m_state, c.text).ok());
        EXPECT_EQ(names(), c.names);
        EXPECT_EQ(m_state.clientExists, c.exists);
        EXPECT_EQ(counter::addButtonShown(m_state, c.text), !c.exists && !c.text.trimmed().isEmpty());
    }
    ASSERT_TRUE(counter::getcleints(m_db, m_state, QStringLiteral("Saidi")).ok());
    ASSERT_EQ(m_state.clientRows.size(), 1);
    EXPECT_EQ(m_state.clientRows.first().text(QStringLiteral("amil_number")), QStringLiteral("0550 12 34 56"));
}

TEST_F(ClientPickTest, AddMakesAClientOfTheNameWithAZeroBalance)
{
    client(QStringLiteral("Samir"));
    auto added = counter::addPanelClient(m_db, m_state, QStringLiteral("Sami "), true);
    ASSERT_TRUE(added.ok());
    EXPECT_EQ(added.value(), counter::ClientAdded::Added);
    const Rows rows = support::query(
        QStringLiteral("SELECT amil_name, rasif, dmm, prix FROM amil WHERE amil_name = ?"), {QStringLiteral("Sami ")});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_DOUBLE_EQ(rows.first().real(QStringLiteral("rasif")), 0.0);
    EXPECT_EQ(rows.first().integer(QStringLiteral("dmm")), 0);
    EXPECT_EQ(rows.first().integer(QStringLiteral("prix")), 1);
    // The list shows the clients whose names hold the one added.
    EXPECT_EQ(names(), QStringList{QStringLiteral("Sami ")});

    // A client of that name made meanwhile on another workstation is not
    // made twice; without the right nothing is made.
    EXPECT_EQ(counter::addPanelClient(m_db, m_state, QStringLiteral("Samir"), true).value(),
              counter::ClientAdded::Existing);
    EXPECT_EQ(counter::addPanelClient(m_db, m_state, QStringLiteral("Nadia"), false).value(),
              counter::ClientAdded::NotPermitted);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM amil")), 2);
}

TEST_F(ClientPickTest, AddingClientsAndProductsFollowsTheSharedTest)
{
    support::addUser(QStringLiteral("Ali"), QStringLiteral("ali"), QStringLiteral("pw"));
    enum class Who { Nobody, Admin, UserWithFlag, UserWithout };
    struct Case {
        bool lock;
        Who who;
        bool passes;
    };
    const Case cases[] = {
        {false, Who::Nobody, true},       {false, Who::Admin, true}, {false, Who::UserWithFlag, true},
        {false, Who::UserWithout, true},  {true, Who::Nobody, false}, {true, Who::Admin, true},
        {true, Who::UserWithFlag, true},  {true, Who::UserWithout, false},
    };
    for (const Case& c : cases) {
        for (const bool clients : {true, false}) {
            SCOPED_TRACE(testing::Message() << (clients ? "clients" : "products") << " lock " << c.lock << " who "
                                            << int(c.who));
            support::loginCase(c.lock, c.who != Who::Nobody, c.who == Who::Admin ? 1 : 0);
            if (c.who != Who::Nobody) {
                // The other right never stands in.
                support::setRight(pos::salison27, clients == (c.who == Who::UserWithFlag));
                support::setRight(pos::salison32, !clients == (c.who == Who::UserWithFlag));
            }
            EXPECT_EQ(clients ? counter::mayAddClient() : counter::mayAddProduct(), c.passes);
        }
    }
}

struct PickCase {
    const char* name;
    QVariant prix;
    std::optional<double> lastPrice; // of the first product to this client
    QList<double> prices;            // of the two lines afterwards
    int level;
};

void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

class ClientPickModeTest : public ClientPickTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(ClientPickModeTest, PricesEveryLineByTheClientsMode)
{
    const PickCase& c = GetParam();
    const qint64 rate = support::addTaxRate(20);
    Product a;
    a.barcode = 1;
    a.price = 10.0;
    a.price2 = 8.0;
    a.price3 = 6.5;
    a.tax = rate;
    const qint64 first = support::newProduct(a);
    Product b;
    b.barcode = 2;
    b.price = 100.0;
    b.price2 = 90.0;
    b.price3 = 80.0;
    const qint64 second = support::newProduct(b);
    const qint64 who = client(QStringLiteral("Nadia"), c.prix);
    if (c.lastPrice)
        support::setLastPrice(who, first, *c.lastPrice);

    m_state.priceLevel = 3; // the screen's level before the client
    for (qint64 id : {first, second}) {
        ASSERT_TRUE(counter::readDataaa(m_db, m_state, id).value());
        m_state.cartProductIds.append(id);
    }
    m_state.cartLines[0].quantity = 3;
    m_state.cartLines[0].rimis = 0.5;
    m_state.clientPanelOpen = true;

    ASSERT_TRUE(counter::getcleints(m_db, m_state, QStringLiteral(" ")).ok());
    ASSERT_TRUE(counter::pickClient(m_db, m_state, m_state.clientRows.first()).ok());
    EXPECT_FALSE(m_state.clientPanelOpen);
    EXPECT_EQ(m_state.counterClientId, who);
    EXPECT_EQ(m_state.idamil, who);
    EXPECT_EQ(m_state.amilname, QStringLiteral("Nadia"));
    EXPECT_EQ(m_state.priceLevel, c.level);
    EXPECT_EQ(m_state.priceMode, c.level);
    EXPECT_DOUBLE_EQ(m_state.cartLines.at(0).ppp, c.prices.at(0));
    EXPECT_DOUBLE_EQ(m_state.cartLines.at(1).ppp, c.prices.at(1));
    // The tax follows the price; quantity and discount stay.
    EXPECT_DOUBLE_EQ(m_state.cartLines.at(0).Tax, c.prices.at(0) * 0.2);
    EXPECT_DOUBLE_EQ(m_state.cartLines.at(0).quantity, 3.0);
    EXPECT_DOUBLE_EQ(m_state.cartLines.at(0).rimis, 0.5);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ClientPickModeTest,
    ::testing::Values(PickCase{"firstPrice", 1, {}, {10.0, 100.0}, 1},
                      PickCase{"secondPrice", 2, {}, {8.0, 90.0}, 2},
                      PickCase{"thirdPrice", 3, {}, {6.5, 80.0}, 3},
                      // The last price of a product sold before, the first
                      // price of any other.
                      PickCase{"lastPrice", 4, 7.5, {7.5, 100.0}, 4},
                      // Mode 0 leaves the lines at the screen's level 3, and
                      // the level goes to 0 for the products added later.
                      PickCase{"screenLevel", 0, {}, {6.5, 80.0}, 0},
                      PickCase{"unknownModeKeepsThePrices", 7, {}, {6.5, 80.0}, 7}));

TEST_F(ClientPickTest, PickWithAnEmptyCartOnlySetsTheClient)
{
    const qint64 who = client(QStringLiteral("Nadia"), 2);
    ASSERT_TRUE(counter::getcleints(m_db, m_state, QString()).ok());
    ASSERT_TRUE(counter::pickClient(m_db, m_state, m_state.clientRows.first()).ok());
    EXPECT_EQ(m_state.counterClientId, who);
    EXPECT_EQ(m_state.priceMode, 2);
    EXPECT_TRUE(m_state.cartLines.isEmpty());
}

} // namespace
