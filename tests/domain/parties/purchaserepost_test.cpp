// A saved purchase posted again after money reached it from elsewhere (a
// payment voucher to the supplier, a basket return onto the supplier's
// account): that money stays on the invoice and counts as paid, whatever
// comes after. Each case on a real data file through the domain functions.
#include "domain/parties/accountsfixture.h"

#include <functional>

namespace {

using namespace accountstest;
using purchases::codes::PayType;

#define POSTED(call) ASSERT_TRUE((call).ok())

class PurchaseRepostTest : public AccountsFileTest {
public:
    // A term purchase of 10 (5 breads at 2), 2 paid on the purchase screen,
    // 3 by a voucher to the supplier, and 2.5 by goods sent back without
    // their invoice onto the supplier's account: 5.5 from elsewhere.
    void paidFromElsewhere()
    {
        POSTED(buy(purchase(PayType::Term, {bought(Bread, 5, 2)}, 2)));
        POSTED(paySupplierOne(1, 3));
        POSTED(returnPurchaseBasket({bought(Bread, 1, 2.5)}, false));
        ASSERT_EQ(one("SELECT paye, rest FROM factb WHERE factb_id = 1"), QStringLiteral("7.5|2.5"));
    }

    Result<purchases::PurchasePosted> postAgain(PayType type, double breads, double paid)
    {
        return buy(purchase(type, {bought(Bread, breads, 2)}, paid, 1));
    }

    // Posted again in cash for its 10: the box pays only the 4.5 left.
    void postedAgainInCash()
    {
        paidFromElsewhere();
        POSTED(postAgain(PayType::Cash, 5, 4.5));
        // The vouchers' payment stays, and the basket return's share, which
        // had no row, has one now.
        EXPECT_EQ(one("SELECT amount, sandid FROM tasdidfactb WHERE factb_id = 1 ORDER BY id"),
                  QStringLiteral("3.0|1;2.5|-1"));
        EXPECT_EQ(one("SELECT sand_id FROM sandmo"), QStringLiteral("1"));
        EXPECT_EQ(one("SELECT fact_type, paye, rest FROM factb WHERE factb_id = 1"), QStringLiteral("5|10.0|0.0"));
        EXPECT_EQ(box(), -7.5);
    }
};

struct Case {
    const char* name;
    std::function<void(PurchaseRepostTest&)> steps;
    double balance; // `rasrec` at the end; below 0 the supplier owes the shop
    double box;     // the cash box at the end
};

TEST_F(PurchaseRepostTest, MoneyFromElsewhereFollowsTheInvoiceThroughWhatComesAfter)
{
    const QList<Case> cases{
        {"in cash, then cancelled: the 4.5 paid back into the box, the 5.5 owed by the supplier",
         [](PurchaseRepostTest& t) {
             t.postedAgainInCash();
             POSTED(t.cancelPurchase(1));
         },
         -5.5, -3},
        {"in cash, posted again in cash unchanged, then cancelled: no second row for the basket's share",
         [](PurchaseRepostTest& t) {
             t.postedAgainInCash();
             POSTED(t.postAgain(PayType::Cash, 5, 4.5));
             EXPECT_EQ(one("SELECT amount, sandid FROM tasdidfactb WHERE factb_id = 1 ORDER BY id"),
                       QStringLiteral("3.0|1;2.5|-1"));
             POSTED(t.cancelPurchase(1));
         },
         -5.5, -3},
        {"in cash, then on term with nothing paid, then cancelled",
         [](PurchaseRepostTest& t) {
             t.postedAgainInCash();
             POSTED(t.postAgain(PayType::Term, 5, 0));
             EXPECT_EQ(one("SELECT fact_type, paye, rest FROM factb WHERE factb_id = 1"),
                       QStringLiteral("4|5.5|4.5"));
             POSTED(t.cancelPurchase(1));
         },
         -5.5, -3},
        {"confirmed again with F2: the box pays the 4.5 left, then cancelled",
         [](PurchaseRepostTest& t) {
             t.paidFromElsewhere();
             POSTED(t.confirmAndPrint(purchase(PayType::Cash, {bought(Bread, 5, 2)}, 0, 1)));
             EXPECT_EQ(t.box(), -7.5);
             POSTED(t.cancelPurchase(1));
         },
         -5.5, -3},
        {"in cash, then returned into the box: the 4.5 it paid comes back there, the 5.5 onto the account",
         [](PurchaseRepostTest& t) {
             t.postedAgainInCash();
             POSTED(t.returnPurchase(1, true));
         },
         -5.5, -3},
        {"in cash, then returned onto the account: all 10 paid",
         [](PurchaseRepostTest& t) {
             t.postedAgainInCash();
             POSTED(t.returnPurchase(1, false));
         },
         -10, -7.5},
        {"on term for 15 with 1 paid, settled in full, then cancelled",
         [](PurchaseRepostTest& t) {
             t.paidFromElsewhere();
             POSTED(t.postAgain(PayType::Term, 7.5, 1));
             EXPECT_EQ(one("SELECT paye, rest FROM factb WHERE factb_id = 1"), QStringLiteral("6.5|8.5"));
             POSTED(t.paySupplierAll(8.5));
             POSTED(t.cancelPurchase(1));
         },
         -14, -11.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshFile();
        c.steps(*this);
        if (HasFatalFailure())
            return;
        expectWhole(c.name);
        EXPECT_EQ(support::scalarReal(QStringLiteral("SELECT rasrec FROM resc WHERE resc_num = 1")), c.balance);
        EXPECT_EQ(box(), c.box);
    }
}

} // namespace
