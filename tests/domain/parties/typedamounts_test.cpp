// A typed amount finer than the shop's decimals, on every road of both
// party sides that takes one: it is posted cut to the shop's decimals (the
// rule of every figure the shop shows or types), or refused when nothing
// is left of it there, and the voucher, the cash box and its journal row,
// the payments on the invoices and the balance all say the same amount.
#include "domain/parties/accountsfixture.h"
#include "support/typedamounts.h"

#include <functional>

namespace {

using namespace accountstest;
using support::outcome;
using clients::VoucherType;
using purchases::codes::PayType;

// What a road posts, as its screen calls it, against an open credit
// invoice of 10.00; gives whether it posted and the failure key if not.
struct Road {
    const char* name;
    bool client;
    bool payOne; // limited to the invoice's rest: an amount above it is refused
    std::function<Result<bool>(AccountsFileTest&, double)> post;
    // The road's own bad-amount message, when it has one of its own rather
    // than the "InvalidAmountEntered" of the vouchers.
    const char* refusalText = nullptr;
};

QList<Road> roads()
{
    return {
        {"client receipt (balance operation)", true, false,
         [](AccountsFileTest& t, double a) { return outcome(t.balanceOperation(VoucherType::Receipt, a)); }},
        {"client pay-all", true, false, [](AccountsFileTest& t, double a) { return outcome(t.payAll(a, true)); }},
        {"client pay-one", true, true, [](AccountsFileTest& t, double a) { return outcome(t.payOne(1, a)); }},
        {"counter debt payment", true, false,
         [](AccountsFileTest& t, double a) { return outcome(t.payAtCounter(a, 10, true)); }},
        {"supplier debit (balance operation)", false, false,
         [](AccountsFileTest& t, double a) {
             return outcome(t.supplierOperation(suppliers::OperationKind::Debit, a));
         }},
        {"supplier pay-all", false, false,
         [](AccountsFileTest& t, double a) { return outcome(t.paySupplierAll(a, true)); }},
        {"supplier pay-one", false, true, [](AccountsFileTest& t, double a) { return outcome(t.paySupplierOne(1, a)); }},
        {"supplier payment from the purchase screen (F5)", false, false,
         [](AccountsFileTest& t, double a) { return outcome(t.paySupplierFromPurchases(a, 10, true)); },
         "المبلغ المدخل أكبر من الإجمالي او يساوي 0"},
    };
}

class TypedAmountsTest : public AccountsFileTest {};

TEST_F(TypedAmountsTest, EveryRoadOfBothSidesTakesTheAmountCutToTheShopsDecimals)
{
    // An amount with nothing left at 2 decimals is refused as an invalid
    // amount.
    for (const Road& road : roads()) {
        for (const support::TypedAmount& a : support::typedAmounts) {
            SCOPED_TRACE(road.name);
            SCOPED_TRACE(money::shortestText(a.typed).toStdString());
            freshFile();
            // One open credit invoice of 10.00 on the road's side.
            if (road.client)
                ASSERT_TRUE(sell(sale(sales::PayType::Credit, {line(Bread, 4)}, 0)).ok());
            else
                ASSERT_TRUE(buy(purchase(PayType::Term, {bought(Bread, 5, 2)}, 0)).ok());
            const QString before = accountRows();
            const double boxBefore = box();

            const Result<bool> posted = road.post(*this, a.typed);
            const bool aboveTheRest = road.payOne && a.posted > 10;
            if (a.posted == 0 || aboveTheRest) {
                ASSERT_FALSE(posted.ok());
                if (road.refusalText)
                    EXPECT_EQ(posted.failure().userText(), QString::fromUtf8(road.refusalText));
                else
                    EXPECT_EQ(posted.failure().key, QStringLiteral("InvalidAmountEntered"));
                EXPECT_EQ(accountRows(), before) << "a refused amount writes nothing";
                continue;
            }
            ASSERT_TRUE(posted.ok()) << posted.failure().key.toStdString();

            const char* vouchers = road.client ? "SELECT mlgh FROM sandam" : "SELECT mlgh FROM sandmo";
            EXPECT_EQ(one(vouchers), money::decimalText(a.posted)) << "the voucher";
            EXPECT_EQ(one("SELECT amount FROM editboxmoney"), money::decimalText(a.posted)) << "the journal row";
            EXPECT_DOUBLE_EQ(std::abs(box() - boxBefore), a.posted) << "the cash box";
            const double paid = support::scalarReal(road.client ? QStringLiteral("SELECT TOTAL(amount) FROM tasdidfact")
                                                                : QStringLiteral("SELECT TOTAL(amount) FROM tasdidfactb"));
            const double rest = support::scalarReal(road.client ? QStringLiteral("SELECT rest FROM fact")
                                                                : QStringLiteral("SELECT rest FROM factb"));
            const double balance = road.client ? support::storedClientBalance(Amina) : -support::storedSupplierBalance(Sahel);
            EXPECT_EQ(money::decimalText(paid), QStringLiteral("10.0")) << "the invoice is paid off";
            EXPECT_EQ(money::decimalText(rest), QStringLiteral("0.0"));
            EXPECT_EQ(money::decimalText(paid + balance), money::decimalText(a.posted))
                << "what the invoice did not take is on the balance";
            expectWhole(road.name);
        }
    }
}

} // namespace
