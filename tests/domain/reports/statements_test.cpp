// The account statements over postings made by the real posting functions:
// whatever happened to a client's or a supplier's invoices (sales and
// purchases, payments, vouchers, returns with either refund, cancellations),
// the statement closes on the party's real position, with the period
// holding everything and with everything in the opening row; and a table
// of stored movements to the statement rows they give.
#include "domain/parties/accountsfixture.h"
#include "domain/reports/perparty.h"
#include "domain/reports/statements.h"
#include "support/builders.h"

#include <functional>

namespace {

using namespace accountstest;
using clients::VoucherType;
using purchases::codes::PayType;

// Ties the real posting functions to the statements: a test posts through the inherited helpers,
// reads a party's closing figure from the statement and holds it against the balance stored on the
// party's own row. The helpers here are public because the cases are lambdas that get the test as
// a plain StatementsTest&, through which protected members could not be called from a test body.
class StatementsTest : public AccountsFileTest {
public:
    // The client's position as the statement reads it: above 0 it owes.
    double clientPosition(const reportdata::Period& period)
    {
        // A failed read is reported by the EXPECT and then counts as 0, so the caller runs on.
        // Where a case expects 0 the comparison alone would pass; it is the EXPECT that makes the
        // test fail.
        auto s = reportdata::clientStatement(m_db, Amina, period, places);
        EXPECT_TRUE(s.ok());
        return s.ok() ? s.value().balance() : 0;
    }
    // The sign is the other way round from the client's: above 0 the shop owes the supplier, below
    // 0 the supplier owes the shop.
    double supplierPosition(const reportdata::Period& period)
    {
        auto s = reportdata::supplierStatement(m_db, Sahel, period, places);
        EXPECT_TRUE(s.ok());
        return s.ok() ? s.value().balance() : 0;
    }
    // Takes the highest number in the file for the newest sale. A case that needs an older invoice
    // after another sale has to keep its number before making that sale.
    qint64 lastSale() const { return support::scalarReal(QStringLiteral("SELECT MAX(fact_id) FROM fact")); }
    // A line of one piece of a product sold at `price`, made for it.
    CartLine priced(double price)
    {
        // The three prices are equal, so the line costs `price` whichever of them the sale takes,
        // and with one piece the invoice's total is that amount to the cent.
        return line(support::newProduct({.name = QStringLiteral("Item"),
                                         .barcode = 2001,
                                         .price = price,
                                         .price2 = price,
                                         .price3 = price,
                                         .cost = 0,
                                         .stock = 100}),
                    1);
    }
    // The purchase counterpart of lastSale(). Its result also goes into purchase() as the last
    // argument, which posts that same purchase again instead of a new one.
    qint64 lastPurchase() const { return support::scalarReal(QStringLiteral("SELECT MAX(factb_id) FROM factb")); }
};

// No expected amounts are written here. The balance that the posting functions stored is the
// measure, so the test shows that statement and stored balance agree; the test of the reported
// figures below is the one that pins the amounts themselves.
TEST_F(StatementsTest, EveryStatementClosesOnThePartysRealPosition)
{
    // The postings are functions and not data because the cases differ in kind and order of steps,
    // and some need a number that an earlier step produced.
    struct Case {
        const char* name;
        std::function<void(StatementsTest&)> postings;
    };
    // A case does not build on the one before it, so cases can be added or moved freely. Both
    // parties are compared after each of them, so a sale that wrongly moved the supplier's account
    // would show as well.
    const Case cases[] = {
        {"credit sale paid in part", [](StatementsTest& t) {
             // With Bread at 2.5 the sale comes to 100; 40 is paid at once and 60 stays on the
             // client.
             ASSERT_TRUE(t.sell(sale(sales::PayType::Credit, {line(Bread, 40)}, 40)).ok());
         }},
        // The invoice's total has its lines' discounts off already; the
        // discount typed at the payment lowers what it asks of the client.
        {"credit sale with a line discount and one at the payment", [](StatementsTest& t) {
             // The line discount is per piece: 4 pieces at 0.5 take 2 off. A statement that took
             // those 2 off the total once more would close 2 below the stored balance.
             CartLine bread = line(Bread, 4);
             bread.rimis = 0.5;
             sales::SaleInput in = sale(sales::PayType::Credit, {bread, line(Tea, 3)}, 2);
             in.headerDiscount = 1.25;
             ASSERT_TRUE(t.sell(in).ok());
         }},
        {"cash sale with a line discount", [](StatementsTest& t) {
             // At 2.5 less 0.25 a piece, 4 pieces make 9, which is exactly what is paid. A
             // discount counted twice would leave the client 1 in credit here.
             CartLine bread = line(Bread, 4);
             bread.rimis = 0.25;
             ASSERT_TRUE(t.sell(sale(sales::PayType::Cash, {bread}, 9)).ok());
         }},
        {"cash sale", [](StatementsTest& t) {
             ASSERT_TRUE(t.sell(sale(sales::PayType::Cash, {line(Bread, 4)}, 10)).ok());
         }},
        {"overpaid cash sale onto the balance", [](StatementsTest& t) {
             // The goods cost 10 at 2.5 a piece and 25 is handed over. With surplusToBalance set,
             // the 15 beyond the price is kept as the client's credit instead of being given back
             // as change.
             sales::SaleInput in = sale(sales::PayType::Cash, {line(Bread, 4)}, 25);
             in.surplusToBalance = true;
             ASSERT_TRUE(t.sell(in).ok());
         }},
        {"receipt then credit sale paid from it", [](StatementsTest& t) {
             // The receipt of 30 comes first, so the sale of 50 finds money on the account to draw
             // on. The statement has to close on 50 - 30 = 20; counting the receipt and also the
             // payment taken from it would take the 30 off twice.
             ASSERT_TRUE(t.balanceOperation(VoucherType::Receipt, 30).ok());
             ASSERT_TRUE(t.sell(sale(sales::PayType::Credit, {line(Bread, 20)}, 0)).ok());
         }},
        {"charge and pay-all", [](StatementsTest& t) {
             // A payment voucher to a client raises what it owes, so 12 is owed before there is
             // any invoice. The later payment of 20 names no invoice, unlike payOne().
             ASSERT_TRUE(t.balanceOperation(VoucherType::Payment, 12).ok());
             ASSERT_TRUE(t.sell(sale(sales::PayType::Credit, {line(Tea, 30)}, 5)).ok());
             ASSERT_TRUE(t.payAll(20).ok());
         }},
        {"pay-one and counter payment", [](StatementsTest& t) {
             ASSERT_TRUE(t.sell(sale(sales::PayType::Credit, {line(Bread, 40)}, 0)).ok());
             ASSERT_TRUE(t.payOne(t.lastSale(), 30).ok());
             // The second number is what the client still owes at that moment: 40 pieces at 2.5
             // make 100, less the 30 just paid on the invoice.
             ASSERT_TRUE(t.payAtCounter(25, 70).ok());
         }},
        {"credit sale returned with the refund onto the account", [](StatementsTest& t) {
             ASSERT_TRUE(t.sell(sale(sales::PayType::Credit, {line(Bread, 40)}, 40)).ok());
             // The flag chooses the refund: false credits the account, true pays it in cash. Here
             // 60 was still owed, and crediting the full 100 leaves the client 40 in credit, the
             // money it had paid.
             ASSERT_TRUE(t.returnSale(t.lastSale(), false).ok());
         }},
        {"credit sale returned in cash", [](StatementsTest& t) {
             ASSERT_TRUE(t.sell(sale(sales::PayType::Credit, {line(Bread, 40)}, 40)).ok());
             // The same sale and payment as the case above, so that the two cases differ in the
             // way of the refund alone.
             ASSERT_TRUE(t.returnSale(t.lastSale(), true).ok());
         }},
        {"basket returned in cash and onto the account", [](StatementsTest& t) {
             ASSERT_TRUE(t.sell(sale(sales::PayType::Credit, {line(Bread, 40)}, 0)).ok());
             // A basket names no invoice. The 4 pieces refunded in cash must leave the account
             // alone, while the 6 put onto the account lower it by 15 at 2.5 a piece, from 100 to
             // 85.
             ASSERT_TRUE(t.returnBasket({line(Bread, 4)}, true).ok());
             ASSERT_TRUE(t.returnBasket({line(Bread, 6)}, false).ok());
         }},
        {"return undone", [](StatementsTest& t) {
             ASSERT_TRUE(t.sell(sale(sales::PayType::Credit, {line(Bread, 40)}, 30)).ok());
             ASSERT_TRUE(t.returnSale(t.lastSale(), false).ok());
             // Undoing the return has to bring back the debt of 70 (100 less the 30 paid), with no
             // trace of the return left in the closing figure.
             ASSERT_TRUE(t.undoReturn(t.lastSale()).ok());
         }},
        {"sale cancelled", [](StatementsTest& t) {
             ASSERT_TRUE(t.sell(sale(sales::PayType::Credit, {line(Bread, 40)}, 40)).ok());
             // The 40 paid at the sale goes with the invoice it was paid on, so this checks that a
             // dead invoice's payment is treated alike by the statement and by the stored balance.
             ASSERT_TRUE(t.cancelSale(t.lastSale()).ok());
         }},
        {"term purchase paid in part", [](StatementsTest& t) {
             // 250 pieces at 2 make 500; with 200 paid on the screen the shop owes 300.
             ASSERT_TRUE(t.buy(purchase(PayType::Term, {bought(Bread, 250, 2)}, 200)).ok());
         }},
        {"term purchase with a discount, paid in part", [](StatementsTest& t) {
             purchases::PurchaseInput in = purchase(PayType::Term, {bought(Bread, 250, 2)}, 200);
             // The invoice asks 500 - 12.5 = 487.5, and after the 200 paid 287.5 is left. The
             // fraction shows up a statement that reads the total without its discount.
             in.discount = 12.5;
             ASSERT_TRUE(t.buy(in).ok());
         }},
        {"overpaid cash purchase", [](StatementsTest& t) {
             // The purchase costs 1000 and 1050 is paid. A cash purchase paid to the exact sum
             // does not move the account, but the 50 beyond it does, and the supplier then owes it
             // to the shop.
             ASSERT_TRUE(t.buy(purchase(PayType::Cash, {bought(Bread, 500, 2)}, 1050)).ok());
         }},
        {"supplier credit, debit and payments", [](StatementsTest& t) {
             ASSERT_TRUE(t.supplierOperation(suppliers::OperationKind::Credit, 80).ok());
             ASSERT_TRUE(t.buy(purchase(PayType::Term, {bought(Bread, 100, 2)}, 0)).ok());
             ASSERT_TRUE(t.paySupplierOne(t.lastPurchase(), 50).ok());
             ASSERT_TRUE(t.paySupplierAll(30).ok());
             // The 200 is the debt standing before this payment: the credit of 80 and the purchase
             // of 200, less the payments of 50 and 30. The 20 paid here and the debit of 15 then
             // bring it down to 165.
             ASSERT_TRUE(t.paySupplierFromPurchases(20, 200).ok());
             ASSERT_TRUE(t.supplierOperation(suppliers::OperationKind::Debit, 15).ok());
         }},
        {"term purchase paid on the screen, returned onto the account", [](StatementsTest& t) {
             ASSERT_TRUE(t.buy(purchase(PayType::Term, {bought(Bread, 250, 2)}, 200)).ok());
             // The 500 goes back in full against a debt of 300, which leaves the supplier owing
             // the 200 it was paid.
             ASSERT_TRUE(t.returnPurchase(t.lastPurchase(), false).ok());
         }},
        {"term purchase paid on the screen, returned to the cash box", [](StatementsTest& t) {
             ASSERT_TRUE(t.buy(purchase(PayType::Term, {bought(Bread, 250, 2)}, 200)).ok());
             ASSERT_TRUE(t.returnPurchase(t.lastPurchase(), true).ok());
         }},
        {"term purchase paid by a voucher, returned", [](StatementsTest& t) {
             ASSERT_TRUE(t.buy(purchase(PayType::Term, {bought(Bread, 250, 2)}, 100)).ok());
             // The 100 typed on the screen has no voucher of its own, while these 150 do. A
             // statement shows a voucher as its own row and the screen's payment as another, so a
             // return has to settle both kinds.
             ASSERT_TRUE(t.paySupplierOne(t.lastPurchase(), 150).ok());
             ASSERT_TRUE(t.returnPurchase(t.lastPurchase(), true).ok());
         }},
        {"supplier's debt set against a term purchase, returned", [](StatementsTest& t) {
             // The supplier owes 70 before it sells anything. The purchase of 200 uses that debt
             // up as part of its payment, and when the goods go back onto the account the 70 has
             // to stand again: -70 + 200 - 200.
             ASSERT_TRUE(t.supplierOperation(suppliers::OperationKind::Debit, 70).ok());
             ASSERT_TRUE(t.buy(purchase(PayType::Term, {bought(Bread, 100, 2)}, 0)).ok());
             ASSERT_TRUE(t.returnPurchase(t.lastPurchase(), false).ok());
         }},
        {"term purchase paid on the screen, cancelled", [](StatementsTest& t) {
             ASSERT_TRUE(t.buy(purchase(PayType::Term, {bought(Bread, 50, 2)}, 60)).ok());
             // Of the 100 asked, 60 was paid on the screen and not by voucher; the next case pays
             // by voucher, and the two payments take different ways back when the purchase is
             // cancelled.
             ASSERT_TRUE(t.cancelPurchase(t.lastPurchase()).ok());
         }},
        {"term purchase paid by a voucher, cancelled", [](StatementsTest& t) {
             ASSERT_TRUE(t.buy(purchase(PayType::Term, {bought(Bread, 50, 2)}, 0)).ok());
             ASSERT_TRUE(t.paySupplierOne(t.lastPurchase(), 40).ok());
             // The voucher outlives the purchase it paid, so its 40 is left on the account as
             // money the supplier owes.
             ASSERT_TRUE(t.cancelPurchase(t.lastPurchase()).ok());
         }},
        // A voucher paid 20 of a term purchase that is then posted again
        // as a cash purchase: the account paid that part of it.
        {"term purchase paid by a voucher, posted again for cash", [](StatementsTest& t) {
             ASSERT_TRUE(t.buy(purchase(PayType::Term, {bought(Bread, 50, 2)}, 0)).ok());
             ASSERT_TRUE(t.paySupplierOne(t.lastPurchase(), 20).ok());
             // The last argument names the purchase to post again. The 80 typed here and the
             // voucher's 20 together cover the 100 asked, so neither a debt nor a surplus is left.
             ASSERT_TRUE(t.buy(purchase(PayType::Cash, {bought(Bread, 50, 2)}, 80, t.lastPurchase())).ok());
         }},
        {"basket sent back onto the account", [](StatementsTest& t) {
             ASSERT_TRUE(t.buy(purchase(PayType::Term, {bought(Bread, 100, 2)}, 0)).ok());
             // The basket is worth 10 x 2 = 20, which comes off the debt of 200 and leaves 180.
             ASSERT_TRUE(t.returnPurchaseBasket({bought(Bread, 10, 2)}, false).ok());
         }},
        {"credit sale paid by two vouchers, returned onto the account", [](StatementsTest& t) {
             ASSERT_TRUE(t.sell(sale(sales::PayType::Credit, {line(Bread, 4)}, 1)).ok());
             ASSERT_TRUE(t.payOne(t.lastSale(), 3).ok());
             // 1 at the sale, 3 on the invoice and 6 here make up the 10 that 4 pieces cost at
             // 2.5. The invoice is fully paid by three separate payments, and the return turns all
             // 10 into the client's credit.
             ASSERT_TRUE(t.payAll(6).ok());
             ASSERT_TRUE(t.returnSale(t.lastSale(), false).ok());
         }},
        {"credit sale paid by two vouchers, returned in cash", [](StatementsTest& t) {
             ASSERT_TRUE(t.sell(sale(sales::PayType::Credit, {line(Bread, 4)}, 1)).ok());
             ASSERT_TRUE(t.payOne(t.lastSale(), 3).ok());
             // Both numbers are 6 because the payment clears what is left of 10 after the 1 and
             // the 3.
             ASSERT_TRUE(t.payAtCounter(6, 6).ok());
             ASSERT_TRUE(t.returnSale(t.lastSale(), true).ok());
         }},
        {"surplus kept paying an older invoice, its sale returned in cash", [](StatementsTest& t) {
             ASSERT_TRUE(t.sell(sale(sales::PayType::Credit, {line(Bread, 4)}, 0)).ok());
             sales::SaleInput in = sale(sales::PayType::Cash, {line(Tea, 3)}, 10);
             in.surplusToBalance = true;
             ASSERT_TRUE(t.sell(in).ok());
             // lastSale() now names the Tea sale, not the credit sale. Its surplus has already
             // gone to the older Bread invoice and must stay there; only the price of the Tea is
             // handed back.
             ASSERT_TRUE(t.returnSale(t.lastSale(), true).ok());
         }},
        {"credit sale paid by another sale's surplus, returned onto the account", [](StatementsTest& t) {
             ASSERT_TRUE(t.sell(sale(sales::PayType::Credit, {line(Bread, 4)}, 0)).ok());
             // Kept before the second sale, after which lastSale() would give the Tea sale's
             // number.
             const qint64 credit = t.lastSale();
             sales::SaleInput in = sale(sales::PayType::Cash, {line(Tea, 3)}, 10);
             in.surplusToBalance = true;
             ASSERT_TRUE(t.sell(in).ok());
             ASSERT_TRUE(t.returnSale(credit, false).ok());
         }},
        {"basket sent back into the cash box", [](StatementsTest& t) {
             ASSERT_TRUE(t.buy(purchase(PayType::Term, {bought(Bread, 100, 2)}, 0)).ok());
             // The same basket as in the case sent back onto the account, but its 20 goes into the
             // cash box, so the debt of 200 must stand as it was.
             ASSERT_TRUE(t.returnPurchaseBasket({bought(Bread, 10, 2)}, true).ok());
         }},
        // The surplus of an overpaid cash purchase pays an older invoice
        // and the rest lowers the balance; it stays there whatever becomes
        // of its own invoice.
        {"overpaid cash purchase paying an older one, cancelled", [](StatementsTest& t) {
             ASSERT_TRUE(t.buy(purchase(PayType::Term, {bought(Bread, 5, 2)}, 0)).ok());
             // 20 is asked and 35 paid. Of the surplus of 15, 10 pays the older purchase and 5 is
             // left as the supplier's debt; cancelling gives the box its 20 back and the account
             // stays at -5.
             ASSERT_TRUE(t.buy(purchase(PayType::Cash, {bought(Bread, 10, 2)}, 35)).ok());
             ASSERT_TRUE(t.cancelPurchase(t.lastPurchase()).ok());
         }},
        {"overpaid cash purchase paying an older one, returned onto the account", [](StatementsTest& t) {
             ASSERT_TRUE(t.buy(purchase(PayType::Term, {bought(Bread, 5, 2)}, 0)).ok());
             ASSERT_TRUE(t.buy(purchase(PayType::Cash, {bought(Bread, 10, 2)}, 35)).ok());
             // Returned onto the account, the 20 asked is credited there too, on top of the 5 left
             // from the surplus: the supplier then owes 25.
             ASSERT_TRUE(t.returnPurchase(t.lastPurchase(), false).ok());
         }},
        // The older invoice the surplus paid goes back: the surplus is the
        // supplier's again, counted once by its own invoice's row.
        {"term purchase paid by another's surplus, returned onto the account", [](StatementsTest& t) {
             ASSERT_TRUE(t.buy(purchase(PayType::Term, {bought(Bread, 10, 2)}, 3)).ok());
             // Kept now, because after the next purchase lastPurchase() gives the number of the
             // one whose surplus pays this one.
             const qint64 older = t.lastPurchase();
             ASSERT_TRUE(t.buy(purchase(PayType::Cash, {bought(Bread, 10, 2)}, 30)).ok());
             // The older purchase of 20 has had 3 on the screen and 10 from the surplus, so 7 is
             // owed. Taking its 20 off gives -13, which is the 3 and the 10, each counted once.
             ASSERT_TRUE(t.returnPurchase(older, false).ok());
         }},
        {"term purchase paid by another's surplus, returned into the box", [](StatementsTest& t) {
             ASSERT_TRUE(t.buy(purchase(PayType::Term, {bought(Bread, 10, 2)}, 3)).ok());
             const qint64 older = t.lastPurchase();
             ASSERT_TRUE(t.buy(purchase(PayType::Cash, {bought(Bread, 10, 2)}, 30)).ok());
             // The surplus that paid this purchase came out of the box for another invoice, so the
             // two kinds of payment on it have to be told apart when it is returned into the box.
             ASSERT_TRUE(t.returnPurchase(older, true).ok());
         }},
        {"term purchase paid by another's surplus, cancelled", [](StatementsTest& t) {
             ASSERT_TRUE(t.buy(purchase(PayType::Term, {bought(Bread, 10, 2)}, 3)).ok());
             const qint64 older = t.lastPurchase();
             ASSERT_TRUE(t.buy(purchase(PayType::Cash, {bought(Bread, 10, 2)}, 30)).ok());
             ASSERT_TRUE(t.cancelPurchase(older).ok());
         }},
        // Vouchers paid a term purchase beyond what it asks once it is posted
        // again for cash: the cancellation gives their money back to the
        // account, surplus and all.
        {"term purchase paid by vouchers, posted again smaller for cash, cancelled", [](StatementsTest& t) {
             ASSERT_TRUE(t.buy(purchase(PayType::Term, {bought(Bread, 50, 2)}, 0)).ok());
             ASSERT_TRUE(t.paySupplierOne(t.lastPurchase(), 40).ok());
             // The purchase shrinks from 100 to 15 x 2 = 30, already below the 40 paid by voucher,
             // and nothing more is typed as paid.
             ASSERT_TRUE(t.buy(purchase(PayType::Cash, {bought(Bread, 15, 2)}, 0, t.lastPurchase())).ok());
             ASSERT_TRUE(t.cancelPurchase(t.lastPurchase()).ok());
         }},
        {"term purchase paid by vouchers, posted again smaller for cash, returned into the box", [](StatementsTest& t) {
             ASSERT_TRUE(t.buy(purchase(PayType::Term, {bought(Bread, 50, 2)}, 0)).ok());
             ASSERT_TRUE(t.paySupplierOne(t.lastPurchase(), 40).ok());
             ASSERT_TRUE(t.buy(purchase(PayType::Cash, {bought(Bread, 15, 2)}, 0, t.lastPurchase())).ok());
             ASSERT_TRUE(t.returnPurchase(t.lastPurchase(), true).ok());
         }},
        {"cash purchase paid in part by a voucher and overpaid, returned into the box", [](StatementsTest& t) {
             ASSERT_TRUE(t.buy(purchase(PayType::Term, {bought(Bread, 25, 2)}, 0)).ok());
             ASSERT_TRUE(t.paySupplierOne(t.lastPurchase(), 10).ok());
             // The purchase asks 50, of which the voucher has paid 10. Typing 45 makes 55, so part
             // of the payment belongs to the voucher and 5 is beyond what was asked.
             ASSERT_TRUE(t.buy(purchase(PayType::Cash, {bought(Bread, 25, 2)}, 45, t.lastPurchase())).ok());
             ASSERT_TRUE(t.returnPurchase(t.lastPurchase(), true).ok());
         }},
    };
    const reportdata::Period all{QStringLiteral("2024-01-01"), QStringLiteral("2024-12-31")};
    // Begins after the day the postings carry, so they all fall into the opening row. The closing
    // balance must not depend on whether a movement is listed or summed in the opening.
    const reportdata::Period after{QStringLiteral("2024-07-02"), QStringLiteral("2024-12-31")};
    // Both sides go through the same rounding, because sums of binary reals that stand for one
    // amount may differ in their last bits and EXPECT_EQ compares exactly.
    const auto at = [](double x) { return money::roundOnDecimalText(places, x); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new file for each case keeps the balances and the highest invoice numbers of the case
        // before out of this one.
        freshFile();
        c.postings(*this);
        // An ASSERT inside a lambda leaves the lambda alone, so the loop has to ask whether one
        // failed. Comparing balances after a posting that did not go through would only pile up
        // misleading failures.
        if (HasFatalFailure())
            return;
        expectWhole(c.name);
        // A client's stored balance is its credit with the shop, while the statement gives its
        // debt, hence the minus. For the supplier both figures have the same sign.
        const double client = -support::storedClientBalance(Amina);
        const double supplier = support::storedSupplierBalance(Sahel);
        EXPECT_EQ(at(clientPosition(all)), at(client)) << accountRows().toStdString();
        EXPECT_EQ(at(clientPosition(after)), at(client));
        EXPECT_EQ(at(supplierPosition(all)), at(supplier)) << accountRows().toStdString();
        EXPECT_EQ(at(supplierPosition(after)), at(supplier));
    }
}

// The figures a shop reported, each posted as its screens post it: the
// statement ends on the balance the counter and the debts list show.
TEST_F(StatementsTest, AReturnedInvoiceLeavesOnlyWhatMovedMoney)
{
    struct Case {
        const char* name;
        std::function<void(StatementsTest&)> postings;
        double client;   // the client's closing: above 0 it owes the shop
        double supplier; // the supplier's: above 0 the shop owes it
    };
    // Unlike the cases above, these carry their closing figures. Were the statement and the stored
    // balance both off by the same amount, the comparison of the two would pass, and this table
    // would still fail.
    const Case cases[] = {
        {"credit sale of 1.34 paid by a voucher, returned onto the account",
         [](StatementsTest& t) {
             ASSERT_TRUE(t.sell(sale(sales::PayType::Credit, {t.priced(1.34)}, 0)).ok());
             // The voucher brings the debt of 1.34 to 0; the return then credits the 1.34 the
             // client did pay, which gives -1.34.
             ASSERT_TRUE(t.payAll(1.34).ok());
             ASSERT_TRUE(t.returnSale(t.lastSale(), false).ok());
         },
         -1.34, 0},
        {"cash sale of 1.69 paid 2.19, the surplus kept, returned in cash",
         [](StatementsTest& t) {
             sales::SaleInput in = sale(sales::PayType::Cash, {t.priced(1.69)}, 2.19);
             // Of the 2.19 paid, 1.69 is the price and 0.5 goes to the balance. The cash refund
             // gives back the price and leaves the 0.5.
             in.surplusToBalance = true;
             ASSERT_TRUE(t.sell(in).ok());
             ASSERT_TRUE(t.returnSale(t.lastSale(), true).ok());
         },
         -0.5, 0},
        {"cash sale of 1.69 paid 2.19, the surplus kept, returned onto the account",
         [](StatementsTest& t) {
             sales::SaleInput in = sale(sales::PayType::Cash, {t.priced(1.69)}, 2.19);
             in.surplusToBalance = true;
             ASSERT_TRUE(t.sell(in).ok());
             // Nothing is handed out here, so the price joins the surplus on the account: 1.69 +
             // 0.5 = 2.19.
             ASSERT_TRUE(t.returnSale(t.lastSale(), false).ok());
         },
         -2.19, 0},
        // The box gets back the 20 the purchase asked; the 10 beyond it
        // stays on the supplier's account.
        {"cash purchase of 20 paid 30 out of the box, cancelled",
         [](StatementsTest& t) {
             ASSERT_TRUE(t.buy(purchase(PayType::Cash, {bought(Bread, 10, 2)}, 30)).ok());
             ASSERT_TRUE(t.cancelPurchase(t.lastPurchase()).ok());
         },
         0, -10},
        {"cash purchase of 20 paid 30 out of the box, returned into the box",
         [](StatementsTest& t) {
             ASSERT_TRUE(t.buy(purchase(PayType::Cash, {bought(Bread, 10, 2)}, 30)).ok());
             ASSERT_TRUE(t.returnPurchase(t.lastPurchase(), true).ok());
         },
         0, -10},
        {"cash purchase of 20 paid 30 out of the box, returned onto the account",
         [](StatementsTest& t) {
             ASSERT_TRUE(t.buy(purchase(PayType::Cash, {bought(Bread, 10, 2)}, 30)).ok());
             // The 20 asked is credited to the account as well as the 10 paid beyond it, so the
             // supplier owes the full 30.
             ASSERT_TRUE(t.returnPurchase(t.lastPurchase(), false).ok());
         },
         0, -30},
        {"credit purchase of 500, a basket of 50 sent back into the cash box",
         [](StatementsTest& t) {
             ASSERT_TRUE(t.buy(purchase(PayType::Term, {bought(Bread, 250, 2)}, 0)).ok());
             // The 50 for the basket is received as cash, so it must not lower the debt as well;
             // the next case puts the same 50 on the account and ends at 450.
             ASSERT_TRUE(t.returnPurchaseBasket({bought(Bread, 25, 2)}, true).ok());
         },
         0, 500},
        {"credit purchase of 500, a basket of 50 sent back onto the account",
         [](StatementsTest& t) {
             ASSERT_TRUE(t.buy(purchase(PayType::Term, {bought(Bread, 250, 2)}, 0)).ok());
             ASSERT_TRUE(t.returnPurchaseBasket({bought(Bread, 25, 2)}, false).ok());
         },
         0, 450},
    };
    const reportdata::Period all{QStringLiteral("2024-01-01"), QStringLiteral("2024-12-31")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshFile();
        c.postings(*this);
        if (HasFatalFailure())
            return;
        // Compared without rounding: the statement and the stored balance must both come out as
        // the very double written in the table. Amounts like 1.34 and 2.19 have no exact binary
        // form, so a stray last bit fails here.
        EXPECT_EQ(clientPosition(all), c.client) << accountRows().toStdString();
        // For a client that owes nothing the minus gives -0, which still compares equal to 0.
        EXPECT_EQ(-support::storedClientBalance(Amina), c.client);
        EXPECT_EQ(supplierPosition(all), c.supplier) << accountRows().toStdString();
        EXPECT_EQ(support::storedSupplierBalance(Sahel), c.supplier);
    }
}

// An invoice cancelled before what it left with the supplier was kept
// reads as it always did: its surplus leaves with it.
TEST_F(StatementsTest, ACancelledPurchaseOfUnknownSurplusLeavesNothing)
{
    ASSERT_TRUE(buy(purchase(PayType::Cash, {bought(Bread, 10, 2)}, 30)).ok());
    ASSERT_TRUE(cancelPurchase(lastPurchase()).ok());
    // The cancellation notes how much of the payment stays with the supplier: 30 paid less 20
    // asked.
    EXPECT_EQ(support::scalarReal(QStringLiteral("SELECT leftonaccount FROM factb")), 10);
    // Puts the row into the state of an older file, where NULL means that the amount is not known,
    // which is different from 0. The file holds a single purchase, so no WHERE is needed.
    exec("UPDATE factb SET leftonaccount = NULL");
    // With the 10 noted, the statement would close on -10, as the case of the same purchase above
    // does. The stored balance is left out of the comparison because clearing the column does not
    // change it.
    EXPECT_EQ(supplierPosition({QStringLiteral("2024-01-01"), QStringLiteral("2024-12-31")}), 0);
}

// A basket return written before the way of its refund was kept reads as
// it always did: credited to the supplier.
TEST_F(StatementsTest, APurchaseReturnOfUnknownRefundCountsOnTheAccount)
{
    ASSERT_TRUE(buy(purchase(PayType::Term, {bought(Bread, 250, 2)}, 0)).ok());
    ASSERT_TRUE(returnPurchaseBasket({bought(Bread, 25, 2)}, true).ok());
    // 1 is the refund into the cash box. With it the statement would leave the basket out and
    // close on 500.
    EXPECT_EQ(support::scalarReal(QStringLiteral("SELECT refundmode FROM fbreturn")), 1);
    exec("UPDATE fbreturn SET refundmode = NULL");
    // Without the mode the basket's 50 counts as credited on the account: 500 - 50. The same rule
    // is checked for a client's return without a mode in the table of client rows below.
    EXPECT_EQ(supplierPosition({QStringLiteral("2024-01-01"), QStringLiteral("2024-12-31")}), 450);
}

} // namespace

namespace {

// Rows written straight into the file, as their writers leave them, and
// the statement rows they give.
class StatementRowsTest : public AccountsFileTest {
public:
    // Turns the rows into one text, a line for each, so that a single comparison checks their
    // number, order and contents, and a failure prints both lists in full. The columns are date
    // and time, type, laho, alih, the running balance and the description.
    static QString text(const QList<reportdata::StatementRow>& rows)
    {
        QStringList out;
        for (const reportdata::StatementRow& r : rows) {
            // All the values go into one arg() call, which replaces the places in a single pass.
            // Chained calls would also replace a "%1" that came in with a description.
            out << QStringLiteral("%1 %2|%3|%4|%5|%6|%7")
                       .arg(r.date, r.time, r.type, money::shortestText(r.laho), money::shortestText(r.alih),
                            money::shortestText(r.rasdid), r.byn);
        }
        return out.join(QLatin1Char('\n'));
    }
    // Supplier rows are compared without a type or running balance. The columns also carry the
    // opposite sense: a purchase the shop owes for stands in laho, whereas a client's debt stands
    // in alih.
    static QString text(const QList<reportdata::SupplierStatementRow>& rows)
    {
        QStringList out;
        for (const reportdata::SupplierStatementRow& r : rows)
            out << QStringLiteral("%1 %2|%3|%4|%5")
                       .arg(r.date, r.time, money::shortestText(r.laho), money::shortestText(r.alih), r.byn);
        return out.join(QLatin1Char('\n'));
    }
    // The opening row is dated the day before the start, here 2024-02-29, so the leap day is
    // covered too.
    const reportdata::Period march{QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31")};
};

// Rows of one moment come out by source: at 10:00 on 5 March the invoice stands before the
// voucher, and the voucher before the payment taken at the sale. The wanted text holds that order
// as firmly as the amounts.
TEST_F(StatementRowsTest, ClientSourcesGiveTheirRowsInMomentThenSourceOrder)
{
    // Invoice 1 is charged at 100 - 10 = 90. Invoice 2 is cash, with equal sums in both columns,
    // and its time 9:5:3 must be padded to sort and print properly. Invoice 3 has state 2 and
    // gives no row of its own. Invoice 4 lies a day before the period and goes into the opening;
    // invoice 5, at the last second of the period, still belongs to it.
    exec("INSERT INTO fact (fact_id, fact_type, total, paye, rest, rimis, state, amil_id, byn, date, time) VALUES "
         "(1, 4, 100, 0, 90, 10, 0, 1, 'n1', '2024-03-05', '10:00:00'), "
         "(2, 5, 100, 100, 0, 0, 0, 1, '', '2024-03-02', '9:5:3'), "
         "(3, 4, 70, 0, 70, 0, 2, 1, 'gone', '2024-03-03', '10:00:00'), "
         "(4, 4, 50, 0, 50, 0, 0, 1, 'before', '2024-02-29', '23:00:00'), "
         "(5, 4, 20, 0, 20, 0, 0, 1, 'last', '2024-03-31', '23:59:59')");
    // Type 1 lowers the client's debt and type 2 raises it. Voucher 8 has its time in Arabic
    // digits and without seconds, and must still read as 08:00:00. The note 'ss' is a code, shown
    // as a full sentence, while other notes are printed as they stand.
    exec("INSERT INTO sandam (sand_id, sand_type, type_daf, mlgh, amil_id, byn, fid, date, time) VALUES "
         "(7, 1, 1, 30, 1, 'cash', 1, '2024-03-05', '10:00:00'), "
         "(8, 2, 1, 12, 1, 'ss', 0, '2024-03-06', '٠٨:٠٠')");
    // Taken at the sale; paid by voucher 7 (its voucher shows); of no voucher.
    exec("INSERT INTO tasdidfact (fact_id, amount, sandid, byn, date, time) VALUES "
         "(1, 15, 0, 'ss', '2024-03-05', '10:00:00'), (1, 30, 7, 'all', '2024-03-05', '10:00:00'), "
         "(1, 5, 0, 'cr', '2024-03-07', '11:00:00'), (3, 9, 0, 'ss', '2024-03-03', '10:00:00')");
    // Returns: onto the account, in cash, from before the mode was kept.
    exec("INSERT INTO freturn (fr_id, f_id, fact_type, total, state, momid, date, time, refundmode) VALUES "
         "(1, 0, 0, 8, 0, 1, '2024-03-08', '12:00:00', 2), (2, 0, 0, 6, 0, 1, '2024-03-08', '12:00:00', 1), "
         "(3, 0, 0, 4, 0, 1, '2024-03-08', '12:00:00', NULL)");
    // For a client the sign picks the column: -250 is a debt and goes to alih, 40 is a credit and
    // goes to laho. The third row has the same party number but belongs to a supplier, so the
    // number alone does not decide whose row it is.
    exec("INSERT INTO cfyiftitah (cfy_id, date, time, amount, amil_id, type_cfy) VALUES "
         "(1, '2024-03-09', '00:00:00', -250, 1, 'amil'), (2, '2024-03-09', '00:00:01', 40, 1, 'amil'), "
         "(3, '2024-03-09', '00:00:02', 99, 1, 'moard')");
    // Type 0 is the return of a sale and type 1 that of a purchase. The first gives the row for
    // invoice 3; the second must stay out, though number 4 is also one of this client's sales.
    exec("INSERT INTO fbreturn (fbr_id, f_id, fact_type, total, retrnmoney, momid, date, time) VALUES "
         "(1, 3, 0, 9, 9, 1, '2024-03-10', '10:00:00'), (2, 4, 1, 9, 9, 1, '2024-03-10', '10:00:00')");

    auto s = reportdata::clientStatement(m_db, Amina, march, places);
    ASSERT_TRUE(s.ok());
    // The running balance starts at 0 below the opening row instead of at its 50. It goes 0, 90,
    // 60, 45, 57 and so on to 266, which is the movement of the period alone.
    EXPECT_EQ(text(s.value().records).toStdString(),
              QStringLiteral("2024-02-29 00:00:00|afterdate|0.0|50.0|0.0|حتى تاريخ 2024-02-29\n"
                             "2024-03-02 09:05:03|f|100.0|100.0|0.0|فاتورة مبيعات نقدا رقم 2\n"
                             "2024-03-05 10:00:00|f|0.0|90.0|90.0|ف م اجل رقم 1 : n1\n"
                             "2024-03-05 10:00:00|s|30.0|0.0|60.0|سند ق ر 7 : cash\n"
                             "2024-03-05 10:00:00|f|15.0|0.0|45.0|سداد من شاشة البيع للعميل ف ر 1\n"
                             "2024-03-06 08:00:00|s|0.0|12.0|57.0|سند ص ر 8 : سداد من شاشة المبيعات للعميل\n"
                             "2024-03-07 11:00:00|f|5.0|5.0|57.0|تسديد للعميل فاتورة اجل ر 1\n"
                             "2024-03-08 12:00:00|f|8.0|0.0|49.0|فاتورة مرتج مبيعات ر 1\n"
                             "2024-03-08 12:00:00|f|4.0|0.0|45.0|فاتورة مرتج مبيعات ر 3\n"
                             "2024-03-09 00:00:00|cfy|0.0|250.0|295.0|رصيد افتتاحي من إقفال السنة المالية  [ 2024 ]\n"
                             "2024-03-09 00:00:01|cfy|40.0|0.0|255.0|رصيد افتتاحي من إقفال السنة المالية  [ 2024 ]\n"
                             "2024-03-10 10:00:00|r|9.0|0.0|246.0|   فاتورة مرتج مبيعات رقم 1 ف م رقم 3\n"
                             "2024-03-31 23:59:59|f|0.0|20.0|266.0|ف م اجل رقم 5 : last")
                  .toStdString());
    EXPECT_EQ(s.value().opening.talih, 50);
    EXPECT_EQ(s.value().period.totbakif, 266);
    // The opening and the period together: 50 + 266.
    EXPECT_EQ(s.value().balance(), 316);
    // The sum of the laho column: 100 + 30 + 15 + 5 + 8 + 4 + 40 + 9.
    EXPECT_EQ(s.value().credit(), 211);
    // The sum of the alih column with the opening's 50 in it. Less the credit of 211 it gives the
    // balance of 316.
    EXPECT_EQ(s.value().debit(), 527);
}

TEST_F(StatementRowsTest, SupplierSourcesGiveTheirRowsWithTheOpeningFirst)
{
    // The term purchase shows its whole 500, the overpaid cash one just the 50 beyond its price,
    // and the cash one paid exactly gives no row. Purchase 4 has state 1 and is left out, and
    // purchase 5 from February makes the opening of 40.
    exec("INSERT INTO factb (factb_id, fact_type, total, paye, rest, rimis, state, moard_id, date, time) VALUES "
         "(1, 4, 500, 0, 500, 0, 0, 1, '2024-03-05', '10:00:00'), "
         "(2, 5, 1000, 1050, -50, 0, 0, 1, '2024-03-06', '8:7:0'), "
         "(3, 5, 100, 100, 0, 0, 0, 1, '2024-03-06', '09:00:00'), "
         "(4, 4, 300, 0, 300, 0, 1, 1, '2024-03-07', '09:00:00'), "
         "(5, 4, 40, 0, 40, 0, 0, 1, '2024-02-10', '09:00:00')");
    // Type 2 pays the supplier and stands in alih, type 1 takes money from it and stands in laho.
    // Voucher 3 carries the code 'ss', which is spelled out in the row.
    exec("INSERT INTO sandmo (sand_id, sand_type, type_daf, mlgh, resc_num, byn, fid, date, time) VALUES "
         "(1, 2, 1, 200, 1, 'pay', 1, '2024-03-05', '10:00:00'), (2, 1, 1, 25, 1, 'in', 0, '2024-03-08', '10:00:00'), "
         "(3, 2, 1, 10, 1, 'ss', 0, '2024-03-08', '11:00:00')");
    // Three payments, one row: the 60 taken on the purchase screen. The 70 belongs to purchase 4,
    // which is left out, and the 200 is already shown by voucher 1, so listing it again would
    // count it twice.
    exec("INSERT INTO tasdidfactb (factb_id, amount, sandid, byn, date, time) VALUES "
         "(1, 60, 0, 'bs', '2024-03-05', '10:00:00'), (4, 70, 0, 'bs', '2024-03-07', '09:00:00'), "
         "(1, 200, 1, 'pay', '2024-03-05', '10:00:00')");
    // The basket of 30 names no invoice and has no refund mode, so it counts on the account. The
    // 70 returns purchase 4, whose own row is missing too; showing just one of the two would upset
    // the balance.
    exec("INSERT INTO fbreturn (fbr_id, f_id, fact_type, total, momid, date, time) VALUES "
         "(1, 0, 1, 30, 1, '2024-03-05', '10:00:00'), (2, 4, 1, 70, 1, '2024-03-07', '09:30:00')");
    // Unlike a client's, a supplier's opening amount keeps its sign and stays in laho, so it
    // prints as -300 there.
    exec("INSERT INTO cfyiftitah (date, time, amount, amil_id, type_cfy) VALUES "
         "('2024-03-09', '00:00:00', -300, 1, 'moard')");

    auto s = reportdata::supplierStatement(m_db, Sahel, march, places);
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(text(s.value().rows).toStdString(),
              QStringLiteral("2024-02-29 00:00:00|40.0|0.0| ما قبل تاريخ 2024-03-01 \n"
                             "2024-03-05 10:00:00|500.0|0.0|فاتورة مشتريات اجل رقم 1\n"
                             "2024-03-05 10:00:00|0.0|200.0|سند ص ر 1 : pay\n"
                             "2024-03-05 10:00:00|0.0|60.0|سداد من شاشة المشتريات للمورد ف ر 1\n"
                             "2024-03-05 10:00:00|0.0|30.0|فاتورة مرتجع مشتريات رقم 1\n"
                             "2024-03-06 08:07:00|0.0|50.0|وارد من شاشة المشتريات للمورد\n"
                             "2024-03-08 10:00:00|25.0|0.0|سند ق ر 2 :in\n"
                             "2024-03-08 11:00:00|0.0|10.0|سند ص ر 3 : سداد من شاشة المشتريات للمورد\n"
                             "2024-03-09 00:00:00|-300.0|0.0|رصيد إفتتاحي من إقفال السنة المالية  [ 2024 ]")
                  .toStdString());
    // laho comes to 40 + 500 + 25 - 300 = 265 and alih to 200 + 60 + 30 + 50 + 10 = 350, so the
    // supplier owes 85.
    EXPECT_EQ(s.value().balance(), -85);
}

// An existing party without movements and a read that fails must stay apart: the first is a proper
// statement with a zero balance, the second gives no statement whose zero could be taken for real.
TEST_F(StatementRowsTest, APartyWithoutMovementsGetsTheOpeningRowAloneAndAFailedReadFails)
{
    auto c = reportdata::clientStatement(m_db, Amina, march, places);
    ASSERT_TRUE(c.ok());
    ASSERT_EQ(c.value().records.size(), 1);
    EXPECT_EQ(c.value().records[0].byn, QStringLiteral("حتى تاريخ 2024-02-29"));
    EXPECT_EQ(c.value().balance(), 0);
    auto s = reportdata::supplierStatement(m_db, Sahel, march, places);
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(s.value().rows.size(), 1);
    EXPECT_EQ(s.value().balance(), 0);

    // A file whose voucher table has gone: no statement, whichever party.
    exec("DROP TABLE sandmo");
    // Each statement is asked right after its own voucher table goes. The read of that one source
    // has to fail the statement as a whole, not just leave the vouchers out of it.
    EXPECT_FALSE(reportdata::supplierStatement(m_db, Sahel, march, places).ok());
    exec("DROP TABLE sandam");
    EXPECT_FALSE(reportdata::clientStatement(m_db, Amina, march, places).ok());
}

// Amounts that binary reals do not add up to exactly: 0.1, 0.2 and 0.7
// make 0.9999999999999999, which cut to two decimals was 0.99 beside rows
// printed 0.10, 0.20 and 0.70.
TEST_F(StatementRowsTest, PrintedRowsAddUpToThePrintedSumsWhereverTheOpeningLies)
{
    // Type 1 vouchers for both parties, with the same amounts and dates. For the client they are
    // credit and close on -1; for the supplier they raise what the shop owes and close on 1.
    exec("INSERT INTO sandam (sand_id, sand_type, type_daf, mlgh, amil_id, byn, fid, date, time) VALUES "
         "(1, 1, 1, 0.1, 1, 'a', 0, '2024-03-02', '10:00:00'), (2, 1, 1, 0.2, 1, 'b', 0, '2024-03-03', '10:00:00'), "
         "(3, 1, 1, 0.7, 1, 'c', 0, '2024-03-04', '10:00:00')");
    exec("INSERT INTO sandmo (sand_id, sand_type, type_daf, mlgh, resc_num, byn, fid, date, time) VALUES "
         "(1, 1, 1, 0.1, 1, 'a', 0, '2024-03-02', '10:00:00'), (2, 1, 1, 0.2, 1, 'b', 0, '2024-03-03', '10:00:00'), "
         "(3, 1, 1, 0.7, 1, 'c', 0, '2024-03-04', '10:00:00')");
    // March lists the three vouchers as rows, while April has them all in the opening. The two
    // ways of summing must reach the same figure.
    const reportdata::Period periods[] = {march, {QStringLiteral("2024-04-01"), QStringLiteral("2024-04-30")}};
    for (const reportdata::Period& period : periods) {
        SCOPED_TRACE(period.from.toStdString());
        auto c = reportdata::clientStatement(m_db, Amina, period, places);
        ASSERT_TRUE(c.ok());
        // Exact comparison on purpose: the bare sum 0.9999999999999999 is not equal to 1 and would
        // fail.
        EXPECT_EQ(c.value().balance(), -1);
        EXPECT_EQ(c.value().credit(), 1);
        EXPECT_EQ(c.value().debit(), 0);
        auto s = reportdata::supplierStatement(m_db, Sahel, period, places);
        ASSERT_TRUE(s.ok());
        EXPECT_EQ(s.value().balance(), 1);
    }
    auto c = reportdata::clientStatement(m_db, Amina, march, places);
    ASSERT_TRUE(c.ok());
    EXPECT_EQ(c.value().period.tlaho, 1);
    EXPECT_EQ(c.value().period.totbakif, -1);
    // The running balance in the last row must equal the period's total, or the printed column
    // would end on another figure than the line below it.
    EXPECT_EQ(c.value().records.last().rasdid, -1);
    // Everything in the opening: its own sums.
    auto opened = reportdata::clientStatement(m_db, Amina, {QStringLiteral("2024-04-01"), QStringLiteral("2024-04-30")}, places);
    ASSERT_TRUE(opened.ok());
    EXPECT_EQ(opened.value().records.first().laho, 1);
    EXPECT_EQ(opened.value().opening.totbakif, -1);
}

// Number 0 names the sales and purchases of no party; a party whose row is
// gone is no party: their reports are empty, whatever the file holds.
TEST_F(StatementRowsTest, APartyThatDoesNotExistHasEmptyReports)
{
    // Party 5 has its row while its records are written and loses it afterwards, which leaves
    // records that point to nobody.
    exec("INSERT INTO amil (amil_num, amil_name, rasif, dmm) VALUES (5, 'Gone', 0, 0)");
    exec("INSERT INTO resc (resc_num, resc_name, rasrec, resdmm) VALUES (5, 'Gone', 0, 0)");
    // The same records for Amina, whose reports list them.
    for (int party : {0, 5, int(Amina)}) {
        // One credit invoice, and one cash invoice overpaid by 10, so that reports of debts and of
        // payments both have something to find. The repeated ?1 takes the one bound party number
        // in both rows.
        exec("INSERT INTO fact (fact_type, total, paye, rest, rimis, state, amil_id, byn, date, time) VALUES "
             "(4, 100, 0, 100, 0, 0, ?1, '', '2024-03-05', '10:00:00'), (5, 40, 50, -10, 0, 0, ?1, '', '2024-03-05', '10:00:00')",
             {party});
        // Every invoice of the party gets one product line, numbered after the invoice, so the
        // product reports have rows for it. The invoice numbers are picked from the table because
        // the insert above did not set them.
        exec("INSERT INTO saledprod (tab_id, fact_id, product_id, product_name, product_price, price_total, "
             "product_quantity) SELECT fact_id, fact_id, 1, 'Bread', 2.5, total, 1 FROM fact WHERE amil_id = ?1", {party});
        exec("INSERT INTO factb (fact_type, total, paye, rest, rimis, state, moard_id, date, time) VALUES "
             "(4, 500, 0, 500, 0, 0, ?1, '2024-03-05', '10:00:00')", {party});
        exec("INSERT INTO buyprod (bey_id, factb_id, product_id, product_name, product_cost, cost_total, "
             "product_quantity) SELECT factb_id, factb_id, 1, 'Bread', 2, total, 1 FROM factb WHERE moard_id = ?1", {party});
        // One voucher of each type, one tied to an invoice number and one not, so the receipt and
        // payment lists each find something.
        exec("INSERT INTO sandam (sand_type, type_daf, mlgh, amil_id, byn, fid, date, time) VALUES "
             "(1, 1, 30, ?1, 'x', 0, '2024-03-06', '10:00:00'), (2, 1, 30, ?1, 'x', 1, '2024-03-06', '10:00:00')", {party});
        exec("INSERT INTO sandmo (sand_type, type_daf, mlgh, resc_num, byn, fid, date, time) VALUES "
             "(1, 1, 30, ?1, 'x', 0, '2024-03-06', '10:00:00'), (2, 1, 30, ?1, 'x', 1, '2024-03-06', '10:00:00')", {party});
        exec("INSERT INTO freturn (f_id, fact_type, total, state, momid, date, time) VALUES "
             "(0, 0, 8, 0, ?1, '2024-03-08', '12:00:00')", {party});
    }
    // From here on number 5 is in the same position as 0: records, but no party.
    exec("DELETE FROM amil WHERE amil_num = 5");
    exec("DELETE FROM resc WHERE resc_num = 5");
    using reportdata::PartyPick;
    // The reports return different types, so each is wrapped in a function that gives the number
    // of its rows, and one loop can check them all. A failure is passed on as a failure; counted
    // as 0 rows it would look just like the empty report wanted here.
    const struct {
        const char* report;
        std::function<Result<int>(SqlDb&, qint64)> rows;
    } reports[] = {
        {"client statement", [&](SqlDb& db, qint64 id) -> Result<int> {
             auto r = reportdata::clientStatement(db, id, march, places);
             return r ? Result<int>(int(r.value().records.size())) : Result<int>(r.failure());
         }},
        {"supplier statement", [&](SqlDb& db, qint64 id) -> Result<int> {
             auto r = reportdata::supplierStatement(db, id, march, places);
             return r ? Result<int>(int(r.value().rows.size())) : Result<int>(r.failure());
         }},
        {"client opening movement", [&](SqlDb& db, qint64 id) -> Result<int> {
             auto r = reportdata::clientOpeningMovement(db, id, march, QStringLiteral("10:00:00"), places);
             return r ? Result<int>(int(r.value().rows.size())) : Result<int>(r.failure());
         }},
        {"supplier opening movement", [&](SqlDb& db, qint64 id) -> Result<int> {
             auto r = reportdata::supplierOpeningMovement(db, id, march, QStringLiteral("10:00:00"), places);
             return r ? Result<int>(int(r.value().rows.size())) : Result<int>(r.failure());
         }},
        {"client invoices", [&](SqlDb& db, qint64 id) -> Result<int> {
             auto r = reportdata::clientInvoicePages(db, id, march);
             return r ? Result<int>(int(r.value().headers.size())) : Result<int>(r.failure());
         }},
        {"supplier invoices", [&](SqlDb& db, qint64 id) -> Result<int> {
             auto r = reportdata::supplierInvoicePages(db, id, march);
             return r ? Result<int>(int(r.value().headers.size())) : Result<int>(r.failure());
         }},
        {"client invoice totals", [&](SqlDb& db, qint64 id) -> Result<int> {
             auto r = reportdata::clientInvoiceTotals(db, id, march);
             return r ? Result<int>(int(r.value().rows.size())) : Result<int>(r.failure());
         }},
        {"supplier invoice totals", [&](SqlDb& db, qint64 id) -> Result<int> {
             auto r = reportdata::supplierInvoiceTotals(db, id, march);
             return r ? Result<int>(int(r.value().rows.size())) : Result<int>(r.failure());
         }},
        {"client returns", [&](SqlDb& db, qint64 id) -> Result<int> {
             auto r = reportdata::clientReturns(db, id, march);
             return r ? Result<int>(int(r.value().headers.size())) : Result<int>(r.failure());
         }},
        {"client receipts", [&](SqlDb& db, qint64 id) -> Result<int> {
             // The last argument is the voucher type, 1 for receipts, and 2 in the supplier
             // payments below. Both types are among the vouchers written for each party above.
             auto r = reportdata::clientVouchers(db, PartyPick{id, {}}, march, 1);
             return r ? Result<int>(int(r.value().size())) : Result<int>(r.failure());
         }},
        {"supplier payments", [&](SqlDb& db, qint64 id) -> Result<int> {
             auto r = reportdata::supplierVouchers(db, PartyPick{id, {}}, march, 2);
             return r ? Result<int>(int(r.value().size())) : Result<int>(r.failure());
         }},
        {"client payment movement", [&](SqlDb& db, qint64 id) -> Result<int> {
             auto r = reportdata::clientPaymentsOf(db, PartyPick{id, {}}, march);
             return r ? Result<int>(int(r.value().rows.size())) : Result<int>(r.failure());
         }},
        {"supplier payment movement", [&](SqlDb& db, qint64 id) -> Result<int> {
             auto r = reportdata::supplierPaymentsOf(db, PartyPick{id, {}}, march);
             return r ? Result<int>(int(r.value().rows.size())) : Result<int>(r.failure());
         }},
        {"client product totals", [&](SqlDb& db, qint64 id) -> Result<int> {
             auto r = reportdata::clientProductTotals(db, id, march);
             return r ? Result<int>(int(r.value().rows.size())) : Result<int>(r.failure());
         }},
        {"supplier product totals", [&](SqlDb& db, qint64 id) -> Result<int> {
             auto r = reportdata::supplierProductTotals(db, id, march);
             return r ? Result<int>(int(r.value().rows.size())) : Result<int>(r.failure());
         }},
    };
    for (const auto& r : reports) {
        SCOPED_TRACE(r.report);
        for (qint64 party : {qint64(0), qint64(5)}) {
            SCOPED_TRACE(party);
            auto rows = r.rows(m_db, party);
            ASSERT_TRUE(rows.ok());
            // Not even the opening row may appear. That differs from an existing party without
            // movements, whose statement has exactly that one row.
            EXPECT_EQ(rows.value(), 0);
        }
        // The counter-check: the same records under Amina's number do give rows, so the zeros
        // above come from the party not existing and not from records that the reports pass over.
        auto listed = r.rows(m_db, Amina);
        ASSERT_TRUE(listed.ok());
        EXPECT_GT(listed.value(), 0);
    }
}

} // namespace

namespace {

// A party's movements over its whole history (the opening) are found on the
// party's index of each table, not by a scan.
TEST_F(StatementRowsTest, EachSourceOfAStatementIsReadOnItsPartysIndex)
{
    // The test plans the conditions written here, so a change to how a statement selects its rows
    // has to be carried over by hand. Where several indexes are named, any of them will do. The
    // plus in +r.f_id keeps SQLite from using an index on that column, which leaves the party's
    // index as the choice.
    const struct {
        const char* from;
        QStringList indexes;
    } sources[] = {
        {"fact f WHERE f.amil_id = ?1 AND f.fact_type IN (4, 5) AND f.state = 0 AND f.date <= ?2",
         {"fact_amil_state", "fact_amil_open", "fact_amil_sums"}},
        {"factb f WHERE f.moard_id = ?1 AND f.fact_type = 4 AND f.state = 0 AND f.date <= ?2",
         {"factb_moard_state", "factb_moard_open"}},
        {"sandam v WHERE v.amil_id = ?1 AND v.date <= ?2", {"sandam_amil"}},
        {"sandmo v WHERE v.resc_num = ?1 AND v.date <= ?2", {"sandmo_resc"}},
        {"freturn r WHERE r.momid = ?1 AND r.date <= ?2", {"freturn_momid"}},
        {"fbreturn r WHERE r.momid = ?1 AND +r.f_id = 0 AND r.date <= ?2", {"fbreturn_momid"}},
    };
    for (const auto& s : sources) {
        SCOPED_TRACE(s.from);
        QStringList plan;
        // EXPLAIN QUERY PLAN has SQLite describe how it would run the query without running it, so
        // the test needs neither many rows nor a clock.
        ASSERT_TRUE(m_db.streamData(QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM ") + QString::fromUtf8(s.from),
                                    {1, QStringLiteral("2024-02-29")},
                                    [&](const sqliteraw::Cells& c) {
                                        // The fourth column of the plan holds the readable
                                        // description, such as a search with the index it uses.
                                        plan << c.text(3);
                                        return true;
                                    })
                        .ok());
        const QString text = plan.join(QLatin1Char('\n'));
        // Looks for the start of the index name, so "INDEX sandam_amil" is also met by
        // sandam_amil_sums. A covering use passes as well, since its text ends in the same words.
        EXPECT_TRUE(std::any_of(s.indexes.begin(), s.indexes.end(),
                                [&](const QString& index) { return text.contains(QStringLiteral("INDEX ") + index); }))
            << text.toStdString();
    }
}

} // namespace

namespace {

// A client's statement of a period finds its invoices, vouchers, returns
// and payments on the client and the date together: a year's statement reads that year
// alone, however many years the file holds.
TEST_F(StatementRowsTest, AClientsPeriodIsFoundOnTheClientAndTheDate)
{
    // The wanted text includes SQLite's list of the terms used to search the index. Naming the
    // index is not enough: without the date terms all of the client's years would be walked and
    // filtered. A payment has no client of its own, so client_payments gives the entry by client
    // and date, and the joined rows are checked again for both.
    const struct {
        const char* from;
        const char* search;
    } sources[] = {
        {"fact f WHERE f.amil_id = ?1 AND f.fact_type IN (4, 5) AND f.state = 0 AND f.date BETWEEN ?2 AND ?3",
         "INDEX fact_amil_sums (amil_id=? AND state=? AND date>? AND date<?)"},
        {"sandam v WHERE v.amil_id = ?1 AND v.date BETWEEN ?2 AND ?3",
         "INDEX sandam_amil_sums (amil_id=? AND date>? AND date<?)"},
        {"freturn r WHERE r.momid = ?1 AND r.date BETWEEN ?2 AND ?3",
         "INDEX freturn_momid_date (momid=? AND date>? AND date<?)"},
        // The payments, filed under the client of their invoice.
        {"client_payments m JOIN tasdidfact p ON p.id = m.id JOIN fact f ON f.fact_id = p.fact_id "
         "WHERE m.amil_id = ?1 AND m.date BETWEEN ?2 AND ?3 AND f.amil_id = ?1 AND f.state = 0 "
         "AND p.date BETWEEN ?2 AND ?3",
         "INDEX client_payments_date (amil_id=? AND date>? AND date<?)"},
    };
    for (const auto& s : sources) {
        SCOPED_TRACE(s.from);
        QStringList plan;
        ASSERT_TRUE(m_db.streamData(QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM ") + QString::fromUtf8(s.from),
                                    {1, QStringLiteral("2024-01-01"), QStringLiteral("2024-12-31")},
                                    [&](const sqliteraw::Cells& c) {
                                        plan << c.text(3);
                                        return true;
                                    })
                        .ok());
        const QString text = plan.join(QLatin1Char('\n'));
        // The full text with its brackets is wanted here, so a change in the index's column order,
        // or in the way SQLite words its plans, shows as a failure.
        EXPECT_TRUE(text.contains(QString::fromUtf8(s.search))) << text.toStdString();
    }
}

} // namespace

namespace {

// The opening of a client's statement sums every earlier row of the client:
// the invoices' and vouchers' amounts it sums are read from their indexes
// alone, an invoice's discounted lines are found among those lines alone,
// and an invoice's payments of a period are found on the invoice and the
// date.
TEST_F(StatementRowsTest, AClientsOpeningIsSummedFromTheIndexesAlone)
{
    // COVERING means that SQLite takes every column it needs from the index and does not visit the
    // table. One more column in such a select that the index lacks would lose that, even though
    // the search stayed the same. The upper date bound is written <= in the queries, but the plan
    // prints it as <.
    const struct {
        const char* select;
        const char* search;
    } sources[] = {
        {"SELECT f.fact_id, f.fact_type, f.total, f.rimis, f.paye, f.returner FROM fact f "
         "WHERE f.amil_id = ?1 AND f.fact_type IN (4, 5) AND f.state = 0 AND f.date <= ?2",
         "COVERING INDEX fact_amil_sums (amil_id=? AND state=? AND date<?)"},
        {"SELECT v.sand_type, v.mlgh FROM sandam v WHERE v.amil_id = ?1 AND v.date <= ?2",
         "COVERING INDEX sandam_amil_sums (amil_id=? AND date<?)"},
        {"SELECT TOTAL(d.rimis * d.product_quantity) FROM saledprod d WHERE d.fact_id = ?1 AND d.rimis <> 0",
         "INDEX saledprod_discounted (fact_id=?)"},
        {"SELECT * FROM tasdidfact p WHERE p.fact_id = ?1 AND p.date BETWEEN ?2 AND ?3",
         "INDEX tasdidfact_fact_date (fact_id=? AND date>? AND date<?)"},
    };
    for (const auto& s : sources) {
        SCOPED_TRACE(s.select);
        const QString sql = QString::fromUtf8(s.select);
        // The queries take one, two or three values, and the list is fitted to the highest place
        // found in the text. The discount query has just ?1 and loses the date; the payments query
        // has ?3 and gets the end of the year. The date given here is the upper bound in the
        // opening queries but the lower one in the payments query.
        QVariantList args{1, QStringLiteral("2024-01-01")};
        if (sql.contains(QStringLiteral("?3")))
            args << QStringLiteral("2024-12-31");
        else if (!sql.contains(QStringLiteral("?2")))
            args.removeLast();
        QStringList plan;
        ASSERT_TRUE(m_db.streamData(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, args,
                                    [&](const sqliteraw::Cells& c) {
                                        plan << c.text(3);
                                        return true;
                                    })
                        .ok());
        const QString text = plan.join(QLatin1Char('\n'));
        EXPECT_TRUE(text.contains(QString::fromUtf8(s.search))) << text.toStdString();
    }
}

} // namespace
