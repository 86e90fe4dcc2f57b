// The purchase screen's return mode on a real data file: entering it, and
// which supplier the return dialog credits as its field changes.
#include "purchasereturnfixture.h"

#include "domain/purchases/basket.h"
#include "domain/purchases/returnmode.h"

namespace {

using namespace purchasestest;

// The screen state is a member that the steps of a test change one after another. gtest builds a
// new fixture for each test, so nothing is carried from one test to the next.
class PurchaseReturnModeTest : public PurchaseFileTest {
public:
    purchases::NewBuyScreenState state;
    const QDateTime now{QDate(2024, 6, 3), QTime(16, 40, 0)};
};

TEST_F(PurchaseReturnModeTest, EnteringEmptiesTheBasketDropsTheSupplierIdAndShowsTheNextReturnNumber)
{
    // The basket, the id list and the supplier are all filled first, so that finding them empty
    // afterwards shows they were cleared.
    ASSERT_TRUE(purchases::readData(m_db, state, Milk).ok());
    state.basketProductIds << Milk;
    state.idmom = Karim;
    state.supplierName = QStringLiteral("Karim");
    ASSERT_TRUE(purchases::reurnupdates(m_db, state).ok());
    EXPECT_TRUE(state.returnMode);
    EXPECT_TRUE(state.basket.isEmpty());
    EXPECT_TRUE(state.basketProductIds.isEmpty());
    // Only the id goes. The name stays on the screen, and the return dialog later fills its
    // supplier field from it.
    EXPECT_EQ(state.idmom, 0);
    EXPECT_EQ(state.supplierName.toStdString(), "Karim");
    EXPECT_EQ(state.invoiceNumber, 1);
    // The row is inserted without an fbr_id, so SQLite numbers it 1 in the empty table. Entering
    // return mode again must then show 2.
    exec("INSERT INTO fbreturn (f_id, fact_type, total, state, momid, momname, date, time) "
         "VALUES (0, 1, 5, 0, 0, '', '2024-06-01', '10:00:00')");
    ASSERT_TRUE(purchases::reurnupdates(m_db, state).ok());
    EXPECT_EQ(state.invoiceNumber, 2);
}

TEST_F(PurchaseReturnModeTest, TheDialogCreditsOnlyTheSupplierItsFieldShows)
{
    state.supplierName = QStringLiteral("Karim");
    ASSERT_TRUE(purchases::reurnupdates(m_db, state).ok());
    purchases::ReturnDialogForm form = purchases::openReturnDialog(state, now);
    EXPECT_EQ(state.supplierController.text.toStdString(), "Karim");
    EXPECT_EQ(form.supplierId, 0); // the name alone names nobody
    EXPECT_EQ(form.date.toStdString(), "2024-06-03");
    EXPECT_FALSE(form.toCashBox);

    // "adi" lies in the middle of "Nadia", so the match is not limited to the start of a name.
    ASSERT_TRUE(purchases::typeSupplier(m_db, state, form, QStringLiteral("adi")).ok());
    EXPECT_TRUE(state.showReturnSuggestions);
    ASSERT_EQ(state.returnSuggestions.size(), 1);
    // A pick does three things at once: it sets the id, puts the full name in the field and closes
    // the list.
    purchases::pickSupplier(state, form, state.returnSuggestions.first());
    EXPECT_EQ(form.supplierId, Nadia);
    EXPECT_EQ(state.supplierController.text.toStdString(), "Nadia");
    EXPECT_FALSE(state.showReturnSuggestions);

    // Cancel, then Pay again: the field shows the screen's name, and the
    // pick made before goes with it.
    form = purchases::openReturnDialog(state, now);
    EXPECT_EQ(state.supplierController.text.toStdString(), "Karim");
    EXPECT_EQ(form.supplierId, 0);

    // The suggestions found earlier are still held after the dialog was reopened, so the same
    // supplier can be picked without typing again.
    purchases::pickSupplier(state, form, state.returnSuggestions.first());
    // Submitting keeps the text and drops the id. Nadia is still shown, but as a typed name that
    // credits no supplier account.
    purchases::submitSupplier(state, form);
    EXPECT_EQ(form.supplierId, 0);
    EXPECT_EQ(state.supplierController.text.toStdString(), "Nadia");

    // An empty field and a text that matches nobody both close the list.
    ASSERT_TRUE(purchases::typeSupplier(m_db, state, form, QString()).ok());
    EXPECT_FALSE(state.showReturnSuggestions);
    ASSERT_TRUE(purchases::typeSupplier(m_db, state, form, QStringLiteral("nobody")).ok());
    EXPECT_FALSE(state.showReturnSuggestions);
}

TEST_F(PurchaseReturnModeTest, TheBasketBecomesTheReturnsLines)
{
    // Return mode has to come first, because entering it empties the basket.
    ASSERT_TRUE(purchases::reurnupdates(m_db, state).ok());
    ASSERT_TRUE(purchases::readData(m_db, state, Milk).ok());
    ASSERT_TRUE(purchases::readData(m_db, state, Repair).ok());
    // The milk line becomes 3 x 2.5 = 7.5. The repair line is left as it was added and brings 2,
    // which makes the 9.5 expected as the amount and in the money table.
    state.basket[0].setQuantity(3);
    state.basket[0].setCost(2.5);
    purchases::ReturnDialogForm form = purchases::openReturnDialog(state, now);
    form.toCashBox = true;
    form.note = QStringLiteral("n");
    // This step gets no database: it only turns the screen and the dialog into the posting's
    // input. Stock and money change in returnPurchaseBasket.
    const purchases::BasketReturnInput in = purchases::basketReturnInputOf(state, form, 2);
    ASSERT_EQ(in.lines.size(), 2);
    EXPECT_EQ(in.lines[0].productId(), Milk);
    EXPECT_DOUBLE_EQ(in.lines[0].quantity(), 3);
    EXPECT_DOUBLE_EQ(in.lines[0].cost(), 2.5);
    const auto done = purchases::returnPurchaseBasket(m_db, in);
    ASSERT_TRUE(done.ok()) << done.failure().detail.toStdString();
    EXPECT_DOUBLE_EQ(done.value().amount, 7.5 + 2);
    EXPECT_EQ(tablesOf({"stock", "money"}).toStdString(),
              "stock: 1|7.0\nstock: 2|50.0\nstock: 3|0.0\nmoney: 9.5");
}

} // namespace
