// A saved sale posted again after money reached it from elsewhere (a
// voucher of the client, another invoice's surplus): that money stays on
// the invoice and counts as paid; only the posting's own rows are written
// anew. Each case on a real data file through the domain functions.
#include "domain/counter/counterstartup.h"
#include "domain/counter/payform.h"
#include "domain/counter/shopstate.h"
#include "domain/parties/accountsfixture.h"
#include "domain/sales/creditsale.h"

#include <functional>

namespace {

using namespace accountstest;

// As a macro it reports a failure at the step that made it. The ASSERT returns only from the
// function or lambda it stands in, which must return void; callers further up carry on, so the
// loops below ask HasFatalFailure().
#define POSTED(call) ASSERT_TRUE((call).ok())

class SaleRepostTest : public AccountsFileTest {
public:
    // A credit sale of 10 (4 breads), 2 paid at the counter, then 3 paid
    // on it by a voucher of the client.
    void creditSalePartlyPaidByVoucher()
    {
        // Bread sells at 2.5, so 4 of them make 10. After the voucher the invoice stands at 5 paid
        // and 5 owed, and the box holds 2 + 3 = 5.
        POSTED(sell(sale(sales::PayType::Credit, {line(Bread, 4)}, 2)));
        POSTED(payOne(1, 3));
    }

    // Setting editedFactId posts onto the existing invoice number instead of making a new sale.
    // The paid argument is only what the counter takes; money from elsewhere must not be added to
    // it, as the posting counts that by itself.
    Result<sales::SalePosted> postAgain(qint64 factId, sales::PayType type, QList<CartLine> lines, double paid)
    {
        sales::SaleInput in = sale(type, std::move(lines), paid);
        in.editedFactId = factId;
        return sell(in);
    }
};

struct RepostCase {
    const char* name;
    std::function<void(SaleRepostTest&)> steps;
    // The exact text of accountRows() at the end. It includes the order of the rows, so a payment
    // row that was deleted and written again shows by its new place.
    const char* rows;
};

TEST_F(SaleRepostTest, PaymentsFromElsewhereStayOnTheInvoicePostedAgain)
{
    const QList<RepostCase> cases{
        {"posted again unchanged: the voucher's payment stays, 5 still owed, box and balance as they were",
         [](SaleRepostTest& t) {
             t.creditSalePartlyPaidByVoucher();
             // The counter's 2 is given again and the voucher's 3 is kept, so 5 stays paid. Only
             // the counter's rows move behind the voucher's, as they are written anew.
             POSTED(t.postAgain(1, sales::PayType::Credit, {line(Bread, 4)}, 2));
         },
         "amil: 1|0.0\nresc: 1|0.0\nmoney: 5.0\n"
         "fact: 1|4|0|10.0|5.0|5.0\n"
         "sandam: 1|1|3.0|1|1|one\n"
         "tasdidfact: 1|3.0|1|one\ntasdidfact: 1|2.0|0|ss\n"
         "editboxmoney: 3.0|1|sandam|1\neditboxmoney: 2.0|1|fact|1\n"
         "stock: 1|996.0\nstock: 2|1000.0"},
        {"posted again for 15: the 3 still counts, 10 owed",
         [](SaleRepostTest& t) {
             t.creditSalePartlyPaidByVoucher();
             // 6 breads make 15; less 2 from the counter and 3 from the voucher, 10 is owed. Stock
             // is counted from the start again, 1000 - 6, not 996 - 6.
             POSTED(t.postAgain(1, sales::PayType::Credit, {line(Bread, 6)}, 2));
         },
         "amil: 1|0.0\nresc: 1|0.0\nmoney: 5.0\n"
         "fact: 1|4|0|15.0|5.0|10.0\n"
         "sandam: 1|1|3.0|1|1|one\n"
         "tasdidfact: 1|3.0|1|one\ntasdidfact: 1|2.0|0|ss\n"
         "editboxmoney: 3.0|1|sandam|1\neditboxmoney: 2.0|1|fact|1\n"
         "stock: 1|994.0\nstock: 2|1000.0"},
        {"posted again for 7.5 with nothing paid at the counter: the 2 leaves the box, 4.5 owed",
         [](SaleRepostTest& t) {
             t.creditSalePartlyPaidByVoucher();
             // 3 breads make 7.5, less the voucher's 3 leaves 4.5. The counter's payment row and
             // its box row both disappear, and the box falls from 5 to 3.
             POSTED(t.postAgain(1, sales::PayType::Credit, {line(Bread, 3)}, 0));
         },
         "amil: 1|0.0\nresc: 1|0.0\nmoney: 3.0\n"
         "fact: 1|4|0|7.5|3.0|4.5\n"
         "sandam: 1|1|3.0|1|1|one\n"
         "tasdidfact: 1|3.0|1|one\n"
         "editboxmoney: 3.0|1|sandam|1\n"
         "stock: 1|997.0\nstock: 2|1000.0"},
        {"posted again on credit for less than the voucher paid: refused, nothing written",
         [](SaleRepostTest& t) {
             t.creditSalePartlyPaidByVoucher();
             const QString before = accountRows();
             // One bread makes 2.5, below the 3 already paid by the voucher. On credit that is
             // refused; the cash case further down accepts the same total and moves the excess to
             // the balance.
             auto refused = t.postAgain(1, sales::PayType::Credit, {line(Bread, 1)}, 0);
             ASSERT_FALSE(refused.ok());
             EXPECT_EQ(refused.failure().text, sales::paidNotLessText);
             // The counter's row still comes before the voucher's, so the refused posting did not
             // even rewrite it.
             EXPECT_EQ(accountRows(), before);
         },
         "amil: 1|0.0\nresc: 1|0.0\nmoney: 5.0\n"
         "fact: 1|4|0|10.0|5.0|5.0\n"
         "sandam: 1|1|3.0|1|1|one\n"
         "tasdidfact: 1|2.0|0|ss\ntasdidfact: 1|3.0|1|one\n"
         "editboxmoney: 2.0|1|fact|1\neditboxmoney: 3.0|1|sandam|1\n"
         "stock: 1|996.0\nstock: 2|1000.0"},
        {"posted again in cash for 2.5, nothing handed over: the 0.5 the voucher paid beyond goes to the balance",
         [](SaleRepostTest& t) {
             t.creditSalePartlyPaidByVoucher();
             // The invoice keeps the full 3 as paid with a rest of -0.5, and the client's balance
             // rises by that 0.5.
             POSTED(t.postAgain(1, sales::PayType::Cash, {line(Bread, 1)}, 0));
         },
         "amil: 1|0.5\nresc: 1|0.0\nmoney: 3.0\n"
         "fact: 1|5|0|2.5|3.0|-0.5\n"
         "sandam: 1|1|3.0|1|1|one\n"
         "tasdidfact: 1|3.0|1|one\n"
         "editboxmoney: 3.0|1|sandam|1\n"
         "stock: 1|999.0\nstock: 2|1000.0"},
        {"posted again in cash for 10: only the 7 left is handed over",
         [](SaleRepostTest& t) {
             t.creditSalePartlyPaidByVoucher();
             // 10 less the voucher's 3 leaves 7 to hand over, and the box ends at 3 + 7 = 10. Cash
             // taken at the counter gets a box row but no tasdidfact row.
             POSTED(t.postAgain(1, sales::PayType::Cash, {line(Bread, 4)}, 7));
         },
         "amil: 1|0.0\nresc: 1|0.0\nmoney: 10.0\n"
         "fact: 1|5|0|10.0|10.0|0.0\n"
         "sandam: 1|1|3.0|1|1|one\n"
         "tasdidfact: 1|3.0|1|one\n"
         "editboxmoney: 3.0|1|sandam|1\neditboxmoney: 7.0|1|fact|1\n"
         "stock: 1|996.0\nstock: 2|1000.0"},
        {"another invoice's surplus of 3 paid it: posted again unchanged, the link stays and 7 is owed",
         [](SaleRepostTest& t) {
             POSTED(t.sell(AccountsFileTest::sale(sales::PayType::Credit, {line(Bread, 4)}, 0)));
             sales::SaleInput over = AccountsFileTest::sale(sales::PayType::Cash, {line(Bread, 1)}, 5.5);
             // The second sale is 2.5 with 5.5 handed over, a surplus of 3. It pays the open first
             // invoice through a link row, so the client's balance stays 0.
             over.surplusToBalance = true;
             POSTED(t.sell(over));
             POSTED(t.postAgain(1, sales::PayType::Credit, {line(Bread, 4)}, 0));
             EXPECT_EQ(AccountsFileTest::one("SELECT fact_id, fromfact_id, amount FROM tasdidfactfromfact"),
                       QStringLiteral("1|2|3.0"));
         },
         "amil: 1|0.0\nresc: 1|0.0\nmoney: 5.5\n"
         "fact: 1|4|0|10.0|3.0|7.0\nfact: 2|5|0|2.5|5.5|-3.0\n"
         "editboxmoney: 5.5|1|fact|2\n"
         "stock: 1|995.0\nstock: 2|1000.0"},
    };
    for (const RepostCase& c : cases) {
        SCOPED_TRACE(c.name);
        freshFile();
        c.steps(*this);
        // A failed ASSERT in the steps returns only from its lambda. Without this check the
        // comparison below would run on a half-finished case; the return also drops the cases that
        // follow.
        if (HasFatalFailure())
            return;
        EXPECT_EQ(accountRows().toStdString(), std::string(c.rows));
        expectWhole(c.name);
    }
}

// A credit sale of 10 paid 2 at the counter, 3 by a voucher and 2.5 by a
// basket return onto the account (5.5 from elsewhere), posted again in
// another way, then taken further: whatever comes next, the money from
// elsewhere goes back to the account and the box gives back only what the
// counter took.
struct AfterRepostCase {
    const char* name;
    std::function<void(SaleRepostTest&)> steps;
    double balance; // `rasif` at the end
    double box;     // the cash box at the end
};

TEST_F(SaleRepostTest, MoneyFromElsewhereFollowsTheInvoiceThroughWhatComesAfter)
{
    // 2 at the counter, 3 by the voucher and one bread of 2.5 brought back onto the account make
    // 7.5 paid. The return lowers the invoice's rest without leaving a payment row.
    const auto paidFromElsewhere = [](SaleRepostTest& t) {
        t.creditSalePartlyPaidByVoucher();
        POSTED(t.returnBasket({line(Bread, 1)}, false));
        ASSERT_EQ(one("SELECT paye, rest FROM fact WHERE fact_id = 1"), QStringLiteral("7.5|2.5"));
    };
    // Cash for the whole 10 means 10 - 3 - 2.5 = 4.5 at the counter. The earlier 2 goes back out
    // of the box, which then holds 3 + 4.5 = 7.5.
    const auto inCash = [&](SaleRepostTest& t) {
        paidFromElsewhere(t);
        POSTED(t.postAgain(1, sales::PayType::Cash, {line(Bread, 4)}, 4.5));
        // The basket return's share, which had no row, has one now.
        EXPECT_EQ(one("SELECT amount, sandid FROM tasdidfact WHERE fact_id = 1 ORDER BY id"),
                  QStringLiteral("3.0|1;2.5|-1"));
        EXPECT_EQ(one("SELECT fact_type, paye, rest FROM fact WHERE fact_id = 1"), QStringLiteral("5|10.0|0.0"));
    };
    const QList<AfterRepostCase> cases{
        {"in cash, then cancelled: 5.5 onto the balance, the 4.5 the counter took out of the box",
         [&](SaleRepostTest& t) {
             inCash(t);
             // The box gives back the counter's 4.5 and keeps the voucher's 3; the 5.5 from
             // elsewhere becomes balance.
             POSTED(t.cancelSale(1));
             EXPECT_EQ(one("SELECT count(*) FROM tasdidfact"), QStringLiteral("0"));
         },
         5.5, 3},
        {"in cash, then on credit with nothing paid, then cancelled: the basket's share still counts",
         [&](SaleRepostTest& t) {
             inCash(t);
             POSTED(t.postAgain(1, sales::PayType::Credit, {line(Bread, 4)}, 0));
             EXPECT_EQ(one("SELECT fact_type, paye, rest FROM fact WHERE fact_id = 1"), QStringLiteral("4|5.5|4.5"));
             POSTED(t.cancelSale(1));
         },
         5.5, 3},
        {"in cash, then posted again in cash unchanged, then cancelled",
         [&](SaleRepostTest& t) {
             inCash(t);
             // The second posting must find the -1 row already there. Another one would count the
             // basket's 2.5 twice.
             POSTED(t.postAgain(1, sales::PayType::Cash, {line(Bread, 4)}, 4.5));
             EXPECT_EQ(one("SELECT amount, sandid FROM tasdidfact WHERE fact_id = 1 ORDER BY id"),
                       QStringLiteral("3.0|1;2.5|-1"));
             POSTED(t.cancelSale(1));
         },
         5.5, 3},
        {"by card, then cancelled: the card's 4.5 is no cash of the box",
         [&](SaleRepostTest& t) {
             paidFromElsewhere(t);
             POSTED(t.postAgain(1, sales::PayType::Card, {line(Bread, 4)}, 4.5));
             // The client's tally has to match at every expectWhole, so it is raised before this
             // check and lowered after the cancellation, ahead of the check in the loop.
             t.m_clientMoney += 4.5; // paid by card, outside the box
             t.expectWhole("posted again by card");
             POSTED(t.cancelSale(1));
             t.m_clientMoney -= 4.5; // given back on the card
         },
         5.5, 3},
        {"in cash for less than came from elsewhere (2.5), then cancelled: the 3 over went onto the balance and back",
         [&](SaleRepostTest& t) {
             paidFromElsewhere(t);
             // 5.5 from elsewhere against a total of 2.5 puts 3 on the balance at once. Cancelling
             // adds only the other 2.5, which makes 5.5 and not 8.5.
             POSTED(t.postAgain(1, sales::PayType::Cash, {line(Bread, 1)}, 0));
             EXPECT_EQ(one("SELECT rasif FROM amil"), QStringLiteral("3.0"));
             POSTED(t.cancelSale(1));
         },
         5.5, 3},
        {"in cash, then returned onto the account: all 10 paid comes back there",
         [&](SaleRepostTest& t) {
             inCash(t);
             POSTED(t.returnSale(1, false));
         },
         10, 7.5},
        {"in cash, then returned out of the box: all 10 paid comes back from it",
         [&](SaleRepostTest& t) {
             inCash(t);
             // All 10 leaves a box of 7.5, including the 2.5 that never came in as cash, so the
             // box ends below zero.
             POSTED(t.returnSale(1, true));
         },
         0, -2.5},
        {"in cash, returned onto the account, the return undone, then cancelled",
         [&](SaleRepostTest& t) {
             inCash(t);
             POSTED(t.returnSale(1, false));
             // Undoing the return must bring back the split between counter and elsewhere, or the
             // cancellation would not end at the same 5.5 and 3 as without the return.
             POSTED(t.undoReturn(1));
             POSTED(t.cancelSale(1));
         },
         5.5, 3},
        {"on credit for 15 with 1 paid, then settled in full, then cancelled",
         [&](SaleRepostTest& t) {
             paidFromElsewhere(t);
             // 6 breads make 15, with 1 + 5.5 paid and 8.5 owed. Settling that brings the box to 3
             // + 1 + 8.5 = 12.5; cancelling takes out only the counter's 1, leaving 11.5, and puts
             // 5.5 + 8.5 = 14 on the balance.
             POSTED(t.postAgain(1, sales::PayType::Credit, {line(Bread, 6)}, 1));
             EXPECT_EQ(one("SELECT paye, rest FROM fact WHERE fact_id = 1"), QStringLiteral("6.5|8.5"));
             POSTED(t.payAll(8.5));
             POSTED(t.cancelSale(1));
         },
         14, 11.5},
    };
    for (const AfterRepostCase& c : cases) {
        SCOPED_TRACE(c.name);
        freshFile();
        c.steps(*this);
        if (HasFatalFailure())
            return;
        expectWhole(c.name);
        // Exact comparison works here because every amount is a multiple of 0.5, which a double
        // holds without error.
        EXPECT_EQ(support::scalarReal(QStringLiteral("SELECT rasif FROM amil WHERE amil_num = 1")), c.balance);
        EXPECT_EQ(box(), c.box);
    }
}

// The counter's Pay dialog on the loaded invoice: the amount paid at the
// counter shows alone, the remainder is net of the voucher's payment, and
// the fast keys post it back as it was.
TEST_F(SaleRepostTest, TheLoadedInvoiceOpensOnWhatTheCounterPaid)
{
    creditSalePartlyPaidByVoucher();
    const QString before = accountRows();

    counter::ShopState state;
    state.decimalplaces = places;
    QString date;
    auto loaded = counter::loadSavedInvoice(m_db, state, 1, date);
    ASSERT_TRUE(loaded.ok() && loaded.value());
    // The invoice itself stores one sum, paye = 5; loading splits it into the counter's 2 and the
    // voucher's 3.
    EXPECT_EQ(state.loadedPayment.paid, 2);
    EXPECT_EQ(state.loadedPayment.paidElsewhere, 3);

    payform::PayValues values{true};
    ASSERT_EQ(payform::open(m_db, state, values), payform::Opening::Pay);
    EXPECT_EQ(values.paidElsewhere, 3);
    EXPECT_EQ(state.paidController.text, QStringLiteral("2.0"));
    EXPECT_EQ(state.rest, 5);
    // The remainder follows the typed amount and stays net of the voucher: 10 - 3 - 4 = 3.
    payform::typePaid(state, values, QStringLiteral("4"));
    EXPECT_EQ(state.rest, 3);

    const sales::SaleInput again = payform::repostInputOf(state, values, {day, hour});
    // The input carries the payment as loaded, not the 4 just typed into the dialog.
    EXPECT_EQ(again.paid, 2);
    POSTED(sell(again));
    QString after = accountRows();
    // The counter's own payment row is written anew, after the voucher's.
    EXPECT_EQ(after.toStdString(),
              "amil: 1|0.0\nresc: 1|0.0\nmoney: 5.0\n"
              "fact: 1|4|0|10.0|5.0|5.0\n"
              "sandam: 1|1|3.0|1|1|one\n"
              "tasdidfact: 1|3.0|1|one\ntasdidfact: 1|2.0|0|ss\n"
              "editboxmoney: 3.0|1|sandam|1\neditboxmoney: 2.0|1|fact|1\n"
              "stock: 1|996.0\nstock: 2|1000.0");
    // Same amounts, other order: before the repost the counter's row stood ahead of the voucher's.
    EXPECT_NE(before, after);
    expectWhole("posted again from the loaded invoice");
}

} // namespace
