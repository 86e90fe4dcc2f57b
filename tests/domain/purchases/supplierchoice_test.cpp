// The supplier block of the Pay dialog: suggestions by part of the name,
// the balance of a supplier, and the import of a purchase order.
#include "purchasefixture.h"

#include "domain/purchases/orderimport.h"
#include "domain/purchases/state.h"
#include "domain/purchases/supplierchoice.h"

namespace {

using namespace purchasetest;

class SupplierChoiceTest : public PurchaseFileTest {};

TEST_F(SupplierChoiceTest, SuggestionsContainTheTextInTableOrder)
{
    support::addSupplier(QStringLiteral("ABC Foods"));
    support::addSupplier(QStringLiteral("Kab Market"));
    support::addSupplier(QStringLiteral("Zenith"));
    support::addSupplier(QStringLiteral("O'Brien"));
    // Reduces a search to the names it found, in the order they came back.
    const auto names = [&](const QString& text) {
        QStringList out;
        for (const Row& r : purchases::Serchformoard(m_db, text).value())
            out << r.text(QStringLiteral("resc_name"));
        return out;
    };
    // The match ignores case and position: "ab" begins "ABC Foods" and lies inside "Kab Market".
    // The order is that of insertion.
    EXPECT_EQ(names(QStringLiteral("ab")), (QStringList{QStringLiteral("ABC Foods"), QStringLiteral("Kab Market")}));
    // The quote is part of the searched text and must neither end the SQL string nor be dropped.
    EXPECT_EQ(names(QStringLiteral("'B")), QStringList{QStringLiteral("O'Brien")});
    EXPECT_TRUE(names(QString()).isEmpty());
}

TEST_F(SupplierChoiceTest, TheBalanceCountsLiveTermInvoicesStillOwedAndTheStoredBalance)
{
    // The second argument is the stored balance. For a purchase, the two numbers after the
    // supplier are its total and what is still owed.
    const qint64 owed = support::addSupplier(QStringLiteral("Owed"), 30);
    support::addPurchase(owed, 100, 100);
    support::addPurchase(owed, 80, 50);
    // Not counted: cash, returned, cancelled, settled.
    support::addPurchase(owed, 60, 60, 5);
    support::addPurchase(owed, 60, 60, 4, 1);
    support::addPurchase(owed, 60, 60, 4, 2);
    support::addPurchase(owed, 60, 0);
    const qint64 owes = support::addSupplier(QStringLiteral("Owes"), -40);
    const qint64 even = support::addSupplier(QStringLiteral("Even"), 0);
    const qint64 edited = support::addPurchase(owes, 70, 70);

    // Debt to the supplier comes out negative: 30 stored, 100 owed and 50 owed make -180. The
    // second invoice counts with its open 50, not its total of 80.
    EXPECT_DOUBLE_EQ(purchases::getdin(m_db, owed).value(), -180);
    // A stored balance of -40 counts as +40, and the open invoice of 70 brings it to -30.
    EXPECT_DOUBLE_EQ(purchases::getdin(m_db, owes).value(), -30);
    // Naming an invoice leaves it out of the sum, so a purchase being edited does not count
    // against its own supplier: only the 40 remains.
    EXPECT_DOUBLE_EQ(purchases::getdin(m_db, owes, edited).value(), 40);
    EXPECT_DOUBLE_EQ(purchases::getdin(m_db, even).value(), 0);
    // An unknown supplier is a balance of 0, not a failure.
    EXPECT_DOUBLE_EQ(purchases::getdin(m_db, 99).value(), 0);
}

TEST_F(SupplierChoiceTest, AnOrderImportsItsProductsWithTheOrderedQuantities)
{
    exec("INSERT INTO bonc2 (bon_id, total, time, amil_id) VALUES (7, 0, '2024-01-01', 0)");
    // Bread comes before milk, so the results show that the order's own sequence is followed.
    // Product 99 does not exist and must be passed over without stopping the import.
    exec("INSERT INTO bonlist2 (bey_id, bon_id, product_id, product_name, product_quantity) VALUES "
         "(7, 7, 2, 'Bread', 2.5), (7, 7, 99, 'Gone', 4), (7, 7, 1, 'Milk', 1)");
    // The bool tells whether an order was imported; a database failure would be a failed result
    // instead.
    const auto import = [&](purchases::NewBuyScreenState& state, qint64 order) {
        return purchases::importOrder(m_db, state, order).value();
    };
    const auto lines = [](const purchases::NewBuyScreenState& state) {
        QStringList out;
        for (const purchases::BasketLine& l : state.basket)
            out << QStringLiteral("%1:%2").arg(l.productId()).arg(l.quantity());
        return out;
    };

    purchases::NewBuyScreenState merged;
    ASSERT_TRUE(import(merged, 7));
    EXPECT_EQ(lines(merged), (QStringList{QStringLiteral("2:2.5"), QStringLiteral("1:1")}));
    EXPECT_EQ(merged.basketProductIds, (QList<qint64>{2, 1}));
    // Again: each line holds the order's quantity, not twice it.
    ASSERT_TRUE(import(merged, 7));
    EXPECT_EQ(lines(merged), (QStringList{QStringLiteral("2:2.5"), QStringLiteral("1:1")}));
    // The line takes the order's name and cost from the product, not the order.
    EXPECT_EQ(merged.basket.first().cost(), 2.0);

    purchases::NewBuyScreenState stacked;
    // With a new line per add, each product goes in front of those before it: bread is added first
    // and milk lands above it, so the basket reads 1, then 2.
    stacked.newLinePerAdd = true;
    ASSERT_TRUE(import(stacked, 7));
    EXPECT_EQ(lines(stacked), (QStringList{QStringLiteral("1:1"), QStringLiteral("2:2.5")}));

    purchases::NewBuyScreenState none;
    // Filled beforehand to show that an import that finds no order, whether number 0 or the
    // missing 8, leaves the id list as it was.
    none.basketProductIds = {1};
    EXPECT_FALSE(import(none, 0));
    EXPECT_FALSE(import(none, 8));
    EXPECT_EQ(none.basketProductIds, QList<qint64>{1});
}

} // namespace
