// The refusals shared by every posting: values that cannot be kept to their
// last decimal, negative prices, and records removed meanwhile.
#include "data/sqldb.h"
#include "domain/catalogue/productrecord.h"
#include "domain/posting/postingguard.h"
#include "support/builders.h"
#include "support/datafile.h"

#include <QTemporaryDir>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

// Checks the guards that stand in front of a posting. The pure value checks for amounts,
// quantities and prices run from a table without a database. The fixture below opens a fresh data
// file for each test, stores products and parties, removes some of them, and puts the same ids
// through the same checks again. A pass is an ok Status; a refusal is a failure whose key picks
// the message the user reads.
const double inf = std::numeric_limits<double>::infinity();

TEST(PostingGuard, ValuesBeyondWhatADoubleKeepsAreRefusedWithTheirFieldsMessage)
{
    struct Case {
        const char* name;
        Status status;
        const char* key; // "" = passes
    };
    // The checks run while this array is being filled, so the loop below only compares results
    // that already exist. A price has one key for both faults: -0.01 and 1e13 both give
    // priceInvalid, while an amount of -50 passes and only its size or a non-finite value refuses
    // it.
    const Case cases[] = {
        {"amount", posting::checkAmount(2, 1234.56, QStringLiteral("paid")), ""},
        {"negative amount", posting::checkAmount(2, -50, QStringLiteral("change")), ""},
        {"amount 1e17", posting::checkAmount(2, 1e17, QStringLiteral("paid")), "amountTooLarge"},
        {"amount 1e300", posting::checkAmount(2, 1e300, QStringLiteral("paid")), "amountTooLarge"},
        {"amount inf", posting::checkAmount(2, inf, QStringLiteral("paid")), "amountTooLarge"},
        {"amount nan", posting::checkAmount(2, std::nan(""), QStringLiteral("paid")), "amountTooLarge"},
        {"quantity", posting::checkQuantity(2.999, QStringLiteral("q")), ""},
        {"quantity 1e300", posting::checkQuantity(1e300, QStringLiteral("q")), "quantityTooLarge"},
        {"quantity nan", posting::checkQuantity(std::nan(""), QStringLiteral("q")), "quantityTooLarge"},
        {"price 0", posting::checkPrice(2, 0, QStringLiteral("Milk")), ""},
        {"price below 0", posting::checkPrice(2, -0.01, QStringLiteral("Milk")), "priceInvalid"},
        {"price inf", posting::checkPrice(2, inf, QStringLiteral("Milk")), "priceInvalid"},
        {"price 1e13", posting::checkPrice(2, 1e13, QStringLiteral("Milk")), "priceInvalid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty key marks a case that must pass. The continue keeps failure() from being read
        // on an ok Status.
        if (*c.key == 0) {
            EXPECT_TRUE(c.status.ok());
            continue;
        }
        // ASSERT rather than EXPECT, because the next lines read the failure and there is none if
        // the check passed.
        ASSERT_FALSE(c.status.ok());
        EXPECT_EQ(c.status.failure().key, QLatin1String(c.key));
        EXPECT_FALSE(c.status.failure().detail.isEmpty());
    }
}

TEST(PostingGuard, ThePriceMessageNamesTheProduct)
{
    const Status refused = posting::checkPrice(2, -5, QStringLiteral("Olive oil"));
    ASSERT_FALSE(refused.ok());
    const QString text = refused.failure().userText();
    // Two conditions are needed: the name must have reached the text, and no raw %1 placeholder
    // may be left beside it.
    EXPECT_TRUE(text.contains(QStringLiteral("Olive oil")) && !text.contains(QStringLiteral("%1")))
        << text.toStdString();
}

class PostingGuardFileTest : public ::testing::Test {
protected:
    void SetUp() override { support::freshDataFile(m_dir); }
    // Runs before the members are destroyed, so the connections are closed while the temporary
    // directory still exists.
    void TearDown() override { SqlDb::closeAll(); }

    // Stores a product and returns its id. The counter gives each product of one test its own
    // barcode, 5001 and then 5002, and starts at 0 again with the next test because the fixture is
    // built anew.
    qint64 product(const QString& name)
    {
        catalogue::NewProduct p;
        p.product_name = name;
        p.product_price = 10;
        p.product_brc = 5000 + ++m_products;
        return catalogue::createProduct(m_db, p).value();
    }

    QTemporaryDir m_dir;
    SqlDb m_db;
    int m_products = 0;
};

TEST_F(PostingGuardFileTest, AProductMovedToTheDeletedBasketStopsThePostingByName)
{
    const qint64 tea = product(QStringLiteral("Tea"));
    const qint64 salt = product(QStringLiteral("Salt"));
    // Both products pass while they are live, which ties the refusal below to the move of Salt and
    // not to the form of the list.
    EXPECT_TRUE(posting::checkProductsLive(m_db, {{tea, QStringLiteral("Tea")}, {salt, QStringLiteral("Salt")}}).ok());

    ASSERT_TRUE(catalogue::moveToDeletedBasket(m_db, salt).ok());
    const Status refused =
        posting::checkProductsLive(m_db, {{tea, QStringLiteral("Tea")}, {salt, QStringLiteral("Salt")}});
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.failure().key, QStringLiteral("productGone"));
    // Salt is second in the list, after a product that is still live, so the check has to go past
    // the first entry and name the one that is gone.
    EXPECT_TRUE(refused.failure().userText().contains(QStringLiteral("Salt")));
    // A product that was never there is as gone as a deleted one.
    EXPECT_EQ(posting::checkProductsLive(m_db, {{999, QStringLiteral("?")}}).failure().key,
              QStringLiteral("productGone"));
}

TEST_F(PostingGuardFileTest, RemovedPartiesAreRefusedAndNoPartyPasses)
{
    const qint64 client = support::newClient({.name = QStringLiteral("Amina")});
    const qint64 supplier = support::newSupplier({.name = QStringLiteral("Omar")});
    EXPECT_TRUE(posting::checkClientExists(m_db, client).ok());
    EXPECT_TRUE(posting::checkSupplierExists(m_db, supplier).ok());
    // Id 0 stands for a posting without a party and passes with no row behind it.
    EXPECT_TRUE(posting::checkClientExists(m_db, 0).ok());
    EXPECT_TRUE(posting::checkSupplierExists(m_db, 0).ok());

    // The rows go by plain SQL, clients from amil and suppliers from resc, while the ids read
    // earlier are kept. That is the situation of a screen still holding a party that has been
    // removed meanwhile.
    ASSERT_TRUE(m_db.execute(QStringLiteral("DELETE FROM amil")).ok());
    ASSERT_TRUE(m_db.execute(QStringLiteral("DELETE FROM resc")).ok());
    EXPECT_EQ(posting::checkClientExists(m_db, client).failure().key, QStringLiteral("clientNotFound"));
    EXPECT_EQ(posting::checkSupplierExists(m_db, supplier).failure().key, QStringLiteral("supplierNotFound"));
}

} // namespace
